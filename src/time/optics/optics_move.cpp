#include "time/optics/optics_move.h"

#include "base/byte_order.h"
#include "base/settings.h"
#include "time/optics/optics_fields.h"

namespace kx {
namespace {

std::vector<OpticsMove> chain;

// The words of a record in file order, after the link slot.
template <typename Move, typename Fn>
void each_word(Move& m, Fn fn) {
    for (auto* v : {&m.spin_center, &m.axis}) {
        fn(v->x);
        fn(v->y);
        fn(v->z);
    }
    fn(m.turn_y);
    fn(m.turn_x);
    fn(m.turn_z);
    fn(m.tilt_a);
    fn(m.tilt_b);
    fn(m.size_center.x);
    fn(m.size_center.y);
    fn(m.size_center.z);
    for (auto* r : {&m.size_x, &m.size_y, &m.size_both}) {
        fn(r->num);
        fn(r->den);
    }
    fn(m.move.x);
    fn(m.move.y);
    fn(m.move.z);
}

}  // namespace

void encode_move(const OpticsMove& move, uint8_t* bytes) {
    // Deliberate: the link slot never holds a pointer, so no file can hand one back.
    put32le(bytes, 0);
    size_t at = 4;
    OpticsMove copy = move;
    each_word(copy, [&](int16_t& w) {
        put16le(bytes + at, uint16_t(w));
        at += 2;
    });
}

OpticsMove decode_move(const uint8_t* bytes) {
    OpticsMove move;
    size_t at = 4;
    each_word(move, [&](int16_t& w) {
        w = int16_t(get16le(bytes + at));
        at += 2;
    });
    // Deliberate: a stretch divides by its denominator, so a 0 from a file becomes 1.
    for (Ratio* r : {&move.size_x, &move.size_y, &move.size_both})
        if (r->den == 0) r->den = 1;
    return move;
}

OpticsMove current_move() {
    return decode_move(&settings.bytes[field::kOpticsMoveOffset]);
}

void set_current_move(const OpticsMove& move) {
    encode_move(move, &settings.bytes[field::kOpticsMoveOffset]);
}

const std::vector<OpticsMove>& move_chain() {
    return chain;
}

void push_completed_move(const OpticsMove& move) {
    chain.push_back(move);
}

void clear_move_chain() {
    chain.clear();
}

}  // namespace kx
