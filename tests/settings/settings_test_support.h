// Helpers shared by the settings tests: a scratch directory and whole-file access.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace yot::test {

// Owns a new directory for the lifetime of one test; whatever lies in it is deleted with the
// object.
class ScratchDir {
public:
  ScratchDir() {
    // Two random numbers in the name keep test programs that run side by side apart.
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("yot-settings-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overloads report failure without throwing, as a destructor must not throw.
    std::error_code ec;
    // A test may have taken away write access to the directory; without it the entries could not
    // be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace yot::test
