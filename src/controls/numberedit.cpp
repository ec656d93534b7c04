/*
 * A right-aligned line edit that keeps a numeric value_ beside its text, in decimal or hex, with
 * optional limits, rounding, thousands grouping, fixed decimals and hidden zeros. Setters and
 * focus-out write text from formattedText, which clamps and formats value_ and then parses the
 * result back into it. Typing goes the other way through onTextChanged, which parses, regroups,
 * rounds and clamps into value_ and then emits changed. The shared changeGuard_ flag keeps
 * programmatic setText calls from being treated as typing. Parse failures arrive as
 * ConversionError and go to reportError.
 */
#include "controls/numberedit.h"

#include <QCoreApplication>

#include "core/messages.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace daylo {

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::onTextChanged);
    // Guarded so that the initial "0" is neither parsed nor announced through changed.
    changeGuard_ = true;
    setText(QStringLiteral("0"));
    changeGuard_ = false;
}

NumberSyntax NumberEdit::syntax() const
{
    // The locale's separators, with this edit's hex mode, minus rule and rounding mode laid over
    // them.
    NumberSyntax s = localeSyntax();
    s.hex = numberType_ == NumberType::Hex;
    s.validMinus = hexMinusAllowed_;
    s.roundMode = roundMode_;
    return s;
}

void NumberEdit::reportError(const QString& message)
{
    // A handler, if set, takes the message instead of the message box.
    if (onConversionError)
        onConversionError(message);
    else
        taskMessage(window(), applicationTitle(), QString(), message, mbOK, miError);
}

// Each bound applies only when its option bit is set; callers check limited_ themselves. Example:
// with only LimitMax set, -5 stays -5 even below minimum_.
Extended NumberEdit::clamp(Extended v) const
{
    if ((limitOptions_ & LimitMin) && v < minimum_)
        v = minimum_;
    if ((limitOptions_ & LimitMax) && v > maximum_)
        v = maximum_;
    return v;
}

void NumberEdit::setGuardedText(const QString& text)
{
    changeGuard_ = true;
    setText(text);
    changeGuard_ = false;
}

void NumberEdit::setValue(Extended v)
{
    if (limited_) {
        if ((limitOptions_ & LimitMin) && v < minimum_)
            value_ = minimum_;
        else if (!(limitOptions_ & LimitMax) || v <= maximum_)
            value_ = v;
        else
            value_ = maximum_;
    } else {
        value_ = v;
    }
    // No guard here, so onTextChanged parses the new text again and emits changed.
    setText(formattedText());
}

void NumberEdit::setGroupThousands(bool v)
{
    changeGuard_ = true;
    groupsThousands_ = v;
    // The guard must drop even when formattedText throws, which it does when a grouped integer
    // part exceeds the 32-bit range; otherwise all later typing would be ignored.
    try {
        setText(formattedText());
    } catch (...) {
        changeGuard_ = false;
        throw;
    }
    changeGuard_ = false;
    update();
}

void NumberEdit::setDecimalCount(int v)
{
    decimalCount_ = v;
    setText(formattedText());
    update();
}

void NumberEdit::setFixedDecimals(bool v)
{
    fixedDecimals_ = v;
    setText(formattedText());
    update();
}

void NumberEdit::setLimited(bool v)
{
    limited_ = v;
    if (v) {
        // Switching limits off leaves both the value and the text as they are.
        value_ = clamp(value_);
        setText(formattedText());
        update();
    }
}

void NumberEdit::setLimitOptions(int v)
{
    limitOptions_ = v;
    if (limited_) {
        value_ = clamp(value_);
        setText(formattedText());
        update();
    }
}

void NumberEdit::setHexMinusAllowed(bool v)
{
    hexMinusAllowed_ = v;
    // The flag affects only hex output, so decimal text stays as it is.
    if (numberType_ == NumberType::Hex)
        setText(formattedText());
}

void NumberEdit::setZeroVisible(bool v)
{
    if (v == zeroVisible_)
        return;
    zeroVisible_ = v;
    try {
        QString t = text();
        // Only a text that reads as zero changes, since formattedText blanks it or restores it.
        if (textToValue(t, syntax()) == 0)
            setText(formattedText());
    } catch (const ConversionError&) {
        // a text that is no number is not a zero: nothing to reformat
    }
}

void NumberEdit::setNumberType(NumberType v)
{
    if (v == numberType_)
        return;
    if (v == NumberType::Decimal) {
        numberType_ = v;
        setText(generalRendering(value_, syntax().decimal));
    } else {
        // Read while still decimal, before the mode changes.
        const int n = intValue();
        numberType_ = v;
        // The cast keeps the 32-bit pattern, so -1 shows as the hex of 4294967295. decimalCount_
        // serves as the minimum digit count here, with at least 1.
        setText(hexText(static_cast<std::uint32_t>(n), qMax(decimalCount_, 1)));
    }
    update();
}

void NumberEdit::setMaximum(Extended v)
{
    maximum_ = v;
    // Pulls the other bound along so minimum never exceeds maximum. Example: min 10, max 20 and
    // value 15, then setMaximum(5) gives min 5 and snaps the value to 5.
    if (v < minimum_)
        minimum_ = v;
    if ((value_ > maximum_ || value_ < minimum_) && limited_ && (limitOptions_ & LimitMax)) {
        value_ = maximum_;
        setText(formattedText());
        update();
    }
}

void NumberEdit::setMinimum(Extended v)
{
    minimum_ = v;
    if (v > maximum_)
        maximum_ = v;
    if ((value_ < minimum_ || value_ > maximum_) && limited_ && (limitOptions_ & LimitMin)) {
        value_ = minimum_;
        setText(formattedText());
        update();
    }
}

int NumberEdit::intValue() const
{
    const std::int64_t n = asInt64();
    // Saturates: 3e9 yields 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

std::int64_t NumberEdit::asInt64() const
{
    NumberSyntax s = syntax();
    s.hex = false;  // the general rendering is decimal in either mode
    // Rounded to zero decimals with the edit's rounding mode; the part after the separator is then
    // dropped.
    const QString r = roundText(generalRendering(value_, s.decimal), 0, s);
    const qsizetype p = r.indexOf(s.decimal);
    return readInt64(p < 0 ? r : r.left(p));
}

QString NumberEdit::asText() const
{
    const NumberSyntax s = syntax();
    if (numberType_ == NumberType::Decimal) {
        QString t = generalRendering(value_, s.decimal);
        if (t.endsWith(s.decimal))
            t.chop(1);
        return t;
    }
    if (!hexMinusAllowed_)
        return hexText(static_cast<std::uint32_t>(intValue()), 1);
    const std::int64_t n = asInt64();
    // Subtracting from zero in unsigned arithmetic gives the magnitude even for the most negative
    // 64-bit value, whose negation would overflow as signed.
    const std::uint64_t magnitude = n < 0 ? 0ULL - static_cast<std::uint64_t>(n) : std::uint64_t(n);
    // The sign comes from the displayed text, not from the value.
    return (text().startsWith(u'-') ? QStringLiteral("-") : QString()) + hexText(magnitude, 1);
}

QString NumberEdit::formattedText()
{
    // Clamping here changes value_ itself, not just the text.
    if (limited_)
        value_ = clamp(value_);
    const NumberSyntax s = syntax();
    QString r;
    if (numberType_ == NumberType::Decimal) {
        // A leading '+' the user typed survives reformatting.
        const bool plus = text().startsWith(u'+');
        r = roundText(valueToPlainText(value_, s.decimal), decimalCount_, s);
        if (groupsThousands_) {
            const bool minus = r.startsWith(u'-');
            const qsizetype p = r.indexOf(s.decimal);
            const QString integer = p < 0 ? r : r.left(p);
            const std::int64_t whole = readInt64(integer);
            if (whole < std::numeric_limits<std::int32_t>::min() ||
                whole > std::numeric_limits<std::int32_t>::max())
                throw ConversionError(QCoreApplication::translate("NumberText", "「%1」は正しい数値ではありません。").arg(integer));
            QString grouped = groupThousands(whole, s.thousands) + (p < 0 ? QString() : r.mid(p));
            // Grouping the whole part loses the sign when it is zero. Example: "-0.5" gives whole
            // 0, then "0" plus ".5", so the minus is put back.
            if (minus && !grouped.startsWith(u'-'))
                grouped.prepend(u'-');
            r = grouped;
        }
        if (decimalCount_ >= 0 && fixedDecimals_) {
            const qsizetype p = r.indexOf(s.decimal);
            if (p >= 0) {
                if (decimalCount_ > 0) {
                    // Pads, then cuts to exactly decimalCount_ places. Example: 2 places turn
                    // "3.5" into "3.50", and "3" gets ".00" in the branch below.
                    while (r.size() - p - 1 < decimalCount_)
                        r += u'0';
                    r.truncate(p + 1 + decimalCount_);
                } else {
                    r.truncate(p);
                }
            } else if (decimalCount_ >= 1) {
                r += s.decimal + QString(decimalCount_, u'0');
            }
        }
        if (plus)
            r.prepend(u'+');
        if (r.endsWith(s.decimal))
            r.chop(1);
    } else {
        NumberSyntax d = s;
        d.hex = false;
        const QString rounded = roundText(generalRendering(value_, d.decimal), 0, d);
        const qsizetype p = rounded.indexOf(d.decimal);
        std::int64_t n = readInt64(p < 0 ? rounded : rounded.left(p));
        if (hexMinusAllowed_) {
            // value_ takes the rounded whole number, so a fraction never survives hex mode.
            value_ = static_cast<Extended>(n);
            const std::uint64_t magnitude =
                n < 0 ? 0ULL - static_cast<std::uint64_t>(n) : std::uint64_t(n);
            r = (n < 0 ? QStringLiteral("-") : QString()) + hexText(magnitude, qMax(decimalCount_, 1));
        } else {
            n = std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
            value_ = static_cast<Extended>(n);
            // Outside the 32-bit range the value saturates first, and the digits show its 32-bit
            // pattern.
            r = hexText(static_cast<std::uint32_t>(static_cast<std::int32_t>(n)), qMax(decimalCount_, 1));
        }
    }
    // textToValue takes a non-const reference, so it parses a copy and r is left as formatted.
    QString copy = r;
    // Reparsing makes value_ equal to what is displayed, for example after rounding to
    // decimalCount_.
    const Extended v = textToValue(copy, s);
    if (v == 0 && !zeroVisible_)
        r.clear();
    value_ = v;
    return r;
}

void NumberEdit::onTextChanged(const QString& current)
{
    if (changeGuard_)
        return;
    // Partial input reads as zero without an error or a changed signal.
    if (current.isEmpty() || current == u"-" || current == u"+") {
        value_ = 0;
        return;
    }
    const NumberSyntax s = syntax();
    try {
        QString t = current;
        Extended value = textToValue(t, s);
        if (numberType_ == NumberType::Decimal) {
            if (groupsThousands_) {
                const bool minus = t.startsWith(u'-');
                const int before = int(current.size());
                const qsizetype p = t.indexOf(s.decimal);
                std::int64_t whole = 0;
                try {
                    whole = readInt64(p < 0 ? t : t.left(p));
                } catch (const ConversionError&) {
                    // A whole part that does not read as a 64-bit integer is grouped as 0.
                    whole = 0;
                }
                QString grouped = groupThousands(whole, s.thousands) + (p < 0 ? QString() : t.mid(p));
                if (minus && !grouped.startsWith(u'-'))
                    grouped.prepend(u'-');
                int caret = cursorPosition();
                setGuardedText(grouped);
                // Regrouping adds or removes a separator as digits come and go. Example: "123"
                // becoming "1234" shows as "1,234", which is one longer, so the caret moves right
                // one place.
                if (grouped.size() > before)
                    ++caret;
                else if (grouped.size() < before)
                    --caret;
                setCursorPosition(qMin(caret, int(grouped.size())));
            }
            // The value is read from the displayed, regrouped text, rounded to decimalCount_.
            QString rounded = roundText(text(), decimalCount_, s);
            value = textToValue(rounded, s);
        }
        if (limited_)
            value = clamp(value);
        value_ = value;
    } catch (const ConversionError& e) {
        // Bad input is reported, value_ keeps its last good value and changed is not emitted.
        changeGuard_ = false;
        reportError(e.message());
        return;
    }
    emit changed();
}

void NumberEdit::doArrowKeyChange(ArrowKeyDirection direction, Extended& newValue)
{
    // The handler may change newValue before stepValue applies it.
    if (onArrowKeyChange)
        onArrowKeyChange(this, direction, newValue);
}

void NumberEdit::stepValue(ArrowKeyDirection direction)
{
    Extended v = value_;
    if (direction == ArrowKeyDirection::Up)
        v = value_ + increment();
    else if (direction == ArrowKeyDirection::Down)
        v = value_ - increment();
    // With wraps_ and both bounds set, stepping past one bound jumps to the other. Example: min 0,
    // max 10 and step 1 turn a Down from 0 into 10; without wrapping the value stays at 0.
    if (limited_) {
        if ((limitOptions_ & LimitMin) && v < minimum_)
            v = (wraps_ && (limitOptions_ & LimitMax)) ? maximum_ : minimum_;
        else if ((limitOptions_ & LimitMax) && v > maximum_)
            v = (wraps_ && (limitOptions_ & LimitMin)) ? minimum_ : maximum_;
    }
    doArrowKeyChange(direction, v);
    try {
        setValue(v);
    } catch (const ConversionError& e) {
        reportError(e.message());
    }
}

namespace {
// Focus that moves to a popup (the context menu) or away with the whole window comes back
// to the same place: nothing is reformatted or selected for it.
bool staysInBox(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}
}  // namespace

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    // The base handler runs first so the selection below is not undone by it.
    QLineEdit::focusInEvent(event);
    if (staysInBox(event))
        return;
    if (autoSelect_)
        selectAll();
    else
        end(false);
    emit entered();
    typedSinceFocus_ = false;
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (staysInBox(event))
        return;
    // Guarded because the reformat below is not typing and must not go back through onTextChanged.
    changeGuard_ = true;
    try {
        QString t = text();
        value_ = textToValue(t, syntax());
        setText(formattedText());
    } catch (const ConversionError& e) {
        // On bad input the typed text stays, the error is reported and exited is not emitted.
        changeGuard_ = false;
        reportError(e.message());
        return;
    }
    // The modified flag follows typedSinceFocus_, not the base class's record of edits.
    setModified(typedSinceFocus_);
    emit exited();
    changeGuard_ = false;
}

}  // namespace daylo
