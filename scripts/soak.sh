#!/bin/sh
# The soak: plays the road again and again, each run in a fresh writable
# folder, for MINUTES minutes, and prints one row a minute: the runs and frames
# finished in it, the frames' work time (mean, 99th percentile, worst, from the
# game's own --stats), the resident memory and open files of the running game
# (the most seen in that minute). Fails on a sanitizer report, a failed run, a
# run stuck longer than STUCK_SECONDS, or resident memory growing more than
# 1 MB (1024 kB) from the 2nd minute to the last: the game's own peak (its
# --stats end line) of the first run finished in the 2nd minute or later
# against the last run's, so runs longer than a minute compare whole runs.
#
#   scripts/soak.sh BUILD_DIR MINUTES        (make soak MINUTES=N)
#
# One road run is the road bot (doctor --headless --autoplay road) playing
# ROAD_ARGS (default: Uncle Bo's first three stages, a few minutes; empty
# quotes for the whole road); the writable folder, the statistics and the
# log are added.
set -eu

build=${1:?usage: soak.sh BUILD_DIR MINUTES}
minutes=${2:?usage: soak.sh BUILD_DIR MINUTES}
cd "$(dirname "$0")/.."
ROAD_ARGS=${ROAD_ARGS-"--patients dashu --stages 1-3"}
STUCK_SECONDS=${STUCK_SECONDS:-120}
doctor=$build/bin/doctor
work=$build/soak
rm -rf "$work"
mkdir -p "$work"
: > "$work/all-frames"
: > "$work/all-switches"
: > "$work/minutes"
: > "$work/ends"
: > "$work/run-peaks"

# Prints the row of one minute and starts the next: the frames of the runs
# finished in it are in $work/minute-frames.
minute=1
minute_runs=0
minute_rss=0
minute_files=0
: > "$work/minute-frames"
print_minute() {
    sort -n "$work/minute-frames" | awk -v m="$minute" -v runs="$minute_runs" \
        -v rss="$minute_rss" -v files="$minute_files" '
        { t[NR] = $1; sum += $1 }
        END {
            n = NR
            if (n == 0) { mean = p99 = worst = 0 } else {
                mean = sum / n
                i = int(n * 0.99); if (i < n * 0.99) i++; if (i < 1) i = 1
                p99 = t[i]; worst = t[n]
            }
            printf "%6d %5d %8d %9.3f %9.3f %9.3f %9d %6d\n", m, runs, n, mean, p99, worst, rss, files
        }' | tee -a "$work/minutes"
    cat "$work/minute-frames" >> "$work/all-frames"
    : > "$work/minute-frames"
    minute=$((minute + 1))
    minute_runs=0
    minute_rss=0
    minute_files=0
}

fail() {
    echo "soak: $*" >&2
    exit 1
}

echo "soak: $minutes min of: doctor --headless --autoplay road $ROAD_ARGS (work folder $work)"
printf "%6s %5s %8s %9s %9s %9s %9s %6s\n" minute runs frames mean_ms p99_ms worst_ms rss_kb files
start=$(date +%s)
end=$((start + minutes * 60))
run=0
while [ "$(date +%s)" -lt "$end" ]; do
    run=$((run + 1))
    data=$work/data
    rm -rf "$data"
    stats=$work/stats-$run.txt
    log=$work/log-$run.txt
    # shellcheck disable=SC2086
    "$doctor" --headless --autoplay road $ROAD_ARGS --writable "$data" --stats "$stats" --log "$log" \
        > "$work/out-$run.txt" 2>&1 &
    pid=$!
    began=$(date +%s)
    while kill -0 "$pid" 2> /dev/null; do
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)
        files=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2> /dev/null | wc -l)
        [ -n "$rss" ] && [ "$rss" -gt "$minute_rss" ] && minute_rss=$rss
        [ "$files" -gt "$minute_files" ] && minute_files=$files
        now=$(date +%s)
        if [ $((now - began)) -gt "$STUCK_SECONDS" ]; then
            kill -KILL "$pid" 2> /dev/null || true
            fail "run $run stuck for more than $STUCK_SECONDS s (log: $log)"
        fi
        [ "$now" -ge $((start + minute * 60)) ] && [ "$minute" -lt "$minutes" ] && print_minute
        sleep 0.2
    done
    status=0
    wait "$pid" || status=$?
    if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehavior" \
        "$work/out-$run.txt"; then
        fail "run $run: sanitizer report in $work/out-$run.txt"
    fi
    [ "$status" -eq 0 ] || fail "run $run ended with status $status (log: $log, output: $work/out-$run.txt)"
    awk '$1 == "frame" { print $2 }' "$stats" >> "$work/minute-frames"
    awk '$1 == "switch"' "$stats" >> "$work/all-switches"
    awk '$1 == "end"' "$stats" >> "$work/ends"
    awk -v m="$minute" '$1 == "end" { for (i = 2; i < NF; i += 2) if ($i == "peak_rss_kb")
        print m, $(i + 1) }' "$stats" >> "$work/run-peaks"
    minute_runs=$((minute_runs + 1))
    rm -f "$stats" "$log" "$work/out-$run.txt"
done
print_minute

slow=$(awk '$1 > 16.7' "$work/all-frames" | wc -l)
stalled=$(awk '$1 > 700' "$work/all-frames" | wc -l)
slow_switches=$(awk '$2 > 16.7' "$work/all-switches" | wc -l)
echo "soak: $run runs, $(wc -l < "$work/all-frames") frames; slower than 16.7 ms: $slow" \
    "($slow_switches of them switched screens), slower than 700 ms: $stalled"
sort -k2,2 -n -r "$work/all-switches" | awk 'NR == 1 {
    printf "soak: slowest screen switch %.3f ms (%s -> %s)\n", $2, $3, $4 }'
awk '{ for (i = 2; i < NF; i += 2) if ($i == "peak_rss_kb" && $(i + 1) > peak) peak = $(i + 1) }
    END { printf "soak: peak resident memory %d kB (the game\047s own high-water mark)\n", peak }' \
    "$work/ends"

# Memory growth: the first run finished in the 2nd minute or later against the last run.
runs_after_first=$(awk '$1 >= 2' "$work/run-peaks" | wc -l)
if [ "$runs_after_first" -ge 2 ]; then
    second=$(awk '$1 >= 2 { print $2; exit }' "$work/run-peaks")
    last=$(tail -n 1 "$work/run-peaks" | awk '{ print $2 }')
    growth=$((last - second))
    echo "soak: peak resident memory from the first run of minute 2 on to the last run:" \
        "$second kB -> $last kB ($growth kB); the runs' peaks span" \
        "$(sort -k2,2 -n "$work/run-peaks" | awk 'NR == 1 { low = $2 } END { print low "-" $2 }') kB"
    [ "$growth" -le 1024 ] || fail "resident memory grew by $growth kB (more than 1024 kB)"
else
    echo "soak: too few runs after the first minute to compare their memory"
fi
echo "soak: passed"
