#include "astro/planets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "astro/calendar.h"
#include "astro/coordinates.h"

namespace yot {

// ---------------------------------------------------------------------------
// Constants of the planets.

const long double kSemiDiameterAt1Au[10] = {959.63L, 3.36L,  8.34L,  0.0L,   4.68L,
                                            98.44L,  82.73L, 35.02L, 33.50L, 2.07L};
const long double kMagnitudeAt1Au[10] = {0.0L,   -0.42L, -4.40L, 0.0L,   -1.52L,
                                         -9.40L, -8.88L, -7.19L, -6.87L, -1.00L};

// Mean elements of 1990 January 0.0 (Pluto 1988.0).
const PlanetElements kPlanetElements[10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0.240852L, 60.750646L, 77.299833L, 0.205633L, 0.387099L, 7.00454L, 48.21274L, 6.74L, -0.42L},
    {0.615211L, 88.455855L, 131.430236L, 0.006778L, 0.723332L, 3.394535L, 76.58982L, 16.92L, -4.4L},
    {1.00004L, 99.403308L, 102.768413L, 0.016713L, 1.0L, 0.0L, 0.0L, 0.0L, 0.0L},
    {1.880932L, 240.739474L, 335.874939L, 0.093396L, 1.523688L, 1.849736L, 49.480308L, 9.36L, -1.52L},
    {11.863075L, 90.638185L, 14.170747L, 0.048482L, 5.202561L, 1.303613L, 100.353142L, 196.94L, -9.4L},
    {29.471362L, 287.690033L, 92.861407L, 0.055581L, 9.554747L, 2.48898L, 113.576139L, 165.6L, -8.88L},
    {84.039492L, 271.063148L, 172.884833L, 0.046321L, 19.21814L, 0.773059L, 73.926961L, 65.8L, -7.19L},
    {164.79246L, 282.349556L, 48.009758L, 0.009003L, 30.10957L, 1.770646L, 131.670599L, 62.2L, -6.87L},
    {246.7727L, 221.4127L, 224.133L, 0.24624L, 39.3414L, 17.142L, 110.144L, 8.2L, -1.0L},
};

namespace {

// The obliquity of J2000.0 used with the J2000.0 Earth and Pluto (23.4392911°).
constexpr long double kObliquityJ2000 = 0.4090928042028281L;
// Seconds per Julian century: T + ΔT/this is the instant in Terrestrial Time.
constexpr long double kSecondsPerCentury = 3155760000.0L;

long double Radians(long double degrees) { return degrees / DegPerRad; }

// Sine and cosine through double precision, 1e-16 relative, for the rotations of this
// file: the extended-precision functions cost twenty times as much for nothing the
// places can show.
long double FastSin(long double x) { return std::sin(static_cast<double>(x)); }
long double FastCos(long double x) { return std::cos(static_cast<double>(x)); }

// ---------------------------------------------------------------------------
// Reading the theory files.

std::string JoinPath(const std::string& directory, const char* name) {
  if (directory.empty()) return name;
  char last = directory.back();
  if (last == '/' || last == '\\') return directory + name;
  return directory + "/" + name;
}

TheoryLoadResult Failure(const char* file, std::string reason) {
  TheoryLoadResult result;
  result.File = file;
  result.Reason = std::move(reason);
  return result;
}

double ReadDouble(const unsigned char* p) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

TheoryLoadResult LoadPlanetTheoryFiles(const std::string& programDirectory, PlanetTheory& theory) {
  theory = PlanetTheory{};
  const char* kIndexName = "PINDEX.YOT";
  const char* kTermsName = "PTERMS.YOT";

  std::ifstream indexFile(JoinPath(programDirectory, kIndexName), std::ios::binary);
  if (!indexFile) return Failure(kIndexName, "cannot be opened");
  std::ifstream termsFile(JoinPath(programDirectory, kTermsName), std::ios::binary);
  if (!termsFile) return Failure(kTermsName, "cannot be opened");

  PlanetTheory loaded;
  loaded.Terms.assign(kMaxTheoryTerms + 1, TheoryTerm{});
  int next = 1;  // the next free term slot
  for (int record = 0; record < kTheoryRecords; ++record) {
    unsigned char bytes[kTheoryIndexRecordBytes];
    if (!indexFile.read(reinterpret_cast<char*>(bytes), sizeof bytes))
      return Failure(kIndexName, "is short: record " + std::to_string(record) + " of 9 is missing");
    auto& entries = loaded.Index[record];
    for (int c = 0; c < kTheoryCoordinates; ++c)
      for (int j = 0; j < kTheoryPowers; ++j) {
        const unsigned char* p = bytes + 4 * (c * kTheoryPowers + j);
        entries[c][j].First = ReadI16(p);
        entries[c][j].Count = ReadI16(p + 2);
      }
    const int g = entries[0][0].First;
    if (g < 0) return Failure(kIndexName, "record " + std::to_string(record) + " starts before the first term");
    const int shift = next - g - 1;
    termsFile.clear();
    if (!termsFile.seekg(static_cast<std::streamoff>(g) * kTheoryTermRecordBytes))
      return Failure(kTermsName, "cannot be positioned at term " + std::to_string(g));
    int readForRecord = 0;
    for (int c = 0; c < kTheoryCoordinates; ++c)
      for (int j = 0; j < kTheoryPowers; ++j) {
        TheoryIndexEntry& entry = entries[c][j];
        // The terms are read one after the other, so a series that claims to start
        // elsewhere would be summed from the wrong terms: the index is corrupt.
        if (entry.Count > 0 && entry.First != g + readForRecord)
          return Failure(kIndexName, "record " + std::to_string(record) +
                                         " has a series that does not follow the one before");
        for (int t = 0; t < entry.Count; ++t) {
          if (next > kMaxTheoryTerms)
            return Failure(kTermsName, "holds more than 2637 terms for the index");
          unsigned char term[kTheoryTermRecordBytes];
          if (!termsFile.read(reinterpret_cast<char*>(term), sizeof term))
            return Failure(kTermsName, "is short: term " + std::to_string(g + readForRecord) + " is missing");
          TheoryTerm& slot = loaded.Terms[next];
          slot.A = ReadDouble(term);
          slot.B = ReadDouble(term + 8);
          slot.C = ReadDouble(term + 16);
          if (!std::isfinite(slot.A) || !std::isfinite(slot.B) || !std::isfinite(slot.C))
            return Failure(kTermsName, "term " + std::to_string(g + readForRecord) + " is not a number");
          ++next;
          ++readForRecord;
        }
        entry.First = static_cast<std::int16_t>(entry.First + shift);
      }
  }
  for (std::vector<double>* row : {&loaded.TermA, &loaded.TermB, &loaded.TermC})
    row->assign(loaded.Terms.size() + kTheoryRowPadding, 0.0);
  for (std::size_t slot = 0; slot < loaded.Terms.size(); ++slot) {
    loaded.TermA[slot] = loaded.Terms[slot].A;
    loaded.TermB[slot] = loaded.Terms[slot].B;
    loaded.TermC[slot] = loaded.Terms[slot].C;
  }
  loaded.TheoryAvailable = true;
  theory = std::move(loaded);
  return TheoryLoadResult{true, {}, {}};
}

bool LoadPlanetTheory(const std::string& programDirectory, PlanetTheory& theory) {
  return LoadPlanetTheoryFiles(programDirectory, theory).Ok;
}

// ---------------------------------------------------------------------------
// Series.

namespace {

// The sums are built for processors with AVX-512, for those with AVX2 and for all
// others, and chosen when the program loads: the wider registers take eight or four
// cosines at a time. The operations and their order are the same in all, and so are the
// results, bit for bit: no multiply and add is fused into one (AVX-512 has the fused
// form, which rounds once and would move an argument of 10,000 radians by its last bit).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define YOT_SERIES_NO_CONTRACT __attribute__((optimize("fp-contract=off")))
#define YOT_SERIES_CLONES \
  __attribute__((target_clones("avx512f", "avx2", "default"))) YOT_SERIES_NO_CONTRACT
#else
#define YOT_SERIES_NO_CONTRACT
#define YOT_SERIES_CLONES
#endif

// cos x for the series terms, written so that the compiler can evaluate several terms
// at once: x = kπ + r with r in [−π/2, π/2] (π split in two parts, the first with few
// bits so that k·hi is exact), cos x = (−1)^k cos r, and cos r by its Taylor series to
// r^20, whose remainder is below 2e-17. Good to about 1e-15 absolute for the series'
// arguments (|x| up to 1e6).
YOT_SERIES_NO_CONTRACT inline double SeriesCos(double x) {
  constexpr double kInvPi = 0.31830988618379067154;
  constexpr double kPiHi = 3.140625;
  constexpr double kPiLo = 0.00096765358979323846264;
  constexpr double kRound = 6755399441055744.0;  // 1.5·2^52: adding it rounds to an integer
  // (−1)^n/(2n)! for n = 10 down to 0.
  constexpr double kTaylor[11] = {
      4.110317623312165e-19,
      -1.5619206968586225e-16,
      4.779477332387385e-14,
      -1.1470745597729725e-11,
      2.08767569878681e-09,
      -2.755731922398589e-07,
      2.48015873015873e-05,
      -0.001388888888888889,
      0.041666666666666664,
      -0.5,
      1.0};
  const double k = (x * kInvPi + kRound) - kRound;
  const double r = (x - k * kPiHi) - k * kPiLo;
  const double half = (k * 0.5 + kRound) - kRound;
  const double odd = k - 2 * half;  // 0 for even k, ±1 for odd k
  const double z = r * r;
  double p = kTaylor[0];
  p = p * z + kTaylor[1];
  p = p * z + kTaylor[2];
  p = p * z + kTaylor[3];
  p = p * z + kTaylor[4];
  p = p * z + kTaylor[5];
  p = p * z + kTaylor[6];
  p = p * z + kTaylor[7];
  p = p * z + kTaylor[8];
  p = p * z + kTaylor[9];
  p = p * z + kTaylor[10];
  return p * (1 - 2 * odd * odd);
}

}  // namespace

namespace {
YOT_SERIES_CLONES SphericalPosition SumSeries(const PlanetTheory& theory, int record, long double T);
}  // namespace

SphericalPosition SeriesPosition(const PlanetTheory& theory, int record, long double T) {
  if (!theory.TheoryAvailable || record < 0 || record >= kTheoryRecords) return SphericalPosition{};
  if (record != kTheoryEarthJ2000 && record != kTheoryEarthOfDate) return SumSeries(theory, record, T);
  EarthSeriesMemo& memo = theory.EarthMemo[record == kTheoryEarthJ2000 ? 0 : 1];
  if (!memo.Valid || memo.T != T) {
    memo.Place = SumSeries(theory, record, T);
    memo.T = T;
    memo.Valid = true;
  }
  return memo.Place;
}

namespace {

YOT_SERIES_CLONES SphericalPosition SumSeries(const PlanetTheory& theory, int record, long double T) {
  SphericalPosition p;
  const long double tau = T / 10;
  const double tauDouble = static_cast<double>(tau);
  const auto& index = theory.Index[record];
  // The loader lays a record's series one after the other, so the cosines of the whole
  // record are formed in one pass: side by side, and with no block of a short series
  // padded out to full length.
  int lo = kMaxTheoryTerms + 1, hi = 0;
  for (const auto& coordinate : index)
    for (const TheoryIndexEntry& entry : coordinate)
      if (entry.Count > 0) {
        lo = std::min(lo, entry.First + 1);
        hi = std::max(hi, entry.First + 1 + entry.Count);
      }
  const std::size_t rows =
      std::min({theory.TermA.size(), theory.TermB.size(), theory.TermC.size()});
  if (lo < 1 || hi + kTheoryRowPadding > static_cast<int>(rows)) return p;
  const int n = std::max(0, hi - lo);
  const int first = n > 0 ? lo : 0;
  // Each term's cosine and its product with A, side by side; the rows' padding makes up
  // the last step (cos 0 times 0) and is not summed.
  constexpr int kStep = kTheoryRowPadding;
  alignas(64) double cosines[kMaxTheoryTerms + kStep];
  alignas(64) double products[kMaxTheoryTerms + kStep];
  const double* A = theory.TermA.data() + first;
  const double* B = theory.TermB.data() + first;
  const double* C = theory.TermC.data() + first;
  const int padded = (n + kStep - 1) / kStep * kStep;
  for (int t = 0; t < padded; ++t) {
    const double cosine = SeriesCos(B[t] + C[t] * tauDouble);
    cosines[t] = cosine;
    products[t] = A[t] * cosine;
  }

  long double value[kTheoryCoordinates];
  for (int c = 0; c < kTheoryCoordinates; ++c) {
    long double sum = 0;
    long double tauPower = 1;
    for (int j = 0; j < kTheoryPowers; ++j) {
      const TheoryIndexEntry& entry = index[c][j];
      // The arguments and their cosines in double precision are good to 1e-12 radian
      // over the theory's span. Each block of 32 terms is summed in double precision,
      // in four lanes that the processor can run side by side, and the blocks in
      // extended precision. A series leads with its largest term (the mean motion of a
      // longitude's first power is some 26,000 radians a millennium), which is added in
      // extended precision on its own: in double it would lose the twelfth digit; the
      // rest add a few units in the sixteenth digit of their block.
      long double series = 0;
      // An empty series may name any slot: it is not looked at.
      const int offset = entry.Count > 0 ? entry.First + 1 - lo : 0;
      constexpr int kBlock = 32;
      for (int done = 0; done < entry.Count; done += kBlock) {
        const int count = std::min(kBlock, entry.Count - done);
        const double* q = products + offset + done;
        // Lane k takes the terms k, k + 4, k + 8, ... of the block, in that order.
        double l0 = 0, l1 = 0, l2 = 0, l3 = 0;
        int t = 0;
        if (done == 0) {
          series += static_cast<long double>(A[offset]) * cosines[offset];
          if (count > 1) l1 += q[1];
          if (count > 2) l2 += q[2];
          if (count > 3) l3 += q[3];
          t = 4;
        }
        for (; t + 4 <= count; t += 4) {
          l0 += q[t];
          l1 += q[t + 1];
          l2 += q[t + 2];
          l3 += q[t + 3];
        }
        if (t < count) l0 += q[t];
        if (t + 1 < count) l1 += q[t + 1];
        if (t + 2 < count) l2 += q[t + 2];
        series += static_cast<long double>((l0 + l1) + (l2 + l3));
      }
      sum += tauPower * series;
      tauPower *= tau;
    }
    value[c] = sum;
  }
  p.Longitude = Rev2Pi(value[0]);
  p.Latitude = value[1];
  p.Radius = value[2];
  return p;
}

}  // namespace

SphericalPosition PlutoPosition(long double T) {
  const long double J = Radians(34.35L + 3034.9057L * T);
  const long double S = Radians(50.08L + 1222.1138L * T);
  const long double P = Radians(238.96L + 144.96L * T);
  // The sines and cosines in double precision, of the arguments brought within one turn:
  // 1e-16 of the largest term (20 degrees) is far below the series' own truncation.
  const SinCosMultiplesDoubleTable mj = SinCosMultiplesDouble(J, 3);
  const SinCosMultiplesDoubleTable ms = SinCosMultiplesDouble(S, 2);
  const SinCosMultiplesDoubleTable mp = SinCosMultiplesDouble(P, 6);
  double sumL = 0, sumB = 0, sumR = 0;
  for (const PlutoTerm& term : PlutoTerms) {
    double s = 0, c = 1;
    auto add = [&](const SinCosMultiplesDoubleTable& m, int k) {
      const int n = k < 0 ? -k : k;
      const double sk = k < 0 ? -m.Sin[n] : m.Sin[n];
      const double ck = m.Cos[n];
      const double s2 = s * ck + c * sk;
      c = c * ck - s * sk;
      s = s2;
    };
    add(mj, term.J);
    add(ms, term.S);
    add(mp, term.P);
    sumL += term.LonA * s + term.LonB * c;
    sumB += term.LatA * s + term.LatB * c;
    sumR += term.RadA * s + term.RadB * c;
  }
  SphericalPosition p;
  p.Longitude = Rev2Pi(Radians(sumL * 1e-6L + 238.956785L + 144.96L * T));
  p.Latitude = Radians(sumB * 1e-6L - 3.908202L);
  p.Radius = sumR * 1e-7L + 40.7247248L;
  return p;
}

SphericalPosition SunFromEarth(const PlanetTheory& theory, int record, long double T) {
  SphericalPosition earth = SeriesPosition(theory, record, T);
  SphericalPosition sun;
  sun.Longitude = Rev2Pi(earth.Longitude + kPi);
  sun.Latitude = -earth.Latitude;
  sun.Radius = earth.Radius;
  return sun;
}

RectangularPosition SunRectangular(const PlanetTheory& theory, long double T, long double obliquity,
                                   int record) {
  const SphericalPosition sun = SunFromEarth(theory, record, T);
  const long double cosB = FastCos(sun.Latitude);
  const long double X = sun.Radius * cosB * FastCos(sun.Longitude);
  const long double Y = sun.Radius * cosB * FastSin(sun.Longitude);
  const long double Z = sun.Radius * FastSin(sun.Latitude);
  RectangularPosition out;
  if (record == kTheoryEarthJ2000) {
    out.X = X + 0.000000440360L * Y - 0.000000190919L * Z;
    out.Y = -0.000000479966L * X + 0.917482137087L * Y - 0.397776982902L * Z;
    out.Z = 0.397776982902L * Y + 0.917482137087L * Z;
  } else {
    const long double cosE = FastCos(obliquity), sinE = FastSin(obliquity);
    out.X = X;
    out.Y = Y * cosE - Z * sinE;
    out.Z = Y * sinE + Z * cosE;
  }
  return out;
}

namespace {

// Heliocentric ecliptic rectangular coordinates (AU) of a series position, with the
// sines and cosines in double precision: the angles are within one turn, and 1e-16 of
// an AU is far below what the theory holds.
RectangularPosition Rectangular(const SphericalPosition& p) {
  const double cosB = std::cos(static_cast<double>(p.Latitude));
  return {p.Radius * (cosB * std::cos(static_cast<double>(p.Longitude))),
          p.Radius * (cosB * std::sin(static_cast<double>(p.Longitude))),
          p.Radius * std::sin(static_cast<double>(p.Latitude))};
}

// The planets of a chart are all seen from the Earth of one instant: its rectangular
// coordinates are kept for the last Earth (a value of that place alone).
const RectangularPosition& RectangularEarth(const SphericalPosition& earth) {
  thread_local SphericalPosition last;
  thread_local RectangularPosition rectangular;
  thread_local bool known = false;
  if (!known || last.Longitude != earth.Longitude || last.Latitude != earth.Latitude ||
      last.Radius != earth.Radius) {
    rectangular = Rectangular(earth);
    last = earth;
    known = true;
  }
  return rectangular;
}

}  // namespace

SphericalPosition GeocentricPosition(const SphericalPosition& body, const SphericalPosition& earth) {
  const RectangularPosition b = Rectangular(body);
  const RectangularPosition& e = RectangularEarth(earth);
  const long double x = b.X - e.X, y = b.Y - e.Y, z = b.Z - e.Z;
  SphericalPosition g;
  g.Radius = std::sqrt(x * x + y * y + z * z);
  g.Longitude = std::atan2(static_cast<double>(y), static_cast<double>(x));
  if (g.Longitude < 0) g.Longitude += kTwoPi;
  g.Latitude = g.Radius > 0 ? std::asin(std::clamp(static_cast<double>(z / g.Radius), -1.0, 1.0)) : 0;
  return g;
}

// ---------------------------------------------------------------------------
// Disk, phase and brightness.

long double IlluminatedFraction(long double r, long double R, long double delta) {
  return ((r * r + delta * delta - R * R) / (2 * r * delta) + 1) / 2;
}

long double PhaseAngle(long double r, long double R, long double delta) {
  return ArcCos((r * r + delta * delta - R * R) / (2 * r * delta));
}

long double PlanetMagnitude(int body, long double r, long double delta, long double phaseAngle,
                            long double saturnDeltaU, long double saturnRingTilt) {
  if (body < 0 || body > kBodyPluto) return 0;
  const long double i = phaseAngle * DegPerRad;
  long double m = kMagnitudeAt1Au[body] + 5 * Log10(r * delta);
  switch (body) {
    case 1:  // Mercury
      m += 0.038L * i - 0.000273L * i * i + 0.000002L * i * i * i;
      break;
    case 2:  // Venus
      m += 0.0009L * i + 0.000239L * i * i - 0.00000065L * i * i * i;
      break;
    case 4:  // Mars
      m += 0.016L * i;
      break;
    case 5:  // Jupiter
      m += 0.005L * i;
      break;
    case kBodySaturn: {
      const long double sinB = SinRadians(saturnRingTilt);
      m += 0.044L * (saturnDeltaU * DegPerRad) - 2.60L * std::fabs(sinB) + 1.25L * sinB * sinB;
      break;
    }
    default:
      break;
  }
  return m;
}

long double SemiDiameter(int body, long double delta) {
  if (body < 0 || body > kBodyPluto) return 0;
  return kSemiDiameterAt1Au[body] / delta;
}

SaturnRing SaturnRingTilt(long double ttCenturies, const SphericalPosition& heliocentric,
                          const SphericalPosition& geocentric) {
  // Each sine and cosine is taken once; the ring only sets a magnitude.
  auto sin = FastSin;
  auto cos = FastCos;
  const long double T = ttCenturies;
  const long double i = Radians(28.075216L - 0.012998L * T + 0.000004L * T * T);
  const long double node = Radians(169.508470L + 1.394681L * T + 0.000412L * T * T);
  const long double lambda = geocentric.Longitude, beta = geocentric.Latitude;
  const long double l = heliocentric.Longitude, b = heliocentric.Latitude, r = heliocentric.Radius;
  const long double sinI = sin(i), cosI = cos(i);
  const long double sinBeta = sin(beta), cosBeta = cos(beta);
  const long double sinLambda = sin(lambda - node), cosLambda = cos(lambda - node);

  SaturnRing ring;
  ring.Tilt = ArcSin(sinI * cosBeta * sinLambda - cosI * sinBeta);
  const long double N = Radians(113.6655L + 0.8771L * T);
  const long double lPrime = l - Radians(0.01759L) / r;
  const long double bPrime = b - Radians(0.000764L) * cos(l - N) / r;
  const long double sinBPrime = sin(bPrime), cosBPrime = cos(bPrime);
  const long double u1 = ArcTan2(sinI * sinBPrime + cosI * cosBPrime * sin(lPrime - node),
                                 cosBPrime * cos(lPrime - node));
  const long double u2 = ArcTan2(sinI * sinBeta + cosI * cosBeta * sinLambda, cosBeta * cosLambda);
  ring.DeltaU = std::fabs(RevPi(u1 - u2));
  return ring;
}

// ---------------------------------------------------------------------------
// High accuracy.

void RefreshPlanetCache(PlanetCache& cache, const PlanetTheory& theory, const DateTime& ut) {
  cache.Date.Year = ut.Year;
  cache.Date.Month = ut.Month;
  cache.Date.Day = static_cast<long double>(ut.Day) + ut.Hour / 24.0L + ut.Minute / 1440.0L;
  cache.JulianDay = JulianDay(cache.Date);
  cache.T = CenturiesSinceJ2000(cache.JulianDay);
  cache.DeltaT = DeltaT(cache.T);
  cache.TerrestrialT = cache.T + cache.DeltaT / kSecondsPerCentury;
  cache.MeanObliquity = MeanObliquity(cache.T);
  const NutationAngles nutation = Nutation(cache.T);
  cache.DeltaPsi = nutation.DeltaPsi;
  cache.DeltaEpsilon = nutation.DeltaEpsilon;
  cache.Earth = SeriesPosition(theory, kTheoryEarthOfDate, cache.T);
  cache.PlanetCacheStale = false;
}

namespace {

// The phase angle (radians) of illuminated fraction k, as ArcCos(2k − 1) with the
// arctangent in double precision: it only sets a magnitude.
long double PhaseAngleOfFraction(long double k) {
  long double x = 2 * k - 1;
  x = x > 1 ? 1 : (x < -1 ? -1 : x);
  if (x == 1) return 0;
  if (x == -1) return kPi;
  return kPi / 2 - std::atan(static_cast<double>(x / std::sqrt(1 - x * x)));
}

// The observer's parallax of a body Δ AU away (8.794″ at 1 AU), when switched on.
void ApplyParallax(BodyPlace& place, const DateTime& ut, long double latitudeDegrees,
                      long double longitudeDegrees, const ApparentSwitches& switches,
                      long double delta) {
  if (switches.ParallaxOn) {
    TopocentricCorrection(ut, latitudeDegrees, longitudeDegrees,
                          (kSolarParallaxRadians / delta) * DegPerRad, place.Ra, place.Dec);
  }
}

}  // namespace

BodyPlace HighAccuracyPlanetPlace(int planet, const DateTime& ut, long double latitudeDegrees,
                                  long double longitudeDegrees, const ApparentSwitches& switches,
                                  const PlanetTheory& theory, PlanetCache& cache) {
  const int b = BodyOfPlanet(planet);
  if (cache.PlanetCacheStale) RefreshPlanetCache(cache, theory, ut);
  const long double T = cache.T;

  SphericalPosition body = SeriesPosition(theory, b, T);
  if (switches.LightTimeOn) {
    const long double delta = GeocentricPosition(body, cache.Earth).Radius;
    body = SeriesPosition(theory, b, T - delta * kLightTimeCenturiesPerAu);
  }
  const SphericalPosition geo = GeocentricPosition(body, cache.Earth);
  const long double delta = geo.Radius;

  EquatorialRadians eq =
      switches.NutationOn
          ? EclipticToEquatorial(geo.Longitude + cache.DeltaPsi, geo.Latitude,
                                 cache.MeanObliquity + cache.DeltaEpsilon)
          : EclipticToEquatorial(geo.Longitude, geo.Latitude, cache.MeanObliquity);
  if (switches.AberrationOn) Aberration(T, cache.MeanObliquity, 2, eq.Ra, eq.Dec);

  SaturnRing ring;
  if (b == kBodySaturn) ring = SaturnRingTilt(cache.TerrestrialT, body, geo);

  BodyPlace place;
  const long double k = IlluminatedFraction(body.Radius, cache.Earth.Radius, delta);
  const long double i = PhaseAngleOfFraction(k);
  place.Illumination = k;
  place.Magnitude = PlanetMagnitude(b, body.Radius, delta, i, ring.DeltaU, ring.Tilt);
  place.Diameter = 2 * SemiDiameter(b, delta);
  place.Ra = Rev2Pi(eq.Ra) * DegPerRad / 15;
  place.Dec = eq.Dec * DegPerRad;
  ApplyParallax(place, ut, latitudeDegrees, longitudeDegrees, switches, delta);
  if (switches.PrecessToDisplay) Precess(place.Ra, place.Dec, CachedDecimalYear(cache, ut), 2000.0L);
  place.Distance = delta;
  return place;
}

long double CachedDecimalYear(PlanetCache& cache, const DateTime& ut) {
  if (!cache.YearKnown || !(cache.YearInstant == ut)) {
    cache.Year = DecimalYear(ut);
    cache.YearInstant = ut;
    cache.YearKnown = true;
  }
  return cache.Year;
}

BodyPlace HighAccuracyPlutoPlace(const DateTime& ut, long double latitudeDegrees,
                                 long double longitudeDegrees, const ApparentSwitches& switches,
                                 const PlanetTheory& theory) {
  CalendarDate date;
  date.Year = ut.Year;
  date.Month = ut.Month;
  date.Day = static_cast<long double>(ut.Day) + ut.Hour / 24.0L + ut.Minute / 1440.0L;
  const long double T = CenturiesSinceJ2000(JulianDay(date));
  const long double epsilon = kObliquityJ2000;
  // Pluto is computed afresh at every call; its nutation is only needed when it is shown.
  const NutationAngles nutation = switches.NutationOn ? Nutation(T) : NutationAngles{};
  const SphericalPosition earth = SeriesPosition(theory, kTheoryEarthJ2000, T);
  SphericalPosition pluto = PlutoPosition(T);
  if (switches.LightTimeOn) {
    const long double delta = GeocentricPosition(pluto, earth).Radius;
    pluto = PlutoPosition(T - delta * kLightTimeCenturiesPerAu);
  }
  const SphericalPosition geo = GeocentricPosition(pluto, earth);
  const long double delta = geo.Radius;
  EquatorialRadians eq =
      switches.NutationOn
          ? EclipticToEquatorial(geo.Longitude + nutation.DeltaPsi, geo.Latitude,
                                 epsilon + nutation.DeltaEpsilon)
          : EclipticToEquatorial(geo.Longitude, geo.Latitude, epsilon);
  if (switches.AberrationOn) Aberration(T, epsilon, 2, eq.Ra, eq.Dec);

  BodyPlace place;
  const long double k = IlluminatedFraction(pluto.Radius, earth.Radius, delta);
  place.Illumination = k;
  place.Magnitude = kMagnitudeAt1Au[kBodyPluto] + 5 * Log10(pluto.Radius * delta);
  place.Diameter = 2 * kSemiDiameterAt1Au[kBodyPluto] / delta;
  place.Ra = Rev2Pi(eq.Ra) * DegPerRad / 15;
  place.Dec = eq.Dec * DegPerRad;
  ApplyParallax(place, ut, latitudeDegrees, longitudeDegrees, switches, delta);
  // The series is of J2000.0: the display frame keeps it, the frame of date needs precession.
  if (!switches.PrecessToDisplay) Precess(place.Ra, place.Dec, 2000.0L, DecimalYear(ut));
  place.Distance = delta;
  return place;
}

// ---------------------------------------------------------------------------
// Low accuracy.

long double LowAccuracyTrueAnomaly(long double meanAnomalyRadians, long double eccentricity) {
  const long double M = meanAnomalyRadians, e = eccentricity;
  long double E = M;
  // The planets' eccentricities stay below 0.25, where Newton's method settles within a
  // handful of steps; the bound only guards against a damaged argument.
  for (int step = 0; step < 100; ++step) {
    const long double delta = E - e * SinRadians(E) - M;
    if (!(std::fabs(delta) > 1e-9L)) break;
    E -= delta / (1 - e * CosRadians(E));
  }
  return 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2)) * DegPerRad;
}

BodyPlace LowAccuracyPlanetPlace(int planet, const DateTime& ut, const ApparentSwitches& switches) {
  const int b = BodyOfPlanet(planet);
  const PlanetElements& el = kPlanetElements[b];
  const PlanetElements& earthEl = kPlanetElements[kBodyEarth];

  long double D = JulianDayOfDateTime(ut) - (JulianDayOfDateTime(DateTime{1990, 1, 1, 0, 0}) - 1);
  if (b == kBodyPluto) D += 731;

  const long double Nb = Rev360(0.9856473563866011L * D / el.PeriodYears);
  const long double Mb = Radians(Nb + el.LongitudeAtEpoch - el.Perihelion);
  const long double nuB = LowAccuracyTrueAnomaly(Mb, el.Eccentricity);
  const long double Ne = Rev360(0.9856473320990838L * D / earthEl.PeriodYears);
  const long double Me = Radians(Ne + earthEl.LongitudeAtEpoch - earthEl.Perihelion);
  const long double nuE = LowAccuracyTrueAnomaly(Me, earthEl.Eccentricity);

  const long double e = el.Eccentricity, ee = earthEl.Eccentricity;
  const long double l = nuB + el.Perihelion;
  const long double r = el.SemiMajorAxis * (1 - e * e) / (1 + e * CosDeg(nuB));
  const long double L = nuE + earthEl.Perihelion;
  const long double R = (1 - ee * ee) / (1 + ee * CosDeg(nuE));

  const long double psi = ArcSinDeg(SinDeg(l - el.Node) * SinDeg(el.Inclination));
  const long double lPrime =
      el.Node + ArcTan2Deg(SinDeg(l - el.Node) * CosDeg(el.Inclination), CosDeg(l - el.Node));
  const long double rPrime = r * CosDeg(psi);

  long double lambda;
  if (b == 1 || b == 2) {
    lambda = Rev360(L + 180 +
                    ArcTanDeg(rPrime * SinDeg(L - lPrime) / (R - rPrime * CosDeg(L - lPrime))));
  } else {
    lambda = Rev360(ArcTanDeg(R * SinDeg(lPrime - L) / (rPrime - R * CosDeg(lPrime - L))) + lPrime);
  }
  const long double beta =
      ArcTanDeg(rPrime * TanDeg(psi) * SinDeg(lambda - lPrime) / (R * SinDeg(lPrime - L)));

  const EquatorialPlace eq = EclipticToEquatorialFixed(lambda, beta);
  BodyPlace place;
  place.Ra = eq.RaHours;
  place.Dec = eq.DecDegrees;
  if (switches.PrecessToDisplay)
    Precess(place.Ra, place.Dec, b == kBodyPluto ? 1988.0L : 1990.0L, 2000.0L);

  const long double delta = std::sqrt(R * R + r * r - 2 * R * r * CosDeg(l - L));
  place.Distance = delta;
  place.Diameter = el.DiameterAt1Au / delta;
  const long double F = (1 + CosDeg(lambda - l)) / 2;
  place.Illumination = F;
  // A disk seen exactly unlit has no finite magnitude; it is taken as all but unlit so
  // that the value stays a (very faint) number.
  const long double lit = F > 1e-12L ? F : 1e-12L;
  place.Magnitude = el.MagnitudeAt1Au + 2.1714583514288197L * std::log(r * delta / std::sqrt(lit));
  return place;
}

BodyPlace PlanetPlace(int planet, const DateTime& ut, long double latitudeDegrees,
                      long double longitudeDegrees, const ApparentSwitches& switches,
                      const PlanetTheory& theory, PlanetCache& cache) {
  if (planet < 0 || planet >= kPlanetCount) return BodyPlace{};
  if (switches.HighAccuracy && theory.TheoryAvailable) {
    if (planet == kPlanetPluto)
      return HighAccuracyPlutoPlace(ut, latitudeDegrees, longitudeDegrees, switches, theory);
    return HighAccuracyPlanetPlace(planet, ut, latitudeDegrees, longitudeDegrees, switches, theory,
                                   cache);
  }
  return LowAccuracyPlanetPlace(planet, ut, switches);
}

}  // namespace yot
