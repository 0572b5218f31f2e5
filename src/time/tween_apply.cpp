// The shape between the start and the end shape at a fraction, and the time operation that
// draws it on a frame.
#include "base/settings.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "time/time_op.h"
#include "time/tween.h"

namespace kx {
namespace {

TweenShapes shapes;

// a + (b - a) times a fraction of 0x4000, truncated. Deliberate: the difference is taken in 32
// bits, so points far apart in a file do not wrap it as a 16-bit product would.
int16_t part_way(int16_t a, int16_t b, int16_t scale) {
    return int16_t(a + (int32_t(b) - int32_t(a)) * scale / kWholeOp);
}

}  // namespace

TweenShapes& tween_shapes() {
    return shapes;
}

bool tween_between(const Poly& start, const Poly& end, int16_t scale, bool closed, Poly* out) {
    poly_free(*out);
    if (start.count <= 0 || !start.points || end.count <= 0 || !end.points) return false;
    const PolyPoint* s = start.points;
    const PolyPoint* e = end.points;
    PolyPoint* last = nullptr;
    for (int i = 0; i < start.count; ++i, s = s->next) {
        last = poly_insert_after(*out, last, part_way(s->x, e->x, scale),
                                 part_way(s->y, e->y, scale), part_way(s->z, e->z, scale));
        if (!last) {
            poly_free(*out);
            return false;
        }
        // A shorter end ring starts again at its first point, which follows its last.
        e = e->next;
    }
    out->closed = closed ? 1 : 0;
    return true;
}

void tween_apply(int16_t, int16_t, int16_t scale) {
    Poly shape;
    // Short of memory, this frame is left as it is.
    if (!tween_between(shapes.start, shapes.end, scale, settings.get(field::closed) != 0, &shape))
        return;
    // Deliberate: a tween frame is painted without being kept as the last polygon drawn, so
    // "KXTEMP.PLY" still holds what the user drew.
    paint_poly(shape, settings.get(field::filled) != 0);
    poly_free(shape);
}

}  // namespace kx
