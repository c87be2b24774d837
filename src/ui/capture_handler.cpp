// The hot keys of the main window and what a press does: the word selected
// in the program in front is captured, the window comes forward with the
// focus, and the word is looked up (or the help shown when there is none).
#include <QString>
#include <cstdio>

#include "form/lookup_timing.h"
#include "input/short_cut.h"
#include "ui/sdic_frm.h"

namespace velnor {
namespace {

constexpr TShortCut kCtrlF12 = 16507;
constexpr TShortCut kCtrlQ = 16465;

const char* RouteName(CaptureRoute route) {
  switch (route) {
    case CaptureRoute::PrimarySelection:
      return "primary";
    case CaptureRoute::Terminal:
      return "terminal";
    case CaptureRoute::CopyKeys:
      return "copy-keys";
    case CaptureRoute::PrimaryOnly:
      return "primary-only";
    case CaptureRoute::Busy:
      break;
  }
  return "busy";
}

}  // namespace

void TSdicFrm::CreateHotKeys() {
  FSendKey = std::make_unique<TSendKey>(*desktop_.keystrokes);
  capture_ = std::make_unique<SelectionCapture>(*desktop_.capture, *FSendKey);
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

void TSdicFrm::fisHotKey1HotKey(TfisHotKey&) {
  HotKeyTiming timing;
  // The press takes the keyboard from whichever window has it, ours too: a
  // loss of activation told about now is the press's, and must not hide the
  // window the press is about to show.
  back_on_screen_.start();
  if (OwnWindowInFront()) {
    // The copy keys would only be typed into our own word box: its word is
    // looked up again.
    timing.SetRoute("window");
    // The focus the press's grab took comes back at once.
    desktop_.capture->ReleaseKeyboardGrab();
    desktop_.focus->TakeFocus(winId());
    form_.CapturedText(std::nullopt);
    return;
  }
  const auto come_forward = [this] {
    SetAppActive();
    desktop_.focus->TakeFocus(winId());
    brought_by_hot_key_.start();
    back_on_screen_.start();
  };
  // Where the selection comes only with the focus, the window takes it first;
  // elsewhere the word is read while the program in front still has it.
  const bool focus_first = desktop_.capture->ReadsSelectionWithOurFocus();
  if (focus_first && capture_->Running()) return;
  if (focus_first) {
    desktop_.capture->ExpectOurFocus();
    come_forward();
  }
  const CaptureResult captured = capture_->Capture();
  if (captured.route == CaptureRoute::Busy) return;
  timing.SetRoute(RouteName(captured.route));

  if (!focus_first) come_forward();
  form_.CapturedText(captured.text);
}

void TSdicFrm::LookUpSelection() {
  if (fisHotKey1)
    fisHotKey1HotKey(*fisHotKey1);
  else
    BringForward();
}

void TSdicFrm::LookUpWord(const std::string& word) { form_.LookUpWord(word); }

bool TSdicFrm::OwnWindowInFront() const {
  if (!ShowMainForm()) return false;
  // Brought forward by a press a moment ago, the window may not have the
  // focus yet: a second press counts as one made over it.
  const bool just_brought =
      brought_by_hot_key_.isValid() && brought_by_hot_key_.elapsed() < kFocusSettleMs;
  return just_brought || isActiveWindow();
}

}  // namespace velnor
