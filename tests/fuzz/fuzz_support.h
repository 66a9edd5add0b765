// What the harnesses share: the input as a file for readers that take a path, numbers
// taken from the input, and the bundled data loaded once.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace yot::fuzz {

// A folder of this process for the files a harness hands to a reader; removed when the
// run ends.
inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("yot-fuzz-" + std::to_string(getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Writes bytes to name in the scratch folder and returns its path.
inline std::string InputFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = ScratchFolder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

// The input read from the front: numbers of any bit pattern, then the rest as text.
class Input {
public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <class T>
  T Take() {
    T value{};
    const std::size_t n = std::min(sizeof(T), size_);
    std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }
  std::string_view Rest() const { return std::string_view(reinterpret_cast<const char*>(data_), size_); }
  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }

private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// A long double of any of its bit patterns, NaNs and infinities included.
inline long double AnyLongDouble(Input& in) {
  unsigned char bytes[sizeof(long double)] = {};
  for (int i = 0; i < 10; ++i) bytes[i] = in.Take<std::uint8_t>();
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

}  // namespace yot::fuzz
