"""Bright stars: "YBSC1.YOT" (positions) and "YBSC2.YOT" (details) from the Yale Bright
Star Catalogue, with proper names from the IAU list of star names."""

import csv
import os
import struct

from .packing import check, counted, mag_code, sky_dec, sky_point, sky_ra, write_records

STAR_COUNT = 9110
NAME_CAPACITY = 15
# A placeholder record (the 14 numbers of novae, clusters and galaxies kept in the
# catalogue only to preserve the numbering) lies at 0h 0° and is fainter than any limit.
PLACEHOLDER_MAG_CODE = 255
# The catalogue gives the recurrent nova T CrB (HR 5958) its outburst maximum, V 2.0; the
# chart shows it at its usual brightness, that of the star list the SAO files are built from.
QUIESCENT_V = {5958: 10.05}


def _field(line, first, last):
    """Columns first..last, counted from 1 inclusive."""
    return line[first - 1:last]


def _int_or_zero(text):
    text = text.strip()
    return int(text) if text else 0


def _float_or_zero(text):
    text = text.strip()
    return float(text) if text else 0.0


def read_bsc(path):
    stars = []
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n").ljust(197)
            hr = int(_field(line, 1, 4))
            check(hr == len(stars) + 1, f"catalog: HR {hr} out of order")
            star = {"hr": hr, "name_field": _field(line, 5, 14), "hd": _int_or_zero(_field(line, 26, 31)),
                    "sao": _int_or_zero(_field(line, 32, 37))}
            if _field(line, 76, 77).strip():
                ra = (int(_field(line, 76, 77)) + int(_field(line, 78, 79)) / 60 + float(_field(line, 80, 83)) / 3600)
                dec = int(_field(line, 85, 86)) + int(_field(line, 87, 88)) / 60 + int(_field(line, 89, 90)) / 3600
                if _field(line, 84, 84) == "-":
                    dec = -dec
                star.update(ra=ra, dec=dec, vmag=float(_field(line, 103, 107)),
                            bv=_float_or_zero(_field(line, 110, 114)), sptype=_field(line, 128, 147).strip(),
                            pmra=_float_or_zero(_field(line, 149, 154)), pmdec=_float_or_zero(_field(line, 155, 160)))
            if hr in QUIESCENT_V and "vmag" in star:
                star["vmag"] = QUIESCENT_V[hr]
            stars.append(star)
    check(len(stars) == STAR_COUNT, f"catalog: {len(stars)} stars, not {STAR_COUNT}")
    return stars


def read_proper_names(csn_path, csv_path, stars):
    """HR number -> ASCII proper name. The IAU-CSN list wins; the newer list adds names."""
    names = {}
    with open(csn_path, encoding="utf-8") as f:
        for line in f:
            if not line[:1].isalpha():
                continue
            name = line[0:17].strip()
            desig = line[36:48].strip()
            if desig.startswith("HR ") and name != "_":
                names.setdefault(int(desig[3:]), name)
    with open(csv_path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            desig = row["Designation"].strip()
            if desig.startswith("HR "):
                name = row["Proper Names"].strip()
                if name.isascii():
                    names.setdefault(int(desig[3:]), name)
    for hr, name in names.items():
        check(1 <= hr <= STAR_COUNT and "ra" in stars[hr - 1], f"name {name}: HR {hr} is not a star")
        check(len(shorten_name(name)) <= NAME_CAPACITY, f"name {name} longer than {NAME_CAPACITY}")
    return {hr: shorten_name(name) for hr, name in names.items()}


# The three IAU names longer than the field keep their first word and an abbreviation.
_ABBREVIATIONS = {"Australis": "Austr.", "Borealis": "Boreal."}


def shorten_name(name):
    if len(name) <= NAME_CAPACITY:
        return name
    first, _, rest = name.partition(" ")
    return f"{first} {_ABBREVIATIONS.get(rest, rest)}"


def star_point(star):
    return sky_ra(star["ra"]), sky_dec(star["dec"])


def build(sources, out_dir):
    stars = read_bsc(os.path.join(sources, "bsc5", "catalog"))
    names = read_proper_names(os.path.join(sources, "star_names", "IAU-CSN.txt"),
                              os.path.join(sources, "star_names", "iau_proper_stars.csv"), stars)
    positions, details = [], []
    for s in stars:
        if "ra" not in s:
            positions.append(sky_point(0, 0) + bytes([PLACEHOLDER_MAG_CODE]))
            details.append(counted("", 15) + counted("", 10) + struct.pack("<ii", s["hd"], s["sao"])
                           + struct.pack("<f", 0.0) + counted("", 20) + struct.pack("<ff", 0.0, 0.0))
            continue
        ra, dec = star_point(s)
        positions.append(sky_point(ra, dec) + bytes([mag_code(s["vmag"])]))
        designation = s["name_field"] if s["name_field"].strip() else ""
        details.append(counted(names.get(s["hr"], ""), 15) + counted(designation, 10)
                       + struct.pack("<ii", s["hd"], s["sao"]) + struct.pack("<f", s["bv"])
                       + counted(s["sptype"], 20) + struct.pack("<ff", s["pmra"], s["pmdec"]))
    write_records(os.path.join(out_dir, "YBSC1.YOT"), positions, 5, STAR_COUNT)
    write_records(os.path.join(out_dir, "YBSC2.YOT"), details, 68, STAR_COUNT)
    return stars, names
