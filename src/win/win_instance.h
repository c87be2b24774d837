// One running instance per user session: a named mutex marks the first, and
// a later start finds the first one's window and asks it to come forward.
#pragma once

#include <windows.h>

namespace velnor {

class SingleInstance {
 public:
  explicit SingleInstance(const wchar_t* name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  bool First() const { return first_; }

 private:
  HANDLE mutex_ = nullptr;
  bool first_ = true;
};

// Posts `message` to the first top-level window of `window_class`, letting
// it take the foreground; waits a little for a first start still creating
// its window.  Returns whether one was found.
bool AskFirstToComeForward(const wchar_t* window_class, UINT message);

// First start of this user: the shortcuts and the font (win_shell.cpp).
void InstallOnFirstStart();

}  // namespace velnor
