#include "time/optics/optics_element_cel.h"

#include "base/file_services.h"
#include "base/program_state.h"
#include "raster/screen.h"

namespace kx {
namespace {

const std::string& parked_cel_file() {
    return scratch_file(ScratchFile::cel);
}

}  // namespace

bool element_cel_exists() {
    return cel != nullptr || file_exists(parked_cel_file()) != 0;
}

ElementCel::ElementCel() {
    if (cel) {
        used_ = cel;
    } else if (file_exists(parked_cel_file())) {
        // The parked file stays where it is: only the parking brings the cel back for good.
        loaded_ = cel_load(parked_cel_file());
        used_ = loaded_;
    }
}

ElementCel::~ElementCel() {
    cel_free(loaded_);
}

}  // namespace kx
