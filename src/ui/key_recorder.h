// A button that records a key combination: clicked, it takes the keyboard
// and reports the next combination pressed, in the toolkit's portable text
// ("Ctrl+Alt+D").  Escape alone, or the focus leaving, gives up.
#pragma once

#include <QPushButton>
#include <QString>

namespace velnor {

class KeyRecorder : public QPushButton {
  Q_OBJECT

 public:
  explicit KeyRecorder(QWidget* parent = nullptr);

  // What the button shows while not recording.
  void SetKeyText(const QString& text);
  bool Recording() const { return recording_; }

 signals:
  // Started (true) or ended (false): our own hot keys must not take the
  // keys meanwhile.
  void RecordingChanged(bool recording);
  void Recorded(const QString& portable_text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Start();
  void Stop();

  QString key_text_;
  bool recording_ = false;
};

}  // namespace velnor
