// The runner's refusals, and the start-up's text-screen prompt answered without standard input.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/script_run.h"

namespace kx::test {
namespace {

// Each test starts kinetra-script through a shell and judges it by exit code and captured text: 2
// with a single line on standard error for a refusal, 0 for a normal run, 255 when start-up gives
// up for lack of memory. The option cases go through run_script, which puts the options into the
// command unquoted, so the shell splits a string here into flag and value. The folder and pipe
// cases build their own commands, since run_script always supplies a regular script file and an
// empty standard input.
struct Refusal {
    const char* options;
    const char* says;
};

TEST(ScriptRunner, OutOfRangeCountsAndNonFileScriptsAreRefusedOnOneLine) {
    const std::string dir = make_temp_dir();
    const Refusal refusals[] = {
        {"--memory 30000000000", "--memory must be"},
        {"--memory 18446744073709551616", "--memory must be"},
        {"--memory 99999999999999999999999", "--memory must be"},
        {"--memory -5", "--memory must be"},
        {"--memory 12k", "--memory must be"},
        {"--scratch-free 2147483648", "--scratch-free must be"},
        {"--scratch-free 9223372036854775808", "--scratch-free must be"},
    };
    for (const Refusal& r : refusals) {
        Outcome run = run_script(make_temp_dir(), kDismissNotice, r.options);
        EXPECT_EQ(run.code, 2) << r.options;
        EXPECT_EQ(count_of(run.err, "\n"), 1) << r.options << ": " << run.err;
        EXPECT_NE(run.err.find(r.says), std::string::npos) << r.options << ": " << run.err;
    }
    const std::string err = make_temp_dir() + "/err";
    const std::string command = tool_path("kinetra-script") + " --home '" + make_temp_dir() +
                                "' '" + dir + "' 2>'" + err + "' </dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << "a folder as the script";
    const std::string said = read_host_text(err);
    EXPECT_EQ(count_of(said, "\n"), 1) << said;
    EXPECT_NE(said.find("is not a regular file"), std::string::npos) << said;
}

TEST(ScriptRunner, TheLargestCountsAreTaken) {
    // 2147483647 is one below the scratch count refused above, so the two tests pin that limit
    // from both sides.
    Outcome run = run_script(make_temp_dir(), kDismissNotice,
                             "--memory 1073741824 --scratch-free 2147483647");
    EXPECT_EQ(run.code, 0) << run.err;
}

// Standard input is a pipe held open and silent (opened for reading and writing): reading it
// would hang until the time limit.
TEST(ScriptRunner, TheNotEnoughMemoryPromptIsAnsweredWithoutStandardInput) {
    const std::string work = make_temp_dir();
    std::ofstream(work + "/run.txt") << kDismissNotice;
    // The pipe must exist before the redirection opens it, hence the &&. With a plain < the shell
    // would block waiting for a writer; <> also keeps a write end open, so no end of file arrives.
    const std::string command = "mkfifo '" + work + "/in' && timeout 10 " +
                                tool_path("kinetra-script") + " --home '" + make_temp_dir() +
                                "' --memory 100000 '" + work + "/run.txt' >'" + work +
                                "/out' 2>/dev/null <>'" + work + "/in'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255) << "124 means it waited on standard input";
    const std::string out = read_host_text(work + "/out");
    EXPECT_NE(out.find("Not enough memory, sorry\nHit <enter> to continue\n"), std::string::npos)
        << out;
}

}  // namespace
}  // namespace kx::test
