#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CheckCommandLine.sh PROGRAM WORK_DIR VERSION
# The program's command line and its start without a usable display, in both
# languages: each case gives the exit code and a text the output must hold.
# The program runs with a home of its own and no display unless a case sets
# one; the only display tried over the network is on the loopback address.
set -u
program=$1
work=$2
version=$3
home="$work/command-line-home"
rm -rf "$home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run"
chmod 700 "$home/run"
failures=0

# check NAME CODE TEXT [VAR=VALUE ...] -- [ARGUMENTS ...]
check() {
    name=$1 code=$2 text=$3
    shift 3
    vars=""
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        vars="$vars $1"
        shift
    done
    [ $# -gt 0 ] && shift
    # shellcheck disable=SC2086
    output=$(cd "$home" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES \
        HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" LC_ALL=C.UTF-8 LANG=C.UTF-8 \
        $vars "$program" "$@" 2>&1)
    got=$?
    if [ "$got" -ne "$code" ]; then
        echo "FAIL $name: exit code $got, not $code"; echo "$output"; failures=$((failures + 1)); return
    fi
    case "$output" in
    *"$text"*) echo "ok   $name" ;;
    *) echo "FAIL $name: no \"$text\" in:"; echo "$output"; failures=$((failures + 1)) ;;
    esac
}

check help-ru 0 "Использование: shtormal [параметры]" -- --help
check help-ru-short 0 "  -v, --version    показать версию и выйти" -- -h
check help-en 0 "Usage: shtormal [options]" LC_ALL=en_GB.UTF-8 -- --help
check version-ru 0 "Штормаль $version" -- -v
check version-en 0 "Shtormal $version" LC_ALL=en_US.UTF-8 -- --version
check toolkit-option 0 "Штормаль $version" -- -platform offscreen --version
check unknown-ru 2 "Неизвестный параметр «bogus»." -- --bogus
check unknown-usage 2 "Использование: shtormal" -- -x
check unknown-en 2 "Unknown option “bogus”." LC_ALL=en_US.UTF-8 -- --bogus
check file-argument 2 "Лишний аргумент «fleet.dvm»" -- fleet.dvm
check file-argument-en 2 "Unexpected argument “fleet.dvm”" LC_ALL=en_US.UTF-8 -- fleet.dvm
check no-display-ru 2 "Штормаль: нет графического дисплея (не задан ни DISPLAY, ни WAYLAND_DISPLAY)" --
check no-display-en 2 "Shtormal: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)" LC_ALL=en_US.UTF-8 --
check no-x-socket 2 "X-сервер :7391 не отвечает" DISPLAY=:7391 --
check unreachable-x 2 "дисплей не отвечает: DISPLAY=127.0.0.1:87" DISPLAY=127.0.0.1:87 --
check unreachable-x-en 2 "the display does not answer: DISPLAY=127.0.0.1:87" DISPLAY=127.0.0.1:87 LC_ALL=en_US.UTF-8 --
check wayland-without-compositor 2 "нет графического дисплея" WAYLAND_DISPLAY=no-compositor --
check wayland-platform-without-compositor 2 "нет графического дисплея" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-compositor --
check xcb-platform-no-display 2 "нет графического дисплея" QT_QPA_PLATFORM=xcb --

rm -rf "$home"
[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
