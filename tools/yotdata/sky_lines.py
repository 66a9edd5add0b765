"""Constellation figures ("CONS.YOT"), boundaries ("BOUNDS.YOT") and text labels
("LABELS.YOT")."""

import heapq
import json
import math
import os
import struct

from .packing import (angular_distance, check, counted, ra_dec_of, sky_dec, sky_point, sky_ra, unit_vector,
                      write_records)

FIGURE_COUNT = 1090
BOUNDARY_COUNT = 3507
LABEL_COUNT = 275
CONSTELLATION_LABELS = 89
FIRST_STAR_LABEL = 199
STAR_LABELS = 76
BREAK = struct.pack("<Hh", 0xFFFF, 0)


def build_figures(sources, out_dir, stars):
    """Polylines of bright stars, one break record after each, padded with breaks."""
    records = []
    with open(os.path.join(sources, "constellations", "ConstellationLines.dat"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if not parts or parts[0].startswith("#"):
                continue
            count = int(parts[1])
            hrs = [int(p) for p in parts[2:]]
            check(len(hrs) == count, f"ConstellationLines: {parts[0]} lists {len(hrs)} stars, not {count}")
            for hr in hrs:
                s = stars[hr - 1]
                check("ra" in s, f"figure star HR {hr} has no position")
                records.append(sky_point(sky_ra(s["ra"]), sky_dec(s["dec"])))
            records.append(BREAK)
    check(len(records) <= FIGURE_COUNT, f"figures need {len(records)} records, more than {FIGURE_COUNT}")
    used = len(records)
    records += [BREAK] * (FIGURE_COUNT - len(records))
    write_records(os.path.join(out_dir, "CONS.YOT"), records, 4, FIGURE_COUNT)
    return used


# ---------------------------------------------------------------------------
# Boundaries. The IAU boundaries are arcs of constant right ascension or declination
# of the equinox B1875.0. A constant-right-ascension arc stays a great circle in J2000,
# so one chord draws it exactly; a constant-declination arc becomes a curve, which is
# cut into chords. The chords are shared out over all arcs so that the largest
# distance between a chord and its arc is as small as the segment budget allows.

B1875_JD = 2405889.258550475
ARCSEC = math.pi / 180 / 3600


def _precession_matrix(jd_from, jd_to):
    """Precession rotation between two equinoxes (IAU 1976 angles)."""
    T = (jd_from - 2451545.0) / 36525
    t = (jd_to - jd_from) / 36525
    zeta = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (0.30188 - 0.000344 * T) * t * t + 0.017998 * t ** 3) * ARCSEC
    z = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (1.09468 + 0.000066 * T) * t * t + 0.018203 * t ** 3) * ARCSEC
    theta = ((2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t * t - 0.041833 * t ** 3) * ARCSEC
    cz, sz, cZ, sZ, ct, st = math.cos(zeta), math.sin(zeta), math.cos(z), math.sin(z), math.cos(theta), math.sin(theta)
    return [[cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ],
            [cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ],
            [cz * st, -sz * st, ct]]


_TO_B1875 = _precession_matrix(2451545.0, B1875_JD)
_TO_J2000 = _precession_matrix(B1875_JD, 2451545.0)


def _rotate(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _chord_distance(p, a, b):
    """Angle from p to the great-circle segment a..b (unit vectors), radians."""
    n = _cross(a, b)
    nn = math.sqrt(sum(c * c for c in n))
    if nn < 1e-15:
        return angular_distance(p, a)
    n = tuple(c / nn for c in n)
    # Foot of p on the great circle, and whether it lies between a and b.
    d = sum(p[i] * n[i] for i in range(3))
    foot = tuple(p[i] - d * n[i] for i in range(3))
    if sum(_cross(a, foot)[i] * n[i] for i in range(3)) >= 0 and sum(_cross(foot, b)[i] * n[i] for i in range(3)) >= 0:
        return abs(math.asin(max(-1.0, min(1.0, d))))
    return min(angular_distance(p, a), angular_distance(p, b))


class Arc:
    """One boundary edge between two corners: J2000 points as a function of t in 0..1."""

    def __init__(self, a, b, kind, ra_span=None):
        self.a, self.b, self.kind = a, b, kind  # J2000 unit vectors; kind "ra" or "dec"
        ra_a, dec_a = ra_dec_of(_rotate(_TO_B1875, a))
        ra_b, dec_b = ra_dec_of(_rotate(_TO_B1875, b))
        self.dec = (dec_a + dec_b) / 2
        if ra_span is None:
            ra_span = (ra_b - ra_a + 12) % 24 - 12  # the shorter way round
        self.ra_a, self.ra_span = ra_a, ra_span
        self.pieces = 1
        self.deviation = self.deviation_for(1)

    def point(self, t):
        if t <= 0:
            return self.a
        if t >= 1:
            return self.b
        if self.kind == "ra":  # a great circle: the chord itself
            return self._slerp(t)
        return _rotate(_TO_J2000, unit_vector(self.ra_a + t * self.ra_span, self.dec))

    def _slerp(self, t):
        w = angular_distance(self.a, self.b)
        if w < 1e-12:
            return self.a
        s = math.sin(w)
        return tuple((math.sin((1 - t) * w) * self.a[i] + math.sin(t * w) * self.b[i]) / s for i in range(3))

    def deviation_for(self, pieces):
        if self.kind == "ra":
            return 0.0
        worst = 0.0
        for k in range(pieces):
            p0, p1 = self.point(k / pieces), self.point((k + 1) / pieces)
            for j in range(1, 8):
                worst = max(worst, _chord_distance(self.point((k + j / 8) / pieces), p0, p1))
        return worst

    def chords(self):
        pts = [self.point(k / self.pieces) for k in range(self.pieces + 1)]
        return list(zip(pts, pts[1:]))


def _kind(a, b):
    """Whether the edge a..b is an arc of constant B1875 right ascension or declination."""
    ra_a, dec_a = ra_dec_of(_rotate(_TO_B1875, a))
    ra_b, dec_b = ra_dec_of(_rotate(_TO_B1875, b))
    dra = abs((ra_a - ra_b + 12) % 24 - 12) * 15 * 3600 * math.cos(math.radians(dec_a))
    ddec = abs(dec_a - dec_b) * 3600
    if min(dra, ddec) > 30:
        return None
    return "dec" if ddec <= dra else "ra"


def _read_borders(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    lines = []
    for feature in data["features"]:
        for line in feature["geometry"]["coordinates"]:
            lines.append((feature["ids"], [unit_vector((lon % 360) / 15, lat) for lon, lat in line]))
    return lines


def _arcs_of(ids, points):
    """Arcs of one border line. A run of corners that is neither kind of arc lies on one
    declination arc whose right ascension runs through the run's points (the border
    near the north pole between Cepheus and Ursa Minor)."""
    arcs, i = [], 0
    while i + 1 < len(points):
        kind = _kind(points[i], points[i + 1])
        if kind:
            arcs.append(Arc(points[i], points[i + 1], kind))
            i += 1
            continue
        j = i + 1
        while j + 1 < len(points) and _kind(points[j], points[j + 1]) is None:
            j += 1
        ras = [ra_dec_of(_rotate(_TO_B1875, p))[0] for p in points[i:j + 1]]
        span = sum((r1 - r0 + 12) % 24 - 12 for r0, r1 in zip(ras, ras[1:]))
        decs = [ra_dec_of(_rotate(_TO_B1875, p))[1] for p in (points[i], points[j])]
        check(abs(decs[0] - decs[1]) * 3600 < 30, f"border {ids}: corners {i}..{j} are not one arc")
        arcs.append(Arc(points[i], points[j], "dec", ra_span=span))
        i = j
    return arcs


def build_boundaries(sources, out_dir):
    arcs = []
    for ids, points in _read_borders(os.path.join(sources, "boundaries", "d3-celestial-constellations.borders.json")):
        arcs.extend(_arcs_of(ids, points))
    check(len(arcs) <= BOUNDARY_COUNT, f"{len(arcs)} boundary arcs, more than {BOUNDARY_COUNT}")
    # Give the next chord to the arc that deviates most, until the budget is spent.
    heap = [(-a.deviation, n) for n, a in enumerate(arcs)]
    heapq.heapify(heap)
    total = len(arcs)
    while total < BOUNDARY_COUNT and heap and -heap[0][0] > 0:
        _, n = heapq.heappop(heap)
        a = arcs[n]
        a.pieces += 1
        a.deviation = a.deviation_for(a.pieces)
        total += 1
        heapq.heappush(heap, (-a.deviation, n))
    worst = max(a.deviation for a in arcs)
    records = []
    for a in arcs:
        for p0, p1 in a.chords():
            r0, d0 = ra_dec_of(p0)
            r1, d1 = ra_dec_of(p1)
            records.append(sky_point(sky_ra(r0), sky_dec(d0)) + sky_point(sky_ra(r1), sky_dec(d1)))
    used = len(records)
    records += [records[-1][:4] * 2] * (BOUNDARY_COUNT - len(records))  # zero-length padding
    write_records(os.path.join(out_dir, "BOUNDS.YOT"), records, 8, BOUNDARY_COUNT)
    return {"arcs": len(arcs), "segments": used, "max_deviation_arcsec": worst / ARCSEC,
            "dec_arcs": sum(1 for a in arcs if a.kind == "dec")}


# ---------------------------------------------------------------------------
def build_labels(sources, out_dir, stars, names):
    with open(os.path.join(sources, "constellations", "d3-celestial-constellations.json"), encoding="utf-8") as f:
        features = json.load(f)["features"]
    check(len(features) == CONSTELLATION_LABELS, f"{len(features)} constellation labels, not {CONSTELLATION_LABELS}")
    cons = []
    for feat in features:
        lon, lat = feat["geometry"]["coordinates"]
        cons.append((feat["properties"]["name"], (lon % 360) / 15, lat))
    cons.sort(key=lambda c: c[0])
    records = [sky_point(sky_ra(ra), sky_dec(dec)) + counted(name, 25) for name, ra, dec in cons]
    records += [sky_point(0, 0) + counted("", 25)] * (FIRST_STAR_LABEL - CONSTELLATION_LABELS)
    named = sorted((s for s in stars if s["hr"] in names), key=lambda s: (s["vmag"], s["hr"]))[:STAR_LABELS]
    check(len(named) == STAR_LABELS, "fewer than 76 named bright stars")
    named.sort(key=lambda s: names[s["hr"]])
    records += [sky_point(sky_ra(s["ra"]), sky_dec(s["dec"])) + counted(names[s["hr"]], 25) for s in named]
    write_records(os.path.join(out_dir, "LABELS.YOT"), records, 30, LABEL_COUNT)
    return [names[s["hr"]] for s in named]
