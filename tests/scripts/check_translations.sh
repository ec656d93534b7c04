#!/usr/bin/env bash
# check_translations.sh SOURCE_DIR: the translations are complete and current.
# lupdate runs over the sources into copies of the .ts files: it must find no new message,
# and no file may hold an unfinished, vanished or obsolete message.
set -u
source_dir=$1
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate6 || command -v lupdate)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$source_dir"/translations/daylo_*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  "$lupdate" "$source_dir/src" -extensions cpp,h -source-language ja -locations none -ts "$work/$name" >"$work/$name.log" 2>&1 || {
    echo "$name: lupdate failed"; cat "$work/$name.log"; status=1; continue; }
  if ! cmp -s "$ts" "$work/$name"; then
    echo "$name: not current with the sources (run: cmake --build build --target update_translations)"
    diff "$ts" "$work/$name" | head -20
    status=1
  fi
  for kind in unfinished vanished obsolete; do
    count=$(grep -c "type=\"$kind\"" "$work/$name")
    if [ "$count" -ne 0 ]; then
      echo "$name: $count $kind message(s)"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "translations complete and current"
exit $status
