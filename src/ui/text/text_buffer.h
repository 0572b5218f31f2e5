// The text of the text tool and titling: one block of 16000 bytes from the allocator holding a
// NUL-terminated text and its length, loaded from and saved to plain text files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

inline constexpr uint32_t kTextBufferBytes = 16000;
inline constexpr int kTextMaxLength = int(kTextBufferBytes) - 1;

// The text, or null while there is no buffer; and its length in bytes (0 without a buffer).
const char* text_chars();
int text_length();

// Makes an empty buffer when there is none; 0 after the allocator's report when memory is short.
int text_buffer_make();
void text_buffer_free();

// Replaces the text, making the buffer when there is none; a longer text keeps its first
// 15999 characters. 0 when there is no memory for a buffer.
int text_set(std::string_view text);
// Inserts characters at a position 0..length; 0 and nothing inserted when there is no buffer,
// the position is outside the text, or the text would grow past 15999 characters.
int text_insert(int position, std::string_view characters);
// Removes up to count characters from a position inside the text.
void text_erase(int position, int count);

// Loads a plain text file of at most 15999 bytes, without its carriage returns, as the text;
// 0 when the file cannot be opened or no buffer can be had, and the old text stays.
int text_load(const std::string& name);
// Saves the text; 1 without writing when there is no buffer. A failed save leaves the file
// that was there as it was.
int text_save(const std::string& name);

}  // namespace kx
