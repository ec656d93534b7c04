#pragma once
// A password question for a finger: the prompt, the masked field and a keypad, all in the
// tablet's language. The keypad has two layouts behind one key: digits, and letters with a few
// signs (the office's password is free text), with erase and clear under both, then OK and
// cancel. A keyboard types too.

#include <QCoreApplication>
#include <QDialog>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace daylo {

class GradientButton;

class PasswordPad : public QDialog {
    Q_OBJECT

public:
    PasswordPad(const QString& title, const QString& prompt, QWidget* parent = nullptr);
    QString text() const;
    // The letters' layout is shown (else the digits').
    bool showsLetters() const;

private:
    GradientButton* addKey(QGridLayout& keys, const QString& name, const std::function<QString()>& caption,
                           int row, int col, const std::function<void()>& action);
    QWidget* buildDigits();
    QWidget* buildLetters();
    void buildEditKeys(QGridLayout& row);
    void buildAnswers(QVBoxLayout& column);
    void switchLayout();
    void toggleCapitals();

    QLabel* prompt_;
    QLineEdit* field_;
    QStackedWidget* layouts_;
    GradientButton* layoutKey_ = nullptr;
    GradientButton* shiftKey_ = nullptr;
    QList<GradientButton*> letterKeys_;
    bool capitals_ = false;
    int keyWidth_ = 0;     // the digits' and the edit keys' width
    int letterWidth_ = 0;  // the letters' width: a finger's, as many as the screen takes
    int keyHeight_ = 0;
};

}  // namespace daylo
