#pragma once
// What the statistics of the computer players' runs share.

// The normal quantile of a two-sided 95 % interval.
inline constexpr double kZ95 = 1.959963984540054;
