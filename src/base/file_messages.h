// The messages every file operation uses, and whole-file reads and writes that give them. Each
// message is a box the user dismisses; the caller then abandons its operation.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

void msg_cant_create(const std::string& name);
void msg_cant_find(const std::string& name);
// The name and "File truncated!", or "Disk full!" when the last write stopped for lack of room.
// An empty name shows an empty first line.
void msg_truncated(const std::string& name);
void msg_mangled(const std::string& name);
void msg_no_scratch_space();

// A folder that has taken the name of a file the program keeps is renamed to the name with
// ".BAD" added, and the user is told where it went, or what is in the way when it cannot be
// moved. True when the name is free for the file (also when no folder was there).
bool move_folder_out_of_the_way(const std::string& name);

// 1 when the file may be written: it does not exist, or the user agreed to replace it.
int ask_overwrite(const std::string& name);
int ask_delete(const std::string& name);
// Between the frames of a long render: 1 when the user interrupted and confirmed the abort.
int ask_abort_render(uint16_t frame, uint16_t count);

// Reads exactly length bytes of the file; 1 on success, else a message and 0.
int file_read_all(const std::string& name, void* buffer, uint32_t length);
// Writes the file anew through a side file renamed over it when whole; 1 on success, else a
// message and 0, and the file as it was before.
int file_write_all(const std::string& name, const void* buffer, uint32_t length);

// Layers above this one plug in what the messages need from them:
// "File truncated!" is shown in the colours of the current screen, so its palette is loaded
// first; the render question is asked only when one poll of the input with the cursor drawn
// saw the right button go down or a key hit.
struct FileMessageHooks {
    void (*load_screen_palette)() = nullptr;
    bool (*render_interrupted)() = nullptr;
};
void install_file_message_hooks(const FileMessageHooks& hooks);

}  // namespace kx
