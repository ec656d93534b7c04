// The keys a number box takes: digits, one separator, a sign that toggles, the worker's
// length limit and the integer digits it allows.

#include "controls/numberedit.h"

#include <QKeyEvent>

namespace daylo {

bool NumberEdit::isKeyAccepted(QChar key, bool control) const
{
    if (control)
        return true;
    const ushort k = key.unicode();
    const bool editing = k == 8 || k == 9 || k == 13;
    if (numberType_ == NumberType::Hex) {
        if (editing || (key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'F') ||
            (key >= u'a' && key <= u'f'))
            return true;
        if (key == u'-')
            return hexMinusAllowed_;
        if (key == u'+')
            return text().startsWith(u'-');
        return false;
    }
    const QChar sep = syntax().decimal;
    const QChar thousands = syntax().thousands;
    if (k > 255)
        return false;
    if (!(editing || key == u'+' || key == u'-' || (key >= u'0' && key <= u'9') || key == sep))
        return false;
    if (maxIntegerDigits_ <= 0)
        return true;
    const QString t = text();
    // p: the separator's 1-based position, or the text length + 1 when there is none.
    const qsizetype p = t.contains(sep) ? t.indexOf(sep) + 1 : t.size() + 1;
    int digits = 0;
    for (qsizetype i = 0; i < p - 1; ++i) {
        if (t[i] != u'+' && t[i] != u'-' && t[i] != thousands)
            ++digits;
    }
    if (digits < maxIntegerDigits_)
        return true;
    if (editing || key == u'+' || key == u'-' || key == sep)
        return true;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (start >= p)  // in the fractional part
        return true;
    if (hasSelectedText()) {
        const QString sel = selectedText();
        const bool onlyPunctuation = sel.size() == 1 && (sel[0] == thousands || sel[0] == sep ||
                                                         sel[0] == u'+' || sel[0] == u'-');
        return !onlyPunctuation;
    }
    return false;
}

void NumberEdit::handleSign(QChar sign)
{
    int c = cursorPosition();
    QString t = text();
    // A sign typed over a selection replaces it, as any typed key would (focus selects all).
    if (hasSelectedText()) {
        const int start = selectionStart();
        t.remove(start, selectedText().size());
        c = start;
    }
    const bool hasMinus = t.contains(u'-');
    const bool hasPlus = t.contains(u'+');
    const QChar other = sign == u'+' ? QChar(u'-') : QChar(u'+');
    if (sign == u'+' && numberType_ == NumberType::Hex && hasMinus) {
        t.remove(0, 1);
    } else if (!hasMinus && !hasPlus) {
        t.prepend(sign);
        ++c;
    } else if (!t.contains(other)) {
        t.remove(0, 1);
        --c;
    } else {
        t[0] = sign;
    }
    setText(t);
    setCursorPosition(qMax(c, 0));
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        return;
    }
    const QString typed = event->text();
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Delete arrives with the text U+007F: an editing key, not a character.
    const bool character = typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127;
    if (!control && (character || (typed.size() == 1 && (typed[0] == QChar(8) || typed[0] == QChar(9) ||
                                                         typed[0] == QChar(13))))) {
        const QChar key = typed[0];
        if (!isKeyAccepted(key, control))
            return;  // discarded
        if (key == u'+' || key == u'-') {
            handleSign(key);
            return;
        }
        if (key == syntax().decimal && numberType_ == NumberType::Decimal && text().contains(key))
            return;
        if (character && !isReadOnly() && !roomFor(1))
            return;  // the worker's limit; the box's own rewrites are not counted
        QLineEdit::keyPressEvent(event);
        typedSinceFocus_ = true;
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (allowKeys_ && event->key() == Qt::Key_Up)
        stepValue(ArrowKeyDirection::Up);
    else if (allowKeys_ && event->key() == Qt::Key_Down)
        stepValue(ArrowKeyDirection::Down);
}

}  // namespace daylo
