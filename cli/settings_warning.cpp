/*
 * Writes the warning about reset settings to standard error, prefixed with command and path, and
 * stays silent when no field was reset.
 */
#include "cli/settings_warning.h"

#include <QTextStream>

#include "settings/settings_fields.h"

namespace yot::cli {

void ReportResetSettings(const QString& command, const QString& path,
                         const std::vector<std::string>& resetFields) {
  if (resetFields.empty()) return;
  QTextStream(stderr) << command << ": " << path << ": "
                      << QString::fromStdString(ResetSettingsWarning(resetFields)) << "\n";
}

}  // namespace yot::cli
