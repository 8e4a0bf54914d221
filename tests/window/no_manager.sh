#!/usr/bin/env bash
# The real game on an X display with no window manager, as a bare virtual machine or a kiosk
# has: its default full screen lays the window over the whole display, at the display's own size.
#
#   no_manager.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
server_pid='' game_pid=''
finish() {
    local status=$?
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null || true
    if ((status != 0)); then
        echo "--- the game's log"
        cat "$work/game.log" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "no window manager: $*" >&2
    exit 1
}

# A display of our own, the first free one from 110 up, of a size the game's window has not.
display=110
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true

export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
"$build/vorsa" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^VORSA' | head -1) || fail "no window appeared"
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X == 0 && $Y == 0 && $WIDTH == 1600 && $HEIGHT == 900 ]] ||
    fail "the full-screen window is ${WIDTH}x$HEIGHT at $X,$Y, not 1600x900 at 0,0"
echo "no window manager: the window covers the display"
