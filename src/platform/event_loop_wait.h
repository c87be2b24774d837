// Waiting without freezing the program: the event loop runs meanwhile.
#pragma once

#include <functional>

namespace velnor {

// Returns after `milliseconds`, having handled events all the while.
void WaitKeepingEventsFlowing(int milliseconds);

// Returns true as soon as `done` holds, checked every `poll_ms` and after
// events; false once `timeout_ms` has passed without it.  `done` is never
// called once the time is up, nor at all when `timeout_ms` is 0 or less.
bool WaitUntil(const std::function<bool()>& done, int timeout_ms, int poll_ms = 5);

}  // namespace velnor
