/*
 * Turns a move chain and current move into a file image and back. optics_load has read_records
 * fetch the whole file and optics_parse check it into a local vector, and only then replaces the
 * state kept by the move functions. optics_save goes the other way: it encodes the whole image in
 * memory first, then begins, writes and finishes a file replacement in that order. The current
 * move is the last record on both paths.
 */
#include "time/optics/optics_file.h"

#include "base/byte_order.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "time/optics/optics.h"

namespace kx {
namespace {

constexpr const char* kNotOptics = "Not a good OPTICS file";

// The records a file holds, read whole: false after the file's message.
bool read_records(const std::string& name, std::vector<OpticsMove>* out) {
    const int handle = file_open(name, kOpenRead);
    if (!handle) {
        msg_cant_find(name);
        return false;
    }
    std::vector<uint8_t> bytes(kOpticsHeaderBytes);
    const uint32_t got = file_read(handle, bytes.data(), uint32_t(bytes.size()));
    OpticsReadResult result = OpticsReadResult::truncated;
    if (got == kOpticsHeaderBytes) {
        // The count only sizes the second read here. At 0 or below no body is read, and
        // optics_parse is left to turn the header down.
        const int16_t count = int16_t(get16le(&bytes[2]));
        const size_t body = count > 0 ? size_t(count) * kOpticsMoveBytes : 0;
        bytes.resize(kOpticsHeaderBytes + body);
        const uint32_t read =
            body ? file_read(handle, &bytes[kOpticsHeaderBytes], uint32_t(body)) : 0;
        // Cutting the buffer to the bytes that arrived lets optics_parse notice a short body by
        // size alone. Left at full length, the zero-filled rest would pass as records.
        bytes.resize(kOpticsHeaderBytes + read);
        result = optics_parse(bytes.data(), bytes.size(), out);
    }
    file_close(handle);
    if (result == OpticsReadResult::truncated) msg_truncated(name);
    if (result == OpticsReadResult::bad_magic) continue_box({name, kNotOptics});
    return result == OpticsReadResult::ok;
}

}  // namespace

OpticsReadResult optics_parse(const uint8_t* bytes, size_t size, std::vector<OpticsMove>* out) {
    if (size < kOpticsHeaderBytes) return OpticsReadResult::truncated;
    // The magic comes before the body length, so a foreign file of at least four bytes is reported
    // as no optics file rather than as truncated. Bytes after the last counted record are ignored.
    if (get16le(bytes) != kOpticsMagic) return OpticsReadResult::bad_magic;
    const int16_t count = int16_t(get16le(bytes + 2));
    // Deliberate: a file must hold at least the current move; a count of 0 or below is not an
    // optics file rather than a silent reset.
    if (count <= 0) return OpticsReadResult::bad_magic;
    if (size < kOpticsHeaderBytes + size_t(count) * kOpticsMoveBytes)
        return OpticsReadResult::truncated;
    std::vector<OpticsMove> moves;
    moves.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        moves.push_back(decode_move(bytes + kOpticsHeaderBytes + size_t(i) * kOpticsMoveBytes));
    *out = std::move(moves);
    return OpticsReadResult::ok;
}

std::vector<uint8_t> optics_encode(const std::vector<OpticsMove>& chain,
                                   const OpticsMove& current) {
    const size_t n = chain.size() + 1;
    std::vector<uint8_t> bytes(kOpticsHeaderBytes + n * kOpticsMoveBytes);
    put16le(&bytes[0], kOpticsMagic);
    // The count is narrowed to 16 bits without a check, so the caller must keep it in range, as
    // optics_save does before it encodes.
    put16le(&bytes[2], uint16_t(n));
    for (size_t i = 0; i < n; ++i)
        encode_move(i < chain.size() ? chain[i] : current,
                    &bytes[kOpticsHeaderBytes + i * kOpticsMoveBytes]);
    return bytes;
}

bool optics_load(const std::string& name) {
    std::vector<OpticsMove> moves;
    if (!read_records(name, &moves)) return false;
    // Reading puts each record over the current move, pushing the one before onto the chain.
    optics_reset_move();
    // With three records, 0 and 1 are pushed and 2 becomes the current move. The reset must come
    // first, since it frees the old chain.
    for (size_t i = 0; i + 1 < moves.size(); ++i) push_completed_move(moves[i]);
    // The parser accepts no count below 1, so there is a last record to take.
    set_current_move(moves.back());
    return true;
}

bool optics_save(const std::string& name) {
    // Deliberate: the chain is capped so that its count fits the file's 16-bit signed word.
    if (move_chain().size() + 1 > 32767) {
        msg_cant_create(name);
        return false;
    }
    const std::vector<uint8_t> bytes = optics_encode(move_chain(), current_move());
    const int handle = file_replace_begin(name);
    if (!handle) {
        msg_cant_create(name);
        return false;
    }
    // A short write abandons the replacement instead of finishing it.
    if (file_write(handle, bytes.data(), uint32_t(bytes.size())) != bytes.size()) {
        file_replace_abandon(handle, name);
        msg_truncated(name);
        return false;
    }
    if (!file_replace_finish(handle, name)) {
        msg_truncated(name);
        return false;
    }
    return true;
}

bool optics_load_file(const std::string& name) {
    return optics_load(name);
}

bool optics_save_file(const std::string& name) {
    return optics_save(name);
}

}  // namespace kx
