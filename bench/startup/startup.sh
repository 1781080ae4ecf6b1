#!/bin/bash
# Start-up time (from launching the process to its first painted window) and
# resident memory at that moment, for the game and for a minimal Qt window
# built here as the yardstick. Runs under Xvfb when there is no display.
#
#   bench/startup/startup.sh [build-dir-of-the-game] [runs]
#
# Without a build folder the game is configured and built into a temporary
# folder first. The game runs with settings of its own in a temporary folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
game_build=${1:-}
runs=${2:-10}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SHTORMAL_UNDER_XVFB:-}" ]; then
    exec env SHTORMAL_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "building the minimal window..." >&2
cmake -S "$here/minimal" -B "$work/minimal" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/minimal" >/dev/null
minimal="$work/minimal/minimal_window"

if [ -z "$game_build" ]; then
    echo "building the game..." >&2
    game_build="$work/game"
    cmake -S "$source_dir" -B "$game_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF -DSHTORMAL_BUILD_BENCH=OFF >/dev/null
    cmake --build "$game_build" --target shtormal >/dev/null
fi
game="$game_build/shtormal"

# Private folders: not the first run, two copies allowed, no user settings touched.
home="$work/home"
mkdir -p "$home/config/Tarvik" "$home/data" "$home/cache" "$home/run"
chmod 700 "$home/run"
printf 'StartTwo=1\n\n[Instal]\n_key=1\n' > "$home/config/Tarvik/Tarvik.conf"

# One run: prints "<ms from launch to first paint> <rss kB>".
measure() {
    local program=$1 out="$work/out.txt" pid started line
    : > "$out"
    started=$(date +%s%3N)
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" SHTORMAL_REPORT_STARTUP=1 \
        "$program" > "$out" 2>/dev/null &
    pid=$!
    for _ in $(seq 1 200); do
        line=$(grep -m1 '^startup_ms=' "$out" || true)
        [ -n "$line" ] && break
        sleep 0.025
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -z "$line" ]; then
        echo "no window from $program" >&2
        return 1
    fi
    local epoch rss
    epoch=$(sed -E 's/.*epoch_ms=([0-9]+).*/\1/' <<<"$line")
    rss=$(sed -E 's/.*rss_kb=([0-9-]+).*/\1/' <<<"$line")
    echo "$((epoch - started)) $rss"
}

report() {
    local name=$1 program=$2 results=()
    measure "$program" >/dev/null # warm the caches once
    for _ in $(seq 1 "$runs"); do
        results+=("$(measure "$program")")
    done
    printf '%s\n' "${results[@]}" | sort -n | awk -v name="$name" '
        { t[NR] = $1; r[NR] = $2 }
        END {
            n = NR; median = (n % 2) ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
            rs = 0; for (i = 1; i <= n; i++) rs += r[i]
            printf "%-16s first window: median %d ms (min %d, max %d over %d runs), RSS %.1f MB\n",
                   name, median, t[1], t[n], n, rs / n / 1024
        }'
}

report "minimal window" "$minimal"
report "shtormal" "$game"
