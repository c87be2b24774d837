// With the Iran System bitmap face installed, Persian is drawn byte for
// byte in it; without it, in a TrueType face.  The face here is one of our
// own making (make_bitmap_face.py), with boxes of known widths.  Each case
// runs in a process of its own, as a start of the program would: GDI keeps
// fonts it made even after their file is gone (Wine does), so one process
// cannot see the face come and go.
#include "win/bitmap_face.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "display/persian_faces.h"
#include "support/run_process.h"
#include "win/gdi_canvas.h"

namespace velnor {
namespace {

std::filesystem::path ThisProgram() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

std::filesystem::path TestFace() { return ThisProgram().parent_path() / L"test_bitmap_face.fon"; }

const std::wstring kFace(kPersianFace.begin(), kPersianFace.end());

// Runs one of the cases below in a new process; its failures are ours.
void RunAlone(const std::string& name) {
  const testing::ProcessResult run = testing::RunProcess(
      ThisProgram(), {"--gtest_also_run_disabled_tests", "--gtest_filter=BitmapFaceAlone." + name});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Exactly that case ran (it may skip, saying why).
  EXPECT_NE(run.out.find("[==========] 1 test from 1 test suite ran"), std::string::npos)
      << run.out << run.err;
}

TEST(BitmapFaceTest, TheInstalledBitmapFaceIsDrawnByteForByteElseTrueType) {
  if (!std::filesystem::exists(TestFace()))
    GTEST_SKIP()
        << "no test bitmap face beside the tests (FontForge was not installed at build time)";
  RunAlone("DISABLED_WithTheFace");
  RunAlone("DISABLED_WithoutTheFace");
}

TEST(BitmapFaceAlone, DISABLED_WithTheFace) {
  ASSERT_EQ(AddFontResourceExW(TestFace().c_str(), FR_PRIVATE, nullptr), 1) << TestFace().string();
  const PersianFaceChoice chosen = ChoosePersianFace();
  EXPECT_EQ(chosen.face, kFace);
  EXPECT_EQ(chosen.coding, GlyphCoding::kByteCoded);

  const HDC dc = CreateCompatibleDC(nullptr);
  {
    GdiCanvasSizes sizes(dc, chosen);
    Canvas& canvas = sizes.AtSize(16);
    EXPECT_NE(dynamic_cast<BitmapFaceCanvas*>(&canvas), nullptr);
    // The test face's own widths, 0x81 included, which code page 1252 leaves
    // undefined: the byte is the glyph, whatever the character set says.
    for (const auto& [bytes, width] : {std::pair{"\x80", 4},
                                       {"\x81", 8},
                                       {"\x82", 12},
                                       {"\x83", 16},
                                       {"\x83\x80", 20},
                                       {"\xA4\xA8", 16}})
      EXPECT_EQ(canvas.TextWidth(bytes), width) << std::hex << int(bytes[0] & 0xFF);
    EXPECT_EQ(canvas.TextHeight("\x80"), 16);
  }
  DeleteDC(dc);
}

TEST(BitmapFaceAlone, DISABLED_WithoutTheFace) {
  const PersianFaceChoice chosen = ChoosePersianFace();
  if (chosen.coding == GlyphCoding::kByteCoded)
    GTEST_SKIP() << "an Iran System bitmap face is installed on this system";
  EXPECT_NE(chosen.face, kFace);
  const HDC dc = CreateCompatibleDC(nullptr);
  {
    GdiCanvasSizes sizes(dc, chosen);
    EXPECT_NE(dynamic_cast<GdiCanvas*>(&sizes.AtSize(16)), nullptr);
  }
  DeleteDC(dc);
}

TEST(BitmapFaceTest, AFaceThatIsNotInstalledIsNotTakenForIt) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const BitmapFaceCanvas canvas(dc, L"Velnor No Such Face", 16);
  EXPECT_FALSE(canvas.IsThatBitmapFace());
  DeleteDC(dc);
}

}  // namespace
}  // namespace velnor
