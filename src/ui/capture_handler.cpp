// The hot keys of the main window and what a press does: the word selected
// in the program in front is captured, the window comes forward with the
// focus, and the word is looked up (or the help shown when there is none).
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <cstdio>

#include "input/short_cut.h"
#include "ui/lookup_timing.h"
#include "ui/sdic_frm.h"
#include "ui/short_cut_text.h"
#include "ui/word_box_text.h"

namespace velnor {
namespace {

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
    // A hot key that is off claims nothing.
    if (key == 0) {
      hot_key->SetEnabled(false);
      return hot_key;
    }
    hot_key->SetKey(key);
    hot_key->Loaded();
    return hot_key;
  };
  fisHotKey1 = bind(hot_key_choice1_);
  fisHotKey2 = bind(hot_key_choice2_);
  TellHotKeyNotice();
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
  TellHotKeyNotice();
}

void TSdicFrm::TellHotKeyNotice() {
  const QString before = hot_key_notice_;
  // A combination another program holds, or a desktop that binds none for
  // us, would otherwise fail in silence.
  hot_key_notice_ = QString::fromStdString(desktop_.hot_keys->Notice()).trimmed();
  if (hot_key_notice_.isEmpty()) {
    std::vector<std::pair<QString, bool>> registered;
    for (const TfisHotKey* hot_key : {fisHotKey1.get(), fisHotKey2.get()})
      if (hot_key->Key() != 0) registered.emplace_back(ShortCutText(hot_key->Key()), hot_key->IsRegistered());
    hot_key_notice_ = HotKeysInUseNotice(registered);
  }
  if (!hot_key_notice_.isEmpty() && hot_key_notice_ != before)
    std::fprintf(stderr, "dic_velnor: %s\n", hot_key_notice_.toLocal8Bit().constData());
  if (TryIcon != nullptr) TryIcon->setToolTip(TrayToolTip());
}

void TSdicFrm::SetSettingsNotice(const QString& notice) {
  settings_notice_ = notice;
  if (TryIcon != nullptr) TryIcon->setToolTip(TrayToolTip());
}

QString TSdicFrm::TrayToolTip() const {
  QStringList lines;
  if (!settings_notice_.isEmpty()) lines << settings_notice_;
  if (!hot_key_notice_.isEmpty()) lines << hot_key_notice_;
  return lines.isEmpty() ? QStringLiteral("velnor Dictionary") : lines.join(QLatin1Char('\n'));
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
