// What drawing any text adds to a bare Qt 6 window: the same window with a
// line edit and a label, so fontconfig is read and a face is loaded as in
// every window that shows words.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Text Qt window"));
  window.setFixedSize(425, 85);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(9, 6, 142, 22);
  auto* label = new QLabel(QStringLiteral("velnor"), &window);
  label->setGeometry(38, 34, 80, 16);
  window.show();
  return app.exec();
}
