// The least a command that draws a chart to a PNG file can do with Qt: start a GUI
// application on the offscreen platform, load one font, fill an image of the default
// window's size, draw one text and write the image as a palette PNG. Timed by
// bench/process_timing.sh beside yot render, it shows how much of a render is the cost
// of starting Qt's GUI layer and fontconfig on the machine at hand.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QImage image(1025, 769, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(100, 100, QStringLiteral("Betelgeuse"));
  }
  const bool saved = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).save(argv[1], "PNG", 80);
  std::fflush(nullptr);
  std::_Exit(saved ? 0 : 1);
}
