// Hot keys on GNOME under Wayland, where no program may claim keys: each
// combination becomes a custom shortcut in GNOME's own keyboard settings
// that runs `dic_velnor --lookup-selection`.  The press then reaches the
// running instance as that command, so `on_press` is never called here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "input/hot_key_registration.h"
#include "platform/wayland/shortcut_advice.h"

namespace velnor {

class GnomeKeybindingHotKeys : public HotKeyRegistration {
 public:
  // `program`: the absolute path the shortcuts run.  `added_record`: the file
  // that remembers which shortcuts we added, so that one the user removed is
  // not added again.
  GnomeKeybindingHotKeys(std::string program, std::filesystem::path added_record);

  // True when our shortcut is in the list, now or from an earlier start, or
  // the user's own runs the same command on the key.  False when the user
  // removed ours, another shortcut has the key, or GNOME's settings schema
  // is not installed.
  bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                      std::function<void()> on_press) override;
  // The shortcuts stay: they start the program when it is not running.
  void UnregisterHotKey(const void*) override {}
  // The key turned off: our shortcut for it goes, unless another of ours
  // still asks for it.
  void ForgetHotKey(const void* owner) override;
  // Our shortcuts for keys chosen earlier and no longer asked for go.
  void ForgetOtherHotKeys() override;
  std::string Notice() const override;

 private:
  std::string program_;
  std::filesystem::path added_record_;
  AskedHotKeys asked_;
  AskedHotKeys removed_;  // combinations whose shortcut the user removed
  bool schema_missing_ = false;
};

}  // namespace velnor
