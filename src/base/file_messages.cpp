#include "base/file_messages.h"

#include <cstdio>

#include "base/file_services.h"
#include "base/messages.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr size_t kQuestionWidth = 40;

FileMessageHooks hooks;

}  // namespace

void install_file_message_hooks(const FileMessageHooks& h) {
    hooks = h;
}

void msg_cant_create(const std::string& name) {
    continue_box({"Sorry Vexmoor Kinetra can't create:", name});
}

void msg_cant_find(const std::string& name) {
    continue_box({"Sorry Vexmoor Kinetra can't find:", name});
}

void msg_truncated(const std::string& name) {
    if (hooks.load_screen_palette) hooks.load_screen_palette();
    // Deliberate: a write that stopped because the disk is full says so, since "File truncated!"
    // would send the user looking for damage in a file that may well be whole.
    continue_box({name, host_write_out_of_room() ? "Disk full!" : "File truncated!"});
}

void msg_mangled(const std::string& name) {
    continue_box({"File mangled:", name});
}

void msg_no_scratch_space() {
    error_box("Not enough space on scratch drive");
}

bool move_folder_out_of_the_way(const std::string& name) {
    if (!host_is_directory(name)) return true;
    const std::string aside = name + ".BAD";
    if (host_rename_directory(name, aside)) {
        continue_box({"A folder in the way was moved to", aside});
        return true;
    }
    continue_box({"A folder is in the way of", name});
    return false;
}

int ask_overwrite(const std::string& name) {
    if (!file_exists(name)) return 1;
    std::string question = name + "?";
    // A long path keeps its end, where the file name is.
    if (question.size() > kQuestionWidth)
        question = question.substr(question.size() - kQuestionWidth);
    return yes_no_box({"Overwrite old", question}) ? 1 : 0;
}

int ask_delete(const std::string& name) {
    return yes_no_box({name, "Really delete file permanently?"}) ? 1 : 0;
}

int ask_abort_render(uint16_t frame, uint16_t count) {
    if (!hooks.render_interrupted || !hooks.render_interrupted()) return 0;
    char line[48];
    std::snprintf(line, sizeof line, "on frame %u of %u?", unsigned(frame), unsigned(count));
    return yes_no_box({"Abort multiple-frame rendering", line}) ? 1 : 0;
}

int file_read_all(const std::string& name, void* buffer, uint32_t length) {
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) {
        msg_cant_find(name);
        return 0;
    }
    const uint32_t got = file_read(handle, buffer, length);
    file_close(handle);
    if (got != length) {
        msg_truncated(name);
        return 0;
    }
    return 1;
}

int file_write_all(const std::string& name, const void* buffer, uint32_t length) {
    // Deliberate: the file is written beside its name and renamed over it only when every byte
    // is on the disk, so a full disk or a crash leaves an older file as it was rather than
    // deleting it.
    const int handle = file_replace_begin(name);
    if (handle == 0) {
        msg_cant_create(name);
        return 0;
    }
    if (file_write(handle, buffer, length) != length) {
        file_replace_abandon(handle, name);
        msg_truncated(name);
        return 0;
    }
    if (!file_replace_finish(handle, name)) {
        msg_truncated(name);
        return 0;
    }
    return 1;
}

}  // namespace kx
