// Labels: constellation names, the simple star names, the star and deep-sky labels
// drawn from the plotted list, and the texts of trail points and the time caption.
#include <algorithm>
#include <cmath>

#include "base/messages.h"
#include "catalog/catalog_files.h"
#include "catalog/sao.h"
#include "chart/chart_renderer.h"
#include "chart/labels.h"
#include "chart/render_context.h"
#include "text/format.h"

namespace yot {

namespace {

// Removes every space, inner ones too, so "NGC 224" becomes "NGC224". Other white space stays.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ') out += ch;
  return out;
}

// Items joined by ",", empty items left out.
class ItemLine {
public:
  // The comma goes in before an item and only after earlier text, so a skipped item leaves no
  // stray or doubled comma: "45", "" and "HR7" give "45,HR7".
  void Add(const std::string& item) {
    if (item.empty()) return;
    if (!text_.empty()) text_ += ',';
    text_ += item;
  }
  const std::string& Text() const { return text_; }

private:
  std::string text_;
};

}  // namespace

std::string MagnitudeWithoutPoint(long double magnitude) {
  return std::to_string(std::llround(magnitude * 10));
}

// The major size alone picks the unit, so both numbers share it: 90 and 30 give 1.5'x0.5', while
// 60 and 30 stay in seconds. Equal sizes, or a negative minor size, give a single number.
std::string SizeText(int majorArcsec, int minorArcsec) {
  const bool minutes = majorArcsec > 60;
  auto one = [minutes](int v) {
    return minutes ? Format("%.1f'", v / 60.0) : Format("%d\"", v);
  };
  if (majorArcsec == minorArcsec || minorArcsec < 0) return one(majorArcsec);
  return one(majorArcsec) + "x" + one(minorArcsec);
}

// The caller must pass the time already in the scale to be shown: TrailTimeInUt converts nothing
// here, it only forces the 24-hour form and adds the suffix. The blank written after the date is
// trimmed at the end when no time follows.
std::string TrailLabelText(const SettingsRecord& s, const DateTime& t) {
  std::string text;
  if (s.TrailDateLabel) {
    if (s.TrailDateMonthDayOnly) {
      // Month and day take the first two places and a dummy 0 the third. Cutting at the last '/'
      // drops the dummy, and one leading zero is then removed.
      std::string md = DateToText(t.Month, t.Day, 0);
      md = md.substr(0, md.rfind('/'));
      if (!md.empty() && md[0] == '0') md.erase(0, 1);
      text += md;
    } else {
      text += DateToText(t.Year % 100, t.Month, t.Day);
    }
    text += ' ';
  }
  if (s.TrailTimeLabel) {
    // Seconds are dropped: 21:30:45 gives 21.5.
    const long double hours = t.Hour + t.Minute / 60.0L;
    const bool h24 = s.TrailTimeInUt || s.Use24Hour;
    std::string time = h24 ? ClockTime24(hours) : ClockTime12(hours);
    if (s.TrailTimeHourOnly) {
      if (h24) {
        time = time.substr(0, 2) + "h";
      } else {
        // The hour is taken from the first two characters and the marker from the sixth on, so a
        // text laid out as 09:30pm becomes 9pm. A change in the layout ClockTime12 returns would
        // break this.
        std::string marker = time.size() > 5 ? time.substr(5) : std::string();
        time = time.substr(0, 2);
        if (!time.empty() && time[0] == '0') time.erase(0, 1);
        time += marker;
      }
    }
    text += time;
    if (s.TrailTimeInUt) text += " " + std::string(Message(33));
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string BuildTimeCaption(const SettingsRecord& s, const DateTime& universalTime) {
  if (!s.TrailDateLabel && !s.TrailTimeLabel) return {};
  // Picks the time that matches the suffix TrailLabelText will add, as that function cannot tell
  // which scale it was given.
  std::string caption = TrailLabelText(s, s.TrailTimeInUt ? universalTime : s.ChartTime());
  if (caption.size() > 40) caption.resize(40);
  return caption;
}

void ChartRenderer::DrawConstellationLabels(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LabelsOn || !s.LinesOn || !LabelOn(s, LabelConstellations) ||
      !(s.ShowConstellationLines || s.ShowBoundaries) || !c.LabelsZoomRule() || !c.sources.catalogues)
    return;
  const auto& labels = c.sources.catalogues->labels;
  // LabelFont both selects the font and returns half its height, so it must run before the
  // drawing. With bottom alignment, adding the half to y centres the text on the point's height.
  const std::int32_t half = c.LabelFont(1);
  c.surface.SetTextColour(c.C(ColourConstellationLabels));
  c.surface.SetTextAlign(HorizontalAlign::Centre, VerticalAlign::Bottom);
  Projected p;
  // The label table is shared with the star names, each layer having its own index range. The size
  // test covers a table shorter than that range.
  for (int i = kFirstConstellationLabel; i <= kLastConstellationLabel && i < int(labels.size()); ++i) {
    const SkyPoint point = labels[i].Point();
    if (!c.g.box.Passes(point) || !InHemisphere(c.g, point.dec)) continue;
    p = Project(c.g, point, true);
    if (!p.visible || !InRect(c.g.chartRect, p.x, p.y)) continue;
    c.surface.TextOut(p.x, p.y + half, labels[i].Text.Str());
  }
}

void ChartRenderer::DrawSimpleStarLabels(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LabelsOn || !LabelOn(s, LabelStarNames) || !s.StarsOn || !c.LabelsZoomRule() || !c.sources.catalogues)
    return;
  const auto& labels = c.sources.catalogues->labels;
  const std::int32_t half = c.LabelFont(2);
  c.surface.SetTextColour(c.C(ColourStarDeepSkyLabels));
  c.surface.SetTextAlign(HorizontalAlign::Left, VerticalAlign::Bottom);
  Projected p;
  for (int i = kFirstStarLabel; i <= kLastStarLabel && i < int(labels.size()); ++i) {
    const SkyPoint point = labels[i].Point();
    if (!CullPoint(c.g, point, p)) continue;
    if (!InRect(c.g.chartRect, p.x, p.y)) continue;
    // The text starts right of the star, by 8 pixels or, when page is set, by LabelGap.
    c.surface.TextOut(p.x + (c.page ? c.LabelGap() : 8), p.y + half, labels[i].Text.Str());
  }
}

// Labels only what plotted_ already holds, so the layers that fill the list must run first.
// Positions come from the entries and nothing is projected again.
void ChartRenderer::DrawObjectLabels(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LabelsOn || !c.LabelsZoomRule() || c.g.fieldDegrees > s.LabelMaxField.Value() || plotted_.Count() == 0)
    return;
  bool starOption = false, deepSkyOption = false;
  // Any one option of the range is enough. The loops rely on the star options, and likewise the
  // deep-sky options, having consecutive values.
  for (int o = LabelStarNames; o <= LabelStarColour; ++o) starOption = starOption || s.LabelOptions[o];
  for (int o = LabelDeepSkyName; o <= LabelDeepSkyClass; ++o) deepSkyOption = deepSkyOption || s.LabelOptions[o];
  const long double starLimit = s.StarLabelMagLimit, deepLimit = s.DeepSkyLabelMagLimit;

  // Font halves are measured once; selecting a font per line keeps them apart.
  const std::int32_t h2 = c.LabelFont(2);
  const std::int32_t h4 = c.LabelFont(4);
  auto nameLine = [&](std::int32_t x, std::int32_t y, const std::string& text, bool greek) {
    if (text.empty()) return;
    if (greek) c.SelectGreek();
    else c.LabelFont(2);
    c.surface.SetTextColour(c.C(ColourStarDeepSkyLabels));
    c.surface.SetTextAlign(HorizontalAlign::Left, VerticalAlign::Bottom);
    c.surface.TextOut(x, y + h2, text);
  };
  // Right alignment makes the data end a gap left of the object, while names run to its right, so
  // the two lines of one object stay apart.
  auto dataLine = [&](std::int32_t x, std::int32_t y, const std::string& text) {
    if (text.empty()) return;
    c.LabelFont(4);
    c.surface.SetTextColour(c.C(ColourExtendedObjectLabels));
    c.surface.SetTextAlign(HorizontalAlign::Right, VerticalAlign::Bottom);
    c.surface.TextOut(x - c.LabelGap(), y + h4, text);
  };

  StarDetailRecord star;
  DeepSkyDetailRecord deep;
  SaoDetailRecord sao;
  for (const PlottedObject& e : plotted_.Entries()) {
    const std::uint16_t kind = std::uint16_t(e.kind);
    // The high byte tells the sort of object and the low byte carries its coded magnitude. For a
    // bright star 0x2046 splits into group 0x20 and low 70, which is 70 / 20 - 2 = 1.5.
    const int group = kind >> 8, low = kind & 0xFF;
    switch (group) {
      case 0x20: {  // bright star
        if (!starOption || !c.sources.starDetails || !c.sources.starDetails->ReadStarDetails(e.index, star)) break;
        if (low / 20.0L - 2 > starLimit) break;
        std::string name;
        bool greek = false;
        // The option decides, not the text: with proper names on, a star that has none gets no
        // designation instead.
        if (LabelOn(s, LabelStarNames)) {
          name = star.ProperName.Str();
        } else if (LabelOn(s, LabelStarBayerFlamsteed)) {
          // Characters four to six hold the letter and the first three the fallback number. The
          // length test matters because substr throws when its start lies past the end.
          const std::string designation = star.Designation.Str();
          const std::string bayer = WithoutBlanks(designation.size() > 3 ? designation.substr(3, 3) : "");
          if (!bayer.empty()) {
            const char code = GreekLetterCode(bayer);
            greek = c.GreekAllowed() && code != 0;
            // A Greek letter is one character code that reads properly only in the Greek font,
            // hence the flag passed on to nameLine.
            name = greek ? std::string(1, code) : bayer;
          } else {
            name = WithoutBlanks(designation.substr(0, std::min<std::size_t>(3, designation.size())));
          }
        }
        nameLine(e.x + c.LabelGap(), e.y, name, greek);
        ItemLine data;
        if (LabelOn(s, LabelStarMagnitude)) data.Add(MagnitudeWithoutPoint(low / 20.0L - 2));
        // The index counts from 0 and the printed number from 1, so entry 0 is HR1.
        if (LabelOn(s, LabelStarYaleNumber)) data.Add("HR" + std::to_string(e.index + 1));
        // A number 0 stands for none: such a star shows no SAO item.
        if (LabelOn(s, LabelStarSaoNumber) && star.Sao.Get() > 0) data.Add("SAO" + std::to_string(star.Sao.Get()));
        if (LabelOn(s, LabelStarHdNumber)) data.Add("HD" + std::to_string(star.Hd.Get()));
        if (LabelOn(s, LabelStarSpectralType)) data.Add(WithoutBlanks(star.SpectralType.Str()));
        if (LabelOn(s, LabelStarColour)) data.Add(Format("%.2f", double(star.BMinusV.Get())));
        dataLine(e.x, e.y, data.Text());
        break;
      }
      case 0x08: {  // SAO star
        // Only these three options have data here, so with all of them off the detail record is
        // not read.
        if (!(LabelOn(s, LabelStarSaoNumber) || LabelOn(s, LabelStarMagnitude) || LabelOn(s, LabelStarSpectralType)))
          break;
        if (!c.sources.sao || !c.sources.sao->DetailsAvailable() || low / 20.0L - 2 > starLimit) break;
        if (!c.sources.sao->ReadSaoDetails(e.extra, e.index, sao)) break;
        ItemLine data;
        if (LabelOn(s, LabelStarMagnitude)) data.Add(MagnitudeWithoutPoint(low / 20.0L - 2));
        if (LabelOn(s, LabelStarSaoNumber) && sao.HasSaoNumber()) data.Add("SAO" + std::to_string(sao.Sao.Get()));
        if (LabelOn(s, LabelStarSpectralType)) data.Add(WithoutBlanks(sao.SpectralType.Str()));
        dataLine(e.x, e.y, data.Text());
        break;
      }
      case 0x10: {  // Guide Star Catalog star
        // Here one step of the low byte is 0.1 magnitude, not 0.05: 140 gives 12.0. A byte thus
        // reaches 23.5 instead of 10.75.
        const long double m = 2.0L * low / 20 - 2;
        if (LabelOn(s, LabelStarMagnitude) && m <= starLimit) dataLine(e.x, e.y, MagnitudeWithoutPoint(m));
        break;
      }
      case 0x80:    // Messier object
      case 0x01: {  // deep-sky file object
        const bool messier = group == 0x80;
        if (!deepSkyOption || (!messier && LabelOn(s, LabelOnlyMessiers)) || !c.sources.catalogues) break;
        std::string name, other, classText;
        int mag10 = 200, size1 = -1, size2 = -1;
        if (messier) {
          // Messier entries count from 1, those of the deep-sky file from 0, so the two range
          // checks differ.
          if (e.index < 1 || e.index > int(c.sources.catalogues->messier.size())) break;
          const MessierRecord& m = c.sources.catalogues->messier[e.index - 1];
          name = m.Name.Str();
          other = m.OtherName.Str();
          classText = m.Class.Str();
          mag10 = m.Mag10;
          size1 = m.MajorSize;
          size2 = m.MinorSize;
        } else {
          if (!c.sources.deepSkyDetails || !c.sources.deepSkyDetails->ReadDeepSkyDetails(e.index, deep)) break;
          if (e.index < 0 || e.index >= int(c.sources.catalogues->deepSky.size())) break;
          name = deep.Name.Str();
          other = deep.OtherName.Str();
          classText = deep.Class.Str();
          // The magnitude comes from the catalogue in memory, the other values from the detail
          // record, so both must be available for this index.
          mag10 = c.sources.catalogues->deepSky[e.index].Mag10;
          size1 = deep.MajorSize;
          size2 = deep.MinorSize;
        }
        if (mag10 / 10.0L > deepLimit) break;
        ItemLine names;
        if (LabelOn(s, LabelDeepSkyName)) names.Add(WithoutBlanks(name));
        if (LabelOn(s, LabelDeepSkyOtherName)) names.Add(WithoutBlanks(other));
        // The name is moved right by the entry's extra plus one pixel instead of LabelGap. For an
        // SAO star the same field helps to find the record.
        nameLine(e.x + e.extra + 1, e.y, names.Text(), false);
        ItemLine data;
        if (LabelOn(s, LabelDeepSkyMagnitude)) {
          const std::string m = Format("%.1f", mag10 / 10.0);
          // A stored 200 stands for an unknown magnitude. It still counts as 20.0 in the limit
          // test above, so the question marks appear only with a limit of at least 20.
          data.Add(m == "20.0" ? "??.?" : m);
        }
        if (LabelOn(s, LabelDeepSkySize) && size1 != -1) data.Add(SizeText(size1, size2));
        if (LabelOn(s, LabelDeepSkyClass)) data.Add(WithoutBlanks(classText));
        dataLine(e.x, e.y, data.Text());
        break;
      }
      case 0x11: {  // user object
        // A low byte of 220 would read as 22 - 2 = 20.0, the same mark for no magnitude, and gets
        // no label. Otherwise 85 gives 6.5.
        if (!deepSkyOption || !LabelOn(s, LabelDeepSkyMagnitude) || low == 220) break;
        const long double m = low / 10.0L - 2;
        if (m <= deepLimit) dataLine(e.x, e.y, Format("%.1Lf", m));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace yot
