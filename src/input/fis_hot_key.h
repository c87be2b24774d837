// A system-wide key combination that raises OnHotKey whenever it is pressed,
// whichever program has the focus.
#pragma once

#include <functional>

#include "input/hot_key_registration.h"
#include "input/short_cut.h"

namespace velnor {

class TfisHotKey {
 public:
  // Raised from the event loop on each press, with the component itself as
  // the sender, so that one handler can serve several instances.
  using HotKeyHandler = std::function<void(TfisHotKey& sender)>;

  // Enabled, no key, not registered.  `registration` must outlive this.
  explicit TfisHotKey(HotKeyRegistration& registration);
  // Gives the combination back.
  ~TfisHotKey();
  TfisHotKey(const TfisHotKey&) = delete;
  TfisHotKey& operator=(const TfisHotKey&) = delete;

  bool Enabled() const { return FEnabled; }
  // True registers (or retries a refused registration), false releases.
  // The old value is not compared.
  void SetEnabled(bool enabled);

  TShortCut Key() const { return FKey; }
  // A new value releases the old combination and, while enabled, claims the
  // new one at once; the current value changes nothing.
  void SetKey(TShortCut key);

  // The end of setting up: one more attempt when enabled and not registered.
  void Loaded();

  // Whether the combination is ours: false when another program holds it,
  // so that the owner can say so.
  bool IsRegistered() const { return FRegistered; }

  HotKeyHandler OnHotKey;

 private:
  void RegisterKey();
  void UnregisterKey();
  void Pressed();

  HotKeyRegistration& registration_;
  bool FEnabled = true;
  bool FRegistered = false;
  TShortCut FKey = 0;
};

}  // namespace velnor
