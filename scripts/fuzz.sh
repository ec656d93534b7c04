#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (with AddressSanitizer and UBSan) in build-fuzz/
# and runs each for SECONDS (60 by default). Findings land in tests/fuzz/findings/; keep
# them as regression cases in the corpus (./test replays the corpus on every run).
# Exit code: 0 when no target found anything, 1 otherwise.
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# daylo_fuzz_target NAME FUZZER CORPUS SECONDS FINDINGS: runs one fuzzer and says whether
# it found something. The fuzzer's own exit status decides (a crash line in its output
# matches the summary filter too), and so does any new file in FINDINGS.
daylo_fuzz_target() {
  local name=$1 fuzzer=$2 corpus=$3 seconds=$4 findings=$5
  local work log before code found
  work=$(mktemp -d)
  log=$(mktemp)
  before=$(find "$findings" -type f ! -name .keep | sort)
  cp "$corpus/"* "$work/"
  echo "== $name for ${seconds}s"
  set +e
  "$fuzzer" "$work" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$findings/${name#fuzz_}-" -print_final_stats=1 >"$log" 2>&1
  code=$?
  set -e
  grep -E 'Done|stat::number_of_executed_units|ERROR|SUMMARY' "$log" || true
  found=$(comm -13 <(printf '%s\n' "$before") <(find "$findings" -type f ! -name .keep | sort))
  rm -rf "$work"
  if [ "$code" -ne 0 ] || [ -n "$found" ]; then
    echo "$name FOUND A FAULT (exit code $code). The end of its output:" >&2
    tail -n 30 "$log" >&2
    [ -n "$found" ] && printf 'New findings:\n%s\n' "$found" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
  return 0
}

daylo_fuzz_main() {
  local seconds=${1:-60}
  local p
  for p in clang-14 libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      apt-get update -q && apt-get install -y -q --no-install-recommends clang-14 libclang-rt-14-dev
      break
    fi
  done
  local dir="$root/build-fuzz"
  local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYLO_FUZZ=ON \
    -DDAYLO_BUILD_TESTS=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_FLAGS="$flags" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" --target fuzz_text fuzz_files fuzz_numbers
  local findings="$root/tests/fuzz/findings"
  mkdir -p "$findings"
  export QT_QPA_PLATFORM=offscreen
  local status=0 target
  for target in text files numbers; do
    daylo_fuzz_target "fuzz_$target" "$dir/bin/fuzz_$target" "$root/tests/fuzz/corpus/$target" \
      "$seconds" "$findings" || status=1
  done
  if [ $status -ne 0 ]; then
    echo "Fuzzing found faults: see above and $findings." >&2
  fi
  return $status
}

# Sourced (by the script tests), it only defines the functions.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  daylo_fuzz_main "$@"
fi
