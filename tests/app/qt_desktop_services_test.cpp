/*
 * Tests the Qt versions of the busy cursor and the font registry against the real toolkit and
 * fontconfig. The cursor test watches the application's override cursor before, during and after.
 * The font test copies a font into a temporary folder, registers it, and then expects Qt,
 * fontconfig and LoadPersianFont to find it in the running process.
 */
#include "app/qt_desktop_services.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <filesystem>

#include "display/persian_font.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

// The files fontconfig lists for `family`.
std::vector<std::string> FontconfigFiles(const char* family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  // A null configuration means the current one, so a face is found here only if it was added to
  // that configuration.
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  std::vector<std::string> files;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    // The string belongs to the pattern in the set, so it is copied before the set is destroyed.
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
      files.emplace_back(reinterpret_cast<char*>(file));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return files;
}

TEST(QtBusyCursorTest, ShowsTheWaitCursorUntilRestored) {
  QtBusyCursor cursor;
  // The override cursor is shared by the whole application, so one left set earlier would spoil
  // the checks below.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  cursor.Show();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  cursor.Restore();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The test font: DejaVu Sans Bold under the family name "Iran System Navid".
TEST(QtFontRegistryTest, AnInstalledFaceIsDrawnWithAtOnce) {
  ASSERT_TRUE(fs::is_regular_file(VELNOR_TEST_FONT)) << VELNOR_TEST_FONT;
  ASSERT_TRUE(FcInit());
  // With the face already on the system, the checks after the registration would prove nothing.
  ASSERT_TRUE(FontconfigFiles("Iran System Navid").empty()) << "the face is installed already";
  TempFolder folder;
  const fs::path fonts = folder.path() / "fonts";
  fs::create_directory(fonts);
  const fs::path installed = fonts / "ISNAVID.FON";
  fs::copy_file(VELNOR_TEST_FONT, installed);

  QtFontRegistry().MakeAvailable(installed.string(), fonts.string());

  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Iran System Navid")));
  // The list must hold exactly one file, the copy in the temporary folder.
  EXPECT_EQ(FontconfigFiles("Iran System Navid"), std::vector<std::string>{installed.string()});
  const PersianFont font = LoadPersianFont(16);
  EXPECT_EQ(font.family, QStringLiteral("Iran System Navid"));
  EXPECT_EQ(font.file.toStdString(), installed.string());
  // The folder's cache is written for other programs.
  const FcChar8* dir = reinterpret_cast<const FcChar8*>(fonts.c_str());
  EXPECT_TRUE(FcDirCacheValid(dir));
}

}  // namespace
}  // namespace velnor::testing
