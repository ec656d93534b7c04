#pragma once
// The settings page: where the database is, the input style and the list source (their
// values live in the connection file), and the program's indexes in the database.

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
    QGroupBox* indexGroup;
    QLabel* indexStatus;  // "日報 1,234,567 件　索引: あり"
    GradientButton* createIndexButton;
    GradientButton* dropIndexButton;
};

}  // namespace daylo
