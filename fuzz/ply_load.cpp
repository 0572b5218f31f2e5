// Polygon files of any content, read as the file menus and tweening read them, and a curve
// built through whatever points were read: nothing may be read outside the file's bytes, a
// refused file must leave the polygon it would have replaced, and the spline's arithmetic must
// not overflow for any coordinates a file can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../bench/headless_start.h"
#include "paint/polygon.h"
#include "platform/platform.h"
#include "quiet_messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(8u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input("C:\\F.PLY", data, size);
    kx::Poly poly;
    kx::poly_append(poly, 1, 2, 3);
    const kx::PolyPoint* before = poly.points;
    if (!kx::poly_load("C:\\F.PLY", &poly)) {
        if (poly.count != 1 || poly.points != before) std::abort();
    } else {
        if (poly.count < 0 || poly.mark != kx::kPolyFileMark) std::abort();
        kx::Poly curve;
        const kx::SplineShape shape{int(size % 41) - 20, int(size % 37) - 18, int(size % 29) - 14};
        for (bool closed : {false, true}) {
            kx::spline_poly(poly, closed, kx::kSplineSteps, shape, &curve);
            kx::poly_free(curve);
        }
    }
    kx::poly_free(poly);
    return 0;
}
