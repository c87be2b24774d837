// Hot keys on KDE Plasma: KDE's shortcut service (kglobalaccel, inside KWin
// on Wayland) claims each combination for our component and tells us of
// each press over the session bus.  Plain D-Bus calls; no KDE library.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

#include "input/hot_key_registration.h"
#include "platform/wayland/shortcut_advice.h"

namespace velnor {

class KGlobalAccelHotKeys : public QObject, public HotKeyRegistration {
  Q_OBJECT

 public:
  // `component`: our desktop file's ID, under which the shortcuts appear in
  // the desktop's settings; `program`: the path told to the user when the
  // service does not answer.
  KGlobalAccelHotKeys(QString component, QString component_name, std::string program);
  ~KGlobalAccelHotKeys() override;

  // True when kglobalaccel gave the combination (or the one the user chose
  // for it in the desktop's settings) to our action; false when another
  // component holds it or the service is not there.
  bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                      std::function<void()> on_press) override;
  // The key is freed for others; the user's choice of key is kept.
  void UnregisterHotKey(const void* owner) override;
  void ForgetHotKey(const void* owner) override;
  std::string Notice() const override;

 private slots:
  void GlobalShortcutPressed(const QString& component, const QString& action, qlonglong timestamp);

 private:
  struct Action {
    QStringList id;  // component, action, their friendly names
    std::function<void()> on_press;
  };
  bool ConnectPresses();

  QString component_;
  QString component_name_;
  std::string program_;
  std::map<const void*, Action> actions_;
  AskedHotKeys asked_;    // every key asked for, named when the service does not answer
  AskedHotKeys cleared_;  // ours, with no key, though the key is free
  bool connected_ = false;
  bool unanswered_ = false;
};

}  // namespace velnor
