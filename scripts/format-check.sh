#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file of the tree follows .clang-format, naming each
# file that does not. Run by test.sh; with --fix it lays the files out instead.
# Usage: scripts/format-check.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14 # one version: another lays some lines out differently
command -v "$format" >/dev/null || { echo "format-check: $format is not installed" >&2; exit 2; }
# The tracked files in a checkout; elsewhere (an unpacked source tarball) every
# C++ file outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . \( -path './build*' -o -path './obj-*' -o -path './.git' \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
[[ ${#files[@]} -gt 0 ]] || { echo "format-check: no C++ file found to check" >&2; exit 2; }
if [[ ${1:-} == --fix ]]; then
    "$format" -i -- "${files[@]}"
    exit 0
fi
status=0
for file in "${files[@]}"; do
    "$format" --dry-run -Werror -- "$file" 2>/dev/null || { echo "not laid out as .clang-format says: $file"; status=1; }
done
[[ $status -eq 0 ]] && echo "format-check: ${#files[@]} files follow .clang-format"
exit $status
