// The layout of a macro file (".REC", and the recording scratch file): a 16-byte header, then
// one 8-byte event per recorded poll, all little-endian.
#pragma once

#include <array>
#include <cstdint>

namespace kx {

inline constexpr uint16_t kMacroMagic = 0x0713;
inline constexpr uint32_t kMacroHeaderBytes = 16;
inline constexpr uint32_t kMacroEventBytes = 8;
static_assert(kMacroHeaderBytes == 16 && kMacroEventBytes == 8, "fixed by the file");

struct MacroHeader {
    uint16_t magic = kMacroMagic;
    uint32_t count = 0;     // events that follow the header
    uint16_t realtime = 0;  // 1 when the delays between events were kept
};

struct MacroEvent {
    uint8_t delay = 0;     // jiffies since the event before, low 8 bits
    uint8_t buttons = 0;   // left, right and the synchronisation bit
    uint16_t key = 0;      // 0 when no key was hit
    int16_t x = 0, y = 0;  // pointer on the display
};

using MacroHeaderBytes = std::array<uint8_t, kMacroHeaderBytes>;
using MacroEventBytes = std::array<uint8_t, kMacroEventBytes>;

MacroHeaderBytes macro_header_bytes(const MacroHeader& header);
MacroHeader macro_header_from(const MacroHeaderBytes& bytes);
MacroEventBytes macro_event_bytes(const MacroEvent& event);
MacroEvent macro_event_from(const MacroEventBytes& bytes);

}  // namespace kx
