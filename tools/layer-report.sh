#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints how the program's layers stand, so that a change of them can be shown
# and checked again by anyone: which folder includes which (with the count of
# includes), whether forms/ and net/ include each other, the program's files
# over 600 lines and the five largest, the actions tests reach by a string
# instead of by TActionId, and the members of the program's classes that only
# tests use (candidates to judge by eye: a query a test reads may still be
# right where it is).
# Usage: tools/layer-report.sh   (from anywhere in the tree; exits 1 when
# forms/ and net/ include each other or a test names an action by a string)
set -euo pipefail
cd "$(dirname "$0")/.."

product=(game forms victory net platform sound messages)
status=0

echo "== includes by folder (from -> to count)"
tools/include-graph.py "${product[@]}" .

echo
echo "== includes between forms/ and net/"
between=$( (git grep -nE '^\s*#\s*include\s+"net/' -- 'forms/*'; git grep -nE '^\s*#\s*include\s+"forms/' -- 'net/*') || true)
if [[ -n $between ]]; then
    echo "$between"
    status=1
else
    echo "none"
fi

echo
echo "== the program's files over 600 lines"
mapfile -t files < <(git ls-files -- "${product[@]}" ':(glob)*.cpp' ':(glob)*.h' | grep -E '\.(h|cpp)$')
sizes=$(wc -l "${files[@]}" | grep -v ' total$' | sort -rn)
long=$(awk '$1 > 600' <<<"$sizes")
echo "${long:-none}"
echo "-- the five largest"
head -5 <<<"$sizes"

echo
echo "== actions named by a string in tests"
named=$(git grep -nE '\bAction\(\s*(QStringLiteral|QLatin1String|QString|u?")|findChild(ren)?<QAction\s*\*>' -- tests || true)
if [[ -n $named ]]; then
    echo "$named"
    status=1
else
    echo "none"
fi

echo
echo "== members of the program's classes that only tests use (to judge)"
python3 - "${product[@]}" <<'EOF'
import collections, re, subprocess, sys

product = set(sys.argv[1:])
listed = subprocess.check_output(["git", "ls-files", "*.h", "*.cpp"], text=True).split()
top = lambda f: f.split("/")[0] if "/" in f else "."
own = [f for f in listed if top(f) in product or top(f) == "."]
others = [f for f in listed if top(f) in ("tools", "bench", "fuzz")]  # programs of their own
tests = [f for f in listed if top(f) == "tests"]
text = {f: re.sub(r"//[^\n]*", "", open(f, encoding="utf-8").read()) for f in own + others + tests}

section = re.compile(r"^\s*(public|protected|private)?\s*(signals|slots|Q_SIGNALS|Q_SLOTS)?\s*:\s*$")
declared = re.compile(r"^\s+(?:static\s+|virtual\s+|explicit\s+|inline\s+|constexpr\s+)*[\w:<>,*& ]+?[\s*&]([A-Z]\w+)\s*\(")
members = collections.defaultdict(set)
for f in own:
    if not f.endswith(".h"):
        continue
    signals = False
    for line in text[f].split("\n"):
        if m := section.match(line):
            signals = m.group(2) in ("signals", "Q_SIGNALS")
        elif not signals and (m := declared.match(line)):
            members[m.group(1)].add(f)

def using(name, files):
    word = re.compile(r"\b" + name + r"\b")
    return [f for f in files if word.search(text[f])]

found = False
for name, headers in sorted(members.items()):
    home = headers | {h[:-2] + ".cpp" for h in headers}
    if [f for f in using(name, own + others) if f not in home]:
        continue
    uses = sum(len(re.findall(r"\b" + name + r"\b", text[f])) for f in home if f in text)
    users = using(name, tests)
    if users and uses <= 2:  # its declaration and its definition only
        found = True
        print(f"{name:26} {', '.join(sorted(headers))}  (used by {len(users)} test files)")
if not found:
    print("none")
EOF
exit $status
