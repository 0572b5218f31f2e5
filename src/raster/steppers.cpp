#include "raster/steppers.h"

#include <cstdlib>

namespace kx {

void line_points(int x0, int y0, int x1, int y1, PlotFn plot) {
    int dx = x1 - x0;
    int dy = y1 - y0;
    int ystep = 1;
    if (dy < 0) {
        dy = -dy;
        ystep = -1;
    }
    int x = x0;
    int y = y0;
    if (dx < 0) {
        dx = -dx;
        ystep = -ystep;
        x = x1;
        y = y1;
    }
    int err = (dx - dy) / 2;
    if (dx >= dy) {
        for (int i = 0; i <= dx; ++i) {
            plot(x, y);
            err -= dy;
            ++x;
            if (err < 0) {
                err += dx;
                y += ystep;
            }
        }
    } else {
        for (int i = 0; i <= dy; ++i) {
            plot(x, y);
            err += dx;
            y += ystep;
            if (err > 0) {
                err -= dy;
                ++x;
            }
        }
    }
}

void circle_points(int cx, int cy, int r, PlotFn plot) {
    int xo = r;
    int yo = 0;
    int err = (-r) / 2;  // truncated toward zero, unlike the disc stepper
    while (xo >= 0) {
        plot(cx + xo, cy + yo);
        plot(cx + xo, cy - yo);
        plot(cx - xo, cy + yo);
        plot(cx - xo, cy - yo);
        if (err < 0) {
            ++yo;
            err += yo;
        } else {
            --xo;
            err -= xo;
        }
    }
}

void circle_spans(int cx, int cy, int r, SpanFn span) {
    int xr = r;
    int yo = 0;
    int err = (-r) >> 1;  // rounded toward minus infinity
    span(cy, cx - xr, cx + xr);
    for (;;) {
        if (err < 0) {
            ++yo;
            span(cy + yo, cx - xr, cx + xr);
            span(cy - yo, cx - xr, cx + xr);
            err += yo;
        } else {
            --xr;
            if (xr < 0) break;
            err -= xr;
        }
    }
}

void sample_line(const uint8_t* src, int src_row_bytes, uint8_t* dst, int n, int x0, int y0,
                 int x1, int y1) {
    const int ax = std::abs(x1 - x0);
    const int ay = std::abs(y1 - y0);
    const int xs = x1 >= x0 ? 1 : -1;
    const int ys = y1 >= y0 ? src_row_bytes : -src_row_bytes;
    // n less half the distance rounded up: the first step lands half a sample in.
    int ex = n + ((-ax) >> 1);
    int ey = n + ((-ay) >> 1);
    // An offset rather than a pointer: after the last sample the position may already have
    // stepped beyond the source, where a pointer must not go.
    ptrdiff_t p = ptrdiff_t(y0) * src_row_bytes + x0;
    for (int i = 0; i < n; ++i) {
        dst[i] = src[p];
        ex -= ax + 1;
        while (ex <= 0) {
            p += xs;
            ex += n;
        }
        ey -= ay + 1;
        while (ey <= 0) {
            p += ys;
            ey += n;
        }
    }
}

}  // namespace kx
