// The Persian face shipped beside the program, put into the user's font
// folder so that the window and every other program can draw with it.
#pragma once

#include <string>
#include <string_view>

#include "app/busy_cursor.h"
#include "app/special_folder.h"

namespace velnor {

inline constexpr std::string_view kFontFileName = "ISNAVID.FON";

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
// folder busy.  True when the font was copied now.
bool InstallFont(const Environment& environment, std::string_view exe_folder, BusyCursor& cursor,
                 FontRegistry& registry);

}  // namespace velnor
