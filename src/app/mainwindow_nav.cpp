// Navigation between the pages, the login, and the settings page's folder button.

#include "mainwindow.h"

#include "common.h"
#include "keypadpage.h"
#include "master.h"
#include "paths.h"
#include "pickerpages.h"
#include "reportpage.h"
#include "settingspage.h"

#include <QStackedWidget>

namespace daylo {

void Tftdwdialy::connectHandlers()
{
    for (TGradBtn* b : stepButtons)
        onClick(b, [this, b] { step1Click(b); });
    onClick(GradBtn3, [this] { GradBtn3Click(); });
    onClick(GradBtn7, [this] { GradBtn7Click(); });
    onClick(GradBtn6, [this] { GradBtn6Click(); });
    onClick(GradBtn8, [this] { GradBtn6Click(); });
    onClick(TabSheet3->GradBtn1, [this] { GradBtn1Click(); });
    onClick(TabSheet8->Button3, [this] { Button3Click(); });
    connect(TabSheet3->dialygrid, &TStringGrid::DblClick, this,
            [this] { guarded([this] { dialygridDblClick(); }); });
    // The other pages are wired when they are made.
}

void Tftdwdialy::onClick(TGradBtn* button, std::function<void()> handler)
{
    connect(button, &TGradBtn::clicked, this, [this, handler] { guarded(handler); });
}

TUserPage* Tftdwdialy::makeUserPage()
{
    auto* page = new TUserPage(PageControl1);
    addPage(page, QStringLiteral("利用者選択"));
    connect(page->userGrid, &TStringGrid::DblClick, this, [this] { guarded([this] { userGridDblClick(); }); });
    return page;
}

void Tftdwdialy::setUpUserPage()
{
    TStringGrid* grid = TabSheet9->userGrid;
    grid->setHeaderTexts(UserHeaders);
    if (settingsShown_)
        LoadColumnWidths(*grid, DataFolder, QStringLiteral("userGrid"));
    if (!users_ || users_->isEmpty())
        return;  // an empty list keeps the grid's rows
    grid->setRowSource(users_->size(), [users = users_, clubs = settings](int i, QStringList& cells, QStringList&) {
        cells = {users->recordRows()[i], users->value(i, 0), clubs.clubName(ToIntDef(users->value(i, 5), 0)),
                 users->value(i, 1)};
    });
}

void Tftdwdialy::ShowStep(int step)
{
    for (TGradBtn* b : stepButtons) {
        b->setBeginColor(kBarEnd);
        b->setBtnShadowClr(kStepShadow);
        b->setEndColor(kBarEnd);
    }
    if (step < 1 || step > kStepCount)
        return;
    currentStep_ = step;
    if (step == 3)
        EnsureProjectList();
    TGradBtn* marked = stepButtons[step - 1];
    marked->setBeginColor(kTeal);
    marked->setBtnShadowClr(kTeal);
    marked->setEndColor(kTeal);
    QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet4, TabSheet5, TabSheet6, TabSheet3};
    showPage(pages[step - 1]);
    if (step == 1)
        TabSheet1->calendergrid->setFocus();
    else if (step == 4)
        LoadWorkKinds();
    else if (step == 5)
        LoadWorkContents();
}

void Tftdwdialy::step1Click(TGradBtn* button)
{
    if (userId().isEmpty()) {
        InfoMessage(this, QStringLiteral("確認"), QStringLiteral("ログインしてください。"));
        showPage(TabSheet9);
        return;
    }
    LoadDayList();
    ShowStep(button->property("tag").toInt());
}

void Tftdwdialy::GradBtn3Click()
{
    showPage(TabSheet9);
}

void Tftdwdialy::GradBtn7Click()
{
    showPage(TabSheet8);
}

void Tftdwdialy::GradBtn6Click()
{
    close();
}

void Tftdwdialy::LoadUserList()
{
    data_.QueryRows(QStringLiteral("select * from user_list order by user_id;"));
    users_ = std::make_shared<const QueryResult>(data_.TakeResult());
    if (TabSheet9.isMade())
        setUpUserPage();
}

void Tftdwdialy::userGridDblClick()
{
    TStringGrid* grid = TabSheet9->userGrid;
    const int r = grid->Row();
    const QString id = grid->Cells(1, r);
    // The column values themselves: a ";" inside the password or a name shifts nothing.
    const auto user = [&](int column) { return users_ ? users_->value(r - 1, column) : QString(); };
    if (settings.Tablet_Opt1 && id == u"000") {
        QString entered;
        if (!CurrentDialogs().askText(this, QString::fromUtf16(kApplicationTitle),
                                      QStringLiteral("パスワードを入力してください"), true, entered)) {
            return;
        }
        if (entered != user(2)) {
            InfoMessage(this, QStringLiteral("確認"), QStringLiteral("パスワードが正しくありません"));
            return;
        }
    }
    userID->setText(id);
    AdminMode = id == u"000" ? 1 : 0;
    GradBtn7->setVisible(AdminMode == 1);
    club->setText(grid->Cells(2, r));
    namae->setText(grid->Cells(3, r));
    UserRate = Decimal::fromInt(ToIntDef(user(4), 0));
    if (settings.Admin_Opt3 != 0)
        setRateInForce(UserRate);
    if (TabSheet8->listoption->ItemIndex() != lsRegistered)
        LoadWorkKinds();
    LoadDayList();
    showPage(TabSheet3);
}

void Tftdwdialy::Button3Click()
{
    const QString chosen = CurrentDialogs().openFile(this, FolderOf(TabSheet8->database->text()));
    if (!chosen.isEmpty())
        TabSheet8->database->setText(chosen);
}

}  // namespace daylo
