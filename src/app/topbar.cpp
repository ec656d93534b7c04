#include "app/topbar.h"

#include "about/productpicture.h"
#include "entry/entrysession.h"

#include <QEvent>

namespace daylo {

namespace {
constexpr int kBarHeight = 105;
constexpr int kButtonWidth = 115, kButtonHeight = 44, kButtonStep = 130;
// Where the worker's labels sit when the bar is wide enough for one row.
constexpr int kWorkerLeft = 330, kOneRowRight = 1040;
const QColor kLime(0, 255, 0);
}  // namespace

TopBar::TopBar(QWidget* parent) : GradientPanel(parent)
{
    setObjectName(QStringLiteral("topBar"));
    setBarLook(*this, 0x000000, kBarHeight);
    pictureLabel_ = new QLabel(this);
    pictureLabel_->setObjectName(QStringLiteral("productPicture"));
    pictureLabel_->setGeometry(12, 17, 70, 70);
    pictureLabel_->setPixmap(QPixmap::fromImage(productPicture(70)));
    pictureLabel_->setCursor(Qt::PointingHandCursor);
    pictureLabel_->setToolTip(QStringLiteral("製品案内"));
    pictureLabel_->installEventFilter(this);
    makeLabel(this, QStringLiteral("releaseLabel"), QStringLiteral("Release Version 1.01"), 13, true, Qt::white)
        ->move(96, 20);
    makeLabel(this, QStringLiteral("productLabel"), QStringLiteral("作業日報集計ソフト"), 19, true, Qt::white)
        ->move(96, 44);
    departmentLabel_ = makeLabel(this, QStringLiteral("departmentLabel"), QString(), 29, true, kLime);
    userIdLabel_ = makeLabel(this, QStringLiteral("userIdLabel"), QString(), 29, true, kLime);
    userNameLabel_ = makeLabel(this, QStringLiteral("userNameLabel"), QString(), 29, true, kLime);
    const auto button = [this](const char* name, const char16_t* caption) {
        return makeButton(this, QString::fromLatin1(name), QString::fromUtf16(caption), kButtonWidth, kButtonHeight,
                          kTopButton, kTopButton, kTopButton);
    };
    loginButton_ = button("loginButton", u"ログイン");
    settingsButton_ = button("settingsButton", u"環境設定");
    closeButton_ = button("closeButton", u"閉じる");
    settingsButton_->hide();
    connect(loginButton_, &GradientButton::clicked, this, &TopBar::loginClicked);
    connect(settingsButton_, &GradientButton::clicked, this, &TopBar::settingsClicked);
    connect(closeButton_, &GradientButton::clicked, this, &TopBar::closeClicked);
    arrange();
}

void TopBar::showWorker(const Worker& worker)
{
    departmentLabel_->setText(worker.department);
    userIdLabel_->setText(worker.id);
    userNameLabel_->setText(worker.name);
    settingsButton_->setVisible(worker.isAdministrator());
}

bool TopBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pictureLabel_ && event->type() == QEvent::MouseButtonRelease)
        emit pictureClicked();
    return GradientPanel::eventFilter(watched, event);
}

void TopBar::resizeEvent(QResizeEvent* event)
{
    GradientPanel::resizeEvent(event);
    arrange();
}

void TopBar::arrange()
{
    const int right = window()->frameGeometry().width();
    closeButton_->move(right - 200, 30);
    settingsButton_->move(closeButton_->x() - kButtonStep, 30);
    loginButton_->move(settingsButton_->x() - kButtonStep, 30);
    // The worker's department, id and name: one row when the bar is wide enough, else the
    // name goes under the other two, so the buttons never cover it.
    if (loginButton_->x() - 10 >= kOneRowRight) {
        departmentLabel_->setGeometry(kWorkerLeft, 30, 220, 44);
        userIdLabel_->setGeometry(560, 30, 110, 44);
        userNameLabel_->setGeometry(680, 30, 360, 44);
    } else {
        const int room = qMax(0, loginButton_->x() - 10 - kWorkerLeft);
        departmentLabel_->setGeometry(kWorkerLeft, 6, qMin(220, room), 44);
        userIdLabel_->setGeometry(kWorkerLeft + qMin(230, room), 6, qMax(0, qMin(110, room - 230)), 44);
        userNameLabel_->setGeometry(kWorkerLeft, 54, room, 44);
    }
}

}  // namespace daylo
