#pragma once
// The label's number pattern: one conversion in the manner of the classic Format routine
// ("%d", "%8.2f", "%-5x", "%0:n", ...), applied to one argument. The pattern is never handed
// to printf: a conversion that does not fit its argument is an error, not undefined
// behaviour.

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace daylo {

using FormatArgument = std::variant<std::int64_t, double>;

// The formatted text, or nullopt when the pattern cannot format the argument (a conversion
// of the wrong kind, a second argument asked for, an unknown conversion, a bad pattern).
std::optional<QString> formatPattern(const QString& pattern, const FormatArgument& argument);

// Fixed-point text with `decimals` digits, halves rounded away from zero, no grouping.
QString fixedText(double value, int decimals);

}  // namespace daylo
