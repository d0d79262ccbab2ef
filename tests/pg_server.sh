#!/usr/bin/env bash
# A PostgreSQL 15 server of a test's own, in a folder of the test's own:
#
#   pg_server.sh start DIR    make DIR/data, start the server on a Unix socket
#                             in DIR/run only (no TCP), install Tikotak's tables
#                             into database "tikotak" with classes 1a and 1b and
#                             three logins: uczen_1a and uczen_1b (pupils'
#                             role, their class) and nauczyciel (teachers' role)
#   pg_server.sh stop DIR     stop it (the data stays: start again with resume)
#   pg_server.sh resume DIR   start the stopped server again
#   pg_server.sh psql DIR ... psql as the server's superuser on database tikotak
#
# initdb refuses root, and CI runs as root: then the server runs as the
# "postgres" user through runuser. The caller removes DIR; "stop" first,
# also when the test failed.
set -euo pipefail

action=$1
dir=$2
shift 2
bin=/usr/lib/postgresql/15/bin
here=$(cd "$(dirname "$0")" && pwd)
sql=${TIKOTAK_SQL_DIR:-$here/../sql/postgresql}

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

psql_super() {
  "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir/run" -U postgres -d "${PGDB:-tikotak}" "$@"
}

case "$action" in
start)
  mkdir -p "$dir/data" "$dir/run"
  if [ "$(id -u)" -eq 0 ]; then
    # The server's user must reach its folders inside the test's own: each
    # folder on the way that it cannot pass through is opened for passing
    # (not for listing), up to the first it can.
    d=$(cd "$dir" && pwd)
    while [ "$d" != / ] && ! runuser -u postgres -- test -x "$d"; do
      chmod o+x "$d"
      d=$(dirname "$d")
    done
    chown postgres: "$dir/data" "$dir/run"
  fi
  as_server "$bin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  "$0" resume "$dir"
  PGDB=postgres psql_super -c "CREATE DATABASE tikotak"
  psql_super -f "$sql/install.sql" >/dev/null
  psql_super <<'SQL'
INSERT INTO tikotak.classes(name) VALUES ('1a'), ('1b');
CREATE ROLE uczen_1a LOGIN IN ROLE tikotak_uczen;
CREATE ROLE uczen_1b LOGIN IN ROLE tikotak_uczen;
CREATE ROLE nauczyciel LOGIN IN ROLE tikotak_nauczyciel;
INSERT INTO tikotak.class_logins SELECT 'uczen_1a', id FROM tikotak.classes WHERE name = '1a';
INSERT INTO tikotak.class_logins SELECT 'uczen_1b', id FROM tikotak.classes WHERE name = '1b';
SQL
  ;;
resume)
  as_server "$bin/pg_ctl" -D "$dir/data" -w -s -l "$dir/run/server.log" \
    -o "-k $dir/run -c listen_addresses='' -c fsync=off" start >/dev/null
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_server "$bin/pg_ctl" -D "$dir/data" -w -s -m fast stop >/dev/null
  fi
  ;;
psql)
  psql_super "$@"
  ;;
*)
  echo "pg_server.sh: start|stop|resume|psql DIR" >&2
  exit 2
  ;;
esac
