-- The teacher's overview of a class. A school year of keystrokes is far too many rows to read
-- while a window opens, so the server keeps two summaries as lines arrive: per learner and day
-- the lines' figures, and per learner, day and expected character how often it was typed and
-- mistyped. A day is the date in UTC of the line's end. Both are written only by the triggers
-- below and read by teachers under the same rules as the lines.

-- The learners `teacher` teaches, as a set: a policy that asks "IN (SELECT ...)" of it has the set
-- made once per statement, where orvanta.teaches() was asked once per row. It reads the tables
-- as their owner, so it answers only for the teacher signed in: nobody learns whom another
-- teacher teaches by calling it.
CREATE FUNCTION orvanta.taught_by(teacher name) RETURNS SETOF name
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT l.login FROM orvanta.learners l JOIN orvanta.classes c ON c.id = l.class_id
    WHERE c.teacher = $1 AND $1 = session_user
$$;
REVOKE ALL ON FUNCTION orvanta.taught_by(name) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvanta.taught_by(name) TO orvanta_teachers;
-- No policy asks orvanta.teaches() any more, and it would tell any teacher about any other's.
REVOKE EXECUTE ON FUNCTION orvanta.teaches(name, name) FROM orvanta_teachers;

ALTER POLICY taught_learners ON orvanta.learners
    USING (login IN (SELECT orvanta.taught_by(current_user)));
ALTER POLICY taught_lines ON orvanta.lines
    USING (learner IN (SELECT orvanta.taught_by(current_user)));
ALTER POLICY taught_keys ON orvanta.keystrokes
    USING (learner IN (SELECT orvanta.taught_by(current_user)));

CREATE TABLE orvanta.line_days (
    learner name NOT NULL REFERENCES orvanta.learners (login) ON DELETE CASCADE,
    day date NOT NULL,
    lines integer NOT NULL,
    chars bigint NOT NULL,
    errors bigint NOT NULL,
    time_ms bigint NOT NULL,
    measured integer NOT NULL,  -- lines with a line speed
    speed_sum bigint NOT NULL,  -- of those lines' speeds
    top_entry integer,          -- the highest course entry typed; NULL for none
    last_ended timestamptz NOT NULL,
    PRIMARY KEY (learner, day)
);

CREATE TABLE orvanta.key_days (
    learner name NOT NULL REFERENCES orvanta.learners (login) ON DELETE CASCADE,
    day date NOT NULL,
    expected text NOT NULL,
    typed integer NOT NULL,
    errors integer NOT NULL,
    PRIMARY KEY (learner, day, expected)
);

ALTER TABLE orvanta.line_days ENABLE ROW LEVEL SECURITY;
ALTER TABLE orvanta.key_days ENABLE ROW LEVEL SECURITY;
GRANT SELECT ON orvanta.line_days, orvanta.key_days TO orvanta_teachers;
CREATE POLICY taught_line_days ON orvanta.line_days FOR SELECT TO orvanta_teachers
    USING (learner IN (SELECT orvanta.taught_by(current_user)));
CREATE POLICY taught_key_days ON orvanta.key_days FOR SELECT TO orvanta_teachers
    USING (learner IN (SELECT orvanta.taught_by(current_user)));

-- The triggers run as the schema's owner, since learners may not write the summaries; they add
-- only what the statement inserted, which the lines' own policies have let through. Rows are
-- added in key order so that two uploads of one learner wait for each other, never deadlock.
CREATE FUNCTION orvanta.count_lines() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    INSERT INTO orvanta.line_days AS d (learner, day, lines, chars, errors, time_ms, measured,
                                        speed_sum, top_entry, last_ended)
    SELECT n.learner, (n.ended_at AT TIME ZONE 'UTC')::date, count(*), sum(n.chars),
           sum(n.errors), sum(n.time_ms), count(n.line_speed), coalesce(sum(n.line_speed), 0),
           max(n.entry) FILTER (WHERE n.entry >= 0), max(n.ended_at)
    FROM new_lines n
    GROUP BY 1, 2
    ORDER BY 1, 2
    ON CONFLICT (learner, day) DO UPDATE
        SET lines = d.lines + excluded.lines, chars = d.chars + excluded.chars,
            errors = d.errors + excluded.errors, time_ms = d.time_ms + excluded.time_ms,
            measured = d.measured + excluded.measured,
            speed_sum = d.speed_sum + excluded.speed_sum,
            top_entry = greatest(d.top_entry, excluded.top_entry),
            last_ended = greatest(d.last_ended, excluded.last_ended);
    RETURN NULL;
END
$$;

CREATE FUNCTION orvanta.count_keys() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    INSERT INTO orvanta.key_days AS d (learner, day, expected, typed, errors)
    SELECT k.learner, (l.ended_at AT TIME ZONE 'UTC')::date, k.expected, count(*),
           count(*) FILTER (WHERE NOT k.correct)
    FROM new_keys k JOIN orvanta.lines l ON l.learner = k.learner AND l.line_id = k.line_id
    GROUP BY 1, 2, 3
    ORDER BY 1, 2, 3
    ON CONFLICT (learner, day, expected) DO UPDATE
        SET typed = d.typed + excluded.typed, errors = d.errors + excluded.errors;
    RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION orvanta.count_lines(), orvanta.count_keys() FROM PUBLIC;

CREATE TRIGGER lines_counted AFTER INSERT ON orvanta.lines
    REFERENCING NEW TABLE AS new_lines FOR EACH STATEMENT EXECUTE FUNCTION orvanta.count_lines();
CREATE TRIGGER keys_counted AFTER INSERT ON orvanta.keystrokes
    REFERENCING NEW TABLE AS new_keys FOR EACH STATEMENT EXECUTE FUNCTION orvanta.count_keys();

-- What the server held before this version is counted once, here.
INSERT INTO orvanta.line_days (learner, day, lines, chars, errors, time_ms, measured, speed_sum,
                               top_entry, last_ended)
SELECT n.learner, (n.ended_at AT TIME ZONE 'UTC')::date, count(*), sum(n.chars), sum(n.errors),
       sum(n.time_ms), count(n.line_speed), coalesce(sum(n.line_speed), 0),
       max(n.entry) FILTER (WHERE n.entry >= 0), max(n.ended_at)
FROM orvanta.lines n
GROUP BY 1, 2;
INSERT INTO orvanta.key_days (learner, day, expected, typed, errors)
SELECT k.learner, (l.ended_at AT TIME ZONE 'UTC')::date, k.expected, count(*),
       count(*) FILTER (WHERE NOT k.correct)
FROM orvanta.keystrokes k JOIN orvanta.lines l ON l.learner = k.learner AND l.line_id = k.line_id
GROUP BY 1, 2, 3;

-- One row per learner of a class, for the overview: the highest course entry typed; the average
-- line speed of the last 7 days, of the 7 before, and the trend, the first less the second; the
-- error rate of the last 7 days; the minutes typed since Monday; the lines of the last 7 days;
-- when they last typed. The last 7 days are today and the 6 before it, by the summaries' days.
-- It runs with the caller's rights: a teacher gets rows only for a class of their own.
CREATE FUNCTION orvanta.class_overview(class_name text)
    RETURNS TABLE (login name, display_name text, entry integer, speed_7_days integer,
                   speed_7_days_before integer, trend integer, error_rate numeric,
                   minutes_this_week integer, lines_7_days integer, last_seen timestamptz)
    LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$
    WITH today AS (SELECT (now() AT TIME ZONE 'UTC')::date AS day),
    figures AS (
        SELECT d.learner,
               max(d.top_entry) AS entry,
               round(sum(d.speed_sum) FILTER (WHERE d.day > t.day - 7)
                     / nullif(sum(d.measured) FILTER (WHERE d.day > t.day - 7), 0))::integer
                   AS speed,
               round(sum(d.speed_sum) FILTER (WHERE d.day > t.day - 14 AND d.day <= t.day - 7)
                     / nullif(sum(d.measured)
                                  FILTER (WHERE d.day > t.day - 14 AND d.day <= t.day - 7), 0))
                   ::integer AS speed_before,
               round(sum(d.errors) FILTER (WHERE d.day > t.day - 7)::numeric
                     / nullif(sum(d.chars) FILTER (WHERE d.day > t.day - 7), 0), 4) AS error_rate,
               coalesce(round(sum(d.time_ms)
                              FILTER (WHERE d.day >= date_trunc('week', t.day)::date)
                              / 60000.0), 0)::integer AS minutes,
               coalesce(sum(d.lines) FILTER (WHERE d.day > t.day - 7), 0)::integer AS lines,
               max(d.last_ended) AS last_seen
        FROM orvanta.line_days d CROSS JOIN today t
        WHERE d.learner IN (SELECT l.login FROM orvanta.learners l
                            JOIN orvanta.classes c ON c.id = l.class_id WHERE c.name = $1)
        GROUP BY d.learner)
    SELECT l.login, l.display_name, f.entry, f.speed, f.speed_before, f.speed - f.speed_before,
           f.error_rate, coalesce(f.minutes, 0), coalesce(f.lines, 0), f.last_seen
    FROM orvanta.learners l JOIN orvanta.classes c ON c.id = l.class_id
    LEFT JOIN figures f ON f.learner = l.login
    WHERE c.name = $1
    ORDER BY l.display_name, l.login
$$;

-- How often each expected character was typed and mistyped by the learners of a class over the
-- last `days` days (today included), the most mistyped first; with the caller's rights.
CREATE FUNCTION orvanta.class_keys(class_name text, days integer)
    RETURNS TABLE (expected text, typed bigint, errors bigint)
    LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$
    SELECT k.expected, sum(k.typed), sum(k.errors)
    FROM orvanta.key_days k
    WHERE k.learner IN (SELECT l.login FROM orvanta.learners l
                        JOIN orvanta.classes c ON c.id = l.class_id WHERE c.name = $1)
      AND k.day > (now() AT TIME ZONE 'UTC')::date - $2
    GROUP BY k.expected
    ORDER BY sum(k.errors) DESC, sum(k.typed) DESC, k.expected
$$;
REVOKE ALL ON FUNCTION orvanta.class_overview(text), orvanta.class_keys(text, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvanta.class_overview(text), orvanta.class_keys(text, integer)
    TO orvanta_teachers;
