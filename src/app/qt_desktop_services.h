// The busy cursor and font registration of a Qt program.
#pragma once

#include "app/busy_cursor.h"
#include "app/font_install.h"

namespace velnor {

// Qt's override cursor: the wait cursor over every window of the program.
class QtBusyCursor : public BusyCursor {
 public:
  void Show() override;
  void Restore() override;
};

// Adds the font to Qt's font database and to fontconfig's fonts of this
// process at once, and brings the folder's fontconfig cache up to date so
// that other programs find the font without scanning for it.
class QtFontRegistry : public FontRegistry {
 public:
  void MakeAvailable(const std::string& font_file, const std::string& font_folder) override;
};

}  // namespace velnor
