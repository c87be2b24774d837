// Drawing Iran System text with GDI: each byte as its own glyph of a
// TrueType face, chosen by glyph index, so that Windows neither reorders nor
// reshapes what the right-to-left layout has placed.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/canvas.h"
#include "display/fitted_meaning.h"
#include "display/glyph_joining.h"
#include "display/persian_faces.h"

namespace velnor {

// One face at one pixel size on one device context.
class GdiCanvas final : public Canvas {
 public:
  // Selects a font of `face` at `pixel_size` into `dc` while the canvas lives.
  GdiCanvas(HDC dc, const std::wstring& face, int pixel_size);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  int TextWidth(std::string_view bytes) override;
  // MeaningLineStep of the face's own line spacing, whatever `bytes` holds.
  int TextHeight(std::string_view bytes) override;
  // Draws in the context's text colour, background untouched.
  void TextOut(int x, int y, std::string_view bytes) override;

  // How many glyphs the code page needs that the face lacks.
  int MissingGlyphs() const { return missing_; }
  // GDI gave `face` itself, not a substitute.
  bool IsFace(const std::wstring& face) const {
    return _wcsicmp(face_given_.c_str(), face.c_str()) == 0;
  }

 private:
  struct Glyph {
    WORD index = 0;
    int advance = 0;
  };
  const Glyph& GlyphAt(std::string_view bytes, std::size_t i) const;
  void Select();

  HDC dc_;
  HFONT font_;
  int line_step_ = 0;
  int baseline_ = 0;
  int missing_ = 0;
  std::wstring face_given_;
  std::array<std::array<Glyph, kJoinedSidesCount>, 256> glyphs_{};
  std::vector<WORD> indexes_;
  std::vector<INT> advances_;
};

// The face Persian is drawn with, and how it holds its glyphs.
struct PersianFaceChoice {
  std::wstring face;
  GlyphCoding coding = GlyphCoding::kUnicode;
};

// The canvases of one face at every size a fitted meaning asks for.
class GdiCanvasSizes final : public CanvasSizes {
 public:
  GdiCanvasSizes(HDC dc, PersianFaceChoice face) : dc_(dc), face_(std::move(face)) {}
  Canvas& AtSize(int pixel_size) override;

 private:
  HDC dc_;
  PersianFaceChoice face_;
  std::map<int, std::unique_ptr<Canvas>> canvases_;
};

// The Iran System bitmap face when it is installed, byte-coded; otherwise the
// first TrueType face Windows has that draws every glyph of the code page
// (the last one tried when none does).
PersianFaceChoice ChoosePersianFace();

}  // namespace velnor
