/*
 * Puts hot keys into words. ShortCutText spells out one key combination; HotKeysInUseNotice takes
 * such names, each with a flag for whether the key is ours, and builds one sentence from them.
 */
#include "ui/short_cut_text.h"

#include <QStringList>

namespace velnor {
namespace {

QString KeyName(unsigned code) {
  // Digits and capitals are their own character codes. Codes 0x70 to 0x87 run from F1 to F24: 0x7B
  // gives 0x7B - 0x70 + 1, so F12. Other codes are shown in hex, padded to two digits.
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return QChar(code);
  if (code >= 0x70 && code <= 0x87) return QStringLiteral("F%1").arg(code - 0x70 + 1);
  return QStringLiteral("key 0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

QString JoinedWithAnd(const QStringList& names) {
  if (names.size() <= 1) return names.join(QString());
  return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) +
         QStringLiteral(" and ") + names.last();
}

}  // namespace

QString ShortCutText(TShortCut key) {
  QString text;
  if (key & kShortCutCtrl) text += QStringLiteral("Ctrl+");
  if (key & kShortCutAlt) text += QStringLiteral("Alt+");
  if (key & kShortCutShift) text += QStringLiteral("Shift+");
  return text + KeyName(ShortCutKeyCode(key));
}

// Empty when no key is taken, also for an empty list. Ctrl+F12 taken and Ctrl+Q ours gives
// "Ctrl+F12 is in use by another program; Ctrl+Q still works".
QString HotKeysInUseNotice(const std::vector<std::pair<QString, bool>>& registered) {
  QStringList taken;
  QStringList working;
  for (const auto& [name, ours] : registered) (ours ? working : taken) << name;
  if (taken.isEmpty()) return {};
  if (working.isEmpty())
    return JoinedWithAnd(taken) +
           (taken.size() == 1 ? QStringLiteral(" is in use by another program")
                              : QStringLiteral(" are in use by other programs"));
  return JoinedWithAnd(taken) +
         (taken.size() == 1 ? QStringLiteral(" is in use by another program; ")
                            : QStringLiteral(" are in use by other programs; ")) +
         JoinedWithAnd(working) + (working.size() == 1 ? QStringLiteral(" still works")
                                                        : QStringLiteral(" still work"));
}

}  // namespace velnor
