#include "app/qtdialogs.h"

#include "app/passwordpad.h"

#include "pages/look.h"
#include "pages/scaninput.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace daylo {
namespace {

struct ButtonMap {
    int flag;
    QMessageBox::StandardButton button;
    int result;
};

const ButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok, mrOK},          {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},          {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbRetry, QMessageBox::Retry, mrRetry}, {mbClose, QMessageBox::Close, mrClose},
};

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case miError:
        return QMessageBox::Critical;
    case miQuestion:
        return QMessageBox::Question;
    case miWarning:
        return QMessageBox::Warning;
    case miInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// What a question answers when it is left without a button: its "no", so that nothing is
// deleted or overwritten; a notice with only OK has nothing to refuse.
int refusalOf(int buttons)
{
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbClose)
        return mrClose;
    return (buttons & ~mbOK) == 0 ? mrOK : mrCancel;
}

// The widest a message box's text may be on a screen of that size: the box's own limit there
// (a message box grows to at most the screen on a small one, else to the screen less 480
// pixels and never past 1000) less its icon and margins, and at most 3/4 of the screen.
int messageLabelRoom(const QMessageBox& box, QSize screen)
{
    const int boxLimit = screen.width() <= 1024 ? screen.width() : qMin(screen.width() - 480, 1000);
    int besides = 0;
    if (const QLayout* layout = box.layout()) {
        const QMargins m = layout->contentsMargins();
        besides += m.left() + m.right() + 2 * qMax(0, layout->spacing());
    }
    if (const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        besides += icon->sizeHint().width();
    besides += box.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2;
    return qMax(touch::px(20), qMin(boxLimit - besides, screen.width() * 3 / 4));
}

}  // namespace

int QtDialogs::taskMessage(QWidget* owner, const QString& title, const QString& instruction,
                           const QString& text, int buttons, int icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setIcon(iconOf(icon));
    // The instruction is the heading, the message the body; both shown as typed, never
    // interpreted as markup (messages can carry engine texts and user input).
    const auto html = [](const QString& t) {
        return t.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    };
    box.setTextFormat(Qt::RichText);
    if (instruction.isEmpty()) {
        box.setText(html(text));
    } else {
        box.setText(QStringLiteral("<b>%1</b>").arg(html(instruction)));
        box.setInformativeText(html(text));
    }
    QMessageBox::StandardButtons standard;
    for (const ButtonMap& b : kButtons) {
        if (buttons & b.flag)
            standard |= b.button;
    }
    if (!standard)
        standard = QMessageBox::Ok;
    box.setStandardButtons(standard);
    // Japanese captions, large enough for a finger.
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Ok, tr("OK")},      {QMessageBox::Cancel, tr("キャンセル")}, {QMessageBox::Yes, tr("はい")},
        {QMessageBox::No, tr("いいえ")},  {QMessageBox::Retry, tr("再試行")},     {QMessageBox::Close, tr("閉じる")}};
    for (const auto& [which, caption] : captions) {
        if (QAbstractButton* b = box.button(which)) {
            b->setText(caption);
            b->setMinimumSize(touch::px(28), touch::px(touch::kTarget));
        }
    }
    if (auto* buttonBox = box.findChild<QDialogButtonBox*>())
        buttonBox->layout()->setSpacing(touch::px(4));  // apart, so the wrong one is not hit
    // Escape, the window's close button and Enter answer with the question's "no": the
    // button that deletes or overwrites is only ever pressed on purpose.
    const int refusal = refusalOf(buttons);
    for (const ButtonMap& b : kButtons) {
        if (b.result == refusal && box.button(b.button)) {
            box.setEscapeButton(b.button);
            box.setDefaultButton(b.button);
        }
    }
    new ScanKeyFilter(&box);
    box.setFont(appFont(24));  // large enough to read and touch on the tablet
    // Wide enough that each line of the message stays one line where the screen allows, and
    // no wider than the box may grow there: a longer line wraps instead of being cut.
    // On the owner's screen, and no wider than the box may grow there. The box measures its
    // limit on a screen of its own choosing, the primary one where screens differ: the smaller
    // of the two holds.
    if (owner)
        box.setScreen(owner->screen());
    QSize screen = box.screen()->availableGeometry().size();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && primary->availableGeometry().width() < screen.width())
        screen = primary->availableGeometry().size();
    QFont heading = box.font();
    heading.setBold(true);
    int widest = 0;
    const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    for (const QString& line : instruction.split(lineEnd))
        widest = qMax(widest, QFontMetrics(heading).horizontalAdvance(line));
    for (const QString& line : text.split(lineEnd))
        widest = qMax(widest, QFontMetrics(box.font()).horizontalAdvance(line));
    const int labelWidth = qMin(widest + touch::px(2), messageLabelRoom(box, screen));
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        if (auto* label = box.findChild<QLabel*>(QString::fromLatin1(name))) {
            label->setMinimumWidth(labelWidth);
            label->setWordWrap(true);
        }
    }
    const int pressed = box.exec();
    for (const ButtonMap& b : kButtons) {
        if (pressed == b.button && box.button(b.button))
            return b.result;
    }
    return refusal;  // any other way out never counts as yes
}

bool QtDialogs::askText(QWidget* owner, const QString& title, const QString& prompt, bool masked,
                        QString& value)
{
    if (masked) {
        // A tablet has no keyboard: a keypad for the finger.
        PasswordPad pad(title, prompt, owner);
        if (pad.exec() != QDialog::Accepted)
            return false;
        value = pad.text();
        return true;
    }
    QInputDialog dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(value);
    dialog.setOkButtonText(tr("OK"));
    dialog.setCancelButtonText(tr("キャンセル"));
    dialog.setFont(appFont(24));
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        b->setMinimumSize(touch::px(28), touch::px(touch::kTarget));
    for (QLineEdit* e : dialog.findChildren<QLineEdit*>())
        e->setMinimumHeight(touch::px(touch::kTarget));
    if (auto* buttonBox = dialog.findChild<QDialogButtonBox*>())
        buttonBox->layout()->setSpacing(touch::px(4));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

QString QtDialogs::openFile(QWidget* owner, const QString& folder)
{
    // Choosing a file is all the dialog does: no file renamed, deleted or folder made from it.
    // Qt's own dialog, where read-only holds (a desktop's own one may ignore it).
    return QFileDialog::getOpenFileName(owner, QString(), folder, QString(), nullptr,
                                        QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog);
}

void QtDialogs::beep()
{
    QApplication::beep();
}

}  // namespace daylo
