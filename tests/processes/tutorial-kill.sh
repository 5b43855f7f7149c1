#!/bin/bash
# Every tutorial play again, with the game killed where the play restarts it: the next start resumes the tutorial
# from what the save holds. Usage: tutorial-kill.sh PATH-TO-MARROWFEN-DRIVE PLAYS-FOLDER
set -eu
drive=$1
plays=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

for play in "$plays"/tutorial-*.play; do
    options=$(sed -n 's/^# options: //p' "$play" | head -1)
    split=$(grep -n -m1 '^restart$' "$play" | cut -d: -f1)
    [ -n "$split" ] || { echo "$play has no restart to kill at"; exit 1; }
    rm -rf "$folder/save"
    # shellcheck disable=SC2086
    { head -n $((split - 1)) "$play"; echo kill; } | "$drive" --save-dir "$folder/save" $options script - || true
    # shellcheck disable=SC2086
    if ! tail -n +$((split + 1)) "$play" | "$drive" --save-dir "$folder/save" $options script -; then
        echo "after a kill, $(basename "$play") did not resume"
        exit 1
    fi
done
