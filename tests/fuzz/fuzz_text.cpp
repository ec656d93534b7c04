// The text utilities on arbitrary text.
#include "core/textfields.h"

#include <cstdint>

// Runs the text utilities on the input decoded as UTF-8, and traps on three properties. A
// non-empty field must equal the token at the same index. Replacing every CRLF must leave none,
// except when the input held CR CR LF. No line from splitLines may keep a CR or an LF.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte gives an index from -1 to 6, and empty input gives 1, so negative and
    // out-of-range indices are tried too.
    const int n = size ? data[0] % 8 - 1 : 1;
    const QString field = daylo::fieldOf(text, n);
    const QString token = daylo::tokenOf(text, n);
    if (!field.isEmpty() && field != token)
        __builtin_trap();  // a terminated field is also a token
    daylo::splitPart(text, u':', n);
    const QString replaced = daylo::replaceAll(text, QStringLiteral("\r\n"), QStringLiteral("\t"));
    if (replaced.contains(QStringLiteral("\r\n")) && !text.contains(QStringLiteral("\r\r\n")))
        __builtin_trap();
    for (const QString& line : daylo::splitLines(text)) {
        if (line.contains(u'\n') || line.contains(u'\r'))
            __builtin_trap();
        daylo::splitKeyValue(line);
    }
    daylo::toIntDef(text, 0);
    return 0;
}
