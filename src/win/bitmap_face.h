// Drawing Iran System text with a byte-coded bitmap face: the glyph of each
// byte is at that byte of the font, already shaped, so the bytes are drawn
// as they stand.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "display/canvas.h"

namespace velnor {

// One bitmap face at (about) one pixel size on one device context.  A bitmap
// face has the sizes it was made with: GDI gives the nearest one.
class BitmapFaceCanvas final : public Canvas {
 public:
  BitmapFaceCanvas(HDC dc, const std::wstring& face, int pixel_size);
  ~BitmapFaceCanvas() override;
  BitmapFaceCanvas(const BitmapFaceCanvas&) = delete;
  BitmapFaceCanvas& operator=(const BitmapFaceCanvas&) = delete;

  int TextWidth(std::string_view bytes) override;
  // MeaningLineStep of the face's own line spacing, whatever `bytes` holds.
  int TextHeight(std::string_view bytes) override;
  // Draws in the context's text colour, background untouched.
  void TextOut(int x, int y, std::string_view bytes) override;

  // GDI gave a bitmap font of the face asked for, not a substitute.
  bool IsThatBitmapFace() const { return bitmap_face_; }
  // Bytes of the Persian half of the code page (0x80-0xFF) the font has no
  // glyph for.
  int MissingBytes() const { return missing_; }

 private:
  HDC dc_;
  HFONT font_;
  bool bitmap_face_ = false;
  int missing_ = 0;
  int line_step_ = 0;
  int baseline_ = 0;
  // What each byte is called in the UTF-16 that GDI takes, by the font's
  // own character set, and its advance.
  std::array<wchar_t, 256> characters_{};
  std::array<int, 256> advances_{};
  std::wstring text_;
  std::basic_string<INT> dx_;
};

}  // namespace velnor
