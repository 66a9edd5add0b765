// yot render: the chart the desktop program would draw for a configuration, saved as a
// PNG image or, for a file ending in .svg, as SVG vectors, for scripts and finder charts.
//
//   yot render [--config FILE] [--set Name=Value]... [--size WxH] [--data-dir DIR]
//              [--profile FILE.ini] -o FILE.png|FILE.svg [--plotted FILE|-]
#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>
#include <QTextStream>

#include <algorithm>
#include <string>
#include <utility>

#include "chart/chart_renderer.h"
#include "cli/chart_inputs.h"
#include "cli/commands.h"
#include "platform/qt/image_palette.h"
#include "platform/qt/output_file.h"
#include "platform/qt/qt_surface.h"

namespace yot::cli {

namespace {

// The chart holds every projected point within 5000 pixels of its centre, a point farther
// out at that distance: on a larger picture the far stars and lines would pile up along
// those edges inside the chart. 6000 pixels a side keeps each corner well within reach.
constexpr int kLargestSide = 6000;

// Reads "WxH"; false with the reason when it is not two whole numbers or a side lies
// outside 1..6000 pixels.
bool ParseSize(const QString& text, int& width, int& height, QString& why) {
  const QStringList parts = text.toLower().split(QLatin1Char('x'));
  bool okW = false, okH = false;
  if (parts.size() == 2) {
    width = parts[0].toInt(&okW);
    height = parts[1].toInt(&okH);
  }
  if (!okW || !okH) {
    why = QStringLiteral("--size must be WxH, for example 1024x768");
    return false;
  }
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
    why = QStringLiteral("--size %1: width and height must be 1 to %2 pixels").arg(text).arg(kLargestSide);
    return false;
  }
  return true;
}

// The chart as SVG: the same layers on a vector device, antialiased, with the chart
// rectangle's corner at the picture's origin. Written whole or not at all.
bool WriteSvg(const QString& path, ChartRenderer& renderer, ChartInputs& in, const PixelRect& chartRect) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(chartRect.Width(), chartRect.Height()));
  svg.setViewBox(QRect(0, 0, chartRect.Width(), chartRect.Height()));
  svg.setTitle(QStringLiteral("YOT Star Chart"));
  {
    qt::QtSurface surface(&svg);
    QPainter& painter = surface.Painter();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-chartRect.left, -chartRect.top);
    surface.SetGreekFace(in.settings.ScreenFonts[1]);
    surface.SetClipRect(chartRect);
    const ChartSources sources = in.Sources();
    renderer.Draw(surface, in.settings, sources, *in.astronomy, DrawReason::Full, chartRect);
  }
  return qt::WriteOutputFile(path, buffer.data());
}

int RunRender(const QStringList& args) {
  const QString command = args.value(0);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Draws the chart of a configuration and saves it as PNG, or as SVG for a .svg file."));
  parser.addHelpOption();
  AddChartInputOptions(parser);
  parser.addOption({QStringLiteral("size"), QStringLiteral("Client area, default 1024x768."), QStringLiteral("WxH"),
                    QStringLiteral("1024x768")});
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("PNG or SVG file to write."),
                    QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("plotted"), QStringLiteral("Write the plotted objects ('-': standard output)."),
                    QStringLiteral("FILE")});
  if (const int status = ParseChartCommand(parser, args, command); status >= 0) return status;
  const QString output = parser.value(QStringLiteral("output"));
  if (output.isEmpty()) {
    Err() << command << ": -o FILE.png is required\n";
    return 2;
  }
  // The file's ending names its format: a chart.bmp or chart.jpg holding PNG bytes would
  // mislead every program that opens it.
  const bool svg = output.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  if (!svg && !output.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
    Err() << command << ": " << output << ": the output must be a .png or .svg file\n";
    return 2;
  }
  int width = 0, height = 0;
  QString sizeError;
  if (!ParseSize(parser.value(QStringLiteral("size")), width, height, sizeError)) {
    Err() << command << ": " << sizeError << "\n";
    return 2;
  }
  ChartInputs in;
  if (const int status = LoadChartInputs(parser, command, in)) return status;

  const PixelRect chartRect = ClientChartRect(in.settings, width, height);
  if (chartRect.Width() < 150 || chartRect.Height() < 150) {
    // The window's bands can take more than a small window has: no side is below 0.
    Err() << command << ": the chart area " << std::max(0, int(chartRect.Width())) << "x"
          << std::max(0, int(chartRect.Height())) << " is smaller than 150 x 150 pixels; nothing is drawn\n";
    return 1;
  }

  ChartRenderer renderer;
  if (svg) {
    if (!WriteSvg(output, renderer, in, chartRect)) {
      Err() << command << ": cannot write " << output << "\n";
      return 1;
    }
  } else {
    QImage image(width + 1, height + 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      qt::QtSurface surface(&image);
      surface.SetGreekFace(in.settings.ScreenFonts[1]);
      surface.SetClipRect(chartRect);
      const ChartSources sources = in.Sources();
      renderer.Draw(surface, in.settings, sources, *in.astronomy, DrawReason::Full, chartRect);
    }
    const QImage chart = qt::AreaWithPalette(
        std::move(image), QRect(chartRect.left, chartRect.top, chartRect.Width(), chartRect.Height()));
    if (!qt::SaveImageFile(chart, output, "PNG")) {
      Err() << command << ": cannot write " << output << "\n";
      return 1;
    }
  }

  if (parser.isSet(QStringLiteral("plotted"))) {
    QString lines;
    QTextStream text(&lines);
    for (const PlottedObject& p : renderer.Plotted().Entries())
      text << p.x << ' ' << p.y << ' ' << p.kind << ' ' << p.index << ' ' << p.extra << '\n';
    text.flush();
    const QString target = parser.value(QStringLiteral("plotted"));
    if (target == QLatin1String("-")) {
      QTextStream(stdout) << lines;
    } else {
      if (!qt::WriteOutputFile(target, lines.toLatin1())) {
        Err() << command << ": cannot write " << target << "\n";
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

YOT_REGISTER_GUI_COMMAND("render", "draw the chart of a configuration as a PNG or SVG image", RunRender);

}  // namespace yot::cli
