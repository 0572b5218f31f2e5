// Checking a whole temporary flic before it is used: its header against its index, every record
// against the file, and every record decoded once, in order, with the decoder's strict check.
#include <algorithm>
#include <vector>

#include "flic/codec.h"
#include "flic/temp/frame_cache.h"
#include "flic/temp/temp_internal.h"
#include "base/file_services.h"

namespace kx::temp_detail {

// ---- Decoding every record in order ---------------------------------------------------------

namespace {

void hold_picture(std::vector<uint8_t>& pixels, ColorMap& map, Screen& screen) {
    pixels.assign(kPictureBytes, 0);
    screen.width = kPictureWidth;
    screen.height = kPictureHeight;
    screen.row_bytes = int16_t(kPictureWidth);
    screen.pixels = pixels.data();
    screen.cmap = &map;
}

}  // namespace

RecordWalk::RecordWalk(int frames, bool rebuilding) : frames_(frames), rebuilding_(rebuilding) {
    hold_picture(now_.pixels, now_.map, now_.screen);
    hold_picture(first_.pixels, first_.map, first_.screen);
    if (rebuilding) hold_picture(before_.pixels, before_.map, before_.screen);
}

bool RecordWalk::step(const uint8_t* record, uint32_t size) {
    bool sound;
    if (rebuilding_) {
        // Checked before it is decoded, so that the picture before it is kept where needed:
        // to make anew a record that is not sound, and the ring frame.
        sound = flic_frame_sound(record, size);
        if (!sound || next_ == frames_) copy_screen(&now_.screen, &before_.screen);
        flic_play_frame(&now_.screen, record, size, false);
    } else {
        sound = flic_play_frame_checked(&now_.screen, record, size);
    }
    if (!sound)
        for (uint8_t& component : now_.map.rgb) component = std::min<uint8_t>(component, 63);
    if (next_ == 0) copy_screen(&now_.screen, &first_.screen);
    ++next_;
    return sound;
}

bool RecordWalk::ring_leads_home() const {
    return now_.pixels == first_.pixels && now_.map.rgb == first_.map.rgb;
}

namespace {

// Reads records through a window of the file, so that records lying one after another, as a
// loaded flic's do, are read many at a time.
class RecordReader {
  public:
    // `file_bytes` bounds the window, so that a short flic takes no more memory than itself.
    RecordReader(int file, uint32_t file_bytes)
        : file_(file), window_(std::min(file_bytes, kWindowBytes)) {}
    // The record's bytes, or null when the file cannot give them all.
    const uint8_t* read(const IndexEntry& entry) {
        const uint64_t end = uint64_t(entry.offset) + entry.size;
        if (entry.offset < start_ || end > uint64_t(start_) + held_) {
            held_ = 0;
            if (file_seek(file_, int32_t(entry.offset), kSeekStart) != int32_t(entry.offset))
                return nullptr;
            start_ = entry.offset;
            held_ = file_read(file_, window_.data(), uint32_t(window_.size()));
            if (entry.size > held_) return nullptr;
        }
        return window_.data() + (entry.offset - start_);
    }

  private:
    static constexpr uint32_t kWindowBytes = 256u << 10;
    static_assert(kWindowBytes >= kFrameBufferBytes);  // any record fits
    int file_;
    std::vector<uint8_t> window_;
    uint32_t start_ = 0;
    uint32_t held_ = 0;
};

// Deliberate: every live index entry is checked against the file before the flic is used: its
// record lies in the frame area and inside the file, is 16 to 65059 bytes long and overlaps no
// other record.
RecordCheck check_entries(int file, uint32_t capacity, std::span<const IndexEntry> live) {
    const int32_t length = file_seek(file, 0, kSeekEnd);
    if (length < 0) return RecordCheck::past_end;
    for (const IndexEntry& entry : live) {
        if (entry.offset < frame_area_start(capacity) || entry.size < kFrameHeaderBytes ||
            entry.size >= kFrameBufferBytes)
            return RecordCheck::mangled;
        if (uint64_t(entry.offset) + entry.size > uint64_t(length)) return RecordCheck::past_end;
    }
    std::vector<IndexEntry> sorted(live.begin(), live.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.offset < b.offset; });
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].offset < sorted[i - 1].offset + sorted[i - 1].size)
            return RecordCheck::mangled;
    return RecordCheck::sound;
}

// Deliberate: the header must agree with its index: entries past the ring entry are unused and
// the current frame lies in the flic. A frame count made smaller would otherwise drop frames
// without a word, and a current frame past the end would take the picture meant for it to
// frame 0.
bool header_matches_index(std::span<const IndexEntry> index, int frames, int current) {
    if (current >= frames) return false;
    return std::all_of(index.begin() + frames + 1, index.end(),
                       [](const IndexEntry& entry) { return entry.offset == 0; });
}

// Deliberate: every record is read whole, starts with a frame header of its own size and the
// frame magic, and passes the decoder's strict check, and the ring frame leads back to frame
// 0, so that damage inside a record is found now instead of being cut off unseen later. The
// key picture at or below the current frame goes to the frame cache on the way, so showing
// the current frame decodes only the frames after it.
RecordCheck check_records(int file, std::span<const IndexEntry> live, int current) {
    const int frames = int(live.size()) - 1;
    const int key = current - current % frame_cache_spacing(frames);
    frame_cache_sync(live);
    RecordReader reader(file, uint32_t(file_seek(file, 0, kSeekEnd)));
    RecordWalk walk(frames, false);
    for (int i = 0; i <= frames; ++i) {
        const IndexEntry& entry = live[size_t(i)];
        const uint8_t* record = reader.read(entry);
        if (!record) return RecordCheck::past_end;
        const FrameHeader frame = read_frame_header(record);
        if (frame.magic != kFrameMagic) return RecordCheck::bad_magic;
        if (frame.size != entry.size || !walk.step(record, entry.size))
            return RecordCheck::mangled;
        if (i == key) frame_cache_offer(walk.picture(), i, frames);
    }
    return walk.ring_leads_home() ? RecordCheck::sound : RecordCheck::mangled;
}

}  // namespace

RecordCheck check_flic(int file, std::span<const IndexEntry> index, int frames, int current) {
    if (!header_matches_index(index, frames, current)) return RecordCheck::mangled;
    const std::span<const IndexEntry> live = index.first(size_t(frames) + 1);
    const RecordCheck entries = check_entries(file, uint32_t(index.size()), live);
    return entries == RecordCheck::sound ? check_records(file, live, current) : entries;
}

}  // namespace kx::temp_detail
