// Files by handle, without messages. A handle is a small number and 0 means no file; every
// failure comes back as 0, -1 or a short count, and the caller decides what to tell the user.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace kx {

// Open modes and seek methods keep the numbers the file formats' code is written with.
inline constexpr int kOpenRead = 0;
inline constexpr int kOpenReadWrite = 2;
inline constexpr int kSeekStart = 0;
inline constexpr int kSeekCurrent = 1;
inline constexpr int kSeekEnd = 2;

// Large transfers go to the host in pieces of at most this many bytes.
inline constexpr uint32_t kTransferPiece = 49152;

// The direction of a transfer is the host call that moves one piece: it returns the bytes moved
// or -1 on an error.
using TransferFunction = int64_t (*)(int handle, void* buffer, uint32_t count);
int64_t transfer_read(int handle, void* buffer, uint32_t count);
int64_t transfer_write(int handle, void* buffer, uint32_t count);
inline constexpr TransferFunction kTransferRead = transfer_read;
inline constexpr TransferFunction kTransferWrite = transfer_write;

int file_exists(const std::string& name);
int file_delete(const std::string& name);
int file_rename(const std::string& old_name, const std::string& new_name);
int file_create(const std::string& name);
int file_open(const std::string& name, int mode);
void file_close(int handle);
void file_close_if(int handle);
// The bytes moved; a total below the length means the file ended or failed.
uint32_t file_transfer(int handle, void* buffer, uint32_t length, TransferFunction direction);
uint32_t file_read(int handle, void* buffer, uint32_t length);
// Whether all `length` bytes were read.
bool file_read_exactly(int handle, void* buffer, uint32_t length);
uint32_t file_write(int handle, const void* buffer, uint32_t length);
// The new position, or -1.
int32_t file_seek(int handle, int32_t offset, int method);
// Moves length bytes inside one open file from one offset to another, overlapping or not.
int file_move_block(int handle, uint32_t length, uint32_t source, uint32_t destination);
// Copies a whole file; only a short write is reported ("File truncated!").
int file_copy(const std::string& source, const std::string& destination);

// Replacing a file safely: the new contents are written to a file beside the target (a hidden
// name: "WALK.FLI" has the side file ".WALK.FLI.NEW"), flushed to the device and renamed over the
// target, so that a failure or a crash at any moment leaves the target either as it was or wholly
// new.
std::string file_side_name(const std::string& name);
// Creates the side file of `name`, deleting a stale one first; 0 when it cannot be created.
int file_replace_begin(const std::string& name);
// Flushes and closes the side file and renames it over `name`; on failure the side file is
// deleted and `name` is left as it was.
bool file_replace_finish(int handle, const std::string& name);
// The same for a file that only saves time (a picture kept to shorten a later decode): closed
// and renamed whole over `name` but not flushed to the device, since losing it in a power cut
// costs only the time to make it again.
bool file_replace_finish_unflushed(int handle, const std::string& name);
// Closes and deletes the side file after a failed write.
void file_replace_abandon(int handle, const std::string& name);
// Writes `length` bytes as the new contents of `name` through a side file; no message.
bool file_replace_with(const std::string& name, const void* buffer, uint32_t length);
// file_copy onto a side file of the destination, which then replaces the destination.
int file_copy_replacing(const std::string& source, const std::string& destination);

// Lets a crash test end the program between two writes: the hook runs before every write,
// every flush of a replacing write, and every rename over a target.
void set_file_write_hook(void (*hook)());

}  // namespace kx
