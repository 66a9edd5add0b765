// A text placed at the very end of a readable page, with an unreadable page after it: a
// reader that looks even one character past the end of its range crashes the test
// instead of reading a NUL or garbage by luck.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace yot::test {

class GuardedText {
public:
  explicit GuardedText(std::string_view text) {
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* mapped = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return;
    base_ = static_cast<char*>(mapped);
    mprotect(base_ + page_, page_, PROT_NONE);
    char* start = base_ + page_ - text.size();
    std::memcpy(start, text.data(), text.size());
    view_ = std::string_view(start, text.size());
  }
  ~GuardedText() {
    if (base_ != nullptr) munmap(base_, 2 * page_);
  }
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  bool ok() const { return base_ != nullptr; }
  std::string_view view() const { return view_; }

private:
  std::size_t page_ = 0;
  char* base_ = nullptr;
  std::string_view view_;
};

}  // namespace yot::test
