// The window's fixed layout, fonts, caption and tab order.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

#include "support/dictionary_fixture.h"
#include "ui/form_fixture.h"
#include "ui/link_label.h"
#include "ui/product_address.h"

namespace velnor::testing {
namespace {

using WindowLayoutTest = FormTest;

TEST_F(WindowLayoutTest, FixedClientAreaCaptionAndNoMaximise) {
  Open(ExampleEntries());
  EXPECT_EQ(form_->size(), QSize(425, 85));
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
  EXPECT_EQ(form_->windowTitle(), "Dictionary ( " + ProductHost() + " ) ver 1.3");
  EXPECT_FALSE(ProductHost().isEmpty());
  const Qt::WindowFlags flags = form_->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(WindowLayoutTest, ControlsStandWhereTheyBelong) {
  Open(ExampleEntries());
  const struct {
    const char* name;
    QWidget* control;
    QRect bounds;
  } cases[] = {
      {"Bevel1", form_->Bevel1, {0, 0, 425, 85}},
      {"btnNext", form_->btnNext, {128, 31, 23, 22}},
      {"BtnPre", form_->BtnPre, {8, 31, 23, 22}},
      {"EdtWord", form_->EdtWord, {9, 6, 142, 22}},
      {"CbmHistory", form_->CbmHistory, {8, 55, 145, 22}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.control->geometry(), c.bounds) << c.name;
  EXPECT_EQ(form_->Label1->pos(), QPoint(38, 34));
  EXPECT_GE(form_->Label1->width(), 80);
}

TEST_F(WindowLayoutTest, FontsAndTheLinkLabelsLook) {
  Open(ExampleEntries());
  EXPECT_EQ(form_->font().pixelSize(), 16);
  EXPECT_EQ(form_->CbmHistory->font(), form_->font());
  EXPECT_EQ(form_->btnNext->font(), form_->font());
  EXPECT_EQ(form_->EdtWord->font().pixelSize(), 12);
  EXPECT_EQ(form_->Label1->font().pixelSize(), 11);
  EXPECT_TRUE(form_->Label1->font().underline());
  EXPECT_EQ(form_->Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(form_->Label1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form_->Label1->text(), ProductHost());
}

TEST_F(WindowLayoutTest, TabGoesFromTheWordBoxToTheHistoryOnly) {
  Open(ExampleEntries());
  EXPECT_TRUE(form_->EdtWord->hasFocus());
  EXPECT_EQ(form_->EdtWord->nextInFocusChain(), form_->CbmHistory);
  EXPECT_EQ(form_->btnNext->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(form_->BtnPre->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowLayoutTest, HistoryItemsAreSixteenPixelsHigh) {
  Open(ExampleEntries());
  LookUp("abbot");
  EXPECT_EQ(form_->CbmHistory->view()->sizeHintForRow(0), 16);
}

}  // namespace
}  // namespace velnor::testing
