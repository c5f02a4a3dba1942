-- Every local service sets the operator from its environment when it starts, and several may
-- start over one database (a test's own service beside the shared one). A start that repeats the
-- address the last start configured changes nothing, so a setting made since (by the database
-- owner, or a test) stays; only a start naming another address, or nobody where someone was
-- named, sets it again.

CREATE TABLE IF NOT EXISTS app_private.platform_operator_configured (
  singleton boolean PRIMARY KEY DEFAULT true CHECK (singleton),
  email text NOT NULL
);
REVOKE ALL ON app_private.platform_operator_configured FROM PUBLIC, anon, authenticated, service_role;

-- True when the address differs from the one configured last and the setting was made from it.
CREATE OR REPLACE FUNCTION app_private.configure_platform_operator(p_email text) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  wanted text := lower(btrim(coalesce(p_email, '')));
  changed boolean;
BEGIN
  -- One statement decides, so two services starting at once set it at most once each way.
  INSERT INTO app_private.platform_operator_configured AS c (singleton, email) VALUES (true, wanted)
    ON CONFLICT (singleton) DO UPDATE SET email = EXCLUDED.email WHERE c.email IS DISTINCT FROM EXCLUDED.email
    RETURNING true INTO changed;
  IF changed IS NULL THEN
    RETURN false;
  END IF;
  PERFORM app_private.set_platform_operator(wanted);
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION app_private.configure_platform_operator(text) FROM PUBLIC, anon, authenticated, service_role;
