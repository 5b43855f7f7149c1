#!/bin/bash
# The same seed, clock and input give the same picture and texts in another process, and another seed does not.
# A line that fails ends a script with its number. Usage: repeat.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

play() {
    "$drive" --seed "$1" script - <<END
until turn-in/notice-icon 90
tap turn-in
hold ATK/enhance 1
wait 30
get total-coin
tree
shot $folder/end.png
END
    cksum <"$folder/end.png"
}

first=$(play 7)
again=$(play 7)
other=$(play 8)
diff <(echo "$first") <(echo "$again")
[[ $first != "$other" ]]

if complaint=$(printf 'until ATK/enhance\nback\nwait 1\ntap ATK/enhance\n' | "$drive" script - 2>&1); then exit 1; fi
[[ $complaint == *"line 4: "*"is covered by"* ]]
