// The GDI canvas measures what it draws: ink falls only where the measured
// width says, and a meaning laid out right to left ends at the area's right.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "display/fitted_meaning.h"
#include "display/help_text.h"
#include "display/right_to_left.h"
#include "win/gdi_canvas.h"

namespace velnor {
namespace {

class GdiCanvasTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400, kHeight = 60;

  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_),
                               nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    Clear();
    SetTextColor(dc_, RGB(0, 0, 0));
    face_ = ChoosePersianFace().face;
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  void Clear() {
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The columns that hold ink, first and last; {-1, -1} when none.
  std::pair<int, int> InkColumns() const {
    GdiFlush();
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight; ++y)
        if ((pixels_[y * kWidth + x] & 0xFF) < 128) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  std::wstring face_;
};

TEST_F(GdiCanvasTest, TheChosenFaceHasEveryGlyphOfTheCodePage) {
  GdiCanvas canvas(dc_, face_, 16);
  EXPECT_EQ(canvas.MissingGlyphs(), 0) << "face chosen: " << std::string(face_.begin(), face_.end());
}

TEST_F(GdiCanvasTest, InkStaysWithinTheMeasuredWidth) {
  GdiCanvas canvas(dc_, face_, 16);
  // Persian letters that join, digits and Latin: each drawn alone.
  for (const std::string& bytes : {std::string("\xA4\xA8\xF5"), std::string("123"),
                                  std::string("Ctrl+Q"), std::string(HelpText.substr(0, 12))}) {
    Clear();
    const int width = canvas.TextWidth(bytes);
    canvas.TextOut(20, 10, bytes);
    const auto [first, last] = InkColumns();
    ASSERT_GE(first, 0) << "nothing drawn for " << bytes.size() << " bytes";
    EXPECT_GE(first, 20 - 1);
    EXPECT_LE(last, 20 + width);
    EXPECT_GT(width, 0);
  }
}

TEST_F(GdiCanvasTest, WidthsAddUpOverBytesThatDoNotJoin) {
  GdiCanvas canvas(dc_, face_, 16);
  EXPECT_EQ(canvas.TextWidth("12"), canvas.TextWidth("1") + canvas.TextWidth("2"));
  EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST_F(GdiCanvasTest, AMeaningEndsAtTheAreasRightEdge) {
  GdiCanvasSizes sizes(dc_, {face_, GlyphCoding::kUnicode});
  const PixelRect area{10, 0, 300, kHeight};
  const MeaningLayout layout = FitMeaning(HelpText.substr(0, 30), sizes, area, {0, 0, kWidth, kHeight});
  DrawMeaningLayout(layout, sizes);
  const auto [first, last] = InkColumns();
  ASSERT_GE(first, 0);
  EXPECT_LE(last, area.right());
  EXPECT_GE(last, area.right() - 4) << "right-to-left text starts at the right";
}

}  // namespace
}  // namespace velnor
