// kinetra-flic: looks into FLI files (and FLC files of 320 by 200), takes their frames out as PNG
// pictures and builds FLI files from PNG pictures, with the program's own codec.
//
//   kinetra-flic info FILE.fli
//   kinetra-flic png FILE.fli DIR [--scale N]      (also called extract)
//   kinetra-flic gif FILE.fli OUT.gif [--scale N]  (an animated GIF that loops)
//   kinetra-flic sheet FILE.fli OUT.png [--columns N] [--scale N]
//   kinetra-flic build OUT.fli [--speed N] FRAME.png...
//   kinetra-flic import [--crop] [--speed N] PICTURE... OUT.fli   (PNG, GIF, FLC; every frame)
//   kinetra-flic decode FILE.fli [--repeat N]
//
// Bad input gives one line on standard error and exit code 1 (2 for a wrong command line).
// Inputs must be regular files; an output is never one of the inputs, and one that exists must be
// a regular file, which a symbolic link to it reaches.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/import/animation_import.h"
#include "flic/codec.h"
#include "flic/flc_format.h"
#include "flic/fli_file.h"
#include "flic/flic_source.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/command_files.h"
#include "support/command_options.h"
#include "support/gif_animation.h"
#include "support/pixel_scale.h"
#include "support/png_io.h"

namespace kx {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr uint32_t kArenaParagraphs = (1u << 20) / 16;  // frame buffers come from the allocator

const char kUsage[] =
    "usage: kinetra-flic info FILE.fli\n"
    "       kinetra-flic png FILE.fli DIR [--scale N]\n"
    "       kinetra-flic gif FILE.fli OUT.gif [--scale N]\n"
    "       kinetra-flic sheet FILE.fli OUT.png [--columns N] [--scale N]\n"
    "       kinetra-flic build OUT.fli [--speed N] FRAME.png...\n"
    "       kinetra-flic import [--crop] [--speed N] PICTURE... OUT.fli\n"
    "       kinetra-flic decode FILE.fli [--repeat N]\n"
    "       kinetra-flic --help | --version\n";

const char kAbout[] =
    "Looks into FLI animations, takes their frames out as PNG pictures, GIF animations and\n"
    "sprite sheets, and builds FLI files from pictures, with the program's own codec.\n"
    "--scale N enlarges every pixel to N by N (1 to 8); --speed N is the jiffies between\n"
    "frames (70 a second). See kinetra-flic(1).\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "kinetra-flic: %s\n%s", problem.c_str(), kUsage);
    return kExitUsage;
}

int help() {
    std::printf("%s\n%s", kUsage, kAbout);
    return 0;
}

int version() {
    std::printf("kinetra-flic %s\n", KX_VERSION);
    return 0;
}

int fail(const std::string& problem) {
    std::fprintf(stderr, "kinetra-flic: %s\n", problem.c_str());
    return kExitFailed;
}

// The codec's message boxes become one line each on standard error.
void one_line_box(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += text.back() == ':' ? " " : ": ";
        text += line;
    }
    std::fprintf(stderr, "kinetra-flic: %s\n", text.c_str());
}
bool one_line_question(const Lines& lines) {
    one_line_box(lines);
    return false;
}
int no_choice(const std::string& title, const Lines&) {
    one_line_box({title});
    return 0;
}

// The options the commands share.
const OptionSpec kSpeed{"--speed", true, 0, 65535, "a number of jiffies"};
const OptionSpec kScale{"--scale", true, 1, kMostScale, "a scale"};
const OptionSpec kColumns{"--columns", true, 1, 65535, "a number of columns"};
const OptionSpec kRepeat{"--repeat", true, 1, 1000000, "a count"};
const OptionSpec kCrop{"--crop"};

// A command's arguments; false after the usage for a wrong option.
bool parse_args(const std::vector<std::string>& args, const std::vector<OptionSpec>& options,
                CommandArgs* out) {
    std::string problem;
    if (parse_command_args(args, options, out, &problem)) return true;
    usage(problem);
    return false;
}

// Every input a regular file (or missing, for its reader to say); false after saying why.
bool inputs_readable(const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        std::string problem;
        if (!check_input(input, &problem)) {
            fail(problem);
            return false;
        }
    }
    return true;
}

// The DOS name an output is written to (where its link points); empty after saying why not.
std::string output_name(const std::string& output, const std::vector<std::string>& inputs) {
    std::string target;
    std::string problem;
    if (check_output(output, inputs, &target, &problem)) return dos_name(target);
    fail(problem);
    return "";
}

std::vector<uint8_t> frame_buffer() { return std::vector<uint8_t>(kFrameBufferBytes); }

// A flic file (an FLI, or an FLC of 320 by 200) open for reading frame by frame, with its header;
// closed when it goes.
struct OpenFli {
    FlicSource source;
    bool open = false;
    const FlicHeader& header = source.header;
    std::vector<uint8_t> buffer = frame_buffer();
    explicit OpenFli(const std::string& host) { open = flic_source_open(&source, dos_name(host)); }
    // Reads the next frame; false after reporting what was wrong.
    bool next() {
        uint32_t size = 0;
        const SourceRead read = flic_source_next(&source, buffer.data(), &size);
        if (read == SourceRead::frame) return true;
        flic_source_report(source, read);
        return false;
    }
    const Screen& picture() const { return flic_source_picture(source); }
    // True when bytes are left after the frames read so far: the ring frame.
    bool more() { return flic_source_more(&source); }
};

// ---- info -----------------------------------------------------------------------------------

// "11 (778), 12 (5230)": the chunks of a record as a reader walks them.
std::string chunk_list(const uint8_t* record, uint32_t size) {
    const FrameHeader frame = read_frame_header(record);
    std::string text = std::to_string(frame.chunks) + (frame.chunks == 1 ? " chunk" : " chunks");
    uint32_t at = kFrameHeaderBytes;
    for (int i = 0; i < frame.chunks; ++i) {
        text += i ? ", " : ": ";
        if (size - at < kChunkHeaderBytes) return text + "(missing)";
        const ChunkHeader chunk = read_chunk_header(record + at);
        text += std::to_string(chunk.type) + " (" + std::to_string(chunk.size) + ")";
        if (chunk.size < kChunkHeaderBytes || chunk.size > size - at) {
            return text + " runs past the record";
        }
        at += chunk.size;
    }
    return text;
}

int run_info(const std::vector<std::string>& args) {
    CommandArgs given;
    if (!parse_args(args, {}, &given)) return kExitUsage;
    if (given.names.size() != 1) return usage("info takes one FLI file");
    if (!inputs_readable(given.names)) return kExitFailed;
    OpenFli fli(given.names[0]);
    if (!fli.open) return kExitFailed;
    const FlicHeader& h = fli.header;
    // An FLC's header is shown as the program takes it: its speed in jiffies.
    std::printf("size %u\nmagic 0x%04X\nframes %u\nwidth %u\nheight %u\ndepth %u\nflags %u\n"
                "speed %u\n",
                unsigned(h.size), unsigned(fli.source.flc ? kFlcMagic : h.magic),
                unsigned(h.frames), unsigned(h.width), unsigned(h.height), unsigned(h.depth),
                unsigned(h.flags), unsigned(h.speed));
    for (uint32_t i = 0; i <= h.frames; ++i) {
        const bool ring = i == h.frames;
        if (ring && !fli.more()) {
            std::printf("no ring frame\n");
            break;
        }
        if (!fli.next()) return kExitFailed;
        uint32_t size = 0;
        const uint8_t* record = flic_source_file_record(fli.source, &size);
        const std::string label = ring ? "ring" : "frame " + std::to_string(i + 1);
        std::printf("%s: %u bytes, %s\n", label.c_str(), unsigned(size),
                    chunk_list(record, size).c_str());
    }
    return 0;
}

// ---- extract --------------------------------------------------------------------------------

// Writes one frame as `dir`/frameNNNN.png, enlarged by `scale`; false after saying why.
bool write_frame_png(const std::filesystem::path& dir, uint32_t index, const Screen& shown,
                     int scale, const std::string& input) {
    char file[32];
    std::snprintf(file, sizeof file, "frame%04u.png", unsigned(index + 1));
    const std::string path = (dir / file).string();
    std::string target;
    std::string problem;
    if (!check_output(path, {input}, &target, &problem)) {
        fail(problem);
        return false;
    }
    const std::vector<uint8_t> pixels =
        scale_picture(shown.pixels, kPictureWidth, kPictureHeight, scale);
    if (write_indexed_png(path, pixels.data(), kPictureWidth * scale, kPictureHeight * scale,
                          shown.cmap->rgb.data(), &problem)) {
        return true;
    }
    fail(problem);
    return false;
}

// After a failure part way: how many frames are in the folder.
int stopped_after(uint32_t written, uint32_t frames, const std::string& dir) {
    if (written) {
        std::fprintf(stderr, "kinetra-flic: wrote %u of %u frames into %s\n", unsigned(written),
                     unsigned(frames), dir.c_str());
    }
    return kExitFailed;
}

int run_extract(const std::vector<std::string>& args) {
    CommandArgs given;
    if (!parse_args(args, {kScale}, &given)) return kExitUsage;
    if (given.names.size() != 2) return usage("png takes an FLI file and a folder");
    const std::string& input = given.names[0];
    const std::string& out = given.names[1];
    const int scale = int(given.number(kScale.name, 1));
    if (!inputs_readable({input})) return kExitFailed;
    const std::filesystem::path dir = out;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!std::filesystem::is_directory(dir)) return fail("can't make the folder " + out);
    OpenFli fli(input);
    if (!fli.open) return kExitFailed;
    const uint32_t frames = fli.header.frames;
    HeldPicture first;
    for (uint32_t i = 0; i < frames; ++i) {
        if (!fli.next()) return stopped_after(i, frames, out);
        const Screen& shown = fli.picture();
        if (i == 0) {
            std::copy_n(shown.pixels, kPictureBytes, first.pixels.begin());
            first.map = *shown.cmap;
        }
        if (!write_frame_png(dir, i, shown, scale, input)) return stopped_after(i, frames, out);
    }
    std::printf("extracted %u frames\n", unsigned(frames));
    if (frames == 0 || !fli.more()) {
        std::printf("no ring frame\n");
        return 0;
    }
    if (!fli.next()) return stopped_after(frames, frames, out);
    const Screen& shown = fli.picture();
    long pixels_off = 0;
    for (uint32_t i = 0; i < kPictureBytes; ++i) pixels_off += shown.pixels[i] != first.pixels[i];
    const bool map_same = shown.cmap->rgb == first.map.rgb;
    if (pixels_off == 0 && map_same) {
        std::printf("ring frame turns the last picture back into the first\n");
        return 0;
    }
    return fail("ring frame does not turn the last picture back into the first (" +
                std::to_string(pixels_off) + " pixels" + (map_same ? "" : " and the colours") +
                " differ)");
}

// ---- gif ------------------------------------------------------------------------------------

int run_gif(const std::vector<std::string>& args) {
    CommandArgs given;
    if (!parse_args(args, {kScale}, &given)) return kExitUsage;
    if (given.names.size() != 2) return usage("gif takes an FLI file and a GIF file");
    const std::string& input = given.names[0];
    if (!inputs_readable({input})) return kExitFailed;
    const std::string out = output_name(given.names[1], {input});
    if (out.empty()) return kExitFailed;
    OpenFli fli(input);
    if (!fli.open) return kExitFailed;
    if (fli.header.frames == 0) return fail(input + " has no frames");
    if (!gif_animation_of_flic(&fli.source, out, int(given.number(kScale.name, 1)))) {
        return kExitFailed;
    }
    std::printf("wrote %s: %u frames\n", given.names[1].c_str(), unsigned(fli.header.frames));
    return 0;
}

// ---- sheet ----------------------------------------------------------------------------------

// Most readers and viewers take pictures up to this many pixels a side.
constexpr long kMostSheetSide = 65535;

struct SheetLayout {
    int columns = 1;
    int rows = 1;
    int scale = 1;
    long width() const { return long(columns) * kPictureWidth * scale; }
    long height() const { return long(rows) * kPictureHeight * scale; }
};

// Without --columns the sheet is as near square in frames as it can be.
SheetLayout sheet_layout(uint32_t frames, const CommandArgs& given) {
    SheetLayout layout;
    int columns = 1;
    while (uint64_t(columns) * uint64_t(columns) < frames) ++columns;
    layout.columns = int(given.number(kColumns.name, unsigned(columns)));
    layout.rows = int((frames + uint32_t(layout.columns) - 1) / uint32_t(layout.columns));
    layout.scale = int(given.number(kScale.name, 1));
    return layout;
}

// Reads every frame once: whether all of them show the first frame's colours, so that the sheet
// can be an indexed picture on those. False after the codec said what was wrong.
bool frames_share_colours(const std::string& input, bool* one_map) {
    OpenFli fli(input);
    if (!fli.open) return false;
    ColorMap first;
    *one_map = true;
    for (uint32_t i = 0; i < fli.header.frames; ++i) {
        if (!fli.next()) return false;
        const ColorMap& map = *fli.picture().cmap;
        if (i == 0) first = map;
        *one_map = *one_map && map.rgb == first.rgb;
    }
    return true;
}

// The frames of one row of the sheet, as they are shown, each with its colours.
struct SheetRow {
    std::vector<uint8_t> pixels;
    std::vector<ColorMap> maps;
    explicit SheetRow(int columns)
        : pixels(size_t(columns) * kPictureBytes), maps(size_t(columns)) {}
};

// One line of the sheet: line `y` of the enlarged frames side by side, as indices or as RGB.
void sheet_line(const SheetRow& row, const SheetLayout& layout, bool indexed, int y,
                std::vector<uint8_t>* line) {
    const int bytes_per_pixel = indexed ? 1 : 3;
    const size_t cell_bytes = size_t(kPictureWidth * layout.scale * bytes_per_pixel);
    std::vector<uint8_t> rgb(kPictureWidth * 3);
    for (int c = 0; c < layout.columns; ++c) {
        const uint8_t* source = row.pixels.data() + size_t(c) * kPictureBytes +
                                size_t(y / layout.scale) * kPictureWidth;
        if (!indexed) {
            const ColorMap& map = row.maps[size_t(c)];
            for (int x = 0; x < kPictureWidth; ++x) {
                for (int k = 0; k < 3; ++k)
                    rgb[size_t(x * 3 + k)] = widen_component(map.rgb[source[x] * 3u + k]);
            }
            source = rgb.data();
        }
        scale_row(source, kPictureWidth, bytes_per_pixel, layout.scale,
                  line->data() + size_t(c) * cell_bytes);
    }
}

// Writes the frames row after row of the sheet, holding one row of frames at a time. Cells past
// the last frame are colour 0 of the first frame.
bool write_sheet(OpenFli& fli, const SheetLayout& layout, bool indexed, const std::string& out) {
    ColorMap first_map;
    SheetRow row(layout.columns);
    PngRowWriter png;
    std::vector<uint8_t> line(size_t(layout.width()) * (indexed ? 1 : 3));
    uint32_t frame = 0;
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c, ++frame) {
            uint8_t* cell = row.pixels.data() + size_t(c) * kPictureBytes;
            if (frame >= fli.header.frames) {
                std::fill_n(cell, kPictureBytes, 0);
                row.maps[size_t(c)] = first_map;
                continue;
            }
            if (!fli.next()) return false;
            const Screen& shown = fli.picture();
            std::copy_n(shown.pixels, kPictureBytes, cell);
            row.maps[size_t(c)] = *shown.cmap;
            if (frame > 0) continue;
            first_map = *shown.cmap;
            if (!png.begin(out, int(layout.width()), int(layout.height()),
                           indexed ? first_map.rgb.data() : nullptr)) {
                return false;
            }
        }
        for (int y = 0; y < kPictureHeight * layout.scale; ++y) {
            sheet_line(row, layout, indexed, y, &line);
            if (!png.row(line.data())) return false;
        }
    }
    return png.finish();
}

int run_sheet(const std::vector<std::string>& args) {
    CommandArgs given;
    if (!parse_args(args, {kColumns, kScale}, &given)) return kExitUsage;
    if (given.names.size() != 2) return usage("sheet takes an FLI file and a PNG file");
    const std::string& input = given.names[0];
    if (!inputs_readable({input})) return kExitFailed;
    const std::string out = output_name(given.names[1], {input});
    if (out.empty()) return kExitFailed;
    OpenFli fli(input);
    if (!fli.open) return kExitFailed;
    if (fli.header.frames == 0) return fail(input + " has no frames");
    bool one_map = true;
    if (!frames_share_colours(input, &one_map)) return kExitFailed;
    const SheetLayout layout = sheet_layout(fli.header.frames, given);
    if (layout.width() > kMostSheetSide || layout.height() > kMostSheetSide) {
        return fail("the sheet would be " + std::to_string(layout.width()) + " by " +
                    std::to_string(layout.height()) + " pixels, more than " +
                    std::to_string(kMostSheetSide) +
                    " a side; give other --columns or a smaller --scale");
    }
    if (!write_sheet(fli, layout, one_map, out)) return kExitFailed;
    std::printf("wrote %s: %u frames, %d by %d, %ld by %ld pixels%s\n", given.names[1].c_str(),
                unsigned(fli.header.frames), layout.columns, layout.rows, layout.width(),
                layout.height(), one_map ? "" : " in RGB (the frames' colours differ)");
    return 0;
}

// ---- build ----------------------------------------------------------------------------------

// The reader's library speaks for itself on standard error about files that are not PNG files at
// all, so those are told apart here first by their signature. A file that does not open is left to
// the reader, which says so.
bool opens_without_png_signature(const std::string& path) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    uint8_t start[8] = {};
    in.read(reinterpret_cast<char*>(start), sizeof start);
    return in.gcount() != sizeof start || !std::equal(start, start + 8, kSignature);
}

bool is_picture_sized(const std::string& path, const IndexedImage& image, std::string* problem) {
    if (image.width == kPictureWidth && image.height == kPictureHeight) return true;
    *problem = path + " is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               ", not 320x200";
    return false;
}

// Checks what a picture's header shows: a readable indexed-colour PNG of 320x200.
bool check_frame_png(const std::string& path, IndexedImage* image, std::string* problem) {
    if (opens_without_png_signature(path)) {
        *problem = path + " is not a readable PNG file";
        return false;
    }
    return read_indexed_png_header(path, image, problem) && is_picture_sized(path, *image, problem);
}

// One picture of the build, read into buffers it keeps from frame to frame.
struct BuildFrame {
    IndexedImage image;
    ColorMap map;
};

// Reads a picture whose header was checked; false (and a problem) when its data is damaged or it
// changed since.
bool read_build_frame(const std::string& path, BuildFrame* frame, std::string* problem) {
    if (!read_indexed_png(path, &frame->image, problem) ||
        !is_picture_sized(path, frame->image, problem)) {
        return false;
    }
    std::copy(frame->image.palette.begin(), frame->image.palette.end(), frame->map.rgb.begin());
    return true;
}

// Reads picture i of a build into a frame; false with the problem.
using FrameReader = std::function<bool(size_t i, BuildFrame* frame, std::string* problem)>;

// Writes `count` pictures as frames as they are read, holding only the first, the previous and
// the current picture, so memory stays the same whatever the number of frames. A picture that
// cannot be read abandons the file, leaving whatever had the name before.
int write_frames(const std::string& name, size_t count, uint16_t speed, const FrameReader& read) {
    std::vector<uint8_t> buffer = frame_buffer();
    BuildFrame first;
    BuildFrame previous;
    BuildFrame current;
    std::string problem;
    if (!read(0, &first, &problem)) return fail(problem);
    if (!fli_write_open_replacing(buffer.data(), name, first.image.pixels.data(), &first.map,
                                  speed)) {
        return kExitFailed;
    }
    const BuildFrame* last = &first;
    for (size_t i = 1; i < count; ++i) {
        if (!read(i, &current, &problem)) {
            fli_write_abandon();
            return fail(problem);
        }
        if (!fli_write_delta(buffer.data(), last->image.pixels.data(), &last->map,
                             current.image.pixels.data(), &current.map)) {
            return kExitFailed;
        }
        std::swap(previous, current);
        last = &previous;
    }
    if (!fli_write_ring(buffer.data(), last->image.pixels.data(), &last->map,
                        first.image.pixels.data(), &first.map)) {
        return kExitFailed;
    }
    return 0;
}

int run_build(const std::vector<std::string>& args) {
    CommandArgs given;
    if (!parse_args(args, {kSpeed}, &given)) return kExitUsage;
    if (given.names.size() < 2) return usage("build takes an FLI file and PNG frames");
    const std::vector<std::string> pngs(given.names.begin() + 1, given.names.end());
    if (!inputs_readable(pngs)) return kExitFailed;
    const std::string out = output_name(given.names[0], pngs);
    if (out.empty()) return kExitFailed;
    // Every picture's header is checked before the file is begun, and the file is written beside
    // its name and takes its place only when whole, so a bad picture leaves nothing behind.
    IndexedImage header;
    for (const std::string& png : pngs) {
        std::string problem;
        if (!check_frame_png(png, &header, &problem)) return fail(problem);
    }
    const int code = write_frames(out, pngs.size(), uint16_t(given.number(kSpeed.name, 5)),
                                  [&](size_t i, BuildFrame* frame, std::string* problem) {
                                      return read_build_frame(pngs[i], frame, problem);
                                  });
    if (code != 0) return code;
    std::printf("wrote %s: %zu frames and the ring frame\n", given.names[0].c_str(), pngs.size());
    return 0;
}

// ---- import --------------------------------------------------------------------------------

int run_import(const std::vector<std::string>& args) {
    CommandArgs given;
    if (!parse_args(args, {kCrop, kSpeed}, &given)) return kExitUsage;
    if (given.names.size() < 2) return usage("import takes pictures and an FLI file");
    const ImportFit fit = given.has(kCrop.name) ? ImportFit::crop : ImportFit::fit;
    // Without --speed the flic takes the speed of the first animation.
    const int speed = given.has(kSpeed.name) ? int(given.number(kSpeed.name, 0)) : -1;
    const std::vector<std::string> names(given.names.begin(), given.names.end() - 1);
    if (!inputs_readable(names)) return kExitFailed;
    const std::string out = output_name(given.names.back(), names);
    if (out.empty()) return kExitFailed;
    std::vector<std::string> dos_names;
    for (const std::string& name : names) dos_names.push_back(dos_name(name));
    ImportProblem problem;
    const int frames = import_to_fli(dos_names, fit, speed, out, &problem);
    if (frames == 0) {
        return problem.why.empty() ? kExitFailed : fail(names[problem.file] + " " + problem.why);
    }
    std::printf("wrote %s: %d frames and the ring frame\n", given.names.back().c_str(), frames);
    return 0;
}

// ---- decode ---------------------------------------------------------------------------------

// Decodes every frame of the file, ring frame included, `repeat` times, and says how long that
// took; used to compare the decoder's speed with other readers of the same file.
int run_decode(const std::vector<std::string>& args) {
    CommandArgs given;
    if (!parse_args(args, {kRepeat}, &given)) return kExitUsage;
    if (given.names.size() != 1) return usage("decode takes one FLI file");
    const std::string& file = given.names[0];
    const unsigned long repeat = given.number(kRepeat.name, 1);
    if (!inputs_readable({file})) return kExitFailed;
    unsigned long decoded = 0;
    const auto start = std::chrono::steady_clock::now();
    for (unsigned long r = 0; r < repeat; ++r) {
        OpenFli fli(file);
        if (!fli.open) return kExitFailed;
        for (uint32_t i = 0; i < fli.header.frames || (i == fli.header.frames && fli.more());
             ++i) {
            if (!fli.next()) return kExitFailed;
            ++decoded;
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("decoded %lu frames in %.3f ms (%.2f us per frame)\n", decoded, ms,
                decoded ? ms * 1000 / double(decoded) : 0.0);
    return 0;
}

struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
};
constexpr std::array<Command, 8> kCommands{{
    {"info", run_info},
    {"png", run_extract},
    {"gif", run_gif},
    {"sheet", run_sheet},
    {"extract", run_extract},  // the older name of png
    {"build", run_build},
    {"import", run_import},
    {"decode", run_decode},
}};

}  // namespace
}  // namespace kx

int main(int argc, char** argv) {
    kx::install_backend(kx::headless::backend());
    kx::install_message_handlers({kx::one_line_box, kx::one_line_question, kx::no_choice});
    std::error_code error;
    kx::set_program_home(std::filesystem::current_path(error).string());
    uint8_t* arena = kx::dos_allocate(kx::kArenaParagraphs);
    if (!arena) return kx::fail("not enough memory");
    kx::mem_add_block(arena, kx::kArenaParagraphs);

    if (argc < 2) return kx::usage("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") return kx::help();
    if (command == "--version") return kx::version();
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const kx::Command& c : kx::kCommands) {
        if (command == c.name) return c.run(args);
    }
    return kx::usage("unknown command " + command);
}
