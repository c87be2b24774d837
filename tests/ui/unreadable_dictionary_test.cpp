// A dictionary that cannot be read is said once; the window keeps working.
#include <QCoreApplication>
#include <QMessageBox>
#include <filesystem>

#include "dictionary/dic_word.h"
#include "display/help_text.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

using UnreadableDictionaryTest = FormTest;

TEST_F(UnreadableDictionaryTest, TheWindowSaysOnceThatItCouldNotReadTheDictionary) {
  // Reading /proc/self/mem at its start fails with an I/O error.
  std::filesystem::create_symlink("/proc/self/mem", folder_.path() / "Data.Idx");
  OpenWithoutDictionary();
  QCoreApplication::processEvents();
  const auto boxes = form_->findChildren<QMessageBox*>();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0]->isVisible());
  EXPECT_TRUE(boxes[0]->text().contains("could not be read")) << boxes[0]->text().toStdString();
  EXPECT_TRUE(boxes[0]->text().contains("Input/output error")) << boxes[0]->text().toStdString();
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"", std::string(HelpText)}));
  EXPECT_FALSE(InkInTranslationArea().isEmpty()) << "the help text is drawn";

  LookUp("book");  // the window still answers
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->findChildren<QMessageBox*>().size(), 1) << "said once, not at every lookup";
}

TEST_F(UnreadableDictionaryTest, AFolderWithNoDictionaryIsNotAnError) {
  OpenWithoutDictionary();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form_->findChildren<QMessageBox*>().isEmpty());
}

}  // namespace
}  // namespace velnor::testing
