// The edit box's number texts and the label's format routine on arbitrary input.
#include "controls/formatstring.h"
#include "controls/numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Splits the input into a double taken from the first eight bytes, a signed count taken from the
// ninth byte, and text made from the rest. It then drives the number-text parser and rounder in
// both decimal and hex syntax, the general and plain renderings, the pattern formatter and
// fixedText. A ConversionError is swallowed; only a finite double rendered as empty text traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Ten bytes are the least that covers the eight bytes of the double, the count byte and at
    // least one byte of text.
    if (size < 10)
        return 0;
    double real;
    std::memcpy(&real, data, sizeof real);
    // Through int8_t, n ranges from -128 to 127, so n % 20 and n % 25 can be negative and are
    // passed on that way.
    const int n = int(int8_t(data[8]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));
    for (bool hex : {false, true}) {
        daylo::NumberSyntax s;
        s.hex = hex;
        s.validMinus = data[8] & 1;
        // The unsigned byte % 3 gives a mode of 0, 1 or 2.
        s.roundMode = daylo::RoundMode(data[8] % 3);
        try {
            QString t = text;
            daylo::textToValue(t, s);
        } catch (const daylo::ConversionError&) {
        }
        try {
            daylo::roundText(text, n % 20, s);
        } catch (const daylo::ConversionError&) {
        }
    }
    if (std::isfinite(real)) {
        const QString general = daylo::generalRendering(real, u'.');
        daylo::valueToPlainText(real, u'.');
        if (general.isEmpty())
            __builtin_trap();
    }
    daylo::formatPattern(text, real);
    daylo::formatPattern(text, std::int64_t(n) * 1000003);
    daylo::fixedText(real, n % 25);
    return 0;
}
