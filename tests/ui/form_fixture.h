// A main window over a small dictionary written for the test, shown headless.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "dictionary/dic_word.h"
#include "support/temp_folder.h"
#include "ui/sdic_frm.h"

namespace velnor::testing {

class FormTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Writes `entries` as the dictionary and opens the window over it.
  void Open(const std::vector<TDicWord>& entries);
  // The same over the given desktop services.
  void Open(const std::vector<TDicWord>& entries, DesktopInput desktop);
  // Opens the window over a folder that holds no dictionary.
  void OpenWithoutDictionary();

  // Types `text` into the word box and presses Enter.
  void LookUp(const QString& text);
  QStringList History() const;
  // The bounds of what is drawn in the translation area; empty when blank.
  QRect InkInTranslationArea() const;
  QImage TranslationArea() const;

  TempFolder folder_;
  std::unique_ptr<TSdicFrm> form_;

 private:
  void ShowForm(std::optional<DesktopInput> desktop = std::nullopt);
};

// Entries w0001, w0002, ... with meanings m1, m2, ...
std::vector<TDicWord> NumberedEntries(int count);

}  // namespace velnor::testing
