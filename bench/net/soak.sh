#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak runs of network play between two headless peers over loopback.
# Usage: bench/net/soak.sh [build-dir] [games] [mode]
#   mode "calm"    (default) the two peers play the games straight through
#   mode "kill"    the joining peer is killed at random moments and restarted
#   mode "garbage" junk, oversized and half-sent messages thrown at a host first
#   mode "cheat"   the joining peer cheats in every game, in turn: lies and leaves
#                  instead of its reveal, quits or hangs up once losing, stalls
#                  on its turn, sends a shot again, lies and shows its fleet
#                  (the host's limits are 10 s, so a stalled game takes 15 s)
# Prints the figures: games, shots per second, resident memory at start and end;
# in cheat mode also whether the host's wins are right in every game.
set -euo pipefail
build=${1:-build}
games=${2:-1000}
mode=${3:-calm}
sim="$build/tools/shtormal-sim"
port=$(( 40000 + RANDOM % 20000 ))
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo "?"; }

window=60000
[ "$mode" = kill ] && window=1000 # a killed peer never comes back: give up on it soon
limits=()
[ "$mode" = cheat ] && window=3000 && limits=(--setup-seconds 10 --turn-seconds 10)
"$sim" --net-host "$port" --bind 127.0.0.1 --games "$games" --seed 1 --variant 1 --window "$window" "${limits[@]}" \
    >"$out/host" 2>&1 &
host=$!
sleep 0.3
host_rss0=$(rss "$host")

if [ "$mode" = garbage ]; then
    trap '' PIPE # the host hangs up on junk while it is still being written
    send() { exec 3<>"/dev/tcp/127.0.0.1/$port"; printf "$1" >&3 2>/dev/null || true; sleep "${2:-0.1}"; exec 3>&- 3<&-; }
    send 'GET / HTTP/1.0\r\n\r\n'
    send '\xff\xff'"$(head -c 70000 /dev/zero | tr '\0' 'x')"
    send '\x00\x30\x01\x00\x00\x00\x01\x01\x05ab' 6   # half a hello, then silence past the probe's time
    send '\x00\x06\x07\x00\x00\x00\x00\x08'
    head -c 100000 /dev/urandom >"$out/noise"; exec 3<>"/dev/tcp/127.0.0.1/$port"; cat "$out/noise" >&3 2>/dev/null || true; exec 3>&- 3<&-
    kill -0 "$host" && echo "host alive after the junk, rss $(rss "$host") kB"
    mode=calm
fi

start=$(date +%s.%N)
if [ "$mode" = calm ] || [ "$mode" = cheat ]; then
    cheat=()
    [ "$mode" = cheat ] && cheat=(--cheat mixed)
    "$sim" --net-join "127.0.0.1:$port" --games "$games" --seed 2 --window 5000 "${cheat[@]}" >"$out/join" 2>&1 &
    join=$!
    sleep 0.5
    join_rss0=$(rss "$join")
    while kill -0 "$join" 2>/dev/null; do
        r=$(rss "$join"); [ "$r" != "?" ] && join_rss1=$r
        r=$(rss "$host"); [ "$r" != "?" ] && host_rss1=$r
        sleep 0.2
    done
    wait "$join" || true
else
    restarts=0
    join_rss0="?"
    while kill -0 "$host" 2>/dev/null; do
        "$sim" --net-join "127.0.0.1:$port" --games "$games" --seed $((restarts + 2)) --window 3000 >>"$out/join" 2>&1 &
        join=$!
        sleep "0.$(( RANDOM % 9 + 1 ))"
        [ "$join_rss0" = "?" ] && join_rss0=$(rss "$join")
        join_rss1=$(rss "$join")
        r=$(rss "$host"); [ "$r" != "?" ] && host_rss1=$r
        kill -9 "$join" 2>/dev/null || true
        wait "$join" 2>/dev/null || true
        restarts=$((restarts + 1))
    done
    echo "joining peer killed and restarted $restarts times"
fi
wait "$host" || true
end=$(date +%s.%N)
echo "host: $(cat "$out/host")"
[ -s "$out/join" ] && echo "join (last): $(grep '^net' "$out/join" | tail -1)"
if [ "$mode" = cheat ]; then
    # Every game is the host's, but those the cheat won before its cheat began.
    field() { grep -o " $2=[0-9]*" "$out/$1" | head -1 | cut -d= -f2; }
    won=$(( $(field host won) + $(field host forfeits_won) )) lost=$(field host lost) fair=$(field join fair_wins)
    played=$(field host games)
    [ "$won" -eq $(( played - fair )) ] && [ "$lost" -eq "$fair" ] && right=yes || right=no
    echo "cheat: host won=$won lost=$lost of $played, cheater's fair wins=$fair, host right in every game: $right"
fi
echo "seconds=$(echo "$end - $start" | bc) host_rss_kB start=$host_rss0 end=${host_rss1:-?} join_rss_kB start=$join_rss0 end=${join_rss1:-?}"
