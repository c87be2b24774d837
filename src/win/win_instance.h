// One running instance per user session: a named mutex marks the first, and
// a later start finds the first one's window and hands it its request.
#pragma once

#include <windows.h>

#include <string>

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

// WM_COPYDATA's mark on a later start's request.
inline constexpr ULONG_PTR kRequestCopyDataId = 0x564C4E52;

// Hands `request` (EncodeRequest's bytes) to the first top-level window of
// `window_class` as WM_COPYDATA, letting it take the foreground; waits a
// little for a first start still making its window.  False when none took
// it within a few seconds.
bool HandToFirst(const wchar_t* window_class, const std::string& request);

// First start of this user: the shortcuts and the font (win_shell.cpp).
void InstallOnFirstStart();

}  // namespace velnor
