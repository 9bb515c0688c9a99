#!/usr/bin/env bash
# An unreadable save file is moved aside and the game still starts, from the shipped values.
# Usage: corrupt-save-run.sh <hotel executable>
set -euo pipefail
hotel=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'not a save at all' > "$dir/DefaultSave.json"

"$hotel" --headless --seconds 20 --seed 1 --data-dir "$dir" > "$dir/out.txt" 2>&1 || { cat "$dir/out.txt"; exit 1; }

aside=$(ls "$dir" | grep -E '^DefaultSave\.json\.corrupt-' || true)
[[ -n "$aside" ]] || { echo "the unreadable file was not moved aside"; ls "$dir"; exit 1; }
[[ "$(cat "$dir/$aside")" == 'not a save at all' ]] || { echo "the moved file lost its bytes"; exit 1; }
grep -q "error: .*$aside" "$dir/hotel.log" || { echo "no error line names $aside"; cat "$dir/hotel.log"; exit 1; }
grep -q '\[Game Manager\] Initialization Completed' "$dir/hotel.log" || { echo "start-up did not complete"; cat "$dir/hotel.log"; exit 1; }
echo "moved aside as $aside; start-up completed"
