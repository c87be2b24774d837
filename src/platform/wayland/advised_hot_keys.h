// Hot keys where the compositor lets no program claim keys (sway, and any
// desktop we know no route for): nothing is registered, and the notice
// tells the user how to bind `dic_velnor --lookup-selection` themselves.
// On sway a key already bound so in its loaded config counts as ours.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input/hot_key_registration.h"
#include "platform/sway/sway_config_bindings.h"
#include "platform/sway/sway_config_file.h"
#include "platform/wayland/shortcut_advice.h"

namespace velnor {

// What the program learns of sway: the config text it has loaded (nothing
// when it does not answer), the files that text includes, and which file of
// the user's it reads.
struct SwayConfigSource {
  std::function<std::optional<std::string>()> loaded_config;
  std::function<SwayConfigPlace()> place;
  SwayIncludedFiles included;
};

class AdvisedHotKeys : public HotKeyRegistration {
 public:
  AdvisedHotKeys(ShortcutMechanism mechanism, std::string program, SwayConfigSource sway = {})
      : mechanism_(mechanism), program_(std::move(program)), sway_(std::move(sway)) {}

  // True only for a key sway's config binds to our look-up: the key is
  // bound, if at all, by the user's own settings.
  bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                      std::function<void()>) override {
    asked_.Ask(owner, {modifiers, virtual_key});
    if (sway_.loaded_config) loaded_ = sway_.loaded_config();  // read again: it may have been reloaded
    return Bound({modifiers, virtual_key});
  }
  void UnregisterHotKey(const void*) override {}
  void ForgetHotKey(const void* owner) override { asked_.Forget(owner); }
  std::string Notice() const override {
    std::vector<HotKeyCombination> unbound;
    for (const HotKeyCombination& key : asked_.Keys())
      if (!Bound(key)) unbound.push_back(key);
    if (sway_.place) return UnboundHotKeysNotice(mechanism_, program_, unbound, sway_.place());
    return UnboundHotKeysNotice(mechanism_, program_, unbound);
  }

 private:
  bool Bound(HotKeyCombination key) const {
    return mechanism_ == ShortcutMechanism::SwayBindsym && loaded_ &&
           SwayConfigBindsLookUp(*loaded_, program_, key, sway_.included);
  }

  ShortcutMechanism mechanism_;
  std::string program_;
  SwayConfigSource sway_;
  std::optional<std::string> loaded_;
  AskedHotKeys asked_;
};

}  // namespace velnor
