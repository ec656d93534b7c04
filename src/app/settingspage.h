#pragma once
// The settings page: where the database is, the input style and the list source. Its
// values live in the connection file.

#include "look.h"

#include <QLineEdit>

namespace daylo {

class TSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit TSettingsPage(QWidget* parent = nullptr);
    QGroupBox* databaseGroup;
    QLineEdit* database;
    TGradBtn* Button3;
    TRadioGroup* inputmode;
    TRadioGroup* listoption;
};

}  // namespace daylo
