-- The classroom: teachers, their classes, the learners and their one-time join codes.
-- Every teacher and learner is a PostgreSQL login role of their own; what each may read and
-- write is decided here, by grants and row-level security, never by the trainer.
-- Run by orvanta-class init as the school's administrator role (one with CREATEROLE), which owns
-- every object and is the only one to call the administration functions.

-- Roles belong to the whole cluster: another database of it may have made them already, or be
-- making them at this moment.
DO $roles$
DECLARE
    made text;
BEGIN
    FOREACH made IN ARRAY ARRAY['orvanta_teachers', 'orvanta_learners', 'orvanta_join'] LOOP
        BEGIN
            -- Joining needs no secret of its own: orvanta_join may do nothing but redeem a code.
            EXECUTE format('CREATE ROLE %I %s', made,
                           CASE made WHEN 'orvanta_join' THEN 'LOGIN' ELSE 'NOLOGIN' END);
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
        END;
    END LOOP;
END
$roles$;

CREATE SCHEMA orvanta;
REVOKE ALL ON SCHEMA orvanta FROM PUBLIC;
GRANT USAGE ON SCHEMA orvanta TO orvanta_teachers, orvanta_learners, orvanta_join;

CREATE TABLE orvanta.teachers (
    login name PRIMARY KEY
);

CREATE TABLE orvanta.classes (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name text NOT NULL UNIQUE CHECK (length(name) BETWEEN 1 AND 100),
    teacher name NOT NULL REFERENCES orvanta.teachers (login)
);

CREATE TABLE orvanta.learners (
    login name PRIMARY KEY,
    class_id bigint NOT NULL REFERENCES orvanta.classes (id),
    display_name text NOT NULL,
    joined_at timestamptz
);

-- Only a hash of each code is kept: the list of codes the import printed is the only copy.
CREATE TABLE orvanta.join_codes (
    learner name PRIMARY KEY REFERENCES orvanta.learners (login) ON DELETE CASCADE,
    code_hash bytea NOT NULL UNIQUE,
    expires_at timestamptz NOT NULL,
    used_at timestamptz
);

CREATE TABLE orvanta.join_failures (
    address text NOT NULL,
    at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX join_failures_by_address ON orvanta.join_failures (address, at);

-- Whether `teacher` teaches the class of `learner`. It reads the tables as their owner, so the
-- policies that call it do not depend on each other's rows.
-- (Positional parameters: in an SQL function a column of the same name would win.)
CREATE FUNCTION orvanta.teaches(teacher name, learner name) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT EXISTS (SELECT 1 FROM orvanta.learners l JOIN orvanta.classes c ON c.id = l.class_id
                   WHERE l.login = $2 AND c.teacher = $1)
$$;
REVOKE ALL ON FUNCTION orvanta.teaches(name, name) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvanta.teaches(name, name) TO orvanta_teachers;

ALTER TABLE orvanta.classes ENABLE ROW LEVEL SECURITY;
ALTER TABLE orvanta.learners ENABLE ROW LEVEL SECURITY;
GRANT SELECT ON orvanta.classes, orvanta.learners TO orvanta_teachers, orvanta_learners;
CREATE POLICY own_classes ON orvanta.classes FOR SELECT TO orvanta_teachers
    USING (teacher = current_user);
CREATE POLICY taught_learners ON orvanta.learners FOR SELECT TO orvanta_teachers
    USING (orvanta.teaches(current_user, login));
CREATE POLICY oneself ON orvanta.learners FOR SELECT TO orvanta_learners
    USING (login = current_user);
CREATE POLICY own_class ON orvanta.classes FOR SELECT TO orvanta_learners
    USING (id = (SELECT l.class_id FROM orvanta.learners l WHERE l.login = current_user));

-- A login name is also a role name: keep it to what needs no quoting anywhere.
CREATE FUNCTION orvanta.check_login(login text) RETURNS name
    LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF login !~ '^[a-z][a-z0-9_.-]{0,62}$' OR login LIKE 'orvanta\_%' OR login LIKE 'pg\_%' THEN
        RAISE EXCEPTION 'login name "%" is not allowed: lower-case letters, digits, ".", "_" '
                        'and "-", starting with a letter', login
            USING ERRCODE = 'invalid_name';
    END IF;
    RETURN login::name;
END
$$;

-- A stored password is always a SCRAM verifier made by the client: no password crosses in clear.
CREATE FUNCTION orvanta.check_verifier(verifier text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF verifier IS NULL OR verifier NOT LIKE 'SCRAM-SHA-256$%' THEN
        RAISE EXCEPTION 'a password must be given as a SCRAM-SHA-256 verifier'
            USING ERRCODE = 'invalid_password';
    END IF;
    RETURN verifier;
END
$$;

CREATE FUNCTION orvanta.add_teacher(login text, verifier text) RETURNS void
    LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    who name := orvanta.check_login(login);
BEGIN
    EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE orvanta_teachers', who,
                   orvanta.check_verifier(verifier));
    INSERT INTO orvanta.teachers (login) VALUES (who);
END
$$;

CREATE FUNCTION orvanta.add_class(class_name text, teacher text) RETURNS bigint
    LANGUAGE sql SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO orvanta.classes (name, teacher) VALUES ($1, $2) RETURNING id
$$;

-- A learner's role can log in only once its code is redeemed, with the password its trainer
-- chose then. `code` is the whole code as it is handed out.
CREATE FUNCTION orvanta.add_learner(class_name text, login text, display_name text, code text,
                                    valid interval) RETURNS void
    LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    who name := orvanta.check_login(login);
    class bigint;
BEGIN
    SELECT id INTO class FROM orvanta.classes WHERE name = class_name;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'there is no class "%"', class_name USING ERRCODE = 'no_data_found';
    END IF;
    EXECUTE format('CREATE ROLE %I NOLOGIN IN ROLE orvanta_learners', who);
    INSERT INTO orvanta.learners (login, class_id, display_name) VALUES (who, class, display_name);
    INSERT INTO orvanta.join_codes (learner, code_hash, expires_at)
        VALUES (who, sha256(convert_to(code, 'UTF8')), now() + valid);
END
$$;

-- Redeems a join code: its learner's role may log in from now on, with the verifier given. A
-- code works once and until it expires; after ten wrong codes from one address in 15 minutes,
-- that address is refused until the oldest of them is 15 minutes old. Returns what happened
-- ('joined', 'wrong', 'used', 'expired' or 'refused') and the learner's login when joined.
CREATE FUNCTION orvanta.redeem_join_code(code text, verifier text,
                                         OUT status text, OUT login name)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    from_address text := coalesce(host(inet_client_addr()), 'local');
    found_code orvanta.join_codes%ROWTYPE;
BEGIN
    PERFORM orvanta.check_verifier(verifier);
    DELETE FROM orvanta.join_failures WHERE at < now() - interval '1 day';
    IF (SELECT count(*) FROM orvanta.join_failures f
        WHERE f.address = from_address AND f.at > now() - interval '15 minutes') >= 10 THEN
        status := 'refused';
        RETURN;
    END IF;
    SELECT * INTO found_code FROM orvanta.join_codes j
        WHERE j.code_hash = sha256(convert_to(code, 'UTF8')) FOR UPDATE;
    IF NOT FOUND THEN
        status := 'wrong';
    ELSIF found_code.used_at IS NOT NULL THEN
        status := 'used';
    ELSIF found_code.expires_at < now() THEN
        status := 'expired';
    END IF;
    IF status IS NOT NULL THEN
        INSERT INTO orvanta.join_failures (address) VALUES (from_address);
        RETURN;
    END IF;
    EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', found_code.learner, verifier);
    UPDATE orvanta.join_codes SET used_at = now() WHERE learner = found_code.learner;
    UPDATE orvanta.learners SET joined_at = now() WHERE learners.login = found_code.learner;
    status := 'joined';
    login := found_code.learner;
END
$$;

REVOKE ALL ON FUNCTION orvanta.check_login(text), orvanta.check_verifier(text),
    orvanta.add_teacher(text, text), orvanta.add_class(text, text),
    orvanta.add_learner(text, text, text, text, interval),
    orvanta.redeem_join_code(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvanta.redeem_join_code(text, text) TO orvanta_join;
