// The built-in defaults of the settings record and the default orbit slot.
#pragma once

#include "settings/settings_record.h"

namespace yot {

// Fills the record with the built-in defaults. Bytes 6541..6543 (BgoFocusMode, BgoPulse,
// BgoRate30x) keep their previous values. Every byte that no default names (text bytes
// after a string's length, the font fields other than height and face, orbit byte 94)
// is 0, so that two default records are always byte-identical.
void SetDefaults(SettingsRecord& settings);

// A record of nothing but the built-in defaults (the three kept bytes 0).
SettingsRecord DefaultSettings();

// Sets orbit slots firstSlot..lastSlot (1..50; the range is clipped to it) to the default
// slot: not enabled, a comet named "Comet/Asteroid" + blank + slot number, perihelion
// 1995 January 1.0, q 1.0, e 1.0, omega 0, node 90, i 45 (J2000.0), magnitudes 5.0 and
// 10.0. The whole 107 bytes of a slot are written; unnamed bytes are 0.
void ResetOrbits(SettingsRecord& settings, int firstSlot, int lastSlot);

// One default slot, numbered slot (its name carries the number).
OrbitElements DefaultOrbitSlot(int slot);

}  // namespace yot
