#include "app/topbar.h"

#include "about/productinfodialog.h"
#include "about/productpicture.h"
#include "entry/entrysession.h"

#include <QEvent>
#include <QScreen>

namespace daylo {

namespace {
using touch::px;
const QColor kLime(0, 255, 0);
}  // namespace

int TopBar::barHeight()
{
    // A finger's gap above and below the buttons, so a page's first line is never too near.
    return px(touch::kTarget) + 2 * px(touch::kGap);
}

TopBar::TopBar(QWidget* parent) : GradientPanel(parent)
{
    setObjectName(QStringLiteral("topBar"));
    setBarLook(*this, 0x000000, barHeight());
    const int picture = px(touch::kTarget);
    pictureLabel_ = new QLabel(this);
    pictureLabel_->setObjectName(QStringLiteral("productPicture"));
    pictureLabel_->setFixedSize(picture, picture);
    pictureLabel_->setPixmap(QPixmap::fromImage(productPicture(picture)));
    pictureLabel_->setCursor(Qt::PointingHandCursor);

    pictureLabel_->installEventFilter(this);
    releaseLabel_ = makeLabel(this, QStringLiteral("releaseLabel"), QStringLiteral("Release Version 1.01"), 13, true,
                              Qt::white);
    productLabel_ = makeLabel(this, QStringLiteral("productLabel"), [] { return tr("作業日報集計ソフト"); }, 19, true,
                              Qt::white);
    departmentLabel_ = makeLabel(this, QStringLiteral("departmentLabel"), QString(), 29, true, kLime);
    userIdLabel_ = makeLabel(this, QStringLiteral("userIdLabel"), QString(), 29, true, kLime);
    userNameLabel_ = makeLabel(this, QStringLiteral("userNameLabel"), QString(), 29, true, kLime);
    const auto button = [this](const char* name, const TranslatedText& caption, BgrColor colour) {
        return makeButton(this, QString::fromLatin1(name), caption, px(24), px(touch::kTarget), colour, colour,
                          colour);
    };
    loginButton_ = button("loginButton", [] { return tr("ログイン"); }, kTopButton);
    languageButton_ = button("languageButton", [] {
        for (const LanguageChoice& c : Language::choices()) {
            if (c.code == Language::instance().code())
                return c.nativeName;
        }
        return QString();
    }, kTopButton);
    connect(languageButton_, &GradientButton::clicked, this, &TopBar::languageClicked);
    settingsButton_ = button("settingsButton", [] { return tr("環境設定"); }, kTopButton);
    // Closing ends the program: set apart at the right, in a colour of its own.
    closeButton_ = button("closeButton", [] { return tr("閉じる"); }, kQuitButton);
    logoutButton_ = button("logoutButton", [] { return tr("ログアウト"); }, kTopButton);
    logoutButton_->hide();
    connect(logoutButton_, &GradientButton::clicked, this, &TopBar::logoutClicked);
    whenLanguageChanges(this, [this] {
        pictureLabel_->setToolTip(tr("製品案内"));
        closeButton_->setToolTip(tr("プログラムを終了します"));
        closeButton_->setAccessibleDescription(tr("プログラムを終了します"));
        arrange();
    });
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
    logoutButton_->setVisible(!worker.id.isEmpty());
    arrange();
}

bool TopBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pictureLabel_ && event->type() == QEvent::MouseButtonRelease)
        showProductInfo();
    return GradientPanel::eventFilter(watched, event);
}

void TopBar::showProductInfo()
{
    if (!productInfo_)
        productInfo_ = new ProductInfoDialog(window());
    const QRect screen = productInfo_->screen()->availableGeometry();
    productInfo_->move(screen.center() - productInfo_->rect().center());
    productInfo_->exec();
}

void TopBar::resizeEvent(QResizeEvent* event)
{
    GradientPanel::resizeEvent(event);
    arrange();
}

void TopBar::centre(QWidget* w, int x)
{
    w->move(x, (height() - w->height()) / 2);
}

int TopBar::placeButtons(bool withLogin)
{
    const int margin = px(2), gap = px(touch::kGap);
    int right = width() - margin - closeButton_->width();
    centre(closeButton_, right);
    right -= px(8);
    for (GradientButton* b : {settingsButton_, loginButton_, languageButton_}) {
        if (b == loginButton_ ? !withLogin : b->isHidden())
            continue;
        right -= b->width();
        centre(b, right);
        right -= gap;
    }
    // ログアウト ends a turn: left of the others, a finger's width more apart from them.
    if (!logoutButton_->isHidden()) {
        right -= px(6) + logoutButton_->width();
        centre(logoutButton_, right);
        right -= gap;
    }
    return right - px(1);
}

void TopBar::arrange()
{
    const int margin = px(2);
    // From the right: 閉じる well apart, then the settings (the administrator), ログイン, the
    // language and, apart again, ログアウト.
    for (GradientButton* b : {closeButton_, settingsButton_, loginButton_, languageButton_, logoutButton_}) {
        // As wide as the caption needs, never narrower than a finger's target.
        b->resize(qMax(px(18), QFontMetrics(b->font()).horizontalAdvance(b->caption()) + px(4)), b->height());
    }
    centre(pictureLabel_, margin);
    const int left = pictureLabel_->x() + pictureLabel_->width() + px(2);
    for (QLabel* l : {departmentLabel_, userIdLabel_, userNameLabel_, releaseLabel_, productLabel_})
        l->adjustSize();
    // On a narrow screen ログイン gives way while someone is logged in: ログアウト leads to the
    // user list as well, and the worker's id and name need the room.
    const bool loggedIn = !logoutButton_->isHidden();
    const int named = qMax(userIdLabel_->width(), userNameLabel_->width());
    int right = placeButtons(true);
    const bool withLogin = !loggedIn || right - left >= named;
    loginButton_->setVisible(withLogin);
    if (!withLogin)
        right = placeButtons(false);
    placeWorker(left, right);
}

void TopBar::placeWorker(int left, int right)
{
    const int spacing = px(3), h = height();
    // The worker: department, id and name in one row when there is room, else the name
    // under the other two. The product's titles give way first.
    const int oneRow = departmentLabel_->width() + userIdLabel_->width() + userNameLabel_->width() + 2 * spacing;
    const int twoRows = qMax(departmentLabel_->width() + spacing + userIdLabel_->width(), userNameLabel_->width());
    const int titles = qMax(releaseLabel_->width(), productLabel_->width()) + spacing;
    const bool showTitles = left + titles + qMin(oneRow, twoRows) <= right;
    releaseLabel_->setVisible(showTitles);
    productLabel_->setVisible(showTitles);
    if (showTitles) {
        const int top = (h - releaseLabel_->height() - productLabel_->height()) / 2;
        releaseLabel_->move(left, top);
        productLabel_->move(left, top + releaseLabel_->height());
        left += titles;
    }
    const int room = qMax(0, right - left);
    if (oneRow <= room) {
        departmentLabel_->show();
        int x = left;
        for (QLabel* l : {departmentLabel_, userIdLabel_, userNameLabel_}) {
            centre(l, x);
            x += l->width() + spacing;
        }
        return;
    }
    // Two rows; where even the department and the id do not share one, the id and the name
    // say who is logged in and the department gives way.
    const int rowHeight = departmentLabel_->height();
    const int top = qMax(0, (h - 2 * rowHeight) / 2);
    const bool withDepartment = departmentLabel_->width() + spacing + userIdLabel_->width() <= room;
    departmentLabel_->setVisible(withDepartment);
    int idX = left;
    if (withDepartment) {
        departmentLabel_->setGeometry(left, top, departmentLabel_->width(), rowHeight);
        idX += departmentLabel_->width() + spacing;
    }
    userIdLabel_->setGeometry(idX, top, qMax(0, qMin(userIdLabel_->width(), right - idX)), rowHeight);
    userNameLabel_->setGeometry(left, top + rowHeight, qMin(userNameLabel_->width(), room), rowHeight);
}

}  // namespace daylo
