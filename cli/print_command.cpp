// yot print: the printed chart of a configuration, written as a vector PDF page with
// its title and legend boxes, the fonts embedded, so that finder charts can be made in
// a script.
//
//   yot print [--config FILE] [--set Name=Value]... [--page A4|Letter|...] [--landscape]
//             [--dpi N] [--data-dir DIR] [--profile FILE.ini] [--list FILE.obj] -o FILE.pdf
//
// With --list, one page for each entry of an object-list file, centred on the object and
// titled with the entry: an observing night's finder charts in one file.
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextStream>

#include <string>
#include <vector>

#include "catalog/object_list.h"
#include "catalog/search.h"
#include "chart/chart_renderer.h"
#include "chart/print_page.h"
#include "cli/chart_inputs.h"
#include "cli/commands.h"
#include "platform/qt/output_file.h"
#include "platform/qt/page_surface.h"
#include "platform/qt/qt_surface.h"

namespace yot::cli {

namespace {

// A page size by its usual name ("A4", "Letter", "Legal" ...), case ignored.
bool PageSizeNamed(const QString& name, QPageSize& size) {
  for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
    const auto pageId = QPageSize::PageSizeId(id);
    if (pageId == QPageSize::Custom) continue;
    if (QPageSize::key(pageId).compare(name, Qt::CaseInsensitive) == 0 ||
        QPageSize::name(pageId).compare(name, Qt::CaseInsensitive) == 0) {
      size = QPageSize(pageId);
      return true;
    }
  }
  return false;
}

// The screen chart of the configuration, drawn off-screen as the window would draw it:
// the page shows the same instant, places and stars as the screen.
void DrawScreenChart(ChartRenderer& renderer, ChartInputs& in) {
  const PixelRect rect = ClientChartRect(in.settings, 1024, 768);
  QImage image(1025, 769, QImage::Format_RGB32);
  qt::QtSurface surface(&image);
  surface.SetGreekFace(in.settings.ScreenFonts[1]);
  surface.SetClipRect(rect);
  const ChartSources sources = in.Sources();
  renderer.Draw(surface, in.settings, sources, *in.astronomy, DrawReason::Full, rect);
}

// One page of the PDF: the screen chart for the settings, then the page from it.
bool PrintOnePage(qt::PageSurface& surface, ChartInputs& in) {
  ChartRenderer screen;
  DrawScreenChart(screen, in);
  surface.SetGreekFace(in.settings.PrinterFonts[1]);
  const ChartSources sources = in.Sources();
  return PrintPage(surface, in.settings, screen, sources, *in.astronomy).ok;
}

// The entry's own text for its page's title: the line before any comment, trimmed.
std::string EntryTitle(const std::string& line) {
  std::string title = line.substr(0, line.find(';'));
  const auto first = title.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  title = title.substr(first, title.find_last_not_of(" \t") - first + 1);
  return title;
}

// One page for each entry found, centred on it and titled with it; an entry that is not
// found is reported and skipped. The number of pages printed, or -1 when one failed.
int PrintObjectList(QPdfWriter& writer, qt::PageSurface& surface, ChartInputs& in, const QString& command, const QString& listPath,
                    const std::vector<ObjectListLine>& entries) {
  const SettingsRecord original = in.settings;
  const SearchSources search{&in.files.catalogues, &in.files.starDetails, &in.files.deepSkyDetails,
                             &in.userObjects};
  int pages = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SearchResult found = SearchObject(entries[i].text, search);
    if (!found.found) {
      Err() << command << ": " << listPath << ": entry " << int(i + 1) << " \""
            << QString::fromLatin1(entries[i].line.c_str()) << "\" was not found; no page for it\n";
      continue;
    }
    in.settings = original;
    in.settings.CentreRa = found.point.ra.units;
    in.settings.CentreDec = found.point.dec.units;
    in.settings.PrintStandardTitle = false;
    in.settings.PrintTitle = EntryTitle(entries[i].line);
    if (pages > 0 && !writer.newPage()) return -1;
    if (!PrintOnePage(surface, in)) return -1;
    ++pages;
  }
  in.settings = original;
  return pages;
}

int RunPrint(const QStringList& args) {
  const QString command = args.value(0);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Prints the chart of a configuration, with its title and legend, to a PDF file."));
  parser.addHelpOption();
  AddChartInputOptions(parser);
  parser.addOption({QStringLiteral("page"), QStringLiteral("Paper size: A4, Letter, Legal, A3 ... (default A4)."),
                    QStringLiteral("SIZE"), QStringLiteral("A4")});
  parser.addOption({QStringLiteral("landscape"), QStringLiteral("Landscape page (default portrait).")});
  parser.addOption({QStringLiteral("dpi"), QStringLiteral("Resolution of the page, 72..2400 (default 600)."),
                    QStringLiteral("N"), QStringLiteral("600")});
  parser.addOption({QStringLiteral("list"),
                    QStringLiteral("Object-list file: one page for each entry, centred on it."),
                    QStringLiteral("FILE.obj")});
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("PDF file to write."),
                    QStringLiteral("FILE")});
  if (const int status = ParseChartCommand(parser, args, command); status >= 0) return status;
  const QString output = parser.value(QStringLiteral("output"));
  if (output.isEmpty()) {
    Err() << command << ": -o FILE.pdf is required\n";
    return 2;
  }
  QPageSize pageSize;
  if (!PageSizeNamed(parser.value(QStringLiteral("page")), pageSize)) {
    Err() << command << ": unknown page size " << parser.value(QStringLiteral("page"))
          << " (A4, Letter, Legal, A3, A5 ...)\n";
    return 2;
  }
  bool dpiOk = false;
  const int dpi = parser.value(QStringLiteral("dpi")).toInt(&dpiOk);
  if (!dpiOk || dpi < 72 || dpi > 2400) {
    Err() << command << ": --dpi must be a whole number from 72 to 2400\n";
    return 2;
  }

  std::vector<ObjectListLine> entries;
  const QString listPath = parser.value(QStringLiteral("list"));
  if (parser.isSet(QStringLiteral("list"))) {
    if (!QFileInfo(listPath).isFile() || !QFileInfo(listPath).isReadable()) {
      Err() << command << ": cannot read the object list " << listPath << "\n";
      return 1;
    }
    entries = ReadObjectList(listPath.toLocal8Bit().toStdString());
    if (entries.empty()) {
      Err() << command << ": the object list " << listPath << " has no entries\n";
      return 1;
    }
  }

  ChartInputs in;
  if (const int status = LoadChartInputs(parser, command, in)) return status;

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("YOT Star Chart"));
    writer.setCreator(QStringLiteral("YOT"));
    writer.setResolution(dpi);
    // The whole sheet is the printable area: the borders of the settings make the margins.
    writer.setPageLayout(QPageLayout(pageSize,
                                     parser.isSet(QStringLiteral("landscape")) ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    // One painter for the whole document: the pages follow one another on it.
    qt::PageSurface surface(&writer);
    if (parser.isSet(QStringLiteral("list"))) {
      const int pages = PrintObjectList(writer, surface, in, command, listPath, entries);
      if (pages < 0) {
        Err() << command << ": a page could not be laid out\n";
        return 1;
      }
      if (pages == 0) {
        Err() << command << ": no entry of " << listPath << " was found; nothing is written\n";
        return 1;
      }
    } else if (!PrintOnePage(surface, in)) {
      Err() << command << ": the page could not be laid out\n";
      return 1;
    }
  }
  if (!qt::WriteOutputFile(output, buffer.data())) {
    Err() << command << ": cannot write " << output << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

YOT_REGISTER_GUI_COMMAND("print", "print the chart of a configuration to a PDF file", RunPrint);

}  // namespace yot::cli
