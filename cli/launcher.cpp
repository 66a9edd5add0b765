// The yot executable. The sub-commands that draw nothing (ephemeris, riseset, config,
// search, gsc-index) are built into it and run on Qt Core alone, so that a script calling
// them pays neither for loading the GUI libraries nor for starting them; the desktop
// program and every other command live in the GUI module, loaded from beside the
// executable (a build tree) or from the installed library folder, wherever the
// installation's prefix is.
#include <QCoreApplication>
#include <QStringList>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/commands.h"

#ifndef YOT_GUI_FROM_BIN
#define YOT_GUI_FROM_BIN "../lib/yotasphere"
#endif

namespace {

constexpr const char* kModuleName = "yot_gui.so";

// The folder of the running executable, from the kernel rather than argv[0], so that a
// yot found through PATH or a symbolic link finds its own module.
std::string ExecutableDir() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, std::size_t(n));
  const std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

int RunGuiModule(int argc, char** argv) {
  const std::string dir = ExecutableDir();
  const std::string candidates[] = {dir + "/" + kModuleName, dir + "/" YOT_GUI_FROM_BIN "/" + kModuleName};
  std::string errors;
  for (const std::string& path : candidates) {
    if (access(path.c_str(), F_OK) != 0) continue;
    // Lazy binding: a command resolves only the functions it calls.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
      errors += std::string("\n  ") + dlerror();
      continue;
    }
    using Main = int (*)(int, char**);
    if (auto entry = reinterpret_cast<Main>(dlsym(module, "YotMain"))) return entry(argc, argv);
    errors += "\n  " + path + " has no entry point";
  }
  std::fprintf(stderr, "yot: the desktop module %s cannot be loaded from %s%s\n", kModuleName, dir.c_str(),
               errors.empty() ? " or the installed library folder" : errors.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (const auto* command = yot::cli::FindCommand(first); command && !command->needsGui) {
      QCoreApplication app(argc, argv);
      QStringList args;
      args << QStringLiteral("yot ") + first;
      for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
      yot::cli::ExitAfterCommand(command->run(args));
    }
  }
  return RunGuiModule(argc, argv);
}
