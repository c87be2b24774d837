// When a Wayland connection breaks (Qt's own ends the process at once, with
// "The Wayland connection broke"; a second one of ours stops working), the
// program starts a new copy of itself with the command line and environment
// it was started with, a few times a minute at most (restart_limit.h), and
// says so on stderr.  The new copy waits for the old one to end, so that the
// old one's instance registration does not turn it away.
#pragma once

namespace velnor {

// First thing in main, before the environment is changed: watches Qt's
// messages and our own Wayland connections.  In a copy started again it
// first waits, a few seconds at most, for the old copy to end.
void PrepareRestartOnLostConnection(int argc, char** argv);

// Whether this copy was started again after a lost connection: where there
// is a tray it then waits there, without repeating its command line's
// request (a window given the focus may be cut off again at once).
bool StartedAgainAfterLostConnection();

}  // namespace velnor
