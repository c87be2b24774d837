// Whether the font shipped beside the program goes into the user's fonts
// folder: when none is there yet, or when the one there is not the one
// shipped (an update brought a changed face).
#pragma once

#include <filesystem>

namespace velnor {

enum class FontCopy {
  kNone,     // nothing shipped, or the installed file has the same bytes
  kInstall,  // nothing installed yet
  kReplace,  // the installed file's bytes differ from the shipped one's
};

// Compares the two files' sizes, then their bytes, a block at a time; dates
// are not looked at, since a copy and an installer keep or reset them at
// will.  A folder at either path is not a font: kNone, as is an installed
// file that cannot be read.
FontCopy FontCopyNeeded(const std::filesystem::path& shipped, const std::filesystem::path& installed);

}  // namespace velnor
