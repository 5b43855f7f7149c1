#!/bin/bash
# Every tutorial play again, with the game killed wherever the play restarts it: each part up to a restart runs in a
# process of its own that ends in a kill, and the next start resumes the tutorial from what the save holds.
# Usage: tutorial-kill.sh PATH-TO-MARROWFEN-DRIVE PLAYS-FOLDER
set -eu
drive=$1
plays=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

for play in "$plays"/tutorial-*.play; do
    options=$(sed -n 's/^# options: //p' "$play" | head -1)
    splits=$(grep -n '^restart$' "$play" | cut -d: -f1)
    [ -n "$splits" ] || { echo "$play has no restart to kill at"; exit 1; }
    rm -rf "$folder/save"
    from=1
    for split in $splits; do
        # shellcheck disable=SC2086
        if ! { sed -n "${from},$((split - 1))p" "$play"; echo kill; } |
            "$drive" --save-dir "$folder/save" $options script -; then
            echo "$(basename "$play") failed before its kill at line $split"
            exit 1
        fi
        from=$((split + 1))
    done
    # shellcheck disable=SC2086
    if ! tail -n +"$from" "$play" | "$drive" --save-dir "$folder/save" $options script -; then
        echo "after a kill, $(basename "$play") did not resume"
        exit 1
    fi
done
