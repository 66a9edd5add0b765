// Helpers of the command-line tests: the yot program run as a separate process.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace yot::test {

// The QCoreApplication that QProcess needs, made once.
inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_cli";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

struct YotRun {
  int status = -1;  // -2 when the program crashed, -1 when it did not finish
  std::string out, err;
};

// Runs yot with args (and the given environment, when one is given) to its end.
inline YotRun RunYot(const QStringList& args, const std::optional<QProcessEnvironment>& env = std::nullopt,
                     int timeoutMs = 30000) {
  EnsureApplication();
  QProcess process;
  if (env) process.setProcessEnvironment(*env);
  process.start(QStringLiteral(YOT_BINARY), args);
  YotRun run;
  if (!process.waitForFinished(timeoutMs)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// Calls f(name, value) for every "Name=Value" line of text, in order.
template <typename F>
void ForEachNameValue(const std::string& text, F f) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) f(line.substr(0, eq), line.substr(eq + 1));
  }
}

}  // namespace yot::test
