// The sub-commands' line for a configuration file that held values out of range.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace yot::cli {

// Writes one line to stderr, "command: path: Settings out of range were reset ...",
// when resetFields is not empty.
void ReportResetSettings(const QString& command, const QString& path,
                         const std::vector<std::string>& resetFields);

}  // namespace yot::cli
