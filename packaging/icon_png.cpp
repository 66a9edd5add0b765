// Renders the program icon's SVG into the PNG sizes of the hicolor icon theme, so that
// the bitmaps always show the same picture as the scalable icon.
//   yot_icon_png ICON.svg OUT-DIR NAME SIZE...  writes OUT-DIR/SIZExSIZE/apps/NAME.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv) {
  // Drawing an image needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 5) {
    err << "usage: yot_icon_png ICON.svg OUT-DIR NAME SIZE...\n";
    return 2;
  }
  QSvgRenderer svg(args[1]);
  if (!svg.isValid()) {
    err << "cannot read " << args[1] << "\n";
    return 1;
  }
  for (int i = 4; i < args.size(); ++i) {
    bool ok = false;
    const int size = args[i].toInt(&ok);
    if (!ok || size <= 0 || size > 1024) {
      err << "bad size " << args[i] << "\n";
      return 2;
    }
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QString file = dir + QLatin1Char('/') + args[3] + QStringLiteral(".png");
    if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
      err << "cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
