#!/bin/sh
# The SIGKILL campaign: plays the road, kills the game with SIGKILL at a
# random moment, starts it again on the same writable folder, and so on, KILLS
# times. A road that ends by itself (finished, or unable to go on from where
# the kills left it) starts a new round in a fresh folder.
#
# The game logs "record: saved stages [TEXT]" once a save of the progress record
# has landed. Before each kill (the game running, its record opened) and after
# it (what the next start opens), the record is read as the game reads it —
# "gdt.xml" through `unzip -P` with the store password, or the backup
# "gdtbk.xml" when the main file is missing — and must open and hold, for each
# patient, at least as many finished stages as the last save logged before.
#
#   scripts/kill-campaign.sh BUILD_DIR [KILLS [SEED]]
#
# One road run is the road bot (doctor --headless --autoplay road) playing
# ROAD_ARGS (default: Uncle Bo's first three stages; after a restart it goes
# on from the saved progress), with the writable folder and the log added;
# kills fall between 0.05 s and MAX_SECONDS after a
# start. Fails when a check failed, a start failed otherwise than by a script
# step, or fewer than KILLS kills were made.
set -eu

build=${1:?usage: kill-campaign.sh BUILD_DIR [KILLS [SEED]]}
kills=${2:-300}
seed=${3:-1}
cd "$(dirname "$0")/.."
ROAD_ARGS=${ROAD_ARGS-"--patients dashu --stages 1-3"}
MAX_SECONDS=${MAX_SECONDS:-30}
doctor=$build/bin/doctor
password=$(sed -n 's/.*kStorePassword\[\] = "\(.*\)";/\1/p' data/StoreSettings.h)
[ -n "$password" ] || { echo "kill-campaign: no store password in data/StoreSettings.h" >&2; exit 1; }
work=$build/kill-campaign-$seed
data=$work/data
rm -rf "$work"
mkdir -p "$work"

# Finished stages of each patient in a "stage_datas" text ("ID,UNLOCKED,PLAYED;..."):
# the last stage played, or the unlocked count past a finished road (played
# goes back to 0 after the last stage), as "ID=N" lines.
finished() {
    echo "$1" | tr ';' '\n' | awk -F, 'NF >= 2 {
        n = ($2 == 0 && $3 == 0) ? 0 : ($2 + 1 > $3 ? $2 + 1 : $3)
        print $1 "=" n }'
}

# The "stage_datas" the game would read from the folder, or "!" when neither
# the record nor its backup opens.
record_stages() {
    for file in gdt.xml gdtbk.xml; do
        [ -f "$data/$file" ] || continue
        if xml=$(unzip -p -P "$password" "$data/$file" gdt.xml 2> /dev/null) &&
            echo "$xml" | grep -q "<ROOT"; then
            echo "$xml" | sed -n 's:.*<stage_datas>\(.*\)</stage_datas>.*:\1:p'
            return
        fi
        # The game drops a main file that does not open and reads the backup.
    done
    if [ -f "$data/gdt.xml" ] || [ -f "$data/gdtbk.xml" ]; then echo "!"; fi
}

checks=0
failures=0
# Checks the record against the last save logged ($expected); $1 says when.
check_record() {
    checks=$((checks + 1))
    actual=$(record_stages)
    if [ "$actual" = "!" ]; then
        failures=$((failures + 1))
        echo "kill-campaign: kill $kill ($1): the record does not open" >&2
        cp -r "$data" "$work/failed-$kill"
        return
    fi
    [ -n "$expected" ] || return 0
    short=$(finished "$expected" | while IFS='=' read -r id n; do
        have=$(finished "$actual" | awk -F= -v id="$id" '$1 == id { print $2 }')
        [ "${have:-0}" -ge "$n" ] || echo "patient $id: $n saved, ${have:-0} in the record"
    done)
    if [ -n "$short" ]; then
        failures=$((failures + 1))
        echo "kill-campaign: kill $kill ($1): $short (saved: $expected; record: $actual)" >&2
        cp -r "$data" "$work/failed-$kill"
    fi
}

# One delay for each start; a road that ends by itself still uses one up, so
# the campaign ends after at most 10 starts a kill.
awk -v seed="$seed" -v n="$((kills * 10))" -v max="$MAX_SECONDS" \
    'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%.2f\n", 0.05 + rand() * (max - 0.05) }' \
    > "$work/delays"

echo "kill-campaign: $kills kills (seed $seed, within $MAX_SECONDS s) of: doctor --headless --autoplay road $ROAD_ARGS"
kill=0
starts=0
rounds=1
ended=0
finished_roads=0
stopped_roads=0
expected=""
log=$work/round-1.log
while [ "$kill" -lt "$kills" ] && [ "$starts" -lt $((kills * 10)) ]; do
    delay=$(sed -n "$((starts + 1))p" "$work/delays")
    # shellcheck disable=SC2086
    "$doctor" --headless --autoplay road $ROAD_ARGS --writable "$data" --log "$log" > "$work/output" 2>&1 &
    pid=$!
    starts=$((starts + 1))
    sleep "$delay"
    if kill -0 "$pid" 2> /dev/null; then
        check_record "running"
        kill -KILL "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
        kill=$((kill + 1))
        # Saves that landed before the kill.
        last=$(sed -n 's/.*record: saved stages \[\(.*\)\]$/\1/p' "$log" | tail -n 1)
        [ -n "$last" ] && expected=$last
        check_record "after the kill"
    else
        # The road ended by itself: a new round in a fresh folder. A start
        # that failed for another reason than a script step is reported.
        status=0
        wait "$pid" 2> /dev/null || status=$?
        ended=$((ended + 1))
        case $status in
            0) finished_roads=$((finished_roads + 1)) ;;
            3) stopped_roads=$((stopped_roads + 1)) ;;
            *)
                failures=$((failures + 1))
                echo "kill-campaign: start $starts ended with status $status:" \
                    "$(head -c 300 "$work/output")" >&2
                ;;
        esac
        rounds=$((rounds + 1))
        rm -rf "$data"
        expected=""
        log=$work/round-$rounds.log
    fi
done

echo "kill-campaign: $kill kills, $starts starts ($((starts - 1)) restarts), $ended roads ended" \
    "by themselves ($finished_roads finished, $stopped_roads stopped by a script step;" \
    "$rounds rounds), $checks records checked, $failures failures"
[ "$failures" -eq 0 ] && [ "$kill" -eq "$kills" ]
