/*
 * Adds a word to the top of a combo box without changing what is picked there.
 */
#include "ui/history_list.h"

#include <QComboBox>

namespace velnor {

void AddToHistory(QComboBox& history, const QString& word) {
  if (word.isEmpty() || (history.count() > 0 && history.itemText(0) == word)) return;
  // Read before the insertion, because Qt picks the first item itself when one is put into an
  // empty box.
  const bool nothing_picked = history.currentIndex() < 0;
  history.insertItem(0, word);
  while (history.count() > kHistoryLimit) history.removeItem(history.count() - 1);
  if (nothing_picked) history.setCurrentIndex(-1);
}

}  // namespace velnor
