#include "files/import/animation_import.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/file_services.h"
#include "files/gif_frames.h"
#include "files/import/flc_frames.h"
#include "flic/fli_file.h"

namespace kx {

// What is being imported; named in kx, as the state that holds it is.
enum class ImportedKind { picture, gif, flc };

namespace {

constexpr uint16_t kDefaultSpeed = 5;
constexpr uint32_t kMostFrames = 0xFFFF;  // an FLI header counts its frames in 16 bits

// Viewers show a GIF delay of 0 or 1 hundredths as 10, since so many GIFs were written with
// them meaning "as fast as may be"; the import times the frames as they are seen.
uint32_t shown_delay(uint16_t delay) {
    return delay < 2 ? 10 : delay;
}

uint32_t median_delay(const std::vector<uint16_t>& delays) {
    std::vector<uint32_t> shown;
    for (uint16_t d : delays) shown.push_back(shown_delay(d));
    std::sort(shown.begin(), shown.end());
    return shown[(shown.size() - 1) / 2];  // the lower middle, so two delays keep their sum
}

uint16_t delay_jiffies(uint32_t hundredths) {
    return uint16_t(std::clamp<uint32_t>((hundredths * 70 + 50) / 100, 1, 0xFFFF));
}

bool starts_as_gif(const uint8_t* bytes, size_t size) {
    return size >= 6 && std::memcmp(bytes, "GIF8", 4) == 0;
}

}  // namespace

struct ImportedFramesState {
    ImportedKind kind = ImportedKind::picture;
    ImportFit fit = ImportFit::fit;
    std::vector<uint8_t> bytes;
    GifFrames gif;
    uint32_t median = 0;  // hundredths of a second
    FlcFrames flc;
    bool given = false;  // a still picture's one frame
};

ImportedFrames::ImportedFrames() = default;
ImportedFrames::~ImportedFrames() = default;

bool imported_frames_open(ImportedFrames* frames, const std::string& name, ImportFit fit,
                          std::string* problem) {
    frames->state = std::make_unique<ImportedFramesState>();
    frames->speed = 0;
    ImportedFramesState& s = *frames->state;
    s.fit = fit;
    if (is_flc_file(name)) {
        s.kind = ImportedKind::flc;
        if (!flc_frames_open(&s.flc, name, problem)) return false;
        frames->speed = s.flc.speed;
        return true;
    }
    if (!read_import_file(name, &s.bytes, problem)) return false;
    if (!starts_as_gif(s.bytes.data(), s.bytes.size())) return true;
    std::vector<uint16_t> delays;
    if (!gif_frame_delays(s.bytes.data(), s.bytes.size(), &delays, problem)) return false;
    if (delays.size() < 2) return true;  // a still GIF is a picture
    s.kind = ImportedKind::gif;
    s.median = median_delay(delays);
    frames->speed = delay_jiffies(s.median);
    return gif_frames_open(&s.gif, s.bytes.data(), s.bytes.size(), problem);
}

bool imported_frames_next(ImportedFrames* frames, Screen* out, int* repeats, std::string* problem) {
    ImportedFramesState& s = *frames->state;
    problem->clear();
    *repeats = 1;
    switch (s.kind) {
        case ImportedKind::picture: {
            if (s.given) return false;
            s.given = true;
            RgbaPicture picture;
            return import_detail::decode_picture(s.bytes.data(), s.bytes.size(), &picture,
                                                 problem) &&
                   import_rgba(picture, s.fit, out, problem);
        }
        case ImportedKind::gif:
            if (!gif_frames_next(&s.gif, problem)) return false;
            *repeats = int(
                std::max<uint32_t>(1, (2 * shown_delay(s.gif.delay) + s.median) / (2 * s.median)));
            return import_rgba(s.gif.screen, s.fit, out, problem);
        case ImportedKind::flc:
            return flc_frames_next(&s.flc, problem) &&
                   import_rgba(s.flc.picture, s.fit, out, problem);
    }
    return false;
}

bool is_importable_animation(const std::string& name) {
    if (is_flc_file(name)) return true;
    std::vector<uint8_t> bytes;
    std::string problem;
    std::vector<uint16_t> delays;
    return read_import_file(name, &bytes, &problem) && starts_as_gif(bytes.data(), bytes.size()) &&
           gif_frame_delays(bytes.data(), bytes.size(), &delays, &problem) && delays.size() > 1;
}

namespace {

// The speed of the file when it is an animation, 0 otherwise; a PNG is passed over by its first
// bytes, without reading it whole.
uint16_t animation_speed(const std::string& name) {
    std::array<uint8_t, 6> start{};
    const int handle = file_open(name, kOpenRead);
    if (!handle) return 0;
    const bool read = file_read(handle, start.data(), uint32_t(start.size())) == start.size();
    file_close(handle);
    if (!read || (!starts_as_gif(start.data(), start.size()) && !is_flc_file(name))) return 0;
    ImportedFrames frames;
    std::string problem;
    return imported_frames_open(&frames, name, ImportFit::fit, &problem) ? frames.speed : 0;
}

uint16_t speed_of(const std::vector<std::string>& names, int speed) {
    if (speed >= 0) return uint16_t(std::min(speed, 0xFFFF));
    for (const std::string& name : names) {
        if (const uint16_t found = animation_speed(name)) return found;
    }
    return kDefaultSpeed;
}

// Writes the frames of the files as they are imported, holding only the first, the previous and
// the current picture.
struct FliOut {
    std::string name;
    uint16_t speed = kDefaultSpeed;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kFrameBufferBytes);
    HeldPicture first, previous, current;
    uint32_t written = 0;

    // Appends `current` `repeats` times; false when the writer failed (it has said why).
    bool append(int repeats) {
        for (int r = 0; r < repeats; ++r) {
            bool ok = false;
            if (written == 0) {
                first.pixels = current.pixels;
                first.map = current.map;
                ok = fli_write_open_replacing(buffer.data(), name, current.pixels.data(),
                                              &current.map, speed);
            } else {
                ok = fli_write_delta(buffer.data(), previous.pixels.data(), &previous.map,
                                     current.pixels.data(), &current.map);
            }
            if (!ok) return false;
            previous.pixels = current.pixels;
            previous.map = current.map;
            ++written;
        }
        return true;
    }
    bool finish() {
        return fli_write_ring(buffer.data(), previous.pixels.data(), &previous.map,
                              first.pixels.data(), &first.map);
    }
};

}  // namespace

int import_to_fli(const std::vector<std::string>& names, ImportFit fit, int speed,
                  const std::string& out, ImportProblem* problem) {
    FliOut fli;
    fli.name = out;
    fli.speed = speed_of(names, speed);
    *problem = ImportProblem{};
    for (size_t i = 0; i < names.size(); ++i) {
        problem->file = i;
        ImportedFrames frames;
        int repeats = 0;
        bool ok = imported_frames_open(&frames, names[i], fit, &problem->why);
        while (ok && imported_frames_next(&frames, &fli.current.screen, &repeats, &problem->why)) {
            if (fli.written + uint32_t(repeats) > kMostFrames) {
                problem->why = "makes more frames than a flic can hold";
                ok = false;
            } else if (!fli.append(repeats)) {
                return 0;
            }
        }
        if (!problem->why.empty()) {
            fli_write_abandon();
            return 0;
        }
    }
    if (fli.written == 0) {
        problem->why = "has no frames";
        return 0;
    }
    return fli.finish() ? int(fli.written) : 0;
}

}  // namespace kx
