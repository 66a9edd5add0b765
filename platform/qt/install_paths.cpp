#include "platform/qt/install_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/qt/main_window.h"

#ifndef YOT_DATA_FROM_BIN
#define YOT_DATA_FROM_BIN "../share/yotasphere"
#endif

namespace yot::qt {

QString BundledDataDir() {
  const QString installed =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" YOT_DATA_FROM_BIN));
  // The bright-star file is the first one start-up needs; the theory files alone (as a
  // command-line copy might hold) also mark a data directory.
  if (QFileInfo::exists(installed + QStringLiteral("/YBSC1.YOT")) ||
      QFileInfo::exists(installed + QStringLiteral("/PINDEX.YOT")))
    return installed;
  return QStringLiteral(YOT_SOURCE_DATA_DIR);
}

QString ProgramTitleAndVersion() {
  return QStringLiteral("%1 %2").arg(QLatin1String(kProgramTitle), QLatin1String(kProgramVersion));
}

}  // namespace yot::qt
