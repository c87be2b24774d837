/*
 * Finds a font file through fontconfig, loads it with QRawFont and builds its GlyphTable. A
 * FontFile carries the result of the search to the loading step, and MapFontFile can fill in its
 * contents between the two. Searching reports failure with an empty optional, while loading throws
 * FontUnavailable, which the loop over families catches to go on to the next one.
 */
#include "display/persian_font.h"

#include <QFile>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "display/glyph_joining.h"
#include "display/glyph_table.h"

namespace velnor {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

bool CoversCodePage(FcCharSet* charset) {
  // A face whose pattern gave no character set counts as covering nothing.
  if (charset == nullptr) return false;
  for (char32_t glyph : GlyphsTheCodePageNeeds())
    if (!FcCharSetHasChar(charset, glyph)) return false;
  return true;
}

// How far a face is from upright, normal width and regular weight; lower is
// better.  Missing values count as the normal ones.
int DistanceFromRegular(FcPattern* face) {
  // FcPatternGetInteger leaves its output alone when the property is absent, so these starting
  // values are the defaults.
  int slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL, weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(face, FC_SLANT, 0, &slant);
  FcPatternGetInteger(face, FC_WIDTH, 0, &width);
  FcPatternGetInteger(face, FC_WEIGHT, 0, &weight);
  // The factors rank the differences: a bold face (200 against 80) scores 120, a condensed one (75
  // against 100) 250 and an italic one at least 1000, so the bold one is preferred among these
  // three.
  return 1000 * (slant != FC_SLANT_ROMAN) + 10 * std::abs(width - FC_WIDTH_NORMAL) +
         std::abs(weight - FC_WEIGHT_REGULAR);
}

// The best face of `family` that covers the code page.  Faces inside a
// collection (index above 0) are skipped: QRawFont loads a file's first face.
std::optional<FontFile> FindCoveringFace(std::string_view family) {
  // A string_view need not end in a null byte, which fontconfig expects, hence the copy.
  const std::string name(family);
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // The listed patterns carry only the properties named here. Without FC_CHARSET no face would
  // pass the coverage test, and without FC_INDEX every face would look like index 0.
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
      FC_FAMILY, FC_FILE, FC_INDEX, FC_CHARSET, FC_SLANT, FC_WIDTH, FC_WEIGHT, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> faces(
      FcFontList(nullptr, pattern.get(), objects.get()));
  if (!faces) return std::nullopt;

  // Points into `faces`, which owns the patterns and their strings; nothing taken from it may be
  // kept past this function.
  FcPattern* best = nullptr;
  int best_distance = 0;
  for (int i = 0; i < faces->nfont; ++i) {
    FcPattern* face = faces->fonts[i];
    int index = 0;
    FcPatternGetInteger(face, FC_INDEX, 0, &index);
    FcCharSet* charset = nullptr;
    FcPatternGetCharSet(face, FC_CHARSET, 0, &charset);
    if (index != 0 || !CoversCodePage(charset)) continue;
    const int distance = DistanceFromRegular(face);
    // The strict comparison keeps the face listed first when two are equally far from regular.
    if (best == nullptr || distance < best_distance) {
      best = face;
      best_distance = distance;
    }
  }
  FcChar8* file = nullptr;
  if (best == nullptr || FcPatternGetString(best, FC_FILE, 0, &file) != FcResultMatch)
    return std::nullopt;
  // The path is copied into a QString before `faces` is destroyed and frees the original.
  return FontFile{QString::fromStdString(name), QString::fromUtf8(reinterpret_cast<char*>(file)), {}};
}

}  // namespace

PersianFont LoadPersianFont(const FontFile& file, int pixelSize) {
  // Full hinting gives whole-pixel advances and crisp small glyphs.
  QRawFont raw = file.contents.isEmpty()
                     ? QRawFont(file.file, pixelSize, QFont::PreferFullHinting)
                     : QRawFont(file.contents, pixelSize, QFont::PreferFullHinting);
  // QRawFont reports a failed load through isValid() rather than by throwing.
  if (!raw.isValid()) throw FontUnavailable("cannot load the font file " + file.file.toStdString());
  auto glyphs = std::make_shared<const GlyphTable>(raw);
  // Checks coverage again with the font as Qt loaded it, so a file that did not come from
  // FindCoveringFace is held to the same rule.
  if (!glyphs->missing().empty())
    throw FontUnavailable("the font file " + file.file.toStdString() + " lacks " +
                          std::to_string(glyphs->missing().size()) +
                          " glyphs of the Persian code page");
  return PersianFont{raw, file.family, file.file, std::move(glyphs)};
}

// Changes `file` only on success, so after a false return its contents are as they were before.
bool MapFontFile(FontFile& file) {
  const int fd = ::open(QFile::encodeName(file.file).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  // Stays MAP_FAILED when the file is not a regular, non-empty one, so the single test below
  // covers that case and a failed mmap alike. The mapping outlasts the closed descriptor, and
  // fromRawData refers to it without copying.
  void* bytes = MAP_FAILED;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
    bytes = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (bytes == MAP_FAILED) return false;
  // Never unmapped: the face is drawn with until the program ends.
  file.contents = QByteArray::fromRawData(static_cast<const char*>(bytes),
                                          static_cast<qsizetype>(status.st_size));
  return true;
}

PersianFont ResizedPersianFont(const PersianFont& font, int pixelSize) {
  QRawFont raw = font.raw;
  // QRawFont is implicitly shared, so this changes the copy and leaves `font` at its own size. The
  // table is built anew because advances depend on the size.
  raw.setPixelSize(pixelSize);
  return PersianFont{raw, font.family, font.file, std::make_shared<const GlyphTable>(raw)};
}

PersianFont LoadPersianFont(std::span<const std::string_view> families, int pixelSize) {
  if (!FcInit()) throw FontUnavailable("fontconfig could not be initialised");
  std::string tried;
  for (std::string_view family : families) {
    // Collects each quoted family, with the load error in brackets if it was found but failed, for
    // the message thrown when none is left.
    tried += tried.empty() ? "\"" : ", \"";
    tried += family;
    tried += '"';
    const std::optional<FontFile> file = FindCoveringFace(family);
    if (!file) continue;
    try {
      return LoadPersianFont(*file, pixelSize);
    } catch (const FontUnavailable& e) {
      tried += " (";
      tried += e.what();
      tried += ')';
    }
  }
  throw FontUnavailable("no installed font can draw every Persian glyph; tried " + tried +
                        ". Install fonts-dejavu-core.");
}

// Relies on fontconfig's character sets alone, so loading the file found here can still throw
// FontUnavailable.
std::optional<FontFile> FindPersianFontFile() {
  if (!FcInit()) return std::nullopt;
  for (std::string_view family : kPersianFaces)
    if (std::optional<FontFile> file = FindCoveringFace(family)) return file;
  return std::nullopt;
}

PersianFont LoadPersianFont(int pixelSize) {
  return LoadPersianFont(kPersianFaces, pixelSize);
}

}  // namespace velnor
