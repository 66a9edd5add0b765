// The SAO files: the input, repeated to the file's length, stands for the position file
// SAO1.YOT or the detail file SAO2.YOT (the first byte chooses; the other is the bundled
// one), and every zone is fetched and its records and details read.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "catalog/sao.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::Input in(data, size);
  const bool positions = in.Take<std::uint8_t>() & 1;
  const std::size_t length = in.Take<std::uint8_t>() & 1 ? in.Size() : 0;  // 0: the whole file
  if (in.Size() == 0) return 0;
  const std::filesystem::path dir = fuzz::ScratchFolder() / "sao";
  std::filesystem::create_directories(dir);
  const std::size_t records = static_cast<std::size_t>(SaoTotalRecords());
  const std::size_t bytes = length != 0 ? length : records * (positions ? sizeof(StarPositionRecord) : sizeof(SaoDetailRecord));
  std::vector<std::uint8_t> tiled(bytes);
  for (std::size_t i = 0; i < bytes; ++i) tiled[i] = in.Data()[i % in.Size()];
  std::error_code ec;
  const char* fuzzed = positions ? "SAO1.YOT" : "SAO2.YOT";
  const char* bundled = positions ? "SAO2.YOT" : "SAO1.YOT";
  std::filesystem::remove(dir / fuzzed, ec);
  fuzz::InputFile(std::string("sao/") + fuzzed, tiled.data(), tiled.size());
  if (!std::filesystem::exists(dir / bundled))
    std::filesystem::create_symlink(std::filesystem::path(YOT_SOURCE_DATA_DIR) / bundled, dir / bundled, ec);

  SaoDatabase sao;
  if (!sao.Open(dir)) return 0;
  sao.Enable();
  for (int zone = 0; zone <= 43; ++zone) {
    const int slot = sao.FetchSaoZone(zone);
    if (slot == 0) continue;
    const auto stars = sao.SlotRecords(slot);
    for (std::size_t i = 0; i < stars.size(); i += 97) {
      SaoDetailRecord details;
      StarPositionRecord star;
      (void)sao.ReadSaoDetails(zone, static_cast<int>(i), details);
      (void)sao.ReadSaoRecord(zone, static_cast<int>(i), star);
    }
  }
  return 0;
}
