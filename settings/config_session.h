// The settings record of the run with its configuration file: the choice of the file at
// start, and the file commands Open, Save, Save As, Revert and Restore Defaults.
//
// The session owns the record, ConfigFileName, SettingsChanged and the profile paths.
// It shows nothing itself: every operation returns the numbered messages the window is
// to show (caption message 3, warning icon), and the window's part of applying a loaded
// configuration (menu, caption, status box, scroll bars, redraw, telescope, trails) is
// the ApplyLoadedSettings hook.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/profile.h"
#include "settings/settings_record.h"

namespace yot {

// What a file operation did, and what to tell the user.
struct ConfigOutcome {
  bool ok = false;
  // Message numbers, one line each; empty when nothing is to be shown.
  std::vector<int> messages;
  // The texts of the messages joined by carriage return and line feed.
  std::string MessageText() const;
  // The fields of a loaded file that held values out of range and were reset to their
  // defaults (ResetSettingsWarning); shown as a warning, empty when there were none.
  std::string resetWarning;
};

// How the configuration file at start was settled.
enum class StartLoad {
  Loaded,           // the configuration file was read
  DefaultsSaved,    // it could not be read: defaults in force and saved to it
  DefaultsUnsaved,  // as DefaultsSaved, but the save failed (messages 53, 54)
  Fatal,            // the file named on the command line could not be read (9, 10): end
};

struct StartOutcome {
  StartLoad load = StartLoad::Fatal;
  std::vector<int> messages;
  std::string resetWarning;  // as ConfigOutcome's
};

// The names the configuration files are created and looked for under, in lower case.
constexpr std::string_view kConfigFileName = "yot.cfg";
constexpr std::string_view kDefaultConfigFileName = "default.cfg";

class ConfigSession {
public:
  explicit ConfigSession(Profile& profile);

  // Start-up: reads (and writes back) the profile keys of section "YOT", then chooses
  // and reads the configuration file. dataDir and configDir are the defaults of YOTDir
  // and CFGDir (see ReadProfilePaths); argument is the first command-line argument.
  StartOutcome Start(std::string_view dataDir, std::string_view configDir,
                     const std::optional<std::string>& argument);

  // The commands. Open, Revert and Restore Defaults run the ApplyLoadedSettings hook
  // when they replaced the record.
  ConfigOutcome Open(const std::string& path);
  ConfigOutcome Save();
  ConfigOutcome SaveAs(const std::string& path);
  ConfigOutcome Revert();
  ConfigOutcome RestoreDefaults();

  // The window's steps of applying a loaded configuration; runs after the record was
  // replaced and SettingsChanged cleared.
  void SetApplyLoadedSettings(std::function<void()> hook) { applyLoaded_ = std::move(hook); }

  SettingsRecord& Settings() { return settings_; }
  const SettingsRecord& Settings() const { return settings_; }
  // The full path of the configuration file in use: the caption's file and the target
  // of Save and Revert.
  const std::string& ConfigFileName() const { return configFileName_; }
  // True when the record differs from what was last loaded or saved.
  bool SettingsChanged() const { return settingsChanged_; }
  void SetSettingsChanged(bool changed) { settingsChanged_ = changed; }
  ProfilePaths& Paths() { return paths_; }
  const ProfilePaths& Paths() const { return paths_; }
  // The profile store itself, for keys of other subsystems (the telescope's ports).
  Profile& ProfileStore() { return profile_; }

  // Writes one key of the profile at once and makes it permanent; false when the store
  // could not be written. Used where a path must outlive the run whether or not the
  // configuration is saved (the site table moved to the configuration directory).
  bool WriteProfileKey(std::string_view key, std::string_view value);

  // Writes the record to path and, on success, the nine profile keys of a save.
  bool WriteConfig(const std::string& path);

  // Where Restore Defaults looks for a default configuration, in order.
  std::vector<std::string> DefaultConfigCandidates() const;

private:
  void ApplyLoadedSettings();

  Profile& profile_;
  ProfilePaths paths_;
  SettingsRecord settings_{};
  std::string configFileName_;
  bool settingsChanged_ = false;
  std::function<void()> applyLoaded_;
};

// The main window's caption: program title + " - [" + file name of configFileName +
// "] - " + message 323 "Star Atlas Mode" (chartMode 0) or 324 "Local Horizon Mode".
std::string WindowCaption(std::string_view programTitle, const std::string& configFileName,
                          int chartMode);

}  // namespace yot
