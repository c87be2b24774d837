/*
 * Builds a table of glyph index and rounded advance for each byte and joined-sides value, once per
 * font, then lays strings out from it without asking the font again. Lay and Width pick each
 * byte's variant from its place in the string through JoinedSidesAt, so both reach the same width.
 */
#include "display/glyph_table.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <cmath>

namespace velnor {
namespace {

// Returns 0 as well when the code point does not map to exactly one glyph, since an entry holds a
// single index.
std::uint32_t GlyphIndexOf(const QRawFont& font, char32_t code_point) {
  if (!font.supportsCharacter(code_point)) return 0;
  const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&code_point, 1));
  return indexes.size() == 1 ? indexes.front() : 0;
}

}  // namespace

GlyphTable::GlyphTable(const QRawFont& font) {
  for (int byte = 0; byte < 256; ++byte) {
    for (int sides = 0; sides < kJoinedSidesCount; ++sides) {
      const char32_t glyph =
          GlyphFor(static_cast<unsigned char>(byte), static_cast<std::uint8_t>(sides));
      Entry& entry = entries_[byte][sides];
      entry.index = GlyphIndexOf(font, glyph);
      const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{entry.index});
      entry.advance = advances.isEmpty() ? 0 : static_cast<int>(std::lround(advances.front().x()));
    }
  }
  // A glyph 0 stored above raises no error; this list is what LoadPersianFont checks before it
  // accepts a font.
  for (char32_t glyph : GlyphsTheCodePageNeeds())
    if (!font.supportsCharacter(glyph)) missing_.push_back(glyph);
}

int GlyphTable::Lay(std::string_view bytes, std::vector<std::uint32_t>& indexes,
                    std::vector<int>& lefts) const {
  indexes.clear();
  lefts.clear();
  int x = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const std::uint8_t sides = JoinedSidesAt(bytes, i);
    indexes.push_back(Index(byte, sides));
    // The left edge is stored before the advance is added: advances 7, 5 and 6 give lefts 0, 7 and
    // 12 and a returned width of 18.
    lefts.push_back(x);
    x += Advance(byte, sides);
  }
  return x;
}

int GlyphTable::Width(std::string_view bytes) const {
  int x = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    x += Advance(static_cast<unsigned char>(bytes[i]), JoinedSidesAt(bytes, i));
  return x;
}

}  // namespace velnor
