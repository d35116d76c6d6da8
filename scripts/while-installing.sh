#!/usr/bin/env bash
# Runs a command (the build) while the packages of a set-up group that only running needs are
# installed, and fails if either fails: on a fresh machine the wait is the longer of the two instead
# of their sum.
#   scripts/while-installing.sh GROUP LOG COMMAND...
set -uo pipefail
group=$1
log=$2
shift 2
setup="$(dirname "$0")/setup.sh"

# Without root rights and without sudo that asks for nothing, sudo's password prompt needs the
# terminal: the set-up then runs first, in the foreground.
if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    "$setup" "$group" || exit
    exec "$@"
fi

mkdir -p "$(dirname "$log")"
"$setup" "$group" >"$log" 2>&1 &
installer=$!
"$@"
built=$?
if kill -0 "$installer" 2>/dev/null; then
    echo "Waiting for the packages the $group needs (log: $log)"
fi
wait "$installer"
installed=$?
if [ $installed -ne 0 ]; then
    cat "$log" >&2
    echo "Installing the packages the $group needs failed (log: $log)" >&2
    exit $installed
fi
exit $built
