// What the window leaves until it is first on screen, and a dictionary
// opened before the window is made.
#include <QCoreApplication>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTest>

#include "dictionary/dictionary.h"
#include "display/persian_font.h"
#include "support/dictionary_fixture.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

using StartOrderTest = FormTest;

TEST_F(StartOrderTest, HotKeysAndTrayFollowTheFirstExposure) {
  WriteDictionary(folder_, ExampleEntries());
  form_ = std::make_unique<TSdicFrm>(folder_.path(), LoadPersianFont(16));
  EXPECT_EQ(form_->fisHotKey1, nullptr);
  EXPECT_EQ(form_->fisHotKey2, nullptr);
  EXPECT_EQ(form_->TryIcon, nullptr);

  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  QCoreApplication::processEvents();
  ASSERT_NE(form_->fisHotKey1, nullptr);
  ASSERT_NE(form_->fisHotKey2, nullptr);
  EXPECT_TRUE(form_->fisHotKey1->IsRegistered());
  EXPECT_TRUE(form_->fisHotKey2->IsRegistered());
  ASSERT_NE(form_->TryIcon, nullptr);
  // The tooltip is set after the hot keys were claimed: it would name one
  // that another program holds.
  EXPECT_EQ(form_->TryIcon->toolTip(), "velnor Dictionary");

  // Shown again later, nothing is claimed twice.
  const TfisHotKey* first = form_->fisHotKey1.get();
  const QSystemTrayIcon* tray = form_->TryIcon;
  form_->hide();
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->fisHotKey1.get(), first);
  EXPECT_EQ(form_->TryIcon, tray);
}

TEST_F(StartOrderTest, AWindowNeverExposedGetsItsHotKeysAndTrayAllTheSame) {
  WriteDictionary(folder_, ExampleEntries());
  form_ = std::make_unique<TSdicFrm>(folder_.path(), LoadPersianFont(16));
  // Shown as far as the program knows, but never on screen.
  form_->setAttribute(Qt::WA_DontShowOnScreen);
  form_->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->fisHotKey1, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([this] { return form_->fisHotKey1 != nullptr; },
                              TSdicFrm::kLateClaimMs * 3));
  EXPECT_NE(form_->fisHotKey2, nullptr);
  EXPECT_NE(form_->TryIcon, nullptr);
}

TEST_F(StartOrderTest, ADictionaryOpenedAheadIsTheOneLookedUpIn) {
  WriteDictionary(folder_, ExampleEntries());
  Dictionary opened;
  opened.OpenDictionary(folder_.path());
  ASSERT_GT(opened.FCount(), 0u);
  // Another folder's name: only the dictionary given is read.
  form_ = std::make_unique<TSdicFrm>("/nonexistent", LoadPersianFont(16), std::move(opened));
  form_->EdtWord->setText("Abbots");
  QTest::keyClick(form_->EdtWord, Qt::Key_Return);
  EXPECT_EQ(form_->CurrentIndex(), 7u);
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"abbot", "m7"}));
}

}  // namespace
}  // namespace velnor::testing
