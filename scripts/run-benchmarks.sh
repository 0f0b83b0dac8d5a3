#!/bin/sh
# Runs every benchmark binary in $1 and ends with the headline figures, one
# `ratio NAME VALUE` or `figure NAME VALUE UNIT` line each, gathered from all of them.
set -eu
dir="$1"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
for b in "$dir"/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" | tee -a "$out" || status=1
done
echo "== headline figures"
# The console reporter colours its lines even into a pipe.
sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^(ratio|figure) ' || true
exit $status
