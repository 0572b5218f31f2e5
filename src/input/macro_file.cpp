#include "input/macro_file.h"

#include "base/byte_order.h"

namespace kx {

// Header: magic at 0, event count at 2, zero at 6, realtime flag at 10, zero at 12.
MacroHeaderBytes macro_header_bytes(const MacroHeader& header) {
    MacroHeaderBytes bytes{};
    put16le(&bytes[0], header.magic);
    put32le(&bytes[2], header.count);
    put32le(&bytes[6], 0);
    put16le(&bytes[10], header.realtime);
    put32le(&bytes[12], 0);
    return bytes;
}

MacroHeader macro_header_from(const MacroHeaderBytes& bytes) {
    MacroHeader header;
    header.magic = get16le(&bytes[0]);
    header.count = get32le(&bytes[2]);
    header.realtime = get16le(&bytes[10]);
    return header;
}

// Event: delay at 0, buttons at 1, key at 2, x at 4, y at 6.
MacroEventBytes macro_event_bytes(const MacroEvent& event) {
    MacroEventBytes bytes{};
    bytes[0] = event.delay;
    bytes[1] = event.buttons;
    put16le(&bytes[2], event.key);
    put16le(&bytes[4], uint16_t(event.x));
    put16le(&bytes[6], uint16_t(event.y));
    return bytes;
}

MacroEvent macro_event_from(const MacroEventBytes& bytes) {
    MacroEvent event;
    event.delay = bytes[0];
    event.buttons = bytes[1];
    event.key = get16le(&bytes[2]);
    event.x = int16_t(get16le(&bytes[4]));
    event.y = int16_t(get16le(&bytes[6]));
    return event;
}

}  // namespace kx
