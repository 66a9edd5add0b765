/*
 * Carries out the commands that centre the chart on a place chosen from a list, typed as text or
 * read from the object-list file, and the command that picks that file. RunSearchCommand sends a
 * command to its handler. A handler typically runs a dialog, turns the answer into a sky point
 * through Search, takes the undo snapshot and leaves the point in ShellState for the next timer
 * tick. The constellation list and the Next and Previous steps set the centre themselves and
 * redraw at once. The object-list commands share objectListPosition, which ties the dialog, the
 * steps and a change of file together.
 */
#include "app/search_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "base/file_io.h"
#include "base/messages.h"
#include "catalog/object_list.h"
#include "dialogs/list_dialog.h"
#include "dialogs/search_dialogs.h"
#include "text/format.h"

namespace yot {

namespace {

// The same nine commands as the cases of RunSearchCommand. A command added to one has to be added
// to the other, or it is either announced and not handled or handled and not announced.
constexpr int kCommands[] = {CmdOnConstellation, CmdOnBrightStar,        CmdOnMessier,
                             CmdDatabaseSearch,  CmdObjectList272,       CmdObjectList273,
                             CmdObjectListNext,  CmdObjectListPrevious,  CmdOnNamedDeepSky};

SearchResult Search(std::string_view text, const SearchCommandServices& services) {
  // The busy callback is optional. It brackets the lookup alone, so it is off again before a
  // warning or another dialog appears.
  if (services.busy) services.busy(true);
  const SearchResult r = SearchObject(text, services.sources);
  if (services.busy) services.busy(false);
  return r;
}

// The search runs at the next timer tick, so that the dialog has gone from the screen
// before the chart is drawn.
void SetPendingCentre(MainWindowLogic& logic, SkyPoint point) {
  ShellState& st = logic.State();
  st.pendingRaHours = point.ra.Hours();
  st.pendingDecDegrees = point.dec.Degrees();
  // Raised after both coordinates are stored, since it is what marks them as ready to use.
  st.pendingCentre = true;
}

// A text handed back by a dialog: normalised, and a leading "\" (Center Scope) taken off.
std::string Normalised(std::string_view text, bool& centreScope) {
  std::string t = SqueezeUpper(text);
  // The mark is looked for after normalising and removed before the search: "\M31" gives "M31"
  // with centreScope true. A lone "\" leaves an empty text.
  centreScope = !t.empty() && t.front() == '\\';
  if (centreScope) t.erase(0, 1);
  return t;
}

// Reached only with a found point, so a failed search leaves the previous undo snapshot in place.
void AfterFind(MainWindowLogic& logic, ShellHost& host, SkyPoint point, bool centreScope) {
  logic.TakeUndoSnapshot();
  SetPendingCentre(logic, point);
  if (centreScope) host.RunCommand(CmdMoveTelescope);
}

void DatabaseSearch(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner, const SearchCommandServices& services) {
  SettingsRecord& s = logic.Settings();
  DatabaseSearchDialog dialog(s.LastSearchText.Str(), host.TelescopeEnabled());
  if (!runner.Run(dialog)) return;
  bool centreScope = false;
  const std::string t = Normalised(dialog.Result(), centreScope);
  // Kept before the search runs, so a text that finds nothing is still offered the next time. The
  // stored text no longer has the "\".
  s.LastSearchText = t;
  const SearchResult r = SearchOrWarn(t, services);
  if (r.found) AfterFind(logic, host, r.point, centreScope);
}

// One of the four lists of the Center menu; the chosen entry's row, -1 when none.
int ChooseFromList(DialogRunner& runner, const char* resource, const char* caption,
                   const std::vector<std::string>& names) {
  ListDialog list(resource, caption, names, {});
  if (!runner.Run(list)) return -1;
  return list.ChosenRow();
}

std::vector<std::string> LabelTexts(const CatalogueData& c, int first, int last) {
  std::vector<std::string> names;
  // Stops at the end of a short label table. Because the list starts at first without gaps, a
  // chosen row plus first is the label's index again.
  for (int i = first; i <= last && i < int(c.labels.size()); ++i) names.push_back(c.labels[std::size_t(i)].Text.Str());
  return names;
}

void OnConstellation(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner, const SearchCommandServices& services) {
  const CatalogueData* c = services.sources.catalogues;
  if (!c) return;
  const int row = ChooseFromList(runner, "CENTERONCONSTELLATION", "Center on Constellation",
                                 LabelTexts(*c, kFirstConstellationLabel, kLastConstellationLabel));
  if (row < 0) return;
  logic.TakeUndoSnapshot();
  const SkyPoint p = c->labels[std::size_t(kFirstConstellationLabel + row)].Point();
  // The label's own units are copied straight into the settings, without a conversion through
  // hours and degrees.
  logic.Settings().CentreRa = p.ra.units;
  logic.Settings().CentreDec = p.dec.units;
  (void)host;
  logic.RedrawChart();
}

void OnBrightStar(MainWindowLogic& logic, DialogRunner& runner, const SearchCommandServices& services) {
  const CatalogueData* c = services.sources.catalogues;
  if (!c) return;
  const int row = ChooseFromList(runner, "CENTERONBRIGHTSTAR", "Center on Bright Star",
                                 LabelTexts(*c, kFirstStarLabel, kLastStarLabel));
  if (row < 0) return;
  logic.TakeUndoSnapshot();
  const LabelRecord& label = c->labels[std::size_t(kFirstStarLabel + row)];
  // With the star details the star's own place; otherwise the label's.
  if (services.sources.starDetails && services.sources.starDetails->IsOpen()) {
    // Uses the search that gives no message: when the star is not found, the chart simply stays
    // where it is.
    const SearchResult r = Search(SqueezeUpper(label.Text.Str()), services);
    if (r.found) SetPendingCentre(logic, r.point);
  } else {
    SetPendingCentre(logic, label.Point());
  }
}

void OnMessier(MainWindowLogic& logic, DialogRunner& runner, const SearchCommandServices& services) {
  std::vector<std::string> names;
  for (int m = 1; m <= 110; ++m) names.push_back("M" + std::to_string(m));
  const int row = ChooseFromList(runner, "CENTERONMESSIEROBJECT", "Center on Messier Object", names);
  if (row < 0) return;
  logic.TakeUndoSnapshot();
  // Rows count from 0 and the names from M1, so row 30 searches for "M31".
  const SearchResult r = Search(names[std::size_t(row)], services);
  if (r.found) SetPendingCentre(logic, r.point);
}

void OnNamedDeepSky(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner, const SearchCommandServices& services) {
  const CatalogueData* c = services.sources.catalogues;
  // The list needs the catalogue names and the search needs the open details, so both are checked
  // before a dialog is shown.
  if (!c || !services.sources.deepSkyDetails || !services.sources.deepSkyDetails->IsOpen()) {
    host.Beep();
    return;
  }
  std::vector<std::string> names;
  for (const DsNameEntry& e : c->dsNames) names.push_back(e.Name.Str());
  const int row = ChooseFromList(runner, "CENTERONNAMEDDS", "Center on Named Deep Sky Object", names);
  if (row < 0) return;
  logic.TakeUndoSnapshot();
  // The user chooses by Name, but the search is given the Designation of the same entry. The list
  // keeps the order of dsNames, so the row is its index.
  const SearchResult r = Search(SqueezeUpper(c->dsNames[std::size_t(row)].Designation.Str()), services);
  if (r.found) SetPendingCentre(logic, r.point);
}

// Next and Previous: the entry after (or before) the last one shown, centred at once.
void StepObjectList(MainWindowLogic& logic, ShellHost& host, bool forward, const SearchCommandServices& services) {
  ShellState& st = logic.State();
  // From position 3, Next asks for 4 and Previous for 2. From 0, Previous asks for 0 again, never
  // for a negative entry.
  const int p = forward ? st.objectListPosition + 1 : std::max(st.objectListPosition - 1, 0);
  const ObjectListEntry e = ReadObjectListEntry(logic.Settings().ObjectListFile.Str(), p);
  if (!e.found) {
    host.Beep();
    return;
  }
  // Moved on before the search, so an entry that cannot be found does not block the list: the next
  // step starts from it.
  st.objectListPosition = e.position;
  const SearchResult r = SearchOrWarn(e.text, services);
  if (!r.found) return;
  logic.TakeUndoSnapshot();
  logic.SetCentre(r.RaHours(), r.DecDegrees(), false);
  st.centreMarker = true;
  logic.RedrawChart();
}

void ObjectFromList(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner, const SearchCommandServices& services) {
  ShellState& st = logic.State();
  const std::string file = logic.Settings().ObjectListFile.Str();
  std::vector<std::string> lines;
  for (const ObjectListLine& l : ReadObjectList(file)) lines.push_back(l.line);
  // Position 0 means no entry shown yet, so the dialog starts on the first one. With an empty list
  // it stays 0.
  if (st.objectListPosition == 0 && !lines.empty()) st.objectListPosition = 1;
  ObjectListDialog dialog(lines, st.objectListPosition, file, host.TelescopeEnabled());
  if (!runner.Run(dialog)) return;
  // Only a positive position is taken over; otherwise the current one stays for Next and Previous.
  if (dialog.ChosenPosition() > 0) st.objectListPosition = dialog.ChosenPosition();
  bool centreScope = false;
  const std::string t = Normalised(dialog.Result(), centreScope);
  const SearchResult r = SearchOrWarn(t, services);
  if (r.found) AfterFind(logic, host, r.point, centreScope);
}

void SelectObjectListFile(MainWindowLogic& logic, ShellHost& host, const SearchCommandServices& services) {
  if (!services.chooseObjectListFile) return;
  const std::string chosen = services.chooseObjectListFile();
  if (chosen.empty()) return;
  // The path keeps its case: on this file system another case names another file. A
  // path longer than the setting holds would name a file that was never chosen.
  const std::string path = FullPath(chosen);
  // A path of exactly kCapacity characters still fits. The check comes before any change, so a
  // refused file leaves the list, its position and the undo snapshot as they were.
  if (path.size() > decltype(SettingsRecord::ObjectListFile)::kCapacity) {
    host.Beep();
    return;
  }
  // The old position means nothing in another file; from 0, Next starts at entry 1.
  logic.State().objectListPosition = 0;
  logic.TakeUndoSnapshot();
  logic.Settings().ObjectListFile = path;
  logic.MarkChanged();
}

}  // namespace

std::span<const int> SearchCommands() { return kCommands; }

SearchResult SearchOrWarn(std::string_view text, const SearchCommandServices& services) {
  const SearchResult r = Search(text, services);
  // Without a message source the failure is silent, and the caller learns of it only from found.
  if (!r.found && services.messages)
    ShowMessage(*services.messages, Message(65), Message(66), {MessageIcon::Information, MessageButtons::Ok});
  return r;
}

// True means that the command belongs here, not that it succeeded: a cancelled dialog or a failed
// search also returns true. False leaves the command to the caller.
bool RunSearchCommand(int command, MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
                      const SearchCommandServices& services) {
  switch (command) {
    case CmdDatabaseSearch: DatabaseSearch(logic, host, runner, services); return true;
    case CmdOnConstellation: OnConstellation(logic, host, runner, services); return true;
    case CmdOnBrightStar: OnBrightStar(logic, runner, services); return true;
    case CmdOnMessier: OnMessier(logic, runner, services); return true;
    case CmdOnNamedDeepSky: OnNamedDeepSky(logic, host, runner, services); return true;
    case CmdObjectList272: SelectObjectListFile(logic, host, services); return true;
    case CmdObjectList273: ObjectFromList(logic, host, runner, services); return true;
    case CmdObjectListNext: StepObjectList(logic, host, true, services); return true;
    case CmdObjectListPrevious: StepObjectList(logic, host, false, services); return true;
    default: return false;
  }
}

}  // namespace yot
