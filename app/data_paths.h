// Stored data paths that went stale: a profile written by a build tree that was later
// moved, or by a copy of the program that was removed, names a data directory that no
// longer holds the data files. Rather than stop at the first missing catalogue, start-up
// takes the bundled data and corrects the stored keys, so that the next start is clean;
// a data set that is missing everywhere still stops the program with its messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/config_session.h"

namespace yot {

// True when dir holds every data file start-up cannot do without (the sine table is
// made when absent, so it is not among them).
bool HoldsDataSet(std::string_view dir);

// One stored key that was corrected, with its old and new values.
struct CorrectedPath {
  std::string key;
  std::string oldValue;
  std::string newValue;
};

// Corrects the stale data paths of session.Paths() and writes each corrected key to the
// profile at once:
// - YOTDir, when it does not hold the data set and bundledDir does, becomes bundledDir;
// - LocationFile and ImageDir1, when they lay under the old YOTDir and are missing,
//   move with it when the new YOTDir holds them;
// - LocationFile, when the file it names is missing and the bundled site file exists,
//   becomes the bundled one.
// Returns the corrected keys, in that order.
std::vector<CorrectedPath> CorrectStaleDataPaths(ConfigSession& session, std::string_view bundledDir);

}  // namespace yot
