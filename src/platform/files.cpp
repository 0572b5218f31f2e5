// Files by handle. Handles are small numbers from 1 up that index a table of host
// descriptors, so 0 is never a valid handle and stays free to mean "no file".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/host_paths.h"
#include "platform/platform.h"

namespace kx {
namespace {

std::vector<int> descriptors;  // descriptors[handle - 1], -1 when the slot is free
void (*storage_sync)() = nullptr;
int64_t room = -1;             // the bytes the files may still grow by; -1 without a limit
bool write_ran_out_of_room = false;

int add_handle(int fd) {
    for (size_t i = 0; i < descriptors.size(); ++i) {
        if (descriptors[i] < 0) {
            descriptors[i] = fd;
            return int(i) + 1;
        }
    }
    descriptors.push_back(fd);
    return int(descriptors.size());
}

int descriptor(int handle) {
    if (handle < 1 || size_t(handle) > descriptors.size()) return -1;
    return descriptors[handle - 1];
}

// A signal arriving during the open is no reason to fail it.
int open_retrying(const std::string& host, int flags) {
    int fd;
    do {
        fd = ::open(host.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool is_regular_file(const std::string& host) {
    struct stat info {};
    return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The length of a regular host file; 0 for anything else.
int64_t file_length(const std::string& host) {
    struct stat info {};
    return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? int64_t(info.st_size) : 0;
}

int64_t descriptor_length(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 ? int64_t(info.st_size) : 0;
}

// A file shortened or taken away leaves its bytes free for others, under a room limit too.
void give_back_room(int64_t bytes) {
    if (room >= 0) room += bytes;
}

// How many of `count` bytes written at the descriptor's position fit in the room left.
uint32_t bytes_that_fit(int fd, uint32_t count) {
    if (room < 0) return count;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at < 0) return count;
    const int64_t most_length = descriptor_length(fd) + room;
    if (int64_t(at) + count <= most_length) return count;
    return int64_t(at) >= most_length ? 0 : uint32_t(most_length - at);
}

bool out_of_room_error(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// The host file a second name would land on, if any; used to tell a rename onto another file
// from a rename that only changes the case of the same file.
bool same_file(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A flush that reached the device reaches the host's store too.
bool synced(bool flushed) {
    if (flushed && storage_sync) storage_sync();
    return flushed;
}

// The directory entry a rename changed reaches the disk only when the directory is flushed.
bool flush_directory_of(const std::string& host) {
    const size_t slash = host.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : host.substr(0, slash);
    const int fd = open_retrying(dir, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return synced(flushed);
}

int open_host(const std::string& dos_name, int flags) {
    std::string host = host_path(dos_name);
    if (host.empty()) return 0;
    // A directory can be opened on the host but is never a file to the program.
    if (hostpath::is_directory(host)) return 0;
    const int fd = open_retrying(host, flags);
    return fd < 0 ? 0 : add_handle(fd);
}

}  // namespace

int host_create(const std::string& dos_name) {
    const int64_t emptied = room >= 0 ? file_length(host_path(dos_name)) : 0;
    const int handle = open_host(dos_name, O_RDWR | O_CREAT | O_TRUNC);
    if (handle) give_back_room(emptied);
    return handle;
}

int host_open(const std::string& dos_name, OpenMode mode) {
    switch (mode) {
        case OpenMode::read:
            return open_host(dos_name, O_RDONLY);
        case OpenMode::write:
            return open_host(dos_name, O_WRONLY);
        case OpenMode::read_write:
            return open_host(dos_name, O_RDWR);
    }
    return 0;
}

void host_close(int handle) {
    int fd = descriptor(handle);
    if (fd < 0) return;
    ::close(fd);
    descriptors[handle - 1] = -1;
}

int64_t host_read(int handle, void* buffer, uint32_t count) {
    write_ran_out_of_room = false;
    int fd = descriptor(handle);
    if (fd < 0) return -1;
    auto* bytes = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return done ? int64_t(done) : -1;
        if (got == 0) break;
        done += uint32_t(got);
    }
    return done;
}

int64_t host_write(int handle, const void* buffer, uint32_t count) {
    write_ran_out_of_room = false;
    int fd = descriptor(handle);
    if (fd < 0) return -1;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    const int64_t length_before = room >= 0 ? descriptor_length(fd) : 0;
    const uint32_t fitting = bytes_that_fit(fd, count);
    uint32_t done = 0;
    while (done < fitting) {
        ssize_t put = ::write(fd, bytes + done, fitting - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            write_ran_out_of_room = put < 0 && out_of_room_error(errno);
            break;
        }
        done += uint32_t(put);
    }
    if (room >= 0) room -= std::max<int64_t>(0, descriptor_length(fd) - length_before);
    if (done == fitting && fitting < count) write_ran_out_of_room = true;
    if (done < count) return done ? int64_t(done) : -1;
    return done;
}

bool host_write_out_of_room() {
    return write_ran_out_of_room;
}

void set_disk_room(int64_t bytes) {
    room = bytes;
}

int64_t disk_room() {
    return room;
}

int64_t host_seek(int handle, int64_t offset, SeekFrom from) {
    int fd = descriptor(handle);
    if (fd < 0) return -1;
    int whence = from == SeekFrom::start     ? SEEK_SET
                 : from == SeekFrom::current ? SEEK_CUR
                                             : SEEK_END;
    off_t position = ::lseek(fd, off_t(offset), whence);
    return position < 0 ? -1 : int64_t(position);
}

bool host_flush_to_device(int handle) {
    int fd = descriptor(handle);
    return synced(fd >= 0 && ::fsync(fd) == 0);
}

void install_storage_sync(void (*sync)()) {
    storage_sync = sync;
}

bool host_delete(const std::string& dos_name) {
    std::string host = host_path(dos_name);
    if (host.empty() || !is_regular_file(host)) return false;
    const int64_t length = file_length(host);
    if (::unlink(host.c_str()) != 0) return false;
    give_back_room(length);
    return true;
}

bool host_rename(const std::string& old_name, const std::string& new_name) {
    std::string from = host_path(old_name);
    std::string to = host_path(new_name);
    if (from.empty() || to.empty() || !is_regular_file(from)) return false;
    // As on DOS, a rename never replaces another file; the caller deletes it first.
    struct stat existing {};
    if (stat(to.c_str(), &existing) == 0 && !same_file(from, to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool host_is_directory(const std::string& dos_name) {
    const std::string host = host_path(dos_name);
    return !host.empty() && hostpath::is_directory(host);
}

bool host_rename_directory(const std::string& old_name, const std::string& new_name) {
    const std::string from = host_path(old_name);
    const std::string to = host_path(new_name);
    struct stat existing {};
    if (from.empty() || to.empty() || !hostpath::is_directory(from) ||
        lstat(to.c_str(), &existing) == 0)
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool host_replace(const std::string& from, const std::string& to, bool durable) {
    std::string source = host_path(from);
    std::string target = host_path(to);
    if (source.empty() || target.empty() || !is_regular_file(source)) return false;
    const int64_t replaced = same_file(source, target) ? 0 : file_length(target);
    if (::rename(source.c_str(), target.c_str()) != 0) return false;
    give_back_room(replaced);
    return !durable || flush_directory_of(target);
}

}  // namespace kx
