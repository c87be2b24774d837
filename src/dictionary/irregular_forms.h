// The English inflections that no spelling rule undoes.
#pragma once

#include <string_view>
#include <vector>

namespace velnor {

// The base forms of `word` when it is an irregular past, past participle or
// plural ("went" -> "go", "mice" -> "mouse", "left" -> "leave"), in the order
// a reader most likely means; empty otherwise.
std::vector<std::string_view> IrregularBaseForms(std::string_view word);

// Whether `word` ends like an inflection but is not one ("news", "this",
// "during", "bed"), so no regular ending may be cut from it.
bool LooksInflectedButIsNot(std::string_view word);

}  // namespace velnor
