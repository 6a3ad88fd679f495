#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a fuzzing build, each for a bounded time and number of inputs:
#
#   tools/fuzz/run.sh BUILD [SECONDS]     (SECONDS per target, default 60)
#
# New inputs that reach new code collect in BUILD/fuzz-corpus/<target>, grown from the seeds in
# the repository (tools/fuzz/seeds/, the simulator's test scripts). An input that crashes, leaks,
# hangs or breaks a rule is kept in BUILD/fuzz-failures/ and the run fails; replay it with
# BUILD/tools/fuzz/<target> FILE.
set -euo pipefail
build=${1:?usage: tools/fuzz/run.sh BUILD [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$repo/tools/sanitizers/lsan.supp
export QT_QPA_PLATFORM=offscreen
# The store's writes sync to disk; in memory they cost next to nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

declare -A seeds=(
    [fuzz_registryfile]=$here/seeds/registry
    [fuzz_simscript]=$repo/tests/sim
)
mkdir -p "$build/fuzz-failures"
status=0
for target in fuzz_registryfile fuzz_simscript; do
    corpus=$build/fuzz-corpus/$target
    log=$build/fuzz-$target.log
    mkdir -p "$corpus"
    if "$build/tools/fuzz/$target" -max_total_time="$seconds" -runs=5000000 -max_len=8192 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-failures/$target-" "$corpus" "${seeds[$target]}" \
        >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ${runs:-?} inputs, $(ls "$corpus" | wc -l) in the corpus, no failure"
    else
        echo "$target: FAILED (log: $log)"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
