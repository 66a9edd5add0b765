// Where the program finds the files it ships: installed, the data lies in
// share/yotasphere beside bin/ (wherever the prefix is, so that a copy installed under
// any prefix works from any working directory); run from a build tree, it is the
// source tree's data/.
#pragma once

#include <QString>

namespace yot::qt {

// The bundled data directory, without a final "/".
QString BundledDataDir();

// The program title and version as `yot --version` and the About box show them.
QString ProgramTitleAndVersion();

}  // namespace yot::qt
