// The kiosk's pads and lists: the ID keypad keys any ID of the file and logs in on whole IDs
// only; the password pad types letters too; no list gives a screen reader a password or a
// rate, and its hidden column stays hidden; an empty pick list says why; the program's own
// panels go back with 「戻る」.

#include "windowfixture.h"

#include "app/passwordpad.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

using namespace daylo;

namespace {

// Planted as user 000's computer_name in the list test; the user grid's record column must hold
// it, and no model role, accessible text or widget text may show it.
const QString kPassword = QStringLiteral("pass;word");

class PadsAndLists : public daylo::test::WindowTest {
protected:
    // Passes listSource through to writeConnectionFile as its third argument; the empty pick list
    // test uses 0, whose setting the note names as 「登録データ」.
    void startWith(int listSource = 0)
    {
        writeConnectionFile(dbPath, 0, listSource);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    // Writes straight to the file with plainExec, with an empty computer_name and both rates '0';
    // the keypad test calls it before startWith.
    static void addUser(const QString& db, const QString& id, const QString& name)
    {
        daylo::test::plainExec(db, QStringLiteral("insert into user_list(user_id,user_name,computer_name,w_ntanka,"
                                                  "w_gtanka,office) values('%1','%2','','0','0','0')")
                                       .arg(id, name));
    }
    // Maps each character to a keypad button: '<' erases, 'C' clears, 'K' is OK, anything else
    // names idKey plus that character. For example, "00<02" clicks idKey0, idKey0, idKeyBack,
    // idKey0, idKey2, leaving "002".
    void key(const QString& keys)
    {
        for (const QChar c : keys) {
            const QString name = c == u'<'   ? QStringLiteral("idKeyBack")
                                 : c == u'C' ? QStringLiteral("idKeyClear")
                                 : c == u'K' ? QStringLiteral("idKeyOk")
                                             : QStringLiteral("idKey") + c;
            click(find<GradientButton>(name));
        }
    }
    // Looks at steps 1 to 6 by caption. On no match it records a failure but still returns
    // step(1), so the caller clicks a real button instead of dereferencing null.
    GradientButton* stepCaptioned(const QString& caption)
    {
        for (int n = 1; n <= 6; ++n) {
            if (step(n)->caption() == caption)
                return step(n);
        }
        ADD_FAILURE() << "no step " << caption.toStdString();
        return step(1);
    }
};

// The keys keyed (digits; < erases, C clears, K is OK) and who is logged in then.
TEST_F(PadsAndLists, TheIdKeypadLogsInOnWholeIdsOfAnyLength)
{
    addUser(dbPath, QStringLiteral("0001"), QStringLiteral("作業員0001"));
    addUser(dbPath, QStringLiteral("4567890123"), QStringLiteral("十桁"));
    startWith();
    // A prefix of a longer ID waits ("000" before "0001", "45678" before the ten-digit ID). A
    // whole ID with no longer match logs in at once ("002"). K forces the lookup, so "000K" logs
    // in 000. An unknown ID is reported on K, and also after ten unmatched digits.
    struct Case {
        const char* keys;
        const char* loggedIn;  // empty: nobody
        const char* message;   // empty: none
        const char* shown;     // what the keypad shows after the keys
    } cases[] = {
        {"000", "", "", "000"},  // 0001 may follow: the administrator is not logged in yet
        {"0001", "0001", "", "_ _ _"},
        {"000K", "000", "", "_ _ _"},
        {"002", "002", "", "_ _ _"},
        {"00<02", "002", "", "_ _ _"},
        {"45678", "", "", "45678"},
        {"4567890123", "4567890123", "", "_ _ _"},
        {"9", "", "", "9"},
        {"9K", "", "利用者ID 9 が見つかりません。", "_ _ _"},
        {"9999999999", "", "利用者ID 9999999999 が見つかりません。", "_ _ _"},
        {"000C", "", "", "_ _ _"},
    };
    // Each case starts logged out, with an emptied keypad on the user page and no earlier
    // messages, so its outcome depends on its own keys only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Logout may finish after the click returns, so the test waits for it. The events it
        // leaves are then processed before the next login.
        if (window->session().loggedIn()) {
            click(find<GradientButton>("logoutButton"));
            ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
            QApplication::processEvents();
        }
        // Without this, digits a case left unsent would prefix the next case's keys. For example,
        // "000" stays shown as "000".
        find<IdKeypad>("idKeypad")->clear();
        click(find<GradientButton>("loginButton"));
        ASSERT_EQ(page(), find<QWidget>("userPage"));
        dialogs->clear();
        key(QString::fromLatin1(c.keys));
        EXPECT_EQ(window->session().loggedIn() ? window->session().worker().id : QString(),
                  QString::fromUtf8(c.loggedIn));
        EXPECT_EQ(messages().join('|'), QString::fromUtf8(c.message));
        // The display is compared only when nobody is logged in; "_ _ _" is the emptied keypad.
        if (!window->session().loggedIn()) {
            EXPECT_EQ(find<QLabel>("idKeypadShown")->text(), QString::fromLatin1(c.shown));
        }
    }
}

TEST_F(PadsAndLists, TheIdKeysAreTheProgramsKeypadSize)
{
    startWith();
    click(find<GradientButton>("loginButton"));
    // One pixel below the program's key size allows for rounding in touch::px.
    const int least = touch::px(touch::kKey) - 1;
    QStringList names{"idKeyClear", "idKeyBack", "idKeyOk"};
    for (int d = 0; d <= 9; ++d)
        names << QStringLiteral("idKey%1").arg(d);
    for (const QString& name : names) {
        auto* b = find<GradientButton>(name);
        EXPECT_GE(b->width(), least) << name.toStdString();
        EXPECT_GE(b->height(), least) << name.toStdString();
        // A button's geometry is relative to its parent, so it is moved into the page's
        // coordinates before the containment check.
        EXPECT_TRUE(find<QWidget>("userPage")->rect().contains(b->geometry().translated(
            b->parentWidget()->mapTo(find<QWidget>("userPage"), QPoint(0, 0)))))
            << name.toStdString() << " outside the page";
    }
}

// Letters behind one key, capitals behind another, at a finger's size.
TEST(PasswordPadLetters, TypeLettersAndSignsBehindOneKey)
{
    // Built on its own, without the window fixture, so only the pad's keys and layout are
    // exercised.
    PasswordPad pad(QStringLiteral("title"), QStringLiteral("終了するには管理者のパスワードを入力してください"));
    pad.show();
    // Each tap first asserts that the button exists, is visible, and is at least key height and
    // target width (less one pixel). It then clicks the button's centre.
    const auto tap = [&pad](const QString& name) {
        auto* b = pad.findChild<GradientButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        ASSERT_TRUE(b->isVisible()) << name.toStdString();
        EXPECT_GE(b->height(), touch::px(touch::kKey) - 1) << name.toStdString();
        EXPECT_GE(b->width(), touch::px(touch::kTarget) - 1) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    };
    EXPECT_FALSE(pad.showsLetters());
    // Trace: "1" on the digit layout, then the letter layout gives "1pass;". Capitals make "W",
    // and "@" stays "@". With capitals off, "o" is typed and then erased, and "z" ends at
    // "1pass;W@z".
    tap(QStringLiteral("passwordKey1"));
    tap(QStringLiteral("passwordLayout"));
    ASSERT_TRUE(pad.showsLetters());
    // The letter layout hides the digit keys rather than showing both sets.
    EXPECT_FALSE(pad.findChild<GradientButton*>(QStringLiteral("passwordKey1"))->isVisible());
    for (const char* name : {"passwordKeyp", "passwordKeya", "passwordKeys", "passwordKeys", "passwordKey;"})
        tap(QString::fromLatin1(name));
    tap(QStringLiteral("passwordCapitals"));
    EXPECT_EQ(pad.findChild<GradientButton*>(QStringLiteral("passwordKeyw"))->caption(), "W");
    tap(QStringLiteral("passwordKeyw"));
    tap(QStringLiteral("passwordKey@"));  // a sign has no capital
    tap(QStringLiteral("passwordCapitals"));
    tap(QStringLiteral("passwordKeyo"));
    tap(QStringLiteral("passwordErase"));
    tap(QStringLiteral("passwordKeyz"));
    EXPECT_EQ(pad.text(), "1pass;W@z");
    tap(QStringLiteral("passwordLayout"));
    EXPECT_FALSE(pad.showsLetters());
    tap(QStringLiteral("passwordKey0"));
    EXPECT_EQ(pad.text(), "1pass;W@z0");
    // Every letter has its key, and the pad stays on the screen.
    for (QChar c = u'a'; c <= u'z'; c = QChar(c.unicode() + 1))
        EXPECT_NE(pad.findChild<GradientButton*>(QStringLiteral("passwordKey") + c), nullptr) << c.toLatin1();
    // The pad's preferred width must fit the screen's available width, so no key falls off the
    // edge.
    EXPECT_LE(pad.sizeHint().width(), pad.screen()->availableGeometry().width());
    tap(QStringLiteral("passwordOk"));
    EXPECT_EQ(pad.result(), QDialog::Accepted);
}

// What a screen reader reads of every list: no password, no rate, nothing of the hidden
// record column; and that column is not dragged open.
TEST_F(PadsAndLists, NoListGivesAPasswordOrARateOrItsHiddenColumnAway)
{
    // Puts the password and two distinctive rates into the file before start, so any leak shows up
    // as an exact substring.
    daylo::test::plainExec(dbPath, QStringLiteral("update user_list set computer_name='%1' where user_id='000'")
                                       .arg(kPassword));
    daylo::test::plainExec(dbPath, "update user_list set w_ntanka='98765', w_gtanka='87654' where user_id='001'");
    startWith();
    click(find<GradientButton>("loginButton"));
    TextGrid* users = find<TextGrid>("userGrid");
    // Guards against a test that passes for nothing: the secret is really in the grid's data,
    // under column 0.
    ASSERT_TRUE(users->cell(0, 1).contains(kPassword)) << "the record column holds the row as read";
    const QStringList secrets{kPassword, QStringLiteral("98765"), QStringLiteral("87654")};
    const auto expectNoSecret = [&secrets](const QString& text, const std::string& where) {
        for (const QString& s : secrets)
            EXPECT_FALSE(text.contains(s)) << where << ": " << text.toStdString();
    };
    // Every TextGrid in the window, every cell, and every text role a view or assistive tool may
    // ask for.
    for (TextGrid* grid : window->findChildren<TextGrid*>()) {
        const std::string name = grid->objectName().toStdString();
        QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            for (int c = 0; c < model->columnCount(); ++c) {
                for (int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole), int(Qt::AccessibleDescriptionRole),
                                 int(Qt::ToolTipRole), int(Qt::StatusTipRole), int(Qt::WhatsThisRole),
                                 int(Qt::EditRole)})
                    expectNoSecret(model->data(model->index(r, c), role).toString(), name);
                // A hidden column must give no display value at all, not merely a blank one.
                if (grid->isHiddenColumn(c)) {
                    EXPECT_FALSE(model->data(model->index(r, c), Qt::DisplayRole).isValid()) << name;
                }
            }
        }
        // As the accessibility tree hands it to a screen reader.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        ASSERT_TRUE(table && table->tableInterface()) << name;
        QAccessibleTableInterface* cells = table->tableInterface();
        for (int r = 0; r < cells->rowCount(); ++r) {
            for (int c = 0; c < cells->columnCount(); ++c) {
                QAccessibleInterface* cell = cells->cellAt(r, c);
                if (!cell)
                    continue;
                for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                            QAccessible::Help})
                    expectNoSecret(cell->text(t), name + " (accessible)");
            }
        }
    }
    // Names, descriptions and tooltips are read outside the grids' models, so each widget is
    // checked too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        expectNoSecret(w->accessibleName(), "accessible name");
        expectNoSecret(w->accessibleDescription(), "accessible description");
        expectNoSecret(w->toolTip(), "tooltip");
    }

    // A finger drags the hidden column's edge, and then a visible one's.
    QHeaderView* header = users->horizontalHeader();
    // Synthesizes a finger drag on the header's viewport. It sends a press, moves in 10 px steps,
    // a final move exactly at `to`, and a release with no button held. sendEvent delivers each
    // event synchronously.
    const auto drag = [header](int from, int to) {
        const int y = header->height() / 2;
        QWidget* target = header->viewport();
        const auto send = [target, y](QEvent::Type type, int x, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(x, y), target->mapToGlobal(QPointF(x, y)), Qt::LeftButton, buttons, {});
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int x = from; to > from ? x < to : x > to; x += (to > from ? 10 : -10))
            send(QEvent::MouseMove, x, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    };
    // Column 0 is hidden at width 0, so its edge sits at the header's left; a press at x=1 grabs
    // there if anywhere.
    drag(1, 200);
    EXPECT_EQ(users->colWidth(0), 0) << "the hidden column was dragged open";
    const int idWidth = users->colWidth(1);
    // Starts one pixel left of column 2, on column 1's right edge, and drags 60 px right. Column 1
    // widening proves that synthesized drags reach the header, so column 0 staying at 0 means
    // something.
    drag(header->sectionViewportPosition(2) - 1, header->sectionViewportPosition(2) + 60);
    EXPECT_GT(users->colWidth(1), idWidth) << "the drag reached the header (a visible column widens)";
    EXPECT_EQ(users->colWidth(0), 0);
    // Nor does the program open it.
    users->setColWidth(0, 300);
    EXPECT_EQ(users->colWidth(0), 0);
}

// An office without registered lists: the list says it is empty and which setting fills it.
TEST_F(PadsAndLists, AnEmptyPickListSaysSoAndWhichSettingFillsIt)
{
    // A single case, kept as a table. Each pass closes the window so the next one would start
    // afresh.
    struct Case {
        int listSource;
        const char* setting;
    } cases[] = {{0, "登録データ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        startWith(c.listSource);
        loginRow(2);
        click(stepCaptioned(QStringLiteral("作業種別")));
        ASSERT_EQ(page(), find<QWidget>("kindPage"));
        auto* note = find<QLabel>("kindPageEmptyNote");
        ASSERT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().startsWith("選べる項目がありません。")) << note->text().toStdString();
        EXPECT_TRUE(note->text().contains(QStringLiteral("「作業種別・内容の選択リスト」で選んだ「%1」")
                                              .arg(QString::fromUtf8(c.setting))))
            << note->text().toStdString();
        // Inside the page, over the list.
        EXPECT_TRUE(page()->rect().contains(note->geometry()));
        // A tap on the blank list picks nothing.
        doubleClickRow(find<TextGrid>("StringGrid3"), 2);
        EXPECT_EQ(page(), find<QWidget>("kindPage"));
        EXPECT_TRUE(find<QLineEdit>("kindEdit")->text().isEmpty());
        closeWindow();
    }
    // With lines there is nothing to say.
    daylo::test::plainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
    startWith(0);
    loginRow(2);
    click(stepCaptioned(QStringLiteral("作業種別")));
    EXPECT_FALSE(find<QLabel>("kindPageEmptyNote")->isVisible());
}

// The program's own panels go back; 閉じる stays the program's end and the product dialog's.
TEST_F(PadsAndLists, TheProgramsOwnPanelsSayBack)
{
    // Opening the language panel and going back must leave the language at its source code.
    startWith();
    click(find<GradientButton>("languageButton"));
    auto* panel = find<QWidget>("languagePanel");
    ASSERT_TRUE(panel->isVisible());
    auto* back = find<GradientButton>("languagePanelBackButton");
    EXPECT_EQ(back->caption(), "戻る");
    EXPECT_TRUE(panel->rect().contains(back->geometry()));
    click(back);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(Language::instance().code(), Language::kSource);

    // The administrator (row 1) reaches the phrase editor, whose close button is a back button.
    // The window's own close buttons keep 閉じる.
    loginRow(1);
    click(find<GradientButton>("settingsButton"));
    click(find<GradientButton>("editPhrasesButton"));
    auto* editorBack = find<GradientButton>("phraseEditorCloseButton");
    ASSERT_TRUE(editorBack->isVisible());
    EXPECT_EQ(editorBack->caption(), "戻る");
    click(editorBack);
    EXPECT_FALSE(find<QPlainTextEdit>("phraseEdit")->isVisible());
    EXPECT_EQ(find<GradientButton>("closeButton")->caption(), "閉じる");
    EXPECT_EQ(find<GradientButton>("footerCloseButton")->caption(), "閉じる");
}

}  // namespace
