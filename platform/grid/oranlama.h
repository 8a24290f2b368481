#pragma once

#include <vector>

namespace grid {

// The proportional column rule: for a grid `genislik` pixels wide, one weight unit is
// (genislik − 30) / the sum of the weights, truncated towards zero (never below 0), and each
// column gets its weight times the unit; a weight of 0 gives the width 0. When the weights sum
// to 0 there is nothing to share: the result is empty and the caller keeps its widths.
std::vector<int> OrantiliGenislikler(const std::vector<int>& agirliklar, int genislik);

// The same rule with a least width per column (what the column must show whole): a column whose
// share is below its least width gets that width, and the others share what is left by the rule.
// A least width of 0, or a weight of 0, changes nothing; a grid too narrow for the least widths
// scrolls.
std::vector<int> OrantiliGenislikler(const std::vector<int>& agirliklar, int genislik, const std::vector<int>& enAzlar);

// Pixels the rule leaves for the row indicator and the vertical scroll bar.
inline constexpr int OranPayi = 30;

// Pixels a footer figure's box and its margins take beside the text.
inline constexpr int AltBilgiPayi = 14;

} // namespace grid
