#!/bin/sh
# A start that fails on a fatal condition (here: the configuration file named on the
# command line does not exist) shows its box and then ends with a non-zero status.
# Runs the real program on a virtual display and answers the box with the Enter key.
set -u
yot="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
status=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
  "$0" "$1/no such.cfg" >/dev/null 2>&1 & pid=$!
  xdotool search --sync --onlyvisible --name "YOT" >/dev/null 2>&1
  sleep 0.5
  xdotool key Return
  wait $pid
  echo $?' "$yot" "$home")
if [ "$status" = 1 ]; then echo "failed start: exit status 1"; exit 0; fi
echo "failed start: expected exit status 1, got '$status'"
exit 1
