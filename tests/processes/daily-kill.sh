#!/bin/bash
# The wheel and idle earnings killed as the light runs, as it stops, and as their rewards are shown: the next start
# holds what a clean quit at that moment would have held, never a reward twice and never a spin without its prize.
# Usage: daily-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

start='save total-quest-completed 20
save total-gem 0
save total-coin 0
save time-last-open-suggest-login 99999999999
save login-7-days 7
save welcome-back-display-countdown-time 315360000
save welcome-back-start-time 1799046000
save collected-equippable-amount weapon-01:1;weapon-02:1;weapon-05:1
until nav-hero 30
wait 1'

wheel_running='tap open-lucky-spin
wait 0.8
tap lucky-spin/spin
wait 0.5'
wheel_stopped='tap open-lucky-spin
wait 0.8
tap lucky-spin/spin
until receive-resource/close 10'
collected='open WelcomeBack
until welcome-back/panel 5
wait 0.5
tap welcome-back/panel/body/buttons/collect
wait 0.2'
bonus_shown="$collected
until welcome-back/bonus/panel/body/claim 5
wait 0.5"
bonus_paid="$bonus_shown
tap welcome-back/bonus/panel/body/claim
wait 12.2"

inspect='wait 1
get total-gem
get total-coin
get total-resources
get collected-equippable-amount
get lucky-spin-ad-daily-remain
get lucky-spin-free-claimed
get welcome-back-start-time
get welcome-back-bonus-cd-time'

# Plays the moment, then ends the game as told, and prints what the next start finds.
after() {
    rm -rf "$folder/save"
    printf '%s\n%s\n%s\n' "$start" "$1" "$2" | "$drive" --save-dir "$folder/save" --seed 9 script - >/dev/null || true
    printf '%s\n' "$inspect" | "$drive" --save-dir "$folder/save" --seed 9 script -
}

for moment in wheel_running wheel_stopped collected bonus_shown bonus_paid; do
    quit=$(after "${!moment}" quit)
    killed=$(after "${!moment}" kill)
    if [ "$quit" != "$killed" ]; then
        echo "killed at $moment the game holds:"
        echo "$killed"
        echo "where a quit holds:"
        echo "$quit"
        exit 1
    fi
done

# Against the start itself: the running light books nothing, the stopped one books its spin.
fresh=$(after "" quit)
[ "$(after "$wheel_running" kill | grep lucky-spin)" = "$(echo "$fresh" | grep lucky-spin)" ] || {
    echo "a spin killed while the light ran was booked"; exit 1; }
echo "$(after "$wheel_stopped" kill)" | grep -q 'lucky-spin-ad-daily-remain=4' || {
    echo "a spin killed after the light stopped was lost"; exit 1; }
echo "$(after "$bonus_paid" kill)" | grep -q 'welcome-back-bonus-cd-time=3600' || {
    echo "a bonus killed after its video was not booked"; exit 1; }
