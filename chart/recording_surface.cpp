/*
 * Records drawing calls as a list of DrawOp entries instead of painting them. The Select and Set
 * calls only change the current state, and each drawing call stores a copy of that state with its
 * own coordinates, so later changes do not alter earlier entries. The clip rectangle is kept but
 * not applied: operations outside it are recorded too.
 */
#include "chart/recording_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace yot {

// The snapshot each operation starts from. Callers then overwrite what differs, such as the
// colour, which is the pen's here.
DrawOp RecordingSurface::Base(DrawOpKind kind) const {
  DrawOp op;
  op.kind = kind;
  op.colour = pen_;
  op.brushed = brushed_;
  op.brush = brush_;
  op.raster = raster_;
  op.penWidth = penWidth_;
  op.penStyle = penStyle_;
  op.hatched = brushed_ && hatched_;
  op.hatch = hatch_;
  return op;
}

void RecordingSurface::MoveTo(std::int32_t x, std::int32_t y) {
  x_ = x;
  y_ = y;
}

// The end becomes the new current point, so successive calls record a connected chain.
void RecordingSurface::LineTo(std::int32_t x, std::int32_t y) {
  DrawOp op = Base(DrawOpKind::Line);
  op.a = x_;
  op.b = y_;
  op.c = x;
  op.d = y;
  ops_.push_back(std::move(op));
  x_ = x;
  y_ = y;
}

void RecordingSurface::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  DrawOp op = Base(DrawOpKind::Ellipse);
  op.a = left;
  op.b = top;
  op.c = right;
  op.d = bottom;
  ops_.push_back(std::move(op));
}

// A negative count is taken as 0 and records a polygon without points.
void RecordingSurface::Polygon(const PixelPoint* points, int count) {
  DrawOp op = Base(DrawOpKind::Polygon);
  op.points.assign(points, points + std::max(count, 0));
  ops_.push_back(std::move(op));
}

void RecordingSurface::SetPixel(std::int32_t x, std::int32_t y, Colour colour) {
  DrawOp op = Base(DrawOpKind::Pixel);
  op.a = x;
  op.b = y;
  op.colour = colour;
  ops_.push_back(std::move(op));
}

void RecordingSurface::FillRect(const PixelRect& rect, Colour colour) {
  DrawOp op = Base(DrawOpKind::FillRect);
  op.a = rect.left;
  op.b = rect.top;
  op.c = rect.right;
  op.d = rect.bottom;
  op.colour = colour;
  ops_.push_back(std::move(op));
}

void RecordingSurface::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  DrawOp op = Base(DrawOpKind::Text);
  op.a = x;
  op.b = y;
  op.colour = textColour_;
  // The text is copied because a string_view does not own its characters.
  op.text = std::string(text);
  op.font = font_;
  op.fontHeight = fontHeight_;
  op.horizontal = horizontal_;
  op.vertical = vertical_;
  ops_.push_back(std::move(op));
}

void RecordingSurface::SetTextAlign(HorizontalAlign horizontal, VerticalAlign vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

void RecordingSurface::SelectDefaultFont() {
  font_.clear();
  fontHeight_ = defaultHeight_;
}

void RecordingSurface::SelectFont(const FontEntry& font) {
  // strnlen stops at the array's end, so a face that fills it without a terminating zero is still
  // read correctly.
  font_.assign(font.Face, strnlen(font.Face, sizeof font.Face));
  // The sign is dropped: -20 and 20 both give 20, and 0 takes the default height.
  fontHeight_ = std::abs(std::int32_t(font.Height));
  if (fontHeight_ == 0) fontHeight_ = defaultHeight_;
}

bool RecordingSurface::MakesFont(const FontEntry& font) {
  std::string face(font.Face, strnlen(font.Face, sizeof font.Face));
  return std::find(refused_.begin(), refused_.end(), face) == refused_.end();
}

// The source is ignored; only the rectangle is recorded.
bool RecordingSurface::CopyFrom(DrawingSurface&, const PixelRect& rect) {
  DrawOp op = Base(DrawOpKind::Copy);
  op.a = rect.left;
  op.b = rect.top;
  op.c = rect.right;
  op.d = rect.bottom;
  ops_.push_back(std::move(op));
  return true;
}

}  // namespace yot
