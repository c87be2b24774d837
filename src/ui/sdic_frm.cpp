#include "ui/sdic_frm.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

#include "dictionary/find_word.h"
#include "display/help_text.h"
#include "display/not_found_text.h"
#include "display/qt_canvas.h"
#include "input/keysyms.h"
#include "display/qt_fitted_meaning.h"
#include "text/iran_system_codec.h"
#include "ui/copied_meaning.h"
#include "ui/history_item_delegate.h"
#include "ui/history_list.h"
#include "ui/link_label.h"
#include "ui/lookup_timing.h"
#include "ui/product_address.h"
#include "ui/translation_pane.h"
#include "ui/tray_icon_image.h"
#include "ui/word_box_text.h"

namespace velnor {
namespace {

constexpr char kEnter = 13;
constexpr char kEscape = 27;

QFont PixelFont(const QString& family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// The character a key press types, as the form's key handlers see it.
char TypedChar(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kEnter;
    case Qt::Key_Escape:
      return kEscape;
    default:
      break;
  }
  const QString text = event.text();
  return text.size() == 1 ? text.at(0).toLatin1() : '\0';
}

// The desktop services open an X connection of their own and the hot keys
// take round trips to the server: neither is needed to draw the window, so
// both follow its first exposure, with the tray icon.
DesktopInput MakeX11DesktopInput() {
  return MakeDesktopInput(VirtualKeyKeysym, Windows1252CharacterKeysym);
}

}  // namespace

TSdicFrm::TSdicFrm(const std::filesystem::path& dictionary_folder, PersianFont font,
                   std::optional<Dictionary> opened)
    : TSdicFrm(dictionary_folder, std::move(font), DesktopInput{}, MakeX11DesktopInput,
               std::move(opened)) {}

TSdicFrm::TSdicFrm(const std::filesystem::path& dictionary_folder, PersianFont font,
                   DesktopInput desktop)
    : TSdicFrm(dictionary_folder, std::move(font), std::move(desktop), nullptr, std::nullopt) {}

TSdicFrm::TSdicFrm(const std::filesystem::path& dictionary_folder, PersianFont font,
                   DesktopInput desktop, std::function<DesktopInput()> make_desktop,
                   std::optional<Dictionary> opened)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      desktop_(std::move(desktop)),
      make_desktop_(std::move(make_desktop)),
      dictionary_folder_(dictionary_folder),
      fonts_(std::move(font)),
      opened_ahead_(std::move(opened)),
      application_window_(*this, [this] { return TrayAvailable(); }),
      show_hide_(application_window_) {
  CreateControls();
  FormCreate();
}

TSdicFrm::~TSdicFrm() {
  FormDestroy();
  // Given back while the registration service they use still exists.
  fisHotKey1.reset();
  fisHotKey2.reset();
}

void TSdicFrm::CreateControls() {
  setWindowTitle(QStringLiteral("Dictionary ( ") + ProductHost() + " ) ver 1.3");
  setWindowIcon(VelnorIcon());
  setFixedSize(kClientWidth, kClientHeight);
  setFont(PixelFont(fonts_.base().family, kMeaningPixelSize));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // Creation order is stacking order: the frame lies beneath the others.
  Bevel1 = new QFrame(this);
  Bevel1->setGeometry(rect());
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The meaning lies on its own layer over the frame (see TranslationPane).
  meaning_pane_ = new TranslationPane(this, [this](QPainter& painter) { FormPaint(painter); });
  meaning_pane_->setGeometry(rect());

  btnNext = new QToolButton(this);
  btnNext->setGeometry(128, 31, 23, 22);
  btnNext->setText(QStringLiteral(">"));
  btnNext->setFocusPolicy(Qt::NoFocus);
  connect(btnNext, &QToolButton::clicked, this, &TSdicFrm::btnNextClick);

  BtnPre = new QToolButton(this);
  BtnPre->setGeometry(8, 31, 23, 22);
  BtnPre->setText(QStringLiteral("<"));
  BtnPre->setFocusPolicy(Qt::NoFocus);
  connect(BtnPre, &QToolButton::clicked, this, &TSdicFrm::BtnPreClick);

  Label1 = new LinkLabel(ProductHost(), this);
  QFont link_font = PixelFont(QStringLiteral("Tahoma"), 11);
  link_font.setUnderline(true);
  Label1->SetLinkFont(link_font);
  Label1->setCursor(Qt::PointingHandCursor);
  // As wide as the host name needs, as high as its font does.
  Label1->setGeometry(38, 34, std::max(80, Label1->sizeHint().width()), Label1->height());
  connect(Label1, &LinkLabel::clicked, this, &TSdicFrm::Label1Click);

  EdtWord = new QLineEdit(this);
  EdtWord->setGeometry(9, 6, 142, 22);
  EdtWord->setFont(PixelFont(QStringLiteral("Tahoma"), 12));
  EdtWord->installEventFilter(this);
  // A word typed anew is no longer the one the colour spoke of.
  connect(EdtWord, &QLineEdit::textEdited, this, [this] { EdtWord->setPalette(QPalette()); EdtWord->setToolTip({}); });

  CbmHistory = new QComboBox(this);
  CbmHistory->setGeometry(8, 55, 145, 22);
  CbmHistory->setEditable(false);
  CbmHistory->setItemDelegate(new HistoryItemDelegate(fonts_.base().family, CbmHistory));
  CbmHistory->installEventFilter(this);
  // Every change of the selected item, by mouse or by keyboard.
  connect(CbmHistory, &QComboBox::activated, this, &TSdicFrm::CbmHistoryClick);

  CopyMeaning1 = new QAction(QStringLiteral("Copy meaning"), this);
  CopyMeaning1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(CopyMeaning1, &QAction::triggered, this, &TSdicFrm::CopyMeaningClick);
  addAction(CopyMeaning1);

  setTabOrder(EdtWord, CbmHistory);
  EdtWord->setFocus();
}

void TSdicFrm::CreateTray() {
  PopupMenu1 = new QMenu(this);
  Open1 = PopupMenu1->addAction(QStringLiteral("O&pen"), this, &TSdicFrm::Open1Click);
  velnor1 = PopupMenu1->addAction(QStringLiteral("&velnor"), this, &TSdicFrm::velnor1Click);
  help1 = PopupMenu1->addAction(QStringLiteral("help"), this, &TSdicFrm::help1Click);
  Preferences1 = PopupMenu1->addAction(QStringLiteral("P&references..."), this, [this] {
    if (OnPreferences) OnPreferences();
  });
  Preferences1->setVisible(static_cast<bool>(OnPreferences));
  connect(PopupMenu1, &QMenu::aboutToShow, this,
          [this] { Preferences1->setVisible(static_cast<bool>(OnPreferences)); });
  N1 = PopupMenu1->addSeparator();
  Exit1 = PopupMenu1->addAction(QStringLiteral("E&xit"), this, &TSdicFrm::Exit1Click);
  PopupMenu1->setDefaultAction(Open1);

  TryIcon = new QSystemTrayIcon(VelnorIcon(), this);
  TryIcon->setToolTip(TrayToolTip());
  TryIcon->setContextMenu(PopupMenu1);
  connect(TryIcon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) {
              TryIconClick();
            } else if (reason == QSystemTrayIcon::DoubleClick) {
              TryIconClick();
              PopupMenu1->defaultAction()->trigger();
            }
          });
  TryIcon->show();
}

void TSdicFrm::FormCreate() {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    // The hide follows the loss of activation through the event loop.
    if (s == Qt::ApplicationInactive)
      QMetaObject::invokeMethod(this, &TSdicFrm::ApplicationDeactivated, Qt::QueuedConnection);
  });
  if (opened_ahead_) {
    dictionary_ = std::move(*opened_ahead_);
    opened_ahead_.reset();
  } else {
    dictionary_.OpenDictionary(dictionary_folder_);
  }
  if (const auto error = QString::fromStdString(dictionary_.OpenError()); !error.isEmpty()) {
    // Said once, without blocking: the window goes on with its help text.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                "The dictionary could not be read.\n\n" + error, QMessageBox::Ok,
                                this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QTimer::singleShot(0, box, &QWidget::show);
  }
  FIndex = kFirstIndex;
  FDicWord.Word.clear();
  FDicWord.Meaning = HelpText;
  if (desktop_.hot_keys) CreateHotKeys();
}

void TSdicFrm::FirstExposed() {
  // Once: at the first exposure or when the wait for it ran out.
  if (!desktop_.hot_keys && make_desktop_) {
    desktop_ = make_desktop_();
    CreateHotKeys();
  }
  if (TryIcon == nullptr) CreateTray();
}

void TSdicFrm::ApplicationDeactivated() {
  // Qt tells of a lost focus some time after the fact (on X11, 400 ms later,
  // unless the focus has come back by then).  A report that arrives soon
  // after the window came back on screen may be about the hide before it: it
  // only counts if the application is still inactive once the window had
  // time to take the focus.
  const qint64 on_screen_for =
      back_on_screen_.isValid() ? back_on_screen_.elapsed() : kFocusSettleMs;
  if (on_screen_for >= kFocusSettleMs) {
    SetDeAppActive();
    return;
  }
  // Asked again when the time is up: had the window gone and come back on
  // screen meanwhile (Escape, then a hot key), the new showing gets its own
  // time to take the focus.
  QTimer::singleShot(kFocusSettleMs - on_screen_for, this, [this] {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) ApplicationDeactivated();
  });
}

void TSdicFrm::showEvent(QShowEvent* event) {
  back_on_screen_.start();
  // Docking an icon into the tray takes several round trips to the X server,
  // and done before the window is on screen it holds the window back: the
  // tray icon follows the window's first exposure.  A window that is not
  // exposed (mapped on a workspace out of view, say) still gets them, and
  // its hot keys, a moment later.
  if (TryIcon == nullptr) {
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
    QTimer::singleShot(kLateClaimMs, this, &TSdicFrm::FirstExposed);
  }
  QWidget::showEvent(event);
}

void TSdicFrm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
      (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
    back_on_screen_.start();
  QWidget::changeEvent(event);
}

void TSdicFrm::FormDestroy() { dictionary_.CloseDictionary(); }

void TSdicFrm::UseDictionary(Dictionary dictionary) {
  dictionary_ = std::move(dictionary);
  FIndex = kFirstIndex;
  match_ = MatchKind::kExact;
  MarkMatch({});
  FDicWord.Word.clear();
  FDicWord.Meaning = HelpText;
  update();
}

void TSdicFrm::FormPaint(QPainter& painter) {
  // The size is chosen so that all of the meaning is seen; what even the
  // smallest size cannot show whole is offered as the tooltip.
  const MeaningLayout layout =
      PaintFittedMeaning(painter, fonts_, FDicWord.Meaning, TranslationArea(), rect());
  translation_tool_tip_ =
      layout.whole ? QString() : QString::fromStdString(DecodeIranSystem(FDicWord.Meaning));
}

bool TSdicFrm::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (LblTrans.contains(help->pos()) && !translation_tool_tip_.isEmpty())
      QToolTip::showText(help->globalPos(), translation_tool_tip_, this, LblTrans);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void TSdicFrm::contextMenuEvent(QContextMenuEvent* event) {
  if (!LblTrans.contains(event->pos())) return QWidget::contextMenuEvent(event);
  QMenu menu(this);
  menu.addAction(CopyMeaning1);
  // Also where there is no tray to offer it.
  if (OnPreferences) menu.addAction(QStringLiteral("P&references..."), this, OnPreferences);
  menu.exec(event->globalPos());
}

void TSdicFrm::CopyMeaningClick() {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(CopiedMeaning(FDicWord.Word, FDicWord.Meaning)));
}

void TSdicFrm::FindWord(const QString& word) {
  FoundWord found = velnor::FindWordOrBaseForm(dictionary_, WordBoxBytes(word));
  // Without a dictionary every word gives the empty entry 0, unmarked.
  match_ = dictionary_.FCount() > 0 ? found.match : MatchKind::kExact;
  MarkMatch(word);
  // Nothing found leaves the word as asked and the current entry as it was.
  if (match_ == MatchKind::kNone) return;
  EdtWord->setText(WordBoxText(found.word));
  FDicWord = std::move(found.entry);
  FIndex = found.index;
}

QColor TSdicFrm::NotTheWordsOwnColour() { return QColor(0xB0, 0x40, 0x00); }

void TSdicFrm::MarkMatch(const QString& asked) {
  const QString word = asked.trimmed();
  QString why;
  if (match_ == MatchKind::kNearest)
    why = QStringLiteral("Nearest entry: \u201c%1\u201d is not in the dictionary").arg(word);
  else if (match_ == MatchKind::kNone && !word.isEmpty())
    why = QStringLiteral("\u201c%1\u201d is not in the dictionary: an English word has a Latin letter")
              .arg(word);
  EdtWord->setToolTip(why);
  QPalette palette;  // empty: the box takes the window's colours again
  if (!why.isEmpty()) palette.setColor(QPalette::Text, NotTheWordsOwnColour());
  EdtWord->setPalette(palette);
}

void TSdicFrm::ShowNothingFound() {
  FDicWord.Word.clear();
  FDicWord.Meaning = EdtWord->text().trimmed().isEmpty() ? std::string(HelpText) : NotFoundText();
  repaint();
  EdtWord->selectAll();
}

void TSdicFrm::ShowCurrentWord() {
  if (match_ == MatchKind::kNone) return ShowNothingFound();
  dictionary_.ReadDicWord(FIndex, FDicWord);
  EdtWord->setText(WordBoxText(FDicWord.Word));
  // Clears the old meaning and draws the new one before returning.
  repaint();
  EdtWord->selectAll();
}

void TSdicFrm::EdtWordKeyPress(char& Key) {
  if (Key != kEnter) return;
  // Nothing to look up: the help, as a hot key over nothing shows it.
  if (WordBoxIsBlank()) {
    help1Click();
    return;
  }
  const LookupTiming timing;
  LookUpEditText();
}

bool TSdicFrm::WordBoxIsBlank() const {
  const QString text = EdtWord->text();
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

void TSdicFrm::LookUpEditText() {
  FindWord(EdtWord->text());
  QCoreApplication::processEvents();
  ShowCurrentWord();
  // What the box shows now is the headword found, not the key searched for.
  AddToHistory(*CbmHistory, EdtWord->text());
}

void TSdicFrm::CbmHistoryClick() {
  EdtWord->setText(CbmHistory->currentIndex() >= 0 ? CbmHistory->currentText() : QString());
  FindWord(EdtWord->text());
  QCoreApplication::processEvents();
  ShowCurrentWord();
}

void TSdicFrm::btnNextClick() {
  if (FIndex >= dictionary_.FCount()) return;
  ++FIndex;
  match_ = MatchKind::kExact;
  MarkMatch({});
  ShowCurrentWord();
}

void TSdicFrm::BtnPreClick() {
  if (FIndex <= 1) return;
  --FIndex;
  match_ = MatchKind::kExact;
  MarkMatch({});
  ShowCurrentWord();
}

void TSdicFrm::SetAppActive() { show_hide_.Show(); }

void TSdicFrm::SetDeAppActive() { show_hide_.Hide(); }

void TSdicFrm::BringForward() { show_hide_.BringForward(); }

bool TSdicFrm::TrayAvailable() const {
  return TryIcon != nullptr && TryIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void TSdicFrm::TryIconClick() { SetAppActive(); }

void TSdicFrm::Open1Click() { SetAppActive(); }

void TSdicFrm::velnor1Click() { Label1Click(); }

void TSdicFrm::Label1Click() { QDesktopServices::openUrl(ProductUrl()); }

void TSdicFrm::help1Click() {
  EdtWord->clear();
  // The help is no entry: nothing was found, and nothing is marked.
  match_ = MatchKind::kNone;
  MarkMatch({});
  FDicWord.Word.clear();
  FDicWord.Meaning = HelpText;
  // A window that is shown already would otherwise keep the old meaning
  // until something else repaints it.
  update();
  SetAppActive();
}

// Not quit(): that first asks every window to close, and this one refuses.
void TSdicFrm::Exit1Click() { QCoreApplication::exit(0); }

void TSdicFrm::FormKeyPress(char& Key) {
  if (Key == kEscape) SetDeAppActive();
}

void TSdicFrm::closeEvent(QCloseEvent* event) { FormClose(event); }

void TSdicFrm::FormClose(QCloseEvent* event) {
  event->ignore();
  SetDeAppActive();
}

bool TSdicFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &TSdicFrm::FirstExposed, Qt::QueuedConnection);
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  // The form sees each typed character before the control, which then still
  // gets the key.
  char key = TypedChar(static_cast<const QKeyEvent&>(*event));
  if (key == '\0') return false;
  FormKeyPress(key);
  if (watched == EdtWord) EdtWordKeyPress(key);
  return false;
}

}  // namespace velnor
