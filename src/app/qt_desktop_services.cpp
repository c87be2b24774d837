/*
 * Puts up and takes down Qt's wait cursor, and makes a font file known to both Qt and fontconfig.
 */
#include "app/qt_desktop_services.h"

#include <fontconfig/fontconfig.h>

#include <QCursor>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace velnor {

// Qt keeps override cursors on a stack, so a second Show needs a second Restore.
void QtBusyCursor::Show() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void QtBusyCursor::Restore() { QGuiApplication::restoreOverrideCursor(); }

void QtFontRegistry::MakeAvailable(const std::string& font_file, const std::string& font_folder) {
  QFontDatabase::addApplicationFont(QFile::decodeName(font_file.c_str()));
  const auto* file = reinterpret_cast<const FcChar8*>(font_file.c_str());
  // A null configuration means fontconfig's current one.
  FcConfigAppFontAddFile(nullptr, file);
  // Scans the folder and writes its cache, as fc-cache would.
  if (FcCache* cache =
          FcDirCacheRead(reinterpret_cast<const FcChar8*>(font_folder.c_str()), FcTrue, nullptr))
    FcDirCacheUnload(cache);
}

}  // namespace velnor
