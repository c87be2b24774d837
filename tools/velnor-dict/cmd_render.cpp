// velnor-dict render: draws what the window's translation area shows.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstdlib>
#include <string>

#include "cli_support.h"
#include "command.h"
#include "dictionary/find_word.h"
#include "display/help_text.h"
#include "display/persian_font.h"
#include "display/qt_canvas.h"
#include "display/window_geometry.h"
#include "render_usage.h"

namespace velnor::cli {
namespace {

void RenderToPng(std::string_view meaning, const std::string& png) {
  // Rendering to an image needs no display, but Qt's fonts need a
  // QGuiApplication and a platform plugin to back it.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || *platform == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "velnor-dict";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  PersianFont font;
  try {
    font = LoadPersianFont();
  } catch (const FontUnavailable& e) {
    throw CommandError(e.what(), kExitFailure);
  }
  QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
  const QPalette palette = QGuiApplication::palette();
  image.fill(palette.color(QPalette::Window));
  {
    QPainter painter(&image);
    painter.setPen(palette.color(QPalette::WindowText));
    PaintMeaning(painter, font, meaning, TranslationArea());
  }
  if (!image.save(QString::fromStdString(png), "PNG"))
    throw CommandError("cannot write " + png, kExitFailure);
  WriteOut("font: " + font.family.toStdString() + " (" + font.file.toStdString() + ")\n");
}

int RunRender(std::span<const std::string_view> raw) {
  const ParsedArgs args = ParseArgs(raw, {"--help-text"}, {"--dict", "--png"});
  const auto png = args.Value("--png");
  if (!png) throw UsageError("--png FILE is required");
  const bool help = args.Has("--help-text");
  if (help == (args.operands.size() == 1) || args.operands.size() > 1)
    throw UsageError("give one WORD or --help-text");

  if (help) {
    RenderToPng(HelpText, std::string(*png));
    return kExitOk;
  }
  const Dictionary dictionary = OpenDictionaryOrFail(args);
  const FoundWord found = FindWordOrBaseForm(dictionary, args.operands.front());
  std::string out;
  AppendEscaped(out, found.entry.Word);
  WriteOut("entry: " + std::to_string(found.index) + " " + out + "\n");
  RenderToPng(found.entry.Meaning, std::string(*png));
  return kExitOk;
}

}  // namespace

extern const Command kRenderCommand{kRenderName, kRenderSynopsis, kRenderHelp, RunRender};

}  // namespace velnor::cli
