// The connection file, the width files and the option texts on arbitrary bytes.
#include "store/connectionfile.h"
#include "pages/textgrid.h"
#include "store/settings.h"

#include <cstdint>

// Feeds the same bytes to the connection-file parser, the column-width reader and both option-text
// setters. It traps on the two results it can check: an input style clamped by kInputModeCount
// must lie between -1 and 1, and applyColumnWidths must return as many widths as it was given,
// here five.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const daylo::ConnectionSettings c = daylo::parseConnectionSettings(bytes);
    if (c.inputStyle) {
        const int chosen = daylo::clampChoice(*c.inputStyle, daylo::kInputModeCount);
        if (chosen < -1 || chosen > 1)
            __builtin_trap();
    }
    const QString text = QString::fromUtf8(bytes);
    const QList<int> widths = daylo::applyColumnWidths(QString::fromLatin1(bytes), {0, 10, 20, 30, 40});
    if (widths.size() != 5)
        __builtin_trap();
    daylo::SystemSettings s;
    daylo::applyTitleText(s, daylo::optionText(text));
    daylo::applyTimeRuleText(s, daylo::optionText(text));
    return 0;
}
