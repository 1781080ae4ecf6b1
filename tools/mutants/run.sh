#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Breaks the product one small fault at a time and runs the whole g++ suite
# against each: a mutant that no test notices shows a behaviour nobody checks.
# Usage: tools/mutants/run.sh [--list | --check] [NAME...]   (all mutants when no name)
# Settings: MUTANTS_CPUS (cores used in all, default 6), MUTANTS_WORKERS
# (private clones run side by side, default 3), MUTANTS_TIMEOUT (seconds a test
# may take where it sets no limit, default 60), MUTANTS_SUITE_TIMEOUT (seconds a
# mutant's suite may take before it counts as hung, default twice the unchanged
# suite's time plus twice the test limit), MUTANTS_DIR (where the clones
# and their builds live, default ${TMPDIR:-/tmp}/shtormal-mutants-<uid>).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/mutants.py" "$@"
