// Choosing a smaller set of representative colours, and the squeeze that packs a picture into
// that many colours.
#pragma once

#include <cstdint>
#include <vector>

#include "color/clusters.h"
#include "color/palette_math.h"
#include "raster/screen.h"

namespace kx {

// Picks up to m colours out of the list (given in order of preference) that lie as far apart
// as a searched distance threshold allows; returns their positions in the list, in the order
// they were taken. A list of at most m colours is taken whole.
std::vector<int> select_colors(const std::vector<RgbTriple>& colors, int m);

struct UsedColor {
    uint8_t index;
    RgbTriple rgb;
    uint32_t pixels;
};
// The colours of the picture's pixels (row_bytes by height), most used first, each RGB value
// once; with a cluster, only colours in it count.
std::vector<UsedColor> usage_list(const Screen& picture, const Cluster* cluster);

// One frame of the squeeze: the picture's colours (or those of the cluster) are cut down to at
// most `colors` chosen ones, packed in the order of their old indices from the first entry (or
// the cluster's lowest entry) on, the rest black; then the picture is fitted to the new map.
void squeeze_picture(Screen* picture, int colors, const Cluster* cluster, int key);

}  // namespace kx
