// The word capture on its own, for the Wayland desktop tests: the desktop
// services the program would make for this session, and a capture each time
// a line arrives on standard input.  For each it prints one line:
//   ROUTE<TAB>TEXT<TAB>MILLISECONDS
// ROUTE as in the timing log (primary, copy-keys, terminal, primary-only),
// TEXT the captured text with "\n" for line ends ("-" when none), and how
// long the capture took.  Where the session reads the selection only with
// our focus, a window of its own (app_id capture_probe) comes forward first,
// as the program's would, and is hidden again after.
//   capture_probe          the services the program makes for this session
//   capture_probe focus    the route that reads the selection with our focus,
//                          whatever the compositor offers
#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <string>

#include "input/keysyms.h"
#include "input/selection_capture.h"
#include "input/send_key.h"
#include "platform/desktop_input.h"
#include "platform/wayland/focus_read_capture_desktop.h"

namespace {

const char* RouteName(velnor::CaptureRoute route) {
  switch (route) {
    case velnor::CaptureRoute::PrimarySelection:
      return "primary";
    case velnor::CaptureRoute::Terminal:
      return "terminal";
    case velnor::CaptureRoute::CopyKeys:
      return "copy-keys";
    case velnor::CaptureRoute::PrimaryOnly:
      return "primary-only";
    case velnor::CaptureRoute::Busy:
      break;
  }
  return "busy";
}

std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication::setDesktopFileName(QStringLiteral("capture_probe"));
  QApplication app(argc, argv);
  velnor::DesktopInput desktop =
      velnor::MakeDesktopInput(velnor::VirtualKeyKeysym, velnor::Windows1252CharacterKeysym);
  if (argc > 1 && std::string(argv[1]) == "focus") {
    desktop = velnor::MakeInertDesktopInput();
    desktop.capture = std::make_unique<velnor::FocusReadCaptureDesktop>();
  }
  velnor::TSendKey send_key(*desktop.keystrokes);
  velnor::SelectionCapture capture(*desktop.capture, send_key);
  QWidget window;
  window.setWindowTitle(QStringLiteral("capture-probe"));
  window.resize(200, 60);

  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      app.quit();
      return;
    }
    QElapsedTimer timer;
    timer.start();
    const bool focus_first = desktop.capture->ReadsSelectionWithOurFocus();
    if (focus_first) {
      desktop.capture->ExpectOurFocus();
      window.show();
      window.activateWindow();
    }
    const velnor::CaptureResult result = capture.Capture();
    const qint64 ms = timer.elapsed();
    if (focus_first) window.hide();
    std::printf("%s\t%s\t%lld\n", RouteName(result.route),
                result.text ? OneLine(*result.text).c_str() : "-", static_cast<long long>(ms));
    std::fflush(stdout);
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}
