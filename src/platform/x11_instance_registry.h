// The desktop's instance registered on the X server itself: the instance
// owns a selection named after the program and the screen.  The server
// grants a selection to one client at a time and drops it when that client
// goes, so no file is needed and a killed instance frees it at once; every
// spelling of one display (":0", ":0.0", "unix:0") reaches the same server
// and so the same selection.  A later start puts its request in a property of
// its own window and sends the owner a ClientMessage naming that window; the
// owner reads the property and answers with a ClientMessage of its own.  Any
// X client can own a selection, so only that answer counts; and an owner
// that is told another client took the selection takes it back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/instance_registry.h"

struct xcb_connection_t;

namespace velnor {

// "_VELNOR_DICTIONARY_S" and the screen number.
std::string InstanceSelectionName(int screen);

class X11InstanceRegistry final : public InstanceRegistry {
 public:
  // Connects to `display` (null: $DISPLAY).  Null, with `problem` set to one
  // line saying why, when the server cannot be reached.
  static std::unique_ptr<X11InstanceRegistry> Connect(const char* display, std::string& problem);
  ~X11InstanceRegistry() override;

  // Under a server grab: owns the selection only if it has no owner, then
  // checks that it does.
  bool TryClaim() override;
  HandOverResult HandOver(const std::string& request) override;

  // The connection's socket, to watch for requests once claimed.
  int FileDescriptor() const;
  // Handles what the server has sent: each request is answered and runs
  // on_request; a selection taken by another client is taken back.  False
  // once the connection is broken.
  bool ProcessEvents();

  // How long HandOver waits for the holder's answer.
  void SetAnswerTimeout(int milliseconds) { answer_timeout_ms_ = milliseconds; }
  // The window that owns the selection once claimed.
  std::uint32_t Window() const { return window_; }

  // The server time of the last request received, 0 before any.
  std::uint32_t LastRequestTime() const { return last_request_time_; }

 private:
  X11InstanceRegistry(xcb_connection_t* connection, int screen);
  // A server time stamp, from a zero-length change of a property of our
  // window (ICCCM: selections are not to be owned at CurrentTime).
  std::uint32_t ServerTime();
  std::uint32_t Intern(const char* name);
  std::uint32_t Owner();
  void Answer(std::uint32_t requester);
  void ServeRequest(std::uint32_t requester, std::uint32_t time);
  void TakeBack(std::uint32_t time);
  bool WaitForAnswer();

  xcb_connection_t* connection_;
  std::uint32_t window_ = 0;
  std::uint32_t selection_ = 0;
  std::uint32_t come_forward_ = 0;
  std::uint32_t request_ = 0;
  std::uint32_t answer_ = 0;
  std::uint32_t last_request_time_ = 0;
  int answer_timeout_ms_ = 3000;
  bool claimed_ = false;
  int taken_back_ = 0;
};

}  // namespace velnor
