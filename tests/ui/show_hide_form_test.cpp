// Hiding on Escape, close and loss of activation, showing from the tray, and
// Exit, on a desktop without a tray (where hiding minimises).
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "display/help_text.h"
#include "support/dictionary_fixture.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

// Sees the key events that reach the form after a control let them pass.
class KeysPassedOn : public QObject {
 public:
  std::vector<int> keys;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
};

class ShowHideFormTest : public FormTest {
 protected:
  void SetUp() override { Open(ExampleEntries()); }

  void ExpectHidden() {
    EXPECT_FALSE(form_->ShowMainForm());
    // No tray here: the window is minimised, its taskbar entry kept.
    EXPECT_TRUE(form_->isMinimized());
    EXPECT_TRUE(form_->isVisible());
  }
  void ExpectShown() {
    EXPECT_TRUE(form_->ShowMainForm());
    EXPECT_FALSE(form_->isMinimized());
    EXPECT_TRUE(form_->isVisible());
  }
};

TEST_F(ShowHideFormTest, EscapeHidesAndStillReachesTheWordBox) {
  KeysPassedOn passed;
  form_->installEventFilter(&passed);
  form_->EdtWord->setText("abbot");
  QTest::keyClick(form_->EdtWord, Qt::Key_Escape);
  ExpectHidden();
  EXPECT_EQ(form_->EdtWord->text(), "abbot");
  // The word box had the key and let it pass up to the form.
  EXPECT_EQ(passed.keys, std::vector<int>{Qt::Key_Escape});
}

TEST_F(ShowHideFormTest, EscapeInTheHistoryHidesToo) {
  QTest::keyClick(form_->CbmHistory, Qt::Key_Escape);
  ExpectHidden();
}

TEST_F(ShowHideFormTest, OtherKeysLeaveTheWindowShown) {
  QTest::keyClicks(form_->EdtWord, "ab");
  QTest::keyClick(form_->EdtWord, Qt::Key_Return);
  ExpectShown();
}

TEST_F(ShowHideFormTest, ClosingHidesAndTheWindowStays) {
  EXPECT_FALSE(form_->close());
  ExpectHidden();
}

TEST_F(ShowHideFormTest, LossOfActivationHidesThroughTheEventLoop) {
  QTest::qWait(TSdicFrm::kFocusSettleMs);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_TRUE(form_->ShowMainForm());
  QCoreApplication::processEvents();
  ExpectHidden();
}

TEST_F(ShowHideFormTest, ALateReportOfALossFromBeforeTheWindowCameBackIsIgnored) {
  QTest::keyClick(form_->EdtWord, Qt::Key_Escape);
  form_->TryIconClick();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  // The report of the loss that the Escape caused comes only now.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  QTest::qWait(TSdicFrm::kFocusSettleMs + 100);
  ExpectShown();
}

TEST_F(ShowHideFormTest, TrayClickShowsAHiddenWindowWithTheFocusInTheWordBox) {
  form_->SetDeAppActive();
  emit form_->TryIcon->activated(QSystemTrayIcon::Trigger);
  ExpectShown();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_TRUE(form_->EdtWord->hasFocus());
}

TEST_F(ShowHideFormTest, DoubleClickShowsAHiddenWindow) {
  form_->SetDeAppActive();
  emit form_->TryIcon->activated(QSystemTrayIcon::DoubleClick);
  ExpectShown();
}

TEST_F(ShowHideFormTest, TrayMenuOpenShowsAndHelpShowsTheHelpText) {
  LookUp("abbot");
  form_->SetDeAppActive();
  form_->Open1->trigger();
  ExpectShown();
  EXPECT_EQ(form_->EdtWord->text(), "abbot");

  form_->SetDeAppActive();
  form_->help1->trigger();
  ExpectShown();
  EXPECT_TRUE(form_->EdtWord->text().isEmpty());
  EXPECT_EQ(form_->CurrentEntry().Meaning, HelpText);
}

TEST_F(ShowHideFormTest, HelpOnAShownWindowRedrawsAtOnce) {
  LookUp("abbot");
  const QImage meaning = TranslationArea();
  form_->help1Click();
  QCoreApplication::processEvents();
  EXPECT_NE(TranslationArea(), meaning);
}

TEST_F(ShowHideFormTest, TrayMenuHoldsItsItemsInOrderOpenTheDefault) {
  const auto shown = [this] {
    emit form_->PopupMenu1->aboutToShow();
    QStringList texts;
    for (const QAction* action : form_->PopupMenu1->actions())
      if (action->isVisible()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
  };
  EXPECT_EQ(shown(), (QStringList{"O&pen", "&velnor", "help", "-", "E&xit"}));
  int opened = 0;
  form_->OnPreferences = [&opened] { ++opened; };
  EXPECT_EQ(shown(), (QStringList{"O&pen", "&velnor", "help", "P&references...", "-", "E&xit"}));
  form_->Preferences1->trigger();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(form_->PopupMenu1->defaultAction(), form_->Open1);
  EXPECT_EQ(form_->TryIcon->toolTip(), "velnor Dictionary");
  EXPECT_FALSE(form_->TryIcon->icon().isNull());
}

TEST_F(ShowHideFormTest, TheTraysContextActivationOpensTheTrayMenuOnce) {
  form_->SetDeAppActive();
  emit form_->TryIcon->activated(QSystemTrayIcon::Context);
  ASSERT_TRUE(form_->PopupMenu1->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), form_->PopupMenu1);
  // Opened by the tray already (Qt's X11 tray does so before it tells us).
  emit form_->TryIcon->activated(QSystemTrayIcon::Context);
  EXPECT_EQ(QApplication::activePopupWidget(), form_->PopupMenu1);
  form_->PopupMenu1->close();
  EXPECT_FALSE(form_->ShowMainForm());
}

TEST_F(ShowHideFormTest, ExitEndsTheEventLoopWithoutHiding) {
  QTimer::singleShot(0, form_->Exit1, &QAction::trigger);
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  ExpectShown();
}

}  // namespace
}  // namespace velnor::testing
