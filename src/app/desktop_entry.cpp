#include "app/desktop_entry.h"

namespace velnor {

std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    switch (c) {
      case '"':
      case '`':
      case '$':
      case '\\':
        quoted += '\\';
        quoted += c;
        break;
      case '%':  // a field code otherwise
        quoted += "%%";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

std::string EscapeStringValue(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      // Readers drop the spaces after '='.
      case ' ':
        escaped += i == 0 ? "\\s" : " ";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string DesktopEntryText(const LauncherEntry& entry) {
  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + EscapeStringValue(entry.name) + "\n";
  text += "Comment=" + EscapeStringValue(entry.description) + "\n";
  text += "Exec=" + EscapeStringValue(QuoteExecArgument(entry.program)) + "\n";
  text += "Path=" + EscapeStringValue(entry.folder) + "\n";
  text += "Icon=" + EscapeStringValue(entry.icon) + "\n";
  text += "Terminal=false\n";
  text += "Categories=Office;Dictionary;\n";
  text += "StartupNotify=false\n";
  text += "StartupWMClass=" + EscapeStringValue(entry.window_class) + "\n";
  return text;
}

}  // namespace velnor
