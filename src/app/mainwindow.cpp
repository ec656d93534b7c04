#include "mainwindow.h"

#include "UversionINfo.h"
#include "clock.h"
#include "connectionfile.h"
#include "holidays.h"
#include "keypadpage.h"
#include "master.h"
#include "paths.h"
#include "pickerpages.h"
#include "productpicture.h"
#include "ratepage.h"
#include "reportpage.h"
#include "schema.h"
#include "settingspage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QFileInfo>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace daylo {

Tftdwdialy::Tftdwdialy(TDataModule1& data, QWidget* parent)
    : QMainWindow(parent),
      data_(data),
      TabSheet1([this] { return makeCalendarPage(); }, [this] { setUpCalendarPage(); }),
      TabSheet2([this] { return makeKeypadPage(); }, [this] { resetKeypad(); }),
      TabSheet4([this] { return makeJobPage(); }, [this] { setUpJobPage(); }),
      TabSheet5([this] { return makeKindPage(); }, [this] { setUpKindPage(); }),
      TabSheet6([this] { return makeContentPage(); }, [this] { setUpContentPage(); }),
      TabSheet7([this] { return makeRatePage(); }, [this] { setUpRatePage(); }),
      TabSheet9([this] { return makeUserPage(); }, [this] { setUpUserPage(); })
{
    setObjectName(QStringLiteral("ftdwdialy"));
    setWindowTitle(QStringLiteral("作業日報入力"));
    FormCreate();
    buildWindow();
    connectHandlers();
    GradPan2->installEventFilter(this);
    resize(1694, 1121);
}

bool Tftdwdialy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GradPan2 && event->type() == QEvent::Paint && !firstFrameSeen_) {
        firstFrameSeen_ = true;
        // What the first frame did not need is made now, before the first touch.
        QTimer::singleShot(0, this, [this] {
            guarded([this] { makeAllPages(); });
            if (startUpCompleted_)
                guarded([this] { EnsureProjectList(); });
        });
    }
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonRelease)
            ShowProductInfo();
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize)
        ArrangeLayout();
    return QMainWindow::eventFilter(watched, event);
}

Tftdwdialy::~Tftdwdialy() = default;

void Tftdwdialy::FormCreate()
{
    DataFolder = DefaultDataFolder();
    CreateDataFolders(DataFolder);
    HolidayList.clear();
}

void Tftdwdialy::buildWindow()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(AppFont(21));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top bar: product picture, titles, the logged-in user, and the three buttons.
    GradPan2 = MakeBar(central, QStringLiteral("GradPan2"), 0x000000, 105);
    Image1 = new QLabel(GradPan2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(12, 17, 70, 70);
    Image1->setPixmap(QPixmap::fromImage(ProductPicture(70)));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("製品案内"));
    Image1->installEventFilter(this);
    MakeLabel(GradPan2, QStringLiteral("Label1"), QStringLiteral("Release Version 1.01"), 13, true, Qt::white)
        ->move(96, 20);
    MakeLabel(GradPan2, QStringLiteral("Label2"), QStringLiteral("作業日報集計ソフト"), 19, true, Qt::white)
        ->move(96, 44);
    const QColor lime(0, 255, 0);
    club = MakeLabel(GradPan2, QStringLiteral("club"), QString(), 29, true, lime);
    userID = MakeLabel(GradPan2, QStringLiteral("userID"), QString(), 29, true, lime);
    namae = MakeLabel(GradPan2, QStringLiteral("namae"), QString(), 29, true, lime);
    club->setGeometry(330, 30, 220, 44);
    userID->setGeometry(560, 30, 110, 44);
    namae->setGeometry(680, 30, 360, 44);
    GradBtn3 = MakeButton(GradPan2, QStringLiteral("GradBtn3"), QStringLiteral("ログイン"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    GradBtn7 = MakeButton(GradPan2, QStringLiteral("GradBtn7"), QStringLiteral("環境設定"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    GradBtn6 = MakeButton(GradPan2, QStringLiteral("GradBtn6"), QStringLiteral("閉じる"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    column->addWidget(GradPan2);

    PageControl1 = new QStackedWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet3 = new TReportPage(PageControl1);
    addPage(TabSheet3, QStringLiteral("日報"));
    TabSheet8 = new TSettingsPage(PageControl1);
    addPage(TabSheet8, QStringLiteral("環境設定"));
    column->addWidget(PageControl1, 1);

    // Bottom bar: the step buttons in the order of the wizard.
    GradPan9 = MakeBar(central, QStringLiteral("GradPan9"), 0x000000, 60);
    const char16_t* captions[] = {u"日付選択", u"作業時間", u"仕事番号", u"作業種別", u"作業内容", u"日　報"};
    for (int i = 0; i < kStepCount; ++i) {
        TGradBtn* b = MakeButton(GradPan9, QStringLiteral("step%1").arg(i + 1),
                                 QString::fromUtf16(captions[i]), 90, 44, kBarEnd, kBarEnd, kStepShadow);
        b->setProperty("tag", i + 1);
        b->setFont(AppFont(17));
        stepButtons.append(b);
    }
    const int order[] = {1, 3, 4, 5, 2, 6};
    int x = 12;
    for (int step : order) {
        TGradBtn* b = stepButtons[step - 1];
        b->resize(150, 44);  // wider than designed: the captions are set from the settings
        b->move(x, 8);
        x += b->width() + 10;
    }
    GradBtn8 = MakeButton(GradPan9, QStringLiteral("GradBtn8"), QStringLiteral("閉じる"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    GradBtn8->move(1400, 70);  // below the bar's visible height
    column->addWidget(GradPan9);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    const int widths[] = {50, 50, 50, 450, 50, 50};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(status);
        l->setTextFormat(Qt::PlainText);  // the database path is shown as it is
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFont(AppFont(16));
        l->setMinimumWidth(widths[i] + (i == 2 ? 30 : 0));
        if (i == 3)
            status->addWidget(l, 1);
        else
            status->addWidget(l);
        statusPanels.append(l);
    }
    setStatusBar(status);
}

void Tftdwdialy::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

TFversionInfo* Tftdwdialy::productInfo()
{
    if (!FversionInfo)
        FversionInfo = new TFversionInfo(this);
    return FversionInfo;
}

void Tftdwdialy::ShowProductInfo()
{
    TFversionInfo* dialog = productInfo();
    const QRect screen = dialog->screen()->availableGeometry();
    dialog->move(screen.center() - dialog->rect().center());
    dialog->exec();
}

void Tftdwdialy::showError(const QString& message)
{
    TaskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("エラー"), message, mbOK,
                miError);
}

void Tftdwdialy::showPage(QWidget* page)
{
    PageControl1->setCurrentWidget(page);
}

QString Tftdwdialy::userId() const
{
    return userID->text();
}

void Tftdwdialy::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (startUpRan_)
        return;
    startUpRan_ = true;
    try {
        StartUp();
    } catch (const std::exception& e) {
        // A start-up that fails cannot go on: report it and end the program. Nothing is
        // written back: the choices and widths read so far were never applied.
        startUpFailed_ = true;
        showError(QString::fromUtf8(e.what()));
        close();
    }
}

int ShowAndRun(Tftdwdialy& window)
{
    window.showMaximized();  // the start-up runs now
    if (window.startUpFailed())
        return 1;
    if (!window.isVisible())
        return 0;  // the worker cancelled the choice of a database
    return QApplication::exec();
}

void Tftdwdialy::StartUp()
{
    TabSheet3->wdata3->setInputMethodHints(Qt::ImhNone);  // Hiragana input where a platform offers it
    userID->clear();
    club->clear();
    namae->clear();
    GradBtn7->hide();
    showPage(TabSheet3);
    TabSheet3->timepanel->move(24, TabSheet3->timepanel->y());
    TabSheet3->hourpanel->move(24, TabSheet3->hourpanel->y());
    TabSheet3->timepanel->show();

    // Read once: the database line now, the other keys once the database is open.
    const ConnectionSettings connection = ReadConnectionFile(ConnectionFilePath(DataFolder));
    if (connection.database)
        TabSheet8->database->setText(*connection.database);
    DatabasePath = TabSheet8->database->text();
    // A folder (or anything but a plain file) at the path is no database either.
    if (DatabasePath.isEmpty() || !QFileInfo(DatabasePath).isFile()) {
        // The stopped start-up writes the connection file at closing: with the choices it
        // read, not with choices it never applied.
        applyLocalChoices(connection);
        InfoMessage(this, QStringLiteral("確認"), QStringLiteral("データベースの接続先を指定してください"));
        const QString chosen =
            CurrentDialogs().openFile(this, FolderOf(TabSheet8->database->text()));
        if (!chosen.isEmpty())
            TabSheet8->database->setText(chosen);
        else
            close();
        return;  // the chosen database is used from the next start on
    }
    if (!QFileInfo::exists(DataFolder)) {
        DatabasePath = DefaultDatabasePath(DataFolder);
        TabSheet8->database->setText(DatabasePath);
    }
    data_.OpenDatabase(DatabasePath);
    CheckProgramTables(data_);
    statusPanels[3]->setText(DatabasePath);
    HolidayList = LoadHolidays(data_, CurrentClock().today().year());
    settings = LoadSettings(data_);
    LoadConnectionSettings(connection);
    SetReportDate(CurrentClock().today());
    ResetEntryFields();
    LoadUserList();
    // The job list (the largest list) waits for the first frame: see eventFilter.
    if (TabSheet8->listoption->ItemIndex() == 0) {
        registeredKinds_ = LoadRegisteredList(data_, QStringLiteral("Dialy_List1"));
        registeredContents_ = LoadRegisteredList(data_, QStringLiteral("Dialy_List2"));
    }
    LoadDayList();
    setRateInForce(RateInForce(settings, Decimal()));

    TabSheet3->wtitle1->setText(settings.Project_Number);
    stepButtons[2]->setCaption(settings.Project_Number);
    TabSheet3->wtitle2->setText(settings.TITLE12);
    stepButtons[3]->setCaption(settings.TITLE12);
    TabSheet3->wtitle3->setText(settings.TITLE13);
    stepButtons[4]->setCaption(settings.TITLE13);
    for (QLabel* l : {TabSheet3->wtitle1, TabSheet3->wtitle2, TabSheet3->wtitle3})
        l->adjustSize();

    DayListHeaders = {QString(), QStringLiteral("時間"), settings.Project_Number, settings.TITLE12,
                      settings.TITLE13};
    ProjectHeaders = {QString(), settings.Project_Number, QStringLiteral("得意先名称"),
                      QStringLiteral("仕事名称")};
    KindHeaders = {QString(), settings.TITLE12};
    UserHeaders = {QString(), QStringLiteral("ID"), QStringLiteral("部　署"), QStringLiteral("名　前")};
    CalendarHeaders = {QString(),          QStringLiteral("日"), QStringLiteral("月"),
                       QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                       QStringLiteral("金"), QStringLiteral("土")};
    TabSheet3->dialygrid->setHeaderTexts(DayListHeaders);

    TabSheet3->hourpanel->hide();
    TabSheet3->timepanel->hide();
    (settings.Admin_Opt5 ? TabSheet3->hourpanel : TabSheet3->timepanel)->show();

    LoadColumnWidths(*TabSheet3->dialygrid, DataFolder, QStringLiteral("dialygrid"));
    // Pages made already take their titles, headers and widths now; the others when made.
    settingsShown_ = true;
    if (TabSheet1.isMade())
        setUpCalendarPage();
    if (TabSheet4.isMade())
        setUpJobPage();
    if (TabSheet5.isMade())
        setUpKindPage();
    if (TabSheet6.isMade())
        setUpContentPage();
    if (TabSheet9.isMade())
        setUpUserPage();
    startUpCompleted_ = true;
}

void Tftdwdialy::LoadConnectionSettings(const ConnectionSettings& s)
{
    if (s.database)
        TabSheet8->database->setText(*s.database);
    applyLocalChoices(s);
    if (TabSheet8->database->text().isEmpty())
        TabSheet8->database->setText(DefaultDatabasePath(DataFolder));
}

void Tftdwdialy::applyLocalChoices(const ConnectionSettings& s)
{
    if (s.inputmode)
        TabSheet8->inputmode->setItemIndex(ClampChoice(*s.inputmode, kInputModeCount));
    if (s.listoption)
        TabSheet8->listoption->setItemIndex(ClampChoice(*s.listoption, kListOptionCount));
}

void Tftdwdialy::setRateInForce(Decimal rate)
{
    work.WDATA4 = rate;
    if (TabSheet7.isMade())
        setUpRatePage();
}

void Tftdwdialy::addPage(QWidget* page, const QString& title)
{
    page->setWindowTitle(title);
    PageControl1->addWidget(page);
}

TRatePage* Tftdwdialy::makeRatePage()
{
    auto* page = new TRatePage(PageControl1);
    addPage(page, QStringLiteral("TabSheet7"));
    return page;
}

void Tftdwdialy::setUpRatePage()
{
    TabSheet7->WDATA4->setValue(static_cast<long double>(work.WDATA4.raw()) / Decimal::kScale);
}

void Tftdwdialy::makeAllPages()
{
    TabSheet1.get();
    TabSheet2.get();
    TabSheet4.get();
    TabSheet5.get();
    TabSheet6.get();
    TabSheet7.get();
    TabSheet9.get();
}

void Tftdwdialy::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ArrangeLayout();
}

void Tftdwdialy::ArrangeLayout()
{
    // Pages not made yet are arranged when they are (their grids' resize comes here).
    if (TabSheet1.isMade()) {
        TStringGrid* calendar = TabSheet1->calendergrid;
        calendar->setDefaultRowHeight(qMax(1, calendar->height() / 8));
        for (int c = 0; c < calendar->ColCount(); ++c)
            calendar->setColWidths(c, calendar->width() / 8);
        calendar->setHeaderHeight(qMax(1, calendar->height() / 8));
    }
    for (const LazyPage<TListPage>* p : {&TabSheet5, &TabSheet6}) {
        if (p->isMade())
            (*p)->grid->setColWidths(1, (*p)->grid->width() - 10);
    }
    const QRect outer = frameGeometry();
    TabSheet3->arrange(outer.height() < outer.width());
    GradBtn6->move(outer.width() - 200, 30);
    GradBtn7->move(GradBtn6->x() - 130, 30);
    GradBtn3->move(GradBtn7->x() - 130, 30);
}

void Tftdwdialy::WriteConnectionFile()
{
    if (TabSheet8->database->text().isEmpty())
        TabSheet8->database->setText(DefaultDatabasePath(DataFolder));
    daylo::WriteConnectionFile(ConnectionFilePath(DataFolder), TabSheet8->database->text(),
                               TabSheet8->inputmode->ItemIndex(),
                               TabSheet8->listoption->ItemIndex());
}

void Tftdwdialy::closeEvent(QCloseEvent* event)
{
    if (startUpFailed_) {
        event->accept();  // the tablet's files stay exactly as they were
        return;
    }
    // Widths are saved only when they were loaded: a stopped start-up never read them.
    if (startUpCompleted_) {
        SaveColumnWidths(*TabSheet4->grid, DataFolder, QStringLiteral("projectGrid"));
        SaveColumnWidths(*TabSheet5->grid, DataFolder, QStringLiteral("StringGrid3"));
        SaveColumnWidths(*TabSheet6->grid, DataFolder, QStringLiteral("StringGrid4"));
        SaveColumnWidths(*TabSheet3->dialygrid, DataFolder, QStringLiteral("dialygrid"));
        SaveColumnWidths(*TabSheet9->userGrid, DataFolder, QStringLiteral("userGrid"));
    }
    try {
        WriteConnectionFile();
    } catch (const std::exception& e) {
        if (closeRefused_) {
            event->accept();  // told once already: the worker leaves anyway
            return;
        }
        closeRefused_ = true;
        showError(QString::fromUtf8(e.what()));
        event->ignore();  // the window stays open, so nothing typed is lost
        return;
    }
    event->accept();
}

}  // namespace daylo
