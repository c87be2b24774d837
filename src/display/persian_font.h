// The font that Persian meanings are drawn with.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "display/persian_faces.h"

namespace velnor {

class GlyphTable;

// No installed face can draw every glyph the code page needs.
struct FontUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A font file that fontconfig lists for a face.
struct FontFile {
  QString family;
  QString file;
  // The file's bytes when it was mapped ahead (while the toolkit started);
  // empty means the file is read when the font is loaded.
  QByteArray contents;
};

struct PersianFont {
  QRawFont raw;
  QString family;
  QString file;
  // Glyph indexes and whole-pixel advances of every byte, built once.
  std::shared_ptr<const GlyphTable> glyphs;
};

// Loads "Iran System Navid" when the system has it and it covers the code
// page, otherwise DejaVu Sans, at `pixelSize` pixels (16: the line height of
// the layout).  Needs a QGuiApplication.  Throws FontUnavailable.
PersianFont LoadPersianFont(int pixelSize = 16);

// The first of `families` that fontconfig lists with a face whose character
// map holds every glyph the code page needs, joined variants included; of a
// family's faces the upright one of normal width and weight is preferred.
PersianFont LoadPersianFont(std::span<const std::string_view> families, int pixelSize);

// `font` at another size, sharing its loaded face: no file is read again.
PersianFont ResizedPersianFont(const PersianFont& font, int pixelSize);

// The file LoadPersianFont() would load, found through fontconfig alone: it
// needs no QGuiApplication, so it can run while the toolkit starts.
std::optional<FontFile> FindPersianFontFile();

// Maps `file` into memory as its contents, so that FreeType reads only the
// tables it needs; false when it cannot be mapped (the font is then loaded
// from the file as usual).  Needs no QGuiApplication.
bool MapFontFile(FontFile& file);

// The same from a chosen file.  Throws FontUnavailable when Qt cannot load it
// or its character map lacks a glyph.
PersianFont LoadPersianFont(const FontFile& file, int pixelSize);

}  // namespace velnor
