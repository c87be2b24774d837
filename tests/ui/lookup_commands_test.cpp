// Enter, the history and the previous and next buttons on small dictionaries.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"
#include "display/help_text.h"
#include "support/dictionary_fixture.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

using LookupTest = FormTest;

TEST_F(LookupTest, StartsWithTheHelpTextAnEmptyWordBoxAndAnEmptyHistory) {
  Open(ExampleEntries());
  EXPECT_EQ(form_->CurrentIndex(), 5000u);
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"", std::string(HelpText)}));
  EXPECT_TRUE(form_->EdtWord->text().isEmpty());
  EXPECT_EQ(form_->CbmHistory->count(), 0);
  EXPECT_FALSE(InkInTranslationArea().isEmpty());
}

TEST_F(LookupTest, EnterShowsTheStoredHeadwordSelectedAndTheMeaningDrawn) {
  Open(ExampleEntries());
  const QImage help = TranslationArea();
  QTest::keyClicks(form_->EdtWord, "Abbots");
  QTest::keyClick(form_->EdtWord, Qt::Key_Return);

  EXPECT_EQ(form_->CurrentIndex(), 7u);
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"abbot", "m7"}));
  EXPECT_EQ(form_->EdtWord->text(), "abbot");
  EXPECT_EQ(form_->EdtWord->selectedText(), "abbot");
  EXPECT_EQ(History(), QStringList{"abbot"});
  EXPECT_NE(TranslationArea(), help);
  // Right-aligned at the right edge of the translation area, on its top line.
  const QRect ink = InkInTranslationArea();
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LE(ink.right(), TSdicFrm::LblTrans.right());
  EXPECT_GT(ink.left(), TSdicFrm::LblTrans.center().x());
  EXPECT_LT(ink.bottom(), TSdicFrm::LblTrans.top() + 20);
}

TEST_F(LookupTest, HistoryKeepsTheHeadwordsShownNewestFirstWithoutRepeatsOrBlanks) {
  struct Case {
    const char* name;
    QStringList typed;
    QStringList history;
  } const cases[] = {
      {"newest first", {"abbey", "abase"}, {"abase", "abbey"}},
      {"a repeat in a row is kept once", {"abbey", "ABBEY.", "abbey", "abbey"}, {"abbey"}},
      {"a word again after another", {"abbey", "abase", "abbey"}, {"abbey", "abase", "abbey"}},
      // "(abx)" is found by shortening to "ab": the box and the history show
      // the entry it landed on, not the shortened key.
      {"the headword, not the key searched for", {"  (abx) "}, {"aback"}},
      {"an inflected form gives its headword", {"abbots"}, {"abbot"}},
      {"a blank box adds nothing", {"abbey", "   ", ""}, {"abbey"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(ExampleEntries());
    for (const QString& word : c.typed) LookUp(word);
    EXPECT_EQ(History(), c.history);
    form_.reset();
  }
}

TEST_F(LookupTest, HistoryKeepsTheNewestThousandWords) {
  Open(NumberedEntries(1200));
  for (int i = 1; i <= 1100; ++i) {
    form_->EdtWord->setText(QString::asprintf("w%04d", i));
    form_->LookUpEditText();
  }
  ASSERT_EQ(form_->CbmHistory->count(), 1000);
  EXPECT_EQ(form_->CbmHistory->itemText(0), "w1100");
  EXPECT_EQ(form_->CbmHistory->itemText(999), "w0101");
}

TEST_F(LookupTest, PickingFromTheHistoryLooksUpAgainAndLeavesTheHistoryAlone) {
  Open(ExampleEntries());
  LookUp("abate");
  LookUp("abbot");
  form_->CbmHistory->setFocus();
  // Down from no selection picks the first item, Down again the second.
  QTest::keyClick(form_->CbmHistory, Qt::Key_Down);
  QTest::keyClick(form_->CbmHistory, Qt::Key_Down);

  EXPECT_EQ(form_->CbmHistory->currentText(), "abate");
  EXPECT_EQ(form_->CurrentIndex(), 5u);
  EXPECT_EQ(form_->EdtWord->text(), "abate");
  EXPECT_EQ(History(), (QStringList{"abbot", "abate"}));
}

TEST_F(LookupTest, EnterOnAnEmptyBoxFindsNothingAndShowsTheHelpText) {
  Open(ExampleEntries());
  LookUp("abbot");
  LookUp("");
  EXPECT_EQ(form_->CurrentMatch(), MatchKind::kNone);
  EXPECT_EQ(form_->CurrentIndex(), 7u) << "the entry stays where it was";
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"", std::string(HelpText)}));
}

TEST_F(LookupTest, EnterOnABlankBoxShowsTheHelp) {
  for (const QString& blank : {QString(), QString("  \t ")}) {
    Open(ExampleEntries());
    LookUp("abbey");
    LookUp(blank);
    EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"", std::string(HelpText)}));
    EXPECT_TRUE(form_->EdtWord->text().isEmpty());
    EXPECT_EQ(History(), QStringList{"abbey"});
    form_.reset();
  }
}

struct StepCase {
  const char* name;
  int entries;
  bool next;  // else previous
  std::uint32_t index_after;
  const char* word_after;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepFromStartTest : public FormTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepFromStartTest, StepsFromEntry5000BeforeAnyLookup) {
  const StepCase& c = GetParam();
  Open(NumberedEntries(c.entries));
  QTest::mouseClick(c.next ? form_->btnNext : form_->BtnPre, Qt::LeftButton);
  EXPECT_EQ(form_->CurrentIndex(), c.index_after);
  EXPECT_EQ(form_->EdtWord->text(), c.word_after);
  EXPECT_EQ(form_->CbmHistory->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, StepFromStartTest,
    ::testing::Values(StepCase{"NextWithMore", 6000, true, 5001, "w5001"},
                      StepCase{"PreviousWithMore", 6000, false, 4999, "w4999"},
                      StepCase{"NextWithFewerDoesNothing", 3000, true, 5000, ""},
                      StepCase{"PreviousWithFewerShowsAnEmptyEntry", 3000, false, 4999, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookupTest, NextWithFewerEntriesLeavesTheHelpText) {
  Open(NumberedEntries(3000));
  form_->btnNextClick();
  EXPECT_EQ(form_->CurrentEntry().Meaning, HelpText);
}

TEST_F(LookupTest, PreviousWithFewerEntriesWalksEmptyEntriesDownToTheLast) {
  Open(NumberedEntries(3000));
  for (int i = 0; i < 2000; ++i) form_->BtnPreClick();
  EXPECT_EQ(form_->CurrentIndex(), 3000u);
  EXPECT_EQ(form_->EdtWord->text(), "w3000");
  form_->btnNextClick();
  EXPECT_EQ(form_->CurrentIndex(), 3000u);
}

TEST_F(LookupTest, ButtonsStopAtTheFirstAndTheLastEntry) {
  Open(ExampleEntries());
  LookUp("aback");
  form_->BtnPreClick();
  EXPECT_EQ(form_->EdtWord->text(), "a");
  form_->BtnPreClick();
  EXPECT_EQ(form_->CurrentIndex(), 1u);

  LookUp("abbreviate");
  form_->btnNextClick();
  EXPECT_EQ(form_->CurrentIndex(), 8u);
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"abbreviate", "m8"}));
}

TEST_F(LookupTest, ButtonsShowTheHeadwordSelectedAndLeaveTheHistoryAlone) {
  Open(ExampleEntries());
  LookUp("abase");
  form_->btnNextClick();
  EXPECT_EQ(form_->EdtWord->selectedText(), "abate");
  EXPECT_EQ(form_->CurrentEntry().Meaning, "m5");
  EXPECT_EQ(History(), QStringList{"abase"});
}

TEST_F(LookupTest, AfterHelpNextStepsFromTheEntryBefore) {
  Open(ExampleEntries());
  LookUp("abbey");
  form_->help1Click();
  EXPECT_TRUE(form_->EdtWord->text().isEmpty());
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"", std::string(HelpText)}));
  EXPECT_EQ(form_->CurrentIndex(), 6u);

  form_->btnNextClick();
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"abbot", "m7"}));
}

TEST_F(LookupTest, WithoutADictionaryEveryCommandIsSafe) {
  OpenWithoutDictionary();
  EXPECT_EQ(form_->CurrentEntry().Meaning, HelpText);
  form_->btnNextClick();
  EXPECT_EQ(form_->CurrentIndex(), 5000u);
  form_->BtnPreClick();
  EXPECT_EQ(form_->CurrentEntry(), TDicWord{});

  LookUp("word");
  EXPECT_EQ(form_->CurrentIndex(), 0u);
  EXPECT_EQ(form_->CurrentEntry(), TDicWord{});
  EXPECT_EQ(History(), QStringList{});
  form_->BtnPreClick();
  form_->btnNextClick();
  EXPECT_EQ(form_->CurrentIndex(), 0u);
  EXPECT_EQ(InkInTranslationArea(), QRect());
}

}  // namespace
}  // namespace velnor::testing
