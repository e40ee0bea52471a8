#!/usr/bin/env bash
# Soak: plays the game headless for an hour of game time (SOAK_MINUTES), mission after mission on
# every level, and prints how its memory grew. Not a test: a leak shows as a slope well above zero
# once the first missions have warmed every cache (the in-memory log is capped, so it does not
# count). Uses the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${SOAK_MINUTES:-60}"
preset="${SOAK_PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j "$(nproc)" --target aegis
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One round is about 30 s of game time: a mission of a level from the briefing on, then the menu.
rounds=$(( minutes * 2 ))
{
  echo "frames 2"
  for ((i = 0; i < rounds; i++)); do
    echo "set-pref int SelectedLevel $(( i % 7 ))"
    echo "load GamePlay"
    echo "wait 4.5"
    echo "press /Mission/HUD/Briefing/StartMissionBtn"
    echo "wait 24"
    echo "load MainMenu"
    echo "frames 30"
  done
} > "$work/soak.aegis"

"build/$preset/aegis" --headless --store "$work/settings.db" --script "$work/soak.aegis" > "$work/out.log" 2>&1 &
pid=$!
: > "$work/rss"
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  if rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) && [ -n "$rss" ]; then
    echo "$(( $(date +%s) - start )) $rss" >> "$work/rss"
  fi
  sleep 1
done
status=0
wait "$pid" || status=$?
tail -n 1 "$work/out.log"
# Least-squares slope over the second half of the run, after the warm-up.
awk -v status="$status" '
  { t[NR] = $1; m[NR] = $2 }
  END {
    if (NR < 4) { print "soak: too few samples (" NR ")"; exit 1 }
    from = int(NR / 2) + 1; n = NR - from + 1
    for (i = from; i <= NR; i++) { st += t[i]; sm += m[i]; stt += t[i] * t[i]; stm += t[i] * m[i] }
    slope = (n * stm - st * sm) / (n * stt - st * st)
    printf "soak: %d samples over %d s; RSS %d KiB at the start, %d KiB at the end, peak %d KiB\n", NR, t[NR], m[1], m[NR], peak(m)
    printf "soak: memory slope over the second half %.1f KiB per minute (exit status %d)\n", slope * 60, status
  }
  function peak(a,   i, p) { p = 0; for (i in a) if (a[i] > p) p = a[i]; return p }
' "$work/rss"
exit "$status"
