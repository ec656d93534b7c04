#include "ratepage.h"

#include "look.h"

namespace daylo {

RatePage::RatePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ratePage"));
    rateCaption = new FramedLabel(this);
    rateCaption->setObjectName(QStringLiteral("rateCaption"));
    rateCaption->setGeometry(20, 20, 140, 36);
    rateCaption->setCaption(QStringLiteral("作業単価(h)"));
    rateCaption->setColor(0x6C5553);
    rateCaption->setBevelOuter(LabelBevel::None);
    rateCaption->setBevelInner(LabelBevel::None);
    rateCaption->setFont(appFont(19));
    QPalette pal = rateCaption->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    rateCaption->setPalette(pal);
    rateBox = new NumberEdit(this);
    rateBox->setObjectName(QStringLiteral("rateBox"));
    rateBox->setGeometry(160, 20, 160, 36);
    rateBox->setFont(appFont(21));
}

}  // namespace daylo
