// Desktop services for the window's capture tests: hot keys the test presses,
// a desktop whose selection and clipboard the test sets, and a record of the
// keys typed and of the focus asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_input.h"

namespace velnor::testing {

class FakeHotKeys : public HotKeyRegistration {
 public:
  // Virtual keys that another program holds.
  std::set<std::uint8_t> taken;
  // What the desktop has to say of the registrations.
  std::string notice;
  std::map<std::pair<unsigned, std::uint8_t>, std::function<void()>> held;
  // What such a desktop keeps beyond the run (as GNOME keeps a custom
  // shortcut): every key asked for, until the program gives it up for good.
  std::set<std::pair<unsigned, std::uint8_t>> kept;

  bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                      std::function<void()> on_press) override {
    asked_[owner] = {modifiers, virtual_key};
    kept.insert({modifiers, virtual_key});
    if (taken.count(virtual_key) != 0) return false;
    held[{modifiers, virtual_key}] = std::move(on_press);
    owners_[owner] = {modifiers, virtual_key};
    return true;
  }
  void UnregisterHotKey(const void* owner) override {
    const auto found = owners_.find(owner);
    if (found == owners_.end()) return;
    held.erase(found->second);
    owners_.erase(found);
  }
  void ForgetHotKey(const void* owner) override {
    UnregisterHotKey(owner);
    asked_.erase(owner);
  }
  void ForgetOtherHotKeys() override {
    std::erase_if(kept, [this](const auto& key) {
      for (const auto& [owner, asked] : asked_)
        if (asked == key) return false;
      return true;
    });
  }
  std::string Notice() const override { return notice; }
  // Presses the combination; false when nobody holds it.
  bool Press(unsigned modifiers, std::uint8_t virtual_key) {
    const auto found = held.find({modifiers, virtual_key});
    if (found == held.end()) return false;
    found->second();
    return true;
  }

 private:
  std::map<const void*, std::pair<unsigned, std::uint8_t>> owners_;
  std::map<const void*, std::pair<unsigned, std::uint8_t>> asked_;
};

// What the user has selected, and where.
struct FakeSelection {
  bool focused_owns_primary = false;
  bool terminal = false;
  std::optional<std::string> primary;
  // What the program copies when Ctrl+C reaches it.
  std::optional<std::string> copied;
  // A desktop that gives the selection only with our focus, and takes no
  // keys for other programs.
  bool with_our_focus = false;
};

class FakeKeys : public KeystrokePlayer {
 public:
  std::string typed;  // "^c" for Ctrl+C, and so on
  void ActivateWindowByTitle(std::string_view) override {}
  void ModifierDown(ScriptModifier m) override {
    if (m == ScriptModifier::Ctrl) typed += '^';
  }
  void ModifierUp(ScriptModifier) override {}
  void TapNamedKey(std::uint8_t virtual_key) override { typed += "[" + std::to_string(virtual_key) + "]"; }
  void TapCharacter(unsigned char c) override { typed += static_cast<char>(c); }
  void WaitMilliseconds(int) override {}
};

class FakeCapture : public CaptureDesktop {
 public:
  FakeCapture(const FakeSelection& selection, const FakeKeys& keys)
      : selection_(selection), keys_(keys) {}
  std::string clipboard = "earlier clipboard";
  // How many times the focus had been asked for when the selection was
  // read, and whether the read was announced first; -1 before any read.
  const std::vector<std::uintptr_t>* focus_asked = nullptr;
  int focus_asks_at_read = -1;
  bool expected_focus = false;

  bool ReadsSelectionWithOurFocus() const override { return selection_.with_our_focus; }
  void ExpectOurFocus() override { expected_focus = true; }
  bool CanTypeCopyKeys() const override { return !selection_.with_our_focus; }
  void ReleaseKeyboardGrab() override {}
  bool FocusedProgramOwnsPrimary() override { return selection_.focused_owns_primary; }
  bool FocusedProgramIsTerminal() override { return selection_.terminal; }
  void WaitForKeysReleased(int) override {}
  std::optional<std::string> ReadPrimary(int) override {
    focus_asks_at_read = focus_asked ? static_cast<int>(focus_asked->size()) : -1;
    return selection_.primary;
  }
  void SaveClipboard() override { saved_ = clipboard; }
  void ClearClipboard() override { clipboard.clear(); }
  std::optional<std::string> WaitForClipboardText(int) override {
    const bool copy_arrived = keys_.typed.find("^c") != std::string::npos;
    if (!copy_arrived || !selection_.copied) return std::nullopt;
    clipboard = *selection_.copied;
    return clipboard;
  }
  void RestoreClipboard() override { clipboard = saved_; }

 private:
  const FakeSelection& selection_;
  const FakeKeys& keys_;
  std::string saved_;
};

class FakeFocus : public WindowFocus {
 public:
  std::vector<std::uintptr_t> asked;
  // What the desktop says of the window in front; nothing: it does not say.
  std::optional<bool> in_front;
  void TakeFocus(std::uintptr_t window) override { asked.push_back(window); }
  std::optional<bool> HasFocus(std::uintptr_t) const override { return in_front; }
};

// The services wired together; the pointers stay valid while the form owns
// the services.
struct FakeDesktop {
  FakeSelection selection;
  FakeHotKeys* hot_keys = nullptr;
  FakeKeys* keys = nullptr;
  FakeCapture* capture = nullptr;
  FakeFocus* focus = nullptr;

  DesktopInput Make() {
    auto hot = std::make_unique<FakeHotKeys>();
    auto typed = std::make_unique<FakeKeys>();
    auto desktop = std::make_unique<FakeCapture>(selection, *typed);
    auto taken = std::make_unique<FakeFocus>();
    hot_keys = hot.get();
    keys = typed.get();
    capture = desktop.get();
    focus = taken.get();
    capture->focus_asked = &focus->asked;
    return {std::move(hot), std::move(typed), std::move(desktop), std::move(taken)};
  }
};

}  // namespace velnor::testing
