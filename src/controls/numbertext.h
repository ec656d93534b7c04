#pragma once
// Number texts of the numeric edit box, without widgets: the general rendering, the plain
// rendering, reading a text as a number, and decimal rounding done on the digits themselves.

#include "core/textfields.h"

#include <QChar>
#include <QString>

#include <cstdint>

namespace daylo {

using Extended = long double;

enum class RoundMode { Down, Round, Up };

// A text that cannot be read as a number.
class ConversionError : public AppError {
public:
    using AppError::AppError;
};

struct NumberSyntax {
    QChar decimal = u'.';
    QChar thousands = u',';
    bool hex = false;
    bool validMinus = false;
    RoundMode roundMode = RoundMode::Down;
};

// The locale's separators (the default QLocale).
NumberSyntax localeSyntax();

// Shortest form with at most 15 significant digits: positional for magnitudes from 0.00001
// with at most 15 integer digits, otherwise mantissa and exponent (1E15, 1.5E-6).
QString generalRendering(Extended value, QChar decimal);
// The same digits always in positional notation, the exponent's zeros written out.
QString valueToPlainText(Extended value, QChar decimal);

// Reads a text as a number. In decimal mode it removes the thousands separators and the
// control characters from `text` itself. Throws ConversionError.
Extended textToValue(QString& text, const NumberSyntax& syntax);
// Rounds a decimal text to n decimals on its digits (n < 0 leaves it). For n = 0 the
// result ends with the separator. Throws ConversionError when a carry meets an empty or
// out-of-range integer part.
QString roundText(const QString& text, int n, const NumberSyntax& syntax);

// Adds one to a string of decimal digits in place, carrying leftwards past nines ("129"
// becomes "130"). True when the carry runs off the front: every digit was a nine and is now
// a zero (as for "").
bool incrementDigits(QString& digits);
// The digits with `separator` between groups of three from the right.
QString groupDigits(const QString& digits, const QString& separator);
// "#,##0" with the given thousands separator.
QString groupThousands(std::int64_t value, QChar thousands);

// Where the digits of an integer text begin: past leading spaces and one optional sign.
struct SignedStart {
    qsizetype digits = 0;
    bool negative = false;
};
SignedStart signedStart(const QString& text);
// The value of a hexadecimal digit (0-9, A-F, a-f); -1 for any other character.
int hexDigitValue(QChar c);
// Reads a whole decimal number (optional sign, digits). Throws ConversionError.
std::int64_t readInt64(const QString& text);
// Upper-case hexadecimal with at least `digits` digits.
QString hexText(std::uint64_t value, int digits);

}  // namespace daylo
