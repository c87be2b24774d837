#include <gtest/gtest.h>

#include "form/tray_add_retry.h"
#include "form/tray_events.h"
#include "form/tray_front.h"

namespace velnor {
namespace {

struct EventCase {
  unsigned event;
  bool version4;
  TrayAction action;
};

TEST(TrayEventsTest, EachEventOfEitherLayoutDoesOneThing) {
  const EventCase cases[] = {
      // NOTIFYICON_VERSION_4: a left click is WM_LBUTTONUP then NIN_SELECT,
      // a right click WM_RBUTTONUP then WM_CONTEXTMENU; the keyboard sends
      // only NIN_KEYSELECT or WM_CONTEXTMENU.
      {kTrayLeftButtonUp, true, TrayAction::kNothing},
      {kTraySelect, true, TrayAction::kShowWindow},
      {kTrayKeySelect, true, TrayAction::kShowWindow},
      {kTrayRightButtonUp, true, TrayAction::kNothing},
      {kTrayContextMenu, true, TrayAction::kMenu},
      {kTrayLeftDoubleClick, true, TrayAction::kShowAndOpen},
      // The old layout: the buttons' messages alone.
      {kTrayLeftButtonUp, false, TrayAction::kShowWindow},
      {kTrayRightButtonUp, false, TrayAction::kMenu},
      {kTrayLeftDoubleClick, false, TrayAction::kShowAndOpen},
      {kTraySelect, false, TrayAction::kNothing},
      // The mouse passing over, a button pressed: nothing.
      {0x0200, true, TrayAction::kNothing},
      {0x0201, false, TrayAction::kNothing},
      {0x0204, true, TrayAction::kNothing},
  };
  for (const EventCase& each : cases)
    EXPECT_EQ(TrayActionFor(each.event, each.version4), each.action)
        << "event 0x" << std::hex << each.event << (each.version4 ? " (version 4)" : " (old)");
}

struct FrontCase {
  FrontWindow front;
  bool another_program;
};

TEST(TrayFrontTest, TheTrayAndItsOverflowAreNotAnotherProgram) {
  const FrontCase cases[] = {
      {{true, L"Notepad", false}, true},
      {{true, L"TSdicFrm", true}, false},
      {{true, L"#32768", true}, false},  // our own menu
      {{false, L"", false}, false},
      {{true, L"Shell_TrayWnd", false}, false},
      {{true, L"Shell_SecondaryTrayWnd", false}, false},
      {{true, L"NotifyIconOverflowWindow", false}, false},
      // Windows 11's flyout of hidden icons.
      {{true, L"TopLevelWindowForOverflowXamlIsland", false}, false},
      {{true, L"__winex11_tray_icon", false}, false},
      // Only the whole name counts.
      {{true, L"Shell_TrayWndX", false}, true},
      {{true, L"TopLevelWindowForOverflow", false}, true},
      {{true, L"Windows.UI.Core.CoreWindow", false}, true},
  };
  for (const FrontCase& each : cases) {
    const std::wstring name(each.front.window_class);
    EXPECT_EQ(AnotherProgramInFront(each.front), each.another_program)
        << std::string(name.begin(), name.end());
  }
}

TEST(TrayAddRetryTest, TriesForAWhileThenStopsUntilReset) {
  TrayAddRetry retry;
  EXPECT_EQ(TrayAddRetry::kInterval.count(), 2000);
  for (int failure = 1; failure <= TrayAddRetry::kTries; ++failure)
    ASSERT_TRUE(retry.Failed()) << "failure " << failure;
  EXPECT_FALSE(retry.Failed());
  EXPECT_FALSE(retry.Failed());
  retry.Reset();  // TaskbarCreated: the count starts again
  EXPECT_TRUE(retry.Failed());
}

}  // namespace
}  // namespace velnor
