// What of a meaning the user can see and take away: the tooltip with the
// whole of a meaning too long for the window, and "Copy meaning".
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "display/help_text.h"
#include "support/dictionary_fixture.h"
#include "text/iran_system_codec.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

using MeaningShownTest = FormTest;

const std::string kLongWord(255, '\x91');
const std::string kShort = "\xF9\xF5\x91\xF7 \xA4\x97";

std::vector<TDicWord> Entries() {
  return {{"a", "\x91"}, {"abbot", kShort}, {"caf\xE9", "\xA4\x97"}, {"long", kLongWord}};
}

QString Decoded(std::string_view meaning) {
  return QString::fromStdString(DecodeIranSystem(meaning));
}

QString ToolTipAt(TSdicFrm& form, QPoint pos) {
  QToolTip::hideText();
  // A tooltip fades out a moment after it is told to hide.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  QHelpEvent event(QEvent::ToolTip, pos, form.mapToGlobal(pos));
  QApplication::sendEvent(&form, &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(MeaningShownTest, TheTooltipHoldsAMeaningThatDoesNotFitEvenSmall) {
  Open(Entries());
  const QPoint in_area(300, 40), elsewhere(60, 15);

  EXPECT_EQ(form_->TranslationToolTip(), "") << "the help text fits at a smaller size";
  EXPECT_EQ(ToolTipAt(*form_, in_area), "");

  LookUp("long");
  ASSERT_EQ(form_->CurrentEntry().Meaning, kLongWord);
  EXPECT_EQ(form_->TranslationToolTip(), Decoded(kLongWord));
  EXPECT_FALSE(form_->TranslationToolTip().isEmpty());
  EXPECT_EQ(ToolTipAt(*form_, in_area), Decoded(kLongWord));
  EXPECT_EQ(ToolTipAt(*form_, elsewhere), "") << "only over the translation area";

  LookUp("abbot");
  EXPECT_EQ(form_->TranslationToolTip(), "");
  EXPECT_EQ(ToolTipAt(*form_, in_area), "");
}

TEST_F(MeaningShownTest, CopyMeaningPutsTheHeadwordAndTheUnicodeMeaningOnTheClipboard) {
  Open(Entries());
  struct Case {
    const char* name;
    QString word;  // looked up first; empty: the help text
    QString expected;
  };
  const Case cases[] = {
      {"the help text alone", "", Decoded(HelpText)},
      {"a headword and its meaning", "abbot", "abbot\t" + Decoded(kShort)},
      {"a headword outside ASCII", QString::fromUtf8("caf\u00e9"),
       QString::fromUtf8("caf\u00e9\t") + Decoded("\xA4\x97")},
  };
  for (const Case& c : cases) {
    if (!c.word.isEmpty()) LookUp(c.word);
    QGuiApplication::clipboard()->setText("before");
    QTest::keySequence(form_.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected) << c.name;
  }
  EXPECT_NE(Decoded(kShort), "") << "decoding gives Unicode Persian";
}

TEST_F(MeaningShownTest, TheTranslationAreasContextMenuCopiesTheMeaning) {
  Open(Entries());
  LookUp("abbot");
  QGuiApplication::clipboard()->setText("before");
  QStringList items;
  QTimer::singleShot(0, [&] {
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) items << action->text();
    if (!menu->actions().isEmpty()) menu->actions().front()->trigger();
    menu->close();
  });
  const QPoint pos(300, 40);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, form_->mapToGlobal(pos));
  QApplication::sendEvent(form_.get(), &event);
  EXPECT_EQ(items, (QStringList{"Copy meaning", "", "E&xit"}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "abbot\t" + Decoded(kShort));
}

TEST_F(MeaningShownTest, ExitInTheTranslationAreasContextMenuEndsTheProgram) {
  Open(Entries());
  bool offered = false;
  // From the program's own event loop, which Exit is to end.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return QCoreApplication::exit(2);
      for (QAction* action : menu->actions())
        if (action->text() == "E&xit") {
          offered = true;
          return action->trigger();
        }
      menu->close();
    });
    const QPoint pos(300, 40);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, form_->mapToGlobal(pos));
    QApplication::sendEvent(form_.get(), &event);
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(offered);
}

}  // namespace
}  // namespace velnor::testing
