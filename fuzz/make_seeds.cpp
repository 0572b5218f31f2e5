// Writes the starting corpora of the fuzz targets, made by the program's own writers so that
// every seed is a file the readers accept: temporary flics (a new one and one whose frames were
// edited and written back), picture, cel, mask and GIF files, frame records, palette and colour
// clipboard files, a settings file, text files, polygon files, optics moves and macro recordings,
// and pictures and FLC files made elsewhere for the import. Each target then starts from inputs
// that reach past the first checks instead of having to find them.
//
//     make_fuzz_seeds DIR    writes a folder of seeds for each target into DIR
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <png.h>

#include "../bench/headless_start.h"
#include "../tests/support/flc_writer.h"
#include "base/memory.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "base/settings_file.h"
#include "color/color_clipboard.h"
#include "color/palette_file.h"
#include "color/palette_formats.h"
#include "files/gif.h"
#include "files/side_formats.h"
#include "flic/codec.h"
#include "flic/flc_format.h"
#include "flic/fli_file.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "input/macro.h"
#include "paint/polygon.h"
#include "paint/text/font_file.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "support/gif_animation.h"
#include "support/png_io.h"
#include "time/optics/optics.h"
#include "time/optics/optics_file.h"
#include "ui/text/text_buffer.h"

namespace {

namespace fs = std::filesystem;

// One picture with its colour map, kept outside the allocator.
struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64000);
    kx::ColorMap map;
};

// A black picture with one filled box: small frame records, yet every chunk kind the encoder
// makes for a picture change appears between two of them.
Picture box_picture(int x0, int y0, int width, int height, uint8_t colour) {
    Picture p;
    for (size_t i = 0; i < p.map.rgb.size(); ++i) p.map.rgb[i] = uint8_t((i * 7) % 64);
    for (int y = y0; y < y0 + height; ++y)
        std::memset(&p.pixels[size_t(y) * 320 + size_t(x0)], colour, size_t(width));
    return p;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", what.c_str());
    std::exit(1);
}

void copy_from_drive(const std::string& name, const fs::path& to) {
    std::error_code error;
    fs::copy_file(kx::host_path(name), to, fs::copy_options::overwrite_existing, error);
    if (error) fail("can't copy " + name + " to " + to.string());
}

void write_bytes(const fs::path& to, const uint8_t* bytes, uint32_t size) {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    if (!out) fail("can't write " + to.string());
}

const std::string& temp_file() { return kx::scratch_file(kx::ScratchFile::temp_flic); }

// A new one-frame flic, and a four-frame flic loaded from an FLI whose frames 1 and 2 were then
// painted on and written back, so that its index names records out of file order with a gap.
void make_temp_seeds(const fs::path& dir) {
    if (!kx::temp_create()) fail("can't create a temporary flic");
    kx::temp_close();
    copy_from_drive(temp_file(), dir / "new_flic.flx");

    const std::vector<Picture> pictures = {box_picture(10, 10, 30, 20, 1),
                                           box_picture(40, 30, 30, 20, 2),
                                           box_picture(80, 60, 20, 40, 3),
                                           box_picture(150, 100, 50, 10, 4)};
    std::vector<uint8_t> buffer(kx::kFrameBufferBytes);
    bool ok = kx::fli_write_open(buffer.data(), "C:\\SEED.FLI", pictures[0].pixels.data(),
                                 &pictures[0].map, 4);
    for (size_t i = 1; ok && i < pictures.size(); ++i)
        ok = kx::fli_write_delta(buffer.data(), pictures[i - 1].pixels.data(),
                                 &pictures[i - 1].map, pictures[i].pixels.data(),
                                 &pictures[i].map);
    ok = ok && kx::fli_write_ring(buffer.data(), pictures.back().pixels.data(),
                                  &pictures.back().map, pictures[0].pixels.data(),
                                  &pictures[0].map);
    if (!ok || !kx::temp_load_fli("C:\\SEED.FLI")) fail("can't load a flic of four frames");
    for (int frame : {1, 2}) {
        kx::temp_set_current_frame(frame);
        if (!kx::temp_goto(kx::render_screen, frame)) fail("can't go to an edited frame");
        std::memset(kx::render_screen->pixels + 320 * (5 + 30 * frame), 9 + frame, 200);
        kx::render_screen->cmap->rgb[3 * frame] = 63;
        kx::note_picture_changed();
        if (!kx::temp_flush()) fail("can't write an edited frame back");
    }
    if (!kx::temp_make_ring() || !kx::temp_write_header()) fail("can't finish the edited flic");
    kx::temp_close();
    copy_from_drive(temp_file(), dir / "edited_flic.flx");
}

// A whole picture file, a small cel file placed partly off screen, and a mask file.
void make_picture_seeds(const fs::path& dir) {
    const Picture picture = box_picture(100, 50, 60, 40, 7);
    kx::Screen screen;
    screen.width = 320;
    screen.height = 200;
    screen.row_bytes = 320;
    screen.pixels = const_cast<uint8_t*>(picture.pixels.data());
    screen.cmap = const_cast<kx::ColorMap*>(&picture.map);
    if (!kx::pic_save("C:\\SEED.PIC", screen, false)) fail("can't write a picture file");
    copy_from_drive("C:\\SEED.PIC", dir / "picture.pic");

    kx::Cel* cel = kx::cel_create(12, 8, -4, 195);
    if (!cel) fail("can't make a cel");
    for (uint32_t i = 0; i < 12u * 8u; ++i) cel->pixels[i] = uint8_t(i);
    *cel->cmap = picture.map;
    if (!kx::pic_save("C:\\SEED.CEL", *cel, false)) fail("can't write a cel file");
    kx::cel_free(cel);
    copy_from_drive("C:\\SEED.CEL", dir / "cel.cel");

    kx::mask = static_cast<uint8_t*>(kx::mem_alloc(kx::kMaskBytes));
    if (!kx::mask) fail("can't make a mask");
    for (uint32_t i = 0; i < kx::kMaskBytes; ++i) kx::mask[i] = (i / 40) % 2 ? 0xf0 : 0x00;
    if (!kx::mask_save("C:\\SEED.MSK")) fail("can't write a mask file");
    kx::mask_free();
    copy_from_drive("C:\\SEED.MSK", dir / "mask.msk");
}

// GIF pictures as saved: a box on black, noise that fills the code table and clears it, and the
// box with its descriptor marked interlaced.
void make_gif_seeds(const fs::path& dir) {
    Picture picture = box_picture(100, 50, 60, 40, 7);
    kx::Screen screen;
    screen.width = 320;
    screen.height = 200;
    screen.row_bytes = 320;
    screen.pixels = picture.pixels.data();
    screen.cmap = &picture.map;
    if (!kx::gif_save("C:\\SEED.GIF", screen)) fail("can't write a GIF file");
    copy_from_drive("C:\\SEED.GIF", dir / "box.gif");
    std::ifstream in(dir / "box.gif", std::ios::binary);
    std::vector<uint8_t> interlaced(std::istreambuf_iterator<char>(in), {});
    interlaced[kx::kGifDescriptorAt + 8] |= 0x40;
    write_bytes(dir / "box_interlaced.gif", interlaced.data(), uint32_t(interlaced.size()));

    uint32_t x = 12345;
    for (uint8_t& p : picture.pixels) p = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    if (!kx::gif_save("C:\\SEED.GIF", screen)) fail("can't write a GIF file");
    copy_from_drive("C:\\SEED.GIF", dir / "noise.gif");
}

// Pictures as the import meets them: an indexed PNG as the tools and the script runner write
// them, an RGB PNG, the program's GIF pictures, and an animated GIF as kinetra-flic gif writes it.
void make_import_seeds(const fs::path& dir, const fs::path& gif_seeds) {
    const Picture first = box_picture(100, 50, 60, 40, 7);
    const Picture second = box_picture(120, 70, 60, 40, 9);
    std::string problem;
    if (!kx::write_indexed_png((dir / "indexed.png").string(), first.pixels.data(), 320, 200,
                               first.map.rgb.data(), &problem))
        fail(problem);
    std::vector<uint8_t> rgb(64 * 40 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 64;
    image.height = 40;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, (dir / "rgb.png").c_str(), 0, rgb.data(), 0, nullptr))
        fail("can't write an RGB PNG");
    fs::copy(gif_seeds, dir, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    kx::GifAnimation gif;
    const bool written =
        kx::gif_animation_begin(&gif, "C:\\SEED.GIF", first.pixels.data(), first.map, 5) &&
        kx::gif_animation_frame(&gif, second.pixels.data(), second.map) &&
        kx::gif_animation_frame(&gif, first.pixels.data(), second.map) &&
        kx::gif_animation_finish(&gif);
    if (!written) fail("can't write an animated GIF");
    copy_from_drive("C:\\SEED.GIF", dir / "animated.gif");
}

// FLC files: the program's FLI with an FLC's header (the frame records are the same), and the
// tests' FLC of every chunk kind at the screen's size and at a small one.
void make_flc_seeds(const fs::path& dir, const fs::path& fli) {
    std::ifstream in(fli, std::ios::binary);
    std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
    if (file.size() < kx::kFlicHeaderBytes) fail("no FLI to make an FLC of");
    kx::put16le(&file[4], kx::kFlcMagic);
    kx::put32le(&file[16], 60);  // milliseconds
    kx::put32le(&file[80], kx::kFlicHeaderBytes);
    write_bytes(dir / "fli_records.flc", file.data(), uint32_t(file.size()));
    for (auto [width, height] : {std::pair{320, 200}, std::pair{48, 30}}) {
        const kx::flc_test::Animation a = kx::flc_test::every_chunk_animation(width, height);
        const std::vector<uint8_t> flc = kx::flc_test::flc_file(width, height, 50, a.records, true);
        write_bytes(dir / ("every_chunk_" + std::to_string(width) + ".flc"), flc.data(),
                    uint32_t(flc.size()));
    }
}

// A key frame, a delta frame that moves a box, and a delta frame that changes colours only.
void make_record_seeds(const fs::path& dir) {
    const Picture first = box_picture(20, 20, 40, 30, 5);
    const Picture moved = box_picture(60, 90, 40, 30, 6);
    Picture recoloured = moved;
    recoloured.map.rgb[18] = 0;
    recoloured.map.rgb[200] = 63;
    std::vector<uint8_t> buffer(kx::kFrameBufferBytes);
    auto write_frame = [&](const char* name, const Picture* prev, const Picture& now) {
        const uint32_t size = kx::flic_make_frame(
            buffer.data(), prev ? prev->pixels.data() : nullptr, prev ? &prev->map : nullptr,
            now.pixels.data(), &now.map, prev ? kx::FrameKind::delta : kx::FrameKind::key);
        write_bytes(dir / name, buffer.data(), size);
    };
    write_frame("key_frame.rec", nullptr, first);
    write_frame("moved_box.rec", &first, moved);
    write_frame("colours_only.rec", &moved, recoloured);
}

// A palette file, and colour clipboards of one colour, of 17 and of 256 (stored as count 0).
void make_color_seeds(const fs::path& dir) {
    const Picture picture = box_picture(0, 0, 1, 1, 1);
    if (!kx::palette_file_write("C:\\SEED.COL", picture.map)) fail("can't write a palette file");
    copy_from_drive("C:\\SEED.COL", dir / "palette.col");
    for (size_t count : {size_t(1), size_t(17), size_t(256)}) {
        kx::ColorList colors(count);
        for (size_t i = 0; i < count; ++i)
            colors[i] = {uint8_t(i % 64), uint8_t((i * 3) % 64), uint8_t((i * 5) % 64)};
        if (!kx::clipboard_write(colors)) fail("can't write a colour clipboard");
        copy_from_drive(kx::scratch_file(kx::ScratchFile::cluster),
                        dir / ("clipboard_" + std::to_string(count) + ".ccl"));
    }
}

// The same colours as palettes of other programs, one file of each format.
void make_palette_format_seeds(const fs::path& dir) {
    const Picture picture = box_picture(0, 0, 1, 1, 1);
    for (const char* name : {"SEED.GPL", "SEED.PAL", "SEED.HEX"}) {
        if (!kx::palette_write_any(std::string("C:\\") + name, picture.map))
            fail(std::string("can't write ") + name);
        copy_from_drive(std::string("C:\\") + name, dir / name);
    }
}

// The default settings record as a settings file.
void make_settings_seeds(const fs::path& dir) {
    kx::fill_default_settings(kx::settings);
    if (!kx::settings_save_file("C:\\SEED.SET")) fail("can't write a settings file");
    copy_from_drive("C:\\SEED.SET", dir / "defaults.set");
}

// A short text with carriage returns, and one longer than the buffer holds.
void make_text_seeds(const fs::path& dir) {
    if (!kx::text_set("Kinetra\r\nline two\r\n\tthree")) fail("can't make a text");
    if (!kx::text_save("C:\\SEED.TXT")) fail("can't write a text file");
    copy_from_drive("C:\\SEED.TXT", dir / "short.txt");
    const std::string line = "0123456789abcdefghijklmnopqrstuvwxyz\r\n";
    std::string longer;
    while (longer.size() <= kx::kTextBufferBytes) longer += line;
    write_bytes(dir / "long.txt", reinterpret_cast<const uint8_t*>(longer.data()),
                uint32_t(longer.size()));
    kx::text_buffer_free();
}

// Fonts of the three types: glyphs of widths 1 to 8 for the codes 32 to 127, the kerned one
// with the extra glyph standing in for every tenth code and its strip stored byte-swapped.
std::vector<uint8_t> font_bytes(uint16_t id, uint16_t flags) {
    kx::FontHeader h;
    h.id = id;
    h.first = 32;
    h.last = 127;
    h.max_char_width = 8;
    h.right_offset = 1;
    h.flags = flags;
    h.form_height = 8;
    std::vector<uint16_t> offsets{0};
    for (int c = h.first; c <= h.last; ++c) offsets.push_back(uint16_t(offsets.back() + 1 + c % 8));
    h.form_width = uint16_t((offsets.back() + 8 + 7) / 8);
    std::vector<uint8_t> bytes(kx::kFontHeaderBytes);
    kx::encode_font_header(h, bytes.data());
    auto word = [&](uint16_t w) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    };
    for (uint16_t o : offsets) word(o);
    for (int i = 0; i < h.form_width * h.form_height; ++i) bytes.push_back(uint8_t(i * 37));
    if (id == kx::kFontIdKerned) {
        for (size_t i = 0; i < offsets.size(); ++i)
            word(i % 10 == 9 ? kx::kMissingGlyph : uint16_t(((1 + i % 8) << 8) | uint8_t(-1)));
    }
    return bytes;
}

void make_font_seeds(const fs::path& dir) {
    const struct {
        const char* name;
        uint16_t id, flags;
    } fonts[] = {{"plain.fnt", 0, 0},
                 {"fixed.fnt", kx::kFontIdFixed, 0},
                 {"kerned.fnt", kx::kFontIdKerned, kx::kFontFlagSwapped}};
    for (const auto& f : fonts) {
        const std::vector<uint8_t> bytes = font_bytes(f.id, f.flags);
        kx::LoadedFont check;
        if (!kx::font_parse(bytes.data(), bytes.size(), &check)) fail("made a font it can't read");
        write_bytes(dir / f.name, bytes.data(), uint32_t(bytes.size()));
    }
}

// A closed triangle and an open spiral of 65 points, as the polygon tools keep them.
void make_poly_seeds(const fs::path& dir) {
    kx::Poly& poly = kx::current_poly();
    for (auto [x, y] : {std::pair{10, 10}, {300, 40}, {160, 190}}) kx::poly_append(poly, x, y);
    poly.closed = 1;
    if (!kx::poly_save("C:\\SEED.PLY", poly)) fail("can't write a polygon file");
    copy_from_drive("C:\\SEED.PLY", dir / "triangle.ply");
    if (!kx::make_spiral(160, 100, 64, 0, 1536)) fail("can't make a spiral");
    if (!kx::poly_save("C:\\SEED.PLY", poly)) fail("can't write a polygon file");
    copy_from_drive("C:\\SEED.PLY", dir / "spiral.ply");
    kx::poly_free(poly);
}

// The PULL BACK move alone, and a spin stacked under a stretch and a tilted axis.
void make_optics_seeds(const fs::path& dir) {
    kx::fill_default_settings(kx::settings);
    kx::optics_preset(kx::Preset::pull_back);
    if (!kx::optics_save("C:\\SEED.OPT")) fail("can't write an optics file");
    copy_from_drive("C:\\SEED.OPT", dir / "pull_back.opt");
    kx::optics_preset(kx::Preset::spin);
    kx::optics_continue_move();
    kx::OpticsMove m;
    m.axis = {60, -60, 30};
    m.size_both = {100, 50};
    m.turn_x = 700;
    kx::set_current_move(m);
    if (!kx::optics_save("C:\\SEED.OPT")) fail("can't write an optics file");
    copy_from_drive("C:\\SEED.OPT", dir / "stacked.opt");
    kx::optics_reset_move();
}

// The session both recordings are made of: moves while waiting for input, a press, moves and a
// release while waiting for a click, a key, F3 (a click remembered at a point) and a timed wait.
void record_session() {
    kx::headless::queue_move(40, 30);
    kx::wait_input();
    kx::headless::queue_move(120, 80);
    kx::headless::queue_buttons(kx::kMouseLeft);
    kx::wait_click();
    kx::headless::queue_move(200, 150);
    kx::headless::queue_move(210, 160);
    kx::headless::queue_buttons(0);
    kx::wait_release();
    kx::headless::queue_key('x');
    kx::wait_input();
    kx::headless::queue_key(kx::kKeyF3);
    kx::wait_input();
    kx::headless::queue_wait(40);
    kx::wait_until(kx::jiffies() + 20);
    kx::headless::queue_move(300, 190);
    kx::wait_input();
}

// A recording as fast as the program goes and one that keeps the time between events.
void make_macro_seeds(const fs::path& dir) {
    if (!kx::init_mouse()) fail("no mouse to record");
    kx::install_macro();
    for (const bool realtime : {false, true}) {
        if (!kx::record_start(realtime)) fail("can't start a recording");
        record_session();
        if (!kx::record_end()) fail("can't end a recording");
        copy_from_drive(kx::scratch_file(kx::ScratchFile::macro),
                        dir / (realtime ? "realtime.rec" : "fast.rec"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    kx::harness::start_headless(32u << 20);
    kx::harness::use_temp_home();
    if (!kx::screens_init()) fail("can't set up the screens");
    kx::scratch_files_fill(2);
    const fs::path out = argv[1];
    for (const char* target : {"temp_reopen", "temp_writeback", "pic_load", "fli_decode",
                               "color_files", "settings_load", "text_load", "gif_load", "font_load",
                               "ply_load", "browse_thumbnail", "optics_load", "palette_formats",
                               "macro_play"})
        fs::create_directories(out / target);
    make_temp_seeds(out / "temp_reopen");
    fs::create_directories(out / "flc_read");
    make_flc_seeds(out / "flc_read", kx::host_path("C:\\SEED.FLI"));
    // The write-back starts from the same flics as the reopen.
    fs::copy(out / "temp_reopen", out / "temp_writeback",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    make_picture_seeds(out / "pic_load");
    make_record_seeds(out / "fli_decode");
    // Thumbnails decode the same frame records.
    fs::copy(out / "fli_decode", out / "browse_thumbnail",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    make_color_seeds(out / "color_files");
    make_settings_seeds(out / "settings_load");
    make_text_seeds(out / "text_load");
    make_gif_seeds(out / "gif_load");
    fs::create_directories(out / "picture_import");
    make_import_seeds(out / "picture_import", out / "gif_load");
    make_font_seeds(out / "font_load");
    make_poly_seeds(out / "ply_load");
    make_optics_seeds(out / "optics_load");
    make_palette_format_seeds(out / "palette_formats");
    make_macro_seeds(out / "macro_play");
    return 0;
}
