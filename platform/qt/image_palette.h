// Charts written as PNG files: the few colours of a chart as a palette.
#pragma once

#include <QImage>
#include <QRect>

namespace yot::qt {

// The image with its pixels as indices into a palette of its colours when it is an opaque
// 32-bit image of at most 256 colours (a chart has a dozen), so that it is encoded a
// byte a pixel; the image itself otherwise. Either reads back pixel for pixel the same.
QImage WithPaletteIfFewColours(const QImage& image);

// The part `area` of `image` in the same form, made in the image's own buffer: a large
// chart needs neither a copy of its area nor a second buffer for the indices. The image
// is taken over (the result keeps its buffer alive); an image that is not opaque 32-bit
// or has more than 256 colours in the area gives a copy of the area. `area` is cut to
// the image.
QImage AreaWithPalette(QImage&& image, QRect area);

}  // namespace yot::qt
