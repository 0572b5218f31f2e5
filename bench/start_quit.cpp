// A start and a quit without edits, as a user's session run by kinetra-script: with a 2000-frame
// flic left at frame 1000 against the floor of the same session with a one-frame flic. Each
// session is one process; its processor time (user and system) comes from the system's count
// for the child, its wall time from the clock. Sessions of the two folders alternate.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/program_state.h"
#include "flic/temp/temp_flic.h"
#include "headless_start.h"
#include "long_flic.h"
#include "raster/screen.h"

namespace kx {
namespace {

using long_flic::Clock;
using long_flic::median;
using long_flic::seconds_since;

struct Session {
    double cpu = 0;
    double wall = 0;
    int code = -1;
};

// Runs kinetra-script on `home` with the script's lines, its output thrown away.
Session run_session(const std::string& home, const std::string& script) {
    const std::string script_file = home + "/session.txt";
    std::ofstream(script_file) << script;
    const std::string tool = std::string(KX_TOOLS_DIR) + "/kinetra-script";
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execl(tool.c_str(), tool.c_str(), "--home", home.c_str(), script_file.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Session s;
    s.wall = seconds_since(start);
    s.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    s.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return s;
}

// A configured program folder under /tmp whose flic has `frames` frames (the benchmark's
// moving band), left at frame `current` by a session that stepped onto it, so that its picture
// is parked. The benchmark removes it when done.
std::string folder_with_flic(int frames, int current) {
    char pattern[] = "/tmp/kinetra-start-XXXXXX";
    const std::string home = mkdtemp(pattern);
    run_session(home, "key Enter\nwait 2\n");
    set_program_home(home);
    scratch_files_fill(2);
    temp_reopen();
    std::vector<uint8_t> buffer(kFrameBufferBytes), prev(64000), cur(64000);
    ColorMap map;
    for (size_t i = 0; i < map.rgb.size(); ++i) map.rgb[i] = uint8_t(i % 64);
    long_flic::paint_frame(cur, 0);
    const std::vector<uint8_t> first = cur;
    fli_write_open(buffer.data(), "C:\\START.FLI", cur.data(), &map, 4);
    for (int f = 1; f < frames; ++f) {
        prev.swap(cur);
        long_flic::paint_frame(cur, f);
        fli_write_delta(buffer.data(), prev.data(), &map, cur.data(), &map);
    }
    fli_write_ring(buffer.data(), cur.data(), &map, first.data(), &map);
    temp_load_fli("C:\\START.FLI");
    temp_set_current_frame(current > 0 ? current - 1 : frames - 1);
    temp_write_header();
    temp_close();
    run_session(home, "wait 2\nkey Right\nwait 2\n");
    return home;
}

void BM_StartQuitWithoutEdits(benchmark::State& state) {
    harness::start_headless(64u << 20);
    screens_init();
    const std::string one = folder_with_flic(1, 0);
    const std::string long_one = folder_with_flic(2000, 1000);
    std::vector<double> one_cpu, one_wall, long_cpu, long_wall;
    bool all_quit = true;
    for (auto _ : state) {
        for (int k = 0; k < 21; ++k) {
            const Session a = run_session(one, "wait 2\n");
            const Session b = run_session(long_one, "wait 2\n");
            all_quit = all_quit && a.code == 0 && b.code == 0;
            one_cpu.push_back(a.cpu);
            one_wall.push_back(a.wall);
            long_cpu.push_back(b.cpu);
            long_wall.push_back(b.wall);
        }
    }
    std::filesystem::remove_all(one);
    std::filesystem::remove_all(long_one);
    if (!all_quit) state.SkipWithError("a session did not quit with exit code 0");
    state.counters["one_frame_cpu_ms"] = median(one_cpu) * 1e3;
    state.counters["one_frame_wall_ms"] = median(one_wall) * 1e3;
    state.counters["frames_2000_cpu_ms"] = median(long_cpu) * 1e3;
    state.counters["frames_2000_wall_ms"] = median(long_wall) * 1e3;
    state.counters["cpu_ratio"] = median(long_cpu) / median(one_cpu);
    state.counters["wall_ratio"] = median(long_wall) / median(one_wall);
}
BENCHMARK(BM_StartQuitWithoutEdits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
