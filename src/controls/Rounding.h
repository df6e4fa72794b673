#pragma once

#include <cmath>

// Positions and sizes computed from fractions are rounded to the nearest
// integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int RoundHalfEven(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    double r;
    if (diff < 0.5)
        r = f;
    else if (diff > 0.5)
        r = f + 1.0;
    else
        r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    return static_cast<int>(r);
}
