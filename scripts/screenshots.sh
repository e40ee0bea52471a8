#!/bin/sh
# Regenerates the reference screenshots in docs/screenshots: the menu and the weapon store (through
# docs/screenshots/menu_screenshots.aegis), then every campaign mission in play just after START
# MISSION (mission_N.png, one per content/prefabs/levels/levelN.json, so new levels join by
# themselves). Offscreen, no display needed. From the repository root:
#   scripts/screenshots.sh [path to the aegis executable]
set -eu
aegis=${1:-}
if [ -z "$aegis" ]; then
    for candidate in build/release/aegis build/asan/aegis build/debug/aegis; do
        if [ -x "$candidate" ]; then aegis=$candidate; break; fi
    done
fi
[ -n "$aegis" ] && [ -x "$aegis" ] || { echo "no aegis executable found; build one or name it" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/aegis-shots-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# The menu's pictures want a player past the intro: a store where it has been skipped once.
printf 'frames 2\nkey Escape\nframes 2\nexpect-scene MainMenu\n' >"$work/skip_intro.aegis"
"$aegis" --headless --store "$work/menu.db" --script "$work/skip_intro.aegis"
"$aegis" --offscreen --store "$work/menu.db" --script docs/screenshots/menu_screenshots.aegis

levels=$(ls content/prefabs/levels | grep -c '^level[0-9][0-9]*\.json$')
n=1
while [ "$n" -le "$levels" ]; do
    script="$work/mission_$n.aegis"
    cat >"$script" <<SCRIPT
frames 2
set-pref int SelectedLevel $((n - 1))
load GamePlay
expect-scene GamePlay
wait 4.5
press /Mission/HUD/Briefing/StartMissionBtn
wait 1.5
screenshot docs/screenshots/mission_$n.png
SCRIPT
    "$aegis" --offscreen --store "$work/mission_$n.db" --script "$script"
    n=$((n + 1))
done
echo "screenshots of the menu and $levels missions written to docs/screenshots"
