// String helpers on NUL-terminated text, changed in place where they change anything.
#pragma once

#include <cstdio>
#include <span>
#include <string>

namespace kx {

// A copy in a new allocation from the allocator (silent), or null.
char* str_dup(const char* s);
void str_upper(char* s);
// The difference of the first differing characters, upper case taken as lower; 0 when equal.
int str_compare_nocase(const char* a, const char* b);
void str_replace_char(char* s, char old_char, char new_char);
// Shortens the string by the suffix's length; the suffix itself is not compared.
void str_cut_suffix(char* s, const char* suffix);
// 1 when the string ends with the suffix, compared without regard to case.
int str_has_suffix(const char* s, const char* suffix);
int max_length(const char* const* strings, int count);
int max_length(std::span<const std::string> strings);

// printf-style text of up to 95 characters, for the short lines the program shows.
template <typename... Args>
std::string str_format(const char* pattern, Args... args) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

}  // namespace kx
