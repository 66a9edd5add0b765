#!/usr/bin/env python3
"""Checks the installed program and its Debian package.

  packaging_test.py install --build DIR --version V
      cmake --install into a temporary prefix; every file of the installation is there,
      the desktop entry and the metainfo pass their validators, the manual page
      documents every sub-command, and the installed yot, run from another directory,
      finds its data beside itself (render, ephemeris, --version, --help).
  packaging_test.py package --build DIR --version V
      cpack builds the .deb; its contents list every file of the installation, its
      control fields name the libraries and plugins the program needs, and the program
      unpacked from it runs.
"""
import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

APP_ID = "org.yotasphere.Yotasphere"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
DATA_FILES = ("YBSC1.YOT", "YBSC2.YOT", "DEEPSKY1.YOT", "DEEPSKY2.YOT", "MESSIER.YOT", "MATH.YOT",
              "CONS.YOT", "BOUNDS.YOT", "LABELS.YOT", "DSNAMES.YOT", "SAO1.YOT", "SAO2.YOT",
              "PINDEX.YOT", "PTERMS.YOT", "location.yot", "examples/sample.orb")

# Every file of the installation, relative to the prefix.
EXPECTED = (["bin/yot"]
            + ["share/yotasphere/" + f for f in DATA_FILES]
            + ["share/applications/%s.desktop" % APP_ID,
               "share/metainfo/%s.metainfo.xml" % APP_ID,
               "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID]
            + ["share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in ICON_SIZES]
            + ["share/man/man1/yot.1.gz",
               "share/doc/yotasphere/LICENSE",
               "share/doc/yotasphere/copyright",
               "share/doc/yotasphere/guide.html"])

# The modules the program loads for the window and for the drawing commands, when the
# build makes them: they must be installed where the program looks (lib*/yotasphere
# beside bin/).
GUI_MODULE = "yot_gui.so"
MODULES = [GUI_MODULE, "yot_draw.so"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(args, cwd=None, env=None, timeout=120):
    return subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True, timeout=timeout)


def tool(name):
    path = shutil.which(name)
    if not path:
        sys.exit("%s is missing: run scripts/install-deps.sh" % name)
    return path


def clean_env(home):
    """An environment that keeps the run away from the user's own profile and settings."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), QT_QPA_PLATFORM="offscreen",
               XDG_RUNTIME_DIR=home)
    return env


def check_program(prefix, version, work):
    """Runs the yot of an installation from a directory that is neither the prefix nor the
    source tree."""
    yot = os.path.join(prefix, "usr/bin/yot" if os.path.isdir(os.path.join(prefix, "usr")) else "bin/yot")
    home = os.path.join(work, "home")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(home, exist_ok=True)
    os.makedirs(elsewhere, exist_ok=True)
    env = clean_env(home)
    data_dir = os.path.realpath(os.path.join(os.path.dirname(yot), "..", "share", "yotasphere"))

    r = run([yot, "--version"], cwd=elsewhere, env=env)
    check(r.returncode == 0 and r.stdout.strip() == "The Yotasphere " + version,
          "yot --version printed %r (status %d)" % (r.stdout, r.returncode))
    r = run([yot, "--help"], cwd=elsewhere, env=env)
    shown = re.search(r"^Data files: (.*)$", r.stdout, re.M)
    check(shown and os.path.realpath(shown.group(1)) == data_dir,
          "yot --help names the data directory %r, not the installed %s"
          % (shown.group(1) if shown else None, data_dir))

    r = run([yot, "ephemeris", "--utc", "2000-01-01 12:00", "--set", "HighAccuracy=1", "sun"], cwd=elsewhere, env=env)
    values = dict(line.split("=", 1) for line in r.stdout.splitlines() if "=" in line)
    check(r.returncode == 0 and "Ra" in values, "yot ephemeris failed: %s %s" % (r.stdout, r.stderr))
    # The high-accuracy method needs the theory files of the data directory.
    check(values.get("Method") == "high", "yot ephemeris did not find the theory files: %r" % values)

    r = run([yot, "render", "--size", "400x300", "-o", "chart.png"], cwd=elsewhere, env=env)
    chart = os.path.join(elsewhere, "chart.png")
    ok = check(r.returncode == 0 and os.path.isfile(chart),
               "yot render failed (status %d): %s" % (r.returncode, r.stderr))
    if ok:
        with open(chart, "rb") as f:
            check(f.read(8) == b"\x89PNG\r\n\x1a\n", "yot render wrote no PNG image")
    return yot


def documented_commands(man_gz):
    with gzip.open(man_gz, "rt", encoding="utf-8") as f:
        return set(re.findall(r"^\.SS (\S+)$", f.read(), re.M))


def listed_commands(yot, env):
    r = run([yot, "--help"], env=env)
    section = r.stdout.split("Commands:", 1)[-1].split("\n\n", 1)[0]
    return {line.split()[0] for line in section.splitlines() if line.strip()}


def modules_under(root):
    """The GUI modules under root's lib*/yotasphere folders, relative to root."""
    found = []
    for dirpath, _, files in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel.split(os.sep)[0].startswith("lib") and rel.endswith("yotasphere"):
            found += [os.path.join(rel, m) for m in MODULES if m in files]
    return found


def check_install(args):
    work = tempfile.mkdtemp(prefix="yot-install-")
    try:
        prefix = os.path.join(work, "prefix with blank")
        r = run(["cmake", "--install", args.build, "--prefix", prefix])
        if not check(r.returncode == 0, "cmake --install failed: %s" % r.stderr):
            return
        for rel in EXPECTED:
            check(os.path.isfile(os.path.join(prefix, rel)), "not installed: " + rel)
        check(os.access(os.path.join(prefix, "bin/yot"), os.X_OK), "bin/yot is not executable")
        if os.path.isfile(os.path.join(args.build, GUI_MODULE)):
            check(len(modules_under(prefix)) == len(MODULES),
                  "%s are not installed under lib*/yotasphere" % " and ".join(MODULES))

        # Each PNG of the icon theme has the size of its folder.
        file_tool = tool("file")
        for size in ICON_SIZES:
            png = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
            if os.path.isfile(png):
                out = run([file_tool, "-b", png]).stdout
                check("PNG image data, %d x %d" % (size, size) in out, "%s is %s" % (png, out.strip()))

        desktop = os.path.join(prefix, "share/applications/%s.desktop" % APP_ID)
        r = run([tool("desktop-file-validate"), desktop])
        check(r.returncode == 0 and "error" not in r.stdout, "desktop-file-validate: " + r.stdout + r.stderr)
        metainfo = os.path.join(prefix, "share/metainfo/%s.metainfo.xml" % APP_ID)
        r = run([tool("appstreamcli"), "validate", "--no-net", metainfo])
        check(r.returncode == 0, "appstreamcli validate: " + r.stdout + r.stderr)

        yot = check_program(prefix, args.version, work)
        missing = listed_commands(yot, clean_env(os.path.join(work, "home"))) - documented_commands(
            os.path.join(prefix, "share/man/man1/yot.1.gz"))
        check(not missing, "the manual page packaging/yot.1.in has no '.SS NAME' section for the "
                           "sub-command(s) %s" % ", ".join(sorted(missing)))
        # The page formats without warnings (where the formatter is on the machine).
        groff = shutil.which("groff")
        if groff:
            with gzip.open(os.path.join(prefix, "share/man/man1/yot.1.gz"), "rb") as f:
                page = f.read()
            r = subprocess.run([groff, "-man", "-ww", "-z", "-Tutf8"], input=page, capture_output=True)
            check(r.returncode == 0 and not r.stderr, "the manual page has formatting warnings: %s" % r.stderr.decode())
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_package(args):
    work = tempfile.mkdtemp(prefix="yot-package-")
    try:
        r = run(["cpack", "--config", os.path.join(args.build, "CPackConfig.cmake"), "-B", work], timeout=280)
        debs = [f for f in os.listdir(work) if f.endswith(".deb")]
        if not check(r.returncode == 0 and len(debs) == 1, "cpack failed: %s %s" % (r.stdout, r.stderr)):
            return
        deb = os.path.join(work, debs[0])
        check(re.fullmatch(r"yotasphere_%s_[a-z0-9]+\.deb" % re.escape(args.version), debs[0]),
              "package file name " + debs[0])

        dpkg_deb = tool("dpkg-deb")
        listing = run([dpkg_deb, "--contents", deb]).stdout
        paths = {line.split()[-1].lstrip(".") for line in listing.splitlines() if line.strip()}
        for rel in EXPECTED:
            check("/usr/" + rel in paths, "not in the package: /usr/" + rel)

        fields = {}
        for name in ("Package", "Version", "Architecture", "Depends", "Section"):
            fields[name] = run([dpkg_deb, "-f", deb, name]).stdout.strip()
        check(fields["Package"] == "yotasphere" and fields["Version"] == args.version,
              "control fields %r" % fields)
        depends = fields["Depends"]
        for needed in ("libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6",
                       "qt6-qpa-plugins"):
            check(re.search(r"(^|, )%s[ ,(]|(^|, )%s$" % (needed, needed), depends),
                  "Depends lacks %s: %s" % (needed, depends))

        root = os.path.join(work, "root")
        run([dpkg_deb, "-x", deb, root])
        binaries = ["usr/bin/yot"]
        if os.path.isfile(os.path.join(args.build, GUI_MODULE)):
            modules = modules_under(os.path.join(root, "usr"))
            check(len(modules) == len(MODULES),
                  "the package does not hold %s under /usr/lib*/yotasphere" % " and ".join(MODULES))
            binaries += [os.path.join("usr", m) for m in modules]
        for binary in binaries:
            out = run([tool("file"), "-b", os.path.join(root, binary)]).stdout
            check("ELF" in out and "not stripped" not in out, "%s is %s" % (binary, out.strip()))
        check_program(root, args.version, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=("install", "package"))
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    (check_install if args.what == "install" else check_package)(args)
    for f in failures:
        print("FAIL:", f)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
