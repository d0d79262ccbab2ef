#!/usr/bin/env bash
# A computer of a school's computer room, the real program against a real
# PostgreSQL 15 (tests/pg_server.sh) in the test's own folder: "Kto ćwiczy?"
# lists the class's child from the server; with the server stopped she
# answers a round and the exercise window says how many answers wait; the
# server started again, the line goes and every answer is there once.
# Run as: xvfb-run -a school_room.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2

start_session
server="$here/../pg_server.sh"
mkdir -p "$tmp/pg"
# Stopped at the end whatever happened; the session's own clean-up follows.
trap 'set +e; [ -n "${APP_PID:-}" ] && { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; }; "$server" stop "$tmp/pg"; stop_buses; rm -rf "$tmp"' EXIT
"$server" start "$tmp/pg"
"$server" psql "$tmp/pg" -c "INSERT INTO tikotak.children(class, name, animal) SELECT id, 'Ola', 'sowa' FROM tikotak.classes WHERE name = '1a'"

export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/Tikotak"
printf '[szkola]\npolaczenie="host=%s dbname=tikotak user=uczen_1a"\nklasa=1a\n' "$tmp/pg/run" \
    >"$XDG_CONFIG_HOME/Tikotak/szkola.ini"
(cd "$workdir" && exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/school_room.py" "$APP_PID" "$server" "$tmp/pg" "$XDG_DATA_HOME/Tikotak/postepy.sqlite"
echo "school room: ok"
