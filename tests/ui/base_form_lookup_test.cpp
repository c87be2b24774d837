// The window shows the entry of a selected word's base form, and of the
// dictionary's first headword, and marks an entry that is not the word's own.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

#include "display/not_found_text.h"

#include "support/dictionary_fixture.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

using BaseFormLookupTest = FormTest;

TEST_F(BaseFormLookupTest, AnInflectedWordShowsItsBaseFormsEntry) {
  // The neighbours are close in spelling on purpose: a search by prefix alone could stop at
  // bookshelf, player or studio. The numbers expected below are places in this list, counted from
  // 1.
  Open({{"book", "1"}, {"bookshelf", "2"}, {"go", "3"}, {"play", "4"}, {"player", "5"},
        {"studio", "6"}, {"study", "7"}});
  struct Case { const char* typed; std::uint32_t index; const char* shown; };
  // Covers a capital, a trailing comma, a changed ending and an irregular verb. "player" is a
  // headword itself, so it must not be reduced to "play".
  const Case cases[] = {{"Played", 4, "play"},   {"books,", 1, "book"}, {"studies", 7, "study"},
                        {"went", 3, "go"},       {"player", 5, "player"}};
  // Built newest first, and from the headword shown rather than the word typed: after the first
  // two cases it is "book", "play".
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

TEST_F(BaseFormLookupTest, AnEntryThatIsNotTheWordsOwnIsMarked) {
  Open({{"do", "1"}, {"email", "2"}, {"me", "3"}, {"play", "4"}});
  const QColor usual = form_->EdtWord->palette().color(QPalette::Text);
  // If the two colours were equal, the colour checks below could not tell a marked entry from an
  // unmarked one.
  ASSERT_NE(usual, TSdicFrm::NotTheWordsOwnColour());
  struct Case { const char* typed; MatchKind match; const char* shown; std::uint32_t index; };
  // The order matters. The two kNone rows expect index 1 only because "don’t" has just moved the
  // form to "do"; moved elsewhere, they would need another index.
  const Case cases[] = {
      {"e-mail", MatchKind::kExact, "email", 2},
      {"Mexico", MatchKind::kNearest, "me", 3},
      {"don\u2019t", MatchKind::kBaseForm, "do", 1},
      {"\u06a9\u062a\u0627\u0628", MatchKind::kNone, "\u06a9\u062a\u0627\u0628", 1},
      {"12345", MatchKind::kNone, "12345", 1},
      {"played", MatchKind::kBaseForm, "play", 4},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    LookUp(typed);
    EXPECT_EQ(form_->CurrentMatch(), c.match) << c.typed;
    EXPECT_EQ(form_->EdtWord->text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(form_->CurrentIndex(), c.index) << c.typed << ": nothing found keeps the entry";
    // A base form is not marked, though the box then shows another word than the one typed.
    const bool marked = c.match == MatchKind::kNearest || c.match == MatchKind::kNone;
    EXPECT_EQ(form_->EdtWord->palette().color(QPalette::Text),
              marked ? TSdicFrm::NotTheWordsOwnColour() : usual)
        << c.typed;
    // After a nearest match the box shows the headword found, so the tooltip is where the typed
    // word can still be read.
    EXPECT_EQ(form_->EdtWord->toolTip().contains(typed), marked) << c.typed;
    if (c.match == MatchKind::kNone) {
      // The index still points at the earlier entry, but the entry shown has an empty word and the
      // not-found text.
      EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"", NotFoundText()})) << c.typed;
      EXPECT_FALSE(InkInTranslationArea().isEmpty()) << "the not-found line is drawn";
    }
  }
  // Typing anew, or stepping to another entry, takes the mark away.
  LookUp("Mexico");
  // One key is enough; no new lookup is needed to clear the mark.
  QTest::keyClick(form_->EdtWord, Qt::Key_X);
  EXPECT_EQ(form_->EdtWord->palette().color(QPalette::Text), usual);
  LookUp("Mexico");
  // "Mexico" stands at entry 3, "me", so one step forward reaches entry 4, "play", which counts as
  // an exact match.
  QTest::mouseClick(form_->btnNext, Qt::LeftButton);
  EXPECT_EQ(form_->CurrentMatch(), MatchKind::kExact);
  EXPECT_EQ(form_->EdtWord->text(), "play");
  EXPECT_EQ(form_->EdtWord->palette().color(QPalette::Text), usual);
}

}  // namespace
}  // namespace velnor::testing
