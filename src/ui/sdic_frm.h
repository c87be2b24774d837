// The main window: word box, history, previous and next buttons, link label,
// and the translation area where meanings are drawn right to left.  It also
// owns the tray icon and its menu.  What the window decides is FormState's;
// this is its Qt view, which turns Qt's events into FormState's and draws
// what it is told.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dictionary/dic_word.h"
#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"
#include "display/persian_font.h"
#include "display/persian_font_sizes.h"
#include "display/window_geometry.h"
#include "form/form_state.h"
#include "form/form_view.h"
#include "form/hot_key_lookup.h"
#include "input/fis_hot_key.h"
#include "input/selection_capture.h"
#include "input/send_key.h"
#include "platform/desktop_input.h"
#include "ui/qt_application_window.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPainter;
class QSystemTrayIcon;
class QToolButton;

namespace velnor {

class LinkLabel;
class TranslationPane;

class TSdicFrm : public QWidget, private FormView, private HotKeyLookup::Window {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = velnor::kClientWidth;
  static constexpr int kClientHeight = velnor::kClientHeight;
  static constexpr std::uint32_t kFirstIndex = FormState::kFirstIndex;
  // How long after coming back on screen the window may take to get the
  // focus, before a loss of activation counts.
  static constexpr qint64 kFocusSettleMs = HotKeyLookup::kFocusSettle.count();
  // How long the hot keys and the tray icon wait for the window's first
  // exposure before they are set up all the same.
  static constexpr int kLateClaimMs = 1000;
  static constexpr QRect LblTrans = kLblTrans;

  // Builds the controls and runs FormCreate, which opens the dictionary in
  // `dictionary_folder`.  The desktop's services with the hot keys, and the
  // tray icon with its menu, follow once the window is first on screen;
  // until then they are null.
  // A dictionary of `dictionary_folder` already `opened` (while the toolkit
  // started) is taken as it is.
  TSdicFrm(const std::filesystem::path& dictionary_folder, PersianFont font,
           std::optional<Dictionary> opened = std::nullopt);
  // The same over other desktop services (tests give fakes), whose hot keys
  // FormCreate claims at once.
  TSdicFrm(const std::filesystem::path& dictionary_folder, PersianFont font, DesktopInput desktop);
  ~TSdicFrm() override;

  std::uint32_t CurrentIndex() const { return form_.CurrentIndex(); }
  const TDicWord& CurrentEntry() const { return form_.CurrentEntry(); }
  bool ShowMainForm() const { return form_.ShowMainForm(); }

  QFrame* Bevel1 = nullptr;
  QToolButton* btnNext = nullptr;
  QToolButton* BtnPre = nullptr;
  LinkLabel* Label1 = nullptr;
  QLineEdit* EdtWord = nullptr;
  QComboBox* CbmHistory = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* velnor1 = nullptr;
  QAction* help1 = nullptr;
  // Shown when OnPreferences is set.
  QAction* Preferences1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Exit1 = nullptr;
  QSystemTrayIcon* TryIcon = nullptr;
  // The user's two hot keys (Ctrl+F12 and Ctrl+Q unless chosen otherwise),
  // both bound to fisHotKey1HotKey.
  std::unique_ptr<TfisHotKey> fisHotKey1;
  std::unique_ptr<TfisHotKey> fisHotKey2;
  // Opens the Preferences window, from the tray menu and the translation
  // area's context menu.
  std::function<void()> OnPreferences;
  // "Copy meaning", in the translation area's context menu and on
  // Ctrl+Shift+C.
  QAction* CopyMeaning1 = nullptr;

  // Looks up the word box's text, shows the entry found and puts its
  // headword on top of the history.
  void LookUpEditText();
  void CbmHistoryClick();
  void btnNextClick();
  void BtnPreClick();

  void SetAppActive();
  void SetDeAppActive();
  // A second start asks the running one to come forward.
  void BringForward();
  void TryIconClick();
  // The tray asked for the menu (a right click where the tray shows none):
  // the tray menu at the pointer.
  void TrayContextAsked();
  void Open1Click();
  void velnor1Click();
  void help1Click();
  void Exit1Click();
  void Label1Click();
  // Looks up the word selected in the program in front (capture_handler.cpp).
  void fisHotKey1HotKey(TfisHotKey& Sender);
  // What a hot key does, asked for on the command line; before the hot keys
  // are set up the window only comes forward.
  void LookUpSelection();
  // Comes forward and looks up `word` (UTF-8), as if captured.
  void LookUpWord(const std::string& word);
  // The tray icon's tooltip: the program's name, or which hot key another
  // program holds.
  QString TrayToolTip() const;
  // The hot keys to claim, 0 for one that is off: the old combinations are
  // given back and the new ones claimed at once (or when the hot keys are
  // set up, if they are not yet).
  void SetHotKeys(TShortCut look_up1, TShortCut look_up2);
  // What stderr and the tooltip said of the hot keys; empty when all are ours.
  QString HotKeyNotice() const { return QString::fromStdString(form_.HotKeyNotice()); }
  // A problem with the user's settings, said first in the tray tooltip.
  void SetSettingsNotice(const QString& notice);
  // Looks words up in `dictionary` from now on; the help is shown.
  void UseDictionary(Dictionary dictionary);
  // Puts the headword and the meaning shown on the clipboard, as Unicode.
  void CopyMeaningClick();

  // The whole meaning, when it does not fit the window even at the smallest
  // size; empty otherwise.  Shown as the translation area's tooltip.
  const QString& TranslationToolTip() const { return translation_tool_tip_; }
  // How the entry shown matched the word last looked up; kExact after the
  // previous and next buttons.
  MatchKind CurrentMatch() const { return form_.CurrentMatch(); }
  // The word box's colour for an entry that is not the word's own.
  static QColor NotTheWordsOwnColour();

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TSdicFrm(const std::filesystem::path& dictionary_folder, PersianFont font, DesktopInput desktop,
           std::function<DesktopInput()> make_desktop, std::optional<Dictionary> opened);
  void CreateControls();
  void CreateTray();
  // The window's first exposure: what it did not need to be drawn.
  void FirstExposed();
  void FormCreate();
  void FormDestroy();
  // Draws the meaning, on the translation pane's painter.
  void FormPaint(QPainter& painter);
  void FormClose(QCloseEvent* event);
  bool TrayAvailable() const;
  void ApplicationDeactivated();
  void CreateHotKeys();
  // HotKeyLookup::Window: the focus, for a hot key's press.
  bool HasFocus() const override;
  void TakeFocus() override;
  void KeyboardMoved() override;

  // FormView: the word box, the history list and the translation area.
  std::string WordBoxText() const override;
  void SetWordBoxText(const std::string& text) override;
  void SelectWordBox() override;
  void MarkWordBox(const std::string& why) override;
  void InsertHistoryItem(const std::string& word) override;
  void RemoveLastHistoryItem() override;
  void RepaintNow() override;
  void RepaintLater() override;
  // Says on stderr and in the tooltip which hot keys another program holds.
  void TellHotKeyNotice();
  void ForgetUnchosenHotKeys();

  DesktopInput desktop_;
  std::function<DesktopInput()> make_desktop_;
  std::unique_ptr<TSendKey> FSendKey;
  std::unique_ptr<SelectionCapture> capture_;
  std::unique_ptr<HotKeyLookup> hot_key_lookup_;
  TShortCut hot_key_choice1_ = 0x407B;  // Ctrl+F12
  TShortCut hot_key_choice2_ = 0x4051;  // Ctrl+Q
  std::filesystem::path dictionary_folder_;
  PersianFontSizes fonts_;
  QString translation_tool_tip_;
  std::optional<Dictionary> opened_ahead_;
  TranslationPane* meaning_pane_ = nullptr;
  QElapsedTimer back_on_screen_;
  QtApplicationWindow application_window_;
  FormState form_;
};

}  // namespace velnor
