// The real message box: which button the worker presses is the code the program gets.

#include "app/qtdialogs.h"
#include "controls/touchsize.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace daylo;

namespace {

// Presses `button` of the message box as soon as it is shown; records the texts it showed.
struct Presser {
    // This is the button to press. The remaining fields record what the box showed, so they can be
    // checked after taskMessage returns.
    QMessageBox::StandardButton button;
    QString shownText;
    QString shownInformative;
    QList<QMessageBox::StandardButton> offered;
    QHash<QMessageBox::StandardButton, QString> captions;

    void arm()
    {
        // The zero-delay timer fires inside the box's own modal loop, so by then the box is the
        // active modal widget. arm() must therefore run before taskMessage, and `this` must stay
        // alive until the box closes.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            shownInformative = box->informativeText();
            for (QAbstractButton* b : box->buttons()) {
                offered << box->standardButton(b);
                captions.insert(box->standardButton(b), b->text());
            }
            box->button(button)->click();
        });
    }
};

TEST(RealMessageBox, ButtonsMapToTheProgramsResultCodes)
{
    struct Case {
        int buttons;
        QMessageBox::StandardButton pressed;
        int result;
    } cases[] = {
        {mbYes + mbNo, QMessageBox::Yes, mrYes},
        {mbYes + mbNo, QMessageBox::No, mrNo},
        {mbOK + mbCancel, QMessageBox::Ok, mrOK},
        {mbOK + mbCancel, QMessageBox::Cancel, mrCancel},
        {mbOK, QMessageBox::Ok, mrOK},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        // Multiplying by 100 gives each case a distinct trace number, for example mbYes + mbNo
        // with mrNo.
        SCOPED_TRACE(c.buttons * 100 + c.result);
        Presser presser{c.pressed, {}, {}, {}, {}};
        presser.arm();
        EXPECT_EQ(dialogs.taskMessage(nullptr, "作業日報入力アプリケーション", "確認",
                                      "削除していいですか？\r\n<b>A</b>", c.buttons, miQuestion),
                  c.result);
        // mbOK alone offers one button; the other sets offer two.
        EXPECT_EQ(presser.offered.size(), (c.buttons == mbOK) ? 1 : 2);
        for (QMessageBox::StandardButton b : presser.offered)
            EXPECT_TRUE(QStringList({"OK", "キャンセル", "はい", "いいえ"}).contains(presser.captions.value(b)));
        // Shown as typed: a text from the database is never markup.
        EXPECT_TRUE(presser.shownInformative.contains("&lt;b&gt;A&lt;/b&gt;"))
            << presser.shownInformative.toStdString();
    }
}

TEST(RealMessageBox, WideEnoughForItsLinesWithButtonsAFingerHits)
{
    const QString line = QStringLiteral("ほかの日報と時間が重なっています。登録しますか？");
    // The limits below are in millimetres, converted to pixels with this factor.
    const double mm = touch::pixelsPerMm();
    QtDialogs dialogs;
    int labelWidth = 0, textWidth = 0;
    QList<QRect> buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        ASSERT_NE(label, nullptr);
        labelWidth = label->width();
        // The label must be at least as wide as the line's advance, otherwise the line would wrap.
        textWidth = QFontMetrics(label->font()).horizontalAdvance(line);
        // The font must be at least 3 mm high, with half a pixel of rounding slack.
        EXPECT_GE(QFontInfo(label->font()).pixelSize(), 3 * mm - 0.5);
        for (QAbstractButton* b : box->buttons())
            buttons << QRect(b->mapTo(box, QPoint(0, 0)), b->size());
        // Rejecting closes the box so taskMessage returns and the recorded sizes can be checked.
        box->reject();
    });
    dialogs.taskMessage(nullptr, "作業日報入力アプリケーション", "確認", line, mbOK + mbCancel, miQuestion);
    EXPECT_GE(labelWidth, textWidth) << "the line is broken";
    ASSERT_EQ(buttons.size(), 2);
    for (const QRect& b : buttons)
        EXPECT_GE(b.height(), 9 * mm - 0.5);
    const QRect left = buttons[0].x() < buttons[1].x() ? buttons[0] : buttons[1];
    const QRect right = left == buttons[0] ? buttons[1] : buttons[0];
    // QRect::right() is left + width − 1, so the extra −1 counts only the pixels between the
    // buttons. For example, with a left button ending at x = 99 and a right one starting at 110,
    // the gap is 110 − 99 − 1 = 10 pixels.
    EXPECT_GE(right.left() - left.right() - 1, 2 * mm - 1) << "OK and キャンセル too close";
}

TEST(RealMessageBox, EveryWayOutButYesOrOkIsNo)
{
    // How the box is left: Escape, the window's close button, or a code no button has.
    enum class Way { Escape, Close, UnknownCode };
    struct Case {
        int buttons;
        Way way;
        int result;
    } cases[] = {
        {mbYes + mbNo, Way::Escape, mrNo},        {mbYes + mbNo, Way::Close, mrNo},
        {mbYes + mbNo, Way::UnknownCode, mrNo},   {mbOK + mbCancel, Way::Escape, mrCancel},
        {mbOK + mbCancel, Way::Close, mrCancel},  {mbOK + mbCancel, Way::UnknownCode, mrCancel},
        {mbOK, Way::UnknownCode, mrOK},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons * 100 + int(c.way));
        QTimer::singleShot(0, [way = c.way] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            switch (way) {
            case Way::Escape: {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
                break;
            }
            case Way::Close:
                box->close();
                break;
            case Way::UnknownCode:
                // 12345 matches none of the offered buttons.
                box->done(12345);
                break;
            }
        });
        EXPECT_EQ(dialogs.taskMessage(nullptr, "作業日報入力アプリケーション", "確認", "削除していいですか？",
                                      c.buttons, miQuestion),
                  c.result);
    }
}

// Keys as a reader types them (a few ms apart, then Enter) or a person presses Enter, sent to
// the box's focused widget with times from a test clock.
struct KeyClock {
    // The start value is arbitrary; only the gaps between timestamps matter. Each press advances
    // the clock by gapMs, and the key-down and key-up events share the same time.
    qint64 now = 1'000'000;
    void press(QWidget* box, Qt::Key code, const QString& text, int gapMs)
    {
        now += gapMs;
        // Keys go to the focused child, as typed keys would, and fall back to the box itself.
        QWidget* to = box->focusWidget() ? box->focusWidget() : box;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        press.setTimestamp(quint64(now));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        release.setTimestamp(quint64(now));
        QApplication::sendEvent(to, &release);
    }
};

TEST(RealMessageBox, AScanNeverAnswersAndEnterKeepsWhatIsStored)
{
    struct Case {
        const char* question;
        int buttons;
        int enterAnswers;  // a person's Enter: never the button that deletes or overwrites
    } cases[] = {
        {"削除していいですか？", mbOK + mbCancel, mrCancel},
        {"更新先の同日時＆時刻に既に業務が存在します。", mbYes + mbNo, mrNo},
        {"ほかの日報と時間が重なっています。登録しますか？", mbYes + mbNo, mrNo},
        {"以前の日報がありません。", mbOK, mrOK},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // Both flags start at the failing value, so an early return from the lambda still fails
        // the checks below.
        bool answeredByScan = true, enterAnswered = false;
        QTimer::singleShot(0, [&] {
            // QPointer turns null if answering the box deletes it, so the checks below do not
            // touch a freed widget.
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            KeyClock keys;
            for (const QChar ch : QStringLiteral("NA140618A"))
                keys.press(box, Qt::Key(ch.toUpper().unicode()), QString(ch), 6);
            keys.press(box, Qt::Key_Return, QStringLiteral("\r"), 6);
            answeredByScan = !box || !box->isVisible() || box->clickedButton() != nullptr;
            if (answeredByScan)
                return;
            // An Enter 800 ms later counts as a person's and answers with the non-destructive
            // button.
            keys.press(box, Qt::Key_Return, QStringLiteral("\r"), 800);  // a person, later
            enterAnswered = !box || !box->isVisible();
            if (box && !enterAnswered)
                box->reject();
        });
        EXPECT_EQ(dialogs.taskMessage(nullptr, "作業日報入力アプリケーション", "確認", c.question, c.buttons,
                                      miQuestion),
                  c.enterAnswers);
        EXPECT_FALSE(answeredByScan);
        EXPECT_TRUE(enterAnswered);
    }
}

}  // namespace
