/*
 * A line edit for a decimal or hexadecimal number, which keeps the number in FValue beside its
 * text. Typed keys pass IsKeyAccepted and handleSign, while pastes, drops and middle-click pastes
 * pass PasteText. Each text change reaches onTextChanged, which parses the text back into FValue
 * and emits changed. Setters and focus loss rebuild the text through FormattedText, which clamps,
 * rounds, groups or pads, then writes the parsed result back to FValue. FChangeSave must be set
 * around any rewrite that should not be parsed. Conversion errors go to OnConversionError, or else
 * to a message box.
 */
#include "NumberEdit.h"

#include "master.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <limits>

namespace daylo {

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Input methods are off, so every character arrives through keyPressEvent and its filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, &TNumberEdit::onTextChanged);
    // The starting text is set with the guard on, so it is neither parsed nor signalled.
    FChangeSave = true;
    setText(QStringLiteral("0"));
    FChangeSave = false;
}

NumberSyntax TNumberEdit::syntax() const
{
    // Locale separators, with this box's mode, sign rule and rounding laid on top; built afresh on
    // each call.
    NumberSyntax s = LocaleSyntax();
    s.hex = FNumberType == ntHex;
    s.validMinus = FValidMinus;
    s.roundMode = FRoundMode;
    return s;
}

void TNumberEdit::reportError(const QString& message)
{
    // A set handler replaces the message box entirely.
    if (OnConversionError)
        OnConversionError(message);
    else
        TaskMessage(window(), QString::fromUtf16(kApplicationTitle), QString(), message, mbOK, miError);
}

Extended TNumberEdit::clamp(Extended v) const
{
    // Applies only the bounds enabled in FLimitOptions; callers check FLimit themselves.
    if ((FLimitOptions & loMin) && v < FMin)
        v = FMin;
    if ((FLimitOptions & loMax) && v > FMax)
        v = FMax;
    return v;
}

void TNumberEdit::setGuardedText(const QString& text)
{
    FChangeSave = true;
    setText(text);
    FChangeSave = false;
}

void TNumberEdit::setValue(Extended v)
{
    // With FLimit on, an out-of-range value snaps to the enabled bound, as clamp would do.
    if (FLimit) {
        if ((FLimitOptions & loMin) && v < FMin)
            FValue = FMin;
        else if (!(FLimitOptions & loMax) || v <= FMax)
            FValue = v;
        else
            FValue = FMax;
    } else {
        FValue = v;
    }
    // FormattedText can throw ConversionError, which passes to the caller. The unguarded setText
    // lets onTextChanged reparse the new text and emit changed.
    setText(FormattedText());
}

void TNumberEdit::setComma(bool v)
{
    // Guarded so the rewrite is not parsed; the catch resets the guard before passing the
    // conversion error on.
    FChangeSave = true;
    FComma = v;
    try {
        setText(FormattedText());
    } catch (...) {
        FChangeSave = false;
        throw;
    }
    FChangeSave = false;
    update();
}

void TNumberEdit::setFigure(int v)
{
    FFigure = v;
    // Unlike in setComma, this rewrite is not guarded and goes through onTextChanged.
    setText(FormattedText());
    update();
}

void TNumberEdit::setFixed(bool v)
{
    FFixed = v;
    setText(FormattedText());
    update();
}

void TNumberEdit::setLimit(bool v)
{
    FLimit = v;
    // Turning the limit off leaves the value and the text as they are.
    if (v) {
        FValue = clamp(FValue);
        setText(FormattedText());
        update();
    }
}

void TNumberEdit::setLimitOptions(int v)
{
    FLimitOptions = v;
    if (FLimit) {
        FValue = clamp(FValue);
        setText(FormattedText());
        update();
    }
}

void TNumberEdit::setValidMinus(bool v)
{
    FValidMinus = v;
    // Only hexadecimal text depends on the sign rule, so decimal text is left alone.
    if (FNumberType == ntHex)
        setText(FormattedText());
}

void TNumberEdit::setZeroVisible(bool v)
{
    if (v == FZeroVisible)
        return;
    FZeroVisible = v;
    try {
        QString t = text();
        // TextToValue may rewrite its argument, so it works on a copy. The text is redone only
        // when it reads as zero, the one case where FormattedText's result depends on
        // FZeroVisible.
        if (TextToValue(t, syntax()) == 0)
            setText(FormattedText());
    } catch (const ConversionError&) {
        // a text that is no number is not a zero: nothing to reformat
    }
}

void TNumberEdit::setNumberType(TNumberType v)
{
    if (v == FNumberType)
        return;
    if (v == ntDecimal) {
        FNumberType = v;
        // Switching to decimal shows the full value. Switching to hexadecimal reads IntValue
        // before the type changes and shows the 32-bit two's complement, so -1 is passed to
        // HexText as 4294967295.
        setText(GeneralRendering(FValue, syntax().decimal));
    } else {
        const int n = IntValue();
        FNumberType = v;
        setText(HexText(static_cast<std::uint32_t>(n), qMax(FFigure, 1)));
    }
    update();
}

void TNumberEdit::setMax(Extended v)
{
    // Keeps FMin <= FMax by dragging FMin along. Example: min 0, max 100, value 50; setMax(-10)
    // sets both bounds to -10, and with loMax on the value snaps to -10 too.
    FMax = v;
    if (v < FMin)
        FMin = v;
    if ((FValue > FMax || FValue < FMin) && FLimit && (FLimitOptions & loMax)) {
        FValue = FMax;
        setText(FormattedText());
        update();
    }
}

void TNumberEdit::setMin(Extended v)
{
    // Mirrors setMax: a minimum above the maximum moves the maximum up with it. The value snaps to
    // FMin when either bound is broken and loMin is on.
    FMin = v;
    if (v > FMax)
        FMax = v;
    if ((FValue < FMin || FValue > FMax) && FLimit && (FLimitOptions & loMin)) {
        FValue = FMin;
        setText(FormattedText());
        update();
    }
}

int TNumberEdit::IntValue() const
{
    // Values past the 32-bit range saturate: 3e9 gives 2147483647.
    const std::int64_t n = AsInt64();
    return static_cast<int>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

std::int64_t TNumberEdit::AsInt64() const
{
    NumberSyntax s = syntax();
    s.hex = false;  // the general rendering is decimal in either mode
    // Rounded to no decimals by the box's round mode, then cut at the separator and read as an
    // integer.
    const QString r = RoundText(GeneralRendering(FValue, s.decimal), 0, s);
    const qsizetype p = r.indexOf(s.decimal);
    return ReadInt64(p < 0 ? r : r.left(p));
}

QString TNumberEdit::AsText() const
{
    const NumberSyntax s = syntax();
    if (FNumberType == ntDecimal) {
        QString t = GeneralRendering(FValue, s.decimal);
        // A trailing separator left by the rendering is dropped.
        if (t.endsWith(s.decimal))
            t.chop(1);
        return t;
    }
    // Without the minus rule, a negative value shows as its 32-bit two's complement.
    if (!FValidMinus)
        return HexText(static_cast<std::uint32_t>(IntValue()), 1);
    const std::int64_t n = AsInt64();
    // Unsigned 0 - n gives the magnitude even for the most negative value. The sign comes from the
    // current text, not from FValue.
    const std::uint64_t magnitude = n < 0 ? 0ULL - static_cast<std::uint64_t>(n) : std::uint64_t(n);
    return (text().startsWith(u'-') ? QStringLiteral("-") : QString()) + HexText(magnitude, 1);
}

// Besides returning the text, this clamps FValue and finally sets it to what the returned text
// reads as, so FValue matches the displayed rounding.
QString TNumberEdit::FormattedText()
{
    if (FLimit)
        FValue = clamp(FValue);
    const NumberSyntax s = syntax();
    QString r;
    if (FNumberType == ntDecimal) {
        // A plus typed by the user survives the reformatting.
        const bool plus = text().startsWith(u'+');
        r = RoundText(ValueToPlainText(FValue, s.decimal), FFigure, s);
        if (FComma) {
            const bool minus = r.startsWith(u'-');
            const qsizetype p = r.indexOf(s.decimal);
            const QString integer = p < 0 ? r : r.left(p);
            // Grouping needs the whole part to fit in 32 bits; a larger one raises
            // ConversionError.
            const std::int64_t whole = ReadInt64(integer);
            if (whole < std::numeric_limits<std::int32_t>::min() ||
                whole > std::numeric_limits<std::int32_t>::max())
                throw ConversionError(QStringLiteral("「%1」は正しい数値ではありません。").arg(integer));
            QString grouped = GroupThousands(whole, s.thousands) + (p < 0 ? QString() : r.mid(p));
            // For -0.5 the whole part reads as 0, which carries no sign, so the minus is put back.
            if (minus && !grouped.startsWith(u'-'))
                grouped.prepend(u'-');
            r = grouped;
        }
        // Fixed mode pads or cuts the fraction to exactly FFigure digits. Example with FFigure 2:
        // 3.5 becomes 3.50 and 3 becomes 3.00; with FFigure 0 any fraction is cut.
        if (FFigure >= 0 && FFixed) {
            const qsizetype p = r.indexOf(s.decimal);
            if (p >= 0) {
                if (FFigure > 0) {
                    while (r.size() - p - 1 < FFigure)
                        r += u'0';
                    r.truncate(p + 1 + FFigure);
                } else {
                    r.truncate(p);
                }
            } else if (FFigure >= 1) {
                r += s.decimal + QString(FFigure, u'0');
            }
        }
        if (plus)
            r.prepend(u'+');
        // Drops a separator left with no digits after it.
        if (r.endsWith(s.decimal))
            r.chop(1);
    } else {
        NumberSyntax d = s;
        d.hex = false;
        // Hexadecimal holds integers only: the value is rounded through its decimal form, and
        // FValue is set to that integer.
        const QString rounded = RoundText(GeneralRendering(FValue, d.decimal), 0, d);
        const qsizetype p = rounded.indexOf(d.decimal);
        std::int64_t n = ReadInt64(p < 0 ? rounded : rounded.left(p));
        if (FValidMinus) {
            FValue = static_cast<Extended>(n);
            const std::uint64_t magnitude =
                n < 0 ? 0ULL - static_cast<std::uint64_t>(n) : std::uint64_t(n);
            r = (n < 0 ? QStringLiteral("-") : QString()) + HexText(magnitude, qMax(FFigure, 1));
        } else {
            n = std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
            FValue = static_cast<Extended>(n);
            // Without the minus rule, the value saturates at 32 bits and shows its two's
            // complement.
            r = HexText(static_cast<std::uint32_t>(static_cast<std::int32_t>(n)), qMax(FFigure, 1));
        }
    }
    QString copy = r;
    // The text is read back from a copy, since TextToValue may change its argument. A zero value
    // leaves the box empty when FZeroVisible is off.
    const Extended v = TextToValue(copy, s);
    if (v == 0 && !FZeroVisible)
        r.clear();
    FValue = v;
    return r;
}

void TNumberEdit::onTextChanged(const QString& current)
{
    if (FChangeSave)
        return;
    // Partial input counts as zero but emits no changed signal.
    if (current.isEmpty() || current == u"-" || current == u"+") {
        FValue = 0;
        return;
    }
    const NumberSyntax s = syntax();
    try {
        QString t = current;
        Extended value = TextToValue(t, s);
        if (FNumberType == ntDecimal) {
            // Regroups the text as the user types. The caret moves one place when the regrouped
            // text is longer or shorter than the typed text, and never past the end.
            if (FComma) {
                const bool minus = t.startsWith(u'-');
                const int before = int(current.size());
                const qsizetype p = t.indexOf(s.decimal);
                std::int64_t whole = 0;
                try {
                    // A whole part that cannot be read is grouped as 0 rather than reported.
                    whole = ReadInt64(p < 0 ? t : t.left(p));
                } catch (const ConversionError&) {
                    whole = 0;
                }
                QString grouped = GroupThousands(whole, s.thousands) + (p < 0 ? QString() : t.mid(p));
                if (minus && !grouped.startsWith(u'-'))
                    grouped.prepend(u'-');
                int caret = cursorPosition();
                setGuardedText(grouped);
                if (grouped.size() > before)
                    ++caret;
                else if (grouped.size() < before)
                    --caret;
                setCursorPosition(qMin(caret, int(grouped.size())));
            }
            // The value is read from the regrouped text after rounding to FFigure decimals, so
            // FValue holds the rounded number even while the text shows more digits.
            QString rounded = RoundText(text(), FFigure, s);
            value = TextToValue(rounded, s);
        }
        if (FLimit)
            value = clamp(value);
        FValue = value;
    } catch (const ConversionError& e) {
        // On an error, FValue keeps its previous value and changed is not emitted.
        FChangeSave = false;
        reportError(e.message());
        return;
    }
    emit changed();
}

bool TNumberEdit::IsKeyAccepted(QChar key, bool control) const
{
    // Keys typed with Control are left to the line edit.
    if (control)
        return true;
    const ushort k = key.unicode();
    // Backspace, tab and return.
    const bool editing = k == 8 || k == 9 || k == 13;
    if (FNumberType == ntHex) {
        if (editing || (key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'F') ||
            (key >= u'a' && key <= u'f'))
            return true;
        if (key == u'-')
            return FValidMinus;
        // In hexadecimal, '+' only serves to remove a leading minus in handleSign.
        if (key == u'+')
            return text().startsWith(u'-');
        return false;
    }
    const QChar sep = syntax().decimal;
    const QChar thousands = syntax().thousands;
    // In decimal mode, characters beyond Latin-1 are refused.
    if (k > 255)
        return false;
    if (!(editing || key == u'+' || key == u'-' || (key >= u'0' && key <= u'9') || key == sep))
        return false;
    // FMaxIntLength caps the integer digits; 0 or less means no cap.
    if (FMaxIntLength <= 0)
        return true;
    const QString t = text();
    // p: the separator's 1-based position, or the text length + 1 when there is none.
    const qsizetype p = t.contains(sep) ? t.indexOf(sep) + 1 : t.size() + 1;
    int digits = 0;
    for (qsizetype i = 0; i < p - 1; ++i) {
        if (t[i] != u'+' && t[i] != u'-' && t[i] != thousands)
            ++digits;
    }
    // Example: cap 3, '.' as the separator and text 1,234.5 give p = 6 and four digits. A digit is
    // then refused unless the caret is past the separator or it replaces a selection that is more
    // than a lone sign or separator.
    if (digits < FMaxIntLength)
        return true;
    if (editing || key == u'+' || key == u'-' || key == sep)
        return true;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (start >= p)  // in the fractional part
        return true;
    // Typing over a single sign or separator would add a digit without removing one.
    if (hasSelectedText()) {
        const QString sel = selectedText();
        const bool onlyPunctuation = sel.size() == 1 && (sel[0] == thousands || sel[0] == sep ||
                                                         sel[0] == u'+' || sel[0] == u'-');
        return !onlyPunctuation;
    }
    return false;
}

// Typing the sign already present removes it, typing the other sign swaps it, and typing one on an
// unsigned number prepends it: -12 with - gives 12, and +12 with - gives -12. The sign is taken to
// be the first character.
void TNumberEdit::handleSign(QChar sign)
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
    // In hexadecimal, '+' arrives only when the text starts with a minus, and it simply removes
    // that minus.
    if (sign == u'+' && FNumberType == ntHex && hasMinus) {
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
    // Unguarded, so onTextChanged parses the new sign.
    setText(t);
    setCursorPosition(qMax(c, 0));
}

void TNumberEdit::keyPressEvent(QKeyEvent* event)
{
    // Paste shortcuts go through the filtered paste instead of the line edit's own.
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
        if (!IsKeyAccepted(key, control))
            return;  // discarded
        if (key == u'+' || key == u'-') {
            handleSign(key);
            return;
        }
        // A second decimal separator is refused.
        if (key == syntax().decimal && FNumberType == ntDecimal && text().contains(key))
            return;
        if (character && !isReadOnly() && !roomFor(1))
            return;  // the worker's limit; the box's own rewrites are not counted
        QLineEdit::keyPressEvent(event);
        // Records that the user typed since focus came in; focusOutEvent reports it as the
        // modified flag.
        FKeyin = true;
        return;
    }
    // Other keys reach the line edit first; Up and Down then step the value.
    QLineEdit::keyPressEvent(event);
    if (FAllowKeys && event->key() == Qt::Key_Up)
        StepValue(adUp);
    else if (FAllowKeys && event->key() == Qt::Key_Down)
        StepValue(adDown);
}

void TNumberEdit::DoArrowKeyChange(TArrowKeyDirection direction, Extended& newValue)
{
    if (OnArrowKeyChange)
        OnArrowKeyChange(this, direction, newValue);
}

// Stepping past an enabled bound stops at that bound. It wraps to the other bound only when FWrap
// is on and both bounds are enabled. Example: min 0, max 10, wrap, value 0, increment 1: Down
// gives -1, which wraps to 10.
void TNumberEdit::StepValue(TArrowKeyDirection direction)
{
    Extended v = FValue;
    if (direction == adUp)
        v = FValue + GetIncrement();
    else if (direction == adDown)
        v = FValue - GetIncrement();
    if (FLimit) {
        if ((FLimitOptions & loMin) && v < FMin)
            v = (FWrap && (FLimitOptions & loMax)) ? FMax : FMin;
        else if ((FLimitOptions & loMax) && v > FMax)
            v = (FWrap && (FLimitOptions & loMin)) ? FMin : FMax;
    }
    // The handler may change the new value; setValue clamps it again when FLimit is on.
    DoArrowKeyChange(direction, v);
    try {
        setValue(v);
    } catch (const ConversionError& e) {
        // FormattedText refuses a grouped whole part wider than 32 bits.
        reportError(e.message());
    }
}

namespace {
// Focus that moves to a popup (the context menu) or away with the whole window comes back
// to the same place: nothing is reformatted or selected for it.
bool StaysInBox(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}
}  // namespace

void TNumberEdit::focusInEvent(QFocusEvent* event)
{
    // The base handler runs first in every case.
    QLineEdit::focusInEvent(event);
    if (StaysInBox(event))
        return;
    if (autoSelect_)
        selectAll();
    else
        end(false);
    emit entered();
    // FKeyin restarts with each real entry into the box.
    FKeyin = false;
}

void TNumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (StaysInBox(event))
        return;
    // The guard keeps the reformatting from being parsed again and from emitting changed.
    FChangeSave = true;
    try {
        QString t = text();
        FValue = TextToValue(t, syntax());
        setText(FormattedText());
    } catch (const ConversionError& e) {
        // On an error, the text stays as typed and exited is not emitted.
        FChangeSave = false;
        reportError(e.message());
        return;
    }
    // The modified flag tells whether the user typed since the box was entered.
    setModified(FKeyin);
    emit exited();
    FChangeSave = false;
}

void TNumberEdit::pasteFromClipboard()
{
    const QString clip = QApplication::clipboard()->text();
    if (!clip.isEmpty())
        PasteText(clip);
}

int TNumberEdit::countedLength(const QString& t) const
{
    const QChar thousands = syntax().thousands;
    int n = 0;
    for (QChar c : t) {
        // Signs never count. Thousands separators are skipped only in decimal mode with grouping
        // on, where the box inserts them itself.
        if (c != u'+' && c != u'-' && (FNumberType == ntHex || !FComma || c != thousands))
            ++n;
    }
    return n;
}

bool TNumberEdit::roomFor(int added) const
{
    // A limit of 0 or less means no limit. Any selection is removed first, since the typed
    // character replaces it.
    if (typedLimit_ <= 0)
        return true;
    QString t = text();
    if (hasSelectedText())
        t.remove(selectionStart(), selectedText().size());
    return countedLength(t) + added <= typedLimit_;
}

void TNumberEdit::PasteText(const QString& s)
{
    if (s.isEmpty() || isReadOnly())
        return;
    QString t = text();
    int i = cursorPosition() + 1;  // 1-based insert position
    if (hasSelectedText()) {
        const int start = selectionStart();
        t.remove(start, selectedText().size());
        i = start + 1;
    }
    const qsizetype minus = t.indexOf(u'-');
    const qsizetype plus = t.indexOf(u'+');
    // Example: in -5 with the caret at 0, i is 1 and the minus is at 1, so nothing is pasted.
    if ((minus >= 0 && minus + 1 >= i) || (plus >= 0 && plus + 1 >= i))
        return;  // nothing goes in front of a sign
    const QChar sep = syntax().decimal;
    // Characters are filtered one by one, and the paste goes on after a refused one. Hexadecimal
    // takes hex digits only. Decimal takes digits, one separator, and a sign only as the first
    // pasted character at the very start of an unsigned text; thousands separators and anything
    // else are dropped.
    for (qsizetype k = 0; k < s.size(); ++k) {
        const QChar c = s[k];
        bool insert = false;
        if (FNumberType == ntHex) {
            insert = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        } else if (c >= u'0' && c <= u'9') {
            insert = true;
        } else if (c == sep) {
            insert = !t.contains(sep);
        } else if (c == u'+' || c == u'-') {
            insert = k == 0 && i == 1 && !t.contains(u'+') && !t.contains(u'-');
        }
        // The limit ends the paste at the first character that would exceed it.
        if (insert && typedLimit_ > 0 && c != u'+' && c != u'-' && countedLength(t) >= typedLimit_)
            break;  // the worker's limit is reached
        if (insert) {
            t.insert(i - 1, c);
            ++i;
        }
    }
    // Unguarded, so onTextChanged parses and regroups the result.
    setText(t);
}

namespace {
bool IsPasteAction(const QAction* action)
{
    // Qt 6.4 leaves the menu's object names empty: the caption is what names the action.
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    // Looked up in QLineEdit's translation context and matched at the start of the action text; an
    // empty caption matches nothing.
    const QString caption = QLineEdit::tr("&Paste");
    return !caption.isEmpty() && action->text().startsWith(caption);
}
}  // namespace

void TNumberEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (IsPasteAction(action)) {
            // The line edit's own paste is cut off, so only the filtered paste runs.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TNumberEdit::pasteFromClipboard);
        }
    }
    menu->exec(event->globalPos());
    // The standard menu belongs to the caller and is deleted once exec returns.
    delete menu;
}

void TNumberEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X11 selection: through the box's filter, like any paste.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            // Deselecting first makes the paste an insertion at the click point rather than a
            // replacement.
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            PasteText(QApplication::clipboard()->text(QClipboard::Selection));
        }
        // Accepted here even when read-only, and the base handler is not called, so it does no
        // paste of its own.
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumberEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (!isReadOnly() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TNumberEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isReadOnly() && event->mimeData()->hasText()) {
        // The caret follows the pointer, which is where PasteText will insert on the drop.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TNumberEdit::dropEvent(QDropEvent* event)
{
    // A drop is a paste at the drop point; the dragged text is copied, never moved, so the
    // source keeps what the filter may have refused.
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Deselected so the dropped text is inserted instead of replacing a selection.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    PasteText(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

}  // namespace daylo
