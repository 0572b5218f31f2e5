// The web program: drive C: kept in the browser's storage, D: the files given to the page, then
// the program on the web backend. What the page's buttons ask for (Open, Save flic, Save GIF)
// reaches the program as work for its main loop, which runs it between interactions.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/menus/file_commands.h"
#include "flic/flic_source.h"
#include "platform/platform.h"
#include "platform/web/web_backend.h"
#include "program/open_at_start.h"
#include "program/program.h"
#include "support/gif_animation.h"

// The page's side, in library_kinetra.js.
extern "C" {
// Mounts the browser's storage at `dir` and fills it with what an earlier visit kept; false when
// the browser gives the page no storage (the folder then lasts as long as the page).
int kx_web_mount_storage(const char* dir);
// Brings the browser's copy of the mounted folder up to date; returns before it is done.
void kx_web_sync_storage();
// The oldest thing the page asked for that the program has not taken yet (a PageRequest), with
// the name of the file given for kOpen; kNone when there is nothing.
int kx_web_next_request(char* name, int size);
// Offers the file to the user as a download of the kind asked for.
void kx_web_offer_download(const char* path, int request);
// The program has ended with this exit code.
void kx_web_ended(int code);
}

namespace {

constexpr char kDriveC[] = "/kinetra";
constexpr char kGivenFiles[] = "/given";   // drive D:
constexpr char kOutgoing[] = "/outgoing";  // files on their way to the user's downloads
// The program's own files (the fonts) are built into the page under share/ beside this folder,
// as an installed program finds them beside its bin/.
constexpr char kProgramDir[] = "/program/bin";

enum PageRequest { kNone = 0, kOpen = 1, kSaveFlic = 2, kSaveGif = 3 };

std::string outgoing(const char* name) {
    return std::string(kOutgoing) + "/" + name;
}

void remove_file(const std::string& host) {
    std::error_code ignored;
    std::filesystem::remove(host, ignored);
}

// The file given to the page opens as `kinetra FILE` opens it. The program's working folder is
// the given files' folder, so the name shows as the user knows it.
void open_given(const std::string& name) {
    kx::set_file_to_open(name);
    kx::open_file_at_start();
}

// The flic as an FLI file; nothing is there before, so the save asks no question.
bool save_flic_as(const std::string& host) {
    remove_file(host);
    return kx::flic_save_file(kx::dos_name_of_host(host));
}

void download_flic() {
    const std::string fli = outgoing("KINETRA.FLI");
    if (save_flic_as(fli)) kx_web_offer_download(fli.c_str(), kSaveFlic);
    remove_file(fli);
}

// The GIF is written from the FLI the flic saves as, as kinetra-flic gif writes it.
bool write_gif(const std::string& fli, const std::string& gif) {
    if (!save_flic_as(fli)) return false;
    kx::FlicSource source;
    if (!kx::flic_source_open(&source, kx::dos_name_of_host(fli))) return false;
    return kx::gif_animation_of_flic(&source, kx::dos_name_of_host(gif));
}

void download_gif() {
    const std::string fli = outgoing("KINETRA.FLI"), gif = outgoing("KINETRA.GIF");
    if (write_gif(fli, gif)) kx_web_offer_download(gif.c_str(), kSaveGif);
    remove_file(fli);
    remove_file(gif);
}

void take_page_requests() {
    char name[256];
    for (int request; (request = kx_web_next_request(name, sizeof name)) != kNone;) {
        if (request == kOpen)
            kx::post_host_request([given = std::string(name)] { open_given(given); });
        else if (request == kSaveFlic)
            kx::post_host_request(download_flic);
        else if (request == kSaveGif)
            kx::post_host_request(download_gif);
    }
}

// The page's requests are taken in with the devices' events, at every poll.
kx::Backend page_backend;
void poll_page_and_devices() {
    take_page_requests();
    kx::web::backend().poll_devices();
}

// A message on the text screen waits for no key: there is no keyboard for it to read.
void answer_text_prompt() {}

}  // namespace

int main() {
    page_backend = kx::web::backend();
    page_backend.poll_devices = poll_page_and_devices;
    kx::install_backend(page_backend);
    kx::set_text_prompt_answer(answer_text_prompt);

    std::error_code ignored;
    std::filesystem::create_directories(kGivenFiles, ignored);
    std::filesystem::create_directories(kOutgoing, ignored);
    std::filesystem::current_path(kGivenFiles, ignored);
    // Drive D: is the user's home folder on the desktop; here it holds what the user gave.
    setenv("HOME", kGivenFiles, 1);
    if (kx_web_mount_storage(kDriveC)) kx::install_storage_sync(kx_web_sync_storage);
    kx::set_program_home(kDriveC);
    kx::set_program_install_dir(kProgramDir);

    const int code = kx::program_main();
    kx_web_ended(code);
    return code;
}
