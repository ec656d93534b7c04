#!/usr/bin/env bash
# screenshot.sh PROGRAM OUTPUT.png [WIDTHxHEIGHT]: runs PROGRAM on a virtual display, waits
# for its window to be painted, saves a picture of the whole screen and ends the program.
set -u
program=$1
output=$2
size=${3:-1694x1121}
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
app=$!
sleep "${DAYLO_SCREENSHOT_WAIT:-4}"
DISPLAY=$display import -window root "$output"
status=$?
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit $status
