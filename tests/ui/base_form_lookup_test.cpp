// The window shows the entry of a selected word's base form, and of the
// dictionary's first headword.
#include <QComboBox>
#include <QLineEdit>

#include "support/dictionary_fixture.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

using BaseFormLookupTest = FormTest;

TEST_F(BaseFormLookupTest, AnInflectedWordShowsItsBaseFormsEntry) {
  Open({{"book", "1"}, {"bookshelf", "2"}, {"go", "3"}, {"play", "4"}, {"player", "5"},
        {"studio", "6"}, {"study", "7"}});
  struct Case { const char* typed; std::uint32_t index; const char* shown; };
  const Case cases[] = {{"Played", 4, "play"},   {"books,", 1, "book"}, {"studies", 7, "study"},
                        {"went", 3, "go"},       {"player", 5, "player"}};
  QStringList history;
  for (const Case& c : cases) {
    LookUp(c.typed);
    history.prepend(c.shown);
    EXPECT_EQ(form_->CurrentIndex(), c.index) << c.typed;
    EXPECT_EQ(form_->EdtWord->text(), c.shown) << c.typed;
  }
  EXPECT_EQ(History(), history);
}

TEST_F(BaseFormLookupTest, TheFirstHeadwordIsFound) {
  Open(ExampleEntries());
  LookUp("A");
  EXPECT_EQ(form_->CurrentIndex(), 1u);
  EXPECT_EQ(form_->EdtWord->text(), "a");
}

}  // namespace
}  // namespace velnor::testing
