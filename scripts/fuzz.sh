#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the map and saved-game readers, the settings and hall-of-fame reading,
# the wave check and the network decoder side by side for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 600] [build folder, default build-fuzz]
# Prints the executions of each target; exits non-zero when one found a fault
# (the input that caused it is kept under <build>/fuzz/artifacts/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=${2:-build-fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DSHTORMAL_FUZZ=ON -DSHTORMAL_BUILD_APP=OFF \
    -DSHTORMAL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_map_file fuzz_saved_game fuzz_settings fuzz_wave_check fuzz_net_message fuzz_make_seeds fuzz_make_net_seeds

fuzz="$build/fuzz"
"$fuzz/fuzz_make_seeds" "$fuzz/seeds"
"$fuzz/fuzz_make_net_seeds" "$fuzz/seeds"
mkdir -p "$fuzz/corpus/map" "$fuzz/corpus/game" "$fuzz/corpus/settings" "$fuzz/corpus/wave" "$fuzz/corpus/net" "$fuzz/artifacts"

pids=()
for pair in fuzz_map_file:map fuzz_saved_game:game fuzz_settings:settings fuzz_wave_check:wave fuzz_net_message:net; do
    target=${pair%%:*}
    kind=${pair##*:}
    "$fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$fuzz/artifacts/$target-" \
        "$fuzz/corpus/$kind" "$fuzz/seeds/$kind" >"$fuzz/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
for target in fuzz_map_file fuzz_saved_game fuzz_settings fuzz_wave_check fuzz_net_message; do
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$fuzz/$target.log" | grep -o '[0-9]*$' || echo "?")
    if grep -qE 'ERROR: (libFuzzer|AddressSanitizer)|runtime error|deadly signal' "$fuzz/$target.log"; then
        echo "$target: FAULT after $runs executions, see $fuzz/$target.log"
        status=1
    else
        echo "$target: $runs executions in ${seconds} s, no fault"
    fi
done
exit $status
