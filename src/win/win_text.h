// UTF-8 at our edges, UTF-16 at Windows'.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace velnor
