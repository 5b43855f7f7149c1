#!/bin/bash
# A purchase killed right after Buy: the next start holds all of it, with its balances, or none of it; never half,
# never twice. Usage: purchase-kill.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

buy_and_kill() {
    rm -rf "$folder/save"
    "$drive" --save-dir "$folder/save" script - <<END || true
save total-quest-completed 70
save highest-stage 180
save total-gem 5
until nav-summon
tap nav-summon
wait 0.3
tap tab-gems
wait 0.3
reveal button-best-relic-package/buy
tap button-best-relic-package/buy
until purchase/buy 2
tap purchase/buy
$1
kill
END
}

# Killed on the frame of Buy, or one to a few frames later: all of it, once, or nothing at all.
for delay in "" "wait 0.016" "wait 0.033" "wait 0.05" "wait 0.2"; do
    buy_and_kill "$delay"
    state=$("$drive" --save-dir "$folder/save" script - <<'END'
wait 1
get total-gem
get product-bought
get once-product-bought
get first-purchase
END
)
    bought="total-gem=200005
product-bought=com.tinkerfall.best.relic
once-product-bought=com.tinkerfall.best.relic
first-purchase=1"
    untouched="total-gem=5
product-bought=
once-product-bought=
first-purchase="
    if [ "$state" != "$bought" ] && [ "$state" != "$untouched" ]; then
        echo "after a kill ${delay:-at once} the save holds half a purchase:"
        echo "$state"
        exit 1
    fi
done
