// yot gsc-index: make the region index "REGIONS.YOT" from a copy of the Guide Star
// Catalog's CD.
//
//   yot gsc-index DIR [OUTPUT]   DIR holds TABLES/REGIONS.TBL (or names the table itself);
//                                OUTPUT defaults to REGIONS.YOT in the current directory
#include <QTextStream>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "catalog/gsc_index.h"
#include "cli/commands.h"

namespace yot::cli {

namespace {

int RunGscIndex(const QStringList& args) {
  QTextStream err(stderr);
  // Asked for, the usage is an answer (standard output, status 0); a wrong call gets it
  // as the error it is.
  const bool asked = args.size() == 2 && (args[1] == QStringLiteral("--help") || args[1] == QStringLiteral("-h"));
  if (asked || args.size() < 2 || args.size() > 3) {
    QTextStream out(asked ? stdout : stderr);
    out << "Usage: " << args.value(0) << " DIR [OUTPUT]\n"
        << "Builds REGIONS.YOT from the region table DIR/TABLES/REGIONS.TBL of a Guide Star Catalog copy.\n";
    return asked ? 0 : 2;
  }
  const std::filesystem::path table = FindGscRegionTable(args[1].toStdString());
  if (table.empty()) {
    err << args[0] << ": no TABLES/REGIONS.TBL under " << args[1] << "\n";
    return 1;
  }
  std::ifstream in(table, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    err << args[0] << ": cannot read " << QString::fromStdString(table.string()) << "\n";
    return 1;
  }
  GscIndexBuild built = BuildGscRegionIndex(bytes);
  if (!built.ok) {
    err << args[0] << ": " << QString::fromStdString(table.string()) << ": " << QString::fromStdString(built.error)
        << "\n";
    return 1;
  }
  const std::string out = args.size() == 3 ? args[2].toStdString() : std::string(kGscIndexFile);
  const std::vector<std::uint8_t> index = EncodeGscRegionIndex(built.index);
  if (!WriteFileAtomically(out, std::string_view(reinterpret_cast<const char*>(index.data()), index.size()))) {
    err << args[0] << ": cannot write " << QString::fromStdString(out) << "\n";
    return 1;
  }
  QTextStream(stdout) << "wrote " << QString::fromStdString(out) << ": " << kGscRegionCount << " regions\n";
  return 0;
}

}  // namespace

YOT_REGISTER_COMMAND("gsc-index", "make REGIONS.YOT from a Guide Star Catalog copy's region table", RunGscIndex);

}  // namespace yot::cli
