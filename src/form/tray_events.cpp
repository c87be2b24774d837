/*
 * Turns one shell event number into one tray action, keeping no state between calls.
 */
#include "form/tray_events.h"

namespace velnor {

TrayAction TrayActionFor(unsigned event, bool version4) {
  switch (event) {
    case kTrayLeftDoubleClick:
      return TrayAction::kShowAndOpen;
    case kTrayContextMenu:
      return TrayAction::kMenu;
    case kTraySelect:
    case kTrayKeySelect:
      return version4 ? TrayAction::kShowWindow : TrayAction::kNothing;
    case kTrayLeftButtonUp:
      // A version 4 left click, 0x0202 then 0x0400, gives kNothing here and kShowWindow above.
      return version4 ? TrayAction::kNothing : TrayAction::kShowWindow;
    case kTrayRightButtonUp:
      return version4 ? TrayAction::kNothing : TrayAction::kMenu;
  }
  return TrayAction::kNothing;
}

}  // namespace velnor
