#pragma once

// The five-pointed star of the rating symbols: ten outline points in drawing order, in percent
// of the symbol's square cell. The tips stay 10 % clear of the top and bottom edges.

namespace kvt {

inline constexpr int StarPoints[10][2] = {{50, 10}, {65, 40}, {100, 40}, {70, 60}, {85, 90},
                                          {50, 70}, {15, 90}, {30, 60},  {0, 40},  {35, 40}};

} // namespace kvt
