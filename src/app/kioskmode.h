#pragma once
// A tablet of its own: the window covers the whole screen without decorations, and every way
// of closing it asks for the administrator's password. Turned on by `--kiosk` or by the
// tablet's option; without either the window behaves as on a desktop.

#include <QCoreApplication>
#include <QObject>

class QMainWindow;

namespace daylo {

class Tablet;
class WorkerTurn;

class KioskMode : public QObject {
    Q_OBJECT

public:
    KioskMode(QMainWindow& window, Tablet& tablet);

    // The turn that checks the administrator's password.
    void useTurn(WorkerTurn& turn) { turn_ = &turn; }
    // The command line asked for it: on whatever the option says.
    void force();
    bool forced() const { return forced_; }
    bool isOn() const;
    // Shows the window as the mode wants it: the whole screen, or maximised.
    void show();
    // After the option changed (or was read): the window follows it.
    void apply();
    // Whether the window may close: always outside the mode; in it, after the administrator's
    // password (a wrong one, or none, keeps the program running). Without an administrator
    // in the file nothing closes it here: the service manager stops it.
    bool allowsClose();

private:
    QMainWindow& window_;
    Tablet& tablet_;
    WorkerTurn* turn_ = nullptr;
    bool forced_ = false;
    bool shownAsKiosk_ = false;
};

}  // namespace daylo
