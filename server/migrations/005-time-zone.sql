-- The school's own days. The summaries and the overview counted days in UTC, so a school far
-- from it saw "today", "this week" and the heat map's days shifted by its offset. The school's
-- time zone is set once (orvanta-class init --time-zone ZONE); until then it is the TimeZone of
-- the session that ran this migration, which is the server's own unless the client set one.

CREATE TABLE orvanta.settings (
    single boolean PRIMARY KEY DEFAULT true CHECK (single),
    time_zone text NOT NULL
);
INSERT INTO orvanta.settings (time_zone) VALUES (current_setting('TimeZone'));
ALTER TABLE orvanta.settings ENABLE ROW LEVEL SECURITY;
-- The overview's functions run with the teacher's rights and need the zone; it is no secret.
GRANT SELECT ON orvanta.settings TO orvanta_teachers;
CREATE POLICY everyone_reads ON orvanta.settings FOR SELECT TO orvanta_teachers USING (true);

CREATE OR REPLACE FUNCTION orvanta.count_lines() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    INSERT INTO orvanta.line_days AS d (learner, day, lines, chars, errors, time_ms, measured,
                                        speed_sum, top_entry, last_ended)
    SELECT n.learner, (n.ended_at AT TIME ZONE s.time_zone)::date, count(*), sum(n.chars),
           sum(n.errors), sum(n.time_ms), count(n.line_speed), coalesce(sum(n.line_speed), 0),
           max(n.entry) FILTER (WHERE n.entry >= 0), max(n.ended_at)
    FROM new_lines n CROSS JOIN orvanta.settings s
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

CREATE OR REPLACE FUNCTION orvanta.count_keys() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    INSERT INTO orvanta.key_days AS d (learner, day, expected, typed, errors)
    SELECT k.learner, (l.ended_at AT TIME ZONE s.time_zone)::date, k.expected, count(*),
           count(*) FILTER (WHERE NOT k.correct)
    FROM new_keys k JOIN orvanta.lines l ON l.learner = k.learner AND l.line_id = k.line_id
    CROSS JOIN orvanta.settings s
    GROUP BY 1, 2, 3
    ORDER BY 1, 2, 3
    ON CONFLICT (learner, day, expected) DO UPDATE
        SET typed = d.typed + excluded.typed, errors = d.errors + excluded.errors;
    RETURN NULL;
END
$$;

-- The summaries counted again from the lines, in the school's zone. The uploads wait meanwhile
-- (SHARE blocks their inserts), so no line is counted twice or missed.
CREATE FUNCTION orvanta.recount_days() RETURNS void
    LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    LOCK TABLE orvanta.lines, orvanta.keystrokes IN SHARE MODE;
    DELETE FROM orvanta.line_days;
    DELETE FROM orvanta.key_days;
    INSERT INTO orvanta.line_days (learner, day, lines, chars, errors, time_ms, measured,
                                   speed_sum, top_entry, last_ended)
    SELECT n.learner, (n.ended_at AT TIME ZONE s.time_zone)::date, count(*), sum(n.chars),
           sum(n.errors), sum(n.time_ms), count(n.line_speed), coalesce(sum(n.line_speed), 0),
           max(n.entry) FILTER (WHERE n.entry >= 0), max(n.ended_at)
    FROM orvanta.lines n CROSS JOIN orvanta.settings s
    GROUP BY 1, 2;
    INSERT INTO orvanta.key_days (learner, day, expected, typed, errors)
    SELECT k.learner, (l.ended_at AT TIME ZONE s.time_zone)::date, k.expected, count(*),
           count(*) FILTER (WHERE NOT k.correct)
    FROM orvanta.keystrokes k
    JOIN orvanta.lines l ON l.learner = k.learner AND l.line_id = k.line_id
    CROSS JOIN orvanta.settings s
    GROUP BY 1, 2, 3;
END
$$;
REVOKE ALL ON FUNCTION orvanta.recount_days() FROM PUBLIC;

-- Sets the school's time zone, a name of the server's zone database ("Europe/Berlin"), and
-- counts the summaries again in it; true when it changed. Only the schema's owner may.
CREATE FUNCTION orvanta.set_time_zone(zone text) RETURNS boolean
    LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_timezone_names WHERE name = zone) THEN
        RAISE EXCEPTION 'there is no time zone "%" on the server', zone
            USING ERRCODE = 'invalid_parameter_value',
                  HINT = 'Name one of pg_timezone_names, for example Europe/Berlin.';
    END IF;
    IF (SELECT time_zone FROM orvanta.settings) = zone THEN
        RETURN false;
    END IF;
    UPDATE orvanta.settings SET time_zone = zone;
    PERFORM orvanta.recount_days();
    RETURN true;
END
$$;
REVOKE ALL ON FUNCTION orvanta.set_time_zone(text) FROM PUBLIC;

SELECT orvanta.recount_days();

-- As in version 4, with "today" and "this week" the school's.
CREATE OR REPLACE FUNCTION orvanta.class_overview(class_name text)
    RETURNS TABLE (login name, display_name text, entry integer, speed_7_days integer,
                   speed_7_days_before integer, trend integer, error_rate numeric,
                   minutes_this_week integer, lines_7_days integer, last_seen timestamptz)
    LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$
    WITH today AS (SELECT (now() AT TIME ZONE (SELECT time_zone FROM orvanta.settings))::date
                          AS day),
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

CREATE OR REPLACE FUNCTION orvanta.class_keys(class_name text, days integer)
    RETURNS TABLE (expected text, typed bigint, errors bigint)
    LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$
    SELECT k.expected, sum(k.typed), sum(k.errors)
    FROM orvanta.key_days k
    WHERE k.learner IN (SELECT l.login FROM orvanta.learners l
                        JOIN orvanta.classes c ON c.id = l.class_id WHERE c.name = $1)
      AND k.day > (SELECT (now() AT TIME ZONE s.time_zone)::date FROM orvanta.settings s) - $2
    GROUP BY k.expected
    ORDER BY sum(k.errors) DESC, sum(k.typed) DESC, k.expected
$$;
