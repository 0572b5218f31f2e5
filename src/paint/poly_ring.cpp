// The rings of points every polygon is made of, and the current polygon the tools build.
#include <new>

#include "base/memory.h"
#include "input/input.h"
#include "paint/polygon.h"

namespace kx {
namespace {

// Shared state: shape builders free this ring before storing a new one, and finish_poly frees it
// once painted.
Poly the_current_poly;

PolyPoint* new_point(int x, int y, int z) {
    void* block = mem_alloc_reported_small(uint16_t(sizeof(PolyPoint)));
    if (!block) return nullptr;
    return new (block) PolyPoint{nullptr, int16_t(x), int16_t(y), int16_t(z)};
}

// Takes count - 1 steps from the first point, so 3 points need 2 steps; an empty ring gives its
// null pointer back.
PolyPoint* last_point(const Poly& poly) {
    PolyPoint* p = poly.points;
    for (int i = 1; i < poly.count; ++i) p = p->next;
    return p;
}

}  // namespace

Poly& current_poly() {
    return the_current_poly;
}

// An empty ring ignores after and links the new point to itself; otherwise after must belong to
// this ring. On a failed allocation the ring stays unchanged.
PolyPoint* poly_insert_after(Poly& poly, PolyPoint* after, int x, int y, int z) {
    PolyPoint* p = new_point(x, y, z);
    if (!p) return nullptr;
    if (!poly.points) {
        p->next = p;
        poly.points = p;
    } else {
        p->next = after->next;
        after->next = p;
    }
    ++poly.count;
    return p;
}

PolyPoint* poly_append(Poly& poly, int x, int y, int z) {
    return poly_insert_after(poly, poly.points ? last_point(poly) : nullptr, x, y, z);
}

PolyPoint* poly_prepend(Poly& poly, int x, int y, int z) {
    PolyPoint* p = poly_append(poly, x, y, z);
    // The gap after the last point is also the gap before the first, so moving the start makes the
    // appended point first.
    if (p) poly.points = p;
    return p;
}

PolyPoint* poly_add_point() {
    const InputState& in = input_state();
    return poly_append(the_current_poly, in.x, in.y, 0);
}

void poly_drop_last(Poly& poly) {
    if (poly.count <= 0 || !poly.points) return;
    if (poly.count == 1) {
        mem_free(poly.points);
        poly.points = nullptr;
        poly.count = 0;
        return;
    }
    PolyPoint* before = poly.points;
    // Stops at the second to last point: with 4 points, two steps lead from point 0 to point 2.
    for (int i = 2; i < poly.count; ++i) before = before->next;
    PolyPoint* last = before->next;
    before->next = poly.points;
    mem_free(last);
    --poly.count;
}

void poly_free(Poly& poly) {
    PolyPoint* p = poly.points;
    // The count ends the walk, since a ring has no null link.
    for (int i = 0; i < poly.count && p; ++i) {
        PolyPoint* next = p->next;
        mem_free(p);
        p = next;
    }
    poly.count = 0;
    poly.points = nullptr;
}

PolyPoint* poly_point_at(const Poly& poly, int position) {
    PolyPoint* p = poly.points;
    // Positions wrap, so 7 in a ring of 5 gives point 2; the count must not be 0.
    for (int i = position % poly.count; i > 0; --i) p = p->next;
    return p;
}

}  // namespace kx
