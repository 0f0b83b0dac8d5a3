#!/usr/bin/env bash
# Runs fuzz targets side by side and prints one line per target.
#
#   run-fuzzers.sh FUZZ_BUILD CONTENT SECONDS JOBS RSS_MB RUNS [TARGET...]
#
# Each target runs SECONDS (or until RUNS inputs, when RUNS > 0) in one
# process, at most JOBS at a time, each held to RSS_MB of memory and ten
# seconds per input. The corpus grows in FUZZ_BUILD/corpus/TARGET (kept
# between runs), seeded from fuzz/corpus/TARGET and the matching files of the
# compiled content in CONTENT; findings land in FUZZ_BUILD/findings/TARGET/
# and logs in FUZZ_BUILD/logs/. Exits 1 when any target has a finding.
set -euo pipefail

if [ $# -lt 6 ]; then
    sed -n '2,12p' "$0" >&2
    exit 2
fi
mkdir -p "$1"
export FUZZ_BUILD CONTENT RUN_SECONDS=$3 RSS_MB=$5 RUNS=$6
FUZZ_BUILD=$(cd "$1" && pwd)
CONTENT=$(realpath -m "$2")
JOBS=$4
shift 6
export SOURCE_DIR
SOURCE_DIR=$(cd "$(dirname "$0")" && pwd)

# The compiled content that seeds each target (find tests below CONTENT).
seed_files() {
    local root=$CONTENT
    [ -d "$root" ] || return 0
    case $1 in
        layout_loader) find "$root" -name '*.csb' ;;
        role_xml) find "$root" -name 'role.dat' ;;
        json_loaders) find "$root/Config" -name '*.json' ;;
        sprite_sheet) find "$root/ImgRes" -maxdepth 1 -name '*.plist' ;;
        particle_file) find "$root/ImgRes/Particle" -name '*.plist' ;;
        bitmap_font) find "$root" -name '*.fnt' ;;
        string_table) find "$root/Config" -name 'St*.plist' -o -name 'Rc*.plist' ;;
        texture_png) find "$root" -name '*.png' -size -64k ;;
        app_config) find "$root" -name 'AppConfig.xml' ;;
    esac
}
export -f seed_files

# Options of single targets. SDL_image's SVG reader (the texture loader
# accepts any picture format) leaks on damaged input, which would drown the
# picture fuzzer in that one finding.
target_options() {
    case $1 in
        texture_png) echo -detect_leaks=0 ;;
    esac
}
export -f target_options

run_one() {
    local target=$1
    local binary=$FUZZ_BUILD/bin/fuzz_$target
    local corpus=$FUZZ_BUILD/corpus/$target seeds=$FUZZ_BUILD/seeds/$target
    local findings=$FUZZ_BUILD/findings/$target log=$FUZZ_BUILD/logs/$target.log
    local work=$FUZZ_BUILD/work/$target
    mkdir -p "$corpus" "$seeds" "$findings" "$work" "$FUZZ_BUILD/logs" "$FUZZ_BUILD/results"
    [ -d "$SOURCE_DIR/corpus/$target" ] && cp -n "$SOURCE_DIR/corpus/$target"/* "$seeds"/
    seed_files "$target" | while read -r file; do
        cp -n "$file" "$seeds/$(echo "${file#"$CONTENT"/}" | tr / _)"
    done
    local options=()
    [ "$RUNS" -gt 0 ] && options+=(-runs="$RUNS")
    read -r -a extra <<< "$(target_options "$target")"
    options+=("${extra[@]}")
    local start=$SECONDS
    # One child process at a time that is restarted after a finding, so one
    # finding does not end the run; the working folder catches anything a
    # target writes where it stands.
    (cd "$work" && "$binary" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
        -max_total_time="$RUN_SECONDS" "${options[@]}" -rss_limit_mb="$RSS_MB" -timeout=10 \
        -artifact_prefix="$findings/" "$corpus" "$seeds") > "$log" 2>&1 || true
    local seconds=$((SECONDS - start))
    local executions coverage features units found
    executions=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#' || true)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    units=$(find "$corpus" -type f | wc -l)
    found=$(find "$findings" -type f | wc -l)
    printf '%-16s %12s executions %7s coverage %7s features %6s corpus %3s findings %6ss\n' \
        "$target" "${executions:-?}" "${coverage:-?}" "${features:-?}" "$units" "$found" \
        "$seconds" | tee "$FUZZ_BUILD/results/$target"
}
export -f run_one

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for binary in "$FUZZ_BUILD"/bin/fuzz_*; do targets+=("${binary##*/fuzz_}"); done
fi
[ -d "$CONTENT" ] || echo "no compiled content in $CONTENT (make build): seeding from fuzz/corpus only" >&2
echo "fuzzing ${#targets[@]} targets for ${RUN_SECONDS}s each, $JOBS at a time" >&2
printf '%s\n' "${targets[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$1" > /dev/null' _ {}

echo
status=0
for target in "${targets[@]}"; do
    cat "$FUZZ_BUILD/results/$target"
    [ "$(find "$FUZZ_BUILD/findings/$target" -type f | wc -l)" -eq 0 ] || status=1
done
[ $status -eq 0 ] || echo "findings: $FUZZ_BUILD/findings/TARGET/ (replay one: $FUZZ_BUILD/bin/fuzz_TARGET FILE)"
exit $status
