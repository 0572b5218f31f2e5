/*
 * Splits a command's arguments into plain names and options, checked against the table the command
 * supplies. parse_command_args makes one pass from left to right, reads an option's number from
 * the argument after it with parse_decimal, and stops at the first problem, leaving in *out what
 * it had gathered so far.
 */
#include "support/command_options.h"

#include <algorithm>
#include <charconv>

namespace kx {
namespace {

bool looks_like_option(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';  // "-" alone is a name
}

std::string range_problem(const OptionSpec& spec) {
    return spec.name + " needs " + spec.number_is + " from " + std::to_string(spec.least) + " to " +
           std::to_string(spec.most);
}

}  // namespace

// from_chars reports overflow as an error but stops quietly at a foreign character, so 12x is
// caught by stop != end. *out is left alone on failure.
bool parse_decimal(const std::string& text, unsigned long most, unsigned long* out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    unsigned long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (text.empty() || error != std::errc() || stop != end || value > most) return false;
    *out = value;
    return true;
}

bool parse_command_args(const std::vector<std::string>& args,
                        const std::vector<OptionSpec>& options, CommandArgs* out,
                        std::string* problem) {
    *out = CommandArgs{};
    bool options_done = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_done || !looks_like_option(arg)) {
            out->names.push_back(arg);
            continue;
        }
        // A second -- is a name, since options_done is tested first.
        if (arg == "--") {
            options_done = true;
            continue;
        }
        const auto spec = std::find_if(options.begin(), options.end(),
                                       [&](const OptionSpec& o) { return o.name == arg; });
        if (spec == options.end()) {
            *problem = "unknown option " + arg;
            return false;
        }
        unsigned long value = 1;
        if (spec->takes_number) {
            // parse_decimal checks just the upper bound, so the lower one is tested here. The next
            // argument is taken even if it starts with a dash: --speed -5 gets the range message.
            if (i + 1 == args.size() || !parse_decimal(args[i + 1], spec->most, &value) ||
                value < spec->least) {
                *problem = range_problem(*spec);
                return false;
            }
            ++i;
        }
        // When an option is repeated, its last value stands.
        out->given[arg] = value;
    }
    return true;
}

}  // namespace kx
