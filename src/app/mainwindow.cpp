#include "mainwindow.h"

#include "productinfodialog.h"
#include "clock.h"
#include "connectionfile.h"
#include "holidays.h"
#include "keypadpage.h"
#include "messages.h"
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

MainWindow::MainWindow(Database& data, QWidget* parent)
    : QMainWindow(parent),
      data_(data),
      calendarPage([this] { return makeCalendarPage(); }, [this] { setUpCalendarPage(); }),
      keypadPage([this] { return makeKeypadPage(); }, [this] { resetKeypad(); }),
      jobPage([this] { return makeJobPage(); }, [this] { setUpJobPage(); }),
      kindPage([this] { return makeKindPage(); }, [this] { setUpKindPage(); }),
      contentPage([this] { return makeContentPage(); }, [this] { setUpContentPage(); }),
      ratePage([this] { return makeRatePage(); }, [this] { setUpRatePage(); }),
      userPage([this] { return makeUserPage(); }, [this] { setUpUserPage(); })
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("作業日報入力"));
    prepareDataFolder();
    buildWindow();
    connectHandlers();
    topBar->installEventFilter(this);
    resize(1694, 1121);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == topBar && event->type() == QEvent::Paint && !firstFrameSeen_) {
        firstFrameSeen_ = true;
        // What the first frame did not need is made now, before the first touch.
        QTimer::singleShot(0, this, [this] {
            guarded([this] { makeAllPages(); });
            if (startUpCompleted_) {
                guarded([this] { loadDayList(); });
                guarded([this] { ensureJobList(); });
            }
        });
    }
    if (watched == pictureLabel) {
        if (event->type() == QEvent::MouseButtonRelease)
            showProductInfo();
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        arrangeLayout();
    return QMainWindow::eventFilter(watched, event);
}

MainWindow::~MainWindow() = default;

void MainWindow::prepareDataFolder()
{
    dataFolder = defaultDataFolder();
    createDataFolders(dataFolder);
    holidays.clear();
}

void MainWindow::buildWindow()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(appFont(21));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top bar: product picture, titles, the logged-in user, and the three buttons.
    topBar = makeBar(central, QStringLiteral("topBar"), 0x000000, 105);
    pictureLabel = new QLabel(topBar);
    pictureLabel->setObjectName(QStringLiteral("productPicture"));
    pictureLabel->setGeometry(12, 17, 70, 70);
    pictureLabel->setPixmap(QPixmap::fromImage(productPicture(70)));
    pictureLabel->setCursor(Qt::PointingHandCursor);
    pictureLabel->setToolTip(QStringLiteral("製品案内"));
    pictureLabel->installEventFilter(this);
    makeLabel(topBar, QStringLiteral("releaseLabel"), QStringLiteral("Release Version 1.01"), 13, true, Qt::white)
        ->move(96, 20);
    makeLabel(topBar, QStringLiteral("productLabel"), QStringLiteral("作業日報集計ソフト"), 19, true, Qt::white)
        ->move(96, 44);
    const QColor lime(0, 255, 0);
    departmentLabel = makeLabel(topBar, QStringLiteral("departmentLabel"), QString(), 29, true, lime);
    userIdLabel = makeLabel(topBar, QStringLiteral("userIdLabel"), QString(), 29, true, lime);
    userNameLabel = makeLabel(topBar, QStringLiteral("userNameLabel"), QString(), 29, true, lime);
    departmentLabel->setGeometry(330, 30, 220, 44);
    userIdLabel->setGeometry(560, 30, 110, 44);
    userNameLabel->setGeometry(680, 30, 360, 44);
    loginButton = makeButton(topBar, QStringLiteral("loginButton"), QStringLiteral("ログイン"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    settingsButton = makeButton(topBar, QStringLiteral("settingsButton"), QStringLiteral("環境設定"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    closeButton = makeButton(topBar, QStringLiteral("closeButton"), QStringLiteral("閉じる"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    column->addWidget(topBar);

    pages = new QStackedWidget(central);
    pages->setObjectName(QStringLiteral("pages"));
    reportPage = new ReportPage(pages);
    addPage(reportPage, QStringLiteral("日報"));
    settingsPage = new SettingsPage(pages);
    addPage(settingsPage, QStringLiteral("環境設定"));
    column->addWidget(pages, 1);

    // Bottom bar: the step buttons in the order of the wizard.
    bottomBar = makeBar(central, QStringLiteral("bottomBar"), 0x000000, 60);
    const char16_t* captions[] = {u"日付選択", u"作業時間", u"仕事番号", u"作業種別", u"作業内容", u"日　報"};
    for (int i = 0; i < kStepCount; ++i) {
        GradientButton* b = makeButton(bottomBar, QStringLiteral("step%1").arg(i + 1),
                                 QString::fromUtf16(captions[i]), 90, 44, kBarEnd, kBarEnd, kStepShadow);
        b->setProperty("tag", i + 1);
        b->setFont(appFont(17));
        stepButtons.append(b);
    }
    const int order[] = {1, 3, 4, 5, 2, 6};
    int x = 12;
    for (int step : order) {
        GradientButton* b = stepButtons[step - 1];
        b->resize(150, 44);  // wider than designed: the captions are set from the settings
        b->move(x, 8);
        x += b->width() + 10;
    }
    footerCloseButton = makeButton(bottomBar, QStringLiteral("footerCloseButton"), QStringLiteral("閉じる"), 115, 44,
                          kTopButton, kTopButton, kTopButton);
    footerCloseButton->move(1400, 70);  // below the bar's visible height
    column->addWidget(bottomBar);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    status->setSizeGripEnabled(false);
    const int widths[] = {50, 50, 50, 450, 50, 50};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(status);
        l->setTextFormat(Qt::PlainText);  // the database path is shown as it is
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFont(appFont(16));
        l->setMinimumWidth(widths[i] + (i == 2 ? 30 : 0));
        if (i == 3)
            status->addWidget(l, 1);
        else
            status->addWidget(l);
        statusPanels.append(l);
    }
    setStatusBar(status);
}

void MainWindow::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

ProductInfoDialog* MainWindow::productInfo()
{
    if (!productInfoDialog_)
        productInfoDialog_ = new ProductInfoDialog(this);
    return productInfoDialog_;
}

void MainWindow::showProductInfo()
{
    ProductInfoDialog* dialog = productInfo();
    const QRect screen = dialog->screen()->availableGeometry();
    dialog->move(screen.center() - dialog->rect().center());
    dialog->exec();
}

void MainWindow::showError(const QString& message)
{
    taskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("エラー"), message, mbOK,
                miError);
}

void MainWindow::showPage(QWidget* page)
{
    pages->setCurrentWidget(page);
}

QString MainWindow::userId() const
{
    return userIdLabel->text();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (startUpRan_)
        return;
    startUpRan_ = true;
    try {
        startUp();
    } catch (const std::exception& e) {
        // A start-up that fails cannot go on: report it and end the program. Nothing is
        // written back: the choices and widths read so far were never applied.
        startUpFailed_ = true;
        showError(QString::fromUtf8(e.what()));
        close();
    }
}

int showAndRun(MainWindow& window)
{
    window.showMaximized();  // the start-up runs now
    if (window.startUpFailed())
        return 1;
    if (!window.isVisible())
        return 0;  // the worker cancelled the choice of a database
    return QApplication::exec();
}

void MainWindow::startUp()
{
    reportPage->contentEdit->setInputMethodHints(Qt::ImhNone);  // Hiragana input where a platform offers it
    userIdLabel->clear();
    departmentLabel->clear();
    userNameLabel->clear();
    settingsButton->hide();
    showPage(reportPage);
    reportPage->startEndPanel->move(24, reportPage->startEndPanel->y());
    reportPage->durationPanel->move(24, reportPage->durationPanel->y());
    reportPage->startEndPanel->show();

    // Read once: the database line now, the other keys once the database is open.
    const ConnectionSettings connection = readConnectionFile(connectionFilePath(dataFolder));
    if (connection.database)
        settingsPage->databaseEdit->setText(*connection.database);
    databasePath = settingsPage->databaseEdit->text();
    // A folder (or anything but a plain file) at the path is no database either.
    if (databasePath.isEmpty() || !QFileInfo(databasePath).isFile()) {
        // The stopped start-up writes the connection file at closing: with the choices it
        // read, not with choices it never applied.
        applyLocalChoices(connection);
        infoMessage(this, QStringLiteral("確認"), QStringLiteral("データベースの接続先を指定してください"));
        const QString chosen =
            currentDialogs().openFile(this, folderOf(settingsPage->databaseEdit->text()));
        if (!chosen.isEmpty())
            settingsPage->databaseEdit->setText(chosen);
        else
            close();
        return;  // the chosen database is used from the next start on
    }
    if (!QFileInfo::exists(dataFolder)) {
        databasePath = defaultDatabasePath(dataFolder);
        settingsPage->databaseEdit->setText(databasePath);
    }
    data_.open(databasePath);
    checkProgramTables(data_);
    statusPanels[3]->setText(databasePath);
    holidays = loadHolidays(data_, currentClock().today().year());
    settings = loadSettings(data_);
    applyConnectionSettings(connection);
    setReportDate(currentClock().today());
    resetEntryFields();
    loadUserList();
    // The job list (the largest list) and the day list (nobody is logged in yet; on a large
    // file without indexes its query scans) wait for the first frame: see eventFilter.
    if (settingsPage->listSource->itemIndex() == 0) {
        registeredKinds_ = loadRegisteredList(data_, QStringLiteral("Dialy_List1"));
        registeredContents_ = loadRegisteredList(data_, QStringLiteral("Dialy_List2"));
    }
    showDaySummary({});
    setRateInForce(Decimal());

    reportPage->jobTitle->setText(settings.Project_Number);
    stepButtons[2]->setCaption(settings.Project_Number);
    reportPage->kindTitle->setText(settings.TITLE12);
    stepButtons[3]->setCaption(settings.TITLE12);
    reportPage->contentTitle->setText(settings.TITLE13);
    stepButtons[4]->setCaption(settings.TITLE13);
    for (QLabel* l : {reportPage->jobTitle, reportPage->kindTitle, reportPage->contentTitle})
        l->adjustSize();

    dayListHeaders = {QString(), QStringLiteral("時間"), settings.Project_Number, settings.TITLE12,
                      settings.TITLE13};
    jobHeaders = {QString(), settings.Project_Number, QStringLiteral("得意先名称"),
                      QStringLiteral("仕事名称")};
    kindHeaders = {QString(), settings.TITLE12};
    userHeaders = {QString(), QStringLiteral("ID"), QStringLiteral("部　署"), QStringLiteral("名　前")};
    calendarHeaders = {QString(),          QStringLiteral("日"), QStringLiteral("月"),
                       QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                       QStringLiteral("金"), QStringLiteral("土")};
    reportPage->dayList->setHeaderTexts(dayListHeaders);

    reportPage->durationPanel->hide();
    reportPage->startEndPanel->hide();
    (settings.Admin_Opt5 ? reportPage->durationPanel : reportPage->startEndPanel)->show();

    loadColumnWidths(*reportPage->dayList, dataFolder, QStringLiteral("dialygrid"));
    // Pages made already take their titles, headers and widths now; the others when made.
    settingsShown_ = true;
    if (calendarPage.isMade())
        setUpCalendarPage();
    if (jobPage.isMade())
        setUpJobPage();
    if (kindPage.isMade())
        setUpKindPage();
    if (contentPage.isMade())
        setUpContentPage();
    if (userPage.isMade())
        setUpUserPage();
    startUpCompleted_ = true;
}

void MainWindow::applyConnectionSettings(const ConnectionSettings& s)
{
    if (s.database)
        settingsPage->databaseEdit->setText(*s.database);
    applyLocalChoices(s);
    if (settingsPage->databaseEdit->text().isEmpty())
        settingsPage->databaseEdit->setText(defaultDatabasePath(dataFolder));
}

void MainWindow::applyLocalChoices(const ConnectionSettings& s)
{
    if (s.inputStyle)
        settingsPage->inputStyle->setItemIndex(clampChoice(*s.inputStyle, kInputModeCount));
    if (s.listSource)
        settingsPage->listSource->setItemIndex(clampChoice(*s.listSource, kListOptionCount));
}

void MainWindow::setRateInForce(std::optional<Decimal> userRate)
{
    applyRateInForce(work, settings, userRate);
    if (ratePage.isMade())
        setUpRatePage();
    if (!reportDate_.isValid())
        return;
    if (work.rateOutOfRange) {
        // A duration preview without a duration would show the rate as 0.
        reportPage->payPreview->setText(RateOutOfRange().message());
        return;
    }
    try {
        updatePayPreview();
    } catch (const RateOutOfRange& e) {
        // Start-up and login go on: the preview says what is wrong, and registering refuses.
        reportPage->payPreview->setText(e.message());
    }
}

void MainWindow::addPage(QWidget* page, const QString& title)
{
    page->setWindowTitle(title);
    pages->addWidget(page);
}

RatePage* MainWindow::makeRatePage()
{
    auto* page = new RatePage(pages);
    addPage(page, QStringLiteral("ratePage"));
    return page;
}

void MainWindow::setUpRatePage()
{
    ratePage->rateBox->setValue(static_cast<long double>(work.rate.raw()) / Decimal::kScale);
}

void MainWindow::makeAllPages()
{
    calendarPage.get();
    keypadPage.get();
    jobPage.get();
    kindPage.get();
    contentPage.get();
    ratePage.get();
    userPage.get();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    arrangeLayout();
}

void MainWindow::arrangeLayout()
{
    // Pages not made yet are arranged when they are (their grids' resize comes here).
    if (calendarPage.isMade()) {
        TextGrid* calendar = calendarPage->calendarGrid;
        calendar->setDefaultRowHeight(qMax(1, calendar->height() / 8));
        for (int c = 0; c < calendar->columnCount(); ++c)
            calendar->setColWidth(c, calendar->width() / 8);
        calendar->setHeaderHeight(qMax(1, calendar->height() / 8));
    }
    // A grid off the screen has no real width yet: it is sized when shown (see eventFilter).
    for (const LazyPage<ListPage>* p : {&kindPage, &contentPage}) {
        if (p->isMade() && (*p)->grid->isVisible())
            (*p)->grid->setColWidth(1, (*p)->grid->width() - 10);
    }
    const QRect outer = frameGeometry();
    reportPage->arrange(outer.height() < outer.width());
    closeButton->move(outer.width() - 200, 30);
    settingsButton->move(closeButton->x() - 130, 30);
    loginButton->move(settingsButton->x() - 130, 30);
    // The worker's department, id and name: one row when the bar is wide enough, else the
    // name goes under the other two, so the buttons never cover it.
    if (loginButton->x() - 10 >= 1040) {
        departmentLabel->setGeometry(330, 30, 220, 44);
        userIdLabel->setGeometry(560, 30, 110, 44);
        userNameLabel->setGeometry(680, 30, 360, 44);
    } else {
        const int room = qMax(0, loginButton->x() - 10 - 330);
        departmentLabel->setGeometry(330, 6, qMin(220, room), 44);
        userIdLabel->setGeometry(330 + qMin(230, room), 6, qMax(0, qMin(110, room - 230)), 44);
        userNameLabel->setGeometry(330, 54, room, 44);
    }
}

void MainWindow::writeConnectionFile()
{
    if (settingsPage->databaseEdit->text().isEmpty())
        settingsPage->databaseEdit->setText(defaultDatabasePath(dataFolder));
    daylo::writeConnectionFile(connectionFilePath(dataFolder), settingsPage->databaseEdit->text(),
                               settingsPage->inputStyle->itemIndex(),
                               settingsPage->listSource->itemIndex());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (startUpFailed_) {
        event->accept();  // the tablet's files stay exactly as they were
        return;
    }
    const QString failure = saveLocalFiles();
    if (failure.isEmpty() || closeRefused_) {
        event->accept();  // saved, or told once already: the worker leaves anyway
        return;
    }
    showError(failure);
    // A stopped start-up holds nothing typed: it ends, as the cancelled choice does.
    if (!startUpCompleted_) {
        event->accept();
        return;
    }
    closeRefused_ = true;
    event->ignore();  // the window stays open, so nothing typed is lost
}

QString MainWindow::saveLocalFiles()
{
    QStringList failedWidths;
    QString reason;
    // Widths are saved only when they were loaded: a stopped start-up never read them.
    if (startUpCompleted_) {
        const std::pair<TextGrid*, const char16_t*> grids[] = {
            {jobPage->grid, u"projectGrid"},     {kindPage->grid, u"StringGrid3"},
            {contentPage->grid, u"StringGrid4"}, {reportPage->dayList, u"dialygrid"},
            {userPage->userGrid, u"userGrid"},
        };
        for (const auto& [grid, name] : grids) {
            QString why;
            if (!saveColumnWidths(*grid, dataFolder, QString::fromUtf16(name), &why)) {
                failedWidths << columnWidthsPath(dataFolder, QString::fromUtf16(name));
                reason = why;
            }
        }
    }
    QStringList parts;
    try {
        writeConnectionFile();
    } catch (const std::exception& e) {
        parts << QString::fromUtf8(e.what());
    }
    if (!failedWidths.isEmpty()) {
        parts << QStringLiteral("列幅の設定ファイルを保存できません。\n") +
                     failedWidths.join(u'\n') + u'\n' + reason;
    }
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace daylo
