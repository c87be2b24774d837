// The hot keys of the main window and what a press does: the word selected
// in the program in front is captured, the window comes forward with the
// focus, and the word is looked up (or the help shown when there is none).
#include <QString>
#include <QSystemTrayIcon>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "input/short_cut.h"
#include "ui/sdic_frm.h"

namespace velnor {

void TSdicFrm::CreateHotKeys() {
  FSendKey = std::make_unique<TSendKey>(*desktop_.keystrokes);
  capture_ = std::make_unique<SelectionCapture>(*desktop_.capture, *FSendKey);
  HotKeyLookup::Window& window = *this;
  hot_key_lookup_ = std::make_unique<HotKeyLookup>(form_, window, *desktop_.capture, *capture_);
  const auto bind = [this](TShortCut key) {
    auto hot_key = std::make_unique<TfisHotKey>(*desktop_.hot_keys);
    hot_key->OnHotKey = [this](TfisHotKey& sender) { fisHotKey1HotKey(sender); };
    hot_key->SetKey(key);
    hot_key->Loaded();
    return hot_key;
  };
  fisHotKey1 = bind(hot_key_choice1_);
  fisHotKey2 = bind(hot_key_choice2_);
  ForgetUnchosenHotKeys();
  TellHotKeyNotice();
}

void TSdicFrm::ForgetUnchosenHotKeys() {
  // What the desktop keeps beyond the run (a GNOME custom shortcut) goes
  // with a key turned off, or chosen while the program was not running.
  for (const TfisHotKey* hot_key : {fisHotKey1.get(), fisHotKey2.get()})
    if (hot_key->Key() == 0) desktop_.hot_keys->ForgetHotKey(hot_key);
  desktop_.hot_keys->ForgetOtherHotKeys();
}

void TSdicFrm::SetHotKeys(TShortCut look_up1, TShortCut look_up2) {
  hot_key_choice1_ = look_up1;
  hot_key_choice2_ = look_up2;
  if (!fisHotKey1) return;
  // Both given back before either is claimed: the two may trade keys.
  fisHotKey1->SetEnabled(false);
  fisHotKey2->SetEnabled(false);
  fisHotKey1->SetKey(look_up1);
  fisHotKey2->SetKey(look_up2);
  fisHotKey1->SetEnabled(look_up1 != 0);
  fisHotKey2->SetEnabled(look_up2 != 0);
  ForgetUnchosenHotKeys();
  TellHotKeyNotice();
}

void TSdicFrm::TellHotKeyNotice() {
  const std::string before = form_.HotKeyNotice();
  // A key turned off claims nothing, and is not reported.
  std::vector<std::pair<TShortCut, bool>> registered;
  for (const TfisHotKey* hot_key : {fisHotKey1.get(), fisHotKey2.get()})
    if (hot_key->Key() != 0) registered.emplace_back(hot_key->Key(), hot_key->IsRegistered());
  form_.SetHotKeys(desktop_.hot_keys->Notice(), registered);
  const std::string& notice = form_.HotKeyNotice();
  if (!notice.empty() && notice != before) std::fprintf(stderr, "dic_velnor: %s\n", notice.c_str());
  if (TryIcon != nullptr) TryIcon->setToolTip(TrayToolTip());
}

void TSdicFrm::SetSettingsNotice(const QString& notice) {
  form_.SetSettingsNotice(notice.toStdString());
  if (TryIcon != nullptr) TryIcon->setToolTip(TrayToolTip());
}

QString TSdicFrm::TrayToolTip() const { return QString::fromStdString(form_.TrayToolTip()); }

void TSdicFrm::fisHotKey1HotKey(TfisHotKey&) { hot_key_lookup_->Pressed(); }

void TSdicFrm::LookUpSelection() {
  if (fisHotKey1)
    fisHotKey1HotKey(*fisHotKey1);
  else
    BringForward();
}

void TSdicFrm::LookUpWord(const std::string& word) { form_.LookUpWord(word); }

bool TSdicFrm::HasFocus() const {
  return desktop_.focus->HasFocus(winId()).value_or(isActiveWindow());
}

void TSdicFrm::TakeFocus() { desktop_.focus->TakeFocus(winId()); }

void TSdicFrm::KeyboardMoved() { back_on_screen_.start(); }

}  // namespace velnor
