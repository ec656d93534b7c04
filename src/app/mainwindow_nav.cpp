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
    const auto on = [this](TGradBtn* b, auto handler) {
        connect(b, &TGradBtn::clicked, this, [this, handler] { guarded(handler); });
    };
    for (TGradBtn* b : stepButtons)
        on(b, [this, b] { step1Click(b); });
    on(GradBtn3, [this] { GradBtn3Click(); });
    on(GradBtn7, [this] { GradBtn7Click(); });
    on(GradBtn6, [this] { GradBtn6Click(); });
    on(GradBtn8, [this] { GradBtn6Click(); });
    on(TabSheet4->cancel, [this] { ShowStep(6); });  // GradBtn4Click
    on(TabSheet5->cancel, [this] { ShowStep(6); });  // GradBtn2Click
    on(TabSheet6->cancel, [this] { ShowStep(6); });  // GradBtn5Click
    on(TabSheet3->GradBtn1, [this] { GradBtn1Click(); });
    on(TabSheet2->GradBtn9, [this] { GradBtn9Click(); });
    on(TabSheet8->Button3, [this] { Button3Click(); });
    for (TGradBtn* k : TabSheet2->hourKeys)
        on(k, [this, k] { hours01Click(k); });
    for (TGradBtn* k : TabSheet2->tensKeys)
        on(k, [this, k] { minutesBtn10Click(k); });
    for (TGradBtn* k : TabSheet2->onesKeys)
        on(k, [this, k] { minutesBtn01Click(k); });
    connect(TabSheet3->dialygrid, &TStringGrid::DblClick, this,
            [this] { guarded([this] { dialygridDblClick(); }); });
    connect(TabSheet9->userGrid, &TStringGrid::DblClick, this,
            [this] { guarded([this] { userGridDblClick(); }); });
    TStringGrid* calendar = TabSheet1->calendergrid;
    connect(calendar, &TStringGrid::CellClick, this,
            [this](int c, int r) { guarded([this, c, r] { calendergridClick(c, r); }); });
    connect(calendar, &TStringGrid::DblClick, this, [this] { guarded([this] { calendergridDblClick(); }); });
    on(TabSheet1->Bfmonth, [this] { BfmonthClick(); });
    on(TabSheet1->Nxmonth, [this] { NxmonthClick(); });
    connect(TabSheet4->grid, &TStringGrid::DblClick, this, [this] { guarded([this] { projectGridDblClick(); }); });
    connect(TabSheet4->grid, &TStringGrid::HeaderClick, this,
            [this](int c) { guarded([this, c] { projectGridFixedCellClick(c); }); });
    connect(TabSheet5->grid, &TStringGrid::DblClick, this, [this] { guarded([this] { StringGrid3DblClick(); }); });
    connect(TabSheet6->grid, &TStringGrid::DblClick, this, [this] { guarded([this] { StringGrid4DblClick(); }); });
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
    if (users_->isEmpty())
        return;
    TabSheet9->userGrid->setRowSource(
        users_->size(), [users = users_, clubs = settings](int i, QStringList& cells, QStringList&) {
            cells = {users->recordRows()[i], users->value(i, 0),
                     clubs.clubName(ToIntDef(users->value(i, 5), 0)), users->value(i, 1)};
        });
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
