#!/bin/sh
# Starts the desktop program from the build tree on the bundled data. Without a display
# it says so and points to the command-line chart.
set -eu
BUILD=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/yot"
fi
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the window cannot open." >&2
echo "Draw a chart into an image instead, for example:" >&2
echo "  $BUILD/yot render --help" >&2
echo "or run the window on a virtual display: xvfb-run -a $BUILD/yot" >&2
exit 1
