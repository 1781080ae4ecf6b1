#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the turning victory window costs: its frames a second as they reach the
# X server and the share of one processor core the program takes meanwhile,
# under Xvfb with Mesa's software OpenGL (llvmpipe).
#
#   bench/gameover/gameover.sh [build-dir] [runs] [seconds]
#
# Without a build folder the program is configured and built (Release) into a
# temporary folder first. Prints each run and the medians.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-}
runs=${2:-5}
seconds=${3:-5}

if [ -z "${SHTORMAL_UNDER_XVFB:-}" ]; then
    exec env SHTORMAL_UNDER_XVFB=1 LIBGL_ALWAYS_SOFTWARE=1 \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if [ ! -e /usr/include/X11/extensions/Xdamage.h ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y --no-install-recommends libx11-dev libxdamage-dev >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/xlaunch" "$source_dir/bench/startup/xlaunch.c" -lX11 -lXdamage

if [ -z "$build" ]; then
    echo "building the program..." >&2
    build="$work/game"
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build" --target shtormal_gameover_show >/dev/null
fi
program="$build/bench/gameover/shtormal_gameover_show"

mkdir -p "$work/home"
: > "$work/runs.txt"
for _ in $(seq 1 "$runs"); do
    mkdir -p "$work/home/run" && chmod 700 "$work/home/run"
    line=$(env HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home/run" \
        "$work/xlaunch" --warmup 1500 --watch $((seconds * 1000)) -- "$program")
    echo "$line"
    sed -E 's/fps=([0-9.]+) cpu_percent=([0-9.]+)/\1 \2/' <<<"$line" >> "$work/runs.txt"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf 'victory window: median %s frames/s, %s %% of a core (%d runs of %d s)\n' \
    "$(cut -d' ' -f1 "$work/runs.txt" | median)" "$(cut -d' ' -f2 "$work/runs.txt" | median)" "$runs" "$seconds"
