// The start-up order of the desktop program.
#include "app/start_up.h"

#include <filesystem>

#include "app/data_paths.h"
#include "base/messages.h"
#include "catalog/user_objects.h"

namespace yot {

namespace {

bool Fatal(MessageSink& messages, std::initializer_list<int> ids) {
  ShowErrorMessages(messages, ids);
  return false;
}

void Warn(MessageSink& messages, int first, int second) {
  ShowMessage(messages, DataLoadMessageText(first, second), Message(3), MessageStyle{});
}

}  // namespace

bool StartUp(const StartRequest& request, ConfigSession& session, DesktopData& data,
             MessageSink& messages) {
  if (request.screenHeight < kLowestScreenHeight) return Fatal(messages, {4, 5});
  if (request.systemVersion < request.lowestSystemVersion) return Fatal(messages, {7, 5});
  const std::int64_t freeKb = FreeKbOrPlenty(request.freeKb);
  if (freeKb < kLowestFreeKb) return Fatal(messages, {8, 5});

  const StartOutcome start = session.Start(request.dataDir, request.configDir, request.configFile);
  if (start.load == StartLoad::Fatal) return Fatal(messages, {9, 10});
  if (start.load == StartLoad::DefaultsUnsaved) ShowErrorMessages(messages, {53, 54});
  if (!start.resetWarning.empty())
    ShowMessage(messages, start.resetWarning, Message(51), MessageStyle{});

  // A stored data directory that no longer holds the data (a build tree that moved, a
  // copy that was removed) gives way to the bundled data, and the profile is corrected.
  CorrectStaleDataPaths(session, request.dataDir);
  const std::string yotDir = session.Paths().YOTDir;
  DataLoadOptions load;
  load.startFreeKb = freeKb;
  if (request.freeKbNow)
    load.freeKbNow = [&request] { return FreeKbOrPlenty(request.freeKbNow()); };
  load.gscRamCacheRegions = session.Settings().GscRamCacheRegions;
  const DataLoadResult loaded = LoadDataFiles(yotDir, load, data.files);
  if (!loaded.ok) {
    Warn(messages, loaded.firstMessage, loaded.secondMessage);
    return false;
  }
  data.filesLoaded = true;
  for (const LeftOutDatabase& left : loaded.leftOut)
    if (left.firstMessage != 0) Warn(messages, left.firstMessage, left.secondMessage);

  // The user objects file: a bad line is a warning, the lines before it stay loaded; a
  // file that cannot be opened shows nothing.
  if (ReadUserObjects(session.Paths().UserFile, data.userObjects) == 0) {
    const std::string line = std::to_string(BadUserObjectLine(data.userObjects));
    ShowMessage(messages, JoinMessageLines({std::string(Message(339)) + line, std::string(Message(340))}), Message(3), MessageStyle{});
  }

  std::error_code ec;
  data.imageViewerAvailable = std::filesystem::is_regular_file(session.Paths().ImageFile, ec);
  LoadPlanetTheory(yotDir, data.theory);
  return true;
}

}  // namespace yot
