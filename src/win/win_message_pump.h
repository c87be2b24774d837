// Waiting without blocking the window: messages are handled meanwhile.
#pragma once

#include <functional>

namespace velnor {

// Handles the thread's messages until `done` holds or `timeout_ms` ran out;
// returns whether `done` held.  A WM_QUIT met meanwhile is posted again for
// the main loop.
bool PumpMessagesUntil(const std::function<bool()>& done, int timeout_ms);
// Handles the messages waiting now.
void PumpWaitingMessages();

}  // namespace velnor
