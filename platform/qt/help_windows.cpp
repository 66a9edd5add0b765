// The user guide and the chart legend windows of the Help menu.
#include "platform/qt/help_windows.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

#include "base/messages.h"
#include "base/types.h"
#include "chart/colours.h"
#include "chart/symbols.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_surface.h"
#include "text/ansi.h"

namespace yot::qt {

namespace {

// Tile sizes in chart pixels, before LegendTile magnifies them.
constexpr int kTileWidth = 30;
constexpr int kTileHeight = 20;
constexpr int kStarTileWidth = 18;

QString MessageText(int id) { return FromAnsi(Message(id)); }

QColor ToQColor(Colour c) { return QColor(ColourRed(c), ColourGreen(c), ColourBlue(c)); }

// One window of each kind for the run; closing hides it, the next command shows it again.
QPointer<QWidget> guideWindow;
// The legend is deleted when closed, which clears this pointer by itself, so ShowChartLegend finds
// either a live window or null.
QPointer<QWidget> legendWindow;

QLabel* TileLabel(const QImage& tile) {
  auto* label = new QLabel;
  label->setPixmap(QPixmap::fromImage(tile));
  // The fixed size keeps the grid from stretching the label beyond its picture.
  label->setFixedSize(tile.size());
  return label;
}

QLabel* Heading(const QString& text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  label->setFont(font);
  return label;
}

// A section of rows: symbol and what it means.
struct Section {
  // Must stay declared before grid, whose initializer uses it as parent. Section does not delete
  // the widget: it has to be added to a layout that gives it an owner, as BuildLegend does.
  QWidget* widget = new QWidget;
  QGridLayout* grid = new QGridLayout(widget);
  int row = 0;
  explicit Section(const QString& title) {
    grid->setContentsMargins(0, 0, 0, 8);
    // The title takes row 0 across both columns, so the first entry lands in row 1.
    grid->addWidget(Heading(title), row++, 0, 1, 2);
  }
  void Add(const QImage& tile, const QString& text) {
    grid->addWidget(TileLabel(tile), row, 0);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    grid->addWidget(label, row++, 1);
  }
  void Note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    grid->addWidget(label, row++, 0, 1, 2);
  }
};

// Returns the content without a parent; the caller must take ownership. The tiles are pictures of
// the settings at this moment and do not follow later changes.
QWidget* BuildLegend(MainWindow& window) {
  const SettingsRecord& s = window.Logic().Settings();
  // The star scale across the top, the other sections in two columns below it.
  auto* content = new QWidget;
  auto* page = new QVBoxLayout(content);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addSpacing(16);
  columns->addLayout(right, 1);

  // Stars: one tile a magnitude, as the chart in the window draws them now.
  Section stars(QStringLiteral("Stars"));
  auto* scale = new QWidget;
  auto* scaleGrid = new QGridLayout(scale);
  scaleGrid->setContentsMargins(0, 0, 0, 0);
  // The scale ends at the last whole magnitude within the limit and never goes past 11: a limit of
  // 6.5 gives tiles from -1 to 6, in columns 0 to 7.
  const int faintest = int(std::floor(std::min<long double>(s.StarMagLimit, 11)));
  for (int m = -1, column = 0; m <= faintest; ++m, ++column) {
    scaleGrid->addWidget(TileLabel(LegendTile(window, LegendSymbol::Star, m)), 0, column, Qt::AlignHCenter);
    scaleGrid->addWidget(new QLabel(QString::number(m)), 1, column, Qt::AlignHCenter);
  }
  // An empty column beyond the last tile takes all the spare width, which keeps the tiles packed
  // at the left. With faintest 6 the tiles end in column 7 and column 9 stretches.
  scaleGrid->setColumnStretch(faintest + 3, 1);
  stars.grid->addWidget(scale, stars.row++, 0, 1, 2);
  stars.Note(QStringLiteral("The brighter the star, the larger its dot; the numbers are magnitudes. How large "
                            "the dots are follows the field size and the star brightness setting; stars fainter "
                            "than the limiting magnitude are not drawn."));
  // The order of these calls is the order down the page; the final stretch takes the spare height
  // so that the sections stay at the top.
  page->addWidget(stars.widget);
  page->addLayout(columns);
  page->addStretch(1);

  Section deepSky(QStringLiteral("Deep-sky objects"));
  // Pattern k goes with colour ColourGalaxies + k - 1, the same sum LegendTile uses, and message
  // 70 + c names colour c. So k = 1 shows the galaxy colour and its name; the six colours must
  // stay consecutive and in pattern order.
  for (int k = 1; k <= 6; ++k)
    deepSky.Add(LegendTile(window, LegendSymbol::DeepSky, k), MessageText(70 + ColourGalaxies + k - 1));
  deepSky.Note(QStringLiteral("With Show Sizes/Shapes, objects large enough on the chart are drawn as their "
                              "outline at their true size and angle instead."));
  left->addWidget(deepSky.widget);

  Section solar(QStringLiteral("Solar system"));
  // The last argument is the body code handed on to DrawSmallDisc: -1 Sun, -2 Moon, -3 comet, -4
  // asteroid, and 0 standing for the planets.
  solar.Add(LegendTile(window, LegendSymbol::SolarBody, -1), MessageText(70 + ColourSun));
  solar.Add(LegendTile(window, LegendSymbol::SolarBody, -2), MessageText(70 + ColourMoon));
  solar.Add(LegendTile(window, LegendSymbol::SolarBody, 0), MessageText(70 + ColourPlanets));
  solar.Add(LegendTile(window, LegendSymbol::SolarBody, -3), MessageText(70 + ColourComets));
  solar.Add(LegendTile(window, LegendSymbol::SolarBody, -4), QStringLiteral("Asteroids"));
  solar.Add(LegendTile(window, LegendSymbol::Line, ColourTrails), MessageText(70 + ColourTrails));
  left->addWidget(solar.widget);
  left->addStretch(1);

  Section lines(QStringLiteral("Lines and points"));
  // Colour indices picked one by one, in the order shown; each serves both as the tile's colour
  // and, plus 70, as the message number of its name.
  for (int c : {ColourConstellationLines, ColourBoundaryLines, ColourEclipticLine, ColourHorizonLine,
                ColourZenithPoint, ColourCelestialPoles, ColourGrid, ColourTelescopeFieldLines})
    lines.Add(LegendTile(window, LegendSymbol::Line, c), MessageText(70 + c));
  right->addWidget(lines.widget);

  Section labels(QStringLiteral("Labels"));
  // Runs over a range of colour indices, so a colour inserted between these two ends would appear
  // here as a label too.
  for (int c = ColourConstellationLabels; c <= ColourGridLabels; ++c)
    labels.Add(LegendTile(window, LegendSymbol::Label, c), MessageText(70 + c));
  right->addWidget(labels.widget);

  Section markers(QStringLiteral("Markers"));
  markers.Add(LegendTile(window, LegendSymbol::CentreCross, 0),
              QStringLiteral("The new chart centre after a centring command"));
  markers.Note(QStringLiteral("The colours are those of the colour scheme in force (Field > Set Sky Colors...); "
                              "the symbols are shown twice as large as on the chart."));
  right->addWidget(markers.widget);
  right->addStretch(1);
  return content;
}

void Raise(QWidget* w) {
  w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace

// Draws one symbol on the scheme's background at chart size, using the chart's own drawing
// routines, and then magnifies the picture. The meaning of which depends on symbol: a magnitude
// for Star, a pattern from 1 for DeepSky, a body code for SolarBody, a colour index for Line and
// Label; CentreCross ignores it.
QImage LegendTile(MainWindow& window, LegendSymbol symbol, int which, int scale) {
  const SettingsRecord& s = window.Logic().Settings();
  const ChartPalette palette = ActiveColours(s);
  // Stars take narrow tiles so that the whole scale fits across the window.
  const int width = symbol == LegendSymbol::Star ? kStarTileWidth : kTileWidth;
  QImage tile(width, kTileHeight, QImage::Format_RGB32);
  tile.fill(ToQColor(palette.background));
  const int cx = width / 2, cy = kTileHeight / 2;
  if (symbol == LegendSymbol::Label) {
    // Text is drawn at the magnified size so that it stays smooth.
    QImage big = tile.scaled(tile.size() * scale);
    QPainter painter(&big);
    QFont font = painter.font();
    font.setPixelSize(9 * scale);
    painter.setFont(font);
    painter.setPen(ToQColor(palette.active[std::size_t(which)]));
    painter.drawText(big.rect(), Qt::AlignCenter, QStringLiteral("Abc"));
    return big;
  }
  {
    // Lives only in this inner block, so it is destroyed before the finished tile is scaled below.
    QtSurface surface(&tile);
    switch (symbol) {
      case LegendSymbol::Star:
        window.Renderer().PlotStar(surface, cx, cy, MagCode::FromMagnitude(which).code);
        break;
      case LegendSymbol::DeepSky:
        DrawPattern(surface, cx, cy, which, palette.active[std::size_t(ColourGalaxies + which - 1)]);
        break;
      case LegendSymbol::SolarBody:
        // A comet's tail points up from its head: the head sits low in the tile.
        DrawSmallDisc(surface, palette, cx, which == -3 ? kTileHeight - 5 : cy, which);
        break;
      case LegendSymbol::Line:
        surface.SelectPen(palette.active[std::size_t(which)]);
        if (which == ColourZenithPoint || which == ColourCelestialPoles) {
          // Points are small crosses.
          surface.MoveTo(cx - 3, cy);
          surface.LineTo(cx + 4, cy);
          surface.MoveTo(cx, cy - 3);
          surface.LineTo(cx, cy + 4);
        } else {
          // A rising diagonal, from (3, 15) to (27, 5) in the 30 by 20 tile.
          surface.MoveTo(3, kTileHeight - 5);
          surface.LineTo(kTileWidth - 3, 5);
        }
        break;
      case LegendSymbol::CentreCross: window.Renderer().DrawCrossMarker(surface, cx, cy); break;
      // Labels have already returned above; the case only completes the switch.
      case LegendSymbol::Label: break;
    }
  }
  // The fast transformation repeats pixels instead of blending them, so the symbol keeps the exact
  // shape it has on the chart: at scale 2 a 30 by 20 tile becomes 60 by 40.
  return tile.scaled(tile.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Creates the guide on the first call and afterwards shows the same window again, so the reader's
// place is kept unless an anchor is given.
QWidget* ShowUserGuide(MainWindow& window, const QString& anchor) {
  if (!guideWindow) {
    auto* browser = new QTextBrowser(&window);
    // Without this flag a widget with a parent would be embedded in the main window; with it the
    // guide is a window of its own that the main window still owns.
    browser->setWindowFlag(Qt::Window);
    browser->setObjectName(QStringLiteral("userGuideWindow"));
    browser->setWindowTitle(QStringLiteral("The Yotasphere User Guide"));
    browser->setOpenExternalLinks(true);
    // The page is in the help resource, which SetDesktopIdentity or InstallHelpAndTips must have
    // registered before.
    browser->setSource(QUrl(QStringLiteral("qrc:/help/guide.html")));
    browser->resize(720, 640);
    guideWindow = browser;
  }
  // The cast holds because guideWindow is only ever set to the QTextBrowser made above.
  auto* browser = static_cast<QTextBrowser*>(guideWindow.data());
  if (!anchor.isEmpty()) browser->scrollToAnchor(anchor);
  Raise(browser);
  return browser;
}

QWidget* ShowChartLegend(MainWindow& window) {
  // Built anew each time, so that it shows the colours and star sizes in force now.
  if (legendWindow) legendWindow->deleteLater();
  auto* legend = new QWidget(&window, Qt::Window);
  legend->setAttribute(Qt::WA_DeleteOnClose);
  legend->setObjectName(QStringLiteral("chartLegendWindow"));
  legend->setWindowTitle(QStringLiteral("Chart Legend"));
  auto* scroll = new QScrollArea;
  // The scroll area takes ownership of the content, so it is deleted along with the legend window.
  scroll->setWidget(BuildLegend(window));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(legend);
  layout->addWidget(scroll);
  legend->resize(760, 700);
  legendWindow = legend;
  Raise(legend);
  return legend;
}

}  // namespace yot::qt
