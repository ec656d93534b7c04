/*
 * Builds the rate page's two widgets at fixed positions: a captioned box with white text on the
 * left, and beside it at the same height the number box WDATA4 that holds the hourly rate.
 */
#include "ratepage.h"

#include "look.h"

namespace daylo {

TRatePage::TRatePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));
    rateCaption = new TBoxLabel(this);
    rateCaption->setObjectName(QStringLiteral("rateCaption"));
    rateCaption->setGeometry(20, 20, 140, 36);
    rateCaption->setCaption(QStringLiteral("作業単価(h)"));
    rateCaption->setColor(0x6C5553);
    rateCaption->setBevelOuter(bvNone);
    rateCaption->setBevelInner(bvNone);
    rateCaption->setFont(AppFont(19));
    QPalette pal = rateCaption->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    rateCaption->setPalette(pal);
    WDATA4 = new TNumberEdit(this);
    WDATA4->setObjectName(QStringLiteral("WDATA4"));
    WDATA4->setGeometry(160, 20, 160, 36);
    WDATA4->setFont(AppFont(21));
}

}  // namespace daylo
