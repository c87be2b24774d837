#include "ui/sdic_frm.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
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

#include "display/qt_canvas.h"
#include "input/keysyms.h"
#include "display/qt_fitted_meaning.h"
#include "text/iran_system_codec.h"
#include "ui/history_item_delegate.h"
#include "ui/link_label.h"
#include "ui/product_address.h"
#include "ui/quiet_tray_warning.h"
#include "ui/translation_pane.h"
#include "ui/tray_icon_image.h"

namespace velnor {
namespace {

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
      return FormState::kEnter;
    case Qt::Key_Escape:
      return FormState::kEscape;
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
      form_(*this, application_window_) {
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
  connect(EdtWord, &QLineEdit::textEdited, this, [this] { form_.WordBoxEdited(); });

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
            } else if (reason == QSystemTrayIcon::Context) {
              TrayContextAsked();
            }
          });
  const QuietTrayWarning quiet;  // shown, Qt's own tray connects to the X tray
  TryIcon->show();
}

void TSdicFrm::FormCreate() {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    // The hide follows the loss of activation through the event loop.
    if (s == Qt::ApplicationInactive)
      QMetaObject::invokeMethod(this, &TSdicFrm::ApplicationDeactivated, Qt::QueuedConnection);
  });
  if (opened_ahead_) {
    form_.UseDictionary(std::move(*opened_ahead_));
    opened_ahead_.reset();
  } else {
    form_.OpenDictionary(dictionary_folder_);
  }
  if (const auto notice = QString::fromStdString(form_.DictionaryNotice()); !notice.isEmpty()) {
    // Said once, without blocking: the window goes on with its help text.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), notice, QMessageBox::Ok,
                                this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QTimer::singleShot(0, box, &QWidget::show);
  }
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

void TSdicFrm::FormDestroy() { form_.CloseDictionary(); }

void TSdicFrm::UseDictionary(Dictionary dictionary) {
  form_.UseDictionary(std::move(dictionary));
  form_.ShowHelp();
}

void TSdicFrm::FormPaint(QPainter& painter) {
  // The size is chosen so that all of the meaning is seen; what even the
  // smallest size cannot show whole is offered as the tooltip.
  const MeaningLayout layout =
      PaintFittedMeaning(painter, fonts_, CurrentEntry().Meaning, TranslationArea(), rect());
  translation_tool_tip_ =
      layout.whole ? QString() : QString::fromStdString(DecodeIranSystem(CurrentEntry().Meaning));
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
  menu.addSeparator();
  menu.addAction(QStringLiteral("E&xit"), this, &TSdicFrm::Exit1Click);
  menu.exec(event->globalPos());
}

void TSdicFrm::CopyMeaningClick() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(form_.CopiedText()));
}

QColor TSdicFrm::NotTheWordsOwnColour() { return QColor(0xB0, 0x40, 0x00); }

std::string TSdicFrm::WordBoxText() const { return EdtWord->text().toStdString(); }

void TSdicFrm::SetWordBoxText(const std::string& text) {
  EdtWord->setText(QString::fromStdString(text));
}

void TSdicFrm::SelectWordBox() { EdtWord->selectAll(); }

void TSdicFrm::MarkWordBox(const std::string& why) {
  EdtWord->setToolTip(QString::fromStdString(why));
  QPalette palette;  // empty: the box takes the window's colours again
  if (!why.empty()) palette.setColor(QPalette::Text, NotTheWordsOwnColour());
  EdtWord->setPalette(palette);
}

void TSdicFrm::InsertHistoryItem(const std::string& word) {
  const bool nothing_picked = CbmHistory->currentIndex() < 0;
  CbmHistory->insertItem(0, QString::fromStdString(word));
  if (nothing_picked) CbmHistory->setCurrentIndex(-1);
}

void TSdicFrm::RemoveLastHistoryItem() { CbmHistory->removeItem(CbmHistory->count() - 1); }

void TSdicFrm::RepaintNow() { repaint(); }

void TSdicFrm::RepaintLater() { update(); }

void TSdicFrm::LookUpEditText() { form_.LookUpWordBox(); }

void TSdicFrm::CbmHistoryClick() { form_.HistoryPicked(CbmHistory->currentIndex()); }

void TSdicFrm::btnNextClick() { form_.NextClicked(); }

void TSdicFrm::BtnPreClick() { form_.PreviousClicked(); }

void TSdicFrm::SetAppActive() { form_.Show(); }

void TSdicFrm::SetDeAppActive() { form_.Hide(); }

void TSdicFrm::BringForward() { form_.BringForward(); }

bool TSdicFrm::TrayAvailable() const {
  return TryIcon != nullptr && TryIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void TSdicFrm::TryIconClick() { SetAppActive(); }

void TSdicFrm::TrayContextAsked() {
  // A tray that draws no menu of its own (swaybar) asks for ours through the
  // item's ContextMenu; where the tray has opened it already, it stays.
  if (PopupMenu1 == nullptr || PopupMenu1->isVisible()) return;
  PopupMenu1->popup(QCursor::pos());
}

void TSdicFrm::Open1Click() { SetAppActive(); }

void TSdicFrm::velnor1Click() { Label1Click(); }

void TSdicFrm::Label1Click() { QDesktopServices::openUrl(ProductUrl()); }

void TSdicFrm::help1Click() { form_.ShowHelp(); }

// Not quit(): that first asks every window to close, and this one refuses.
void TSdicFrm::Exit1Click() { QCoreApplication::exit(0); }

void TSdicFrm::closeEvent(QCloseEvent* event) { FormClose(event); }

void TSdicFrm::FormClose(QCloseEvent* event) { event->setAccepted(form_.CloseRequested()); }

bool TSdicFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &TSdicFrm::FirstExposed, Qt::QueuedConnection);
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  // The form sees each typed character before the control, which then still
  // gets the key.
  const char key = TypedChar(static_cast<const QKeyEvent&>(*event));
  if (key == '\0') return false;
  form_.KeyTyped(key, watched == EdtWord);
  return false;
}

}  // namespace velnor
