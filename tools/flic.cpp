// kinetra-flic: looks into FLI files (and FLC files of 320 by 200), takes their frames out as PNG
// pictures and builds FLI files from PNG pictures, with the program's own codec.
//
//   kinetra-flic info FILE.fli
//   kinetra-flic png FILE.fli DIR          (also called extract)
//   kinetra-flic gif FILE.fli OUT.gif      (an animated GIF that loops)
//   kinetra-flic build OUT.fli [--speed N] FRAME.png...
//   kinetra-flic import [--crop] [--speed N] PICTURE... OUT.fli   (PNG, GIF, FLC; every frame)
//   kinetra-flic decode FILE.fli [--repeat N]
//
// Bad input gives one line on standard error and exit code 1 (2 for a wrong command line).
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
#include "support/gif_animation.h"
#include "support/png_io.h"

namespace kx {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr uint32_t kArenaParagraphs = (1u << 20) / 16;  // frame buffers come from the allocator

const char kUsage[] =
    "usage: kinetra-flic info FILE.fli\n"
    "       kinetra-flic png FILE.fli DIR\n"
    "       kinetra-flic gif FILE.fli OUT.gif\n"
    "       kinetra-flic build OUT.fli [--speed N] FRAME.png...\n"
    "       kinetra-flic import [--crop] [--speed N] PICTURE... OUT.fli\n"
    "       kinetra-flic decode FILE.fli [--repeat N]\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "kinetra-flic: %s\n%s", problem.c_str(), kUsage);
    return kExitUsage;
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

// Drive C: is the current folder, so names inside it stay as given (and messages show them as
// typed). Drive C: ends at the current folder, where ".." stays, so names that climb above it go
// through drive E:, the host's root, like absolute names and names that would read as a drive.
std::string dos_name(const std::string& host) {
    const std::filesystem::path path(host);
    const std::filesystem::path normal = path.lexically_normal();
    const bool names_a_drive = host.size() >= 2 && host[1] == ':';
    const bool inside_current = path.is_relative() && !names_a_drive &&
                                (normal.empty() || *normal.begin() != "..");
    if (!inside_current) return dos_name_of_host(host);
    std::string name = host;
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

bool parse_number(const std::string& text, unsigned long max, unsigned long* out) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end || text[0] == '-' || value > max) return false;
    *out = value;
    return true;
}

struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kPictureBytes, 0);
    ColorMap map;
    Screen screen;
    Picture() {
        screen.width = kPictureWidth;
        screen.height = kPictureHeight;
        screen.row_bytes = kPictureWidth;
        screen.pixels = pixels.data();
        screen.cmap = &map;
    }
    Picture(const Picture&) = delete;
};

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
    if (args.size() != 1) return usage("info takes one FLI file");
    OpenFli fli(args[0]);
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

int run_extract(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage("extract takes an FLI file and a folder");
    const std::filesystem::path dir = args[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!std::filesystem::is_directory(dir)) return fail("can't make the folder " + args[1]);
    OpenFli fli(args[0]);
    if (!fli.open) return kExitFailed;
    Picture first;
    for (uint32_t i = 0; i < fli.header.frames; ++i) {
        if (!fli.next()) return kExitFailed;
        const Screen& shown = fli.picture();
        if (i == 0) {
            std::copy_n(shown.pixels, kPictureBytes, first.pixels.begin());
            first.map = *shown.cmap;
        }
        char file[32];
        std::snprintf(file, sizeof file, "frame%04u.png", unsigned(i + 1));
        std::string problem;
        if (!write_indexed_png((dir / file).string(), shown.pixels, kPictureWidth,
                               kPictureHeight, shown.cmap->rgb.data(), &problem)) {
            return fail(problem);
        }
    }
    std::printf("extracted %u frames\n", unsigned(fli.header.frames));
    if (fli.header.frames == 0 || !fli.more()) {
        std::printf("no ring frame\n");
        return 0;
    }
    if (!fli.next()) return kExitFailed;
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
    if (args.size() != 2) return usage("gif takes an FLI file and a GIF file");
    OpenFli fli(args[0]);
    if (!fli.open) return kExitFailed;
    if (fli.header.frames == 0) return fail(args[0] + " has no frames");
    GifAnimation gif;
    for (uint32_t i = 0; i < fli.header.frames; ++i) {
        if (!fli.next()) {
            gif_animation_abandon(&gif);
            return kExitFailed;
        }
        const Screen& shown = fli.picture();
        const bool written =
            i == 0 ? gif_animation_begin(&gif, dos_name(args[1]), shown.pixels, *shown.cmap,
                                         fli.header.speed)
                   : gif_animation_frame(&gif, shown.pixels, *shown.cmap);
        if (!written) return kExitFailed;
    }
    if (!gif_animation_finish(&gif)) return kExitFailed;
    std::printf("wrote %s: %u frames\n", args[1].c_str(), unsigned(fli.header.frames));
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
    std::string out;
    unsigned long speed = 5;
    std::vector<std::string> pngs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--speed") {
            if (i + 1 == args.size() || !parse_number(args[i + 1], 65535, &speed)) {
                return usage("--speed needs a number of jiffies from 0 to 65535");
            }
            ++i;
        } else if (out.empty()) {
            out = args[i];
        } else {
            pngs.push_back(args[i]);
        }
    }
    if (out.empty() || pngs.empty()) return usage("build takes an FLI file and PNG frames");
    // Every picture's header is checked before the file is begun, and the file is written beside
    // its name and takes its place only when whole, so a bad picture leaves nothing behind.
    IndexedImage header;
    for (const std::string& png : pngs) {
        std::string problem;
        if (!check_frame_png(png, &header, &problem)) return fail(problem);
    }
    const int code = write_frames(dos_name(out), pngs.size(), uint16_t(speed),
                                  [&](size_t i, BuildFrame* frame, std::string* problem) {
                                      return read_build_frame(pngs[i], frame, problem);
                                  });
    if (code != 0) return code;
    std::printf("wrote %s: %zu frames and the ring frame\n", out.c_str(), pngs.size());
    return 0;
}

// ---- import --------------------------------------------------------------------------------

int run_import(const std::vector<std::string>& args) {
    ImportFit fit = ImportFit::fit;
    int speed = -1;  // from the first animation
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        unsigned long value = 0;
        if (args[i] == "--crop") {
            fit = ImportFit::crop;
        } else if (args[i] == "--speed") {
            if (i + 1 == args.size() || !parse_number(args[i + 1], 65535, &value)) {
                return usage("--speed needs a number of jiffies from 0 to 65535");
            }
            speed = int(value);
            ++i;
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() < 2) return usage("import takes pictures and an FLI file");
    const std::string out = names.back();
    names.pop_back();
    std::vector<std::string> dos_names;
    for (const std::string& name : names) dos_names.push_back(dos_name(name));
    ImportProblem problem;
    const int frames = import_to_fli(dos_names, fit, speed, dos_name(out), &problem);
    if (frames == 0) {
        return problem.why.empty() ? kExitFailed : fail(names[problem.file] + " " + problem.why);
    }
    std::printf("wrote %s: %d frames and the ring frame\n", out.c_str(), frames);
    return 0;
}

// ---- decode ---------------------------------------------------------------------------------

// Decodes every frame of the file, ring frame included, `repeat` times, and says how long that
// took; used to compare the decoder's speed with other readers of the same file.
int run_decode(const std::vector<std::string>& args) {
    unsigned long repeat = 1;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--repeat") {
            if (i + 1 == args.size() || !parse_number(args[i + 1], 1000000, &repeat) || !repeat) {
                return usage("--repeat needs a count from 1 up");
            }
            ++i;
        } else if (file.empty()) {
            file = args[i];
        } else {
            return usage("decode takes one FLI file");
        }
    }
    if (file.empty()) return usage("decode takes one FLI file");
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
constexpr std::array<Command, 7> kCommands{{
    {"info", run_info},
    {"png", run_extract},
    {"gif", run_gif},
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
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const kx::Command& c : kx::kCommands) {
        if (command == c.name) return c.run(args);
    }
    return kx::usage("unknown command " + command);
}
