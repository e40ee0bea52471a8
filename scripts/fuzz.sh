#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build/fuzz) and fuzzes each one for
# FUZZ_SECONDS (60 by default), starting from its corpus in tests/fuzz/corpus/<target>. New
# inputs go to a scratch folder and are thrown away. A crash fails the run and leaves its input in
# build/fuzz/crashes/<target>/: once the fault is fixed, keep that file in the corpus, where the
# regular test build replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${FUZZ_SECONDS:-60}"
targets=(fuzz_driver_line fuzz_nav_tile fuzz_store_open fuzz_json_readers)
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for target in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  crashes="build/fuzz/crashes/$target"
  mkdir -p "$crashes"
  echo "fuzz: $target for $seconds s"
  # A fixed seed: a run explores the same inputs first each time, so CI does not turn red on a
  # finding of chance; FUZZ_SEED changes it for a longer hunt.
  if ! "build/fuzz/fuzz/$target" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$scratch" "tests/fuzz/corpus/$target" \
      > "build/fuzz/$target.log" 2>&1; then
    echo "fuzz: $target FAILED; the input is in $crashes/, the output in build/fuzz/$target.log"
    tail -n 60 "build/fuzz/$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "build/fuzz/$target.log" | tail -n 2 || true
  fi
  rm -rf "$scratch"
done
exit "$status"
