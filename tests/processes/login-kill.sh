#!/bin/bash
# A day of the seven-day gifts killed during its reveal, or on the frame of its claim: the next start holds the day
# once, with its gems, and claims nothing more. Usage: login-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

for delay in "wait 0.016" "wait 0.5" "wait 2.5"; do
    rm -rf "$folder/save"
    # Day 1 is claimed and closed; day 2 (300 gems) is claimed the next morning and killed while shown.
    "$drive" --save-dir "$folder/save" --now 2027-01-04T09:00:00Z script - <<END || true
save total-quest-completed 12
save login-7-days 0
until login-7-days/ok 15
tap login-7-days/ok
away 86400
until login-7-days/panel 10
$delay
kill
END
    state=$("$drive" --save-dir "$folder/save" --now 2027-01-05T09:01:00Z script - <<'END'
wait 5
get login-7-days
get claim-current-day
get total-gem
END
)
    expected="login-7-days=2
claim-current-day=0
total-gem=300"
    if [ "$state" != "$expected" ]; then
        echo "after a kill ${delay} the seven-day gifts stand at:"
        echo "$state"
        exit 1
    fi
done
