// Charts written as PNG files: the few colours of a chart as a palette.
#pragma once

#include <QImage>

namespace yot::qt {

// The image with its pixels as indices into a palette of its colours when it is an opaque
// 32-bit image of at most 256 colours (a chart has a dozen), so that it is encoded a
// byte a pixel; the image itself otherwise. Either reads back pixel for pixel the same.
QImage WithPaletteIfFewColours(const QImage& image);

}  // namespace yot::qt
