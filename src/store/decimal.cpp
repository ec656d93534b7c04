/*
 * Converts Decimal values to and from plain text and multiplies them, all on the raw count of
 * ten-thousandths. parse reads the sign, whole digits and fraction digits by hand into 128-bit
 * integers, so the range check and rounding are exact before narrowing to 64 bits. toText works on
 * the unsigned magnitude and drops trailing fraction zeros, and operator* rounds the 128-bit
 * product back to four places.
 */
#include "store/decimal.h"

#include <QCoreApplication>

#include "core/textfields.h"

#include <limits>

namespace daylo {

std::optional<Decimal> Decimal::parse(const QString& input, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    const QString text = input.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate in 128 bits so the range check is exact.
    __int128 whole = 0;
    int digits = 0;
    bool tooLarge = false;
    // Only ASCII digits count, because isDigit also accepts digits of other scripts.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
        // Past the range the digits are still read: the text may yet turn out not a number.
        if (!tooLarge)
            whole = whole * 10 + (text[i].unicode() - u'0');
        // Accumulation stops once past the 64-bit maximum, so the 128-bit value cannot overflow
        // however long the text is.
        tooLarge = tooLarge || whole > std::numeric_limits<std::int64_t>::max();
    }
    __int128 fraction = 0;  // in ten-thousandths
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            const int d = text[i].unicode() - u'0';
            // Four fraction digits are kept, the fifth decides rounding, and later ones are
            // ignored. Example: "1.23456" keeps 2345, rounds up and gives raw 10000 + 2345 + 1 =
            // 12346.
            if (fractionDigits < 4)
                fraction = fraction * 10 + d;
            else if (fractionDigits == 4)
                roundUp = d >= 5;
            ++fractionDigits;
        }
    }
    // Trailing text, or no digits at all ("", "-", "."), is not a number.
    if (i != text.size() || (digits == 0 && fractionDigits == 0))
        return std::nullopt;
    // A short fraction is scaled up: ".5" becomes 5000.
    for (int k = fractionDigits; k < 4; ++k)
        fraction *= 10;
    __int128 raw = whole * kScale + fraction + (roundUp ? 1 : 0);
    // The magnitude must fit the positive range, so parse never yields the most negative raw
    // value.
    if (tooLarge || raw > std::numeric_limits<std::int64_t>::max()) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    return Decimal(static_cast<std::int64_t>(negative ? -raw : raw));
}

QString Decimal::toText() const
{
    const bool negative = raw_ < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(raw_) : static_cast<unsigned long long>(raw_);
    QString text = QString::number(magnitude / kScale);
    unsigned long long fraction = magnitude % kScale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

Decimal Decimal::operator*(Decimal other) const
{
    const __int128 product = static_cast<__int128>(raw_) * other.raw_;
    // Round the eight fraction digits of the product to four, half away from zero.
    const __int128 half = kScale / 2;
    // Division truncates toward zero, so half is subtracted for negatives. Example: 1.5 × 0.0003
    // is 15000 × 3 = 45000 in eight places; (45000 + 5000) / 10000 = 5, that is 0.0005.
    const __int128 scaled = product >= 0 ? (product + half) / kScale : (product - half) / kScale;
    if (scaled > std::numeric_limits<std::int64_t>::max() ||
        scaled < std::numeric_limits<std::int64_t>::min()) {
        throw AppError(QCoreApplication::translate("Database", "金額が大きすぎて計算できません。"));
    }
    return Decimal(static_cast<std::int64_t>(scaled));
}

}  // namespace daylo
