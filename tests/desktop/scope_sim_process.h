// yot scope-sim run as a separate process for the end-to-end tests: the port it prints,
// lines to steer it, and the log of what it was sent.
#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

#include "tests/desktop/desktop_fixture.h"

namespace yot::test {

// The application the windows need (offscreen unless a platform is chosen), made once.
inline void EnsureApplication() { App(); }

class SimProcess {
public:
  SimProcess(const QString& device, const QStringList& options) {
    EnsureApplication();
    process_.start(QStringLiteral(YOT_BINARY), QStringList{QStringLiteral("scope-sim"), device} + options);
    if (!process_.waitForStarted(5000)) return;
    while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
    }
    port = process_.readLine().trimmed().toStdString();
  }
  ~SimProcess() { Quit(); }

  void Steer(const char* line) {
    process_.write(QByteArray(line) + "\n");
    process_.waitForBytesWritten(1000);
  }
  void Quit() {
    if (process_.state() == QProcess::NotRunning) return;
    Steer("quit");
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(1000);
    log_ += process_.readAllStandardError().toStdString();
  }
  // The requests the device received, one chunk a line with control bytes as \xNN.
  const std::string& Log() {
    log_ += process_.readAllStandardError().toStdString();
    return log_;
  }

  std::string port;

private:
  QProcess process_;
  std::string log_;
};

}  // namespace yot::test
