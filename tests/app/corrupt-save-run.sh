#!/usr/bin/env bash
# An unreadable save file is moved aside and the game still starts, from the shipped values, as a first launch:
# the login times are stamped, so the day count reads 0 in every analytics record (before the save step with
# the login time unset, after it from the stamp; the stamps themselves are read back from the saved file by
# HeadlessRunTest), and a second run loads the file the first one saved.
# Usage: corrupt-save-run.sh <hotel executable>
set -euo pipefail
hotel=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'not a save at all' > "$dir/DefaultSave.json"

run() {
    "$hotel" --headless --seconds 20 --seed 1 --data-dir "$dir" > "$dir/out.txt" 2>&1 || { cat "$dir/out.txt"; exit 1; }
}
# The day counts of the analytics records, one a line.
days() {
    grep -o '"CurrentDay":[0-9-]*' "$dir/analytics.jsonl" | cut -d: -f2
}

run
aside=$(ls "$dir" | grep -E '^DefaultSave\.json\.corrupt-' || true)
[[ -n "$aside" ]] || { echo "the unreadable file was not moved aside"; ls "$dir"; exit 1; }
[[ "$(cat "$dir/$aside")" == 'not a save at all' ]] || { echo "the moved file lost its bytes"; exit 1; }
grep -q "error: .*$aside" "$dir/hotel.log" || { echo "no error line names $aside"; cat "$dir/hotel.log"; exit 1; }
grep -q '\[Game Manager\] Initialization Completed' "$dir/hotel.log" || { echo "start-up did not complete"; cat "$dir/hotel.log"; exit 1; }
[[ "$(days | wc -l)" -ge 2 ]] || { echo "expected day counts before and after the load"; cat "$dir/analytics.jsonl"; exit 1; }
[[ -z "$(days | grep -vx 0)" ]] || { echo "CurrentDay is not 0 on the first day: $(days | tr '\n' ' ')"; exit 1; }

# The second run loads the save of the first: no error, nothing more moved aside.
errors_before=$(grep -c '^error: ' "$dir/hotel.log" || true)
run
[[ "$(ls "$dir" | grep -cE '^DefaultSave\.json\.corrupt-')" == 1 ]] || { echo "the second run moved a file aside"; ls "$dir"; exit 1; }
[[ "$(grep -c '^error: ' "$dir/hotel.log" || true)" == "$errors_before" ]] || { echo "the second run logged an error"; cat "$dir/hotel.log"; exit 1; }
echo "moved aside as $aside; start-up completed; login times stamped (CurrentDay 0); the next run loads the save"
