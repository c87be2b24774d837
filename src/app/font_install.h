// The Persian face shipped beside the program, put into the user's font
// folder so that the window and every other program can draw with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/busy_cursor.h"
#include "app/special_folder.h"

namespace velnor {

inline constexpr std::string_view kFontFileName = "ISNAVID.FON";
// Bitmap faces take kilobytes and outline faces a few megabytes: a larger
// file is no font worth reading whole at every first start.
inline constexpr std::uintmax_t kMaxFontFileBytes = 16u << 20;

// Makes a font file just put into a font folder usable.
class FontRegistry {
 public:
  virtual ~FontRegistry() = default;
  virtual void MakeAvailable(const std::string& font_file, const std::string& font_folder) = 0;
};

// When no file kFontFileName is in the user's font folder but one lies in
// `exe_folder`, copies it there (whole or not at all) and registers it, with
// the busy cursor shown.  Then, in every case, makes "/" the current folder:
// the program builds its paths from its own folder and should hold no other
// folder busy.  True when the font was copied now.  A source larger than
// kMaxFontFileBytes is not read: it is left where it is and `problem`, when
// given, says why.
bool InstallFont(const Environment& environment, std::string_view exe_folder, BusyCursor& cursor,
                 FontRegistry& registry, std::string* problem = nullptr);

}  // namespace velnor
