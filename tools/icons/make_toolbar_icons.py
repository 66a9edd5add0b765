#!/usr/bin/env python3
"""Writes the 28 toolbar bitmaps and their red twins as 24 x 24 SVG files and the
resource file that lists them.  Run from the source tree: python3 tools/icons/make_toolbar_icons.py"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "platform", "qt", "icons")

# Palettes: the grey band of the normal schemes and the black band of the red schemes.
NORMAL = dict(bg="#c0c0c0", face="#d4d4d4", shadow="#808080", light="#ffffff",
              ink="#000000", dim="#606060", accent="#0000c0", warm="#e0a000",
              on_face="#ffffe0", on_ink="#000000", good="#008000", bad="#c00000")
RED = dict(bg="#000000", face="#200000", shadow="#600000", light="#a00000",
           ink="#ff0000", dim="#900000", accent="#ff2020", warm="#ff4040",
           on_face="#500000", on_ink="#ff4040", good="#ff3030", bad="#ff0000")


def frame(p, on):
    face = p["on_face"] if on else p["face"]
    tl, br = (p["shadow"], p["light"]) if on else (p["light"], p["shadow"])
    return (f'<rect x="0" y="0" width="24" height="24" fill="{p["bg"]}"/>'
            f'<rect x="1" y="1" width="22" height="22" fill="{face}"/>'
            f'<path d="M0.5 23.5V0.5H23.5" stroke="{tl}" fill="none"/>'
            f'<path d="M0.5 23.5H23.5V0.5" stroke="{br}" fill="none"/>')


def star(cx, cy, r, fill, stroke):
    import math
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.42
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy - rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="0.8"/>'


def lens(p, sign):
    s = (f'<circle cx="10" cy="10" r="6" fill="{p["light"] if p is NORMAL else p["face"]}" '
         f'stroke="{p["ink"]}" stroke-width="1.6"/>'
         f'<path d="M14.5 14.5L20 20" stroke="{p["ink"]}" stroke-width="3" stroke-linecap="round"/>'
         f'<path d="M7 10H13" stroke="{p["ink"]}" stroke-width="1.6"/>')
    if sign == "+":
        s += f'<path d="M10 7V13" stroke="{p["ink"]}" stroke-width="1.6"/>'
    return s


def glyph(name, p, on):
    ink = p["on_ink"] if on else p["dim"]
    col = p["accent"] if on else p["dim"]
    warm = p["warm"] if on else p["dim"]
    if name == "ZOUT":
        return lens(p, "-")
    if name == "ZIN":
        return lens(p, "+")
    if name == "UNDO":
        return (f'<path d="M7 9H15A4.5 4.5 0 0 1 15 18H9" stroke="{p["ink"]}" stroke-width="2" fill="none"/>'
                f'<polygon points="3,9 8,5 8,13" fill="{p["ink"]}"/>')
    if name == "STARS":
        return (star(8, 9, 4.5, warm, ink) + star(16, 15, 5.5, warm, ink) +
                f'<circle cx="17" cy="6" r="1" fill="{ink}"/><circle cx="6" cy="18" r="1" fill="{ink}"/>')
    if name == "DEEP":
        return (f'<ellipse cx="12" cy="12" rx="9" ry="4" transform="rotate(-25 12 12)" fill="none" stroke="{col}" stroke-width="1.4"/>'
                f'<ellipse cx="12" cy="12" rx="5" ry="2" transform="rotate(-25 12 12)" fill="{col}"/>'
                f'<circle cx="12" cy="12" r="1.5" fill="{ink}"/>')
    if name == "SOLAR":
        return (f'<circle cx="9" cy="10" r="5" fill="{warm}" stroke="{ink}" stroke-width="0.8"/>'
                f'<circle cx="17" cy="17" r="3" fill="{col}"/>'
                f'<ellipse cx="17" cy="17" rx="5.5" ry="1.6" fill="none" stroke="{ink}" stroke-width="0.9"/>')
    if name == "GRID":
        lines = "".join(f'<path d="M{x} 4V20" stroke="{col}" stroke-width="1"/>' for x in (6, 12, 18))
        lines += "".join(f'<path d="M4 {y}H20" stroke="{col}" stroke-width="1"/>' for y in (6, 12, 18))
        return lines
    if name == "LINES":
        pts = [(4, 17), (9, 12), (14, 14), (19, 6), (20, 18)]
        d = "M" + " L".join(f"{x} {y}" for x, y in pts[:4]) + f" M14 14 L{pts[4][0]} {pts[4][1]}"
        return (f'<path d="{d}" stroke="{col}" stroke-width="1.4" fill="none"/>' +
                "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="{ink}"/>' for x, y in pts))
    if name == "LABELS":
        return (f'<text x="12" y="17" font-family="sans-serif" font-size="13" font-weight="bold" '
                f'text-anchor="middle" fill="{col}">Ab</text>'
                f'<path d="M4 20H20" stroke="{ink}" stroke-width="1"/>')
    if name == "LOCATION":
        return (f'<circle cx="12" cy="12" r="8" fill="none" stroke="{p["accent"]}" stroke-width="1.4"/>'
                f'<ellipse cx="12" cy="12" rx="3.5" ry="8" fill="none" stroke="{p["accent"]}" stroke-width="1"/>'
                f'<path d="M4 12H20M5.5 8H18.5M5.5 16H18.5" stroke="{p["accent"]}" stroke-width="1"/>')
    if name == "TIME":
        return (f'<circle cx="12" cy="12" r="8" fill="{p["light"] if p is NORMAL else p["face"]}" stroke="{p["ink"]}" stroke-width="1.4"/>'
                f'<path d="M12 12V6M12 12H16" stroke="{p["ink"]}" stroke-width="1.6" stroke-linecap="round"/>')
    if name == "FIELD":
        c = p["ink"]
        return (f'<path d="M4 9V4H9M15 4H20V9M20 15V20H15M9 20H4V15" stroke="{c}" stroke-width="1.8" fill="none"/>'
                f'<path d="M12 9V15M9 12H15" stroke="{p["accent"]}" stroke-width="1"/>')
    if name == "MAG":
        return (star(8, 12, 5, p["warm"], p["ink"]) + star(17, 12, 2.5, p["dim"], p["dim"]) +
                f'<path d="M3 20H21" stroke="{p["ink"]}" stroke-width="1"/>')
    if name == "SEARCH":
        return (f'<circle cx="12" cy="12" r="7.5" fill="none" stroke="{p["ink"]}" stroke-width="1.2"/>'
                f'<path d="M12 2V6M12 18V22M2 12H6M18 12H22" stroke="{p["ink"]}" stroke-width="1.2"/>'
                f'<text x="12" y="16" font-family="sans-serif" font-size="11" font-weight="bold" '
                f'text-anchor="middle" fill="{p["accent"]}">?</text>')
    if name == "UP_ARROW":
        return (f'<polygon points="12,4 20,13 15,13 15,20 9,20 9,13 4,13" fill="{p["good"]}" stroke="{p["ink"]}" stroke-width="0.8"/>')
    if name == "DN_ARROW":
        return (f'<polygon points="12,20 20,11 15,11 15,4 9,4 9,11 4,11" fill="{p["bad"]}" stroke="{p["ink"]}" stroke-width="0.8"/>')
    if name == "MINUS":
        return f'<path d="M5 12H19" stroke="{p["ink"]}" stroke-width="3.2"/>'
    if name == "PLUS":
        return f'<path d="M5 12H19M12 5V19" stroke="{p["ink"]}" stroke-width="3.2"/>'
    if name == "ANIM":
        if on:  # running: the button shows the stop square
            return f'<rect x="7" y="7" width="10" height="10" fill="{p["bad"]}" stroke="{p["ink"]}" stroke-width="0.8"/>'
        return f'<polygon points="7,5 19,12 7,19" fill="{p["good"]}" stroke="{p["ink"]}" stroke-width="0.8"/>'
    if name == "SCOPE":
        tube = p["accent"] if on else p["dim"]
        return (f'<path d="M4 12L17 5L19 9L6 16Z" fill="{tube}" stroke="{p["ink"]}" stroke-width="0.8"/>'
                f'<path d="M11 12L7 21M11 12L15 21M11 12V21" stroke="{p["ink"]}" stroke-width="1.2"/>'
                + (f'<circle cx="20" cy="19" r="2.5" fill="{p["good"]}"/>' if on else ""))
    raise ValueError(name)


# Base name, whether it has an "on" twin ending in 2.
ICONS = [("ZOUT", False), ("ZIN", False), ("UNDO", False), ("STARS", True), ("DEEP", True),
         ("SOLAR", True), ("GRID", True), ("LINES", True), ("LABELS", True), ("LOCATION", False),
         ("TIME", False), ("FIELD", False), ("MAG", False), ("SEARCH", False),
         ("UP_ARROW", False), ("DN_ARROW", False), ("MINUS", False), ("PLUS", False),
         ("ANIM", True), ("SCOPE", True)]


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
            + body + '</svg>\n')


def main():
    names = []
    for base, twin in ICONS:
        for on in ([False, True] if twin else [False]):
            name = base + ("2" if on else "")
            for palette, suffix in ((NORMAL, ""), (RED, "R")):
                file = f"{name}{suffix}.svg"
                body = frame(palette, on) + glyph(base, palette, on)
                with open(os.path.join(OUT, file), "w") as f:
                    f.write(svg(body))
                names.append(file)
    assert len(names) == 56
    with open(os.path.join(OUT, "..", "toolbar_icons.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/toolbar">\n')
        for n in names:
            f.write(f'  <file alias="{n}">icons/{n}</file>\n')
        f.write('</qresource>\n</RCC>\n')


if __name__ == "__main__":
    main()
