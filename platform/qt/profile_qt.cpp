/*
 * Keeps the program's settings as text in an INI file through QSettings. Reading and writing put
 * the same group prefix before the key, so a written value is found again. A write reports nothing
 * itself; a failure to store it shows only in the result of Flush.
 */
#include "platform/qt/profile_qt.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace yot::qt {

namespace {
QString GroupKey(std::string_view key) {
  return QStringLiteral("YOT/") + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
}  // namespace

QString UserConfigDir() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  // cleanPath drops a trailing slash, so the one DefaultProfilePath relies on is added after it.
  return QDir::cleanPath(base + QStringLiteral("/yotasphere")) + QLatin1Char('/');
}

QString DefaultProfilePath() { return UserConfigDir() + QStringLiteral("yot.ini"); }

QtProfile::QtProfile(const QString& iniPath) : settings_(iniPath, QSettings::IniFormat) {}

std::optional<std::string> QtProfile::Read(std::string_view key) {
  const QString name = GroupKey(key);
  if (!settings_.contains(name)) return std::nullopt;
  // An unquoted 1,2 in the file arrives as two items and is returned as "1, 2".
  QVariant value = settings_.value(name);
  // A hand-written value with commas comes back as a list; it was one text.
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(QStringLiteral(", ")).toStdString();
  return value.toString().toStdString();
}

void QtProfile::Write(std::string_view key, std::string_view value) {
  settings_.setValue(GroupKey(key),
                     QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

bool QtProfile::Flush() {
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}

}  // namespace yot::qt
