#!/bin/bash
# A day of the login calendar killed before its claim, during its stamp or after it: the next start holds the day
# once, with its gems, and claims nothing more that day. Usage: event-login-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

for delay in "wait 0.016" "wait 0.5" "wait 1.5" "wait 2.5"; do
    rm -rf "$folder/save"
    # Day 1 (600 experience shards) is claimed and closed; day 2 (100 gems) is claimed the next morning and killed.
    "$drive" --save-dir "$folder/save" --now 2027-01-04T09:00:00Z script - <<END || true
save total-quest-completed 25
save time-last-open-suggest-login 99999999999
save event-login-times 0
save event-login-claim-current_day 1
until event-login/panel/body/ok 15
wait 0.5
tap event-login/panel/body/ok
away 86400
until event-login/panel 20
$delay
kill
END
    state=$("$drive" --save-dir "$folder/save" --now 2027-01-05T09:01:00Z script - <<'END'
wait 5
try event-login/panel/body/ok
wait 1
get event-login-times
get event-login-claim-current_day
get total-gem
END
)
    expected="event-login-times=2
event-login-claim-current_day=0
total-gem=100"
    if [ "$state" != "$expected" ]; then
        echo "after a kill ${delay} the login calendar stands at:"
        echo "$state"
        exit 1
    fi
done
