// The application object the Qt surface tests draw under (fonts need one).
#pragma once

#include <QApplication>

namespace yot::test {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

}  // namespace yot::test
