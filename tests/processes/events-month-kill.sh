#!/bin/bash
# The month of events killed during each of its reveals: the login calendar's stamp, a daily quest's gems, a pass
# level's bag, a diary row's reveal, the guide's chest and an event shop purchase. The next start holds each reward
# together with its claim, or neither: never the one without the other, never twice. A claim a few frames old is
# always kept. (The pass season's hand-out is killed step by step in battle-pass-kill.sh.)
# Usage: events-month-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
plays="$(dirname "$0")/../plays"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
now=2027-01-06T12:00:00Z

# The play-through's own start, with no gems yet.
opening=$(sed -n '/^save /p' "$plays/events-month.play" | sed 's/^save total-gem .*/save total-gem 0/')

# Plays the opening, then the given lines, and kills the game.
play_and_kill() {
    rm -rf "$folder/save"
    "$drive" --save-dir "$folder/save" --now "$now" script - <<END || true
$opening
$1
kill
END
}

# Starts the killed save again a minute later and prints the given keys.
check() {
    local lines=""
    for key in "$@"; do lines+="get $key"$'\n'; done
    "$drive" --save-dir "$folder/save" --now 2027-01-06T12:01:00Z script - <<END
wait 2
$lines
END
}

# $1 name, $2 what was found, $3 when paid, $4 when not paid, $5 the delay before the kill.
judge() {
    if [ "$2" = "$3" ]; then return; fi
    if [ "$2" = "$4" ] && [ -z "$5" ]; then return; fi
    echo "$1 killed ${5:-at once}: found"
    echo "$2"
    echo "expected"
    echo "$3"
    [ -n "$5" ] || { echo "or"; echo "$4"; }
    exit 1
}

# The calendar's first stamp is booked as it begins, shards and all: killed before, nothing is; killed while it
# turns, both are there.
for delay in "wait 0.1" "wait 0.6" "wait 1.5"; do
    play_and_kill "until event-login/panel 60
$delay"
    found=$(check event-login-times total-resources | sed 's/^\(total-resources=0:[0-9]*\).*/\1/')
    must=""
    [ "$delay" = "wait 1.5" ] && must=$delay
    judge "the calendar's stamp" "$found" $'event-login-times=1\ntotal-resources=0:100600' \
        $'event-login-times=0\ntotal-resources=0:100000' "$must"
done

calendar_closed='until event-login/panel/body/ok 60
wait 0.5
tap event-login/panel/body/ok
wait 1
try resource-reward/panel/body/ok
wait 0.5
try suggest-lose/panel/close'

for delay in "" "wait 0.016" "wait 0.3"; do
    play_and_kill "$calendar_closed
until open-daily-quests/noti 10
tap open-daily-quests
until daily-quests/panel 5
wait 1
tap daily-quest-row[0]/claim
$delay"
    judge "a daily quest's gems" "$(check daily-quest-collect-quest total-gem)" \
        $'daily-quest-collect-quest=defeat-enemies\ntotal-gem=50' $'daily-quest-collect-quest=\ntotal-gem=0' "$delay"

    play_and_kill "$calendar_closed
tap open-battle-pass-1
until level-row[0]/free
wait 1
tap level-row[0]/free
$delay"
    judge "a pass level's bag" "$(check reward-battle-pass total-gem)" \
        $'reward-battle-pass=battle-pass-1:1#0#1\ntotal-gem=300' $'reward-battle-pass=\ntotal-gem=0' "$delay"

    play_and_kill "$calendar_closed
tap open-events
until diary-entry
wait 0.5
tap diary-entry
until diary/panel
wait 1
tap diary-row[0]/claim
$delay"
    found=$(check event-diary-quest-completed total-gem | sed 's/^\(event-diary-quest-completed=[0-9]*:\).*/\1/')
    judge "a diary row's reveal" "$found" $'event-diary-quest-completed=0:\ntotal-gem=200' \
        $'event-diary-quest-completed=\ntotal-gem=0' "$delay"

    play_and_kill "$calendar_closed
tap open-events
until guide-entry
wait 0.5
tap guide-entry
until event-guide/panel
wait 1
tap guide-cell[0]/reward/frame
$delay"
    judge "the guide's chest" "$(check event-guide-quest-claimed total-gem)" \
        $'event-guide-quest-claimed=0\ntotal-gem=100' $'event-guide-quest-claimed=\ntotal-gem=0' "$delay"

    play_and_kill "$calendar_closed
tap open-events
until event-list/panel
wait 0.5
reveal shop-entry
tap shop-entry
until event-shop/panel
wait 1
tap cells/event-shop-cell[0]/buy
$delay"
    found=$(check event-shop-bought-slots total-resources | sed 's/^\(total-resources=\).*\(34:[0-9]*\).*/\1\2/')
    judge "an event shop purchase" "$found" $'event-shop-bought-slots=0:0\ntotal-resources=34:15' \
        $'event-shop-bought-slots=\ntotal-resources=34:25' "$delay"
done
