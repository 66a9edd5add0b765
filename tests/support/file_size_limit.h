// A full disk for the files this process and the programs it starts write: the file size
// limit makes every write past a few bytes fail (EFBIG) as a full disk makes it fail
// (ENOSPC), for root too, without a file system of its own. The signal the limit raises
// is ignored, so that the write reports the failure instead of ending the program.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace yot::test {

class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // For a child process: applies the limit there (after fork, before exec).
  static void ApplyInChild(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited{};
    getrlimit(RLIMIT_FSIZE, &limited);
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }

private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace yot::test
