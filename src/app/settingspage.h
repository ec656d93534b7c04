#pragma once
// The settings page: where the database is, the input style and the list source. Its
// values live in the connection file.

#include "look.h"

#include <QLineEdit>

namespace daylo {

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);
    QGroupBox* databaseGroup;
    QLineEdit* databaseEdit;
    GradientButton* chooseDatabaseButton;
    RadioGroup* inputStyle;
    RadioGroup* listSource;
};

}  // namespace daylo
