#!/usr/bin/env bash
# Runs a command inside a private X server (Xvfb) with a small window manager, so
# that maximising works as on a desktop.
# Usage: xsession.sh [--no-window-manager] COMMAND [ARGS...]
# Without the window manager, windows are mapped and drawn with nothing between the
# program and the server (start-up timing). XSESSION_SCREEN sets the screen's size
# (default 1280x1024).
set -euo pipefail
window_manager=true
if [ "${1:-}" = --no-window-manager ]; then
    window_manager=false
    shift
fi

workdir=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${XSESSION_SCREEN:-1280x1024}x24" -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&"$displayfd" || { echo "Xvfb did not start"; cat "$workdir/xvfb.log"; exit 1; }
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

if $window_manager; then
    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    wm_pid=$!
    # Maximising and the checks' window states need the window manager: without it, fail.
    wm_ready=false
    for _ in $(seq 50); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            wm_ready=true
            break
        fi
        sleep 0.1
    done
    if ! $wm_ready; then
        echo "openbox did not start"
        cat "$workdir/openbox.log"
        exit 1
    fi
fi

"$@"
