# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that start X servers of their own.
#
# private_xvfb FOLDER [WIDTHxHEIGHT] starts an Xvfb (1024 x 768 unless given, 24 bits, no TCP)
# on a display it picks itself
# (-displayfd: never one that another program, helper or test already uses), waits until it
# accepts clients, and sets xvfb_display (":N"); its log is FOLDER/xvfb.log. The server never
# resets when its last client leaves (-noreset): a reset adds about 20 ms to the next start and
# refuses starts while it lasts. Returns 1, with the log on standard error, when the server did
# not come up within 10 s. Every server started is added to xvfb_pids; end_private_xvfbs, from
# the caller's exit trap, ends them all.
xvfb_pids=()

private_xvfb() {
    local folder=$1 size=${2:-1024x768} _
    mkdir -p "$folder"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$folder/display" \
        2>"$folder/xvfb.log" &
    xvfb_pids+=($!)
    for _ in $(seq 200); do
        [ -s "$folder/display" ] && break
        sleep 0.05
    done
    if ! [ -s "$folder/display" ]; then
        echo "Xvfb did not start" >&2
        cat "$folder/xvfb.log" >&2
        return 1
    fi
    xvfb_display=:$(head -n1 "$folder/display")
}

end_private_xvfbs() {
    local pid
    for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${xvfb_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
