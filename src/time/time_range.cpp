// The run of a time-select operation.
#include "time/time_range.h"

#include <algorithm>
#include <cstdlib>

#include "flic/temp/temp_flic.h"
#include "time/time_fields.h"
#include "time/time_op.h"

namespace kx {

// The floor of 1 keeps the last index, frames - 1, from going below 0, so the clamps here get a
// valid range with no flic open.
int time_frames() {
    return std::max(1, temp_is_open() ? temp_frames() : 1);
}

// The clamped values are written back to the settings. The read is signed, so a mark of -2 becomes
// 0, not the last frame.
void clamp_marks() {
    const int last = time_frames() - 1;
    for (Field16 mark : {field::segment_start, field::segment_end}) {
        const int value = std::clamp<int>(settings.get_signed(mark), 0, last);
        settings.set(mark, uint16_t(value));
    }
}

TimeRun time_range() {
    TimeRun run;
    switch (time_mode()) {
        case kToFrame:
            run.first = run.last = std::clamp(temp_current_frame(), 0, time_frames() - 1);
            run.position = 1;
            break;
        case kToSegment: {
            clamp_marks();
            // The frames go upward whichever way the marks lie. Start 7 and end 3 give first 3,
            // last 7, count 5, and positions from 4 down to 0.
            const int start = settings.get_signed(field::segment_start);
            const int end = settings.get_signed(field::segment_end);
            run.first = std::min(start, end);
            run.last = std::max(start, end);
            run.direction = end >= start ? 1 : -1;
            run.position = end >= start ? 0 : start - end;
            run.count = std::abs(end - start) + 1;
            break;
        }
        default:
            run.count = time_frames();
            run.last = run.count - 1;
            break;
    }
    return run;
}

}  // namespace kx
