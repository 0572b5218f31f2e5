// Screen records: creation, copies, exchanges, clears and the standing screens.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/memory.h"
#include "base/messages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx {
namespace {

bool aligned16(const void* p) { return reinterpret_cast<uintptr_t>(p) % 16 == 0; }

// Writes 64000 pixels whatever the screen's size, so it needs a full 320 by 200 screen. The seeds
// used here give different pictures and maps, and map values stay within 0 to 63.
void fill_pattern(Screen* s, int seed) {
    for (int i = 0; i < 64000; ++i) s->pixels[i] = uint8_t(i * seed + 1);
    for (int i = 0; i < 768; ++i) s->cmap->rgb[i] = uint8_t((i + seed) % 64);
}

TEST(Screen, CreateLaysOutOneBlock) {
    test::ensure_arena();
    // Later counts are compared with this starting value, so the test does not depend on what the
    // arena already holds.
    const uint32_t blocks = mem_allocated_blocks();
    // Widths such as 7 and 33 show that rows are not padded (row_bytes equals the width) while the
    // pixels still start on a 16-byte boundary.
    for (auto [w, h] : {std::pair<uint16_t, uint16_t>{7, 3}, {320, 200}, {1, 1}, {33, 17}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen* s = screen_create(w, h);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->x, 0);
        EXPECT_EQ(s->y, 0);
        EXPECT_EQ(s->width, w);
        EXPECT_EQ(s->height, h);
        EXPECT_EQ(s->row_bytes, w);
        EXPECT_EQ(s->spare, 0);
        EXPECT_TRUE(aligned16(s->pixels));
        // The colour map sits between the record and the pixels, inside the same block.
        const uint8_t* cmap = reinterpret_cast<const uint8_t*>(s->cmap);
        EXPECT_GE(cmap, reinterpret_cast<const uint8_t*>(s) + sizeof(Screen));
        EXPECT_LE(cmap + sizeof(ColorMap), s->pixels);
        EXPECT_EQ(mem_allocated_blocks(), blocks + 1);
        // The pixels and at least 256 spare bytes after them can be written.
        std::memset(s->pixels, 0xAB, size_t(w) * h + 256);
        s->cmap->rgb.fill(0xCD);
        screen_free(s);
        EXPECT_EQ(mem_allocated_blocks(), blocks);
    }
    screen_free(nullptr);
    EXPECT_EQ(mem_allocated_blocks(), blocks);
}

TEST(Screen, CreateFailsQuietlyWhenMemoryIsShort) {
    test::ensure_arena(60u << 10);  // too small for a full screen and its colour map
    EXPECT_EQ(screen_create_full(), nullptr);
    Screen* small = screen_create(100, 100);
    ASSERT_NE(small, nullptr);
    // The small screen takes about 11000 of the 61440 bytes, so a second one of its size would
    // fit. The expected null rests on a clone asking for more than its source's size.
    EXPECT_EQ(screen_clone(small), nullptr);
    // The failed requests leave nothing allocated, so only the small screen counts.
    EXPECT_EQ(mem_allocated_blocks(), 1u);
    EXPECT_TRUE(message_log().empty());
    screen_free(small);
}

TEST(Screen, CloneCopyAndShareHeader) {
    test::ensure_arena();
    Screen* a = screen_create_full();
    ASSERT_NE(a, nullptr);
    fill_pattern(a, 3);
    // A nonzero x shows that the clone does not take over its source's position: b->x is 0 below.
    a->x = 5;
    Screen* b = screen_clone(a);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->pixels, a->pixels);
    EXPECT_EQ(0, std::memcmp(b->pixels, a->pixels, 64000));
    EXPECT_EQ(b->cmap->rgb, a->cmap->rgb);
    EXPECT_EQ(b->x, 0);

    Screen shared;
    // Values set beforehand prove that the call resets the position and spare rather than leaving
    // them as they were.
    shared.x = 9;
    shared.y = -4;
    shared.spare = 77;
    screen_share_header(a, &shared);
    EXPECT_EQ(shared.pixels, a->pixels);
    EXPECT_EQ(shared.cmap, a->cmap);
    EXPECT_EQ(shared.width, 320);
    EXPECT_EQ(shared.height, 200);
    EXPECT_EQ(shared.row_bytes, 320);
    EXPECT_EQ(shared.x, 0);
    EXPECT_EQ(shared.y, 0);
    EXPECT_EQ(shared.spare, 0);
    // shared uses a's pixels and map and has no block of its own, so only a and b are freed.
    screen_free(a);
    screen_free(b);
}

TEST(Screen, SwapAndExclusiveOrWholeScreens) {
    test::ensure_arena();
    Screen* a = screen_create_full();
    Screen* b = screen_create_full();
    ASSERT_TRUE(a && b);
    fill_pattern(a, 3);
    fill_pattern(b, 11);
    std::vector<uint8_t> pa(a->pixels, a->pixels + 64000), pb(b->pixels, b->pixels + 64000);
    // Copied by value, since after the swap a's map reads as b's did and the other way round.
    const ColorMap ca = *a->cmap, cb = *b->cmap;

    swap_screens(a, b);
    EXPECT_EQ(std::vector<uint8_t>(a->pixels, a->pixels + 64000), pb);
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 64000), pa);
    EXPECT_EQ(a->cmap->rgb, cb.rgb);
    EXPECT_EQ(b->cmap->rgb, ca.rgb);

    // b becomes the difference against a, and a second exclusive-or turns it back.
    xor_screens(a, b);
    // After the swap a holds pb and b holds pa, so b's new pixels are pa ^ pb; applying pb again
    // leaves pa.
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(b->pixels[i], pa[i] ^ pb[i]) << i;
    // Only the pixels are combined; b's map keeps the colours it got from the swap.
    EXPECT_EQ(b->cmap->rgb, ca.rgb);
    xor_screens(a, b);
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 64000), pa);
    screen_free(a);
    screen_free(b);
}

TEST(Screen, ClearAndZeroCoverRowBytesTimesHeight) {
    test::ensure_arena();
    struct Case {
        uint16_t w, h;
    };
    for (Case c : {Case{320, 200}, Case{3, 3}, Case{7, 1}, Case{16, 5}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen* s = screen_create(c.w, c.h);
        ASSERT_NE(s, nullptr);
        // Odd counts, 9 for 3 by 3 and 7 for 7 by 1, test the tail of a clear that writes more
        // than a byte at a time.
        const size_t n = size_t(c.w) * c.h;
        // The four guard bytes past the last pixel fall in the spare bytes that follow a screen's
        // pixels, so writing them is allowed.
        std::memset(s->pixels, 1, n + 4);
        clear_screen(s, 0xC3);
        // Every pixel, the last one of an odd count too, and nothing after them.
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(s->pixels[i], 0xC3) << i;
        for (size_t i = n; i < n + 4; ++i) ASSERT_EQ(s->pixels[i], 1) << i;
        zero_screen(s);
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(s->pixels[i], 0) << i;
        EXPECT_EQ(s->pixels[n], 1);
        screen_free(s);
    }
}

TEST(Screen, MarkUsedColors) {
    std::vector<uint8_t> pixels(64000, 4);
    // Colours placed on the first and last pixels make the test fail if the scan misses either
    // end.
    pixels[0] = 0;
    pixels[63999] = 255;
    pixels[31000] = 17;
    uint8_t table[256];
    // The preset is neither 0 nor 1, so the check shows that all 256 entries are written, those of
    // unused colours too.
    std::memset(table, 0xEE, sizeof table);
    mark_used_colors(pixels.data(), table);
    for (int v = 0; v < 256; ++v) {
        const bool used = v == 0 || v == 4 || v == 17 || v == 255;
        EXPECT_EQ(table[v], used ? 1 : 0) << v;
    }
}

TEST(Screen, StandingScreens) {
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    EXPECT_EQ(display_screen.pixels, backend().display_memory());
    for (const Screen* s : {&display_screen, &undo_screen}) {
        EXPECT_EQ(s->x, 0);
        EXPECT_EQ(s->y, 0);
        EXPECT_EQ(s->width, 320);
        EXPECT_EQ(s->height, 200);
        EXPECT_EQ(s->row_bytes, 320);
        EXPECT_NE(s->cmap, nullptr);
    }
    EXPECT_NE(display_screen.cmap, undo_screen.cmap);
    EXPECT_TRUE(aligned16(undo_screen.pixels));
    std::memset(undo_screen.pixels, 0x5C, 64000);  // the whole store is usable
    EXPECT_EQ(render_screen, &display_screen);
    EXPECT_EQ(swap_screen, nullptr);
    EXPECT_EQ(cel, nullptr);

    // Drawing on the display screen is drawing on what is shown.
    display_screen.pixels[321] = 9;
    EXPECT_EQ(headless::display()[321], 9);
}

TEST(Screen, ShowPaletteLoadsTheRenderScreensMap) {
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    for (int i = 0; i < 768; ++i) display_screen.cmap->rgb[i] = uint8_t(i * 7 % 64);
    show_palette();
    EXPECT_EQ(0, std::memcmp(headless::palette(), display_screen.cmap->rgb.data(), 768));

    // With another screen rendering (the zoom buffer), its map is the one loaded.
    Screen* zoom = screen_create_full();
    ASSERT_NE(zoom, nullptr);
    // Starts at 63 where the display's map starts at 0, so loading the wrong map can't pass.
    for (int i = 0; i < 768; ++i) zoom->cmap->rgb[i] = uint8_t(63 - i % 64);
    render_screen = zoom;
    show_palette();
    EXPECT_EQ(0, std::memcmp(headless::palette(), zoom->cmap->rgb.data(), 768));
    // render_screen is global and has to stop pointing at zoom before zoom is freed.
    render_screen = &display_screen;
    screen_free(zoom);
}

}  // namespace
}  // namespace kx
