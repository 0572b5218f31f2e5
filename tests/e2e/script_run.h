// Running the whole program through kinetra-script on a program folder, as a user's session:
// the exit code, what it printed, the texts of the boxes it showed (on standard error) and the
// shots the script took.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/png_io.h"
#include "support/test_env.h"

namespace kx::test {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the script in `home` (drive C:) with the options given; standard input is empty, so a
// "Hit <enter>" prompt reads end of file at once.
inline Outcome run_script(const std::string& home, const std::string& script,
                          const std::string& options = "") {
    std::string work = make_temp_dir();
    std::ofstream(work + "/run.txt") << script;
    std::string command = tool_path("kinetra-script") + " --home '" + home + "' " + options +
                          " '" + work + "/run.txt' >'" + work + "/out' 2>'" + work +
                          "/err' </dev/null";
    int status = std::system(command.c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_host_text(work + "/out");
    run.err = read_host_text(work + "/err");
    return run;
}

inline int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

inline IndexedImage read_shot(const std::string& path) {
    IndexedImage image;
    std::string error;
    EXPECT_TRUE(read_indexed_png(path, &image, &error)) << path << ": " << error;
    if (image.pixels.size() != 64000) image.pixels.assign(64000, 0);
    return image;
}

// A first start in a fresh folder shows "Kinetra isn't configured." and waits for a key.
inline constexpr char kDismissNotice[] = "key Enter\n";

}  // namespace kx::test
