#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the game against a yardstick Qt window with the same furniture
# (menu bar, tool bar, a line of text in a status bar), measured from outside:
# from the moment the launcher forks the program to the moment the window's
# whole first frame is in the X server, and the resident memory then.
#
#   bench/startup/startup.sh [build-dir-of-the-game] [runs] [frames-dir]
#   SHTORMAL_STARTUP_BOARD="SeaLook=1" bench/startup/startup.sh ...   (the drawn look)
#
# Without a build folder the game is configured and built (Release) into a
# temporary folder first. The runs of the two programs alternate; each prints
# medians and the game's ratios to the yardstick. With a frames folder the
# settled frame of each program's last run is kept there as a PPM picture.
# Runs under Xvfb when there is no display. The game runs with settings of
# its own in a temporary folder: not the first run, the user's files untouched.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
game_build=${1:-}
runs=${2:-20}
frames=${3:-}

if [ -z "${DISPLAY:-}" ] && [ -z "${SHTORMAL_UNDER_XVFB:-}" ]; then
    exec env SHTORMAL_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if [ ! -e /usr/include/X11/extensions/Xdamage.h ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y --no-install-recommends libx11-dev libxdamage-dev >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "building the launcher and the yardstick..." >&2
cc -O2 -o "$work/xlaunch" "$here/xlaunch.c" -lX11 -lXdamage
cmake -S "$here/yardstick" -B "$work/yardstick" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/yardstick" >/dev/null
yardstick="$work/yardstick/yardstick_window"

if [ -z "$game_build" ]; then
    echo "building the game..." >&2
    game_build="$work/game"
    cmake -S "$source_dir" -B "$game_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DSHTORMAL_BUILD_BENCH=OFF >/dev/null
    cmake --build "$game_build" --target shtormal >/dev/null
fi
game="$game_build/shtormal"

# Private folders: not the first run, two copies allowed, no user settings touched.
home="$work/home"
mkdir -p "$home/config/Tarvik" "$home/data" "$home/cache" "$home/run"
chmod 700 "$home/run"
printf 'StartTwo=1\n\n[Instal]\n_key=1\n' > "$home/config/Tarvik/Tarvik.conf"
# SHTORMAL_STARTUP_BOARD="SeaLook=1" starts the game in the drawn look, whose
# pictures are read for the first frame.
if [ -n "${SHTORMAL_STARTUP_BOARD:-}" ]; then
    printf '\n[Board]\n%s\n' "$SHTORMAL_STARTUP_BOARD" >> "$home/config/Tarvik/Tarvik.conf"
fi

# One run: appends "<ms to the first whole frame> <rss kB>" to the program's list.
measure() {
    local name=$1 program=$2 save=() line
    [ -n "$frames" ] && save=(--save "$frames/$name.ppm")
    line=$(env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" \
        "$work/xlaunch" "${save[@]}" -- "$program" 2>/dev/null) || { echo "no window from $program" >&2; return 1; }
    sed -E 's/first_frame_ms=([0-9.]+) rss_kb=([0-9-]+).*/\1 \2/' <<<"$line" >> "$work/$name.txt"
}

[ -n "$frames" ] && mkdir -p "$frames"
measure yardstick "$yardstick"; measure game "$game" # warm the caches once
: > "$work/yardstick.txt"; : > "$work/game.txt"
for _ in $(seq 1 "$runs"); do
    measure yardstick "$yardstick"
    measure game "$game"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for name in yardstick game; do
    t=$(cut -d' ' -f1 "$work/$name.txt" | median)
    r=$(cut -d' ' -f2 "$work/$name.txt" | median)
    printf '%-10s first whole frame: median %6.1f ms   RSS median %6.1f MB   (%d runs)\n' \
        "$name" "$t" "$(awk -v r="$r" 'BEGIN { print r / 1024 }')" "$runs"
    eval "${name}_t=$t ${name}_r=$r"
done
awk -v gt="$game_t" -v yt="$yardstick_t" -v gr="$game_r" -v yr="$yardstick_r" \
    'BEGIN { printf "ratio game/yardstick: time %.2f, memory %.2f\n", gt / yt, gr / yr }'
