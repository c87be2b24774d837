// The hot keys of the main window and what a press does: the word selected
// in the program in front is captured, the window comes forward with the
// focus, and the word is looked up (or the help shown when there is none).
#include <QString>
#include <cstdio>

#include "input/short_cut.h"
#include "ui/sdic_frm.h"

namespace velnor {
namespace {

constexpr TShortCut kCtrlF12 = 16507;
constexpr TShortCut kCtrlQ = 16465;

}  // namespace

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
  fisHotKey1 = bind(kCtrlF12);
  fisHotKey2 = bind(kCtrlQ);

  form_.SetHotKeys(desktop_.hot_keys->Notice(), {{kCtrlF12, fisHotKey1->IsRegistered()},
                                                 {kCtrlQ, fisHotKey2->IsRegistered()}});
  if (const std::string& notice = form_.HotKeyNotice(); !notice.empty())
    std::fprintf(stderr, "dic_velnor: %s\n", notice.c_str());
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

bool TSdicFrm::HasFocus() const { return isActiveWindow(); }

void TSdicFrm::TakeFocus() { desktop_.focus->TakeFocus(winId()); }

void TSdicFrm::KeyboardMoved() { back_on_screen_.start(); }

}  // namespace velnor
