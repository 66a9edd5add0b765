"""Deep-sky objects: "DEEPSKY1.YOT", "DEEPSKY2.YOT", "MESSIER.YOT" and "DSNAMES.YOT"
from the OpenNGC database (NGC, IC and its addendum)."""

import csv
import math
import os
import re
import struct

from .packing import (ansi, angular_distance, check, counted, round_half_up, sky_dec, sky_point, sky_ra,
                      unit_vector, write_atomic, write_records)

DEEP_SKY_COUNT = 10507
MESSIER_COUNT = 110
DSNAMES_MAX = 500
UNKNOWN_MAG = 200

# OpenNGC type -> (type code, class byte). Classes: 1 galaxy, 2 globular cluster,
# 3 open cluster, 4 bright nebula, 5 planetary nebula, 6 other.
TYPE_MAP = {
    "G": ("GALXY", 1),
    "GPair": ("GALCL", 1),
    "GTrpl": ("GALCL", 1),
    "GGroup": ("GALCL", 1),
    "GCl": ("GLOCL", 2),
    "OCl": ("OPNCL", 3),
    "*Ass": ("ASTER", 3),
    "Cl+N": ("CL+NB", 4),
    "HII": ("BRTNB", 4),
    "EmN": ("BRTNB", 4),
    "Neb": ("BRTNB", 4),
    "RfN": ("BRTNB", 4),
    "SNR": ("SNREM", 4),
    "PN": ("PLNNB", 5),
    "DrkN": ("DRKNB", 6),
    "**": ("2STAR", 6),
    "*": ("STAR", 6),
    "Nova": ("STAR", 6),
    "Other": ("UVSOB", 6),
    "NonEx": ("NONEX", 6),
}
# Clusters and nebulae that lie in the Magellanic Clouds take the clouds' own codes.
CLOUD_CODES = {"OPNCL": "OC", "GLOCL": "GC", "CL+NB": "CN", "BRTNB": "DN"}
CLOUDS = (("LMC", 5.3933, -69.7561, 5.5), ("SMC", 0.8775, -72.8003, 2.0))
FOREGROUND_MAG = 7.5  # centre RA h, Dec deg, radius deg
# Clusters and nebulae inside a large galaxy's outline are objects of that galaxy.
IN_GALAXY_CODES = {"BRTNB": "GX+DN", "GLOCL": "GX+GC", "CL+NB": "G+C+N"}
LARGE_GALAXY_ARCMIN = 8.0
# Novae whose V column holds the outburst maximum: their quiescent B magnitude is used.
OUTBURST_V = {"NGC7114"}

# The priority groups of the selection, first chosen first.
_DEEP_SKY_TYPES = {"G", "GPair", "GTrpl", "GGroup", "GCl", "OCl", "*Ass", "Cl+N", "HII", "EmN", "Neb", "RfN",
                   "SNR", "PN", "DrkN"}


def _hms(text, hours):
    parts = [float(p) for p in text.strip().lstrip("+-").split(":")]
    value = parts[0] + parts[1] / 60 + (parts[2] if len(parts) > 2 else 0) / 3600
    return -value if text.strip().startswith("-") else value


def designation(name):
    """OpenNGC name to the displayed designation: NGC0224 -> NGC 224, IC0434 -> IC 434,
    NGC0061A NED01 -> NGC 61A NED01, Mel022 -> Mel 22, M040 -> M 40."""
    m = re.match(r"^([A-Za-z]+)0*(\d+)(.*)$", name)
    if not m:
        return name
    return f"{m.group(1)} {m.group(2)}{m.group(3)}"


def _num(text):
    text = text.strip()
    return float(text) if text else None


def read_objects(sources):
    rows = []
    for fname in ("NGC.csv", "addendum.csv"):
        with open(os.path.join(sources, "openngc", fname), encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f, delimiter=";"):
                row["_source"] = fname
                rows.append(row)
    return rows


def _object(row):
    """The fields of one record, from an OpenNGC row with a position."""
    code, cls = TYPE_MAP[row["Type"]]
    ra = _hms(row["RA"], True)
    dec = _hms(row["Dec"], False)
    v, b = _num(row["V-Mag"]), _num(row["B-Mag"])
    mag = v if v is not None and row["Name"] not in OUTBURST_V else b
    major, minor, pa = _num(row["MajAx"]), _num(row["MinAx"]), _num(row["PosAng"])
    common = [c.strip() for c in row["Common names"].split(",") if c.strip()]
    messier = int(row["M"]) if row["M"].strip() else 0
    name = designation(row["Name"])
    other = ""
    if messier and not name.startswith("M "):
        other = f"M {messier}"
    elif row["NGC"].strip():
        other = designation("NGC" + row["NGC"].strip())
    elif row["IC"].strip():
        other = designation("IC" + row["IC"].strip())
    else:
        # The first other identifier that fits the field.
        other = next((i.strip() for i in row["Identifiers"].split(",") if 0 < len(i.strip()) <= 18), "")
    if len(other) > 18:
        other = ""
    notes = row["OpenNGC notes"].strip() or row["NED notes"].strip()
    # An unclassified entry that its notes describe as stars is a group of stars.
    if row["Type"] == "Other" and "star" in notes.lower():
        code = "ASTER"
    return {
        "name": name, "other": other, "code": code, "cls": cls, "ra": ra, "dec": dec,
        "mag": mag, "major": major, "minor": minor, "pa": pa, "type": row["Type"],
        "messier": messier, "common": common, "hubble": row["Hubble"].strip(),
        "notes": notes, "source": row["_source"],
    }


def _refine_codes(objects):
    galaxies = [o for o in objects if o["type"] == "G" and (o["major"] or 0) >= LARGE_GALAXY_ARCMIN]
    gvec = [(g, unit_vector(g["ra"], g["dec"])) for g in galaxies]
    for o in objects:
        v = unit_vector(o["ra"], o["dec"])
        # Bright globular clusters in front of the clouds (47 Tucanae, NGC 362) are the Galaxy's own.
        if o["type"] == "GCl" and o["mag"] is not None and o["mag"] < FOREGROUND_MAG:
            continue
        for cloud, cra, cdec, radius in CLOUDS:
            if o["code"] in CLOUD_CODES and math.degrees(angular_distance(v, unit_vector(cra, cdec))) <= radius:
                o["code"] = cloud + CLOUD_CODES[o["code"]]
                break
        else:
            # Open clusters near a galaxy's outline are foreground stars of the Galaxy.
            if o["code"] in IN_GALAXY_CODES and o["type"] != "OCl":
                for g, gv in gvec:
                    if math.degrees(angular_distance(v, gv)) * 60 <= g["major"] / 2:
                        o["code"] = IN_GALAXY_CODES[o["code"]]
                        break


def _mag10(mag):
    if mag is None:
        return UNKNOWN_MAG
    return max(0, min(199, round_half_up(mag * 10)))


def _arcsec(arcmin):
    if arcmin is None:
        return -1
    return max(0, min(32767, round_half_up(arcmin * 60)))


def _pa(pa):
    return -1 if pa is None else round_half_up(pa) % 360


def _names_within(names, capacity):
    """As many of the names as fit whole, joined by commas (the first one cut if it alone is too long)."""
    text = ""
    for n in names:
        joined = f"{text}, {n}" if text else n
        if len(joined) > capacity:
            break
        text = joined
    return text or (names[0][:capacity] if names else "")


def _cut_at_word(text, capacity):
    """The text cut to the field at the last blank, so that no word is left half."""
    if len(text) <= capacity:
        return text
    cut = text[:capacity + 1].rfind(" ")
    return (text[:cut] if cut > capacity // 2 else text[:capacity]).rstrip(" ,;")


def _detail_fields(o):
    major = _arcsec(o["major"])
    minor = _arcsec(o["minor"]) if o["minor"] is not None else (major if major >= 0 and o["cls"] != 1 else -1)
    return (counted(o["name"], 17) + counted(o["other"], 18) + counted(o["code"], 5),
            struct.pack("<hhh", major, minor, _pa(o["pa"])),
            counted(_names_within(o["common"], 50), 50) + counted(o["hubble"][:10], 10)
            + counted(_cut_at_word(o["notes"], 70), 70))


def priority(o):
    """Sort key of the selection: objects with a Messier number or a common name first,
    then the real deep-sky objects with a magnitude, brightest first, then those without
    one, largest first, then stars, asterisms of catalogue entries and unclassified
    entries, and the nonexistent entries last."""
    if o["messier"] or o["common"] or (o["source"] == "addendum.csv" and o["type"] in _DEEP_SKY_TYPES):
        group = 0
    elif o["type"] in _DEEP_SKY_TYPES and o["mag"] is not None:
        group = 1
    elif o["type"] in _DEEP_SKY_TYPES:
        group = 2
    elif o["type"] != "NonEx":
        group = 3
    else:
        group = 4
    mag = o["mag"] if o["mag"] is not None else 99.0
    return (group, mag, -(o["major"] or 0), o["name"])


def build(sources, out_dir):
    rows = read_objects(sources)
    objects = [_object(r) for r in rows if r["Type"] != "Dup" and r["RA"].strip() and r["Dec"].strip()]
    _refine_codes(objects)
    by_name = {o["name"]: o for o in objects}

    # Messier objects: the non-duplicate rows carry 109 numbers; M 102 is taken as NGC 5866.
    messier = {}
    for o in objects:
        if o["messier"]:
            check(o["messier"] not in messier, f"M {o['messier']} twice")
            messier[o["messier"]] = o
    if 102 not in messier:
        m102 = by_name["NGC 5866"]
        m102["messier"] = 102
        m102["other"] = "M 102"
        m102["notes"] = "M 102 taken as NGC 5866; the identification is disputed"
        messier[102] = m102
    check(sorted(messier) == list(range(1, MESSIER_COUNT + 1)), "Messier numbers incomplete")

    chosen = sorted(objects, key=priority)[:DEEP_SKY_COUNT]
    check(len(chosen) == DEEP_SKY_COUNT, f"only {len(chosen)} deep-sky objects")
    chosen.sort(key=lambda o: (sky_ra(o["ra"]), o["ra"], o["name"]))
    check(all(o["messier"] == 0 or o is messier[o["messier"]] for o in chosen), "Messier object twice")
    check(set(id(m) for m in messier.values()) <= set(id(o) for o in chosen), "a Messier object was not chosen")

    pos, det = [], []
    for o in chosen:
        pos.append(sky_point(sky_ra(o["ra"]), sky_dec(o["dec"])) + bytes([_mag10(o["mag"]), o["cls"]]))
        head, sizes, tail = _detail_fields(o)
        det.append(head + sizes + tail)
    ras = [struct.unpack_from("<H", p)[0] for p in pos]
    check(ras == sorted(ras), "DEEPSKY1.YOT not sorted by right ascension")
    write_records(os.path.join(out_dir, "DEEPSKY1.YOT"), pos, 6, DEEP_SKY_COUNT)
    write_records(os.path.join(out_dir, "DEEPSKY2.YOT"), det, 182, DEEP_SKY_COUNT)

    mrecs = []
    for n in range(1, MESSIER_COUNT + 1):
        o = messier[n]
        head, sizes, tail = _detail_fields(dict(o, name=f"M {n}", other=o["name"] if o["name"] != f"M {n}" else o["other"]))
        mrecs.append(sky_point(sky_ra(o["ra"]), sky_dec(o["dec"])) + bytes([_mag10(o["mag"]), o["cls"]])
                     + sizes + head + tail)
    write_records(os.path.join(out_dir, "MESSIER.YOT"), mrecs, 188, MESSIER_COUNT)

    # Common names, each with the designation the search finds it by: the Messier
    # number where there is one, otherwise the catalogue name of the chosen record.
    lines, seen = [], set()
    for o in sorted(chosen, key=lambda o: (o["messier"] == 0, o["messier"], o["name"])):
        for common in o["common"]:
            key = common.upper()
            if key in seen or len(common) > 40:
                continue
            seen.add(key)
            desig = f"M {o['messier']}" if o["messier"] else o["name"]
            check(len(desig) <= 20, f"designation {desig} too long")
            lines.append((common, desig))
    lines.sort(key=lambda l: l[0].upper())
    lines = lines[:DSNAMES_MAX]
    text = b"".join(ansi(name.ljust(40)) + ansi(desig.ljust(20)) + b"\r\n" for name, desig in lines)
    write_atomic(os.path.join(out_dir, "DSNAMES.YOT"), text)

    # An example object list: the Messier objects from west to east, the order in which
    # they set after dusk.
    examples = os.path.join(out_dir, "examples")
    os.makedirs(examples, exist_ok=True)
    order = sorted(range(1, MESSIER_COUNT + 1), key=lambda n: (messier[n]["ra"], n))
    obj_lines = ["; The 110 Messier objects in order of right ascension, one designation a line.",
                 "; Select it with Center > Select Object List File, then step with Ctrl+N and Ctrl+P."]
    obj_lines += [f"M {n}" for n in order]
    write_atomic(os.path.join(examples, "messier.obj"), ("\r\n".join(obj_lines) + "\r\n").encode("ascii"))
    return {"chosen": chosen, "messier": messier, "names": lines}
