// The user's profile: the paths and program names of section "YOT", kept outside the
// configuration file. The store itself is a platform service (an INI file on the desktop,
// a map in tests); the keys, their defaults and the read-then-write-back rule live here.
//
// Profile values are paths and program names, so they are held as the file system's own
// bytes (UTF-8 here), not in the ANSI code page of the chart texts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace yot {

class Profile {
public:
  virtual ~Profile() = default;
  // The value of key in section "YOT"; nothing when the key is absent. A key that is
  // present with an empty value gives the empty string.
  virtual std::optional<std::string> Read(std::string_view key) = 0;
  virtual void Write(std::string_view key, std::string_view value) = 0;
  // Makes the written values permanent; false when the store could not be written.
  virtual bool Flush() { return true; }
};

// A profile held in memory, for tests and for runs that must not touch the user's files.
class MemoryProfile : public Profile {
public:
  std::optional<std::string> Read(std::string_view key) override;
  void Write(std::string_view key, std::string_view value) override;
  const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }

private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Another profile read as it is, with every write left out: for the commands that read
// the user's profile and must change none of the user's files.
class ReadOnlyProfile : public Profile {
public:
  explicit ReadOnlyProfile(Profile& profile) : profile_(profile) {}
  std::optional<std::string> Read(std::string_view key) override { return profile_.Read(key); }
  void Write(std::string_view, std::string_view) override {}

private:
  Profile& profile_;
};

// The keys of section "YOT": the eleven of the program's profile and GSCCDPath, the
// directory that stands for the Guide Star Catalog CD drive (a drive letter means
// nothing on this platform; empty until the user names a copy of the catalogue).
// Directories end in "/".
struct ProfilePaths {
  std::string CFGDir;        // directory of yot.cfg and base of several defaults
  std::string YOTDir;        // program data directory
  std::string ImageFile;     // external image viewer program
  std::string ImageDir1;     // image directories
  std::string ImageDir2;
  std::string LocationFile;  // geographic location file
  std::string NotesDir;      // observing notes
  std::string GSCCacheDir;   // Guide Star Catalog cache
  std::string GSCYOTCDDir;   // Guide Star Catalog on the program's own CD-ROM
  std::string UserFile;      // user objects file
  std::string Editor;        // external text editor
  std::string GSCCDPath;     // directory standing for the catalogue CD drive, or empty
};

// A profile value holds at most 255 characters, the length Directory/File Setup takes, so
// that what it saves comes back whole at the next start and a data directory deep in a
// home folder still fits.
constexpr std::size_t kProfileValueLength = 255;

// Default of the image viewer and the text editor. A desktop opens a file with the
// program the user chose for its type through xdg-open; the image viewer is named by
// its full path because the program tests whether that file exists.
constexpr std::string_view kDefaultImageViewer = "/usr/bin/xdg-open";
constexpr std::string_view kDefaultEditor = "xdg-open";

// Reads every key of section "YOT", with its default when absent, and writes each one
// straight back, so that after the first start every key exists. Values are cut to 255
// characters (never inside a UTF-8 sequence) and stripped of leading and trailing blanks.
//
// On this platform the program's own directory is read-only and the working directory
// is arbitrary, so the two base directories are given by the caller: dataDir (YOTDir's
// default) is the directory that holds the bundled data files, configDir (CFGDir's
// default) the user's configuration directory. Both are made to end in "/". Paths keep
// their case, since the file system is case-sensitive.
ProfilePaths ReadProfilePaths(Profile& profile, std::string_view dataDir,
                              std::string_view configDir);

// Writes the keys that every successful configuration save writes (all but CFGDir and
// YOTDir, which are written only at start). Returns Flush()'s answer.
bool WriteSavedProfilePaths(Profile& profile, const ProfilePaths& paths);

// A path setting as entered by the user: leading and trailing blanks removed, at most
// 255 characters. Case and inner blanks are kept: on a case-sensitive file system
// upper-casing or squeezing a path would make it name another file.
std::string CleanPathSetting(std::string_view value);

// Cuts text to at most maxBytes bytes without splitting a UTF-8 sequence.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

// dir with a "/" added when it does not end in one (an empty dir stays empty).
std::string WithTrailingSlash(std::string_view dir);

}  // namespace yot
