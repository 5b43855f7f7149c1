#!/bin/bash
# Three processes on one save folder: the first quits, the second comes a week later and is killed in the
# background, and the third finds what both left. Usage: restart.sh PATH-TO-MARROWFEN-DRIVE
set -eu
drive=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

play() { "$drive" --save-dir "$folder/save" --now "$1" script -; }

play 2026-04-15T12:00:00Z <<'END'
save total-gem 321
save daily-login-time 04/15/2026
save daily-gem-claimed 1
save remove-ads-remain-time 864000
wait 4
expect daily-gem-claimed == 1
END

# A killed process has no verdict to give; the next one checks what it did.
play 2026-04-22T12:00:00Z <<'END' || true
wait 4
away 1
kill
END

play 2026-04-22T12:01:00Z <<'END'
expect total-gem == 321
expect daily-login-time == 04/22/2026
expect daily-gem-claimed == 0
expect remove-ads-remain-time > 259190
expect remove-ads-remain-time < 259210
END
