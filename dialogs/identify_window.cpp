/*
 * Steps through the objects found under a click and prepares what the window shows for each.
 * ShowObject is the centre: from objects_[shown_ - 1] it rebuilds the description, the view, the
 * J2000.0 and of-date places, the image list and the selected object. More advances shown_ and
 * calls it again, or closes the window after the last object. The other buttons work on the state
 * ShowObject left behind, and Precess, NextImage and WriteNotes first test their enable flag in
 * view_.
 */
#include "dialogs/identify_window.h"

#include <cmath>
#include <filesystem>

#include "astro/apparent.h"
#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/riseset.h"
#include "base/messages.h"
#include "catalog/identify_files.h"
#include "text/format.h"

namespace yot {

namespace {

std::string M(int id) { return std::string(Message(id)); }

const std::string kUnknownRa = "??:??.?";
const std::string kUnknownDec = std::string("+??") + kDegreeMark + "??";
const std::string kUnknownAzimuth = std::string("???") + kDegreeMark + "??";

}  // namespace

// On a 1024 x 768 screen with a 300 x 200 window the margin is 35. A click at (100, 100) is top
// left, so the window goes to (689, 533); a click at (100, 700) is bottom left and gives (689,
// 10). A click exactly on a centre line counts as right or bottom.
WindowOrigin IdentifyWindowOrigin(int clickX, int clickY, int screenWidth, int screenHeight, int windowWidth,
                                  int windowHeight) {
  const int margin = screenWidth <= 640 ? 10 : 35;
  const bool left = clickX < screenWidth / 2, top = clickY < screenHeight / 2;
  const int farX = screenWidth - windowWidth - margin, farY = screenHeight - windowHeight - margin;
  if (top && left) return {farX, farY};
  if (top) return {margin, farY};
  if (left) return {farX, 10};
  return {margin, margin};
}

IdentifyWindow::IdentifyWindow(std::vector<PlottedObject> objects, IdentifyContext context)
    : objects_(std::move(objects)), context_(std::move(context)) {
  // Objects past the fiftieth are dropped from the end, so the order of the list decides which
  // ones stay.
  if (objects_.size() > kIdentifyMaximum) objects_.resize(kIdentifyMaximum);
  // ShowObject reads objects_[0] at the start, so an empty list must return before it. The view
  // then keeps its defaults, with every button flag off.
  if (objects_.empty()) {
    open_ = false;
    return;
  }
  ShowObject();
}

// Needs shown_ between 1 and the number of objects. The steps build on each other: the description
// comes first, then the two places, then the texts and flags derived from them.
void IdentifyWindow::ShowObject() {
  const PlottedObject& o = objects_[shown_ - 1];
  const SettingsRecord& s = *context_.settings;
  description_ = DescribeObject(o.kind, o.index, o.extra, context_.sources);
  const ObjectDescription& d = description_;
  // Starts from an empty view because FillRiseSet writes only the lines that apply; without the
  // reset, a set or transit line of the previous object would remain.
  view_ = IdentifyView{};
  view_.caption = d.caption;
  view_.lines = d.lines;
  // Counts the objects still to come: with 4 objects and the first shown, the number is 3.
  view_.moreCaption = std::to_string(objects_.size() - shown_) + " " + M(153);

  // The place as drawn, its J2000.0 form and its form of the chart's date.
  const long double year = DecimalYear(context_.chartUt);
  raJ2000_ = d.raHours;
  decJ2000_ = d.decDegrees;
  // The qualified name is needed because the member function Precess hides the namespace function
  // here. The call changes its arguments in place, so raJ2000_ and decJ2000_ hold the converted
  // place afterwards.
  if (d.placeOfDate) ::yot::Precess(raJ2000_, decJ2000_, year, 2000.0L);
  // The of-date place is derived from copies of the J2000.0 place, whichever frame the object was
  // drawn in, so both pairs are filled for every object.
  raOfDate_ = raJ2000_;
  decOfDate_ = decJ2000_;
  ::yot::Precess(raOfDate_, decOfDate_, 2000.0L, year);

  if (d.positionKnown) {
    // The fields start with the place as drawn, not the J2000.0 one; the Precess button later
    // swaps in the of-date values.
    view_.ra = d.secondsFormat ? HoursToHms(d.raHours) : HoursToHm(d.raHours);
    view_.dec = d.secondsFormat ? DegreesToDms(d.decDegrees) : DegreesToDm(d.decDegrees);
    const HorizontalPlace h =
        EquatorialToHorizontal(d.raHours, d.decDegrees, context_.chartUt, s.Latitude, s.Longitude, SwitchesOf(s));
    view_.azimuth = AzimuthToDm(h.AzimuthDegrees);
    view_.altitude = DegreesToDm(h.AltitudeDegrees);
    view_.magnitude = MagnitudeText(d.magnitude);
    FillRiseSet();
  } else {
    view_.ra = kUnknownRa;
    view_.dec = kUnknownDec;
    view_.azimuth = kUnknownAzimuth;
    view_.altitude = kUnknownDec;
    view_.magnitude = MagnitudeText(d.magnitude);
  }

  // A solar-system place of the date is already what Precess would show.
  view_.precessEnabled = d.positionKnown && !(d.solarSystem && !s.PrecessToDisplay);
  // One name is enough, since WriteNotes falls back to the secondary name when the primary is
  // empty.
  view_.notesEnabled = !d.primaryName.empty() || !d.secondaryName.empty();
  images_ = context_.imageViewerEnabled ? FindImageFiles(context_.imageDirs, d.primaryName, d.secondaryName)
                                        : std::vector<std::string>{};
  nextImage_ = 0;
  view_.imageEnabled = context_.imageViewerEnabled && !images_.empty();
  // Passes the stored switches back in to recompute the two telescope flags for the new object. It
  // has to follow the reset of view_ and the new description_, because it writes the one and reads
  // the other.
  SetTelescope(context_.telescopeEnabled, context_.telescopeCanSync);

  // The telescope takes J2000.0 places only: a body drawn in the frame of the date is
  // handed over precessed back to 2000.0.
  selected_ = SelectedObject{};
  selected_.name = d.selectedName;
  selected_.raHours = raJ2000_;
  selected_.decDegrees = decJ2000_;
  selected_.valid = d.positionKnown;
}

void IdentifyWindow::FillRiseSet() {
  const SettingsRecord& s = *context_.settings;
  const ObjectDescription& d = description_;
  const DateTime date = s.ChartTime();
  RiseSetTimes t;
  bool known = true;
  switch (d.riseSet) {
    case RiseSetMethod::Fixed:
      t = FixedObjectRiseSet(raJ2000_, decJ2000_, date, s.Latitude, s.Longitude, s.TimeZone, 0, s);
      break;
    case RiseSetMethod::Body:
      if (context_.theory) {
        const EphemerisContext e{s, *context_.theory, *planetCache_, *sunMoonCache_};
        t = BodyRiseSet(date, s.Latitude, s.Longitude, s.TimeZone, d.body, d.diameterDegrees, e);
      } else {
        // Without a theory t is never computed, so clock() must print question marks instead of
        // its hours.
        known = false;
      }
      break;
    case RiseSetMethod::Moon:
      t = MoonRiseSet(date, s.Latitude, s.Longitude, s.TimeZone, s.DaylightSaving);
      break;
  }
  const auto clock = [&](long double hours) {
    if (!known || !std::isfinite(hours)) return std::string(" ??:??");
    return s.Use24Hour ? ClockTime24(hours) : ClockTime12(hours);
  };
  // The Moon's hour-by-hour search gives no transit.
  if (d.riseSet != RiseSetMethod::Moon) view_.transits = "Transits at " + clock(t.Transit);
  // An object that never sets or never rises gets one line, and view_.sets stays empty. The Moon
  // can miss just one event on a date, so its two flags still give the time of the other.
  switch (t.Flag) {
    case RiseSetNormal:
      view_.rises = M(154) + " " + clock(t.Rise);
      view_.sets = M(155) + " " + clock(t.Set);
      break;
    case RiseSetNeverSets: view_.rises = M(156); break;
    case RiseSetNeverRises: view_.rises = M(157); break;
    case MoonNoRise:
      view_.rises = M(158);
      view_.sets = M(155) + " " + clock(t.Set);
      break;
    case MoonNoSet:
      view_.rises = M(154) + " " + clock(t.Rise);
      view_.sets = M(159);
      break;
  }
}

// With 3 objects the third call closes the window and returns false. Nothing sets open_ back to
// true, so later calls return false as well.
bool IdentifyWindow::More() {
  if (!open_) return false;
  if (shown_ >= objects_.size()) {
    Close();
    return false;
  }
  ++shown_;
  ShowObject();
  return true;
}

// Replaces the two position texts and nothing else: azimuth, altitude, description_ and selected_
// keep their values, so CentreOn still returns the place as drawn. A second press does nothing
// until ShowObject sets the flag again for another object.
void IdentifyWindow::Precess() {
  if (!view_.precessEnabled) return;
  const bool seconds = description_.secondsFormat;
  view_.ra = seconds ? HoursToHms(raOfDate_) : HoursToHm(raOfDate_);
  view_.dec = seconds ? DegreesToDms(decOfDate_) : DegreesToDm(decOfDate_);
  view_.precessEnabled = false;
}

IdentifyWindow::Centre IdentifyWindow::CentreOn() {
  const Centre c{description_.raHours, description_.decDegrees};
  Close();
  return c;
}

// The view and description stay readable after closing; only the open state and the validity of
// the selection change.
void IdentifyWindow::Close() {
  open_ = false;
  selected_.valid = false;
}

// The switches are kept in context_ so that ShowObject can apply them to the next object too. Both
// buttons also need a known position.
void IdentifyWindow::SetTelescope(bool enabled, bool canSync) {
  context_.telescopeEnabled = enabled;
  context_.telescopeCanSync = canSync;
  view_.scopeEnabled = enabled && description_.positionKnown;
  view_.syncEnabled = canSync && description_.positionKnown;
}

// With two files the first call returns the first and leaves the button on; the second returns the
// last and turns it off.
std::optional<std::string> IdentifyWindow::NextImage() {
  if (!view_.imageEnabled || nextImage_ >= images_.size()) return std::nullopt;
  const std::string file = images_[nextImage_++];
  if (nextImage_ >= images_.size()) view_.imageEnabled = false;
  return file;
}

// Clearing the switch in context_ as well makes ShowObject skip the file search for the objects
// that follow.
void IdentifyWindow::DisableImageViewer() {
  context_.imageViewerEnabled = false;
  view_.imageEnabled = false;
}

std::string IdentifyWindow::NotesTimeStamp() const {
  const SettingsRecord& s = *context_.settings;
  const auto stamp = [&s](const DateTime& t) {
    // Hours and minutes become decimal hours, 18:30 giving 18.5; seconds are left out. The
    // two-digit year stays in 0..99 even for negative years: -44 gives 56, and 2024 gives 24.
    const long double hours = t.Hour + t.Minute / 60.0L;
    // With the am/pm clock the year is written with two digits.
    const int year = s.Use24Hour ? t.Year : ((t.Year % 100) + 100) % 100;
    return DateToText(year, t.Month, t.Day) + " " + (s.Use24Hour ? ClockTime24(hours) : ClockTime12(hours));
  };
  return M(s.DaylightSaving ? 367 : 32) + ": " + stamp(s.ChartTime()) + " (" + M(33) + ": " +
         stamp(context_.chartUt) + ")";
}

std::optional<std::string> IdentifyWindow::WriteNotes() {
  if (!view_.notesEnabled) return std::nullopt;
  const ObjectDescription& d = description_;
  const std::string path =
      NotesFilePath(context_.notesDir, d.primaryName.empty() ? d.secondaryName : d.primaryName);
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  // Tested before the append, since afterwards the file would exist and the heading would be left
  // out. With ec passed in, a failed test does not throw but counts as a new file.
  const bool newFile = !std::filesystem::exists(path, ec);
  if (!AppendNotes(path, NotesEntry(newFile, d.primaryName, d.secondaryName, NotesTimeStamp()))) return std::nullopt;
  return path;
}

}  // namespace yot
