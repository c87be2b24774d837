// The word box's history: the headwords looked up, newest first.
#pragma once

#include <QString>

class QComboBox;

namespace velnor {

// Enough for a long day of reading; older words fall off the end.
inline constexpr int kHistoryLimit = 1000;

// Puts `word` on top of `history`, unless it is empty or already the newest
// item, and drops what goes past kHistoryLimit.  The list's selection stays
// as it was (none included).
void AddToHistory(QComboBox& history, const QString& word);

}  // namespace velnor
