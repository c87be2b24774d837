/*
 * Draws byte-coded text in a raster font through GDI, one glyph a byte. The constructor measures
 * once: it settles whether GDI gave the face asked for, the line step, the baseline, and a table
 * of character and advance for each byte value. TextWidth and TextOut both read that table, so
 * text is drawn as wide as it was measured. The font is selected into the caller's device context
 * only for the length of a call.
 */
#include "win/bitmap_face.h"

#include <cmath>

#include "display/fitted_meaning.h"

namespace velnor {
namespace {

HFONT CreateBitmapFont(const std::wstring& face, int pixel_size) {
  LOGFONTW font{};
  font.lfHeight = -pixel_size;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_RASTER_PRECIS;
  font.lfQuality = NONANTIALIASED_QUALITY;
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// The code page of the font's character set, whose bytes are the font's
// glyphs; 0 for a symbol font, whose byte b GDI takes as U+00b.
UINT CodePageOf(HDC dc) {
  const int charset = GetTextCharset(dc);
  if (charset == SYMBOL_CHARSET) return 0;
  CHARSETINFO info{};
  // With TCI_SRCCHARSET the first argument is the character set's number itself, cast to a
  // pointer, not the address of one.
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<INT_PTR>(charset)), &info,
                            TCI_SRCCHARSET))
    return 1252;
  return info.ciACP;
}

}  // namespace

BitmapFaceCanvas::BitmapFaceCanvas(HDC dc, const std::wstring& face, int pixel_size)
    : dc_(dc), font_(CreateBitmapFont(face, pixel_size)) {
  const HGDIOBJ old = SelectObject(dc_, font_);
  wchar_t name[LF_FACESIZE] = L"";
  GetTextFaceW(dc_, LF_FACESIZE, name);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  // A substitute has another name, and a TrueType or vector font of the same name has one of these
  // flags set; either leaves this false.
  bitmap_face_ = _wcsicmp(name, face.c_str()) == 0 &&
                 (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
  line_step_ = MeaningLineStep(pixel_size, metrics.tmHeight + metrics.tmExternalLeading);
  // The ascent's share of the cell, applied to the line step: an ascent of 12 in a height of 16,
  // with a step of 20, puts the baseline at 15.
  baseline_ =
      metrics.tmHeight > 0
          ? static_cast<int>(std::lround(double(line_step_) * metrics.tmAscent / metrics.tmHeight))
          : line_step_;
  const UINT code_page = CodePageOf(dc_);
  for (int byte = 0; byte < 256; ++byte) {
    const char narrow = static_cast<char>(byte);
    wchar_t wide = static_cast<wchar_t>(byte);
    // A byte the code page cannot convert keeps its own value as its character.
    if (code_page != 0 && MultiByteToWideChar(code_page, 0, &narrow, 1, &wide, 1) != 1)
      wide = static_cast<wchar_t>(byte);
    characters_[byte] = wide;
    INT advance = 0;
    if (!GetCharWidth32W(dc_, wide, wide, &advance)) advance = 0;
    advances_[byte] = advance;
    if (byte >= 0x80 && advance <= 0) ++missing_;
  }
  SelectObject(dc_, old);
}

// DeleteObject fails on a selected font, so the constructor and TextOut both put the old one back.
BitmapFaceCanvas::~BitmapFaceCanvas() { DeleteObject(font_); }

int BitmapFaceCanvas::TextWidth(std::string_view bytes) {
  int width = 0;
  for (const char byte : bytes) width += advances_[static_cast<unsigned char>(byte)];
  return width;
}

int BitmapFaceCanvas::TextHeight(std::string_view) { return line_step_; }

void BitmapFaceCanvas::TextOut(int x, int y, std::string_view bytes) {
  if (bytes.empty()) return;
  text_.clear();
  dx_.clear();
  for (const char byte : bytes) {
    text_ += characters_[static_cast<unsigned char>(byte)];
    dx_ += advances_[static_cast<unsigned char>(byte)];
  }
  const HGDIOBJ old = SelectObject(dc_, font_);
  const UINT align = SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  const int mode = SetBkMode(dc_, TRANSPARENT);
  // The bytes in the order they stand: no reordering, no shaping.
  ExtTextOutW(dc_, x, y + baseline_, 0, nullptr, text_.c_str(), static_cast<UINT>(text_.size()),
              dx_.data());
  SetBkMode(dc_, mode);
  SetTextAlign(dc_, align);
  SelectObject(dc_, old);
}

}  // namespace velnor
