// velnor-dict render: draws what the window's translation area shows.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "cli_support.h"
#include "command.h"
#include "dictionary/find_word.h"
#include "dictionary/lookup_key.h"
#include "display/help_text.h"
#include "display/not_found_text.h"
#include "display/persian_font.h"
#include "display/persian_font_sizes.h"
#include "display/qt_fitted_meaning.h"
#include "display/window_geometry.h"
#include "render_usage.h"

namespace velnor::cli {
namespace {

// Qt's warnings are about Qt's own set-up, not about the picture; errors
// that matter come back as results.
void DropQtChatter(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Only critical and fatal messages are passed on, under the name of this command.
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "velnor-dict render: %s\n", qPrintable(message));
}

// Qt without a display: the offscreen platform, and a runtime folder of our
// own, removed afterwards, so that nothing is made in /tmp/runtime-USER.
class QtWithoutDisplay {
 public:
  // The order matters: the message handler and both environment variables have to be in place
  // before the application object is made, because Qt chooses its platform while that object is
  // constructed.
  QtWithoutDisplay() {
    qInstallMessageHandler(DropQtChatter);
    // The last argument overwrites a value already set, so a user's own platform setting cannot
    // bring up a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velnor-dict-render-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the name of the new
    // folder. If it fails, runtime_ stays empty and XDG_RUNTIME_DIR is left as it was.
    if (mkdtemp(pattern.data()) != nullptr) {
      runtime_ = pattern;
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    app_.emplace(argc_, argv_);
  }
  ~QtWithoutDisplay() {
    // The application goes first, since it may still use the runtime folder. The error_code form
    // of remove_all keeps a failed removal from throwing out of a destructor.
    app_.reset();
    std::error_code ignored;
    if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
  }

 private:
  // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // members declared before app_ and not locals of the constructor.
  int argc_ = 1;
  // Eleven letters and the closing null byte.
  char name_[12] = "velnor-dict";
  char* argv_[2] = {name_, nullptr};
  std::string runtime_;
  // Optional, so that the constructor can prepare the environment first and the destructor can end
  // the application before the folder is removed.
  std::optional<QGuiApplication> app_;
};

// The picture is encoded in memory before the file is opened, since opening with "wb" empties an
// existing file; a failed encoding therefore leaves the old one alone.
void WritePngOrFail(const QImage& image, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw CommandError("cannot encode the picture", kExitFailure);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    throw CommandError("cannot write " + path + ": " + std::strerror(errno), kExitFailure);
  const bool written = std::fwrite(png.constData(), 1, static_cast<std::size_t>(png.size()),
                                   file) == static_cast<std::size_t>(png.size());
  // Saved at once, because the flush and the close that follow can change errno. The message then
  // gives the reason for the first step that failed.
  const int write_error = errno;
  const bool flushed = std::fflush(file) == 0;
  const int flush_error = errno;
  // The file is closed even after a failed write, and the result is checked because a delayed
  // write error may show up only here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !flushed || !closed)
    throw CommandError(
        "cannot write " + path + ": " +
            std::strerror(!written ? write_error : !flushed ? flush_error : errno),
        kExitFailure);
}

// One line for each placed item: x, y, width, line height, pixel size and the bytes as hex, parted
// by tabs. The line height and pixel size belong to the whole layout, so they repeat on every
// line.
std::string LayoutLines(const MeaningLayout& layout) {
  std::string out;
  for (const PlacedItem& item : layout.items) {
    for (int n : {item.x, item.y, item.width, layout.line_height, layout.pixel_size}) {
      out += std::to_string(n);
      out += '\t';
    }
    AppendHex(out, item.bytes);
    out += '\n';
  }
  return out;
}

struct RenderRequest {
  std::optional<std::string> png;
  bool layout = false;
};

// Draws `meaning` as the window would and writes what was asked for;
// `entry_line` is printed first unless the layout is.
void Render(std::string_view meaning, const RenderRequest& request, const std::string& entry_line) {
  // Declared first and so destroyed last: the fonts, image and palette below must not outlive the
  // application.
  QtWithoutDisplay qt;
  std::optional<PersianFontSizes> fonts;
  try {
    // Emplaced inside the try block but held outside it, so the fonts last until the drawing and
    // the font line are done.
    fonts.emplace(LoadPersianFont(kMeaningPixelSize));
  } catch (const FontUnavailable& e) {
    throw CommandError(e.what(), kExitFailure);
  }
  QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
  const QPalette palette = QGuiApplication::palette();
  // A new QImage has undefined pixels, so it is filled before anything is drawn.
  image.fill(palette.color(QPalette::Window));
  MeaningLayout layout;
  {
    // The inner block ends the painter before the image is encoded. The layout is declared outside
    // it because it is still needed afterwards.
    QPainter painter(&image);
    painter.setPen(palette.color(QPalette::WindowText));
    layout = PaintFittedMeaning(painter, *fonts, meaning, TranslationArea(), ClientArea());
  }
  // The picture is written first, so if that fails nothing appears on standard output.
  if (request.png) WritePngOrFail(image, *request.png);
  if (request.layout) {
    WriteOut(LayoutLines(layout));
  } else {
    const PersianFont& font = fonts->base();
    WriteOut(entry_line + "font: " + font.family.toStdString() + " (" + font.file.toStdString() +
             ")\n");
  }
}

int RunRender(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--help-text", "--layout"}, {"--dict", "--png"});
  RenderRequest request;
  if (const auto png = args.Value("--png")) request.png = std::string(*png);
  request.layout = args.Has("--layout");
  if (!request.png && !request.layout) throw UsageError("give --layout, --png FILE or both");
  const bool help = args.Has("--help-text");
  // Refuses a word together with --help-text, and also neither of the two, since in both cases the
  // two sides are equal. Two or more operands with --help-text would pass that test, so the second
  // one catches them.
  if (help == (args.operands.size() == 1) || args.operands.size() > 1)
    throw UsageError("give one WORD or --help-text");

  // The help text needs no dictionary, so this case returns before one is opened.
  if (help) {
    Render(HelpText, request, "");
    return kExitOk;
  }
  const Dictionary dictionary = OpenDictionaryOrFail(args);
  const FoundWord found = FindWordOrBaseForm(dictionary, LookupKey(args.operands.front()));
  std::string word;
  // Escaped because the stored headword goes into a line of standard output.
  AppendEscaped(word, found.entry.Word);
  // What the window shows: a word that finds nothing draws the not-found line.
  Render(found.match == MatchKind::kNone ? std::string_view(NotFoundText()) : found.entry.Meaning, request,
         "entry: " + std::to_string(found.index) + " " + word + " (" +
             std::string(MatchKindName(found.match)) + ")\n");
  return kExitOk;
}

}  // namespace

extern const Command kRenderCommand{kRenderName, kRenderSynopsis, kRenderHelp, RunRender};

}  // namespace velnor::cli
