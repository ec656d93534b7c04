#pragma once
// The page that is never shown: the hourly rate in force in its number box, captioned.

#include "BoxLabl.h"
#include "NumberEdit.h"

namespace daylo {

class TRatePage : public QWidget {
    Q_OBJECT
public:
    explicit TRatePage(QWidget* parent = nullptr);
    TNumberEdit* WDATA4;
    TBoxLabel* rateCaption;
};

}  // namespace daylo
