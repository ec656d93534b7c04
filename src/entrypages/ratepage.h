#pragma once
// The page that is never shown: the hourly rate in force in its number box, captioned.

#include "controls/framedlabel.h"
#include "controls/numberedit.h"
#include "store/decimal.h"

namespace daylo {

class RatePage : public QWidget {
    Q_OBJECT
public:
    explicit RatePage(QWidget* parent = nullptr);
    void showRate(Decimal rate);

private:
    NumberEdit* rateBox_;
    FramedLabel* rateCaption_;
};

}  // namespace daylo
