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
get total-resources
END
)
    # Beside the gems, the pack holds 100 village raid tickets (19), 500000 forks (1) and 600 tears (8).
    resources=";$(echo "$state" | sed -n 's/^total-resources=//p');"
    state=$(echo "$state" | grep -v '^total-resources=')
    bought="total-gem=200005
product-bought=com.tinkerfall.best.relic
once-product-bought=com.tinkerfall.best.relic
first-purchase=1"
    untouched="total-gem=5
product-bought=
once-product-bought=
first-purchase="
    held=0
    for part in 19:100 1:500000 8:600; do
        case "$resources" in *";$part;"*) held=$((held + 1)) ;; esac
    done
    if [ "$state" = "$bought" ] && [ $held -eq 3 ]; then continue; fi
    if [ "$state" = "$untouched" ] && [ $held -eq 0 ]; then continue; fi
    echo "after a kill ${delay:-at once} the save holds half a purchase:"
    echo "$state"
    echo "resources $resources"
    exit 1
done
