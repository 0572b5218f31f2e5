// A polygon's points as a plain list in ring order, so that a test compares a whole polygon in
// one expectation and a failure prints every point.
#pragma once

#include <utility>
#include <vector>

#include "paint/polygon.h"

namespace kx::test {

using Ring = std::vector<std::pair<int, int>>;

inline Ring ring_points(const Poly& poly) {
    Ring ring;
    const PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next) ring.push_back({p->x, p->y});
    return ring;
}

}  // namespace kx::test
