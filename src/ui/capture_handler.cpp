// The hot keys of the main window and what a press does: the word selected
// in the program in front is captured, the window comes forward with the
// focus, and the word is looked up (or the help shown when there is none).
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <cstdio>

#include "input/short_cut.h"
#include "ui/lookup_timing.h"
#include "ui/sdic_frm.h"
#include "ui/short_cut_text.h"
#include "ui/word_box_text.h"

namespace velnor {
namespace {

constexpr TShortCut kCtrlF12 = 16507;
constexpr TShortCut kCtrlQ = 16465;

// Codes 0 to 32 go at both ends, as the dictionary's own trimming does.
QString TrimControlsAndSpaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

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

  // A combination another program holds, or a desktop that binds none for
  // us, would otherwise fail in silence.
  hot_key_notice_ = QString::fromStdString(desktop_.hot_keys->Notice()).trimmed();
  if (hot_key_notice_.isEmpty())
    hot_key_notice_ = HotKeysInUseNotice({{ShortCutText(kCtrlF12), fisHotKey1->IsRegistered()},
                                          {ShortCutText(kCtrlQ), fisHotKey2->IsRegistered()}});
  if (!hot_key_notice_.isEmpty())
    std::fprintf(stderr, "dic_velnor: %s\n", hot_key_notice_.toLocal8Bit().constData());
}

QString TSdicFrm::TrayToolTip() const {
  return hot_key_notice_.isEmpty() ? QStringLiteral("velnor Dictionary") : hot_key_notice_;
}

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
    ApplyCapturedText(std::nullopt);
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
  ApplyCapturedText(captured.text);
}

void TSdicFrm::LookUpSelection() {
  if (fisHotKey1)
    fisHotKey1HotKey(*fisHotKey1);
  else
    BringForward();
}

void TSdicFrm::LookUpWord(const std::string& word) {
  BringForward();
  ApplyCapturedText(word);
}

bool TSdicFrm::OwnWindowInFront() const {
  if (!ShowMainForm()) return false;
  // Brought forward by a press a moment ago, the window may not have the
  // focus yet: a second press counts as one made over it.
  const bool just_brought =
      brought_by_hot_key_.isValid() && brought_by_hot_key_.elapsed() < kFocusSettleMs;
  return just_brought || isActiveWindow();
}

void TSdicFrm::ApplyCapturedText(const std::optional<std::string>& text) {
  // Nothing captured leaves the box as it was: its word is looked up again.
  // The text as selected: the lookup reads it as the command line would.
  if (text) EdtWord->setText(QString::fromUtf8(*text));
  EdtWord->setText(TrimControlsAndSpaces(EdtWord->text()));
  QCoreApplication::processEvents();
  if (EdtWord->text().isEmpty()) {
    help1Click();
    return;
  }
  LookUpEditText();
}

}  // namespace velnor
