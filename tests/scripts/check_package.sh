#!/usr/bin/env bash
# check_package.sh SOURCE_DIR BUILD_DIR: the Debian package carries what runs a tablet by
# itself (the user unit, the cage unit, the autostart entry, how to set them up) and the
# units pass systemd-analyze verify. Exit 77 (skipped) where a tool is missing, saying which.
set -u
source_dir=$1
build_dir=$2
for tool in cpack dpkg-deb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed, so no package can be built here."
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

# Quick to pack: the contents are what is checked, not the compression.
(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" \
   -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/daylo_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAILED: cpack made no package"; cat "$work/cpack.log"; exit 1; }
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/daylo ./usr/lib/systemd/user/daylo.service ./usr/lib/systemd/system/daylo-cage@.service \
         ./usr/lib/systemd/system/daylo-sync@.service ./usr/lib/systemd/system/daylo-sync@.timer ./usr/bin/daylo-db \
         ./etc/xdg/autostart/daylo.desktop ./usr/share/doc/daylo/deploy.md ./usr/share/applications/daylo.desktop; do
  grep -q " $f\$" <<<"$contents" && echo "ok: $f in the package" || fail "$f is not in the package"
done
dpkg-deb -I "$deb" conffiles 2>/dev/null | grep -qx /etc/xdg/autostart/daylo.desktop \
  && echo "ok: the autostart entry is a conffile" || fail "the autostart entry is not a conffile"

root=$work/root
dpkg-deb -x "$deb" "$root"
unit=$root/usr/lib/systemd/user/daylo.service
grep -qx 'Type=notify' "$unit" && grep -q '^WatchdogSec=[1-9]' "$unit" && grep -qx 'Restart=on-failure' "$unit" \
  && echo "ok: the user unit is Type=notify with a watchdog and Restart=on-failure" \
  || fail "the user unit lacks Type=notify, WatchdogSec or Restart=on-failure"
grep -q '^Exec=.*daylo\.service' "$root/etc/xdg/autostart/daylo.desktop" \
  && echo "ok: the autostart entry starts the unit" || fail "the autostart entry does not start daylo.service"

if ! command -v systemd-analyze >/dev/null 2>&1; then
  echo "SKIPPED: systemd-analyze is not installed (Debian package systemd): the units were not verified."
  exit $([ $status -eq 0 ] && echo 77 || echo 1)
fi
# systemd-analyze checks that each command exists: the units are verified as installed, with
# the package's own files standing at their paths. cage is the package's suggestion, not
# its dependency: where it is missing a stand-in answers for it, and that is said.
cage=$(command -v cage || true)
if [ -z "$cage" ]; then
  echo "note: cage is not installed; the cage unit is verified with a stand-in for /usr/bin/cage"
  cage=$work/cage
  printf '#!/bin/sh\nexec "$@"\n' >"$cage"
  chmod +x "$cage"
fi
mkdir -p "$work/units"
sed "s|/usr/bin/daylo|$root/usr/bin/daylo|g" "$unit" >"$work/units/daylo.service"
sed -e "s|/usr/bin/daylo|$root/usr/bin/daylo|g" -e "s|/usr/bin/cage|$cage|g" \
  "$root/usr/lib/systemd/system/daylo-cage@.service" >"$work/units/daylo-cage@tablet.service"
# The sync's unit reads its site's settings and password file from /etc/daylo: stand-ins here.
sync=$root/usr/lib/systemd/system
grep -qx 'OnCalendar=\*:0/5' "$sync/daylo-sync@.timer" && grep -q -- '--full-daily-at' "$sync/daylo-sync@.service" \
  && echo "ok: the sync runs every 5 minutes, whole once a night" || fail "the sync timer or its nightly full run is missing"
mkdir -p "$work/etc"
printf 'DAYLO_SYNC_TO=host=/run/postgresql dbname=daylo\nDAYLO_SYNC_FILE=/srv/share/daylo.sqlite\n' >"$work/etc/sync-north.conf"
: >"$work/etc/sync-north.pgpass"
sed -e "s|/usr/bin/daylo-db|$root/usr/bin/daylo-db|g" -e "s|/etc/daylo|$work/etc|g" \
  "$sync/daylo-sync@.service" >"$work/units/daylo-sync@north.service"
sed "s|/etc/daylo|$work/etc|g" "$sync/daylo-sync@.timer" >"$work/units/daylo-sync@north.timer"
for u in daylo.service daylo-cage@tablet.service daylo-sync@north.service daylo-sync@north.timer; do
  if out=$(cd "$work/units" && systemd-analyze verify "./$u" 2>&1) && [ -z "$out" ]; then
    echo "ok: systemd-analyze verify $u"
  else
    fail "systemd-analyze verify $u:"
    echo "$out"
  fi
done
exit $status
