#pragma once
// A password question for a finger: the prompt, the masked field and a keypad of digits
// with erase and clear, OK and cancel, all in the tablet's language. A keyboard types too.

#include <QCoreApplication>
#include <QDialog>

class QLabel;
class QLineEdit;

namespace daylo {

class PasswordPad : public QDialog {
    Q_OBJECT

public:
    PasswordPad(const QString& title, const QString& prompt, QWidget* parent = nullptr);
    QString text() const;

private:
    QLabel* prompt_;
    QLineEdit* field_;
};

}  // namespace daylo
