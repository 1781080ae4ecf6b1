#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the Debian package: builds it from the tree (dpkg-buildpackage in a
# copy of the tree below build-deb/, whose build folder is kept between runs,
# so only what changed is compiled again), checks it with lintian, then
# installs it with apt-get, starts the installed /usr/games/shtormal under
# Xvfb with a home of its own while the build trees are renamed away, checks
# that its window appears and that the sound, victory and network modules
# load from the installed folder, validates the installed desktop entry and
# AppStream file, and removes the package again.
#
# The machine may be shared: the install, check and removal run under a lock
# in /tmp, and apt-get waits for the package database's own lock.
# Usage: scripts/package-check.sh   (root, or a user who may use sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/build-deb
src=$work/src
lock=/tmp/shtormal-package-check.lock
jobs=${SHTORMAL_JOBS:-$(nproc)}
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
modules=/usr/lib/$arch/shtormal

say() { printf 'package-check: %s\n' "$*"; }
fail() { printf 'package-check: FAILED: %s\n' "$*" >&2; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        command -v sudo >/dev/null || fail "need root or sudo to install the package"
        sudo "$@"
    fi
}

# --- the package, from a copy of the tree ------------------------------------
copy_tree() {
    mkdir -p "$src"
    # Everything but the kept build folder goes, so files gone from the tree
    # go from the copy too; the copy keeps the files' times.
    find "$src" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$root" ls-files -co --exclude-standard -z
    else
        find . \( -path './build*' -o -path './.git' -o -path './obj-*' \) -prune -o -type f -print0
    fi | tar --null -T - -cf - | tar -C "$src" -xf -
}

build_package() {
    local version changelog
    version=$(sed -n 's/^project(Shtormal VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    changelog=$(dpkg-parsechangelog -l debian/changelog -S Version)
    [ "$version" = "$changelog" ] || fail "debian/changelog is at $changelog, the project at $version"
    copy_tree
    rm -f "$work"/shtormal*_*.deb "$work"/shtormal_*.changes "$work"/shtormal_*.buildinfo
    local launcher=()
    if command -v ccache >/dev/null; then
        # debhelper gives the build a home of its own: name the cache itself.
        launcher=(CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}"
                  CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    say "building the package"
    (cd "$src" && env "${launcher[@]}" DEB_BUILD_OPTIONS="parallel=$jobs" \
        dpkg-buildpackage -us -uc -b -nc >"$work/build.log" 2>&1) ||
        { tail -40 "$work/build.log" >&2; fail "dpkg-buildpackage (log: $work/build.log)"; }
    say "lintian"
    local report rc=0
    report=$(lintian --info --fail-on error,warning "$work"/shtormal_"$version"_*.changes 2>&1) || rc=$?
    echo "$report" | grep -v '^running with root privileges' || true
    [ "$rc" -eq 0 ] || fail "lintian reports an error or a warning"
}

# --- the installed game, under the lock ---------------------------------------
renamed=()
rename_build_trees() {
    local tree
    for tree in "$root"/build "$root"/build-san "$root"/build-fuzz "$src"/obj-*; do
        [ -d "$tree" ] || continue
        mv "$tree" "$tree.away-$$"
        renamed+=("$tree")
    done
}

restore_build_trees() {
    local tree
    for tree in "${renamed[@]}"; do
        [ -d "$tree.away-$$" ] && mv "$tree.away-$$" "$tree"
    done
    renamed=()
}

remove_package() {
    if dpkg-query -W -f='${Status}' shtormal 2>/dev/null | grep -q "install ok installed"; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq \
            -o DPkg::Lock::Timeout=600 shtormal >"$work/apt.log" 2>&1 ||
            { cat "$work/apt.log" >&2; fail "apt-get remove shtormal"; }
    fi
}

no_build_paths() {
    local file
    for file in /usr/games/shtormal "$modules"/*.so; do
        if strings -a "$file" | grep -q -F -e "$root" -e "$src"; then
            fail "$file names the build or the source folder"
        fi
    done
}

validate_installed_files() {
    desktop-file-validate /usr/share/applications/ru.tarvik.shtormal.desktop ||
        fail "desktop-file-validate"
    local report
    report=$(appstreamcli validate --no-net --pedantic /usr/share/metainfo/ru.tarvik.shtormal.metainfo.xml 2>&1) ||
        { echo "$report" >&2; fail "appstreamcli validate"; }
    # An AppStream older than 1.0 does not know <developer> yet: that one info is expected.
    if echo "$report" | grep -E '^[WIPE]: ' | grep -v -E '^I: [^ ]+ unknown-tag developer$' | grep -q .; then
        echo "$report" >&2
        fail "appstreamcli validate --pedantic has remarks"
    fi
    [ -f /usr/share/man/man6/shtormal.6.gz ] && [ -f /usr/share/man/ru/man6/shtormal.6.gz ] ||
        fail "no manual page shtormal.6, in English and in Russian"
}

# with_xvfb COMMAND...: runs the command on an X server of its own, which
# goes with it whatever the command's end.
with_xvfb() {
    local number xvfb status=0
    number=$(mktemp /tmp/shtormal-package-display.XXXXXX)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" 2>/dev/null &
    xvfb=$!
    wait_for 20 test -s "$number" || { kill "$xvfb" 2>/dev/null || true; rm -f "$number"; return 1; }
    DISPLAY=:$(head -1 "$number") "$@" || status=$?
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$number"
    return $status
}

installed_check() {
    local deb=$1
    trap 'restore_build_trees; remove_package' EXIT
    say "installing $(basename "$deb")"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        -o DPkg::Lock::Timeout=600 "$deb" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get install $deb"; }
    rename_build_trees
    no_build_paths
    validate_installed_files
    with_xvfb "$root/scripts/package-check.sh" --started-game || fail "the installed game under Xvfb"
    say "removing the package"
    restore_build_trees
    remove_package
    trap - EXIT
}

# --- inside Xvfb: the installed game with a home of its own --------------------
wait_for() { # wait_for SECONDS COMMAND...: until the command succeeds
    local until=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $until ] || return 1
        sleep 0.2
    done
}

# The game's visible window other than the about box and the launcher question.
main_window() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$game" --class '^shtormal$'); do
        [ "$window" != "$about" ] && [ "$window" != "${question:-}" ] && { echo "$window"; return 0; }
    done
    return 1
}

started_game() {
    game="" home=$(mktemp -d /tmp/shtormal-package-home.XXXXXX)
    trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi; rm -rf "$home"' EXIT
    # A desktop folder, so that the first start asks about a launcher there.
    mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run" "$home/cwd" "$home/Desktop"
    chmod 700 "$home/run"
    export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
    export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/run
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # Stand-ins in the current folder, which the game must never load.
    local module
    for module in sound victory net; do
        : >"$home/cwd/libshtormal-$module.so"
    done
    cd "$home/cwd"

    /usr/games/shtormal >"$home/out" 2>"$home/err" &
    game=$!
    wait_for 30 xdotool search --all --onlyvisible --pid "$game" --class '^shtormal$' ||
        { cat "$home/err" >&2; fail "no window of class shtormal from /usr/games/shtormal"; }
    local about
    about=$(xdotool search --all --onlyvisible --pid "$game" --class '^shtormal$' | head -1)
    say "first window \"$(xdotool getwindowname "$about")\": $(xprop -id "$about" WM_CLASS)"

    # The first start shows the about box; its "Ok" brings the question
    # whether to put a launcher on the desktop, whose "Да" (the default, taken
    # by Space) lets the main window come.
    question=""
    xdotool mousemove --window "$about" 112 179 click 1
    wait_for 20 main_window || fail "no launcher question once the about box was closed"
    question=$(main_window)
    say "question \"$(xdotool getwindowname "$question")\""
    xdotool windowfocus --sync "$question" key space
    wait_for 20 main_window || fail "no main window once the launcher question was answered"
    local main width height
    main=$(main_window)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    width=$WIDTH height=$HEIGHT
    say "main window \"$(xdotool getwindowname "$main")\" ${width}x${height}"
    # The first start is remembered in the player's own settings (its home
    # has no desktop folder, so no launcher is offered).
    wait_for 20 grep -q -F 'Instal' "$XDG_CONFIG_HOME/Tarvik/Tarvik.conf" ||
        { cat "$XDG_CONFIG_HOME/Tarvik/Tarvik.conf" >&2 || true
          fail "the first start was not recorded in $XDG_CONFIG_HOME/Tarvik/Tarvik.conf"; }

    # A shot at the Pirate's board plays the first sound: the sound module
    # loads; the options window (F3) loads the network module.
    xdotool mousemove --window "$main" $((width / 4)) $((height / 2)) click 1
    wait_for 20 grep -q -F "$modules/libshtormal-sound.so" "/proc/$game/maps" ||
        fail "the running game did not load $modules/libshtormal-sound.so at its first sound"
    xdotool windowfocus --sync "$main" key F3
    wait_for 20 grep -q -F "$modules/libshtormal-net.so" "/proc/$game/maps" ||
        fail "the running game did not load $modules/libshtormal-net.so for the options window"
    if grep -q -F -e "$root" -e "$src" -e "$home/cwd" "/proc/$game/maps"; then
        fail "the running game loaded a file of the build or source tree or of its current folder"
    fi
    say "the running game loaded: $(grep -o "$modules/[^ ]*" "/proc/$game/maps" | sort -u | tr '\n' ' ')"

    local report
    report=$(/usr/games/shtormal --check-modules) || { echo "$report" >&2; fail "--check-modules"; }
    for module in sound victory net; do
        echo "$report" | grep -q -x "shtormal-$module: $modules/libshtormal-$module.so" ||
            { echo "$report" >&2; fail "the $module module did not load from $modules"; }
    done
    say "modules: $(echo "$report" | tr '\n' ' ')"
    [ -s "$home/err" ] && { say "the game said on stderr:"; cat "$home/err"; }
    return 0
}

case "${1:-}" in
--installed-check) installed_check "$2" ;;
--started-game) started_game ;;
"")
    build_package
    deb=$(ls "$work"/shtormal_*_"$(dpkg --print-architecture)".deb)
    say "$(basename "$deb"): $(stat -c %s "$deb") bytes"
    touch "$lock" 2>/dev/null || true
    # --close: what the check starts never holds the lock past the check.
    flock --close -w 1800 "$lock" "$root/scripts/package-check.sh" --installed-check "$deb"
    say "passed"
    ;;
*) fail "unknown argument $1" ;;
esac
