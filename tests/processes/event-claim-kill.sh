#!/bin/bash
# A grow-up quest and a guide goal claimed and killed at once or a few frames later: the next start holds the reward
# together with its claim, or neither; never the one without the other, never twice.
# Usage: event-claim-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
plays="$(dirname "$0")/../plays"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# The grow-up play ends with a claim of 50 ore cubes and a kill.
ore() { echo "$1" | sed -n 's/^total-resources=//p' | tr ';' '\n' | sed -n 's/^3://p'; }
before=$("$drive" --save-dir "$folder/play" --now 2026-06-02T08:00:00Z script "$plays/event-grow-up.play")
after=$("$drive" --save-dir "$folder/play" --now 2026-06-05T08:01:00Z script - <<'END'
wait 2
get event-grow-up-current-quest
get total-resources
END
)
quest=$(echo "$after" | sed -n 's/^event-grow-up-current-quest=//p')
had=$(ore "$before")
has=$(ore "$after")
if ! { [ "$quest" = 3 ] && [ "$has" = $((${had:-0} + 50)) ]; } && ! { [ "$quest" = 2 ] && [ "$has" = "$had" ]; }; then
    echo "after the grow-up play's last claim and kill: quest $quest, ore cubes $had then $has"
    exit 1
fi

claim_and_kill() {
    rm -rf "$folder/save"
    "$drive" --save-dir "$folder/save" --now 2026-06-02T08:00:00Z script - <<END || true
save total-quest-completed 60
save current-stage 3
save highest-stage 3
save time-last-open-suggest-login 99999999999
save event-grow-up-status 0
save event-grow-up-progress-quests 1:12;2:10;3:0
save event-grow-up-current-quest 1
save card-ticket 0:1;1:0;2:0
save event-guide-status 0
save total-gem 0
save login-7-days 7
until open-events 60
wait 1
try resource-reward/panel/body/ok
wait 0.5
tap open-events
until $1-entry
tap $1-entry
until $2 3
wait 1
tap $2
$3
kill
END
}

check() {
    "$drive" --save-dir "$folder/save" --now 2026-06-02T08:01:00Z script - <<END
wait 2
$1
END
}

for delay in "" "wait 0.016" "wait 0.05" "wait 0.5"; do
    claim_and_kill grow-up "grow-up-row[1]/claim" "$delay"
    state=$(check "get event-grow-up-current-quest
get card-ticket")
    case "$state" in
        $'event-grow-up-current-quest=2\ncard-ticket=0:3;'*) ;;
        $'event-grow-up-current-quest=1\ncard-ticket=0:1;'*) [ -z "$delay" ] || { echo "a grow-up claim ${delay} before a kill was lost"; exit 1; } ;;
        *) echo "after a grow-up claim killed ${delay:-at once}:"; echo "$state"; exit 1 ;;
    esac

    claim_and_kill guide "guide-cell[0]/reward/frame" "$delay"
    state=$(check "get event-guide-quest-claimed
get total-gem")
    case "$state" in
        $'event-guide-quest-claimed=0\ntotal-gem=100') ;;
        $'event-guide-quest-claimed=\ntotal-gem=0') [ -z "$delay" ] || { echo "a guide claim ${delay} before a kill was lost"; exit 1; } ;;
        *) echo "after a guide claim killed ${delay:-at once}:"; echo "$state"; exit 1 ;;
    esac
done
