#include "input/fis_hot_key.h"

namespace velnor {

TfisHotKey::TfisHotKey(HotKeyRegistration& registration) : registration_(registration) {}

TfisHotKey::~TfisHotKey() { UnregisterKey(); }

void TfisHotKey::SetEnabled(bool enabled) {
  FEnabled = enabled;
  if (FEnabled) {
    RegisterKey();
  } else {
    UnregisterKey();
  }
}

void TfisHotKey::SetKey(TShortCut key) {
  if (key == FKey) return;
  FKey = key;
  UnregisterKey();
  if (FEnabled) RegisterKey();
}

void TfisHotKey::Loaded() {
  if (FEnabled) RegisterKey();
}

void TfisHotKey::RegisterKey() {
  if (FRegistered) return;
  // The component itself is the owner: each instance is told apart by it.
  FRegistered = registration_.RegisterHotKey(this, ShortCutModifierFlags(FKey),
                                             ShortCutVirtualKey(FKey), [this] { Pressed(); });
}

void TfisHotKey::UnregisterKey() {
  if (!FRegistered) return;
  registration_.UnregisterHotKey(this);
  FRegistered = false;
}

void TfisHotKey::Pressed() {
  // A copy, so that a handler that replaces OnHotKey does not destroy the
  // function it is running in.
  if (HotKeyHandler handler = OnHotKey) handler(*this);
}

}  // namespace velnor
