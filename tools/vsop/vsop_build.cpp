// Builds the planetary theory files "PINDEX.YOT" and "PTERMS.YOT" from the full
// VSOP87 series (VSOP87B Earth for record 0, VSOP87D Mercury..Neptune for 1..8).
//
// The series are truncated to a fixed budget of terms. Which terms survive is chosen
// by measuring, against the full series over 1800-2200, the largest error each body
// shows as seen from the Earth, and by shifting terms between bodies until the worst
// body's error is as small as the budget allows. See README.md for the method and
// the achieved error table.
//
//   vsop_build --source DIR --out DIR [--budget N] [--step-days D] [--final-step-days D]
//
// DIR of --source holds VSOP87B.ear and VSOP87D.mer .. VSOP87D.nep in the original
// CDS text format. The tool prints the error table (markdown) on standard output.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 9;
constexpr int kCoords = 3;  // L, B, R
constexpr int kPowers = 6;
constexpr double kArcsecPerRad = 206264.80624709636;

struct Term {
  double A, B, C;
};

struct Record {
  const char* file;
  const char* name;
  int version;           // 2 = VSOP87B, 4 = VSOP87D
  int bodyCode;          // 1 Mercury .. 8 Neptune
  double semiMajorAu;    // converts an angle error into a displacement
  double nearestAu;      // the closest an observed object comes to the Earth (see README)
  double radialFactor;   // share of a radial error that can reach the sky direction
  std::vector<Term> series[kCoords][kPowers];
};

std::vector<Record> MakeRecords() {
  // nearestAu: planets at their closest approach; the Earth of date is the observer of
  // Venus at inferior conjunction; the Earth of J2000 serves comets that pass 0.1 AU away.
  return {
      {"VSOP87B.ear", "Earth (J2000, comets)", 2, 3, 1.0, 0.1, 1.0, {}},
      {"VSOP87D.mer", "Mercury", 4, 1, 0.387, 0.55, 1.0, {}},
      {"VSOP87D.ven", "Venus", 4, 2, 0.723, 0.26, 1.0, {}},
      {"VSOP87D.ear", "Earth (of date)", 4, 3, 1.0, 0.26, 1.0, {}},
      {"VSOP87D.mar", "Mars", 4, 4, 1.524, 0.37, 1.0 / 1.524, {}},
      {"VSOP87D.jup", "Jupiter", 4, 5, 5.203, 3.95, 1.0 / 5.203, {}},
      {"VSOP87D.sat", "Saturn", 4, 6, 9.555, 8.0, 1.0 / 9.555, {}},
      {"VSOP87D.ura", "Uranus", 4, 7, 19.22, 17.3, 1.0 / 19.22, {}},
      {"VSOP87D.nep", "Neptune", 4, 8, 30.11, 28.8, 1.0 / 30.11, {}},
  };
}

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "vsop_build: " << message << "\n";
  std::exit(1);
}

// Columns are counted from 1 as in the format description.
std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
  if (line.size() < to) return {};
  return line.substr(from - 1, to - from + 1);
}

double ParseReal(const std::string& text, const std::string& where) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value)) Fail("bad number '" + text + "' in " + where);
  while (*end == ' ') ++end;
  if (*end != '\0') Fail("bad number '" + text + "' in " + where);
  return value;
}

int ParseDigit(const std::string& line, std::size_t column, const std::string& where) {
  if (line.size() < column || line[column - 1] < '0' || line[column - 1] > '9')
    Fail("missing digit in column " + std::to_string(column) + " of " + where);
  return line[column - 1] - '0';
}

void ReadRecord(const std::string& directory, Record& record) {
  std::string path = directory + "/" + record.file;
  std::ifstream in(path);
  if (!in) Fail("cannot open " + path);
  std::string line;
  int lineNumber = 0;
  int coord = -1, power = -1, remaining = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::string where = path + " line " + std::to_string(lineNumber);
    if (line.rfind(" VSOP87", 0) == 0) {
      if (remaining != 0) Fail("series ends early before " + where);
      if (ParseDigit(line, 18, where) != record.version) Fail("wrong version in " + where);
      coord = ParseDigit(line, 42, where) - 1;
      power = ParseDigit(line, 60, where);
      if (coord < 0 || coord >= kCoords || power >= kPowers) Fail("bad series header in " + where);
      remaining = static_cast<int>(ParseReal(Columns(line, 61, 67), where));
      if (!record.series[coord][power].empty()) Fail("repeated series in " + where);
      continue;
    }
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (remaining <= 0) Fail("term outside a series in " + where);
    if (ParseDigit(line, 2, where) != record.version || ParseDigit(line, 3, where) != record.bodyCode ||
        ParseDigit(line, 4, where) != coord + 1 || ParseDigit(line, 5, where) != power)
      Fail("term does not match its series header in " + where);
    Term term{ParseReal(Columns(line, 80, 97), where), ParseReal(Columns(line, 98, 111), where),
              ParseReal(Columns(line, 112, 131), where)};
    record.series[coord][power].push_back(term);
    --remaining;
  }
  if (remaining != 0) Fail("last series of " + path + " ends early");
  for (auto& coordSeries : record.series)
    for (auto& series : coordSeries)
      std::stable_sort(series.begin(), series.end(),
                       [](const Term& a, const Term& b) { return std::fabs(a.A) > std::fabs(b.A); });
}

// How many of each series' leading terms are kept.
using Selection = std::array<std::array<std::array<int, kPowers>, kCoords>, kRecords>;

struct Grid {
  double tau0 = 0, step = 0;
  int count = 0;
  double Tau(int k) const { return tau0 + step * k; }
};

// Spherical series values of one record at every grid instant.
struct Track {
  std::vector<double> value[kCoords];
};

// Sums the leading `keep` terms of each series over the grid. The cosines advance by
// rotation from one instant to the next and are recomputed exactly every block, so
// that a series costs a few multiplications per term and instant.
Track Evaluate(const Record& record, const std::array<std::array<int, kPowers>, kCoords>& keep,
               const Grid& grid) {
  constexpr int kBlock = 1024;
  Track track;
  std::vector<double> zr, zi, wr, wi, amp;
  std::vector<double> sums(grid.count);
  for (int c = 0; c < kCoords; ++c) {
    track.value[c].assign(grid.count, 0.0);
    for (int j = 0; j < kPowers; ++j) {
      int n = std::min<int>(keep[c][j], static_cast<int>(record.series[c][j].size()));
      if (n <= 0) continue;
      const std::vector<Term>& terms = record.series[c][j];
      amp.resize(n), zr.resize(n), zi.resize(n), wr.resize(n), wi.resize(n);
      for (int t = 0; t < n; ++t) {
        amp[t] = terms[t].A;
        wr[t] = std::cos(terms[t].C * grid.step);
        wi[t] = std::sin(terms[t].C * grid.step);
      }
      for (int start = 0; start < grid.count; start += kBlock) {
        double tau = grid.Tau(start);
        for (int t = 0; t < n; ++t) {
          zr[t] = std::cos(terms[t].B + terms[t].C * tau);
          zi[t] = std::sin(terms[t].B + terms[t].C * tau);
        }
        int end = std::min(grid.count, start + kBlock);
        for (int k = start; k < end; ++k) {
          double s = 0;
#pragma omp simd reduction(+ : s)
          for (int t = 0; t < n; ++t) {
            s += amp[t] * zr[t];
            double r = zr[t] * wr[t] - zi[t] * wi[t];
            zi[t] = zr[t] * wi[t] + zi[t] * wr[t];
            zr[t] = r;
          }
          sums[k] = s;
        }
      }
      for (int k = 0; k < grid.count; ++k) track.value[c][k] += sums[k] * std::pow(grid.Tau(k), j);
    }
  }
  return track;
}

struct Vec {
  double x, y, z;
};
Vec Rect(const Track& t, int k) {
  double l = t.value[0][k], b = t.value[1][k], r = t.value[2][k];
  return {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}
Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Norm(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
double AngleBetween(Vec a, Vec b) {
  Vec c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  double dot = a.x * b.x + a.y * b.y + a.z * b.z;
  return std::atan2(Norm(c), dot);
}

struct BodyError {
  double worst = 0;  // the largest error seen from the Earth, arcseconds
  double own = 0;    // the share of the record's own truncation (the Earth of date as observer included)
  double lon = 0, lat = 0, radius = 0;  // heliocentric: l·cos b and b in arcseconds, r in AU
  double worstTau = 0;
};

// Errors of every record against the full series:
//  record 0: the displacement of the Earth seen from 0.1 AU (a close comet);
//  record 3: the Sun's geocentric direction;
//  planets: the geocentric direction, with the truncated Earth of date as observer.
std::array<BodyError, kRecords> Measure(const std::vector<Track>& full, const std::vector<Track>& cut,
                                        const Grid& grid) {
  std::array<BodyError, kRecords> errors{};
  for (int k = 0; k < grid.count; ++k) {
    Vec earthFull = Rect(full[3], k), earthCut = Rect(cut[3], k);
    for (int r = 0; r < kRecords; ++r) {
      BodyError& e = errors[r];
      double dl = std::remainder(cut[r].value[0][k] - full[r].value[0][k], 2 * M_PI);
      e.lon = std::max(e.lon, std::fabs(dl * std::cos(full[r].value[1][k])) * kArcsecPerRad);
      e.lat = std::max(e.lat, std::fabs(cut[r].value[1][k] - full[r].value[1][k]) * kArcsecPerRad);
      e.radius = std::max(e.radius, std::fabs(cut[r].value[2][k] - full[r].value[2][k]));
      double figure, own;
      Vec pFull = Rect(full[r], k), pCut = Rect(cut[r], k);
      if (r == 0) {
        figure = own = Norm(Sub(pCut, pFull)) / 0.1 * kArcsecPerRad;
      } else if (r == 3) {
        figure = own = AngleBetween(pFull, pCut) * kArcsecPerRad;
      } else {
        Vec seen = Sub(pFull, earthFull);
        figure = AngleBetween(seen, Sub(pCut, earthCut)) * kArcsecPerRad;
        own = AngleBetween(seen, Sub(pCut, earthFull)) * kArcsecPerRad;
        // The observer's share is charged to the Earth of date.
        errors[3].own = std::max(errors[3].own, AngleBetween(seen, Sub(pFull, earthCut)) * kArcsecPerRad);
      }
      e.own = std::max(e.own, own);
      if (figure > e.worst) {
        e.worst = figure;
        e.worstTau = grid.Tau(k);
      }
    }
  }
  return errors;
}

// Keeps the `budget` terms of largest weighted size. A term's size is the most it can
// move its coordinate over 1800-2200, converted to a displacement seen from the
// body's nearest distance, times the body's weight.
Selection Choose(const std::vector<Record>& records, const std::array<double, kRecords>& weight,
                 int budget) {
  struct Candidate {
    double size;
    int r, c, j;
  };
  std::vector<Candidate> all;
  for (int r = 0; r < kRecords; ++r)
    for (int c = 0; c < kCoords; ++c)
      for (int j = 0; j < kPowers; ++j) {
        const Record& rec = records[r];
        double scale = (c == 2 ? rec.radialFactor : rec.semiMajorAu) / rec.nearestAu * std::pow(0.2, j);
        for (const Term& t : rec.series[c][j]) all.push_back({std::fabs(t.A) * scale * weight[r], r, c, j});
      }
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.size > b.size; });
  Selection keep{};
  for (int i = 0; i < budget && i < static_cast<int>(all.size()); ++i) ++keep[all[i].r][all[i].c][all[i].j];
  return keep;
}

int Total(const Selection& keep) {
  int n = 0;
  for (auto& r : keep)
    for (auto& c : r)
      for (int k : c) n += k;
  return n;
}

std::vector<Track> EvaluateAll(const std::vector<Record>& records, const Selection& keep, const Grid& grid) {
  std::vector<Track> tracks;
  for (int r = 0; r < kRecords; ++r) tracks.push_back(Evaluate(records[r], keep[r], grid));
  return tracks;
}

Grid MakeGrid(double stepDays) {
  // 1800 January 1.0 to 2200 January 1.0.
  const double jdStart = 2378496.5, jdEnd = 2524593.5;
  Grid g;
  g.tau0 = (jdStart - 2451545.0) / 365250.0;
  g.step = stepDays / 365250.0;
  g.count = static_cast<int>((jdEnd - jdStart) / stepDays) + 1;
  return g;
}

void PutI16(std::vector<std::uint8_t>& out, int value) {
  if (value < -32768 || value > 32767) Fail("index value out of range");
  auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  out.push_back(static_cast<std::uint8_t>(u & 0xFF));
  out.push_back(static_cast<std::uint8_t>(u >> 8));
}

void PutDouble(std::vector<std::uint8_t>& out, double value) {
  std::uint64_t bits;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Written to a temporary file in the same directory and renamed over the target.
void WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) Fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename " + temporary + " to " + path);
}

void WriteTheory(const std::string& directory, const std::vector<Record>& records, const Selection& keep) {
  std::vector<std::uint8_t> index, terms;
  int next = 0;
  for (int r = 0; r < kRecords; ++r)
    for (int c = 0; c < kCoords; ++c)
      for (int j = 0; j < kPowers; ++j) {
        int n = keep[r][c][j];
        PutI16(index, next);
        PutI16(index, n);
        for (int t = 0; t < n; ++t) {
          const Term& term = records[r].series[c][j][t];
          PutDouble(terms, term.A);
          PutDouble(terms, term.B);
          PutDouble(terms, term.C);
        }
        next += n;
      }
  WriteAtomically(directory + "/PINDEX.YOT", index);
  WriteAtomically(directory + "/PTERMS.YOT", terms);
}

std::string Fixed(double value, int decimals) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << value;
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, out;
  int budget = 2637;
  double stepDays = 2.0, finalStepDays = 0.5;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail("missing value after " + arg);
      return argv[++i];
    };
    if (arg == "--source") source = value();
    else if (arg == "--out") out = value();
    else if (arg == "--budget") budget = std::atoi(value().c_str());
    else if (arg == "--step-days") stepDays = std::atof(value().c_str());
    else if (arg == "--final-step-days") finalStepDays = std::atof(value().c_str());
    else Fail("unknown argument " + arg);
  }
  if (source.empty() || out.empty()) Fail("usage: vsop_build --source DIR --out DIR [--budget N]");
  if (budget < 1 || budget > 2637) Fail("the budget must be 1..2637 terms");
  if (!(stepDays > 0) || !(finalStepDays > 0)) Fail("steps must be positive");

  std::vector<Record> records = MakeRecords();
  for (Record& r : records) ReadRecord(source, r);

  Selection fullKeep{};
  for (int r = 0; r < kRecords; ++r)
    for (int c = 0; c < kCoords; ++c)
      for (int j = 0; j < kPowers; ++j) fullKeep[r][c][j] = static_cast<int>(records[r].series[c][j].size());

  Grid grid = MakeGrid(stepDays);
  std::vector<Track> full = EvaluateAll(records, fullKeep, grid);

  // Weights are raised for the bodies above the geometric mean error and lowered for
  // those below, until the worst error stops improving.
  std::array<double, kRecords> weight;
  weight.fill(1.0);
  Selection best{};
  double bestWorst = INFINITY;
  std::array<double, kRecords> bestWeight = weight;
  for (int iteration = 0; iteration < 40; ++iteration) {
    Selection keep = Choose(records, weight, budget);
    auto errors = Measure(full, EvaluateAll(records, keep, grid), grid);
    double worst = 0, logMean = 0;
    for (auto& e : errors) worst = std::max(worst, e.worst), logMean += std::log(e.own) / kRecords;
    std::cerr << "iteration " << iteration << ": worst " << Fixed(worst, 4) << "\"\n";
    if (worst < bestWorst) bestWorst = worst, best = keep, bestWeight = weight;
    double damping = iteration < 20 ? 0.5 : 0.25;
    for (int r = 0; r < kRecords; ++r) weight[r] *= std::pow(errors[r].own / std::exp(logMean), damping);
  }

  // The shares of a planet and of the observer add up in the planet's place; a local
  // search on the weights then lowers the worst combined error directly.
  auto worstOf = [&](const std::array<double, kRecords>& w, Selection& keep) {
    keep = Choose(records, w, budget);
    double worst = 0;
    for (auto& e : Measure(full, EvaluateAll(records, keep, grid), grid)) worst = std::max(worst, e.worst);
    return worst;
  };
  weight = bestWeight;
  for (double factor : {1.25, 1.1, 1.04}) {
    bool improved = true;
    for (int round = 0; improved && round < 6; ++round) {
      improved = false;
      for (int r = 0; r < kRecords; ++r)
        for (double f : {factor, 1 / factor}) {
          auto trial = weight;
          trial[r] *= f;
          Selection keep;
          double worst = worstOf(trial, keep);
          if (worst < bestWorst) {
            bestWorst = worst, best = keep, weight = bestWeight = trial, improved = true;
            std::cerr << "search: record " << r << " x" << Fixed(f, 3) << " worst " << Fixed(worst, 4) << "\"\n";
          }
        }
    }
  }

  WriteTheory(out, records, best);

  // The table of the chosen truncation on a finer grid.
  Grid fine = MakeGrid(finalStepDays);
  auto errors = Measure(EvaluateAll(records, fullKeep, fine), EvaluateAll(records, best, fine), fine);
  std::cout << "| Record | Body | Terms L/B/R | Max error (\") | Measured as | Own share (\") | l·cos b (\") | b (\") | r (AU) |\n";
  std::cout << "|---|---|---|---|---|---|---|---|---|\n";
  for (int r = 0; r < kRecords; ++r) {
    int n[kCoords] = {0, 0, 0};
    for (int c = 0; c < kCoords; ++c)
      for (int j = 0; j < kPowers; ++j) n[c] += best[r][c][j];
    const char* how = r == 0 ? "displacement seen from 0.1 AU" : r == 3 ? "the Sun from the Earth" : "from the Earth";
    std::cout << "| " << r << " | " << records[r].name << " | " << n[0] << "/" << n[1] << "/" << n[2] << " | "
              << Fixed(errors[r].worst, 3) << " | " << how << " | " << Fixed(errors[r].own, 3) << " | "
              << Fixed(errors[r].lon, 3) << " | "
              << Fixed(errors[r].lat, 3) << " | " << std::scientific << errors[r].radius << std::defaultfloat
              << " |\n";
  }
  std::cout << "\nTerms: " << Total(best) << " of " << budget << "; grid " << finalStepDays << " d.\n";
  std::cout << "\nTerms per series (L tau^0..5 | B | R):\n";
  for (int r = 0; r < kRecords; ++r) {
    std::cout << "- " << r << " " << records[r].name << ":";
    for (int c = 0; c < kCoords; ++c) {
      std::cout << (c ? " |" : "");
      for (int j = 0; j < kPowers; ++j) std::cout << " " << best[r][c][j];
    }
    std::cout << "  (weight " << Fixed(bestWeight[r], 3) << ")\n";
  }
  return 0;
}
