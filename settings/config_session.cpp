#include "settings/config_session.h"

#include <filesystem>
#include <system_error>

#include "settings/config_file.h"
#include "base/messages.h"
#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"
#include "text/message_box.h"

namespace yot {

namespace {
const std::vector<int> kNotLoaded = {9, 10, 52};  // "Configuration file could not" ...
const std::vector<int> kNotSaved = {53, 54};      // ... "be saved due to a disk error!"
}  // namespace

std::string ConfigOutcome::MessageText() const {
  std::vector<std::string> lines;
  for (int id : messages) lines.emplace_back(Message(id));
  return JoinMessageLines(lines);
}

ConfigSession::ConfigSession(Profile& profile) : profile_(profile) {}

StartOutcome ConfigSession::Start(std::string_view dataDir, std::string_view configDir,
                                  const std::optional<std::string>& argument) {
  paths_ = ReadProfilePaths(profile_, dataDir, configDir);
  // The file name keeps its case: on this file system a lower-cased path names another
  // file, or none.
  configFileName_ = FullPath(argument ? *argument
                                      : WithTrailingSlash(paths_.CFGDir) + std::string(kConfigFileName));
  settingsChanged_ = false;
  std::vector<std::string> reset;
  if (ReadConfig(configFileName_, settings_, &reset))
    return {StartLoad::Loaded, {}, ResetSettingsWarning(reset)};
  if (argument) return {StartLoad::Fatal, {9, 10}};

  SetDefaults(settings_);
  // The user's configuration directory need not exist yet on a first start.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(configFileName_).parent_path(), ec);
  ConfigOutcome saved = Save();
  return {saved.ok ? StartLoad::DefaultsSaved : StartLoad::DefaultsUnsaved, saved.messages};
}

bool ConfigSession::WriteConfig(const std::string& path) {
  if (!yot::WriteConfig(path, settings_)) return false;
  WriteSavedProfilePaths(profile_, paths_);
  return true;
}

ConfigOutcome ConfigSession::Open(const std::string& path) {
  std::vector<std::string> reset;
  if (!ReadConfig(path, settings_, &reset)) return {false, kNotLoaded};
  configFileName_ = FullPath(path);
  ApplyLoadedSettings();
  return {true, {}, ResetSettingsWarning(reset)};
}

ConfigOutcome ConfigSession::Save() {
  if (!WriteConfig(configFileName_)) return {false, kNotSaved};
  settingsChanged_ = false;
  return {true, {}};
}

ConfigOutcome ConfigSession::SaveAs(const std::string& path) {
  std::string full = FullPath(path);
  if (!WriteConfig(full)) return {false, kNotSaved};
  settingsChanged_ = false;
  configFileName_ = full;
  return {true, {}};
}

ConfigOutcome ConfigSession::Revert() {
  std::vector<std::string> reset;
  if (!ReadConfig(configFileName_, settings_, &reset)) return {false, kNotLoaded};
  ApplyLoadedSettings();
  return {true, {}, ResetSettingsWarning(reset)};
}

std::vector<std::string> ConfigSession::DefaultConfigCandidates() const {
  // The working directory is arbitrary here, so the file is looked for where a user
  // keeps files of the program: the user's own default first, then the one shipped with
  // the data.
  return {WithTrailingSlash(paths_.CFGDir) + std::string(kDefaultConfigFileName),
          WithTrailingSlash(paths_.YOTDir) + std::string(kDefaultConfigFileName)};
}

ConfigOutcome ConfigSession::RestoreDefaults() {
  bool fromFile = false;
  std::vector<std::string> reset;
  for (const std::string& candidate : DefaultConfigCandidates()) {
    if (ReadConfig(candidate, settings_, &reset)) {
      fromFile = true;
      break;
    }
  }
  if (!fromFile) SetDefaults(settings_);
  ApplyLoadedSettings();
  // The defaults are in force but in no file yet.
  settingsChanged_ = true;
  return {true, {}, ResetSettingsWarning(reset)};
}

void ConfigSession::ApplyLoadedSettings() {
  settingsChanged_ = false;
  if (applyLoaded_) applyLoaded_();
}

std::string WindowCaption(std::string_view programTitle, const std::string& configFileName,
                          int chartMode) {
  std::string caption(programTitle);
  caption += " - [";
  caption += std::filesystem::path(configFileName).filename().string();
  caption += "] - ";
  caption += Message(chartMode == 0 ? 323 : 324);
  return caption;
}

bool ConfigSession::WriteProfileKey(std::string_view key, std::string_view value) {
  profile_.Write(key, value);
  return profile_.Flush();
}

}  // namespace yot
