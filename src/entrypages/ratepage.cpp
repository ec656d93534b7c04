#include "entrypages/ratepage.h"

#include "pages/look.h"

namespace daylo {

RatePage::RatePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ratePage"));
    rateCaption_ = new FramedLabel(this);
    rateCaption_->setObjectName(QStringLiteral("rateCaption"));
    rateCaption_->setGeometry(20, 20, 140, 36);
    rateCaption_->setCaption(QStringLiteral("作業単価(h)"));
    rateCaption_->setColor(kBarEnd);
    rateCaption_->setBevelOuter(LabelBevel::None);
    rateCaption_->setBevelInner(LabelBevel::None);
    rateCaption_->setFont(appFont(19));
    QPalette pal = rateCaption_->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    rateCaption_->setPalette(pal);
    rateBox_ = new NumberEdit(this);
    rateBox_->setObjectName(QStringLiteral("rateBox"));
    rateBox_->setGeometry(160, 20, 160, 36);
    rateBox_->setFont(appFont(21));
}

void RatePage::showRate(Decimal rate)
{
    rateBox_->setValue(static_cast<long double>(rate.raw()) / Decimal::kScale);
}

}  // namespace daylo
