#include "app/kioskmode.h"

#include "about/productinfodialog.h"
#include "core/messages.h"
#include "tablet/tablet.h"
#include "tablet/workerturn.h"

#include <QMainWindow>
#include <QScreen>
#include <QTimer>

namespace daylo {

KioskMode::KioskMode(QMainWindow& window, Tablet& tablet) : QObject(&window), window_(window), tablet_(tablet)
{
    setObjectName(QStringLiteral("kioskMode"));
}

void KioskMode::force()
{
    forced_ = true;
    window_.setWindowFlag(Qt::FramelessWindowHint, true);
}

bool KioskMode::isOn() const
{
    return forced_ || tablet_.settings().kiosk;
}

void KioskMode::show()
{
    shownAsKiosk_ = isOn();
    window_.setWindowFlag(Qt::FramelessWindowHint, shownAsKiosk_);
    // No browser opened over a kiosk from the product information.
    window_.setProperty(ProductInfoDialog::kLinksAsTextProperty, shownAsKiosk_);
    // Without a window manager (X without one) "full screen" is only a wish: the screen's
    // area is taken as well.
    if (shownAsKiosk_) {
        if (const QScreen* screen = window_.screen())
            window_.setGeometry(screen->geometry());
        window_.showFullScreen();
    }
    else
        window_.showMaximized();
}

void KioskMode::apply()
{
    if (isOn() == shownAsKiosk_ && window_.isFullScreen() == shownAsKiosk_)
        return;
    // After the show that read the option has returned: a window shown again from within its
    // own show would run it twice.
    QTimer::singleShot(0, this, [this] {
        if (window_.isVisible())
            show();
    });
}

bool KioskMode::allowsClose()
{
    if (!isOn())
        return true;
    if (!tablet_.started()) {
        // No administrator's row is read before the file is open: nobody at the tablet leaves.
        infoMessage(&window_, confirmHeading(),
                    tr("データベースを開くまでは、ここからは終了できません。"
                       "管理者はサービスマネージャー(systemctl stop)で停止できます。"));
        return false;
    }
    if (!turn_->administratorFound()) {
        infoMessage(&window_, confirmHeading(),
                    tr("管理者(000)が登録されていないため、ここからは終了できません。"
                       "管理者はサービスマネージャー(systemctl stop)で停止できます。"));
        return false;
    }
    LoginAnswer answer = LoginAnswer::PasswordWait;
    if (turn_->passwordWaitSeconds() == 0) {
        QString entered;
        if (!currentDialogs().askText(&window_, applicationTitle(),
                                      tr("終了するには管理者のパスワードを入力してください"), true, entered))
            return false;
        answer = turn_->checkAdministratorPassword(entered);
    }
    if (answer == LoginAnswer::LoggedIn)
        return true;
    if (answer == LoginAnswer::PasswordWait)
        infoMessage(&window_, confirmHeading(),
                    tr("パスワードを続けて間違えたため、%1秒後まで入力できません。").arg(turn_->passwordWaitSeconds()));
    else
        infoMessage(&window_, confirmHeading(), tr("パスワードが正しくありません"));
    return false;
}

}  // namespace daylo
