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
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"

#ifndef YOT_GUI_FROM_BIN
#define YOT_GUI_FROM_BIN "../lib/yotasphere"
#endif

namespace {

struct Module {
  const char* file;
  const char* entry;
};
constexpr Module kDesktopModule{"yot_gui.so", "YotMain"};
// yot render and yot print have a lighter module of their own (cli/draw_main.cpp); the
// desktop module holds them too and serves when the drawing module is missing.
constexpr Module kDrawingModule{"yot_draw.so", "YotDrawMain"};
constexpr const char* kDrawingCommands[] = {"render", "print"};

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

int RunModule(int argc, char** argv, bool drawing) {
  const std::string dir = ExecutableDir();
  std::vector<std::pair<std::string, const char*>> candidates;
  for (const Module* m : {drawing ? &kDrawingModule : nullptr, &kDesktopModule}) {
    if (m == nullptr) continue;
    candidates.emplace_back(dir + "/" + m->file, m->entry);
    candidates.emplace_back(dir + "/" YOT_GUI_FROM_BIN "/" + m->file, m->entry);
  }
  std::string errors;
  for (const auto& [path, entryName] : candidates) {
    if (access(path.c_str(), F_OK) != 0) continue;
    // Lazy binding: a command resolves only the functions it calls.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
      errors += std::string("\n  ") + dlerror();
      continue;
    }
    using Main = int (*)(int, char**);
    if (auto entry = reinterpret_cast<Main>(dlsym(module, entryName))) return entry(argc, argv);
    errors += "\n  " + path + " has no entry point";
  }
  std::fprintf(stderr, "yot: the desktop module %s cannot be loaded from %s%s\n", kDesktopModule.file, dir.c_str(),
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
  bool drawing = false;
  if (argc >= 2)
    for (const char* name : kDrawingCommands) drawing = drawing || std::strcmp(argv[1], name) == 0;
  return RunModule(argc, argv, drawing);
}
