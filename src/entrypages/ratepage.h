#pragma once
// The page that is never shown: the hourly rate in force in its number box, captioned.

#include "framedlabel.h"
#include "numberedit.h"

namespace daylo {

class RatePage : public QWidget {
    Q_OBJECT
public:
    explicit RatePage(QWidget* parent = nullptr);
    NumberEdit* rateBox;
    FramedLabel* rateCaption;
};

}  // namespace daylo
