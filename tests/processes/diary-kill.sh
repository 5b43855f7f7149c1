#!/bin/bash
# The seven-day diary killed during its reveals: claim-all on the frame of its tap, during its rows and after them,
# and the orange box at the end of the diary's play-through. The next start holds every reward once and pays
# nothing more for a second tap. Usage: diary-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
plays=$(dirname "$0")/../plays
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

open_diary='until open-events 60
wait 1
try suggest-login/panel/close
wait 0.5
try suggest-lose/panel/close
wait 0.3
tap open-events
until diary-entry
wait 0.5
tap diary-entry
until diary/panel
wait 1'

# The login and the stage of the first day are done: claim-all takes both, 400 gems.
for delay in "wait 0.016" "wait 0.05" "wait 1"; do
    rm -rf "$folder/save"
    "$drive" --save-dir "$folder/save" --now 2026-06-02T08:00:00Z script - <<END || true
save total-quest-completed 30
save login-7-days 7
save event-login-times 21
save event-login-claim-current_day 0
save current-stage 14
save highest-stage 14
$open_diary
tap receive-all
$delay
kill
END
    if ! "$drive" --save-dir "$folder/save" --now 2026-06-02T08:01:00Z script - <<END; then
expect total-gem == 400
expect event-diary-quest-completed contains 0:
$open_diary
expect-tree diary/panel/body/top contains 2/70
tap receive-all
wait 0.5
expect-no reveal-bg
expect total-gem == 400
END
        echo "claim-all killed after '${delay}' did not pay its 400 gems exactly once"
        exit 1
    fi
done

# The play-through ends with a kill while the orange box shows its items.
rm -rf "$folder/save"
# With the play's own seed, under which its cards draw no gems.
"$drive" --save-dir "$folder/save" --now 2026-06-02T08:00:00Z --seed 9 script "$plays/event-diary.play" || true
if ! "$drive" --save-dir "$folder/save" --now 2026-06-03T09:00:00Z script - <<END; then
expect event-diary-reward-bonus-status contains 6:1
expect collected-equippable-amount contains b15214e7-392e-43ad-abb0-3cef8f6e59be:50
expect collected-equippable-amount contains dcb057d5-f4ed-44a4-9b1b-773072d0b947:50
expect collected-equippable-amount contains f2fae4e9-a989-41b2-aa87-eb5ec9f7fe98:50
expect total-gem == 2000
$open_diary
tap bonus-6/button
wait 0.3
until bonus-6/info 1
expect collected-equippable-amount contains b15214e7-392e-43ad-abb0-3cef8f6e59be:50
tap diary/panel/close
wait 0.6
away 2592000
# A new login season has begun meanwhile, and its calendar stamps its first day.
until event-login/panel/body/ok 20
wait 0.5
tap event-login/panel/body/ok
wait 2
try suggest-lose/panel/close
wait 0.3
tap open-events
until event-list/panel
wait 0.5
expect-no diary-entry
END
    echo "the orange box killed during its reveal was not paid exactly once"
    exit 1
fi
