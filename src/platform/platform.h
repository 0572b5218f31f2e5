// The platform layer: the machine services the program is written against.
//
// Device services (display, palette, clock, mouse, keyboard, close requests) go through the
// Backend installed once at start: the SDL window for users, the headless backend for tests and
// batch runs. Host services (drives and files, directory search, memory, serial ports) are the
// same for both backends and live in this folder's own sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kx {

inline constexpr int kDisplayWidth = 320;
inline constexpr int kDisplayHeight = 200;
inline constexpr int kDisplayBytes = kDisplayWidth * kDisplayHeight;

// Video mode numbers as the program sees them.
inline constexpr int kModeText = 0x03;
inline constexpr int kModeVga256 = 0x13;

// Clock modes: 0 counts jiffies at about 70.34 per second (the fast clock installed);
// 1 counts the time-of-day ticks at about 72.8 per second (after the clock is restored,
// as the tick count of a tablet-driven run).
inline constexpr double kJiffiesPerSecond = 70.34;
inline constexpr double kTodTicksPerSecond = 72.8;

// Mouse buttons as reported by mouse_buttons().
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;

// Shift-state bits as the keyboard service reports them.
inline constexpr int kShiftRight = 0x01;
inline constexpr int kShiftLeft = 0x02;
inline constexpr int kShiftCtrl = 0x04;
inline constexpr int kShiftAlt = 0x08;

// A backend fills in every field; the program never tests which backend runs.
struct Backend {
    const char* name;
    bool interactive;  // a person is at the keyboard (SDL) rather than a script (headless)

    // Display.
    int (*get_video_mode)();
    bool (*set_video_mode)(int mode);  // false when the display refuses the mode
    uint8_t* (*display_memory)();      // kDisplayBytes, row-major, top row first
    void (*set_palette)(int start, int count, const uint8_t* rgb);  // 6-bit components
    void (*get_palette)(uint8_t* rgb768);                           // the 256 entries as loaded
    // Presents the display if it or the palette changed, then sleeps to the next clock tick.
    void (*wait_retrace)();

    // Clock.
    uint32_t (*ticks)(int clock_mode);

    // Mouse: reset reports presence; motion returns the movement since the last call in
    // quarter pixels (the mouse driver's mickey counters, 4 to a display pixel).
    bool (*mouse_reset)();
    int (*mouse_buttons)();
    void (*mouse_motion)(int* dx, int* dy);
    // Absolute pointer position in display pixels when the device knows it (the SDL window
    // does); returns false when only motion counters are available.
    bool (*mouse_position)(int* x, int* y);

    // Keyboard: 16-bit key codes, character in the low byte and scan code in the high byte.
    bool (*key_waiting)();
    int (*read_key)();  // waits for a key when none is waiting
    int (*shift_state)();

    // Takes in what the devices did since the last call: the SDL backend pumps its window
    // events, the headless backend applies the next scripted change.
    void (*poll_devices)();
    // Sleeps until something happens or the next tick; the program calls it when idle.
    void (*idle)();
};

// Installs the backend; called once by each program's main before anything else.
void install_backend(const Backend& backend);
const Backend& backend();

// A request to close the program (window closed, SIGTERM, SIGHUP, Ctrl+C, the end of a script).
// Once set it stays set; the input layer turns it into cancelling presses and the main loop saves
// and exits.
void request_quit();
bool quit_requested();
void install_termination_handler();  // SIGTERM, SIGHUP and SIGINT become request_quit()

// Work the host hands the program while it runs (a file given to the web page, a download asked
// for there). It waits for the main loop, which runs it where no interaction is half done; the
// waits between a tool's operations and the main loop's wait for input end for it as for a key.
void post_host_request(std::function<void()> work);
bool host_request_waiting();
void run_host_requests();  // the waiting work, in the order it came

// ---- Host services -------------------------------------------------------------------------

// Drives: C: is the program's own folder, D: the user's home, E: the filesystem root.
// Drive numbers count from 0 = A:.
void set_program_home(const std::string& host_dir);  // creates it when missing
// Where the program keeps its folder by default: $XDG_DATA_HOME/kinetra, or
// ~/.local/share/kinetra when that is not set.
std::string default_program_home();
const std::string& program_home();
// The host folder holding the running program's executable; empty when the host cannot say.
std::string program_install_dir();
// For a host without an executable file of its own (the browser): the folder that stands for it.
void set_program_install_dir(const std::string& host_dir);
bool drive_exists(int drive);
int host_current_drive();
bool host_select_drive(int drive);
// The current directory of the current drive, without the drive and leading backslash.
std::string host_current_dir();
bool host_change_dir(const std::string& dos_path);
bool host_make_dir(const std::string& dos_path);
uint32_t host_disk_free(int drive);  // drive 0 = current, 1 = A:; 0 when invalid
// Test hook: pretend a drive has this many free bytes (-1 restores the real figure).
void set_disk_free_override(int64_t bytes);
// Test and runner hook for a nearly full disk: the files may grow by only `bytes` more in all. A
// write past that stops short as it would on a full disk, deleting or replacing a file gives its
// bytes back, and every drive reports what is left as its free space. -1 takes the limit away.
void set_disk_room(int64_t bytes);
int64_t disk_room();  // what is left, or -1 without a limit

// Maps a DOS name ("C:\KXT\KXTEMP.FLX", "walk.fli", "..\X") to a host path. Components are
// matched case-insensitively against what exists; new names keep the case given.
std::string host_path(const std::string& dos_name);
// The other way: a host path (a relative one taken from the process's working folder) as a
// name on drive E:, the filesystem root: "/home/ann/walk.fli" is "E:\\home\\ann\\walk.fli".
std::string dos_name_of_host(const std::string& host);

// Files by handle; a handle of 0 means no file.
enum class OpenMode { read = 0, write = 1, read_write = 2 };
enum class SeekFrom { start = 0, current = 1, end = 2 };
int host_create(const std::string& dos_name);
int host_open(const std::string& dos_name, OpenMode mode);
void host_close(int handle);
int64_t host_read(int handle, void* buffer, uint32_t count);  // -1 on error
int64_t host_write(int handle, const void* buffer, uint32_t count);
// The last read or write of a file was a write that stopped because the disk was full.
bool host_write_out_of_room();
int64_t host_seek(int handle, int64_t offset, SeekFrom from);  // -1 on error
bool host_flush_to_device(int handle);  // data reaches the disk before this returns
// Where the files live in memory and a store of the host's keeps a copy of them (the browser's
// storage), `sync` brings the copy up to date after each flush of a file or a directory, so that
// what reached the disk for the desktop program reaches the store here. None is the default.
void install_storage_sync(void (*sync)());
bool host_delete(const std::string& dos_name);
bool host_rename(const std::string& old_name, const std::string& new_name);
// A folder under the name, which no file operation above opens, deletes or replaces.
bool host_is_directory(const std::string& dos_name);
// Renames a folder to a name nothing else has; false when that cannot be done.
bool host_rename_directory(const std::string& old_name, const std::string& new_name);
// Renames `from` over `to`, replacing a file already there in one step, then flushes the
// directory so the new name survives a crash. False when the rename fails or the directory
// cannot be flushed; `to` then names either the old file or the new one, never a mixture.
// Without `durable` the directory is not flushed: for files that only save time.
bool host_replace(const std::string& from, const std::string& to, bool durable = true);

// Directory search with DOS wildcards (* and ?), case-insensitive; "*.*" also matches names
// without a dot. Entries come in byte order of their names; "." and ".." and hidden host
// names (starting with a dot) are never listed. Null when nothing matches.
struct FindEntry {
    std::string name;  // as on the host
    uint32_t size = 0;
    bool directory = false;
};
struct FindState;  // opaque, owned by the host layer
FindState* host_find_first(const std::string& dos_pattern, bool include_directories,
                           FindEntry* out);
bool host_find_next(FindState* state, FindEntry* out);
void host_find_close(FindState* state);

// DOS memory: the largest block the system would give, in 16-byte paragraphs, and the block.
void set_dos_memory_bytes(uint64_t bytes);  // runner option; default 32 MiB
uint32_t dos_largest_block_paragraphs();
uint8_t* dos_allocate(uint32_t paragraphs);  // 16-byte aligned, or null

// Expanded memory is never present here.
inline bool ems_present() {
    return false;
}

int equipment_word();

// Serial ports COM1..COM4 (port 0..3). Fail cleanly when the device is absent.
void set_serial_device_path(int port, const std::string& host_path);  // tests: a pty
enum class SerialParity { none = 0, odd = 1, even = 2 };
// Raw 8 data bits and 1 stop bit at one of the classic rates (110 to 38400 baud).
bool serial_init(int port, int baud, SerialParity parity = SerialParity::none);
bool serial_send(int port, uint8_t byte);
int serial_receive(int port, int timeout_ms);  // byte 0..255, or -1 on time-out or error
void serial_close(int port);

// The idle call: lets the host run other work while the program waits.
void host_idle();

}  // namespace kx
