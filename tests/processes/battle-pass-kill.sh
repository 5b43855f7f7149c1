#!/bin/bash
# The battle pass killed during each of its reveals: a level reward's bag, the premium pass's purchase, and every
# step of the hand-out of an ended season (its hero, a resource, a reward box), and the pass's play-through at its
# end. The next start holds each reward once or not at all, and goes on from there.
# Usage: battle-pass-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
plays=$(dirname "$0")/../plays
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
now=2027-01-06T12:00:00Z

run() {
    "$drive" --save-dir "$folder/save" --now "$now" script -
}

check() {
    if [ "$2" != "$3" ]; then
        echo "$1: expected"
        echo "$3"
        echo "found"
        echo "$2"
        exit 1
    fi
}

opening='save total-quest-completed 70
save time-last-open-suggest-login 99999999999
save login-7-days 7'

# The free gems of level 1, killed while they fly into the bag: paid with their mark, or neither.
for delay in "" "wait 0.016" "wait 0.3"; do
    rm -rf "$folder/save"
    run <<END || true
$opening
until open-battle-pass-1 60
try resource-reward/panel/body/ok
tap open-battle-pass-1
until level-row[0]/free
wait 1
tap level-row[0]/free
$delay
kill
END
    state=$(run <<'END'
wait 3
get total-gem
get reward-battle-pass
END
)
    if [ "$state" != "total-gem=
reward-battle-pass=" ]; then
        check "a level reward killed after ${delay:-its tap}" "$state" "total-gem=300
reward-battle-pass=battle-pass-1:1#0#1"
    fi
done

# The premium pass killed right after Buy: its flag and its ten levels, once, or nothing.
for delay in "" "wait 0.016" "wait 0.5"; do
    rm -rf "$folder/save"
    run <<END || true
$opening
until open-battle-pass-1 60
try resource-reward/panel/body/ok
tap open-battle-pass-1
until header/premium
wait 1
tap header/premium
until premium-pass-offer/card-1/buy
wait 1
tap premium-pass-offer/card-1/buy
until purchase/buy 5
tap purchase/buy
$delay
kill
END
    state=$(run <<'END'
wait 3
get bought-premium-battle-pass
get current-level-battle-pass
END
)
    if [ "$state" != "bought-premium-battle-pass=
current-level-battle-pass=" ]; then
        check "the premium pass killed after ${delay:-Buy}" "$state" "bought-premium-battle-pass=battle-pass-1:1,0
current-level-battle-pass=battle-pass-1:11"
    fi
done

# The season that ended on 4 January owes, at level 31 with premium, levels 4 to 30 claimed, and the chest of its
# last level: its hero, then keys, pickaxes, gems, heart gems and a summon box, and the chest. Killed during the
# hero's reveal, the hero is there and marked.
claimed=$(seq -s, -f '%g#1#1' 4 30)
rm -rf "$folder/save"
run <<END || true
$opening
save current-level-battle-pass battle-pass-2:31
save bought-premium-battle-pass battle-pass-2:1,0
save reward-battle-pass battle-pass-2:$claimed
save user-data-bonus-chest-battle-pass battle-pass-2:1
until hero-reveal/panel/welcome 60
wait 1
kill
END
state=$(run <<'END'
until pass-season-reward/panel 60
wait 0.5
get character-levels
get reward-battle-pass
get total-resources
kill
END
)
check "the hand-out killed during the hero" "$state" "character-levels=character-1:1;character-2:0;character-3:0;character-4:0;character-5:0;character-6:0;character-7:0;character-8:0;character-9:1;character-10:0;character-limited-1:0
reward-battle-pass=battle-pass-2:$claimed,1#1#1
total-resources=18:2"

# Killed while the keys show: they are paid once, and the pickaxes come next.
state=$(run <<'END'
until pass-season-reward/panel 60
wait 0.5
get reward-battle-pass
get total-resources
tap pass-season-reward/panel
wait 1
get total-gem
tap pass-season-reward/panel
wait 1
tap pass-season-reward/panel
until reward-box/bg 10
wait 0.5
get reward-battle-pass
get user-data-bonus-chest-battle-pass
kill
END
)
check "the hand-out killed during the keys" "$state" "reward-battle-pass=battle-pass-2:$claimed,1#1#1,2#1#0
total-resources=18:2;22:0
total-gem=300
reward-battle-pass=battle-pass-2:$claimed,1#1#1,2#1#1,3#1#1
user-data-bonus-chest-battle-pass=battle-pass-2:1"

# Killed during the summon box's reveal: the box was drawn and paid as its reveal began, so the next start goes on
# with the chest, and then nothing more is owed.
state=$(run <<'END'
get summon-box-queue
until reward-box/bg 60
wait 6
tap reward-box/bg
wait 2
get user-data-bonus-chest-battle-pass
get total-gem
restart
wait 5
expect-no pass-season-reward/panel
expect-no reward-box/bg
END
)
check "the hand-out killed during a box" "$state" "summon-box-queue=
user-data-bonus-chest-battle-pass=battle-pass-2:0
total-gem=300"

# The play-through ends with a kill on its second day, once that day's login has counted: the next start the same day
# keeps the count and adds no second one.
rm -rf "$folder/save"
"$drive" --save-dir "$folder/save" script "$plays/battle-pass-progress.play" || true
if ! "$drive" --save-dir "$folder/save" --now 2027-01-05T12:10:00Z script - <<'END'; then
until ATK/enhance 30
wait 1
expect collection-quest-battle-pass contains bp-weekly-login#2
expect collection-quest-battle-pass lacks bp-weekly-login#3
END
    echo "the weekly login counted before a kill was not kept exactly once"
    exit 1
fi
