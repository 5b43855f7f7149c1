#!/bin/bash
# A daily quest killed on the frame of its claim, or a little after: the next start holds the claim and its gems
# together or neither, and a second tap pays nothing more. Usage: daily-quest-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

for delay in "" "wait 0.016" "wait 0.5"; do
    rm -rf "$folder/save"
    "$drive" --save-dir "$folder/save" --now 2027-01-04T09:00:00Z script - <<END || true
save total-quest-completed 30
save total-gem 0
save time-last-open-suggest-login 99999999999
save daily-login-time 01/04/2027
save daily-quest-completed-quest 2:3
until open-daily-quests 60
tap open-daily-quests
until daily-quests/panel 5
wait 1
tap daily-quest-row[0]/claim
$delay
kill
END
    state=$("$drive" --save-dir "$folder/save" --now 2027-01-04T09:01:00Z script - <<'END'
until open-daily-quests 60
tap open-daily-quests
until daily-quests/panel 5
wait 1
try daily-quest-row[0]/claim
wait 1
get daily-quest-collect-quest
get total-gem
END
)
    expected="daily-quest-collect-quest=watch-videos
total-gem=80"
    if [ "$state" != "$expected" ]; then
        echo "after a kill ${delay:-at once} the daily quests stand at:"
        echo "$state"
        exit 1
    fi
done
