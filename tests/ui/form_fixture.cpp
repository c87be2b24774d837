#include "ui/form_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <string>

#include "display/persian_font.h"
#include "support/dictionary_fixture.h"

namespace velnor::testing {
namespace {

const PersianFont& Font() {
  static const PersianFont font = LoadPersianFont(16);
  return font;
}

}  // namespace

void FormTest::TearDown() {
  form_.reset();
  // Lets the loss of activation pass while no window is there to hide.
  QCoreApplication::processEvents();
}

void FormTest::Open(const std::vector<TDicWord>& entries) {
  WriteDictionary(folder_, entries);
  ShowForm();
}

void FormTest::Open(const std::vector<TDicWord>& entries, DesktopInput desktop) {
  WriteDictionary(folder_, entries);
  ShowForm(std::move(desktop));
}

void FormTest::OpenWithoutDictionary() { ShowForm(); }

void FormTest::ShowForm(std::optional<DesktopInput> desktop) {
  form_ = desktop ? std::make_unique<TSdicFrm>(folder_.path(), Font(), std::move(*desktop))
                  : std::make_unique<TSdicFrm>(folder_.path(), Font());
  form_->show();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  QCoreApplication::processEvents();
  ASSERT_TRUE(form_->ShowMainForm());
}

void FormTest::LookUp(const QString& text) {
  form_->EdtWord->setText(text);
  QTest::keyClick(form_->EdtWord, Qt::Key_Return);
}

QStringList FormTest::History() const {
  QStringList items;
  for (int i = 0; i < form_->CbmHistory->count(); ++i) items << form_->CbmHistory->itemText(i);
  return items;
}

QImage FormTest::TranslationArea() const {
  const QRect& area = TSdicFrm::LblTrans;
  return form_->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect FormTest::InkInTranslationArea() const {
  const QImage image = TranslationArea();
  const QRgb background = form_->palette().color(QPalette::Window).rgb();
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
  return ink.isEmpty() ? QRect() : ink.translated(TSdicFrm::LblTrans.topLeft());
}

std::vector<TDicWord> NumberedEntries(int count) {
  std::vector<TDicWord> entries;
  for (int i = 1; i <= count; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "w%04d", i);
    entries.push_back({word, "m" + std::to_string(i)});
  }
  return entries;
}

}  // namespace velnor::testing
