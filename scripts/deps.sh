#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian 12 packages the game needs, in three lists: to build it, to run
# it, and to test it (the sanitizer build, GoogleTest, the benchmarks, Xvfb,
# the validators and the Debian package tools). Sourced by run.sh (build and
# run) and test.sh (all three); shtormal_install_deps installs only those
# that are missing.
shtormal_build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6opengl6-dev libglu1-mesa-dev libssl-dev
    qt6-tools-dev qt6-l10n-tools
)
shtormal_run_packages=(
    libqt6svg6 libssl3 libgl1-mesa-dri fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
)
shtormal_test_packages=(
    clang clang-format-14 libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils desktop-file-utils appstream
    pulseaudio pulseaudio-utils
    dpkg-dev debhelper lintian
)

# shtormal_install_deps [build] [run] [test] [-- extra packages...]: the
# lists named (all three when none is), and any extra packages.
shtormal_install_deps() {
    local wanted=() lists=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        lists+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    [ ${#lists[@]} -eq 0 ] && lists=(build run test)
    local list
    for list in "${lists[@]}"; do
        case "$list" in
        build) wanted+=("${shtormal_build_packages[@]}") ;;
        run) wanted+=("${shtormal_run_packages[@]}") ;;
        test) wanted+=("${shtormal_test_packages[@]}") ;;
        *) echo "shtormal_install_deps: no list \"$list\"" >&2; return 1 ;;
        esac
    done
    wanted+=("$@")

    local missing=() pkg
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install ${missing[*]}" >&2; return 1; }
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq || return 1
    $sudo apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}" || return 1
}
