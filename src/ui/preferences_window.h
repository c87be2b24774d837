// The Preferences window: the two hot keys, each recorded by pressing it or
// turned off; the dictionary folder; start at login.  Each change applies
// at once and is saved.
#pragma once

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace velnor {

class KeyRecorder;
class Preferences;

class PreferencesWindow : public QWidget {
  Q_OBJECT

 public:
  PreferencesWindow(Preferences& preferences, QWidget* parent);

  // Shows the settings in use and what is said of each.
  void Refresh();

 protected:
  // Escape closes the window, as its Close button does (a key being
  // recorded takes Escape first, to stop recording).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct HotKeyRow {
    KeyRecorder* recorder = nullptr;
    QLabel* state = nullptr;
    QString problem;  // of the last key recorded, until the next change
  };
  void AddHotKeyRow(int which, const QString& caption, QGridLayout* grid, int row);
  void ChooseFolder();
  void TakeFolder(const QString& folder);

  Preferences& preferences_;
  HotKeyRow rows_[2];
  QLineEdit* folder_ = nullptr;
  QLabel* folder_state_ = nullptr;
  QString folder_problem_;
  QCheckBox* start_at_login_ = nullptr;
  // Start at login's problem, the last save's and the file's as read.
  QLabel* save_state_ = nullptr;
  QString login_problem_;
};

}  // namespace velnor
