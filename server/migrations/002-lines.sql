-- Every line a learner typed through, as the trainer's history holds it, with its keystrokes.
-- The trainer names each line with an id of its own, so a line sent twice is kept once; lines
-- are only ever added. A line of the learner's own text comes without its words (text NULL).

CREATE TABLE orvanta.lines (
    learner name NOT NULL DEFAULT current_user
        REFERENCES orvanta.learners (login) ON DELETE CASCADE,
    line_id uuid NOT NULL,
    ended_at timestamptz NOT NULL,
    layout text NOT NULL,
    entry integer NOT NULL,
    title text NOT NULL,
    mode integer NOT NULL,
    text text,
    chars integer NOT NULL CHECK (chars >= 0),
    errors integer NOT NULL CHECK (errors >= 0),
    time_ms integer NOT NULL CHECK (time_ms >= 0),
    line_speed integer,
    average_speed integer,
    received_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (learner, line_id)
);
CREATE INDEX lines_by_time ON orvanta.lines (learner, ended_at);

CREATE TABLE orvanta.keystrokes (
    learner name NOT NULL,
    line_id uuid NOT NULL,
    seq integer NOT NULL,
    expected text NOT NULL,
    typed text NOT NULL,
    interval_ms integer NOT NULL,
    correct boolean NOT NULL,
    PRIMARY KEY (learner, line_id, seq),
    FOREIGN KEY (learner, line_id) REFERENCES orvanta.lines ON DELETE CASCADE
);

ALTER TABLE orvanta.lines ENABLE ROW LEVEL SECURITY;
ALTER TABLE orvanta.keystrokes ENABLE ROW LEVEL SECURITY;
GRANT SELECT, INSERT ON orvanta.lines, orvanta.keystrokes TO orvanta_learners;
GRANT SELECT ON orvanta.lines, orvanta.keystrokes TO orvanta_teachers;

CREATE POLICY own_lines_in ON orvanta.lines FOR INSERT TO orvanta_learners
    WITH CHECK (learner = current_user);
CREATE POLICY own_lines ON orvanta.lines FOR SELECT TO orvanta_learners
    USING (learner = current_user);
CREATE POLICY taught_lines ON orvanta.lines FOR SELECT TO orvanta_teachers
    USING (orvanta.teaches(current_user, learner));
CREATE POLICY own_keys_in ON orvanta.keystrokes FOR INSERT TO orvanta_learners
    WITH CHECK (learner = current_user);
CREATE POLICY own_keys ON orvanta.keystrokes FOR SELECT TO orvanta_learners
    USING (learner = current_user);
CREATE POLICY taught_keys ON orvanta.keystrokes FOR SELECT TO orvanta_teachers
    USING (orvanta.teaches(current_user, learner));

-- Removes a learner with every row of theirs, and their role.
CREATE FUNCTION orvanta.delete_learner(login text) RETURNS boolean
    LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    who name := orvanta.check_login(login);
BEGIN
    DELETE FROM orvanta.learners WHERE learners.login = who;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    EXECUTE format('DROP ROLE IF EXISTS %I', who);
    RETURN true;
END
$$;
REVOKE ALL ON FUNCTION orvanta.delete_learner(text) FROM PUBLIC;
