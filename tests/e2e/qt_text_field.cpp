// A Qt program for the desktop tests, owning a selection or the clipboard
// the way Qt programs do:
//   qt_text_field keys WORD       a text field holding WORD, for the user to
//                                 select with the keyboard (Qt then puts it
//                                 on PRIMARY)
//   qt_text_field code WORD       WORD selected from code: not on PRIMARY,
//                                 only its copy keys reach it
//   qt_text_field clipboard TEXT  puts TEXT on the clipboard as plain text
//                                 and as HTML, and stays its owner; again at
//                                 each key pressed (a Wayland compositor
//                                 takes the clipboard only from a program
//                                 the user is working in)
// The window's title is "qt-field-" and the mode.
#include <QApplication>
#include <QKeyEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <cstdio>

namespace {

void SetClipboard(const QString& text) {
  auto* data = new QMimeData;
  data->setText(text);
  data->setHtml(QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>"));
  QGuiApplication::clipboard()->setMimeData(data);
}

class KeyCopies : public QObject {
 public:
  explicit KeyCopies(QString text) : text_(std::move(text)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) SetClipboard(text_);
    return false;
  }

 private:
  QString text_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: qt_text_field keys|code|clipboard TEXT\n");
    return 2;
  }
  const QString mode = QString::fromLocal8Bit(argv[1]);
  const QString text = QString::fromLocal8Bit(argv[2]);
  QLineEdit field;
  field.setWindowTitle(QStringLiteral("qt-field-") + mode);
  field.setText(mode == QLatin1String("clipboard") ? QStringLiteral("holding the clipboard") : text);
  field.resize(300, 40);
  field.move(100, 300);
  field.show();
  KeyCopies key_copies(text);
  if (mode == QLatin1String("clipboard")) {
    SetClipboard(text);
    field.installEventFilter(&key_copies);
  } else if (mode == QLatin1String("code")) {
    field.selectAll();
  }
  return app.exec();
}
