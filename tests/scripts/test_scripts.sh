#!/usr/bin/env bash
# The shell parts of ./test and scripts/fuzz.sh, with stand-in commands: the decimal-comma
# locale is made or its absence fails loudly, and a fuzzer that finds a fault fails the run.
# Usage: test_scripts.sh SOURCE_ROOT
set -u
root=$1
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check() {  # check NAME EXPECTED_STATUS ACTUAL_STATUS OUTPUT TEXT_THE_OUTPUT_MUST_HOLD
  local name=$1 expected=$2 actual=$3 output=$4 text=$5
  if [ "$actual" -ne "$expected" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAILED: $name: status $actual (wanted $expected), output:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# A `locale` that lists what LOCALES_LISTED holds, and a `localedef` that fails.
stubs=$scratch/bin
mkdir -p "$stubs"
cat >"$stubs/locale" <<'STUB'
#!/bin/sh
printf '%b\n' "$LOCALES_LISTED"
STUB
cat >"$stubs/localedef" <<'STUB'
#!/bin/sh
echo "localedef stand-in: cannot write the archive" >&2
exit 4
STUB
chmod +x "$stubs/locale" "$stubs/localedef"
sources=$scratch/i18n
mkdir -p "$sources/locales" "$sources/charmaps"
touch "$sources/locales/de_DE" "$sources/charmaps/UTF-8.gz"

locale_case() {  # locale_case LISTED I18NPATH
  (
    export PATH="$stubs:$PATH" LOCALES_LISTED=$1 I18NPATH=$2
    . "$root/scripts/common.sh"
    daylo_decimal_comma_locale 2>&1
  )
}
out=$(locale_case 'C\nde_DE.utf8' "$sources"); status=$?
check "a locale that is there is used" 0 $status "$out" "de_DE.UTF-8"
out=$(locale_case 'C\nPOSIX' "$scratch/none"); status=$?
check "missing locale sources fail and say where" 1 $status "$out" "$scratch/none/locales/de_DE"
if [ "$(id -u)" -eq 0 ]; then
  out=$(locale_case 'C\nPOSIX' "$sources"); status=$?
  check "a localedef that fails fails the run with its reason" 1 $status "$out" "cannot write the archive"
fi

# A fuzzer stand-in: FUZZ_EXIT is its exit status, FUZZ_FINDING the name of a file it
# leaves under its artifact prefix, FUZZ_OUTPUT what it prints.
cat >"$stubs/fuzzer" <<'STUB'
#!/bin/sh
prefix=
for a in "$@"; do
  case $a in -artifact_prefix=*) prefix=${a#-artifact_prefix=} ;; esac
done
printf '%b\n' "$FUZZ_OUTPUT"
[ -n "$FUZZ_FINDING" ] && echo data >"$prefix$FUZZ_FINDING"
exit "$FUZZ_EXIT"
STUB
chmod +x "$stubs/fuzzer"
mkdir -p "$scratch/corpus"
echo seed >"$scratch/corpus/seed"
fuzz_case() {  # fuzz_case EXIT FINDING OUTPUT
  local findings
  findings=$(mktemp -d "$scratch/findings.XXXX")
  touch "$findings/.keep"
  (
    export FUZZ_EXIT=$1 FUZZ_FINDING=$2 FUZZ_OUTPUT=$3
    . "$root/scripts/fuzz.sh"
    daylo_fuzz_target fuzz_text "$stubs/fuzzer" "$scratch/corpus" 1 "$findings" 2>&1
  )
}
out=$(fuzz_case 0 "" 'Done 1000 runs in 1 second(s)\nstat::number_of_executed_units: 1000'); status=$?
check "a clean fuzzing run passes" 0 $status "$out" "Done 1000 runs"
out=$(fuzz_case 1 crash-1234 '==7==ERROR: AddressSanitizer: heap-buffer-overflow\nSUMMARY: AddressSanitizer: heap-buffer-overflow'); status=$?
check "a crash fails the run" 1 $status "$out" "FOUND A FAULT"
out=$(fuzz_case 0 timeout-99 'Done 5 runs in 1 second(s)'); status=$?
check "a new finding fails the run whatever the exit status" 1 $status "$out" "text-timeout-99"

if [ $failures -ne 0 ]; then
  echo "$failures script case(s) failed"
  exit 1
fi
