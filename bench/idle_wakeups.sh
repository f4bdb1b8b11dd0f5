#!/usr/bin/env bash
# Counts how often the trainer's threads wake while it sits idle: context switches of every
# thread over IDLE_SECONDS (default 10) after a first start has settled. Usage: bench-idle PROGRAM
set -euo pipefail
program=${1:?usage: bench-idle PROGRAM}
seconds=${IDLE_SECONDS:-10}
work=$(mktemp -d)
trap 'kill "$pid" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=:$(cat "$work/display")

mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
(cd "$work/home" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    DISPLAY="$display" exec "$program" >/dev/null 2>&1) &
pid=$!
sleep 3

count() {
    for t in /proc/"$pid"/task/*; do
        printf '%s\t%s\t%s\n' "$(basename "$t")" "$(tr ' ' '_' <"$t/comm")" \
            "$(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status")"
    done | sort
}
count >"$work/before"
sleep "$seconds"
count >"$work/after"
printf 'thread\tname\twakeups in %s s\n' "$seconds"
join -t $'\t' "$work/before" "$work/after" | awk -F '\t' '{print $1 "\t" $2 "\t" $5 - $3}'
