#!/usr/bin/env bash
# Makes docs/studio.png: the studio on a virtual display with a window manager, its gradient given a
# third stop with the mouse, a work area set and the layer played at half resolution to a later
# frame, captured with ImageMagick.
# Usage: scripts/studio-screenshot.sh BUILD_DIR OUTPUT_PNG
set -euo pipefail
build=${1:-build}
output=${2:-docs/studio.png}
work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1400x860x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
# A desktop of its own: no settings of the machine's user (its display scale among them) reach the studio.
export DISPLAY=":$(head -n1 "$work/display")" HOME="$work" XDG_CONFIG_HOME="$work/.config" GSETTINGS_BACKEND=keyfile
openbox --startup "touch $work/openbox.started" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/openbox.started" ] && break; sleep 0.1; done
sleep 0.5 # openbox publishes the screen's work area just after it starts

"$build/bin/vorlane-studio" >"$work/studio.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Vorlane Studio" | head -n1)
xdotool windowactivate --sync "$window" windowmove --sync "$window" 0 0
# A third stop: a click in the row under the bar, its colour picked; then the first stop dragged.
xdotool mousemove --window "$window" 230 262 click 1
sleep 0.3
xdotool mousemove --window "$window" 230 262 click --repeat 2 --delay 80 1
picker=$(timeout 10 xdotool search --sync --onlyvisible --name "^Pick Color$" | head -n1)
# The colour box has the keyboard when the picker opens; Return answers the colour typed.
xdotool windowactivate --sync "$picker" key ctrl+a type '#FFB000'
xdotool key Return
sleep 0.3
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" 40 262 mousedown 1 mousemove --window "$window" 70 262 \
    mousemove --window "$window" 95 262 mouseup 1
sleep 0.3
# A work area from 00:00:01:00 to 00:00:03:29 (frames 30 to 119), then from the start, which plays
# from the work area's start.
xdotool key --delay 30 shift+Right shift+Right shift+Right i
xdotool key --delay 30 shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right \
    shift+Right Left o Home
# At half resolution, played for a while, then paused.
xdotool key ctrl+shift+j
xdotool key space
sleep 1.7
xdotool key space
xdotool mousemove 1390 850
sleep 0.5
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "Wrote $output"
