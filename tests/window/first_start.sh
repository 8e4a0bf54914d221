#!/usr/bin/env bash
# The real game in a real window, played with real key events from an empty data folder: the
# language screen, the title, the menus, a new chapter 1, its opening on the road. Then the save
# on disk and the picture on the screen are checked. Runs on its own X server with a window
# manager, as a desktop would have.
#
#   first_start.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
server_pid='' wm_pid='' game_pid=''
finish() {
    local status=$?
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null || true
    if ((status != 0)); then
        echo "--- the game's log"
        cat "$work/game.log" 2>/dev/null || true
        echo "--- pictures kept in $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

fail() {
    echo "first start: $*" >&2
    exit 1
}

# A display of our own, the first free one from 90 up.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true
openbox >"$work/wm.log" 2>&1 &
wm_pid=$!
sleep 1

export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
saves=$XDG_DATA_HOME/vorsa
"$build/vorsa" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^VORSA' | head -1) || fail "no window appeared"
xdotool windowfocus --sync "$window"

# Waits up to $2 seconds for a file of the user's folder.
await_file() {
    for _ in $(seq $(($2 * 10))); do
        [[ -s $saves/$1 ]] && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game stopped while waiting for $1"
        sleep 0.1
    done
    fail "$1 was not written within $2 s"
}
# One key press, held long enough for a step at 15 a second to see it.
press() {
    for key in "$@"; do
        xdotool keydown "$key"
        sleep 0.12
        xdotool keyup "$key"
        sleep 0.35
    done
}

# Pixels of about colour $2 in the middle of picture $1, where the game's view lies inside the
# border art (whose night sky shares some of the colours).
count() {
    convert "$work/$1.png" -gravity center -crop 1100x1000+0+0 +repage -fuzz 12% \
        -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}
# await_picture NAME SECONDS COLOUR MINIMUM [COLOUR MINIMUM]...: waits for a screen that shows at
# least so many pixels of each colour, and keeps it as NAME.png.
await_picture() {
    local name=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 2))); do
        import -window root "$work/$name.png"
        local all=1 args=("$@")
        for ((i = 0; i < ${#args[@]}; i += 2)); do
            (($(count "$name" "${args[i]}") >= ${args[i + 1]})) || all=0
        done
        ((all)) && return 0
        sleep 0.5
    done
    fail "the $name screen did not come within $seconds s"
}

# The boot writes the progress files, then lists its checks and asks for the languages.
await_file ZQunlocks.csv 20
# Its cursor is the gilt cross, its values are in blue.
await_picture language 40 '#e0b020' 300 '#01227c' 300
press Down Down space space
await_file ZQ_LOC.csv 5
[[ $(tr -d '\r' <"$saves/ZQ_LOC.csv") == $'1\n0\n0' ]] || fail "the language file reads $(cat "$saves/ZQ_LOC.csv")"

# The title drive, skipped; the main menu; chapter select; chapter 1's page; new game; the
# options, confirmed twice.
sleep 3
press space
sleep 1.5
press space
sleep 1
press Down space
sleep 1.5
press Down Down space
sleep 1.5
press Down Down Down Down space space

# The opening saves before anything else, on the road where continuing will start it again.
await_file sav_CH1.csv 20
[[ $(sed -n 3p "$saves/sav_CH1.csv" | tr -d '\r') == rm_CH1_STARTINTRO ]] ||
    fail "the save names $(sed -n 3p "$saves/sav_CH1.csv") as its room"

# The car rolls in and stops, and John stands on the road beside it: his shirt's blue is on the
# screen, and so is the car's red.
await_picture road 30 '#5a0010' 2000 '#01227c' 200
shirt=$(count road '#01227c')
car=$(count road '#5a0010')
((shirt > 200)) || fail "John is not on the road ($shirt px of his shirt)"
((car > 2000)) || fail "the car is not on the road ($car px of its paint)"

kill -0 "$game_pid" 2>/dev/null || fail "the game stopped"
echo "first start: into chapter 1 and onto the road; $shirt px of John's shirt, $car px of the car"
