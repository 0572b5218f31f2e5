// The cel a CEL element moves: the cel itself, or while it is parked a copy read from its
// scratch file for as long as the holder lives, so that a cel parked to make room for frame
// buffers still moves as the cel rather than leaving the element to fall back to the frame.
#pragma once

#include "files/side_formats.h"

namespace kx {

// Whether there is a cel, in memory or parked.
bool element_cel_exists();

class ElementCel {
  public:
    ElementCel();
    ~ElementCel();
    ElementCel(const ElementCel&) = delete;
    ElementCel& operator=(const ElementCel&) = delete;
    // Null when there is no cel or its scratch file cannot be read.
    Cel* get() const { return used_; }

  private:
    Cel* used_ = nullptr;
    Cel* loaded_ = nullptr;  // the copy this owns
};

}  // namespace kx
