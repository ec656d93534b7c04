/*
 * formatPattern walks the pattern, copies literal characters, turns "%%" into "%" and parses each
 * conversion's index, left flag, width and precision. It then builds the text with integer text,
 * roundedFixed, scientific, generalText or the locale's currency text. It returns nullopt for
 * anything the single argument cannot satisfy. fixedText exposes roundedFixed with decimals
 * clamped to 0..30. Each snprintf call runs while a CNumericLocale object is in scope.
 */
#include "controls/formatstring.h"

#include "controls/numbertext.h"
#include "core/textfields.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace daylo {
namespace {

// Rounds the exact decimal expansion of `value` to `decimals` digits, halves away from zero.
QString roundedFixed(long double value, int decimals, bool group)
{
    // Non-finite values get fixed words and never reach the digit splitting below, which needs a
    // '.' in the printed text.
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN")
                                 : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    char buffer[512];
    const CNumericLocale c;
    // Enough digits to see the exact expansion of the binary value past the rounding digit.
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals + 25, std::fabs(value));
    QString s = QString::fromLatin1(buffer);
    const qsizetype point = s.indexOf(u'.');
    QString whole = s.left(point);
    QString fraction = s.mid(point + 1);
    // Only the first dropped digit decides. The magnitude is rounded and the sign is added at the
    // end, so halves round away from zero.
    const bool up = fraction[decimals] >= u'5';
    fraction.truncate(decimals);
    // The && chain reaches the whole part only when incrementing the fraction returns true, and
    // adds a new leading 1 only when incrementing the whole part also returns true.
    if (up && incrementDigits(fraction) && incrementDigits(whole))
        whole.prepend(u'1');
    if (group)
        whole = groupDigits(whole, QLocale().groupSeparator());
    // A negative value that rounds to all zeros, such as -0.001 at 2 decimals, loses its sign, so
    // "-0.00" is never produced.
    bool zero = true;
    for (QChar c : whole + fraction)
        zero = zero && (c == u'0' || !c.isDigit());
    QString out = whole;
    if (decimals > 0)
        out += (group ? QLocale().decimalPoint() : QStringLiteral(".")) + fraction;
    return (value < 0 && !zero) ? u'-' + out : out;
}

QString scientific(double value, int precision)
{
    // d.dddE+ddd: `precision` significant digits, an exponent of at least three digits.
    char buffer[128];
    const CNumericLocale c;
    // Precision is clamped to 1..18 significant digits, which means 0..17 digits after the point.
    std::snprintf(buffer, sizeof buffer, "%.*E", qBound(1, precision, 18) - 1, value);
    QString s = QString::fromLatin1(buffer);
    const qsizetype e = s.indexOf(u'E');
    // e + 2 skips the 'E' and the exponent sign that %E always writes. Short exponents are
    // zero-padded, so "1.5E+05" becomes "1.5E+005".
    QString exponent = s.mid(e + 2);
    while (exponent.size() < 3)
        exponent.prepend(u'0');
    return s.left(e + 2) + exponent;
}

QString generalText(double value, int precision)
{
    char buffer[128];
    const CNumericLocale c;
    std::snprintf(buffer, sizeof buffer, "%.*G", qBound(1, precision, 18), value);
    return QString::fromLatin1(buffer);
}

}  // namespace

QString fixedText(double value, int decimals)
{
    return roundedFixed(value, qBound(0, decimals, 30), false);
}

std::optional<QString> formatPattern(const QString& pattern, const FormatArgument& argument)
{
    QString out;
    // Counts the argument the next conversion consumes. Only argument 0 exists, so a second
    // conversion or an index other than 0 fails.
    int nextArgument = 0;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        // A lone '%' at the end of the pattern is an error.
        if (++i >= n)
            return std::nullopt;
        if (pattern[i] == u'%') {
            out += u'%';
            continue;
        }
        // [index ":"] ["-"] [width] ["." precision] type
        const auto readNumber = [&](int& value) {
            bool any = false;
            value = 0;
            while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 128) {
                // Only ASCII digits count. The value is capped at 100000, so a long run of digits
                // cannot overflow int.
                value = qMin(value * 10 + (pattern[i].unicode() - u'0'), 100000);
                ++i;
                any = true;
            }
            return any;
        };
        int number = 0;
        const qsizetype start = i;
        // A leading number is an index only when a ':' follows it. Otherwise the parser rewinds
        // and reads the number again as the width, as in "%8d".
        if (readNumber(number) && i < n && pattern[i] == u':') {
            nextArgument = number;
            ++i;
        } else {
            i = start;
        }
        bool left = false;
        if (i < n && pattern[i] == u'-') {
            left = true;
            ++i;
        }
        if (i < n && pattern[i] == u'*')
            return std::nullopt;  // a width from the arguments: there is only one argument
        int width = 0;
        readNumber(width);
        int precision = -1;
        if (i < n && pattern[i] == u'.') {
            ++i;
            if (i < n && pattern[i] == u'*')
                return std::nullopt;
            readNumber(precision);
        }
        if (i >= n)
            return std::nullopt;
        if (nextArgument != 0)
            return std::nullopt;  // only argument 0 exists
        ++nextArgument;
        const QChar type = pattern[i].toLower();
        QString text;
        if (type == u'd' || type == u'u' || type == u'x') {
            const auto* integer = std::get_if<std::int64_t>(&argument);
            if (!integer)
                return std::nullopt;
            std::int64_t v = *integer;
            // 'u' keeps the low 32 bits as unsigned, so -1 prints as 4294967295.
            if (type == u'u')
                v = static_cast<std::uint32_t>(v);
            bool negative = v < 0 && type == u'd';
            // Negation is done in unsigned arithmetic, so the magnitude of the most negative int64
            // is still representable.
            const std::uint64_t magnitude =
                negative ? 0ULL - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            // 'x' shows a negative value as its low 32 bits, so -1 becomes "FFFFFFFF".
            text = type == u'x' ? QString::number(static_cast<std::uint64_t>(
                                                      v < 0 ? static_cast<std::uint32_t>(v) : v),
                                                  16)
                                      .toUpper()
                                : QString::number(magnitude);
            // For integers, precision is a minimum digit count, zero-padded before the sign is
            // added: -5 with "%.3d" gives "-005".
            if (precision > 0)
                text = text.rightJustified(qMin(precision, 1000), u'0');
            if (negative)
                text.prepend(u'-');
        } else if (type == u'e' || type == u'f' || type == u'g' || type == u'n' || type == u'm') {
            const auto* real = std::get_if<double>(&argument);
            if (!real)
                return std::nullopt;
            const double v = *real;
            // The defaults are 15 significant digits for e and g, and 2 decimals for f, n and m.
            if (type == u'e')
                text = scientific(v, precision < 0 ? 15 : precision);
            else if (type == u'f')
                text = roundedFixed(v, qMin(precision < 0 ? 2 : precision, 30), false);
            else if (type == u'g')
                text = generalText(v, precision < 0 ? 15 : precision);
            else if (type == u'n')
                text = roundedFixed(v, qMin(precision < 0 ? 2 : precision, 30), true);
            else
                text = QLocale().toCurrencyString(v, QLocale().currencySymbol(),
                                                  qMin(precision < 0 ? 2 : precision, 30));
        } else {
            return std::nullopt;  // strings, pointers and unknown conversions
        }
        // Width only pads with spaces, capped at 1000; longer text is never cut.
        width = qMin(width, 1000);
        if (text.size() < width)
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
    }
    return out;
}

}  // namespace daylo
