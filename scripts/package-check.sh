#!/usr/bin/env bash
# Builds the Debian package in build-package/, installs it on this machine, runs its tool,
# and removes it again. Needs root (or sudo).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build-package"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAYLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/daylo_*.deb)
echo "Package: $deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Version\|Package\):/\1:/p'
sudo_=""
[ "$(id -u)" -ne 0 ] && sudo_=sudo
$sudo_ apt-get install -y -q "$deb" >/dev/null
/usr/bin/daylo-db --help | head -3
test -x /usr/bin/daylo
test -f /usr/share/applications/daylo.desktop
test -f /usr/share/icons/hicolor/256x256/apps/daylo.png
test -f /usr/lib/systemd/user/daylo.service
test -f /usr/lib/systemd/system/daylo-cage@.service
test -f /etc/xdg/autostart/daylo.desktop
echo "Installed and ran daylo-db from the package."
$sudo_ apt-get remove -y -q daylo >/dev/null
