-- Version 4: the first version kept on a school's server (the program's own
-- file reached version 4 at the same time, when answers got their uuid).
-- Everything in one transaction: a step that fails leaves the database as it
-- was.
BEGIN;

-- The two group roles; the administrator makes each login a member of one.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tikotak_uczen') THEN
    CREATE ROLE tikotak_uczen NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tikotak_nauczyciel') THEN
    CREATE ROLE tikotak_nauczyciel NOLOGIN;
  END IF;
END
$$;

CREATE TABLE tikotak.classes(
  id bigserial PRIMARY KEY,
  name text NOT NULL UNIQUE CHECK (name <> '')
);

-- Which class a pupils' login belongs to (a computer room's login, or one per
-- computer). The teachers' role reads every class and needs no row here.
CREATE TABLE tikotak.class_logins(
  login name NOT NULL,
  class bigint NOT NULL REFERENCES tikotak.classes ON DELETE CASCADE,
  PRIMARY KEY (login, class)
);

CREATE TABLE tikotak.children(
  id bigserial PRIMARY KEY,
  class bigint NOT NULL REFERENCES tikotak.classes ON DELETE CASCADE,
  name text NOT NULL CHECK (name <> '' AND char_length(name) <= 80),
  animal text NOT NULL DEFAULT ''
);
-- Names are unique in a class regardless of letter case, as on a computer.
CREATE UNIQUE INDEX children_by_name ON tikotak.children(class, lower(name));

-- Every answer once: its uuid, made by the computer it was given at, is the
-- key, so that a batch sent again changes nothing. `seq` is the order the
-- server took them in; `class` is the child's, filled in by the server.
CREATE TABLE tikotak.answers(
  uuid uuid PRIMARY KEY,
  seq bigserial NOT NULL UNIQUE,
  child bigint NOT NULL REFERENCES tikotak.children ON DELETE CASCADE,
  class bigint NOT NULL,
  exercise text NOT NULL,
  level integer NOT NULL,
  form text NOT NULL DEFAULT '',
  options text NOT NULL DEFAULT '',
  asked integer NOT NULL,
  answered integer NOT NULL,
  attempt integer NOT NULL DEFAULT 1,
  mistake text NOT NULL DEFAULT '',
  millis integer NOT NULL DEFAULT 0,
  at bigint NOT NULL,             -- seconds since 1970, UTC
  day date NOT NULL,              -- the local day it was given on, at its computer
  received timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX answers_by_child ON tikotak.answers(child);
CREATE INDEX answers_by_class ON tikotak.answers(class, seq);

-- The best stars of a child's exercise and level, from whichever computer.
CREATE TABLE tikotak.stars(
  child bigint NOT NULL REFERENCES tikotak.children ON DELETE CASCADE,
  class bigint NOT NULL,
  exercise text NOT NULL,
  level integer NOT NULL,
  stars integer NOT NULL CHECK (stars BETWEEN 1 AND 3),
  PRIMARY KEY (child, exercise, level)
);

-- Counted as answers arrive, as the program's own file counts them.
CREATE TABLE tikotak.counts(
  child bigint NOT NULL REFERENCES tikotak.children ON DELETE CASCADE,
  class bigint NOT NULL,
  exercise text NOT NULL, level integer NOT NULL, attempt integer NOT NULL, mistake text NOT NULL,
  answers integer NOT NULL, last bigint NOT NULL,
  PRIMARY KEY (child, exercise, level, attempt, mistake)
);
CREATE TABLE tikotak.days(
  child bigint NOT NULL REFERENCES tikotak.children ON DELETE CASCADE,
  class bigint NOT NULL,
  day date NOT NULL, answers integer NOT NULL, "right" integer NOT NULL,
  PRIMARY KEY (child, day)
);

-- An answer takes its child's class; a child the login may not see has none,
-- and the answer is refused.
CREATE FUNCTION tikotak.answer_class() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  SELECT c.class INTO NEW.class FROM tikotak.children c WHERE c.id = NEW.child;
  IF NEW.class IS NULL THEN
    RAISE EXCEPTION 'no such child: %', NEW.child USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER answers_class BEFORE INSERT ON tikotak.answers
  FOR EACH ROW EXECUTE FUNCTION tikotak.answer_class();

-- Runs as the tables' owner: the logins add answers, never counts.
CREATE FUNCTION tikotak.answer_counted() RETURNS trigger LANGUAGE plpgsql
  SECURITY DEFINER SET search_path = pg_catalog, tikotak AS $$
BEGIN
  INSERT INTO tikotak.counts VALUES (NEW.child, NEW.class, NEW.exercise, NEW.level, NEW.attempt, NEW.mistake, 1, NEW.at)
    ON CONFLICT (child, exercise, level, attempt, mistake)
    DO UPDATE SET answers = counts.answers + 1, last = greatest(counts.last, excluded.last);
  IF NEW.attempt = 1 THEN
    INSERT INTO tikotak.days VALUES (NEW.child, NEW.class, NEW.day, 1, CASE WHEN NEW.mistake = '' THEN 1 ELSE 0 END)
      ON CONFLICT (child, day)
      DO UPDATE SET answers = days.answers + 1, "right" = days."right" + excluded."right";
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION tikotak.answer_counted() FROM PUBLIC;
CREATE TRIGGER answers_counted AFTER INSERT ON tikotak.answers
  FOR EACH ROW EXECUTE FUNCTION tikotak.answer_counted();

-- A star's row takes its child's class too.
CREATE FUNCTION tikotak.star_class() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  SELECT c.class INTO NEW.class FROM tikotak.children c WHERE c.id = NEW.child;
  IF NEW.class IS NULL THEN
    RAISE EXCEPTION 'no such child: %', NEW.child USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER stars_class BEFORE INSERT ON tikotak.stars
  FOR EACH ROW EXECUTE FUNCTION tikotak.star_class();

-- The classes of the login asking; a teacher's login sees every class.
CREATE FUNCTION tikotak.my_classes() RETURNS SETOF bigint LANGUAGE sql STABLE
  SECURITY DEFINER SET search_path = pg_catalog, tikotak AS $$
  SELECT id FROM tikotak.classes WHERE pg_has_role(session_user, 'tikotak_nauczyciel', 'MEMBER')
  UNION
  SELECT class FROM tikotak.class_logins WHERE login = session_user
$$;

-- Who may do what. Nobody but the owner changes the schema.
REVOKE ALL ON ALL TABLES IN SCHEMA tikotak FROM PUBLIC;
GRANT USAGE ON SCHEMA tikotak TO tikotak_uczen, tikotak_nauczyciel;
GRANT EXECUTE ON FUNCTION tikotak.my_classes() TO tikotak_uczen, tikotak_nauczyciel;
GRANT SELECT ON tikotak.schema_version, tikotak.classes TO tikotak_uczen, tikotak_nauczyciel;
GRANT SELECT ON tikotak.children, tikotak.counts, tikotak.days TO tikotak_uczen, tikotak_nauczyciel;
GRANT SELECT, INSERT ON tikotak.answers TO tikotak_uczen, tikotak_nauczyciel;
GRANT SELECT, INSERT, UPDATE ON tikotak.stars TO tikotak_uczen, tikotak_nauczyciel;
GRANT USAGE ON SEQUENCE tikotak.answers_seq_seq TO tikotak_uczen, tikotak_nauczyciel;
-- The teachers manage the children and the classes.
GRANT INSERT, UPDATE, DELETE ON tikotak.children, tikotak.classes, tikotak.class_logins TO tikotak_nauczyciel;
GRANT SELECT ON tikotak.class_logins TO tikotak_nauczyciel;
GRANT DELETE ON tikotak.answers, tikotak.stars TO tikotak_nauczyciel;
GRANT USAGE ON SEQUENCE tikotak.children_id_seq, tikotak.classes_id_seq TO tikotak_nauczyciel;

-- Each login sees only its classes' rows.
ALTER TABLE tikotak.classes ENABLE ROW LEVEL SECURITY;
ALTER TABLE tikotak.children ENABLE ROW LEVEL SECURITY;
ALTER TABLE tikotak.answers ENABLE ROW LEVEL SECURITY;
ALTER TABLE tikotak.stars ENABLE ROW LEVEL SECURITY;
ALTER TABLE tikotak.counts ENABLE ROW LEVEL SECURITY;
ALTER TABLE tikotak.days ENABLE ROW LEVEL SECURITY;
CREATE POLICY by_class ON tikotak.classes USING (id IN (SELECT tikotak.my_classes()));
CREATE POLICY by_class ON tikotak.children USING (class IN (SELECT tikotak.my_classes()));
CREATE POLICY by_class ON tikotak.answers USING (class IN (SELECT tikotak.my_classes()));
CREATE POLICY by_class ON tikotak.stars USING (class IN (SELECT tikotak.my_classes()));
CREATE POLICY by_class ON tikotak.counts USING (class IN (SELECT tikotak.my_classes()));
CREATE POLICY by_class ON tikotak.days USING (class IN (SELECT tikotak.my_classes()));
-- A teacher's insert into classes or class_logins needs no class of its own.
CREATE POLICY teachers ON tikotak.classes TO tikotak_nauczyciel USING (true);

INSERT INTO tikotak.schema_version VALUES (4);
COMMIT;
