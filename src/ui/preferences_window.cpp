/*
 * Builds the controls once, then fills them from Preferences in Refresh, which Open also calls
 * before showing the window. Each control hands its change to Preferences, stores the problem that
 * comes back, if there is one, and calls Refresh. What is shown is therefore read back from the
 * settings and the system instead of being assumed from the click. Problems are kept in the
 * window's own fields so that they survive later refreshes.
 */
#include "ui/preferences_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "input/hot_key_text.h"
#include "ui/key_recorder.h"
#include "ui/preferences.h"

namespace velnor {
namespace {

QLabel* StateLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

PreferencesWindow::PreferencesWindow(Preferences& preferences, QWidget* parent)
    : QWidget(parent, Qt::Window), preferences_(preferences) {
  setWindowTitle(QStringLiteral("velnor Dictionary Preferences"));
  // Closing only hides the window, so the next Open finds it with its fields intact.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);

  auto* keys = new QGridLayout;
  keys->addWidget(new QLabel(QStringLiteral("Look up the selected word with:"), this), 0, 0, 1, 4);
  AddHotKeyRow(1, QStringLiteral("First hot key"), keys, 1);
  AddHotKeyRow(2, QStringLiteral("Second hot key"), keys, 2);
  keys->setColumnStretch(3, 1);
  layout->addLayout(keys);

  auto* folder_row = new QHBoxLayout;
  auto* folder_label = new QLabel(QStringLiteral("&Dictionary folder:"), this);
  folder_ = new QLineEdit(this);
  folder_->setPlaceholderText(QStringLiteral("the program's own folder"));
  folder_->setMinimumWidth(260);
  folder_label->setBuddy(folder_);
  // Typed text is taken on Return only.
  connect(folder_, &QLineEdit::returnPressed, this, [this] { TakeFolder(folder_->text()); });
  auto* choose = new QPushButton(QStringLiteral("C&hoose..."), this);
  connect(choose, &QPushButton::clicked, this, &PreferencesWindow::ChooseFolder);
  auto* own = new QPushButton(QStringLiteral("Program's &own"), this);
  connect(own, &QPushButton::clicked, this, [this] { TakeFolder({}); });
  folder_row->addWidget(folder_label);
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(choose);
  folder_row->addWidget(own);
  layout->addLayout(folder_row);
  folder_state_ = StateLabel(this);
  layout->addWidget(folder_state_);

  start_at_login_ = new QCheckBox(QStringLiteral("&Start at login"), this);
  connect(start_at_login_, &QCheckBox::toggled, this, [this](bool on) {
    // Refresh then sets the box to what is really the case, so a failed change springs back.
    login_problem_ = preferences_.SetStartAtLogin(on);
    Refresh();
  });
  layout->addWidget(start_at_login_);

  save_state_ = StateLabel(this);
  layout->addWidget(save_state_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so it arrives as `rejected`.
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
  layout->addWidget(buttons);
}

void PreferencesWindow::AddHotKeyRow(int which, const QString& caption, QGridLayout* grid,
                                     int row) {
  // `which` counts from 1 and `rows_` from 0: hot key 2 is rows_[1].
  HotKeyRow& hot_key = rows_[which - 1];
  hot_key.recorder = new KeyRecorder(this);
  hot_key.recorder->setMinimumWidth(140);
  hot_key.recorder->setToolTip(QStringLiteral("Click, then press the keys"));
  hot_key.state = StateLabel(this);
  auto* off = new QPushButton(QStringLiteral("Off"), this);
  off->setToolTip(QStringLiteral("Turn this hot key off"));
  // Our hot keys are released while recording; otherwise pressing one would start a lookup instead
  // of reaching the recorder.
  connect(hot_key.recorder, &KeyRecorder::RecordingChanged, this,
          [this](bool recording) { preferences_.SuspendHotKeys(recording); });
  connect(hot_key.recorder, &KeyRecorder::Recorded, this, [this, which](const QString& text) {
    rows_[which - 1].problem = preferences_.ChangeHotKey(which, text);
    Refresh();
  });
  connect(off, &QPushButton::clicked, this, [this, which] {
    // An old refusal would otherwise hide the "off" state, because Refresh shows a row's problem
    // in preference to its state.
    rows_[which - 1].problem.clear();
    preferences_.TurnOffHotKey(which);
    Refresh();
  });
  grid->addWidget(new QLabel(caption + QLatin1Char(':'), this), row, 0);
  grid->addWidget(hot_key.recorder, row, 1);
  grid->addWidget(off, row, 2);
  grid->addWidget(hot_key.state, row, 3);
}

void PreferencesWindow::Refresh() {
  const Settings& settings = preferences_.Current();
  for (int which : {1, 2}) {
    HotKeyRow& row = rows_[which - 1];
    const TShortCut key = which == 1 ? settings.look_up1 : settings.look_up2;
    row.recorder->SetKeyText(QString::fromStdString(HotKeyTextOf(key)));
    row.state->setText(row.problem.isEmpty() ? preferences_.HotKeyState(which) : row.problem);
  }
  // A field with the focus may hold half-typed text, which a refresh caused by another control
  // must not overwrite.
  if (!folder_->hasFocus()) folder_->setText(QString::fromStdString(settings.folder));
  // The refusal of the latest choice comes before the problem Preferences holds about the folder
  // in the settings.
  folder_state_->setText(!folder_problem_.isEmpty() ? folder_problem_
                                                    : preferences_.FolderProblem());
  const bool on = preferences_.StartsAtLogin();
  if (start_at_login_->isChecked() != on) {
    // Without the blocker, setChecked would emit `toggled` and change the autostart entry. Say
    // ticking the box failed: unticking it here would call SetStartAtLogin(false) and replace the
    // message about the failure.
    const QSignalBlocker quiet(start_at_login_);
    start_at_login_->setChecked(on);
  }
  QStringList said;
  // Empty texts are skipped, so the label has one entry for each thing there is to say and is
  // blank when there is none.
  for (const QString& line :
       {preferences_.HotKeyAdvice(), login_problem_, preferences_.SaveProblem(),
        preferences_.FileProblems()})
    if (!line.isEmpty()) said << line;
  save_state_->setText(said.join(QLatin1Char('\n')));
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PreferencesWindow::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(
      this, QStringLiteral("Dictionary folder (with Data.Idx and Data.dat)"), folder_->text());
  // Empty means the dialog was cancelled. It must not go on to TakeFolder, where empty text
  // chooses the program's own folder.
  if (!folder.isEmpty()) TakeFolder(folder);
}

void PreferencesWindow::TakeFolder(const QString& folder) {
  const QString problem = preferences_.ChangeFolder(folder);
  folder_problem_ = problem.isEmpty() ? QString() : QStringLiteral("Not used: ") + problem;
  // Refresh leaves a focused field alone, so the focus goes first. After a refusal the field then
  // returns to the folder in the settings, with the reason below it.
  folder_->clearFocus();
  if (problem.isEmpty()) folder_->setText(QString::fromStdString(preferences_.Current().folder));
  Refresh();
}

}  // namespace velnor
