// The Windows program: one instance per user session, the dictionary beside
// the executable (or where the settings say), the window and its message
// loop.  A later start hands its command line to the first and ends.
#include <windows.h>

#include "app/command_line.h"
#include "app/instance_request.h"
#include "dictionary/file_system.h"
#include "win/win_command_line.h"
#include "win/win_form.h"
#include "win/win_instance.h"
#include "win/win_settings.h"
#include "velnor_version.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const velnor::CommandLine line = velnor::ParseCommandLine(velnor::CommandLineArguments());
  switch (line.outcome) {
    case velnor::CommandLine::Outcome::kRun:
      break;
    case velnor::CommandLine::Outcome::kHelp:
      velnor::WriteToStarter(velnor::WindowsHelpText(), false);
      return 0;
    case velnor::CommandLine::Outcome::kVersion:
      velnor::WriteToStarter("dic_velnor " VELNOR_VERSION_TEXT "\n", false);
      return 0;
    case velnor::CommandLine::Outcome::kError:
      velnor::WriteToStarter("dic_velnor: " + line.error +
                                 "\nTry 'dic_velnor --help' for more information.\n",
                             true);
      return 2;
  }
  velnor::SingleInstance single(L"VelnorDictionary-single-instance");
  if (!single.First()) {
    if (velnor::HandToFirst(velnor::WinForm::kClassName, velnor::EncodeRequest(line.request)))
      return 0;
    velnor::WriteToStarter("dic_velnor: the running instance does not answer\n", true);
    return 1;
  }
  velnor::InstallOnFirstStart();
  const velnor::StartSettings settings = velnor::ReadStartSettings();
  std::string notice;
  for (const std::string& message : settings.reading.messages)
    notice += (notice.empty() ? "" : "\n") + message;
  velnor::WinForm form(instance, velnor::files::ExecutablePath().parent_path(),
                       settings.reading.settings, notice);
  // A first start given a word looks it up once its window is up.
  if (line.request.action != velnor::RequestAction::kComeForward) form.ServeLater(line.request);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
