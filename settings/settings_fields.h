// Name-based access to the settings record: "Name=Value" assignments and listings, as
// used by every command-line "--set" and by "yot config show".
//
// Names are the record's field names (matched without regard to case):
//   Latitude=44.6                       a scalar
//   ChartDateTime[0]=1992               an element of an array, indexed from 0
//   ChartDateTime=1992,12,20,0,0        a whole array of numbers or flags, comma-separated
//   OrbitTable[3].Name=Halley           a field of orbit slot 1..50
//   ScreenFonts[1].Face=Arial           a field of font entry 1..9 (PrinterFonts 1..12)
// Flags take 0 or 1, integers and reals are decimal ("1e2" too), texts are taken as given
// (bytes of the ANSI code page, at most the field's capacity). Values outside a field's
// type or its stated range are refused. Magic cannot be set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"

namespace yot {

// Applies one "Name=Value" assignment. On failure returns false with error naming the
// field and the problem, and leaves settings untouched.
bool ApplySetting(SettingsRecord& settings, std::string_view assignment, std::string& error);

// True when the chart date (ChartDateTime's year, month and day) is a date of the calendar.
bool HasCalendarChartDate(const SettingsRecord& settings);

// Applies every assignment or none: on the first failure settings are left as they were.
// A chart date that the assignments leave as no date of the calendar (31 February) is a
// failure too, unless the record held no calendar date before them.
bool ApplySettings(SettingsRecord& settings, const std::vector<std::string>& assignments,
                   std::string& error);

// Every field in record order, one "Name=Value" each, arrays element by element.
// Reals carry the fewest digits that read back to the same stored value.
std::vector<std::string> ShowSettings(const SettingsRecord& settings);

// The value of one element ("TimeZone", "ChartDateTime[3]", "OrbitTable[2].Q") as
// ShowSettings writes it; false with error when the name is not one.
bool SettingValue(const SettingsRecord& settings, std::string_view name, std::string& value,
                  std::string& error);

// Checked loading: every field whose stored value is not finite or lies outside what the
// program accepts for it (the ranges above, a drive letter A to Z, a flag 0 or 1) is set
// to its default value. Returns the names of the fields reset, as ShowSettings writes
// them, in record order; every other byte is left as it was.
std::vector<std::string> ResetInvalidSettings(SettingsRecord& settings);

// The one-line warning that names the fields ResetInvalidSettings reset; empty when none.
std::string ResetSettingsWarning(const std::vector<std::string>& names);

// The shortest decimal text that reads back to the same Float48.
std::string FormatFloat48(Float48 value);

}  // namespace yot
