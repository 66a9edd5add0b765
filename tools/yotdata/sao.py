"""The SAO star database ("SAO1.YOT", "SAO2.YOT") from the Hipparcos/Tycho-2 star list,
laid out in the program's 42 zones with the program's zone counts."""

import csv
import gzip
import io
import os
import re
import struct

from .packing import check, counted, mag_code, sky_dec, sky_point, sky_ra, write_records

# Zone k = 1..42: (RA from h, RA to h, Dec from deg, Dec to deg, stars).
_COUNTS = [3390, 3463, 4910, 7836, 5206, 3416, 3148, 3389, 4026, 6238, 5410, 3673, 6283, 6579, 7634, 4473,
           4371, 5741, 11104, 7546, 7389, 5234, 4087, 3975, 6039, 8762, 7579, 4942, 6692, 11892, 8447, 7174,
           8362, 8825, 5582, 3035, 4465, 7120, 6866, 6113, 3536, 1702]


def zones():
    bands = [(-15, 15, 2, 12), (15, 45, 3, 8), (45, 75, 4, 6), (75, 90, 24, 1), (-45, -15, 3, 8),
             (-75, -45, 4, 6), (-90, -75, 24, 1)]
    table = []
    for dec_from, dec_to, step, n in bands:
        for i in range(n):
            table.append((i * step, (i + 1) * step, dec_from, dec_to))
    return [t + (c,) for t, c in zip(table, _COUNTS)]


ZONES = zones()
SLOT_RECORDS = 60005 // 5


def zone_of(ra_hours, dec_degrees):
    """The one zone holding a star: right ascension from <= ra < to, declination
    from <= dec < to, except that the polar zones include their pole."""
    for k, (ra0, ra1, d0, d1, _) in enumerate(ZONES, start=1):
        if ra0 <= ra_hours < ra1 and (d0 <= dec_degrees < d1 or (d1 == 90 and dec_degrees == 90)):
            return k
    return None


def spectral_code(sptype):
    """Class letter and whole subclass of a spectral type, the SAO's short form ("G9.5III" -> "G9")."""
    m = re.match(r"\s*([OBAFGKMRNSCDW][0-9]?)", sptype or "")
    return m.group(1) if m else ""


def build(sources, out_dir):
    by_zone = {k: [] for k in range(1, 43)}
    with gzip.open(os.path.join(sources, "stars", "stars.csv.gz"), "rt", encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            ra, dec, vmag = float(row["ra_hours"]), float(row["dec_deg"]), float(row["vmag"])
            # The point of the packed position decides the zone, so that the zone a
            # star is filed in is the one its stored position lies in.
            ra_u, dec_u = sky_ra(ra), sky_dec(dec)
            k = zone_of(ra_u / 2730, dec_u / 364)
            check(k is not None, f"star at {ra} {dec} lies in no zone")
            sao = int(row["sao"]) if row["sao"] else 0
            by_zone[k].append((vmag, 0 if sao else 1, ra_u, dec_u, sao, spectral_code(row["sptype"])))
    zones_kept, report = [], []
    for k, (ra0, ra1, d0, d1, count) in enumerate(ZONES, start=1):
        stars = sorted(by_zone[k])
        check(len(stars) >= count, f"zone {k} has only {len(stars)} stars, needs {count}")
        kept = stars[:count]
        check(count <= SLOT_RECORDS, f"zone {k} larger than a cache slot")
        kept.sort(key=lambda s: (s[2], s[3]))
        report.append((k, count, kept and max(s[0] for s in kept)))
        zones_kept.append(kept)
    # The list gives each component of a double star the number of the system; the SAO
    # catalogue has one star under that number, so only the brightest component keeps it.
    owner = {}
    for kept in zones_kept:
        for star in kept:
            sao = star[4]
            if sao and (sao not in owner or star[:2] < owner[sao][:2]):
                owner[sao] = star
    positions, details = [], []
    for kept in zones_kept:
        for star in kept:
            vmag, _, ra_u, dec_u, sao, sp = star
            if sao and owner[sao] is not star:
                sao = 0
            positions.append(sky_point(ra_u, dec_u) + bytes([mag_code(vmag)]))
            details.append(struct.pack("<i", sao) + counted(sp, 3))
    numbers = [struct.unpack_from("<i", d)[0] for d in details]
    numbered = [n for n in numbers if n]
    check(len(numbered) == len(set(numbered)), "an SAO number is given to two stars")
    total = sum(z[4] for z in ZONES)
    check(total == 245654, "zone counts do not add up")
    write_records(os.path.join(out_dir, "SAO1.YOT"), positions, 5, total)
    write_records(os.path.join(out_dir, "SAO2.YOT"), details, 8, total)
    return report
