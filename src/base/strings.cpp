/*
 * Helpers for NUL-terminated strings. Case folding covers only the letters A to Z, whatever the
 * locale, and the editing functions work in place without ever lengthening the string.
 */
#include "base/strings.h"

#include <algorithm>
#include <cstring>

#include "base/memory.h"

namespace kx {
namespace {

unsigned char lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

// The copy comes from the arena, so it is released with mem_free; the result is null when no block
// can be had.
char* str_dup(const char* s) {
    const size_t bytes = std::strlen(s) + 1;
    char* copy = static_cast<char*>(mem_alloc(uint32_t(bytes)));
    if (copy) std::memcpy(copy, s, bytes);
    return copy;
}

void str_upper(char* s) {
    for (; *s; ++s) {
        if (*s >= 'a' && *s <= 'z') *s = char(*s - ('a' - 'A'));
    }
}

int str_compare_nocase(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        const int difference = lower(*x) - lower(*y);
        // Equal bytes with *x zero mean both strings ended together. "ab" against "abc" stops at 0
        // - 99 and returns -99.
        if (difference != 0 || *x == 0) return difference;
    }
}

void str_replace_char(char* s, char old_char, char new_char) {
    for (; *s; ++s) {
        if (*s == old_char) *s = new_char;
    }
}

// Only the suffix's length counts, not whether it matches: cutting ".PIC" from "A.FLX" leaves "A".
// Callers that care test with str_has_suffix first.
void str_cut_suffix(char* s, const char* suffix) {
    const size_t length = std::strlen(s);
    const size_t cut = std::strlen(suffix);
    // Deliberate: a suffix longer than the string empties it instead of writing before its start.
    s[cut > length ? 0 : length - cut] = 0;
}

int str_has_suffix(const char* s, const char* suffix) {
    const size_t length = std::strlen(s);
    const size_t tail = std::strlen(suffix);
    if (tail > length) return 0;
    // For "A.FLX" and ".flx" the comparison starts at index 5 - 4 = 1 and ignores case.
    return str_compare_nocase(s + length - tail, suffix) == 0 ? 1 : 0;
}

int max_length(const char* const* strings, int count) {
    size_t longest = 0;
    for (int i = 0; i < count; ++i) longest = std::max(longest, std::strlen(strings[i]));
    return int(longest);
}

int max_length(std::span<const std::string> strings) {
    size_t longest = 0;
    for (const std::string& s : strings) longest = std::max(longest, s.size());
    return int(longest);
}

}  // namespace kx
