#pragma once
// Money, rates and factors: fixed point with four fraction digits, held as an integer
// count of ten-thousandths, so sums and products of entered values are exact.

#include <QString>

#include <cstdint>
#include <optional>

namespace daylo {

class Decimal {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal fromRaw(std::int64_t tenThousandths) { return Decimal(tenThousandths); }
    static constexpr Decimal fromInt(std::int64_t units) { return Decimal(units * kScale); }

    // Plain decimal text: optional sign, digits, optional "." and fraction digits, spaces
    // around allowed. More than four fraction digits round half away from zero.
    // Returns nullopt for anything else or a value out of range; `outOfRange`, when given,
    // tells the two apart: true for a number beyond what a Decimal holds.
    static std::optional<Decimal> parse(const QString& text, bool* outOfRange = nullptr);
    // As parse, with 0 for a text that is not a number.
    static Decimal fromText(const QString& text) { return parse(text).value_or(Decimal()); }

    constexpr std::int64_t raw() const { return raw_; }
    // The whole units, the fraction cut off toward zero.
    constexpr std::int64_t truncated() const { return raw_ / kScale; }
    // The shortest plain text: no grouping, no trailing fraction zeros ("15000", "1234.5").
    QString toText() const;

    // Exact product; throws AppError when the result leaves the representable range.
    Decimal operator*(Decimal other) const;
    friend constexpr bool operator==(Decimal a, Decimal b) = default;
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;

private:
    constexpr explicit Decimal(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

}  // namespace daylo
