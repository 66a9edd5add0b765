"""Packed sky coordinates, counted strings and record writing shared by the builders."""

import math
import os
import struct
import tempfile

RA_PER_HOUR = 2730
RA_FULL_TURN = 65520
DEC_PER_DEGREE = 364


class BuildError(Exception):
    """A source or a built file failed a check; the build stops."""


def round_half_up(x):
    return int(math.floor(x + 0.5))


def sky_ra(hours):
    return round_half_up(hours * RA_PER_HOUR) % RA_FULL_TURN


def sky_dec(degrees):
    return max(-32760, min(32760, round_half_up(degrees * DEC_PER_DEGREE)))


def mag_code(magnitude):
    """Star brightness code: 20 x (magnitude + 2), one unsigned byte."""
    return max(0, min(255, round_half_up(20 * (magnitude + 2))))


def ansi(text):
    """Text as the program stores it (Windows ANSI); characters it lacks become '?'."""
    return text.encode("cp1252", errors="replace")


def counted(text, capacity):
    """A counted string field: length byte, text, zero fill to capacity + 1 bytes."""
    raw = ansi(text) if isinstance(text, str) else bytes(text)
    raw = raw[:capacity]
    return bytes([len(raw)]) + raw + bytes(capacity - len(raw))


def sky_point(ra_units, dec_units):
    return struct.pack("<Hh", ra_units, dec_units)


def write_atomic(path, data):
    """Writes the file through a temporary file in the same directory, then renames it."""
    directory = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=directory, prefix=".build-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def check(condition, message):
    if not condition:
        raise BuildError(message)


def write_records(path, records, size, count=None):
    """Checks every record's size (and the count when given) and writes them."""
    for i, r in enumerate(records):
        check(len(r) == size, f"{os.path.basename(path)}: record {i} has {len(r)} bytes, not {size}")
    if count is not None:
        check(len(records) == count, f"{os.path.basename(path)}: {len(records)} records, not {count}")
    write_atomic(path, b"".join(records))


def angular_distance(a, b):
    """Angle in radians between two unit vectors."""
    dot = max(-1.0, min(1.0, a[0] * b[0] + a[1] * b[1] + a[2] * b[2]))
    cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    return math.atan2(math.sqrt(cross[0] ** 2 + cross[1] ** 2 + cross[2] ** 2), dot)


def unit_vector(ra_hours, dec_degrees):
    ra = math.radians(ra_hours * 15)
    dec = math.radians(dec_degrees)
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def ra_dec_of(v):
    ra = math.degrees(math.atan2(v[1], v[0])) / 15 % 24
    dec = math.degrees(math.asin(max(-1.0, min(1.0, v[2]))))
    return ra, dec
