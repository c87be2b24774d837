#include "form/hot_key_notice.h"

#include <cstdio>

namespace velnor {
namespace {

std::string KeyName(unsigned code) {
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
    return std::string(1, static_cast<char>(code));
  if (code >= 0x70 && code <= 0x87) return "F" + std::to_string(code - 0x70 + 1);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02x", code);
  return std::string("key 0x") + hex;
}

// "a", "a and b", "a, b and c".
std::string JoinedWithAnd(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::string ShortCutText(TShortCut key) {
  std::string text;
  if (key & kShortCutCtrl) text += "Ctrl+";
  if (key & kShortCutAlt) text += "Alt+";
  if (key & kShortCutShift) text += "Shift+";
  return text + KeyName(ShortCutKeyCode(key));
}

std::string HotKeysInUseNotice(const std::vector<std::pair<std::string, bool>>& registered) {
  std::vector<std::string> taken;
  std::vector<std::string> working;
  for (const auto& [name, ours] : registered) (ours ? working : taken).push_back(name);
  if (taken.empty()) return {};
  std::string notice = JoinedWithAnd(taken) + (taken.size() == 1 ? " is in use by another program"
                                                                 : " are in use by other programs");
  if (working.empty()) return notice;
  return notice + "; " + JoinedWithAnd(working) +
         (working.size() == 1 ? " still works" : " still work");
}

}  // namespace velnor
