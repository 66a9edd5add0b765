// The Help menu's windows: the user guide (the bundled manual in a text browser) and
// the chart legend (every symbol and colour of the chart, drawn as the chart draws it,
// in the colours in force).
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace yot::qt {

class MainWindow;

// Opens the user guide, or brings its window to the front; at `anchor` when one is
// given. Returns the window.
QWidget* ShowUserGuide(MainWindow& window, const QString& anchor = {});

// Opens the chart legend, or brings it to the front with the colours in force now.
QWidget* ShowChartLegend(MainWindow& window);

// The legend's picture of one symbol: a tile of the chart's background with the symbol
// drawn at its centre by the chart's own drawing, magnified `scale` times (nearest
// pixel, so that the chart's pixels stay visible).
enum class LegendSymbol { Star, DeepSky, SolarBody, Line, Label, CentreCross };
QImage LegendTile(MainWindow& window, LegendSymbol symbol, int which, int scale = 2);

}  // namespace yot::qt
