-- One row per learner of a class, for the class report and the teacher's overview: the highest
-- course entry typed, the average speed of the last 7 days against the 7 before, the error
-- rate of the last 7 days, the minutes typed since Monday, and when they last typed. It runs
-- with the caller's rights, so a teacher gets rows only for a class of their own.
CREATE FUNCTION orvanta.class_report(class_name text)
    RETURNS TABLE (login name, display_name text, entry integer, speed_7_days integer,
                   speed_7_days_before integer, error_rate numeric, minutes_this_week integer,
                   last_seen timestamptz)
    LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$
    SELECT l.login, l.display_name,
           (SELECT max(x.entry) FROM orvanta.lines x WHERE x.learner = l.login),
           (SELECT round(avg(x.line_speed))::integer FROM orvanta.lines x
             WHERE x.learner = l.login AND x.line_speed IS NOT NULL
               AND x.ended_at > now() - interval '7 days'),
           (SELECT round(avg(x.line_speed))::integer FROM orvanta.lines x
             WHERE x.learner = l.login AND x.line_speed IS NOT NULL
               AND x.ended_at > now() - interval '14 days'
               AND x.ended_at <= now() - interval '7 days'),
           (SELECT round(sum(x.errors)::numeric / nullif(sum(x.chars), 0), 4) FROM orvanta.lines x
             WHERE x.learner = l.login AND x.ended_at > now() - interval '7 days'),
           (SELECT coalesce(round(sum(x.time_ms) / 60000.0), 0)::integer FROM orvanta.lines x
             WHERE x.learner = l.login AND x.ended_at >= date_trunc('week', now())),
           (SELECT max(x.ended_at) FROM orvanta.lines x WHERE x.learner = l.login)
    FROM orvanta.learners l JOIN orvanta.classes c ON c.id = l.class_id
    WHERE c.name = $1
    ORDER BY l.display_name, l.login
$$;
REVOKE ALL ON FUNCTION orvanta.class_report(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvanta.class_report(text) TO orvanta_teachers;
