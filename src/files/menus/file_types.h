// The file types of the FILES panel, one table row each: the radio button's text, the
// extension the delete command lists, and the load and save commands.
//
// What every handler guarantees: a load reads and checks the whole file before anything it
// replaces (the flic, the picture, the cel, the mask, the palette, the settings) is given up,
// and reports why when it cannot; a save writes a new file beside its target and renames it over
// the target only when every byte is written, so a failure leaves an older file as it was.
#pragma once

#include <array>

namespace kx {

struct FileType {
    const char* button;
    const char* extension;
    void (*load)();
    void (*save)();  // null: the type has nothing to save
    // Null when there is always something to save.
    bool (*has_something_to_save)() = nullptr;
};

inline constexpr int kFileTypeCount = 12;
inline constexpr int kFileTypeFlic = 0;
inline constexpr int kFileTypePicture = 1;
inline constexpr int kFileTypeCel = 2;
inline constexpr int kFileTypePalette = 3;
inline constexpr int kFileTypeText = 4;
inline constexpr int kFileTypeFont = 5;
inline constexpr int kFileTypePolygon = 6;
inline constexpr int kFileTypePath = 7;
inline constexpr int kFileTypeOptics = 8;
inline constexpr int kFileTypeSettings = 9;
inline constexpr int kFileTypeMask = 10;
inline constexpr int kFileTypeRecord = 11;

// The row of a type number, 0 to kFileTypeCount - 1.
const FileType& file_type(int type);
// Whether the type's "save" is offered now: it has a save command and something to save.
bool file_type_can_save(int type);

}  // namespace kx
