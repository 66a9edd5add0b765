#!/bin/sh
# Starts the program from the build tree on the bundled data.
set -eu
BUILD=${1:-build}
exec "$BUILD/yot" config show --defaults
