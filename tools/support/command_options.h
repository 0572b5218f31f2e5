// The options of a command of a command-line tool: each is a flag ("--crop") or takes a number
// in a range ("--speed N"). Anything starting with "-" that is not an option of the command is
// refused, so a mistyped option never passes for a file name; after "--" every argument is a name.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kx {

struct OptionSpec {
    std::string name;           // "--speed"
    bool takes_number = false;  // false: a flag
    unsigned long least = 0;    // the number's range, both ends allowed
    unsigned long most = 0;
    std::string number_is = "";  // "a number of jiffies": what the refusal calls the number
};

struct CommandArgs {
    std::vector<std::string> names;              // the other arguments, in order
    std::map<std::string, unsigned long> given;  // the options given; a flag counts 1
    bool has(const std::string& option) const { return given.count(option) != 0; }
    unsigned long number(const std::string& option, unsigned long fallback) const {
        const auto found = given.find(option);
        return found == given.end() ? fallback : found->second;
    }
};

// False with the problem in *problem: an unknown option, a number missing, not a plain decimal or
// outside its range.
bool parse_command_args(const std::vector<std::string>& args,
                        const std::vector<OptionSpec>& options, CommandArgs* out,
                        std::string* problem);

// A plain decimal from 0 to `most`: no sign, no blanks, nothing after the digits.
bool parse_decimal(const std::string& text, unsigned long most, unsigned long* out);

}  // namespace kx
