#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test binary against a PulseAudio server of its own: one null sink
# ("burst") whose monitor is offered as the input "heard", in a temporary
# folder, reachable only through a local socket. Exit 77 (skipped) when
# PulseAudio is not installed or does not come up.
command -v pulseaudio >/dev/null 2>&1 || exit 77
dir=$(mktemp -d) || exit 1
mkdir -p "$dir/run" "$dir/home" && chmod 700 "$dir/run"
export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" PULSE_SERVER="unix:$dir/run/native"
unset DBUS_SESSION_BUS_ADDRESS
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
    --log-target="file:$dir/pulse.log" \
    --load="module-native-protocol-unix socket=$dir/run/native auth-anonymous=1" \
    --load="module-null-sink sink_name=burst" \
    --load="module-remap-source master=burst.monitor source_name=heard" &
server=$!
up=0
for _ in $(seq 1 100); do
    if [ -S "$dir/run/native" ] && pactl info >/dev/null 2>&1; then up=1; break; fi
    sleep 0.1
done
status=77
if [ "$up" = 1 ]; then
    "$@"
    status=$?
fi
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $status
