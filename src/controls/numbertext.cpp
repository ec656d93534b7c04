/*
 * Converts between long-double values and the texts the number box shows and reads. Rendering goes
 * through significantDigits, which prints the value with 15 significant digits in exponent form
 * and strips trailing zeros; positional or generalRendering then lays those digits out. Reading
 * removes the thousands separators and control characters, then sends whole numbers to readInt64,
 * which checks for overflow digit by digit, and other numbers to a character scan that builds an
 * ASCII string for strtold. roundText rounds on the digit string itself and carries into the
 * integer part through incrementDigits. Every failed read throws ConversionError through
 * NotANumber.
 */
#include "controls/numbertext.h"

#include <QCoreApplication>

#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace daylo {
namespace {

[[noreturn]] void NotANumber(const QString& text)
{
    throw ConversionError(QCoreApplication::translate("NumberText", "「%1」は正しい数値ではありません。").arg(text));
}

// Sign, the significant digits (no trailing zeros, at most 15) and the decimal exponent.
struct Digits {
    bool negative = false;
    QString digits;  // "0" for zero
    int exponent = 0;
};

// Example: 1234.5 prints as 1.23450000000000e+03, which gives the digits 123450000000000, then
// 12345 once the trailing zeros are chopped, with exponent 3.
Digits significantDigits(Extended value)
{
    Digits d;
    if (value == 0) {
        d.digits = QStringLiteral("0");
        return d;
    }
    char buffer[64];
    {
        const CNumericLocale c;
        std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    }
    QString s = QString::fromLatin1(buffer);
    if (s.startsWith(u'-')) {
        d.negative = true;
        s.remove(0, 1);
    }
    const qsizetype e = s.indexOf(u'e');
    d.exponent = s.mid(e + 1).toInt();
    d.digits = s.left(e).remove(u'.');
    // At least one digit is kept, so a mantissa such as 1.00000000000000 leaves "1".
    while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

// Example: the digits 12345 with exponent 3 give 1234 and 5, so "1234.5"; the digits 12 with
// exponent -3 give "0.0012", with -exponent - 1 = 2 zeros after the separator.
QString positional(const Digits& d, QChar decimal)
{
    QString out;
    if (d.exponent >= 0) {
        QString whole = d.digits.left(d.exponent + 1);
        // The digits are padded with zeros when the exponent runs past them: 1E20 has the digit
        // "1" and exponent 20, so 21 integer digits.
        while (whole.size() < d.exponent + 1)
            whole += u'0';
        out = whole;
        const QString fraction = d.digits.mid(d.exponent + 1);
        if (!fraction.isEmpty())
            out += decimal + fraction;
    } else {
        out = QStringLiteral("0") + decimal + QString(-d.exponent - 1, u'0') + d.digits;
    }
    return d.negative ? u'-' + out : out;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::uint64_t readHex(const QString& text, int maxDigits)
{
    // At most maxDigits digits are read, so 16 digits still fit in 64 bits and the accumulation
    // below cannot overflow.
    if (text.isEmpty() || text.size() > maxDigits)
        NotANumber(text);
    std::uint64_t v = 0;
    for (QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            NotANumber(text);
        v = v * 16 + std::uint64_t(digit);
    }
    return v;
}

}  // namespace

NumberSyntax localeSyntax()
{
    const QLocale locale;
    NumberSyntax s;
    s.decimal = locale.decimalPoint().front();
    // A locale with no group separator still gets a comma, so the thousands character is never
    // empty.
    s.thousands = locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().front();
    return s;
}

QString generalRendering(Extended value, QChar decimal)
{
    const Digits d = significantDigits(value);
    if (value == 0)
        return QStringLiteral("0");
    // Exponent -5 (0.00001) is still positional and exponent 14 is the last positional one; 1e15
    // becomes "1E15" and 0.0000015 becomes "1.5E-6".
    if (d.exponent < -5 || d.exponent >= 15) {
        QString out = d.digits.left(1);
        if (d.digits.size() > 1)
            out += decimal + d.digits.mid(1);
        out += u'E' + QString::number(d.exponent);
        return d.negative ? u'-' + out : out;
    }
    return positional(d, decimal);
}

QString valueToPlainText(Extended value, QChar decimal)
{
    if (value == 0)
        return QStringLiteral("0");
    return positional(significantDigits(value), decimal);
}

SignedStart signedStart(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    return {i, negative};
}

int hexDigitValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

std::int64_t readInt64(const QString& text)
{
    const auto [digits, negative] = signedStart(text);
    qsizetype i = digits;
    if (i == text.size())
        NotANumber(text);
    unsigned long long magnitude = 0;
    // The negative limit is one larger, so -9223372036854775808 is read while +9223372036854775808
    // is refused.
    const unsigned long long limit =
        negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            NotANumber(text);
        const unsigned digit = text[i].unicode() - u'0';
        // The check comes before the multiply. Example: with the positive limit, a magnitude of
        // 922337203685477580 takes a 7 (giving the limit) but refuses an 8.
        if (magnitude > (limit - digit) / 10)
            NotANumber(text);
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return magnitude == 9223372036854775808ULL ? std::numeric_limits<std::int64_t>::min()
                                                    : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

Extended textToValue(QString& text, const NumberSyntax& syntax)
{
    // An empty box or a lone sign reads as zero, so a text that is still being typed does not
    // throw.
    if (text.isEmpty() || text == u"-" || text == u"+")
        return 0;
    if (syntax.hex) {
        if (!syntax.validMinus)
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(readHex(text, 8)));
        if (text.startsWith(u'-'))
            return -static_cast<Extended>(static_cast<std::int64_t>(readHex(text.mid(1), 16)));
        return static_cast<std::int64_t>(readHex(text, 16));
    }
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text) {
        if (c != syntax.thousands && c.unicode() >= 32)
            cleaned += c;
    }
    // The caller's text is replaced by the cleaned text, without separators or control characters.
    text = cleaned;
    if (text.isEmpty())
        return 0;
    if (!text.contains(syntax.decimal))
        return static_cast<Extended>(readInt64(text));
    // A float: sign, digits, one separator, digits, an optional exponent; spaces around.
    QByteArray ascii;
    bool mantissaDigit = false;
    bool inExponent = false;
    bool exponentDigit = false;
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (isAsciiDigit(c)) {
            (inExponent ? exponentDigit : mantissaDigit) = true;
            ascii += char(c.unicode());
        } else if (c == syntax.decimal && !inExponent && !ascii.contains('.')) {
            ascii += '.';
        } else if ((c == u'+' || c == u'-') &&
                   (i == 0 || (inExponent && (ascii.endsWith('E'))))) {
            ascii += char(c.unicode());
        } else if ((c == u'e' || c == u'E') && mantissaDigit && !inExponent) {
            inExponent = true;
            ascii += 'E';
        } else {
            NotANumber(text);
        }
    }
    if (!mantissaDigit || (inExponent && !exponentDigit))
        NotANumber(text);
    char* end = nullptr;
    const CNumericLocale c;
    const Extended v = std::strtold(ascii.constData(), &end);
    // strtold must use up the whole string; a text it reads only in part is refused.
    if (end != ascii.constData() + ascii.size())
        NotANumber(text);
    return v;
}

QString roundText(const QString& input, int n, const NumberSyntax& syntax)
{
    QString t;
    for (QChar c : input) {
        if (c != syntax.thousands && c.unicode() >= 32)
            t += c;
    }
    const qsizetype p = t.indexOf(syntax.decimal);
    // The text is returned without separators but otherwise unchanged when it has no separator,
    // ends with one, or n is negative.
    if (p < 0 || p == t.size() - 1 || n < 0)
        return t;
    QString d = t.mid(p + 1);
    const int m = int(d.size());
    if (m <= n)
        return t;
    // Example "2.345" with n = 2: Down gives 2.34; Round looks only at the first dropped digit, a
    // 5, and gives 2.35; Up rounds when any dropped digit is non-zero.
    bool up = false;
    switch (syntax.roundMode) {
    case RoundMode::Down:
        break;
    case RoundMode::Round:
        up = d[n] >= u'5';
        break;
    case RoundMode::Up:
        for (int k = n; k < m; ++k)
            up = up || d[k] != u'0';
        break;
    }
    QString integer = t.left(p);
    d.truncate(n);
    // Example "1.996" with n = 2 and Round: "99" becomes "00", the carry adds one to the integer
    // 1, and the result is 2.00. A minus integer moves away from zero, so "-1.996" gives -2.00.
    if (up && incrementDigits(d)) {  // the carry leaves the fraction
        if (integer.isEmpty())
            NotANumber(t);
        const bool negative = integer.startsWith(u'-');
        const std::int64_t whole = readInt64(integer);
        if (whole < std::numeric_limits<std::int32_t>::min() ||
            whole > std::numeric_limits<std::int32_t>::max())
            NotANumber(t);
        const std::int64_t grown = negative ? whole - 1 : whole + 1;
        integer = QString::number(grown);
    }
    return integer + syntax.decimal + d;
}

bool incrementDigits(QString& digits)
{
    for (qsizetype k = digits.size() - 1; k >= 0; --k) {
        if (digits[k] != u'9') {
            digits[k] = QChar(digits[k].unicode() + 1);
            return false;
        }
        digits[k] = u'0';
    }
    return true;
}

QString groupDigits(const QString& digits, const QString& separator)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it:
        // "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString groupThousands(std::int64_t value, QChar thousands)
{
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const QString out = groupDigits(QString::number(magnitude), QString(thousands));
    return negative ? u'-' + out : out;
}

QString hexText(std::uint64_t value, int digits)
{
    // Example: 255 with 4 digits gives "00FF"; a digit count below 1 still gives at least one
    // digit.
    return QString::number(value, 16).toUpper().rightJustified(qMax(digits, 1), u'0');
}

}  // namespace daylo
