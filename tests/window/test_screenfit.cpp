// The window on the screens of real site tablets, for a gloved hand: every page at every
// screen size, each laid out at the density of a 10.1-inch screen of that many logical
// pixels (the smallest tablets, so the least room in millimetres), and the colours of the
// texts against their backgrounds.

#include "windowfixture.h"

#include "core/idlewatch.h"

#include "controls/touchscrollbar.h"

#include "app/topbar.h"
#include "controls/touchsize.h"
#include "core/language.h"
#include "entry/reportdate.h"
#include "entrypages/daysummaryview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionGroupBox>

#include <cmath>

namespace daylo::test {
namespace {

// One tablet screen size in logical pixels. It is the parameter of every ScreenFit test, and it is
// printed as WIDTHxHEIGHT both in failure messages and in the test names.
struct Screen {
    int width, height;
};

// Lets gtest print a Screen in failure output, e.g. "1280x800".
std::ostream& operator<<(std::ostream& out, const Screen& s)
{
    return out << s.width << "x" << s.height;
}

// Logical pixels per millimetre of a 10.1-inch screen of that size.
double pixelsPerMm(const Screen& s)
{
    // Pixel diagonal, divided by 10.1 inches, divided by 25.4 mm per inch. For 1280x800 the
    // diagonal is about 1509.4 px, which gives about 149.4 px per inch and about 5.88 px per mm.
    // For 2736x1824 the diagonal is about 3288 px, giving about 12.8 px per mm.
    return std::hypot(s.width, s.height) / 10.1 / 25.4;
}

// The name used in failure messages. It is the object name, or the class name when no object name
// was set.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A target is any widget a finger presses: either kind of button, a combo box, a line or plain
// text edit, a scroll bar, or a TextGrid. Only targets get the size and spacing checks in
// checkShown.
bool isTarget(const QWidget* w)
{
    return qobject_cast<const GradientButton*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QScrollBar*>(w) ||
           qobject_cast<const TextGrid*>(w);
}

// The keys pressed most: the register button and the keys of the time pages.
bool isKey(const QWidget* w)
{
    // Static, so the pattern is compiled once for all calls. It is anchored at both ends, so only
    // whole object names match. "hourKey3" and "startEndHourKey12" match, but "hourKey12" does
    // not, because the hour, minute-tens and minute-ones keys allow exactly one digit.
    static const QRegularExpression keys(QStringLiteral(
        "^(registerButton|confirmButton|startEndConfirmButton|startSideButton|endSideButton|hourKey\\d|"
        "minuteTensKey\\d|minuteOnesKey\\d|startEndHourKey\\d+|startEndMinuteKey\\d+)$"));
    // A widget with no object name never matches, so it is held to the ordinary target size.
    return keys.match(w->objectName()).hasMatch();
}

// The text a widget shows, and the font it shows it in.
std::optional<std::pair<QString, QFont>> shownText(const QWidget* w)
{
    // The first cast that succeeds decides the result. A GradientButton is therefore read through
    // its caption in the branch before the general button branch.
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return std::pair{l->text(), l->font()};
    if (const auto* b = qobject_cast<const GradientButton*>(w))
        return std::pair{b->caption(), b->font()};
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return std::pair{b->text(), b->font()};
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return std::pair{g->title(), g->font()};
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return std::pair{e->text(), e->font()};
    // A combo box is judged by its first item only. With no items, itemText(0) is empty and the
    // caller skips the text checks.
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return std::pair{c->itemText(0), c->font()};
    // A grid's header texts are joined into one string. In checkShown only its font size is
    // tested, because the width checks below cover labels, GradientButtons, radio buttons and
    // group boxes only.
    if (const auto* g = qobject_cast<const TextGrid*>(w))
        return std::pair{g->headerTexts().join(QString()), g->textFont()};
    // Widgets without a text of their own, such as plain containers and scroll bars, get only the
    // position and target checks.
    return std::nullopt;
}

// Runs every TEST_P once for each entry of kScreens. The touch sizing is told the density of that
// screen before each test builds its window.
class ScreenFit : public WindowTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // pixelsPerMm times 25.4 is the pixels per inch of a 10.1-inch screen of this size. It is
        // set after the base SetUp and reset to zero after the base TearDown, so it spans the
        // whole test.
        touch::setDotsPerInchOverride(pixelsPerMm(GetParam()) * 25.4);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        touch::setDotsPerInchOverride(0);
    }

    // A widget's rectangle in window coordinates. This lets widgets under different parents be
    // compared with each other and with window->rect().
    QRect inWindow(const QWidget* w) const { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); }

    // Everything shown now: inside the window, targets large enough and apart, texts
    // large enough and whole.
    void checkShown(const QString& state, const QWidget* within = nullptr)
    {
        SCOPED_TRACE(state.toStdString());
        // Pixels per millimetre. Every limit below is a length in millimetres multiplied by this.
        const double mm = pixelsPerMm(GetParam());
        QList<QWidget*> shown, targets;
        // The banner over the pages for three seconds after a login is checked on its own.
        const QWidget* banner = window->findChild<QWidget*>(QStringLiteral("loginBanner"));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // The banner is left out only in whole-window checks. When it is passed as within,
            // isAncestorOf counts the widget itself, so the banner and its children are checked.
            const bool overBanner = !within && banner && (w == banner || banner->isAncestorOf(w));
            // isVisible is false when any ancestor is hidden, so children of pages not shown drop
            // out. The window() test drops widgets belonging to other top-level windows.
            if (w->isVisible() && w->window() == window.get() && (!within || within->isAncestorOf(w)) && !overBanner)
                shown << w;
        }
        for (QWidget* w : shown) {
            const std::string name = nameOf(w).toStdString();
            EXPECT_TRUE(window->rect().contains(inWindow(w))) << name << " off the window";
            if (isTarget(w)) {
                targets << w;
                // A scroll bar is measured across its thin side: a 60x400 bar counts as 60. Every
                // other target is measured by its height alone.
                const int across = qobject_cast<QScrollBar*>(w) ? qMin(w->width(), w->height()) : w->height();
                const double needed = isKey(w) ? 12 : 9;
                // Keys need 12 mm and other targets 9 mm, less half a pixel for rounding. On
                // 1280x800 (about 5.88 px/mm) a key needs 71 px and an ordinary target 53 px.
                EXPECT_GE(across, needed * mm - 0.5) << name << " is " << across / mm << " mm";
            }
            if (auto* grid = qobject_cast<TextGrid*>(w)) {
                // Each grid row is a touch target, so the default row height must also reach 9 mm.
                EXPECT_GE(grid->defaultRowHeight(), 9 * mm - 0.5) << name << " rows";
                if (grid->objectName() == u"projectGrid") {
                    EXPECT_GE(grid->horizontalHeader()->height(), 9 * mm - 0.5) << "its header sorts";
                }
            }
            const auto text = shownText(w);
            // A target with no text skips only the text checks. It was already added to targets,
            // so it still takes part in the spacing check.
            if (!text || text->first.isEmpty())
                continue;
            // QFontInfo gives the pixel size of the font actually matched, which also works when
            // the font was given in points. The minimum is 3 mm: at about 5.88 px/mm that is 18
            // px.
            EXPECT_GE(QFontInfo(text->second).pixelSize(), 3 * mm - 0.5) << name << " text";
            const int textWidth = QFontMetrics(text->second).horizontalAdvance(text->first);
            // Single-line labels must hold their whole text, with 1 px of slack in width and
            // height. Labels directly in the status bar are exempt from both checks.
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->parentWidget() != window->statusBar()) {
                EXPECT_LE(textWidth, l->width() + 1) << name << " is cut";
                EXPECT_LE(QFontMetrics(l->font()).height(), l->height() + 1) << name << " is cut";
            }
            if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) {
                // A wrapped label must be at least as tall as its text needs at its current width.
                EXPECT_LE(l->heightForWidth(l->width()), l->height() + 1) << name << " is cut";
            }
            if (auto* b = qobject_cast<GradientButton*>(w)) {
                // A GradientButton caption gets no slack: the text width must not exceed the
                // button's width.
                EXPECT_LE(textWidth, b->width()) << name << " is cut";
            }
            if (auto* r = qobject_cast<QRadioButton*>(w)) {
                // The size hint covers the indicator as well as the text, so the whole radio
                // button is checked, not only its words.
                EXPECT_LE(r->sizeHint().width(), r->width()) << name << " (" << r->text().toStdString() << ") is cut";
            }
            if (auto* g = qobject_cast<QGroupBox*>(w)) {
                // The title must end inside the box and be at least as wide as its text, so it can
                // be clipped at neither end.
                EXPECT_LE(titleRect(g).right(), g->width() - 1) << name << "'s title is cut";
                EXPECT_GE(titleRect(g).width(), textWidth) << name << "'s title is cut";
            }
        }
        // Without this check, a state whose page never became visible would pass by checking
        // nothing.
        EXPECT_FALSE(targets.isEmpty()) << "a page with nothing to touch was not shown";
        // No two targets overlap, and neighbours keep a finger's gap between them.
        for (qsizetype i = 0; i < targets.size(); ++i) {
            for (qsizetype j = i + 1; j < targets.size(); ++j) {
                QWidget *a = targets[i], *b = targets[j];
                // A target nested in another, such as a widget inside a grid, lies within it by
                // design. Only unrelated pairs are measured.
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRect ra = inWindow(a), rb = inWindow(b);
                // Horizontal gap in pixels. QRect::right() is left + width - 1, hence the extra
                // -1, and overlapping or touching rectangles give 0. If a ends at x 99 and b
                // starts at 110, the gap is 110 - 99 - 1 = 10.
                const int dx = qMax(0, qMax(ra.left() - rb.right() - 1, rb.left() - ra.right() - 1));
                const int dy = qMax(0, qMax(ra.top() - rb.bottom() - 1, rb.top() - ra.bottom() - 1));
                // The larger of the two gaps is used, so side-by-side or stacked neighbours need
                // the gap in one direction only. At about 5.88 px/mm, 2 mm less 1 px of slack
                // needs 11 px.
                EXPECT_GE(qMax(dx, dy), 2 * mm - 1)
                    << nameOf(a).toStdString() << " and " << nameOf(b).toStdString() << " are too close";
            }
        }
    }

    // Where a group box draws its title.
    static QRect titleRect(QGroupBox* g)
    {
        // Fills the option from the box, its title and its alignment, then asks the box's own
        // style for the label subcontrol. The rectangle therefore follows whichever style is in
        // use.
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = g->alignment();
        return g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    }

    void checkEveryPage()
    {
        auto* pages = find<QStackedWidget>("pages");
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            // Lets the newly shown page lay itself out before any widget is measured.
            QApplication::processEvents();
            // Each page is checked against the whole window under its object name, so the shared
            // bars are checked on every page.
            checkShown(pages->currentWidget()->objectName());
        }
    }
};

TEST_P(ScreenFit, EveryPageFitsAndEveryTargetIsLargeEnough)
{
    const Screen screen = GetParam();
    writeConnectionFile(dbPath);
    start();
    ASSERT_TRUE(window->isVisible());
    window->resize(screen.width, screen.height);
    // A resize is applied through events, so the test waits until the window has exactly the
    // screen's size before measuring anything.
    ASSERT_TRUE(waitFor([&] { return window->size() == QSize(screen.width, screen.height); }))
        << "nothing holds the window larger";
    loginRow(2);
    checkEveryPage();
    // The other entry mode, and the administrator with the settings button.
    find<ReportPage>("reportPage")->showEntryMode(true);
    find<TopBar>("topBar")->showWorker({QStringLiteral("000"), QStringLiteral("工事部"), QStringLiteral("管理者")});
    find<QStackedWidget>("pages")->setCurrentWidget(find<QWidget>("reportPage"));
    QApplication::processEvents();
    checkShown(QStringLiteral("report page, duration entry, the administrator"));
    // The shared file out of reach: the bar above the day list, in the longest language.
    ShareState share;
    share.fromTablet = true;
    share.unsent = 128;
    find<ReportPage>("reportPage")->showShareState(share);
    QApplication::processEvents();
    checkShown(QStringLiteral("report page, the share out of reach"));
    // fromTablet and unsent stay set, so this state shows all three together.
    share.notAnswering = true;
    find<ReportPage>("reportPage")->showShareState(share);
    QApplication::processEvents();
    checkShown(QStringLiteral("report page, the share not answering"));
    // With every note the bar can hold, and long paths without a space.
    const QString far = QStringLiteral("//fileserver01/sites/2026/koujibu_genba_tokyo_minato/nippou/site_database.db3");
    share.elsewhere = 12;
    share.elsewherePath = far;
    share.storeUnusable = far + QStringLiteral(".store");
    share.storeAside = far + QStringLiteral(".damaged-20261217093000");
    find<ReportPage>("reportPage")->showShareState(share);
    QApplication::processEvents();
    checkShown(QStringLiteral("report page, entries for another file and a store that cannot be used"));
    // The fonts for the code are set up before the language changes, the same order every language
    // loop below uses.
    useFontsFor(QStringLiteral("vi"));
    Language::instance().setCode(QStringLiteral("vi"));
    QApplication::processEvents();
    checkShown(QStringLiteral("report page, the share out of reach, in Vietnamese"));
}

TEST_P(ScreenFit, TheListsTakeTheRoomThatIsLeft)
{
    const Screen screen = GetParam();
    writeConnectionFile(dbPath);
    start();
    ASSERT_TRUE(window->isVisible());
    window->resize(screen.width, screen.height);
    ASSERT_TRUE(waitFor([&] { return window->size() == QSize(screen.width, screen.height); }));
    auto* report = find<QWidget>("reportPage");
    // The window can reach its size before the pages inside are laid out. The test also waits
    // until the report page itself is as wide as the screen.
    ASSERT_TRUE(waitFor([&] { return report->width() == screen.width; }));
    // The day list and its summary reach the page's edge: no white band below or beside.
    const auto inReport = [report](const QWidget* w) { return QRect(w->mapTo(report, QPoint(0, 0)), w->size()); };
    const QRect list = inReport(find<TextGrid>("dialygrid")).united(inReport(find<QWidget>("daySummary")));
    // bottom() is height - 1 for a rectangle that touches the page's last row of pixels.
    EXPECT_EQ(list.bottom(), report->height() - 1);
    EXPECT_EQ(list.right(), report->width() - 1);
    // In landscape the list may sit beside other controls. Only in portrait must it also start at
    // the left edge.
    if (screen.height > screen.width) {
        EXPECT_EQ(list.left(), 0) << "portrait: the list is as wide as the page";
    }
}

// The settings page's own texts (the bars around it are the other pages' too).
TEST_P(ScreenFit, TheSettingsPageReadsWholeInEveryLanguage)
{
    const Screen screen = GetParam();
    writeConnectionFile(dbPath);
    start();
    window->resize(screen.width, screen.height);
    ASSERT_TRUE(waitFor([&] { return window->size() == QSize(screen.width, screen.height); }));
    loginRow(1);  // the administrator
    click(find<GradientButton>("settingsButton"));
    ASSERT_EQ(page(), find<QWidget>("settingsPage"));
    // Every tab and the phrase editor are opened again in each language, so each is laid out with
    // that language's texts.
    for (const LanguageChoice& language : Language::choices()) {
        useFontsFor(language.code);
        Language::instance().setCode(language.code);
        QApplication::processEvents();
        click(find<GradientButton>("loginSettingsTab"));
        ASSERT_TRUE(find<QWidget>("loginSettings")->isVisible());
        // Passing page() as within restricts the check to the settings page and turns off the
        // banner exclusion.
        checkShown(QStringLiteral("the settings page's logins and display in ") + language.code, page());
        click(find<GradientButton>("dataSettingsTab"));
        ASSERT_TRUE(find<QWidget>("dataSettings")->isVisible());
        checkShown(QStringLiteral("the settings page's data and entry in ") + language.code, page());
        click(find<GradientButton>("editPhrasesButton"));
        checkShown(QStringLiteral("the phrases' editor in ") + language.code, find<QWidget>("phraseEditor"));
        // Closed, so the next language starts from the settings tabs.
        click(find<GradientButton>("phraseEditorCloseButton"));
    }
}

// What makes the entry plain, in every language: a day that is not today, the lines' own
// buttons, a correction under way, the keys with their duration, the phrases, the ID keypad
// and the login banner (the pages' own: the bars around them are every page's).
TEST_P(ScreenFit, ThePlainEntryFitsInEveryLanguage)
{
    const Screen screen = GetParam();
    writeConnectionFile(dbPath, 1);
    start();
    window->resize(screen.width, screen.height);
    ASSERT_TRUE(waitFor([&] { return window->size() == QSize(screen.width, screen.height); }));
    loginRow(2);  // two lines today
    auto* report = find<ReportPage>("reportPage");
    auto* pages = find<QStackedWidget>("pages");
    for (const LanguageChoice& language : Language::choices()) {
        useFontsFor(language.code);
        Language::instance().setCode(language.code);
        const QString in = QStringLiteral(" in ") + language.code;
        // Each language starts from the same report date, reloaded, so every pass sees the same
        // lines.
        window->session().setReportDate(QDate(2015, 5, 7));
        window->session().reloadDay();
        pages->setCurrentWidget(report);
        click(find<GradientButton>("editLineButton1"));  // its times fill the selectors: a duration shows
        QApplication::processEvents();
        ASSERT_TRUE(find<QWidget>("editingLine")->isVisible());
        checkShown(QStringLiteral("the report page, a line being corrected") + in, page());
        EXPECT_TRUE(find<QWidget>("keyedDuration")->isVisible());
        click(find<GradientButton>("cancelEditButton"));
        report->setStartEnd(-1, -1, -1, -1);
        // The day before 2015-05-07, so the report page must show otherDayLine.
        window->session().setReportDate(QDate(2015, 5, 6));
        window->session().reloadDay();
        QApplication::processEvents();
        ASSERT_TRUE(find<QWidget>("otherDayLine")->isVisible());
        checkShown(QStringLiteral("the report page of another day") + in, page());
        // Whose report 「登　録」 stores stands beside it; the list's titles and the steps'
        // captions are read whole, the captions clear of their buttons' edges.
        auto* worker = find<QLabel>("registerWorker");
        // Both geometries are in their parents' coordinates, so the comparisons below assume the
        // label and the button share a parent.
        const QRect registerButton = find<QWidget>("registerButton")->geometry();
        EXPECT_TRUE(worker->isVisible()) << in.toStdString();
        EXPECT_TRUE(worker->accessibleName().contains(window->session().worker().name)) << in.toStdString();
        EXPECT_GT(worker->geometry().left(), registerButton.right()) << in.toStdString();
        // The label overlaps the button vertically: its top is above the button's bottom, and its
        // bottom is below the button's top.
        EXPECT_TRUE(worker->geometry().top() < registerButton.bottom() && worker->geometry().bottom() > registerButton.top())
            << "level with the button" << in.toStdString();
        auto* list = find<TextGrid>("dialygrid");
        // Column 0 is skipped. Its header text is empty in the day list's header list.
        for (int c = 1; c < list->columnCount(); ++c) {
            const QString title = list->headerTexts().value(c);
            // 4 px of slack around each title.
            EXPECT_LE(QFontMetrics(list->textFont()).horizontalAdvance(title) + 4, list->columnWidth(c))
                << title.toStdString() << in.toStdString();
        }
        const double mm = pixelsPerMm(screen);
        // A caption shrinks until it keeps its margin, never below the smallest readable size.
        for (int n = 1; n <= 6; ++n) {
            auto* step = find<GradientButton>(QStringLiteral("step%1").arg(n));
            const int text = QFontMetrics(step->font()).horizontalAdvance(step->caption());
            // A caption already at or below the smallest text size, touch::px(touch::kText), is
            // excused from the margin.
            const bool smallest = step->font().pixelSize() <= touch::px(touch::kText);
            // The margin is the button's width minus the caption's width. At about 5.88 px/mm, a
            // 200 px button with a 185 px caption leaves 15 px, which is at least the 11.8 px
            // needed.
            EXPECT_TRUE(step->width() - text >= 2 * mm || smallest)
                << step->caption().toStdString() << in.toStdString() << ": " << step->width() - text;
        }
        // Gives the time keys page a start and an end, so its duration is on show when the page is
        // checked.
        report->setStartEnd(8, 0, 12, 15);
        click(find<GradientButton>("timeKeysButton"));
        QApplication::processEvents();
        checkShown(QStringLiteral("the start and end keys with their duration") + in, page());
        pages->setCurrentWidget(report);
        // An entry with an 80-character note is written straight into the file while the phrase
        // panel is checked. It is deleted after the panel closes, so each language sees the same
        // rows.
        plainExec(dbPath, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,daykind,"
                                         "notes) values(90,'001','2015/05/01','8:00:00','9:00:00',0,'%1')")
                              .arg(QString(80, QChar(u'長'))));
        click(find<GradientButton>("phraseButton"));
        QApplication::processEvents();
        auto* phrases = find<QWidget>("phrasePanel");
        // On failure, the messages that were shown are printed instead of the panel.
        ASSERT_TRUE(phrases->isVisible()) << messages().join('|').toStdString();
        checkShown(QStringLiteral("the phrases") + in, phrases);
        click(find<GradientButton>("phraseCloseButton"));
        plainExec(dbPath, QStringLiteral("delete from workdialy where dialy_id=90"));
        click(find<GradientButton>("loginButton"));
        QApplication::processEvents();
        checkShown(QStringLiteral("the user page with its ID keypad") + in, page());
        // Logging in again raises the login banner that is checked below.
        loginRow(2);
        // The login took the worker's own language: the banner is looked at in this one.
        Language::instance().setCode(language.code);
        QApplication::processEvents();
        auto* banner = find<QWidget>("loginBanner");
        ASSERT_TRUE(banner->isVisible());
        // The caption equals ちがう exactly when the language is the source one. A translation that
        // keeps the source text fails, and so does a source caption that changed.
        EXPECT_EQ(find<GradientButton>("wrongWorkerButton")->caption() == QStringLiteral("ちがう"),
                  language.code == Language::kSource);
        checkShown(QStringLiteral("the login banner") + in, banner);
    }
}

// A job's number is read whole in the job list, whatever the screen: the customer and the
// job's name give up the room.
TEST_P(ScreenFit, TheJobListShowsEveryNumberWhole)
{
    const Screen screen = GetParam();
    writeConnectionFile(dbPath);
    start();
    window->resize(screen.width, screen.height);
    ASSERT_TRUE(waitFor([&] { return window->size() == QSize(screen.width, screen.height); }));
    loginRow(2);
    // The third step button leads to the job page.
    click(find<GradientButton>("step3"));
    ASSERT_EQ(page(), find<QWidget>("jobPage"));
    QApplication::processEvents();
    auto* jobs = find<TextGrid>("projectGrid");
    int numbers = 0;
    // Row 0 is the header. The loop stops at the end of the grid or at the first row whose number,
    // in column 1, is empty.
    for (int row = 1; row < jobs->rowCount() && !jobs->cell(1, row).isEmpty(); ++row) {
        ++numbers;
        EXPECT_FALSE(jobs->isCellElided(1, row)) << jobs->cell(1, row).toStdString();
        // Beyond not being elided, each number must leave at least 5 px to spare in its column.
        EXPECT_LE(QFontMetrics(jobs->textFont()).horizontalAdvance(jobs->cell(1, row)) + 5, jobs->columnWidth(1));
    }
    // At least one number must have been checked, so an empty list cannot pass.
    EXPECT_GT(numbers, 0);
    // The columns still fill the list: the others gave the room.
    int total = 0;
    for (int c = 0; c < jobs->columnCount(); ++c)
        total += jobs->columnWidth(c);
    // The column widths add up exactly to the viewport width: no gap and no overflow.
    EXPECT_EQ(total, jobs->viewport()->width());
}

// The warning before an idle logout, over the report page with ログアウト in the top bar: whole
// in every language.
TEST_P(ScreenFit, TheIdleWarningReadsWholeInEveryLanguage)
{
    const Screen screen = GetParam();
    writeConnectionFile(dbPath);
    start();
    window->resize(screen.width, screen.height);
    ASSERT_TRUE(waitFor([&] { return window->size() == QSize(screen.width, screen.height); }));
    loginRow(2);
    // Emitting the signal directly raises the warning without waiting for real idle time.
    emit window->turn().idleWatch().warning(15);
    ASSERT_TRUE(find<QWidget>("idleWarning")->isVisible());
    for (const LanguageChoice& language : Language::choices()) {
        useFontsFor(language.code);
        Language::instance().setCode(language.code);
        QApplication::processEvents();
        // The warning and the top bar are each checked on their own as within, so the report page
        // beneath them is left out.
        checkShown(QStringLiteral("the idle warning in ") + language.code, find<QWidget>("idleWarning"));
        checkShown(QStringLiteral("the top bar in ") + language.code, find<QWidget>("topBar"));
    }
}

// The product information at the density of each screen and in each language: every text whole,
// the dialog no wider than the screen it sizes itself for.
TEST_P(ScreenFit, TheProductInformationShowsEveryTextWhole)
{
    // No window is started here. The screen parameter acts only through the density override set
    // in SetUp.
    for (const LanguageChoice& language : Language::choices()) {
        SCOPED_TRACE(language.code.toStdString());
        useFontsFor(language.code);
        Language::instance().setCode(language.code);
        // A fresh dialog for each language, destroyed at the end of each pass.
        ProductInfoDialog dialog;
        dialog.show();
        QApplication::processEvents();
        EXPECT_LE(dialog.width(), dialog.screen()->availableGeometry().width());
        for (QLabel* l : dialog.findChildren<QLabel*>()) {
            // Empty labels and labels showing a pixmap have no text to measure.
            if (l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            const std::string name = l->objectName().toStdString();
            EXPECT_TRUE(dialog.rect().contains(QRect(l->mapTo(&dialog, QPoint(0, 0)), l->size()))) << name;
            if (l->wordWrap()) {
                // Unlike checkShown, these comparisons allow no pixel of slack.
                EXPECT_LE(l->heightForWidth(l->width()), l->height()) << name << " is cut";
            } else {
                EXPECT_LE(l->sizeHint().width(), l->width()) << name << " is cut";
                EXPECT_LE(l->sizeHint().height(), l->height()) << name << " is cut";
            }
        }
        const QRect band(dialog.buttonBand->geometry());
        // The close button's geometry is in its parent's coordinates. Shifting it by the band's
        // top-left places it in dialog coordinates when the band is its parent.
        EXPECT_TRUE(band.contains(dialog.closeButton->geometry().translated(band.topLeft())));
        // The band sits at the bottom of the dialog and spans its full width.
        EXPECT_EQ(band.bottom(), dialog.height() - 1);
        EXPECT_EQ(band.width(), dialog.width());
    }
}

// Four landscape sizes, then the first two turned to portrait.
const Screen kScreens[] = {{1280, 800}, {1694, 1121}, {1920, 1200}, {2736, 1824}, {800, 1280}, {1121, 1694}};
INSTANTIATE_TEST_SUITE_P(TabletScreens, ScreenFit, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             // The test names become the screen size, e.g.
                             // TabletScreens/ScreenFit.TheListsTakeTheRoomThatIsLeft/1280x800.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// WCAG's contrast of two colours, computed here from its definition.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](int v) {
            // Each 0-255 channel is scaled to 0-1 and linearised. Values at or below 0.03928 are
            // divided by 12.92; larger ones go through the 2.4 power curve.
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        // Relative luminance weights green most and blue least. White gives 1 and black gives 0.
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black against white: (1 + 0.05) / (0 +
    // 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TextColours, EveryTextReadsAtLeastFourAndAHalfToOneOnItsBackground)
{
    const QColor white(Qt::white), black(Qt::black), lime(0, 255, 0), aqua(0, 255, 255);
    struct Pair {
        const char* what;
        QColor text, background;
        // Entries that set no third value require 4.5. The two shapes without text pass 3.0
        // instead.
        double least = 4.5;  // text; a part a worker must find (no text) at least 3:1
    } pairs[] = {
        {"titles and units", kLabelText, white},
        {"days of other months", kOtherMonthText, white},
        {"holidays on the calendar", kHolidayText, white},
        {"list rows", black, toQColor(kEvenRowTint)},
        {"a chosen row", white, toQColor(kBarEnd)},
        {"list headers, dark end", white, toQColor(kBarEnd)},
        {"list headers, light end", white, fixedCellGradientEnd(kBarEnd)},
        {"page header strips", white, toQColor(kHeaderStart)},
        {"step and list buttons", white, toQColor(kBarEnd)},
        {"ログイン and 環境設定", white, toQColor(kTopButton)},
        {"閉じる", white, toQColor(kQuitButton)},
        {"キャンセル, light end", white, toQColor(kCancelStart)},
        {"登録 and chosen keys", white, toQColor(kTeal)},
        {"the worker in the top bar", lime, toQColor(kBarEnd)},
        {"the product's titles", white, toQColor(kBarEnd)},
        {"weekday dates", dayKindColour(DayKind::Weekday), kDateBoxColour},
        {"holiday dates", dayKindColour(DayKind::SundayOrHoliday), kDateBoxColour},
        {"read-outs", aqua, kDateBoxColour},
        {"the job's customer and name", black, kJobInfoColour},
        {"notice bars", white, kNoticeBarColour},
        {"a report date that is not today", kLabelText, kOtherDayColour},
        {"the outline of a time still needed", kMissingTimeColour, white, 3.0},
        {"hours under the day strip", DaySummaryView::kHourTextColour, DaySummaryView::kStripColour},
        {"the lists' scroll thumb on its track", TouchScrollBar::kThumbColour, TouchScrollBar::kTrackColour, 3.0},
    };
    // Each failure names the pair by its description.
    for (const Pair& p : pairs)
        EXPECT_GE(contrast(p.text, p.background), p.least) << p.what;
}

}  // namespace
}  // namespace daylo::test
