/*
 * Shows a one-time balloon on an existing tray icon and records that in the registry, so that
 * later calls return at the first check.
 */
#include "win/win_tray_welcome.h"

#include <shellapi.h>

#include "form/tray_welcome.h"
#include "win/win_text.h"
#include "win/win_user_key.h"

namespace velnor {

void ShowTrayWelcomeOnce(HWND window, UINT icon_id,
                         const std::vector<std::pair<TShortCut, bool>>& registered) {
  if (UserFlag(kTrayWelcomeShownValue)) return;
  const TrayBalloon balloon = FirstStartBalloon(registered);
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uID = icon_id;
  // NIF_INFO alone leaves the icon's image, tip and callback message as they are.
  icon.uFlags = NIF_INFO;
  icon.dwInfoFlags = NIIF_INFO;
  lstrcpynW(icon.szInfoTitle, WideFromUtf8(balloon.title).c_str(), ARRAYSIZE(icon.szInfoTitle));
  lstrcpynW(icon.szInfo, WideFromUtf8(balloon.text).c_str(), ARRAYSIZE(icon.szInfo));
  if (Shell_NotifyIconW(NIM_MODIFY, &icon)) SetUserFlag(kTrayWelcomeShownValue);
}

}  // namespace velnor
