// The Identify Object window without the window: the objects found under a click, the one
// shown with all its fields, the state of the buttons, the selected object, and what each
// button does. The Qt view shows what this model decides.
//
//   IdentifyWindow w(objects, context);     // shows object 1
//   w.View().caption, w.View().lines, w.View().ra ...
//   if (!w.More()) close;                  // the default button
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "catalog/identify.h"
#include "chart/chart_types.h"
#include "settings/settings_record.h"

namespace yot {

// Control ids of the window.
enum IdentifyControl : int {
  kIdentifyMore = 1,  // default button, "N more"
  kIdentifyQuit = 2,
  kIdentifyPrecess = 13,
  kIdentifyImage = 14,
  kIdentifyCenter = 15,
  kIdentifyScope = 16,
  kIdentifySync = 17,
  kIdentifyNotes = 18,
};

// Most objects listed for one click.
constexpr std::size_t kIdentifyMaximum = 50;

// Everything the model reads besides the objects.
struct IdentifyContext {
  IdentifySources sources;
  const SettingsRecord* settings = nullptr;  // the chart's site, time and switches
  DateTime chartUt{};                        // the chart instant, Universal Time
  const PlanetTheory* theory = nullptr;      // rising and setting of the bodies; null: none
  std::vector<std::string> imageDirs;        // ImageDir1, ImageDir2
  std::string notesDir;                      // absolute
  bool imageViewerEnabled = true;
  bool telescopeEnabled = false;             // Scope
  bool telescopeCanSync = false;             // Sync: LX200, encoders or the guider
};

// What the window shows for the current object.
struct IdentifyView {
  std::string caption;
  std::vector<std::string> lines;
  std::string ra, dec, azimuth, altitude, magnitude;
  std::string rises, transits, sets;  // whole lines; empty when not shown
  std::string moreCaption;            // "3 more"
  bool precessEnabled = false;
  bool imageEnabled = false;
  bool notesEnabled = false;
  bool scopeEnabled = false;
  bool syncEnabled = false;
};

// Top-left corner of the window: in the screen corner diagonally opposite the quadrant of
// the click, 35 pixels from the edges (10 on screens at most 640 wide), 10 from the top
// when it goes to the top right.
struct WindowOrigin {
  int x = 0;
  int y = 0;
  bool operator==(const WindowOrigin&) const = default;
};
WindowOrigin IdentifyWindowOrigin(int clickX, int clickY, int screenWidth, int screenHeight, int windowWidth,
                                  int windowHeight);

class IdentifyWindow {
public:
  // Shows the first object; at most 50 objects are kept.
  IdentifyWindow(std::vector<PlottedObject> objects, IdentifyContext context);

  std::size_t Count() const { return objects_.size(); }
  std::size_t Shown() const { return shown_; }  // 1-based
  bool Open() const { return open_; }
  const IdentifyView& View() const { return view_; }
  const ObjectDescription& Description() const { return description_; }
  const PlottedObject& ShownObject() const { return objects_[shown_ - 1]; }
  // The selected object: valid while the window is open.
  const SelectedObject& Selected() const { return selected_; }
  // The shown object's J2000.0 place (hours, degrees).
  long double RaJ2000() const { return raJ2000_; }
  long double DecJ2000() const { return decJ2000_; }

  // The default button: the next object; false (and the window closed) after the last.
  bool More();
  // Precess: the place of the chart's date in the position fields; the button disables.
  void Precess();
  // Center: the place the chart is to be centred on (as the chart drew the object); the
  // window closes.
  struct Centre {
    long double raHours = 0;
    long double decDegrees = 0;
  };
  Centre CentreOn();
  // Quit, or any other close.
  void Close();
  // The telescope interface was switched on or off while the window is open.
  void SetTelescope(bool enabled, bool canSync);

  // Image: the next picture to show, or nothing; after the last the button disables.
  std::optional<std::string> NextImage();
  // The viewer could not be started: no more pictures for the rest of the run.
  void DisableImageViewer();
  const std::vector<std::string>& Images() const { return images_; }

  // Notes: appends the heading (for a new file) and the time stamp of the chart to the
  // object's notes file and returns its path; nothing when the file could not be written.
  std::optional<std::string> WriteNotes();
  // The time stamp line of a notes entry for the chart's local time and UT.
  std::string NotesTimeStamp() const;

private:
  void ShowObject();
  void FillRiseSet();

  std::vector<PlottedObject> objects_;
  IdentifyContext context_;
  std::size_t shown_ = 1;
  bool open_ = true;
  IdentifyView view_;
  ObjectDescription description_;
  SelectedObject selected_;
  long double raJ2000_ = 0, decJ2000_ = 0;
  long double raOfDate_ = 0, decOfDate_ = 0;
  std::vector<std::string> images_;
  std::size_t nextImage_ = 0;
  // Rising and setting of the bodies keep their own caches, so that the chart's next
  // places are computed for its own instant.
  std::unique_ptr<PlanetCache> planetCache_ = std::make_unique<PlanetCache>();
  std::unique_ptr<SunMoonCache> sunMoonCache_ = std::make_unique<SunMoonCache>();
};

}  // namespace yot
