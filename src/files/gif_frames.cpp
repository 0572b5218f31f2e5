#include "files/gif_frames.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace kx {

// The parts of the reading state, named in kx as the state itself is.

// The bytes giflib reads from.
struct GifSource {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
};

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// A box of the logical screen.
struct GifArea {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    size_t row_bytes() const { return size_t(right - left) * 4; }
};

namespace {

int read_gif_bytes(GifFileType* gif, GifByteType* to, int count) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(count, 0)), source->size - source->at);
    std::memcpy(to, source->bytes + source->at, n);
    source->at += n;
    return int(n);
}

// giflib has no text for some of its failures, and none at all when it failed without saying why.
std::string damaged(int error) {
    const char* text = error ? GifErrorString(error) : nullptr;
    return std::string("is a damaged GIF file (") + (text ? text : "unreadable data") + ")";
}

GifHandle open_gif(GifSource* source, std::string* problem) {
    int error = 0;
    GifHandle gif(DGifOpen(source, read_gif_bytes, &error));
    if (!gif) *problem = damaged(error);
    return gif;
}

bool too_large(int64_t width, int64_t height, std::string* problem) {
    if (width * height <= kMostImportPixels) return false;
    *problem =
        "is too large to import (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return true;
}

// giflib keeps a copy of every image descriptor it has read; dropping them after each frame
// keeps its memory the same whatever the number of frames.
void forget_saved_images(GifFileType* gif) {
    GifFreeSavedImages(gif);
    gif->ImageCount = 0;
}

// Steps over an image's compressed data without decoding it.
bool skip_image_data(GifFileType* gif) {
    int code_size = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &code_size, &block) != GIF_OK) return false;
    while (block) {
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
    }
    return true;
}

// Reads an extension; a graphic control block sets *control for the next image.
bool read_extension(GifFileType* gif, GraphicsControlBlock* control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        DGifExtensionToGCB(block[0], block + 1, control);
    }
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    }
    return true;
}

// The next record's type. Many writers leave out the trailer, so data that ends where a record
// would begin ends the file as the trailer does.
bool next_record(GifFileType* gif, const GifSource& source, GifRecordType* type) {
    if (DGifGetRecordType(gif, type) == GIF_OK) return true;
    if (source.at < source.size) return false;
    *type = TERMINATE_RECORD_TYPE;
    return true;
}

GraphicsControlBlock no_control() {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    return control;
}

}  // namespace

struct GifFramesState {
    GifSource source;
    GifHandle gif;
    bool started = false;                         // the screen has its size
    GraphicsControlBlock control = no_control();  // for the next image
    int last_disposal = DISPOSAL_UNSPECIFIED;
    GifArea last_area;
    std::vector<uint8_t> saved;  // the last frame's area before it was drawn, to restore
    std::vector<GifPixelType> line;
};

GifFrames::GifFrames() = default;
GifFrames::~GifFrames() = default;

namespace {

// The screen takes the logical screen's size, grown to hold the first image where it does not.
bool start_screen(GifFrames* g, const GifImageDesc& desc, std::string* problem) {
    const GifFileType* gif = g->state->gif.get();
    const int64_t width = std::max<int64_t>(gif->SWidth, int64_t(desc.Left) + desc.Width);
    const int64_t height = std::max<int64_t>(gif->SHeight, int64_t(desc.Top) + desc.Height);
    if (too_large(width, height, problem)) return false;
    g->screen.width = int(width);
    g->screen.height = int(height);
    g->screen.bytes.assign(size_t(width) * size_t(height) * 4, 0);
    g->state->started = true;
    return true;
}

GifArea area_on_screen(const RgbaPicture& screen, const GifImageDesc& desc) {
    GifArea a;
    a.left = std::clamp(desc.Left, 0, screen.width);
    a.top = std::clamp(desc.Top, 0, screen.height);
    a.right = int(std::clamp<int64_t>(int64_t(desc.Left) + desc.Width, a.left, screen.width));
    a.bottom = int(std::clamp<int64_t>(int64_t(desc.Top) + desc.Height, a.top, screen.height));
    return a;
}

uint8_t* screen_at(RgbaPicture& screen, int x, int y) {
    return &screen.bytes[(size_t(y) * size_t(screen.width) + size_t(x)) * 4];
}

// What the last frame asked to be done with its area before the next frame is drawn.
void dispose_last(GifFrames* g) {
    GifFramesState& s = *g->state;
    const GifArea& a = s.last_area;
    for (int y = a.top; y < a.bottom; ++y) {
        uint8_t* row = screen_at(g->screen, a.left, y);
        if (s.last_disposal == DISPOSE_BACKGROUND) {
            // Viewers show the background as transparent, which the import lays over black.
            std::memset(row, 0, a.row_bytes());
        } else if (s.last_disposal == DISPOSE_PREVIOUS) {
            std::memcpy(row, &s.saved[size_t(y - a.top) * a.row_bytes()], a.row_bytes());
        }
    }
}

void save_area(GifFrames* g, const GifArea& a) {
    GifFramesState& s = *g->state;
    s.saved.resize(size_t(a.bottom - a.top) * a.row_bytes());
    for (int y = a.top; y < a.bottom; ++y) {
        std::memcpy(&s.saved[size_t(y - a.top) * a.row_bytes()], screen_at(g->screen, a.left, y),
                    a.row_bytes());
    }
}

// One decoded line of the image onto screen row y; transparent and unmapped pixels leave the
// screen as it is.
void draw_line(GifFrames* g, const GifImageDesc& desc, const ColorMapObject& map, int y) {
    const GifFramesState& s = *g->state;
    if (y < 0 || y >= g->screen.height) return;
    for (int x = 0; x < desc.Width; ++x) {
        const int on_screen = desc.Left + x;
        const int index = s.line[size_t(x)];
        if (on_screen < 0 || on_screen >= g->screen.width) continue;
        if (index == s.control.TransparentColor || index >= map.ColorCount) continue;
        uint8_t* p = screen_at(g->screen, on_screen, y);
        p[0] = map.Colors[index].Red;
        p[1] = map.Colors[index].Green;
        p[2] = map.Colors[index].Blue;
        p[3] = 255;
    }
}

// The rows an interlaced image's lines fill, pass by pass.
int interlaced_row(int line, int height) {
    constexpr int kFirst[4] = {0, 4, 2, 1};
    constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows =
            kFirst[pass] < height ? (height - kFirst[pass] + kStep[pass] - 1) / kStep[pass] : 0;
        if (line < rows) return kFirst[pass] + line * kStep[pass];
        line -= rows;
    }
    return height;
}

bool draw_image(GifFrames* g, std::string* problem) {
    GifFramesState& s = *g->state;
    GifFileType* gif = s.gif.get();
    if (DGifGetImageDesc(gif) != GIF_OK) {
        *problem = damaged(gif->Error);
        return false;
    }
    const GifImageDesc desc = gif->Image;
    forget_saved_images(gif);
    if (too_large(desc.Width, desc.Height, problem)) return false;
    // An image without pixels is refused as damage (giflib refuses it too) rather than shown as
    // nothing.
    if (desc.Width <= 0 || desc.Height <= 0) {
        *problem = "is a damaged GIF file (an image of " + std::to_string(desc.Width) + "x" +
                   std::to_string(desc.Height) + ")";
        return false;
    }
    if (!s.started && !start_screen(g, desc, problem)) return false;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) {
        *problem = "is a GIF file without colours";
        return false;
    }
    dispose_last(g);
    const GifArea area = area_on_screen(g->screen, desc);
    if (s.control.DisposalMode == DISPOSE_PREVIOUS) save_area(g, area);
    s.line.resize(size_t(desc.Width));
    for (int i = 0; i < desc.Height; ++i) {
        if (DGifGetLine(gif, s.line.data(), desc.Width) != GIF_OK) {
            *problem = damaged(gif->Error);
            return false;
        }
        draw_line(g, desc, *map, desc.Top + (desc.Interlace ? interlaced_row(i, desc.Height) : i));
    }
    g->delay = uint16_t(std::max(s.control.DelayTime, 0));
    s.last_disposal = s.control.DisposalMode;
    s.last_area = area;
    s.control = no_control();  // a control block speaks for the one image after it
    return true;
}

}  // namespace

bool gif_frames_open(GifFrames* g, const uint8_t* bytes, size_t size, std::string* problem) {
    g->state = std::make_unique<GifFramesState>();
    g->state->source = GifSource{bytes, size, 0};
    g->state->gif = open_gif(&g->state->source, problem);
    g->screen = RgbaPicture{};
    return g->state->gif != nullptr;
}

bool gif_frames_next(GifFrames* g, std::string* problem) {
    problem->clear();
    GifFramesState& s = *g->state;
    GifFileType* gif = s.gif.get();
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (!next_record(gif, s.source, &type)) {
            *problem = damaged(gif->Error);
            return false;
        }
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                return draw_image(g, problem);
            case EXTENSION_RECORD_TYPE:
                if (!read_extension(gif, &s.control)) {
                    *problem = damaged(gif->Error);
                    return false;
                }
                break;
            case TERMINATE_RECORD_TYPE:
                return false;
            default:
                *problem = damaged(gif->Error);
                return false;
        }
    }
}

bool gif_frame_delays(const uint8_t* bytes, size_t size, std::vector<uint16_t>* delays,
                      std::string* problem) {
    delays->clear();
    GifSource source{bytes, size, 0};
    GifHandle gif = open_gif(&source, problem);
    if (!gif) return false;
    GraphicsControlBlock control = no_control();
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        bool read = next_record(gif.get(), source, &type);
        if (read && type == TERMINATE_RECORD_TYPE) return true;
        if (read && type == EXTENSION_RECORD_TYPE) {
            read = read_extension(gif.get(), &control);
        } else if (read && type == IMAGE_DESC_RECORD_TYPE) {
            read = DGifGetImageDesc(gif.get()) == GIF_OK;
            if (read) forget_saved_images(gif.get());
            read = read && skip_image_data(gif.get());
            delays->push_back(uint16_t(std::max(control.DelayTime, 0)));
            control = no_control();
        } else {
            read = false;
        }
        if (!read) {
            *problem = damaged(gif->Error);
            return false;
        }
    }
}

}  // namespace kx
