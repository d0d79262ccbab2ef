-- Tikotak's tables on a school's PostgreSQL server, with the two roles the
-- program's logins are members of. Run as the database's owner (a superuser
-- the first time, since it makes the roles):
--
--   psql -d tikotak -f install.sql
--
-- Safe to run again: a database already at this version is left as it is; an
-- older one is brought up to date by the numbered steps beside this file; a
-- newer one is refused.
\set ON_ERROR_STOP on
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS tikotak;
CREATE TABLE IF NOT EXISTS tikotak.schema_version(version integer NOT NULL);

SELECT coalesce(max(version), 0) AS tikotak_version FROM tikotak.schema_version \gset
SELECT :tikotak_version > 4 AS tikotak_newer, :tikotak_version < 4 AS tikotak_step4 \gset

\if :tikotak_newer
  DO $$ BEGIN RAISE EXCEPTION 'Ta baza ma nowszą wersję tabel Tikotaka; ten skrypt jej nie zmieni.'; END $$;
\endif

\if :tikotak_step4
  \ir 004.sql
\endif
