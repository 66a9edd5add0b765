// The red night schemes' colours for the program's own widgets: the desktop colours of
// the application are replaced by a red palette and put back when the scheme changes
// back or the program ends.
#pragma once

#include <QPalette>

#include <cstdint>

namespace yot::qt {

// The palette of the 21 desktop colours of the night schemes (red only).
QPalette NightPalette();

// Brings the application palette in line with a colour scheme (ColourScheme): the
// Mostly Red and All Red schemes install the night palette, saving the palette in force
// first; the others put the saved palette back. Returns true when the palette changed.
bool ApplySchemePalette(std::uint8_t colourScheme);
// Puts the saved palette back (the program's end).
void RestoreDesktopPalette();

}  // namespace yot::qt
