# Sourced by the perf scripts that measure the program with a sound server, as a player's
# desktop runs it.
#
# private_pulse FOLDER starts a PulseAudio server of its own (no system or user configuration,
# anonymous clients) with one null sink as the default, its socket, runtime files and log in
# FOLDER, and exports PULSE_SERVER so that the programs started after it play there. Returns 1,
# with the log on standard error, when it did not answer within 10 s. end_private_pulse, from
# the caller's exit trap, ends it.
pulse_pid=

private_pulse() {
    local folder=$1 _
    mkdir -p "$folder"
    chmod 700 "$folder"
    XDG_RUNTIME_DIR=$folder pulseaudio --daemonize=no --exit-idle-time=-1 --use-pid-file=no -n \
        --load="module-null-sink sink_name=null rate=44100 channels=2" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$folder/native" \
        --log-target=file:"$folder/pulse.log" &
    pulse_pid=$!
    export PULSE_SERVER=unix:$folder/native
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! pactl set-default-sink null 2>/dev/null; then
        echo "PulseAudio did not start" >&2
        cat "$folder/pulse.log" >&2
        return 1
    fi
}

end_private_pulse() {
    [ -n "$pulse_pid" ] || return 0
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
    pulse_pid=
}
