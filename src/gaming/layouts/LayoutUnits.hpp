#pragma once

#include <string_view>

namespace gaming {

namespace LayoutUnits {
inline constexpr const char* PX = "px";
inline constexpr const char* PCT = "pct";
inline constexpr const char* INCH = "inch";
inline constexpr const char* ACPX = "acpx";
inline constexpr const char* RCPX = "rcpx";
}  // namespace LayoutUnits

// The unit a record's text names, for the conversions: any other text converts as "px".
enum class LayoutUnit { Px, Pct, Inch, Acpx, Rcpx };

inline LayoutUnit unitOf(std::string_view units) {
    if (units == LayoutUnits::PCT) return LayoutUnit::Pct;
    if (units == LayoutUnits::INCH) return LayoutUnit::Inch;
    if (units == LayoutUnits::ACPX) return LayoutUnit::Acpx;
    if (units == LayoutUnits::RCPX) return LayoutUnit::Rcpx;
    return LayoutUnit::Px;
}

// Records are applied in ascending order.
namespace LayoutOrder {
inline constexpr unsigned POSITION = 0;
inline constexpr unsigned SIZE = 10;
inline constexpr unsigned FIRST_CONSTRAINS = 20;
inline constexpr unsigned SECOND_CONSTRAINS = 30;
inline constexpr unsigned PIVOTS = 40;
inline constexpr unsigned THIRD_CONSTRAINS = 50;
}  // namespace LayoutOrder

}  // namespace gaming
