// Until the desktop window exists, starting without a sub-command prints the usage.
#include <QTextStream>

__attribute__((weak)) int RunDesktop(int argc, char** argv) {
  (void)argc;
  (void)argv;
  QTextStream err(stderr);
  err << "The desktop program is not available in this build; run 'yot --help'.\n";
  return 1;
}
