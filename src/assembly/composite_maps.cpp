/*
 * Pools the colours used by both pictures, ranks them by pixel count, drops repeats and lets
 * select_colors pick which ones fill the map.
 */
#include "assembly/composite_maps.h"

#include <algorithm>
#include <vector>

#include "color/select_colors.h"

namespace kx {

ColorMap combine_color_maps(const Screen& picture, const Screen& incoming) {
    std::vector<UsedColor> used = usage_list(picture, nullptr);
    const std::vector<UsedColor> more = usage_list(incoming, nullptr);
    used.insert(used.end(), more.begin(), more.end());
    // Equal counts keep the picture's colours ahead of the incoming ones.
    std::stable_sort(used.begin(), used.end(),
                     [](const UsedColor& a, const UsedColor& b) { return a.pixels > b.pixels; });
    std::vector<RgbTriple> colors;
    // Counts of a shared colour are not added: 500 and 300 pixels rank as 500, since the first
    // entry wins.
    for (const UsedColor& u : used)
        if (std::find(colors.begin(), colors.end(), u.rgb) == colors.end()) colors.push_back(u.rgb);
    const std::vector<int> chosen = select_colors(colors, 256);
    ColorMap combined{};
    for (size_t i = 0; i < chosen.size() && i < 256; ++i)
        set_rgb(combined, int(i), colors[size_t(chosen[i])]);
    return combined;
}

}  // namespace kx
