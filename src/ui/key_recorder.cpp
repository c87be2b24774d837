/*
 * Turns a push button into a recorder of one key combination. A click grabs the keyboard, key
 * presses then go through a filter until one completes a combination, and every way out passes
 * through Stop, which gives the keyboard back. The signals tell the owner when recording starts
 * and ends, and which keys were pressed.
 */
#include "ui/key_recorder.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace velnor {
namespace {

bool IsModifier(int key) {
  switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

// The modifiers held, as the portable text begins ("Ctrl+Alt+").
QString ModifierText(Qt::KeyboardModifiers modifiers) {
  QString text;
  if (modifiers & Qt::ControlModifier) text += QStringLiteral("Ctrl+");
  if (modifiers & Qt::AltModifier) text += QStringLiteral("Alt+");
  if (modifiers & Qt::ShiftModifier) text += QStringLiteral("Shift+");
  if (modifiers & Qt::MetaModifier) text += QStringLiteral("Meta+");
  return text;
}

}  // namespace

KeyRecorder::KeyRecorder(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { recording_ ? Stop() : Start(); });
}

void KeyRecorder::SetKeyText(const QString& text) {
  key_text_ = text;
  // While recording, the prompt stays on the button; Stop shows the stored text afterwards.
  if (!recording_) setText(text.isEmpty() ? QStringLiteral("(off)") : text);
}

void KeyRecorder::Start() {
  recording_ = true;
  setText(QStringLiteral("Press the keys..."));
  grabKeyboard();
  emit RecordingChanged(true);
}

void KeyRecorder::Stop() {
  if (!recording_) return;
  // Cleared before SetKeyText, which would otherwise leave the prompt on the button.
  recording_ = false;
  releaseKeyboard();
  SetKeyText(key_text_);
  emit RecordingChanged(false);
}

void KeyRecorder::keyPressEvent(QKeyEvent* event) {
  if (!recording_) return QPushButton::keyPressEvent(event);
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier |
                            Qt::MetaModifier);
  const int key = event->key();
  // A modifier alone completes nothing: holding Ctrl and Alt shows "Ctrl+Alt+..." and the
  // recording goes on.
  if (IsModifier(key) || key == Qt::Key_unknown || key == 0) {
    setText(ModifierText(modifiers) + QStringLiteral("..."));
    return;
  }
  // Only a bare Escape gives up; with a modifier, as in Ctrl+Escape, it is recorded like other
  // keys.
  if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) return Stop();
  const QString text = QKeySequence(QKeyCombination(modifiers, Qt::Key(key)))
                           .toString(QKeySequence::PortableText);
  // Stopping first means that RecordingChanged(false) reaches the owner before Recorded does, so
  // the old hot keys are claimed again before the new one is tried.
  Stop();
  emit Recorded(text);
}

void KeyRecorder::focusOutEvent(QFocusEvent* event) {
  // Does nothing unless a recording is under way, so an ordinary loss of focus emits no signal.
  Stop();
  QPushButton::focusOutEvent(event);
}

}  // namespace velnor
