#!/usr/bin/env bash
# Runs one libFuzzer target of the fuzz build from a copy of its seed corpus (fuzz/corpus/KIND, KIND
# the target's first word), so that what it finds stays out of the checkout; an input that fails is
# kept in the build folder.
#   scripts/run-fuzzer.sh BUILD_FOLDER TARGET [libFuzzer options...]
# With VORLANE_FUZZ_EVENTS=N set, the event-path target ends the run once N events have gone through
# it: it makes the file libFuzzer is told to watch.
set -uo pipefail
build=$1
target=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$(dirname "$0")/../fuzz/corpus/${target%%_*}"/* "$work/corpus"/ 2>/dev/null
# Headless: with DISPLAY empty JUCE falls back to :0, and a target that met a display there (a
# desktop, another program's virtual display) would end with it when that display goes away.
export DISPLAY=none
if [ -n "${VORLANE_FUZZ_EVENTS:-}" ]; then
    export VORLANE_FUZZ_STOP_FILE="$work/stop"
    set -- -stop_file="$VORLANE_FUZZ_STOP_FILE" "$@"
fi
"$build/bin/${target}_fuzzer" -print_final_stats=1 -artifact_prefix="$build/" "$@" "$work/corpus"
