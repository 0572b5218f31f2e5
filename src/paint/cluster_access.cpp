#include "paint/cluster_access.h"

#include <algorithm>

#include "base/settings.h"
#include "paint/paint_fields.h"

namespace kx {
namespace {

size_t current_cluster_offset() {
    // Any value but 0 selects the second cluster, so a damaged selector stays in the record.
    int which = settings.get(field::current_cluster) == 0 ? 0 : 1;
    return field::clusters_offset + size_t(which) * kClusterRecordBytes;
}

}  // namespace

int current_cluster_count() {
    // Deliberate: a count beyond the 256 colours the record holds is read as 256, so positions
    // taken from it never leave the cluster record.
    return std::min<int>(settings.get(Field16{current_cluster_offset()}), kClusterCapacity);
}

uint8_t current_cluster_color(int i) {
    i = std::clamp(i, 0, kClusterCapacity - 1);
    return settings.get(Field8{current_cluster_offset() + 2 + size_t(i)});
}

}  // namespace kx
