#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the performance measurements of tools/perf on a private Xvfb and on Qt's offscreen
# platform, with private runtime, config, data and cache folders (the real user's are never
# touched), and a private PulseAudio null sink (quatrelo_perf_pulse, the sound tests' server)
# for the real program: start-up and CPU are measured with that sound server, as on a player's
# desktop, and CPU also without any (the address leads nowhere).
#
#   tools/perf/run.sh [-b BUILD_DIR] [-r REFERENCE_BUILD_DIR] [-n ROUNDS]
#                     [startup] [cpu] [timer1] [keys] [rules] [zoom]     (default: all six)
#
# cpu is cpu-idle (the real program on the help panel), cpu-master (the real program in a
# master game, driven with xdotool) and cpu-inprocess (the harness's master game). With -r the
# real program's CPU is measured for both builds, round by round in turn (pairs), with the
# median of the per-pair ratios; ROUNDS (3) is the number of rounds of the real program. With -r
# startup also times both builds' start-up probes in turn until each game is ready to play and
# to sound.
#
# Needs Xvfb, xdotool and pulseaudio. Every figure is printed as each harness prints it: per
# round, then the median over the rounds; the real program's CPU also by thread.
set -euo pipefail

build=build
reference=""
rounds=3
while getopts b:r:n: option; do
    case $option in
    b) build=$OPTARG ;;
    r) reference=$OPTARG ;;
    n) rounds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
what=${*:-startup cpu timer1 keys rules zoom}
what=$(echo " $what " | sed 's/ cpu / cpu-idle cpu-master cpu-inprocess /')

perf_dir=$build/tools/perf
harness=$perf_dir/quatrelo_perf_game
program=$build/stage/quatrelo
programs=("$program")
[ -n "$reference" ] && programs+=("$reference/stage/quatrelo")
for file in "$harness" "$perf_dir/quatrelo_perf_startup" "$perf_dir/quatrelo_perf_cpu" \
    "$perf_dir/quatrelo_perf_rules" "$perf_dir/quatrelo_perf_zoom" "$perf_dir/quatrelo_perf_pulse" \
    "${programs[@]}"; do
    [ -x "$file" ] || { echo "missing $file: build first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/quatrelo-perf.XXXXXX)
mkdir -p "$work/runtime" "$work/config" "$work/data" "$work/cache"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache
# No session bus: without an address libdbus would autolaunch one for Qt's accessibility bridge.
export DBUS_SESSION_BUS_ADDRESS=disabled:

. "$(dirname "$0")/../private-xvfb.sh"
pulse_pid=""
cleanup() {
    if [ -n "$pulse_pid" ]; then
        # The server ends with the helper's standard input.
        exec {PULSE[1]}>&- 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
    fi
    end_private_xvfbs
    rm -rf "$work"
}
trap cleanup EXIT
private_xvfb "$work/xvfb"
display=$xvfb_display

coproc PULSE { exec "$perf_dir/quatrelo_perf_pulse"; }
pulse_pid=$PULSE_PID
read -r pulse_line <&"${PULSE[0]}" || { echo "no private PulseAudio server" >&2; exit 1; }
with_sound=${pulse_line#PULSE_SERVER=}
without_sound=unix:$work/no-sound-server

on_xvfb() { env -u QT_QPA_PLATFORM DISPLAY=$display "$@"; }
offscreen() { env -u DISPLAY QT_QPA_PLATFORM=offscreen "$@"; }
sound() { PULSE_SERVER=$with_sound "$@"; }
silent() { PULSE_SERVER=$without_sound "$@"; }
title() { printf '\n=== %s\n' "$*"; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One master game in a fresh process of PROGRAM (sound server SERVER), driven through
# the X server like a player: "menu", "master", "play", then a click on square 12 locks the
# untimed first card and starts the timers. With "player" a click on a random square every
# 1.5 s (locking there) and pointer moves over the board every 0.25 s (moving the card) follow;
# otherwise the pointer rests on the time bar and every card is placed by the game's own
# time-out. Prints the CPU watch's round and thread lines.
declare -A at=()
master_game() {
    local program=$1 style=$2 server=$3 seconds=10
    env -u QT_QPA_PLATFORM PULSE_SERVER="$server" DISPLAY=$display "$program" &
    local pid=$!
    local wid
    wid=$(on_xvfb xdotool search --sync --onlyvisible --pid $pid --name Quatrelo | head -1)
    sleep 1
    click() { on_xvfb xdotool mousemove --window "$wid" ${at[$1]} click 1; sleep 0.3; }
    click menu
    click master
    click play
    click square12
    local mover=""
    if [ "$style" = player ]; then
        (
            step=0
            while :; do
                square=$((RANDOM % 16))
                if [ $((++step % 6)) -eq 0 ]; then
                    on_xvfb xdotool mousemove --window "$wid" ${at[square$square]} click 1
                else
                    on_xvfb xdotool mousemove --window "$wid" ${at[square$square]}
                fi
                sleep 0.25
            done
        ) &
        mover=$!
    else
        on_xvfb xdotool mousemove --window "$wid" ${at[bar]}
    fi
    "$perf_dir/quatrelo_perf_cpu" --settle 1 --seconds $seconds --rounds 1 --threads --pid $pid |
        grep -E '^  round|^    threads'
    [ -n "$mover" ] && { kill "$mover"; wait "$mover" 2>/dev/null || true; }
    kill $pid
    wait $pid 2>/dev/null || true
}

# The median share of each thread name over the watch's "    threads: main 0.7 %, ..." lines
# on standard input, a name missing from a round counting 0 there.
thread_medians() {
    awk '
        {
            sub(/^ *threads: */, "")
            n = split($0, shares, ", ")
            for (i = 1; i <= n; ++i) {
                share = shares[i]
                sub(/ %$/, "", share)
                value = share; sub(/.* /, "", value)
                name = share; sub(/ [^ ]*$/, "", name)
                if (!(name in count)) order[++names] = name
                samples[name, ++count[name]] = value
            }
            ++rows
        }
        END {
            for (k = 1; k <= names; ++k) {
                name = order[k]
                m = 0
                for (i = 1; i <= count[name]; ++i) v[++m] = samples[name, i]
                for (; m < rows;) v[++m] = 0
                for (i = 2; i <= m; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
                median = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
                printf "%s%s %.3f %%", (k > 1 ? ", " : ""), name, median
            }
            print ""
        }
    '
}

# ROUNDS master games of each program in turn; the median per program and, with a reference,
# the median of the per-round ratios this build / reference.
master_rounds() {
    local style=$1 server=$2
    if [ -z "${at[bar]:-}" ]; then
        while read -r name x y; do at[$name]="$x $y"; done < <(on_xvfb "$harness" geometry)
    fi
    local -a samples=() ratios=() threads=()
    local round index
    for round in $(seq "$rounds"); do
        local -a pair=()
        for index in "${!programs[@]}"; do
            local report
            report=$(master_game "${programs[$index]}" "$style" "$server")
            echo "$report" | sed "s|^  round 1|  round $round, ${programs[$index]}|"
            pair+=("$(echo "$report" | awk '/^  round/ { print $3 }')")
            samples[index]+="${pair[-1]} "
            threads[index]+="$(echo "$report" | grep '^    threads')"$'\n'
        done
        [ ${#pair[@]} -eq 2 ] && ratios+=("$(awk -v a="${pair[0]}" -v b="${pair[1]}" 'BEGIN { print (b > 0 ? a / b : "inf") }')")
    done
    for index in "${!programs[@]}"; do
        echo "median over $rounds rounds: $(printf '%s\n' ${samples[index]} | median) % (run time)  ${programs[$index]}"
        echo "  by thread: $(printf '%s' "${threads[index]}" | grep . | thread_medians)"
    done
    [ ${#ratios[@]} -gt 0 ] && echo "median of the per-round ratios (this build / reference): $(printf '%s\n' "${ratios[@]}" | median)"
    return 0
}

for part in $what; do
    case $part in
    startup)
        title "start-up, Xvfb, private sound server"
        sound on_xvfb "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet
        title "start-up, Xvfb, no sound server"
        silent on_xvfb "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet
        title "start-up, offscreen, private sound server"
        sound offscreen "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet
        title "start-up against a minimal window with one label (pays for the fonts too), Xvfb"
        sound on_xvfb "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet --label
        title "start-up against a minimal window with one label, offscreen"
        sound offscreen "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet --label
        if [ -n "$reference" ]; then
            probe=$reference/tools/perf/probe/quatrelo_probe_game
            title "ready to play and to sound, against $probe, Xvfb, private sound server"
            sound on_xvfb "$perf_dir/quatrelo_perf_startup" --ready --reference "$probe" \
                --runs 30 --quiet
            title "ready to play, against $probe, Xvfb, no sound server"
            silent on_xvfb "$perf_dir/quatrelo_perf_startup" --ready --reference "$probe" \
                --runs 30 --quiet
        fi
        title "start-up step by step, Xvfb"
        sound on_xvfb "$perf_dir/quatrelo_perf_startup" --phases --runs 30 --quiet
        title "start-up step by step, offscreen"
        sound offscreen "$perf_dir/quatrelo_perf_startup" --phases --runs 30 --quiet
        ;;
    cpu-idle)
        for program in "${programs[@]}"; do
            for sound in sound silent; do
                title "CPU, real program idle on the help panel, Xvfb, $sound, $program"
                $sound on_xvfb "$perf_dir/quatrelo_perf_cpu" --settle 2 --seconds 10 \
                    --rounds "$rounds" --threads -- "$program"
            done
            title "CPU, real program idle on the help panel, offscreen, sound, $program"
            sound offscreen "$perf_dir/quatrelo_perf_cpu" --settle 2 --seconds 10 \
                --rounds "$rounds" --threads -- "$program"
        done
        ;;
    cpu-master)
        for style in timeouts player; do
            # "muted": the private sound server, and the player's settings turning sound off.
            for sound in sound muted silent; do
                server=$with_sound
                [ $sound = silent ] && server=$without_sound
                settings=$XDG_CONFIG_HOME/Quatrelo/settings.json
                rm -f "$settings"
                if [ $sound = muted ]; then
                    mkdir -p "${settings%/*}"
                    echo '{"HKEY_CURRENT_USER": {"Settings": {"Sound": "off"}}}' >"$settings"
                fi
                case $style in
                timeouts) how="game's own time-outs" ;;
                *) how="player moving and locking" ;;
                esac
                title "CPU, real program, master game, $how, Xvfb + xdotool, $sound"
                master_rounds $style "$server"
            done
        done
        ;;
    cpu-inprocess)
        for platform in on_xvfb offscreen; do
            title "CPU, in-process master game, time-outs, $platform"
            $platform "$harness" cpu --rounds 3 --seconds 10
            title "CPU, in-process master game, player keys, $platform"
            $platform "$harness" cpu --rounds 3 --seconds 10 --player
        done
        ;;
    timer1)
        for platform in on_xvfb offscreen; do
            title "Timer1 error at master, $platform"
            $platform "$harness" timer1 --rounds 3 --count 30
        done
        ;;
    keys)
        for timed in "" --timed; do
            title "key to repainted square, Xvfb, Qt input ${timed:-(untimed)}"
            on_xvfb "$harness" keys --rounds 3 --count 1000 $timed
            title "key to repainted square, Xvfb, X server input (XTEST) ${timed:-(untimed)}"
            on_xvfb "$harness" keys --rounds 3 --count 1000 --inject xtest $timed
            title "key to repainted square, offscreen, Qt input ${timed:-(untimed)}"
            offscreen "$harness" keys --rounds 3 --count 1000 $timed
        done
        ;;
    rules)
        title "\"more\" to the rules window shown, Xvfb"
        on_xvfb "$perf_dir/quatrelo_perf_rules" --runs 5
        ;;
    zoom)
        # A screen that holds the window at 300 %.
        private_xvfb "$work/xvfb-large" 1600x1400
        title "the window's size a step at a time, Xvfb 1600 x 1400"
        env -u QT_QPA_PLATFORM DISPLAY=$xvfb_display "$perf_dir/quatrelo_perf_zoom" --rounds 10
        xvfb_display=$display
        ;;
    *)
        echo "unknown part $part (startup, cpu, cpu-idle, cpu-master, cpu-inprocess, timer1, keys, rules, zoom)" >&2
        exit 2
        ;;
    esac
done
