// A memory cache of decoded pictures of the temporary flic: key pictures every few frames, so
// that reaching a frame of a long flic decodes only the frames after the nearest key, and the
// one picture of the seek cache. The keys never change which frame the seek cache holds or when.
//
// A key for frame k stays good while index entries 0 to k name the same records and no record
// was rewritten in place: the cache keeps a copy of the index it was filled against and drops
// the keys at and after the first entry that changed; everything else that may change stored
// pictures (a new, reopened or closed flic, a grown index) clears it.
#pragma once

#include <cstdint>
#include <span>

#include "flic/temp/temp_layout.h"
#include "raster/screen.h"

namespace kx {

// Key pictures are kept at multiples of a spacing of at least this many frames, widened for
// long flics so that no more than kFrameCacheKeys are ever held.
inline constexpr int kFrameCacheMinSpacing = 16;
inline constexpr int kFrameCacheKeys = 256;
// Keys are taken only while the allocator keeps this much free beside them.
inline constexpr uint32_t kFrameCacheReserveBytes = 1u << 20;

// The spacing of the keys of a flic of `frames` frames.
int frame_cache_spacing(int frames);
// Drops every key and gives their memory back.
void frame_cache_clear();
// Brings the cache in line with the live index entries (frames and ring frame): keys whose
// frames depend on an entry that changed are dropped.
void frame_cache_sync(std::span<const IndexEntry> live);
// A write to the temporary file: keys of frames that depend on a record it touched are dropped.
void frame_cache_note_write(uint32_t offset, uint32_t size);
// Copies the picture of the highest cached frame within low to high onto a 320 by 200 Screen.
// Returns that frame, or -1 when none is held (the Screen is untouched).
int frame_cache_restore(Screen* screen, int low, int high);
// Offers the picture of `frame` of a flic of `frames` frames shown on a Screen; kept when the
// frame falls on the key spacing and memory allows.
void frame_cache_offer(const Screen& screen, int frame, int frames);
// The number of keys held.
int frame_cache_count();

// The seek cache's picture, of the frame the Settings record names as the cache frame. It lives
// apart from the keys and is never dropped with them: the cache frame alone says when it may
// be used, and only a newer picture replaces it. Frame 0 stands for none.
// Keeps the picture of `frame` shown on a full Screen; false, keeping nothing, for another Screen.
bool seek_picture_keep(const Screen& screen, int frame);
// Whether it shows `frame` and can be copied onto the Screen, which must be full.
bool seek_picture_fits(int frame, const Screen& screen);
// Copies it onto a Screen it fits.
void seek_picture_restore(Screen* screen);

}  // namespace kx
