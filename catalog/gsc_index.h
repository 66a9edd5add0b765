// The region index "REGIONS.YOT" made from the catalogue's own region table, the ASCII
// FITS table "REGIONS.TBL" of its CD (directory TABLES). The table's columns are found
// by their names in the table header (REG_NO, RA_H_LOW, RA_M_LOW, RA_S_LOW, RA_H_HI,
// RA_M_HI, RA_S_HI, DECSI_LO, DEC_D_LO, DEC_M_LO, DECSI_HI, DEC_D_HI, DEC_M_HI), so the
// reader depends on the published column names only, not on their positions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/gsc.h"

namespace yot {

struct GscIndexBuild {
  bool ok = false;
  std::string error;  // what was wrong with the table, when not ok
  GscRegionIndex index;
};

// Builds the index from the bytes of a region table. Every region 1..9537 must appear
// exactly once.
GscIndexBuild BuildGscRegionIndex(const std::vector<std::uint8_t>& table);

// The zone directory code of a region from its declination range (degrees): the
// 7.5°-band it lies in, "N8230" = 0 .. "N0000" = 11, "S0000" = 12 .. "S8230" = 23.
int GscZoneCodeForDeclination(long double decLowDegrees, long double decHighDegrees);

// The region table of a catalogue copy: DIR/TABLES/REGIONS.TBL (or the same in lower
// case); DIR may also name the table file itself.
std::filesystem::path FindGscRegionTable(const std::filesystem::path& dir);

}  // namespace yot
