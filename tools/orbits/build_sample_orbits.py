#!/usr/bin/env python3
"""Builds the sample orbit file data/examples/sample.orb from the Minor Planet Center's element
files: the first numbered asteroids (MPCORB.DAT format), three Centaurs of the distant
list and a choice of comets (one-line comet format).

Usage: build_sample_orbits.py MPC_DIR OUTPUT.orb

MPC_DIR holds MPCORB_first10.dat (or MPCORB.DAT), Distant.txt and CometEls.txt.
The file is written exactly as the program writes orbit files, and the Minor Planet
Center's MPCORB header is copied beside it as MPC_NOTICE.txt; objects whose elements
the program does not accept (e > 2, q < 0.001) are left out.
"""
import os
import sys

CENTAURS = ["(2060) Chiron", "(5145) Pholus", "(7066) Nessus"]
# Comets named in the sample, then the brightest others with perihelion 2024..2030.
NAMED_COMETS = ["1P/Halley", "2P/Encke", "C/1995 O1 (Hale-Bopp)", "C/2023 A3 (Tsuchinshan-ATLAS)",
                "12P/Pons-Brooks", "13P/Olbers", "109P/Swift-Tuttle", "55P/Tempel-Tuttle",
                "67P/Churyumov-Gerasimenko", "21P/Giacobini-Zinner"]
ENABLED = {"(1) Ceres", "(2) Pallas", "(3) Juno", "(4) Vesta", "1P/Halley", "2P/Encke",
           "C/1995 O1 (Hale-Bopp)"}
MAX_ORBITS = 50


def unpack_epoch(packed):
    century = {"I": 1800, "J": 1900, "K": 2000}[packed[0]]
    year = century + int(packed[1:3])

    def code(c):
        return int(c) if c.isdigit() else ord(c) - ord("A") + 10

    return year, code(packed[3]), code(packed[4])


def asteroid_line(line):
    """MPCORB record -> (name, element fields)."""
    h, g = float(line[8:13]), float(line[14:19])
    year, month, day = unpack_epoch(line[20:25].strip())
    m, peri, node, incl = (float(line[a:b]) for a, b in ((26, 35), (37, 46), (48, 57), (59, 68)))
    e, a = float(line[70:79]), float(line[92:103])
    name = line[166:194].strip()
    return name, dict(kind="A", year=year, month=month, day=float(day), m=m, q=a, e=e,
                      peri=peri, node=node, incl=incl, h=h, g=g)


def comet_line(line):
    line = line.rstrip("\n").ljust(168)
    year, month, day = int(line[14:18]), int(line[19:21]), float(line[22:29])
    q, e = float(line[30:39]), float(line[41:49])
    peri, node, incl = float(line[51:59]), float(line[61:69]), float(line[71:79])
    h = float(line[91:95]) if line[91:95].strip() else 10.0
    g = float(line[96:100]) if line[96:100].strip() else 4.0
    name = line[102:158].strip()
    return name, dict(kind="C", year=year, month=month, day=day, m=0.0, q=q, e=e,
                      peri=peri, node=node, incl=incl, h=h, g=g)


def acceptable(el):
    return (0.001 <= el["q"] <= 1000 and 0 <= el["e"] <= 2 and all(0 <= el[k] < 360 for k in ("peri", "node"))
            and -90 <= el["incl"] <= 180 and -50 <= el["h"] <= 50 and -50 <= el["g"] <= 50
            and -4713 <= el["year"] <= 9999)


def orbit_text(name, el):
    parts = ["E" if name in ENABLED else "D", el["kind"], "2000", f"{el['year']:.5f}", str(el["month"]),
             f"{el['day']:.4f}"]
    if el["kind"] == "A":
        parts.append(f"{el['m']:.5f}")
    parts += [f"{el['q']:.5f}", f"{el['e']:.7f}", f"{el['peri']:.5f}", f"{el['node']:.5f}", f"{el['incl']:.5f}",
              f"{el['h']:.2f}", f"{el['g']:.2f}"]
    return name[:40] + "\n" + " ".join(parts) + "\n"


def build(source, out):
    """Writes the orbit file OUT (and MPC_NOTICE.txt beside it) from MPC_DIR SOURCE;
    returns the names of the orbits written."""
    mpcorb = os.path.join(source, "MPCORB_first10.dat")
    if not os.path.exists(mpcorb):
        mpcorb = os.path.join(source, "MPCORB.DAT")
    orbits = []
    with open(mpcorb, encoding="latin-1") as f:
        for line in f:
            if len(line) > 160 and line[:5].strip().isdigit() and len(orbits) < 10:
                orbits.append(asteroid_line(line))
    with open(os.path.join(source, "Distant.txt"), encoding="latin-1") as f:
        distant = dict(asteroid_line(line) for line in f if len(line) > 160)
    orbits += [(n, distant[n]) for n in CENTAURS if n in distant]
    with open(os.path.join(source, "CometEls.txt"), encoding="latin-1") as f:
        comets = [comet_line(line) for line in f if line.strip()]
    by_name = dict(comets)
    orbits += [(n, by_name[n]) for n in NAMED_COMETS if n in by_name and acceptable(by_name[n])]
    chosen = {n for n, _ in orbits}
    others = sorted((c for c in comets if c[0] not in chosen and 2024 <= c[1]["year"] <= 2030 and acceptable(c[1])),
                    key=lambda c: (c[1]["h"], c[0]))
    orbits += others[: MAX_ORBITS - len(orbits)]
    orbits = [o for o in orbits if acceptable(o[1])][:MAX_ORBITS]
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="latin-1", newline="\n") as f:
        for name, el in orbits:
            f.write(orbit_text(name, el))
    os.replace(tmp, out)
    # The Minor Planet Center asks that its header travel with data drawn from MPCORB.
    notice = os.path.join(source, "MPCORB_header_notice.txt")
    if os.path.exists(notice):
        with open(notice, encoding="latin-1") as f:
            text = f.read()
        target = os.path.join(os.path.dirname(out) or ".", "MPC_NOTICE.txt")
        with open(target + ".tmp", "w", encoding="latin-1", newline="\n") as f:
            f.write(text)
        os.replace(target + ".tmp", target)
    return [name for name, _ in orbits]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    names = build(sys.argv[1], sys.argv[2])
    print(f"{sys.argv[2]}: {len(names)} orbits")


if __name__ == "__main__":
    main()
