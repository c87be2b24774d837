// Whether a window's controls show their text whole at the scale they are
// drawn at: each text's extent, in the control's own font, inside the
// control's client area.  Asked by the tests of the scaled windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace velnor {

// The controls of `window` whose text does not fit, each as
// "class 'text': needs WxH, has WxH".
std::vector<std::wstring> ControlsCut(HWND window);

}  // namespace velnor
