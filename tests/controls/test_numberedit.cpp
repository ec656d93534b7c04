// The edit box driven as a user would: keys, paste, focus; with "." and "," as separators.

#include "controls/numberedit.h"
#include "testutil.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

using namespace daylo;

namespace {

class NumberBox : public ::testing::Test {
protected:
    // Each test gets a shown, active window holding the NumberEdit with focus and a plain
    // QLineEdit that can take focus away. Conversion errors are collected in errors and changed
    // signals counted in changes.
    void SetUp() override
    {
        window.resize(300, 100);
        box = new NumberEdit(&window);
        other = new QLineEdit(&window);
        other->move(0, 50);
        box->onConversionError = [this](const QString& m) { errors << m; };
        QObject::connect(box, &NumberEdit::changed, [this] { ++changes; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }
    // Clears the box by selecting all and pressing Backspace, then types key by key. Every
    // character thus passes through the box's key filtering, which setText would bypass.
    void retype(const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Moving focus to the other edit is what makes the box reformat its text on leaving.
    void leave() { other->setFocus(); }

    // Declared before the window: its destructor may still report into them.
    QStringList errors;
    int changes = 0;
    QWidget window;
    NumberEdit* box = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumberBox, StartsWithZeroRightAligned)
{
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(box->value(), 0);
    EXPECT_TRUE(box->alignment() & Qt::AlignRight);
}

TEST_F(NumberBox, EmptyOrALoneSignIsZeroWithoutChanged)
{
    box->setText("5");
    changes = 0;
    // Starting from 5, setting an empty string or a lone sign makes value() read 0 and emits no
    // changed.
    for (const char* t : {"", "-", "+"}) {
        box->setText(QString::fromLatin1(t));
        EXPECT_EQ(box->value(), 0) << t;
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(NumberBox, CommaRegroupsWhileTyping)
{
    box->setGroupThousands(true);
    // With grouping on, typing 1234 inserts a comma and leaves the cursor after the last digit, at
    // 5. Backspace later removes the 5 and the rest is regrouped.
    retype("1234");
    EXPECT_EQ(box->text(), "1,234");
    EXPECT_EQ(box->cursorPosition(), 5);
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "12,345");
    EXPECT_EQ(box->value(), 12345);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "1,234");
}

TEST_F(NumberBox, RoundingOfFigureTwo)
{
    // Each row is a value, rounding mode, fixed-decimals flag, decimal count and expected text.
    // Round takes halves away from zero (9.995 to 10.00, -0.25 to -0.3). Up takes 1.001 to 1.01
    // and Down cuts 1.999 to 1.99. Fixed decimals pad with zeros, a count of 0 drops the point,
    // and -1 shows the digits as they are.
    struct Case {
        long double value;
        RoundMode mode;
        bool fixed;
        int figure;
        const char* text;
    } cases[] = {
        {1.005L, RoundMode::Round, false, 2, "1.01"}, {9.995L, RoundMode::Round, false, 2, "10.00"},
        {-9.995L, RoundMode::Round, false, 2, "-10.00"}, {1.001L, RoundMode::Up, false, 2, "1.01"},
        {1.999L, RoundMode::Down, false, 2, "1.99"}, {5, RoundMode::Down, true, 2, "5.00"},
        {1.5L, RoundMode::Down, true, 2, "1.50"}, {1.5L, RoundMode::Down, true, 0, "1"},
        {1.5L, RoundMode::Down, false, -1, "1.5"}, {-0.25L, RoundMode::Round, false, 1, "-0.3"},
    };
    for (const Case& c : cases) {
        box->setRoundMode(c.mode);
        box->setFixedDecimals(c.fixed);
        box->setDecimalCount(c.figure);
        box->setValue(c.value);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST_F(NumberBox, ZeroCanBeHidden)
{
    box->setValue(0);
    // Hiding zero empties the text for the value 0, and a non-zero value shows again.
    box->setZeroVisible(false);
    EXPECT_EQ(box->text(), "");
    box->setValue(3);
    EXPECT_EQ(box->text(), "3");
}

TEST_F(NumberBox, ArrowKeysStepWithinTheLimitsAndWrap)
{
    box->setMaximum(100);
    box->setMinimum(0);
    box->setLimited(true);
    box->setAllowKeys(true);
    box->setWrap(true);
    QList<long double> seen;
    // The handler receives the stepped value by reference before it is applied.
    box->onArrowKeyChange = [&](NumberEdit*, ArrowKeyDirection, Extended& v) { seen << v; };
    box->setValue(100);
    // Up from the maximum wraps to the minimum 0, and Down from 0 wraps back to 100.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->value(), 0);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->value(), 100);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(double(seen[0]), 0.0);  // the wrapped values, as the handler sees them
    EXPECT_EQ(double(seen[1]), 100.0);
    box->setWrap(false);
    // Without wrap, each step stops at the limit it would cross.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->value(), 100);
    box->setValue(0);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->value(), 0);
    // Assigning to the reference replaces the stepped value, and the text follows it.
    box->onArrowKeyChange = [](NumberEdit*, ArrowKeyDirection, Extended& v) { v = 42; };
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->value(), 42);
    EXPECT_EQ(box->text(), "42");
}

TEST_F(NumberBox, AboveTheLimitWhileTypingShowsTheLimitOnLeaving)
{
    box->setMaximum(100);
    box->setLimited(true);
    retype("250");
    EXPECT_EQ(box->text(), "250");
    // While typing, the text keeps 250 but value() already reports the clamped 100.
    EXPECT_EQ(box->value(), 100);
    changes = 0;
    leave();
    EXPECT_EQ(box->text(), "100");
    EXPECT_EQ(changes, 0);  // the reformatting on leaving emits no changed()
}

TEST_F(NumberBox, MaxIntLengthRefusesAFourthIntegerDigit)
{
    box->setMaxIntegerDigits(3);
    retype("123");
    QTest::keyClicks(box, "4");
    EXPECT_EQ(box->text(), "123");
    // The limit counts integer digits only, so decimals go on after the fourth integer digit was
    // refused.
    QTest::keyClicks(box, ".4");
    EXPECT_EQ(box->text(), "123.4");
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "123.45");
    box->setText("123");
    // Typing over the selected middle digit keeps three integer digits and is allowed. Inserting
    // in front without a selection would make four and is refused.
    box->setSelection(1, 1);  // the 2
    QTest::keyClicks(box, "9");
    EXPECT_EQ(box->text(), "193");
    box->setCursorPosition(0);
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->text(), "193");
}

TEST_F(NumberBox, KeysThatAreNoPartOfANumberAreRefused)
{
    // Letters and a second decimal separator are dropped, leaving 12.34.
    retype("1a2b.3.4");
    EXPECT_EQ(box->text(), "12.34");
    EXPECT_EQ(box->value(), 12.34L);
    // A key event whose text is a full-width non-digit is refused as well.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("あ"));
    QApplication::sendEvent(box, &wide);
    EXPECT_EQ(box->text(), "12.34");
}

TEST_F(NumberBox, SignKeysToggleAndReplaceTheSign)
{
    box->setText("123");
    box->setCursorPosition(1);
    // The minus key toggles a leading minus wherever the cursor is and shifts the cursor along
    // with the text. The plus key later puts a leading plus in the minus's place.
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), "-123");
    EXPECT_EQ(box->cursorPosition(), 2);  // after the 1 again
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), "123");
    QTest::keyClick(box, Qt::Key_Minus);
    QTest::keyClick(box, Qt::Key_Plus);
    EXPECT_EQ(box->text(), "+123");
    EXPECT_EQ(box->value(), 123);
    box->setReadOnly(true);
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), "-123");  // signs change even a read-only box
}

TEST_F(NumberBox, CommaDropsATypedPlus)
{
    box->setGroupThousands(true);
    retype("12");
    // With grouping on, a typed plus is refused outright.
    QTest::keyClick(box, Qt::Key_Plus);
    EXPECT_EQ(box->text(), "12");
}

TEST_F(NumberBox, PasteKeepsOnlyWhatANumberHolds)
{
    box->setText("");
    // pasteText keeps only what a number can hold. Letters vanish, a sign is kept when pasted at
    // position 0, nothing goes in before an existing sign, and a second separator is dropped, so
    // 2.7 pasted after 1.5 gives 1.527.
    box->pasteText("a1b2c3");
    EXPECT_EQ(box->text(), "123");
    box->setText("12");
    box->setCursorPosition(0);
    box->pasteText("-5");
    EXPECT_EQ(box->text(), "-512");
    box->setCursorPosition(0);
    box->pasteText("9");  // nothing goes in front of a sign
    EXPECT_EQ(box->text(), "-512");
    box->setText("1.5");
    box->setCursorPosition(3);
    box->pasteText("2.7");
    EXPECT_EQ(box->text(), "1.527");
}

TEST_F(NumberBox, HexadecimalMode)
{
    box->setValue(255);
    box->setDecimalCount(4);
    // In hex, 255 shows as FF padded to four digits by the decimal count, while asText gives it
    // unpadded.
    box->setNumberType(NumberType::Hex);
    EXPECT_EQ(box->text(), "00FF");
    EXPECT_EQ(box->asText(), "FF");
    retype("1G0");  // G is no hexadecimal digit
    EXPECT_EQ(box->text(), "10");
    EXPECT_EQ(box->value(), 16);
    // Back in decimal the same value reads 16.
    box->setNumberType(NumberType::Decimal);
    EXPECT_EQ(box->text(), "16");
}

TEST_F(NumberBox, IntValueRoundsAndClamps)
{
    // Round takes 2.5 to 3 and -2.5 to -3, and Down cuts 2.5 to 2. Values beyond the int range
    // clamp to its largest and smallest ints.
    struct Case {
        long double value;
        RoundMode mode;
        int result;
    } cases[] = {
        {2.5L, RoundMode::Round, 3}, {2.5L, RoundMode::Down, 2}, {-2.5L, RoundMode::Round, -3},
        {3000000000.0L, RoundMode::Down, 2147483647}, {-3000000000.0L, RoundMode::Down, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        box->setRoundMode(c.mode);
        box->setValue(c.value);
        EXPECT_EQ(box->intValue(), c.result);
    }
    box->setValue(1e16L);
    EXPECT_THROW(box->intValue(), ConversionError);  // its general rendering is 1E16
}

TEST_F(NumberBox, ALoneSeparatorIsAConversionErrorUntilADigitFollows)
{
    box->setText("");
    changes = 0;
    // A lone separator fails conversion: one error is reported, no changed is emitted, and the
    // text stays as typed.
    QTest::keyClicks(box, ".");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("正しい数値ではありません")));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box->text(), ".");
    // The digit makes the text .5, which converts to 0.5 and emits changed once.
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->value(), 0.5L);
    EXPECT_EQ(changes, 1);
}

TEST_F(NumberBox, LeavingReformatsWithoutChanged)
{
    box->setDecimalCount(2);
    box->setFixedDecimals(true);
    retype("3.1");
    changes = 0;
    // Leaving pads 3.1 to two fixed decimals and emits no changed.
    leave();
    EXPECT_EQ(box->text(), "3.10");
    EXPECT_EQ(changes, 0);
}

}  // namespace

namespace {

// The paste action of the box's context menu, triggered from inside the menu's own loop.
void pasteFromContextMenu(NumberEdit* box)
{
    bool triggered = false;
    // sendEvent below does not return while the context menu runs its own loop. This queued lambda
    // runs inside that loop, finds the paste action by its translated text, triggers it and closes
    // the menu so sendEvent can return.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no active popup the lambda returns early, triggered stays false and the check below
        // fails.
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                action->trigger();
                triggered = true;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    EXPECT_TRUE(triggered);
}

TEST_F(NumberBox, TheDeleteKeyDeletesAsThePlatformSendsIt)
{
    box->setText("123");
    box->setCursorPosition(0);
    // X11 and Wayland send Delete with the text U+007F.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    // The box must treat this event as deleting the character after the cursor, not as inserting
    // its text.
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(box->text(), "23");
    EXPECT_EQ(box->value(), 23);
}

TEST_F(NumberBox, EveryWayTextArrivesGoesThroughThePasteFilter)
{
    QApplication::clipboard()->setText("x9y");
    box->setText("12");
    box->setCursorPosition(2);
    box->deselect();
    // The clipboard text x9y is filtered to 9 and goes in after the existing 12.
    pasteFromContextMenu(box);
    // The menu took the focus for a moment: nothing was reformatted or selected for it.
    EXPECT_EQ(box->text(), "129");

    box->setText("");
    QMimeData dropped;
    dropped.setText("a7b.5");
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // The enter event must be accepted before the drop is sent.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    // The dropped text a7b.5 is filtered like a paste, to 7.5.
    EXPECT_EQ(box->text(), "7.5");
    EXPECT_EQ(box->value(), 7.5L);
}

TEST_F(NumberBox, OnlySignKeysChangeAReadOnlyBox)
{
    box->setText("1");
    box->setReadOnly(true);
    QApplication::clipboard()->setText("77");
    box->setCursorPosition(1);
    // Ctrl+V, pasteText and a drop all leave the read-only box unchanged; only the minus key below
    // alters it.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "1");
    box->pasteText("5");
    EXPECT_EQ(box->text(), "1");
    QMimeData dropped;
    dropped.setText("8");
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    EXPECT_EQ(box->text(), "1");
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), "-1");
}

TEST_F(NumberBox, FocusThatOnlyVisitsAPopupOrAnotherWindowReformatsNothing)
{
    box->setDecimalCount(2);
    box->setFixedDecimals(true);
    retype("3.1");
    // Focus that leaves and returns for a popup or another window neither pads the decimals nor
    // selects the text.
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(box, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(box, &in);
        EXPECT_EQ(box->text(), "3.1") << int(reason);
        EXPECT_FALSE(box->hasSelectedText()) << int(reason);
    }
    leave();
    EXPECT_EQ(box->text(), "3.10");  // leaving for another widget still reformats
}

TEST_F(NumberBox, ASignTypedOverTheAutoSelectedValueReplacesIt)
{
    box->setText("123");
    leave();
    // Returning focus from another widget selects the whole value, so the minus key replaces it
    // instead of toggling a sign.
    box->setFocus();
    ASSERT_EQ(box->selectedText(), "123");
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), "-");
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "-5");
    EXPECT_EQ(box->value(), -5);
}

TEST_F(NumberBox, MaxLengthLimitsWhatIsTypedNotWhatTheBoxAdds)
{
    // Each row sets grouping, fixed decimals and a length limit, then types. Commas, padded
    // decimals and the sign do not count toward the limit, so 123456 stops at 12,345 and -1234 at
    // -123.
    struct Case {
        const char* name;
        bool comma;
        int figure;
        int limit;
        const char* typed;
        const char* shownWhileTyping;
        const char* shownAfterLeaving;
    } cases[] = {
        {"grouping is not counted", true, -1, 5, "123456", "12,345", "12,345"},
        {"fixed decimals are not cut", false, 2, 3, "5", "5", "5.00"},
        {"the sign is not counted", false, -1, 3, "-1234", "-123", "-123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setFixedDecimals(c.figure >= 0);
        box->setDecimalCount(c.figure);
        box->setGroupThousands(c.comma);
        box->setMaxLength(c.limit);
        retype(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), c.shownWhileTyping);
        leave();
        EXPECT_EQ(box->text(), c.shownAfterLeaving);
        // The limit is reset to 0 before the next row sets its own.
        box->setMaxLength(0);
    }
    // Pasting 987 under a limit of 2 keeps 98, and none of these steps may have reported a
    // conversion error.
    box->setMaxLength(2);
    box->setText("");
    box->pasteText("987");
    EXPECT_EQ(box->text(), "98");  // a paste stops at the limit too
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

}  // namespace
