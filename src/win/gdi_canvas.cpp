#include "win/gdi_canvas.h"

#include <cmath>
#include <iterator>

#include "win/bitmap_face.h"

namespace velnor {
namespace {

HFONT CreatePixelFont(const std::wstring& face, int pixel_size) {
  LOGFONTW font{};
  font.lfHeight = -pixel_size;  // the em, not the cell, is pixel_size high
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// UTF-16 of one code point.
std::wstring Utf16(char32_t c) {
  if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
  c -= 0x10000;
  return {static_cast<wchar_t>(0xD800 + (c >> 10)), static_cast<wchar_t>(0xDC00 + (c & 0x3FF))};
}

}  // namespace

GdiCanvas::GdiCanvas(HDC dc, const std::wstring& face, int pixel_size)
    : dc_(dc), font_(CreatePixelFont(face, pixel_size)) {
  const HGDIOBJ old = SelectObject(dc_, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  line_step_ = MeaningLineStep(pixel_size, metrics.tmHeight + metrics.tmExternalLeading);
  // A line may be less high than the face's ascent and descent together: the
  // baseline shares it between them in their own proportion.
  baseline_ = metrics.tmHeight > 0 ? static_cast<int>(std::lround(
                                         double(line_step_) * metrics.tmAscent / metrics.tmHeight))
                                   : line_step_;
  for (int byte = 0; byte < 256; ++byte) {
    for (std::uint8_t sides = 0; sides < kJoinedSidesCount; ++sides) {
      const char32_t code = GlyphFor(static_cast<unsigned char>(byte), sides);
      const std::wstring text = Utf16(code);
      WORD index = 0;
      if (text.size() != 1 ||
          GetGlyphIndicesW(dc_, text.c_str(), 1, &index, GGI_MARK_NONEXISTING_GLYPHS) != 1 ||
          index == 0xFFFF) {
        if (sides == 0 && !IsControlByte(static_cast<unsigned char>(byte))) ++missing_;
        index = 0;  // the face's missing-glyph mark
      }
      INT advance = 0;
      GetCharWidthI(dc_, 0, 1, &index, &advance);
      glyphs_[byte][sides] = {index, advance};
    }
  }
  wchar_t name[LF_FACESIZE] = L"";
  GetTextFaceW(dc_, LF_FACESIZE, name);
  face_given_ = name;
  SelectObject(dc_, old);
}

GdiCanvas::~GdiCanvas() { DeleteObject(font_); }

const GdiCanvas::Glyph& GdiCanvas::GlyphAt(std::string_view bytes, std::size_t i) const {
  return glyphs_[static_cast<unsigned char>(bytes[i])][JoinedSidesAt(bytes, i)];
}

int GdiCanvas::TextWidth(std::string_view bytes) {
  int width = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) width += GlyphAt(bytes, i).advance;
  return width;
}

int GdiCanvas::TextHeight(std::string_view) { return line_step_; }

void GdiCanvas::TextOut(int x, int y, std::string_view bytes) {
  if (bytes.empty()) return;
  indexes_.clear();
  advances_.clear();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    indexes_.push_back(GlyphAt(bytes, i).index);
    advances_.push_back(GlyphAt(bytes, i).advance);
  }
  const HGDIOBJ old = SelectObject(dc_, font_);
  const UINT align = SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  const int mode = SetBkMode(dc_, TRANSPARENT);
  // Whole-pixel advances, the same that measuring added up.
  ExtTextOutW(dc_, x, y + baseline_, ETO_GLYPH_INDEX, nullptr,
              reinterpret_cast<LPCWSTR>(indexes_.data()), static_cast<UINT>(indexes_.size()),
              advances_.data());
  SetBkMode(dc_, mode);
  SetTextAlign(dc_, align);
  SelectObject(dc_, old);
}

Canvas& GdiCanvasSizes::AtSize(int pixel_size) {
  auto& canvas = canvases_[pixel_size];
  if (!canvas) {
    if (face_.coding == GlyphCoding::kByteCoded)
      canvas = std::make_unique<BitmapFaceCanvas>(dc_, face_.face, pixel_size);
    else
      canvas = std::make_unique<GdiCanvas>(dc_, face_.face, pixel_size);
  }
  return *canvas;
}

PersianFaceChoice ChoosePersianFace() {
  // The faces every system tries, then those Windows itself ships that carry
  // the Arabic presentation forms.
  std::vector<std::string_view> families(std::begin(kPersianFaces), std::end(kPersianFaces));
  for (std::string_view face : {"Segoe UI", "Tahoma", "Arial"}) families.push_back(face);
  const HDC dc = CreateCompatibleDC(nullptr);
  std::vector<FaceOffer> offers;
  for (std::string_view family : families) {
    const std::wstring face(family.begin(), family.end());
    if (family == kPersianFace) {
      // Made for the code page, it is a bitmap font; one by that name in
      // TrueType is offered by its character map like the others.
      const BitmapFaceCanvas bitmap(dc, face, kMeaningPixelSize);
      if (bitmap.IsThatBitmapFace()) {
        offers.push_back({family, true, GlyphCoding::kByteCoded, bitmap.MissingBytes()});
        continue;
      }
    }
    const GdiCanvas canvas(dc, face, kMeaningPixelSize);
    // Windows substitutes another face for one it lacks: that one is judged
    // by its glyphs like any other, except in place of the face made for
    // the code page.
    const bool present = family != kPersianFace || canvas.IsFace(face);
    offers.push_back({family, present, GlyphCoding::kUnicode, canvas.MissingGlyphs()});
  }
  DeleteDC(dc);
  const std::optional<FaceOffer> chosen = ChoosePersianFace(offers);
  const FaceOffer& face = chosen ? *chosen : offers.back();
  return {std::wstring(face.family.begin(), face.family.end()), face.coding};
}

}  // namespace velnor
