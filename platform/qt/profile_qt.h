// The profile of section "YOT" in an INI file of the user's configuration directory.
#pragma once

#include <QSettings>
#include <QString>

#include "settings/profile.h"

namespace yot::qt {

// The user's configuration directory of the program, ending in "/"
// (~/.config/yotasphere/). It is CFGDir's default, because the program's own directory
// is read-only once installed.
QString UserConfigDir();

// The profile file: UserConfigDir() + "yot.ini".
QString DefaultProfilePath();

// Keys are stored in group "YOT" of an INI file (QSettings, IniFormat), values as UTF-8.
class QtProfile : public Profile {
public:
  explicit QtProfile(const QString& iniPath = DefaultProfilePath());
  std::optional<std::string> Read(std::string_view key) override;
  void Write(std::string_view key, std::string_view value) override;
  bool Flush() override;

private:
  QSettings settings_;
};

}  // namespace yot::qt
