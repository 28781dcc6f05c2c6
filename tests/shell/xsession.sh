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
# The program records every CHECK in the user's data folder: here, one of the session's own.
export XDG_DATA_HOME=$workdir/data
cleanup() {
    stop_session
    rm -rf "$workdir"
}
trap cleanup EXIT

# start_session: starts Xvfb on a display it picks itself (it writes the number to a
# pipe) and, if asked, the window manager; false if either does not come up.
start_session() {
    local displayfd display _
    : >"$workdir/openbox.log"
    exec {displayfd}<> <(:)
    # -noreset: the server would otherwise reset whenever its last client leaves, and a
    # client connecting in that moment (the window manager after the probe below) fails.
    Xvfb -displayfd "$displayfd" -screen 0 "${XSESSION_SCREEN:-1280x1024}x24" -nolisten tcp \
        -noreset >"$workdir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <&"$displayfd" || { echo "Xvfb did not start"; return 1; }
    exec {displayfd}>&-
    export DISPLAY=":$display"
    # The server takes clients once a client's request is answered.
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY takes no clients"; return 1; }
    $window_manager || return 0
    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "openbox did not start on $DISPLAY"
    return 1
}

stop_session() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    wm_pid= xvfb_pid=
}

# With other X servers starting on the same machine, a start can lose a race for its
# display; a few fresh tries, a little apart, tell that from a server or window manager
# that cannot start at all. Maximising and the checks' window states need the window manager: if it
# never comes up, the check fails.
started=false
tries=5
for attempt in $(seq "$tries"); do
    if start_session; then
        started=true
        break
    fi
    cat "$workdir/xvfb.log" "$workdir/openbox.log"
    stop_session
    if [ "$attempt" -lt "$tries" ]; then
        echo "starting a fresh X session (try $((attempt + 1)) of $tries)"
        # The other session's server is often gone a moment later.
        sleep "$attempt"
    fi
done
$started || exit 1
unset QT_QPA_PLATFORM

"$@"
