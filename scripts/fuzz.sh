#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (with AddressSanitizer and UBSan) in build-fuzz/
# and runs each for SECONDS (60 by default). Findings land in tests/fuzz/findings/; keep
# them as regression cases in the corpus.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
for p in clang-14 libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    apt-get update -q && apt-get install -y -q --no-install-recommends clang-14 libclang-rt-14-dev
    break
  fi
done
dir="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYLO_FUZZ=ON \
  -DDAYLO_BUILD_TESTS=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target fuzz_text fuzz_files fuzz_numbers
mkdir -p "$root/tests/fuzz/findings"
export QT_QPA_PLATFORM=offscreen
status=0
for target in text files numbers; do
  work=$(mktemp -d)
  cp "$root/tests/fuzz/corpus/$target/"* "$work/"
  echo "== fuzz_$target for ${seconds}s"
  "$dir/bin/fuzz_$target" "$work" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$root/tests/fuzz/findings/${target}-" -print_final_stats=1 2>&1 |
    grep -E 'Done|stat::number_of_executed_units|ERROR|SUMMARY' || status=1
  rm -rf "$work"
done
exit $status
