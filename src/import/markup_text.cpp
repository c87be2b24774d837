#include "import/markup_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "text/utf8.h"

namespace velnor {
namespace {

std::string LowerName(std::string_view tag) {
  std::string name;
  for (char c : tag) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) break;
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

bool IsBlockTag(std::string_view name) {
  static constexpr std::array<std::string_view, 14> kBlocks = {
      "br", "p", "div", "li", "tr", "td", "def", "blockquote", "h1", "h2", "h3", "ol", "ul", "dd"};
  return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

bool IsDroppedElement(std::string_view name) {
  return name == "k" || name == "tr" || name == "script" || name == "style" || name == "rref";
}

void AppendCodePoint(std::string& out, char32_t c) { out += EncodeUtf8(std::u32string(1, c)); }

// Appends the character of the reference at `text` (just after '&'); returns
// the bytes it took, or 0 when it is not one (the '&' then stands).
std::size_t AppendReference(std::string& out, std::string_view text) {
  // Only the few bytes a reference can take are searched, so that text of
  // many '&' and no ';' costs no more than any other.
  const auto semicolon = text.substr(0, 11).find(';');
  if (semicolon == std::string_view::npos) return 0;
  const std::string_view name = text.substr(0, semicolon);
  if (name.starts_with('#')) {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty()) return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // A surrogate is half of a UTF-16 pair, no character of its own.
    if (*end != '\0' || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return 0;
    AppendCodePoint(out, static_cast<char32_t>(value));
    return semicolon + 1;
  }
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const auto& [entity, text_of] : kNamed) {
    if (name == entity) {
      out += text_of;
      return semicolon + 1;
    }
  }
  return 0;
}

}  // namespace

std::string PlainTextOfMarkup(std::string_view markup) {
  std::string out;
  out.reserve(markup.size());
  std::string dropping;  // the element whose content is being dropped
  for (std::size_t i = 0; i < markup.size();) {
    const char c = markup[i];
    if (c == '<') {
      const auto close = markup.find('>', i);
      if (close == std::string_view::npos) break;  // a cut-off tag: nothing more to show
      std::string_view tag = markup.substr(i + 1, close - i - 1);
      i = close + 1;
      const bool closing = tag.starts_with('/');
      if (closing) tag.remove_prefix(1);
      const std::string name = LowerName(tag);
      if (!dropping.empty()) {
        if (closing && name == dropping) dropping.clear();
        continue;
      }
      const bool self_closing = tag.ends_with('/');
      if (!closing && !self_closing && IsDroppedElement(name)) {
        dropping = name;
        continue;
      }
      if (IsBlockTag(name)) out += '\n';
      continue;
    }
    ++i;
    if (!dropping.empty()) continue;
    if (c == '&') {
      const std::size_t taken = AppendReference(out, markup.substr(i));
      if (taken > 0) {
        i += taken;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace velnor
