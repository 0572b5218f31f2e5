// Optics move files (".OPT"): a magic word, a record count, then the records from the oldest
// completed move to the current one. The optics screen keeps its state in "KXTEMP.OPT" between
// visits in the same format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "time/optics/optics_move.h"

namespace kx {

inline constexpr uint16_t kOpticsMagic = 0x1A3F;
inline constexpr size_t kOpticsHeaderBytes = 4;
static_assert(kOpticsHeaderBytes == 2 + 2, "magic and record count");

enum class OpticsReadResult : uint8_t { ok, truncated, bad_magic };

// Parses a whole file held in memory into its records, oldest first; `out` is untouched unless
// the result is ok.
OpticsReadResult optics_parse(const uint8_t* bytes, size_t size, std::vector<OpticsMove>* out);
// The file image of the chain and the current move.
std::vector<uint8_t> optics_encode(const std::vector<OpticsMove>& chain, const OpticsMove& current);

// Reads a file into the current move and its chain, reporting what is wrong; a damaged or
// missing file changes nothing. The path is kept.
bool optics_load(const std::string& name);
// Writes the current move and its chain beside the file and renames it into place.
bool optics_save(const std::string& name);

// The entry points of the file menus.
bool optics_load_file(const std::string& name);
bool optics_save_file(const std::string& name);

}  // namespace kx
