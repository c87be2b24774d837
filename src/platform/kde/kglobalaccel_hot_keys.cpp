#include "platform/kde/kglobalaccel_hot_keys.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QList>

#include "platform/wayland/shortcut_advice.h"

namespace velnor {
namespace {

constexpr char kService[] = "org.kde.kglobalaccel";
constexpr char kPath[] = "/kglobalaccel";
constexpr char kInterface[] = "org.kde.KGlobalAccel";
constexpr char kComponentInterface[] = "org.kde.kglobalaccel.Component";
// setShortcut's flags.
constexpr uint kSetPresent = 2;
constexpr uint kIsDefault = 8;
// A service that is there answers at once; one that is not should not hold
// up the start.
constexpr int kCallTimeoutMs = 3000;

QDBusMessage Call(const QString& method, const QVariantList& arguments,
                  QDBus::CallMode mode = QDBus::Block) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message.setArguments(arguments);
  return QDBusConnection::sessionBus().call(message, mode, kCallTimeoutMs);
}

bool AnyKey(const QList<int>& keys) {
  for (int key : keys)
    if (key != 0) return true;
  return false;
}

}  // namespace

KGlobalAccelHotKeys::KGlobalAccelHotKeys(QString component, QString component_name,
                                         std::string program)
    : component_(std::move(component)),
      component_name_(std::move(component_name)),
      program_(std::move(program)) {
  qDBusRegisterMetaType<QList<int>>();
}

KGlobalAccelHotKeys::~KGlobalAccelHotKeys() {
  while (!actions_.empty()) UnregisterHotKey(actions_.begin()->first);
}

bool KGlobalAccelHotKeys::RegisterHotKey(const void* owner, unsigned modifiers,
                                         std::uint8_t virtual_key, std::function<void()> on_press) {
  const HotKeyCombination combination{modifiers, virtual_key};
  const int key = QtKeyCode(combination);
  if (key == 0) return false;
  asked_.Ask(owner, combination);
  const QString key_name = QString::fromStdString(HotKeyDisplayName(combination));
  const QStringList id = {component_, QStringLiteral("lookup-selection-") + key_name.toLower(),
                          component_name_,
                          QStringLiteral("Look up the selected word (%1)").arg(key_name)};

  if (Call(QStringLiteral("doRegister"), {id}).type() != QDBusMessage::ReplyMessage) {
    unanswered_ = true;
    return false;
  }
  // The default first, so that the desktop's settings can offer it back;
  // then the key itself, which the user's own choice, if any, overrides.
  const QVariant keys = QVariant::fromValue(QList<int>{key});
  Call(QStringLiteral("setShortcut"), {id, keys, kIsDefault});
  const QDBusReply<QList<int>> given = Call(QStringLiteral("setShortcut"), {id, keys, kSetPresent});
  if (!given.isValid()) {
    unanswered_ = true;
    return false;
  }
  actions_[owner] = {id, std::move(on_press)};
  cleared_.Forget(owner);
  if (!AnyKey(given.value())) {
    // Our action has no key: another component holds it, or the action
    // was saved with none (the user cleared it, or it was taken when first
    // asked for).  A key free now is still not taken back from the user's
    // settings; the notice says where to set it.
    const QDBusReply<bool> free =
        Call(QStringLiteral("isGlobalShortcutAvailable"), {key, component_});
    if (free.isValid() && free.value()) cleared_.Ask(owner, combination);
    UnregisterHotKey(owner);
    return false;
  }
  if (!ConnectPresses()) {
    UnregisterHotKey(owner);
    return false;
  }
  return true;
}

bool KGlobalAccelHotKeys::ConnectPresses() {
  if (connected_) return true;
  const QDBusReply<QDBusObjectPath> path = Call(QStringLiteral("getComponent"), {component_});
  if (!path.isValid()) return false;
  connected_ = QDBusConnection::sessionBus().connect(
      kService, path.value().path(), kComponentInterface, QStringLiteral("globalShortcutPressed"),
      this, SLOT(GlobalShortcutPressed(QString, QString, qlonglong)));
  return connected_;
}

void KGlobalAccelHotKeys::UnregisterHotKey(const void* owner) {
  const auto found = actions_.find(owner);
  if (found == actions_.end()) return;
  Call(QStringLiteral("setInactive"), {found->second.id}, QDBus::NoBlock);
  actions_.erase(found);
}

void KGlobalAccelHotKeys::ForgetHotKey(const void* owner) {
  UnregisterHotKey(owner);
  asked_.Forget(owner);
  cleared_.Forget(owner);
}

void KGlobalAccelHotKeys::GlobalShortcutPressed(const QString& component, const QString& action,
                                                qlonglong) {
  if (component != component_) return;
  for (const auto& [owner, held] : actions_) {
    if (held.id.at(1) != action) continue;
    // A copy: the press may release the key.
    const std::function<void()> on_press = held.on_press;
    if (on_press) on_press();
    return;
  }
}

std::string KGlobalAccelHotKeys::Notice() const {
  if (!unanswered_) {
    const std::vector<HotKeyCombination> cleared = cleared_.Keys();
    if (cleared.empty()) return {};
    const std::string keys = HotKeyList(cleared);
    return keys + (cleared.size() == 1 ? " is" : " are") +
           " not bound: set to none in System Settings, Shortcuts, velnor Dictionary; choose a "
           "key there to bind it again.";
  }
  const std::vector<HotKeyCombination> asked = asked_.Keys();
  if (asked.empty()) return {};
  const std::string keys = HotKeyList(asked);
  return "The hot keys are not bound: KDE's shortcut service (org.kde.kglobalaccel) did not "
         "answer. Bind " + keys + " in System Settings, Shortcuts, to run:\n" +
         LookupSelectionCommand(program_) + "\n";
}

}  // namespace velnor
