// A whole chart drawn from a configuration: the input overlays the defaults from the
// first byte on (the identification word is kept), the record is loaded and checked as
// a file is, and the chart of the bundled data is drawn for it, on the screen and on a
// printed page.
#include <cstdint>
#include <cstring>

#include "chart_data.h"
#include "fuzz_support.h"
#include "settings/config_file.h"
#include "settings/settings_defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::ChartData& bundled = fuzz::BundledData();
  SettingsRecord record{};
  SetDefaults(record);
  std::memcpy(record.Bytes(), data, std::min(size, kSettingsRecordSize));
  WriteU16(record.Bytes(), kSettingsMagic);
  SettingsRecord settings{};
  if (!ReadConfig(fuzz::InputFile("chart.cfg", record.Bytes(), kSettingsRecordSize), settings)) __builtin_trap();
  settings.ManualTime = 1;  // the chart of the record's own time, not of the clock
  fuzz::DrawChart(settings, bundled, 800, 600, nullptr, true);
  return 0;
}
