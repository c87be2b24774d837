// Hot keys where the compositor lets no program claim keys (sway, and any
// desktop we know no route for): nothing is registered, and the notice
// tells the user how to bind `dic_velnor --lookup-selection` themselves.
#pragma once

#include <string>
#include <vector>

#include "input/hot_key_registration.h"
#include "platform/wayland/shortcut_advice.h"

namespace velnor {

class AdvisedHotKeys : public HotKeyRegistration {
 public:
  AdvisedHotKeys(ShortcutMechanism mechanism, std::string program)
      : mechanism_(mechanism), program_(std::move(program)) {}

  // Always false: the key is bound, if at all, by the user's own settings.
  bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                      std::function<void()>) override {
    asked_.Ask(owner, {modifiers, virtual_key});
    return false;
  }
  void UnregisterHotKey(const void*) override {}
  void ForgetHotKey(const void* owner) override { asked_.Forget(owner); }
  std::string Notice() const override {
    return UnboundHotKeysNotice(mechanism_, program_, asked_.Keys());
  }

 private:
  ShortcutMechanism mechanism_;
  std::string program_;
  AskedHotKeys asked_;
};

}  // namespace velnor
