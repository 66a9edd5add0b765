// The status line's layout: each shown item's columns, text position and separator.
#include "app/status_line.h"

namespace yot {

StatusLinePlacement PlaceStatusLine(const std::array<std::string, kStatusLineItems>& texts,
                                    const SettingsRecord& s, int top, int bottom,
                                    const std::function<int(std::string_view)>& measure) {
  StatusLinePlacement p;
  p.layout.shown = s.StatusLineOn;
  p.layout.top = top;
  p.layout.bottom = bottom;
  int x = 3;
  for (int i = 0; i < kStatusLineItems; ++i) {
    if (!s.StatusLineItems[i]) continue;
    p.layout.left[i] = x - 3;
    p.textX[i] = x;
    x += measure(texts[i]) + 3;
    p.separatorX[i] = x;
    p.layout.right[i] = x;
    x += 3;
  }
  return p;
}

}  // namespace yot
