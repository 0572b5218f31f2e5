/*
 * Keeps one optics path in memory as a polygon, with a scratch file as its stored copy. Setting a
 * path saves it and reads it back, so both hold the same points, and loading first drops the old
 * ones. The walk flattens the path into points, through a spline for path type 0.
 */
#include "time/optics/optics_path.h"

#include "base/file_services.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "paint/polygon.h"
#include "time/optics/optics_fields.h"

namespace kx {
namespace {

Poly path;

const std::string& path_file() {
    return scratch_file(ScratchFile::optics_path);
}

bool path_closed() {
    return settings.get(field::path_closed) != 0;
}

void append_ring(const Poly& ring, std::vector<Vec3>* out) {
    const PolyPoint* p = ring.points;
    for (int i = 0; i < ring.count && p; ++i, p = p->next) out->push_back({p->x, p->y, p->z});
}

}  // namespace

bool load_optics_path() {
    drop_optics_path();
    if (!file_exists(path_file())) return false;
    return poly_load(path_file(), &path) && path.count > 0;
}

bool optics_has_path() {
    return path.count > 0 && path.points != nullptr;
}

const Poly& optics_path_poly() {
    return path;
}

std::vector<Vec3> optics_path_walk() {
    std::vector<Vec3> walk;
    if (!optics_has_path()) return walk;
    const bool closed = path_closed();
    Poly curve;
    // If the spline cannot be made, the plain points are used instead.
    if (settings.get(field::path_type) == 0 &&
        spline_poly(path, closed, kSplineSteps, spline_shape_setting(), &curve)) {
        append_ring(curve, &walk);
        poly_free(curve);
    } else {
        append_ring(path, &walk);
    }
    // Repeating the first point closes the loop: four points give five.
    if (closed && !walk.empty()) walk.push_back(walk.front());
    return walk;
}

void drop_optics_path() {
    poly_free(path);
}

void delete_optics_path() {
    drop_optics_path();
    if (file_exists(path_file())) file_delete(path_file());
}

// The old path is freed first, so p must not be the polygon returned by optics_path_poly().
bool set_optics_path(const Poly& p) {
    drop_optics_path();
    if (!poly_save(path_file(), p)) return false;
    return load_optics_path();
}

}  // namespace kx
