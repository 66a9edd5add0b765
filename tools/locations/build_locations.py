#!/usr/bin/env python3
"""Builds the geographic location file (location.yot) from the GeoNames city tables.

    python3 build_locations.py GEONAMES_DIR OUTPUT

GEONAMES_DIR holds cities15000.txt, countryInfo.txt and timeZones.txt of the GeoNames
dump (CC BY 4.0). The file gets up to 480 sites, one a line, sorted by name:

    <latitude> <longitude> <time zone> <Region:Place>

latitude north positive and longitude WEST positive with 5 decimals, the time zone as
the hours added to local standard time to give Universal Time (west positive, daylight
saving ignored) with 1 decimal (2 for the quarter-hour zones), the name ASCII and at most
25 characters. Sites whose standard time is more than 12 hours from Universal Time are
left out: the program's site dialog takes time zones of -12 to 12 hours.
"""
import os
import sys
import unicodedata
from decimal import Decimal

# The site dialog holds 500 sites: the shipped table leaves room for twenty of the
# user's own, so that Add works on a fresh installation.
MAX_SITES = 480
MAX_NAME = 25

# Short region names where the country's own name is long or formal.
REGION_NAMES = {
    "US": "USA", "GB": "UK", "AE": "UAE", "CD": "DR Congo", "CG": "Congo",
    "CF": "Central Africa", "DO": "Dominican Rep", "BA": "Bosnia", "KR": "South Korea",
    "KP": "North Korea", "PS": "Palestine", "TT": "Trinidad", "CI": "Ivory Coast",
    "CZ": "Czechia", "MK": "North Macedonia", "MM": "Myanmar", "VN": "Vietnam",
    "LA": "Laos", "SY": "Syria", "RU": "Russia", "IR": "Iran", "TW": "Taiwan",
    "BO": "Bolivia", "VE": "Venezuela", "TZ": "Tanzania", "MD": "Moldova",
    "HK": "Hong Kong", "MO": "Macao", "PG": "Papua New Guinea", "ST": "Sao Tome",
    "AG": "Antigua", "KN": "St Kitts", "VC": "St Vincent", "LC": "St Lucia",
}

# Canadian provinces by their GeoNames admin1 code, as the post writes them.
CANADA_PROVINCES = {
    "01": "AB", "02": "BC", "03": "MB", "04": "NB", "05": "NL", "07": "NS", "08": "ON",
    "09": "PE", "10": "QC", "11": "SK", "12": "YT", "13": "NT", "14": "NU",
}

# Observers are many here: more sites than population alone would give.
REGIONAL_MINIMUM = {"US": 500000, "CA": 250000, "AU": 150000, "NZ": 150000, "GB": 400000,
                    "IE": 500000, "DE": 500000, "FR": 400000, "ZA": 1000000}


def ascii_text(text):
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(c for c in decomposed if ord(c) < 128 and not unicodedata.combining(c)).strip()


def read_countries(path):
    countries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            code, name = fields[0], fields[4]
            population = int(fields[7] or 0)
            countries[code] = (REGION_NAMES.get(code, ascii_text(name)), population)
    return countries


def read_zones(path):
    zones = {}
    with open(path, encoding="utf-8") as f:
        next(f)  # header line
        for line in f:
            fields = line.rstrip("\n").split("\t")
            zones[fields[1]] = Decimal(fields[4])
    return zones


def read_cities(path, countries, zones):
    cities = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            country = fields[8]
            if country not in countries:
                continue
            zone = fields[17]
            # A zone newer than the zone table: Aysen in Chile keeps UTC-3 all year.
            raw = zones.get(zone, Decimal("-3") if zone == "America/Coyhaique" else None)
            if raw is None:
                continue
            cities.append({
                "name": ascii_text(fields[2] or fields[1]),
                "lat": Decimal(fields[4]),
                "lon": Decimal(fields[5]),
                "code": fields[7],
                "country": country,
                "admin1": fields[10],
                "population": int(fields[14] or 0),
                "raw": raw,
            })
    return cities


def site_name(city, countries):
    region = countries[city["country"]][0]
    place = city["name"]
    if city["country"] == "US" and city["admin1"]:
        place += " " + city["admin1"]
    elif city["country"] == "CA" and city["admin1"] in CANADA_PROVINCES:
        place += " " + CANADA_PROVINCES[city["admin1"]]
    return region + ":" + place


def choose(cities, countries):
    by_population = sorted(cities, key=lambda c: (-c["population"], c["name"]))
    chosen, names = [], set()

    def take(city):
        if len(chosen) >= MAX_SITES or abs(city["raw"]) > 12:
            return
        name = site_name(city, countries)
        if len(name) > MAX_NAME or name in names or not city["name"]:
            return
        names.add(name)
        chosen.append((name, city))

    # Every capital of a country of at least 200000 people.
    for c in by_population:
        if c["code"] == "PPLC" and countries[c["country"]][1] >= 200000:
            take(c)
    # Halifax, the home of the built-in defaults.
    for c in by_population:
        if c["country"] == "CA" and c["name"] == "Halifax":
            take(c)
    # Where observers are many: the largest city of every state and province, then the
    # cities above the regional threshold.
    for country in ("US", "CA", "AU"):
        seen = set()
        for c in by_population:
            if c["country"] == country and c["admin1"] not in seen:
                seen.add(c["admin1"])
                take(c)
    for c in by_population:
        minimum = REGIONAL_MINIMUM.get(c["country"])
        if minimum is not None and c["population"] >= minimum:
            take(c)
    # The great cities of the world, at most 12 a country, down to the limit.
    per_country = {}
    for _, c in chosen:
        per_country[c["country"]] = per_country.get(c["country"], 0) + 1
    for c in by_population:
        if per_country.get(c["country"], 0) >= 12 and c["country"] not in REGIONAL_MINIMUM:
            continue
        before = len(chosen)
        take(c)
        if len(chosen) > before:
            per_country[c["country"]] = per_country.get(c["country"], 0) + 1
    return chosen


def format_zone(raw):
    zone = -raw
    if zone == 0:
        zone = Decimal(0)  # no "-0.0"
    places = Decimal("0.01") if (zone * 4) % 2 else Decimal("0.1")
    return str(zone.quantize(places))


def format_line(name, city):
    latitude = city["lat"].quantize(Decimal("0.00001"))
    longitude = (-city["lon"]).quantize(Decimal("0.00001"))
    if longitude <= -180:
        longitude += 360  # the dialog takes -180 < longitude <= 180
    if longitude == 0:
        longitude = Decimal("0.00000")
    return "%s %s %s %s" % (latitude, longitude, format_zone(city["raw"]), name)


def build(source, output):
    """Writes the site file OUTPUT from GEONAMES_DIR SOURCE; returns its lines."""
    countries = read_countries(os.path.join(source, "countryInfo.txt"))
    zones = read_zones(os.path.join(source, "timeZones.txt"))
    cities = read_cities(os.path.join(source, "cities15000.txt"), countries, zones)
    chosen = sorted(choose(cities, countries), key=lambda site: site[0])
    lines = [format_line(name, city) for name, city in chosen]
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(line + "\n" for line in lines))
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, output)
    return lines


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = build(sys.argv[1], sys.argv[2])
    print("%d sites written to %s" % (len(lines), sys.argv[2]))


if __name__ == "__main__":
    main()
