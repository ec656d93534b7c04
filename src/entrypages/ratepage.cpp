/*
 * Builds a page with a captioned number box and shows a given rate in that box. The caption's
 * width follows its translated text, so the caption's geometry and the box's position are set in
 * the language-change handler.
 */
#include "entrypages/ratepage.h"

#include "pages/look.h"

namespace daylo {

RatePage::RatePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ratePage"));
    rateCaption_ = new FramedLabel(this);
    rateCaption_->setObjectName(QStringLiteral("rateCaption"));
    const int margin = touch::px(3), height = touch::px(touch::kTarget);

    rateCaption_->setColor(kBarEnd);
    rateCaption_->setBevelOuter(LabelBevel::None);
    rateCaption_->setBevelInner(LabelBevel::None);
    rateCaption_->setFont(appFont(21));
    QPalette pal = rateCaption_->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    rateCaption_->setPalette(pal);
    rateBox_ = new NumberEdit(this);
    rateBox_->setObjectName(QStringLiteral("rateBox"));
    rateBox_->setFont(appFont(24));
    rateBox_->resize(touch::px(30), height);
    whenLanguageChanges(this, [this, margin, height] {
        rateCaption_->setCaption(tr("作業単価(h)"));
        rateCaption_->setGeometry(margin, margin,
                                  QFontMetrics(rateCaption_->font()).horizontalAdvance(rateCaption_->caption()) + touch::px(4),
                                  height);
        rateBox_->move(rateCaption_->x() + rateCaption_->width(), margin);
    });
}

void RatePage::showRate(Decimal rate)
{
    // The box gets the Decimal's raw integer divided by kScale, computed as long double. For
    // example, a raw value of 150000 with a kScale of 100 shows 1500.
    rateBox_->setValue(static_cast<long double>(rate.raw()) / Decimal::kScale);
}

}  // namespace daylo
