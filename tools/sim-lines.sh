#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints what the simulator plays for a fixed set of seeds, variants, levels
# and players, with the timings cut out, so that two builds can be compared
# line for line: a change that is meant to leave the Pirate's play alone must
# leave this output alone.
# Usage: tools/sim-lines.sh [SIMULATOR]   (default build/tools/shtormal-sim)
set -euo pipefail
sim=${1:-build/tools/shtormal-sim}
[[ -x $sim ]] || { echo "no simulator at $sim" >&2; exit 2; }

play() { echo "$* :: $("$sim" "$@" | sed -E 's/ us_per_shot=[0-9.]+//' | tr '\n' ' ')"; }

for seed in 1 7; do
    for variant in 0 1 2 3; do
        for level in easy normal hard; do
            games=$((variant < 2 ? 40 : 8)) # the large boards' hard matches are slow
            play --variant "$variant" --level "$level" --games "$games" --seed "$seed"
        done
    done
done
for player in random pirate; do
    play --variant 1 --player "$player" --games 40 --seed 3
done
play --size 12x27 --level hard --games 20 --seed 5
for fleets in uniform edge centre program/edge; do
    play --variant 1 --level hard --fleets "$fleets" --learn --games 30 --seed 2
done
