#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan + UBSan, libFuzzer) in build-fuzz and
# runs them. Targets: slide, graph, registry, results, package, jpeg
# (fuzz/*.cpp).
#
#   tools/fuzz.sh TARGET MINUTES   fuzz one target (or "all", one after the
#                                  other) for that many minutes each
#   tools/fuzz.sh --smoke [SECS]   every target over its committed corpus and
#                                  a few seconds of fuzzing (default 5); run
#                                  by tools/test.sh
#
# The committed seed corpus is fuzz/corpus/TARGET and is never written to:
# inputs found by a long run go to build-fuzz/corpus/TARGET (kept between
# runs), a crashing or failing input to build-fuzz/artifacts/TARGET/. Replay
# one with build-fuzz/fuzz/fuzz_TARGET FILE. Each run ends with libFuzzer's
# final statistics (stat::number_of_executed_units is the number of runs).
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS=(slide graph registry results package jpeg)

usage() {
  sed -n '2,/^[^#]/p' "$0" | sed -n 's/^# \{0,1\}//p' >&2
  exit 2
}

build() {
  if [ ! -f build-fuzz/CMakeCache.txt ]; then
    launcher=()
    command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    generator=()
    command -v ninja > /dev/null && generator=(-G Ninja)
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DLEKTAVIA_FUZZ=ON "${generator[@]}" "${launcher[@]}" > /dev/null
  fi
  local log=build-fuzz/build.log
  if ! cmake --build build-fuzz -j"$(nproc)" --target "${@/#/fuzz_}" > "$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
}

# run TARGET SECONDS WORKDIR: the work corpus comes first, so libFuzzer adds
# new inputs there and reads the committed seeds without touching them.
run() {
  local t="$1" secs="$2" work="$3"
  mkdir -p "$work" "build-fuzz/artifacts/$t"
  build-fuzz/fuzz/"fuzz_$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$t/" "$work" "fuzz/corpus/$t"
}

case "${1:-}" in
  --smoke)
    secs="${2:-5}"
    build "${TARGETS[@]}"
    # One target after the other, so that each has a processor for its
    # seconds (the test command runs the other tests on the others).
    failed=0
    for t in "${TARGETS[@]}"; do
      work="$(mktemp -d)"
      if run "$t" "$secs" "$work" > "build-fuzz/smoke-$t.log" 2>&1; then
        echo "fuzz $t: ok ($(grep -o 'stat::number_of_executed_units: [0-9]*' "build-fuzz/smoke-$t.log" | grep -o '[0-9]*$') runs)"
      else
        echo "fuzz $t: FAILED, see build-fuzz/smoke-$t.log" >&2
        grep -E 'PROPERTY FAILED|ERROR:|runtime error|^SUMMARY' "build-fuzz/smoke-$t.log" | head -5 >&2 || true
        failed=1
      fi
      rm -rf "$work"
    done
    exit "$failed"
    ;;
  ""|-h|--help) usage ;;
esac

[ $# -eq 2 ] || usage
case "$2" in ''|*[!0-9]*) usage ;; esac
[ "$((10#$2))" -ge 1 ] || usage
if [ "$1" = all ]; then
  selected=("${TARGETS[@]}")
else
  [[ " ${TARGETS[*]} " == *" $1 "* ]] || usage
  selected=("$1")
fi
build "${selected[@]}"
failed=()
for t in "${selected[@]}"; do
  echo "== fuzz $t for $2 minute(s)"
  run "$t" "$((10#$2 * 60))" "build-fuzz/corpus/$t" || failed+=("$t")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failing input found by: ${failed[*]} (see build-fuzz/artifacts/)" >&2
  exit 1
fi
