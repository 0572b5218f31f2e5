// The Settings fields the colour module keeps: the menu colours' ideal RGB, the two clusters and
// which one the palette operations work on, and the percentages the palette questions remember.
// Offsets are bytes of the 1076-byte record; 16-bit fields are little-endian.
#pragma once

#include <cstddef>

#include "base/settings.h"

namespace kx {

inline constexpr int kClusterCapacity = 256;
inline constexpr size_t kClusterRecordBytes = 2 + kClusterCapacity;  // count, then the colours
static_assert(kClusterRecordBytes == 258);

inline constexpr size_t kMenuColorRgbBytes = 15;  // five r g b triples

namespace field {
inline constexpr size_t menu_color_rgb_offset = 402;
inline constexpr Field16 color_model{448};    // sliders in RGB (0) or HLS (1)
inline constexpr Field16 cluster_scope{450};  // 0: the current cluster, 1: all 256 colours
inline constexpr Field16 current_cluster{452};
inline constexpr size_t clusters_offset = 454;  // two records of kClusterRecordBytes
inline constexpr Field16 near_threshold{970};
inline constexpr Field16 tint_percent{972};
inline constexpr Field16 fit_colors{984};  // recolour the picture after a palette change
inline constexpr Field16 blend_percent{996};
}  // namespace field

static_assert(field::menu_color_rgb_offset + kMenuColorRgbBytes <= field::color_model.offset);
static_assert(field::clusters_offset + 2 * kClusterRecordBytes <= field::near_threshold.offset);

}  // namespace kx
