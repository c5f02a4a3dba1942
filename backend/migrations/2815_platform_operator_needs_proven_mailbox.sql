-- The operator setting makes an administrator only of the account that holds the operator's
-- address and has proven that mailbox by opening a mailed link: a local sign-up is confirmed at
-- once, so signing the address up shows nothing. The administrators the setting made are kept
-- apart from those the database owner inserted by hand: they stay while the setting names their
-- login, and stop being administrators when the setting or their login changes.

CREATE TABLE IF NOT EXISTS app_private.platform_operator_admins (
  user_id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE
);
REVOKE ALL ON app_private.platform_operator_admins FROM PUBLIC, anon, authenticated, service_role;

-- The administrators of the setting so far: those holding its address now.
INSERT INTO app_private.platform_operator_admins (user_id)
  SELECT a.user_id FROM public.platform_admins a
    JOIN auth.users u ON u.id = a.user_id
    JOIN app_private.platform_operator o ON o.email = lower(u.email)
  ON CONFLICT (user_id) DO NOTHING;

-- Signing up no longer makes anyone an administrator.
DROP TRIGGER IF EXISTS platform_operator_signed_up ON auth.users;
DROP FUNCTION IF EXISTS app_private.platform_operator_signed_up();

-- Brings the setting's administrator in line with the setting, the logins and the proven
-- mailboxes (kept by the local service in corvane_internal; a hosted project has no setting, so
-- this ends before it looks for them).
CREATE OR REPLACE FUNCTION app_private.apply_platform_operator() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  wanted text := (SELECT o.email FROM app_private.platform_operator o);
  holder uuid;
BEGIN
  IF wanted IS NOT NULL THEN
    SELECT u.id INTO holder FROM auth.users u
     WHERE lower(u.email) = wanted AND u.deleted_at IS NULL
       AND EXISTS (SELECT 1 FROM corvane_internal.auth_mailbox_proofs p WHERE p.user_id = u.id AND p.email = wanted)
     LIMIT 1;
  END IF;
  DELETE FROM public.platform_admins a
   USING app_private.platform_operator_admins s
   WHERE s.user_id = a.user_id AND a.user_id IS DISTINCT FROM holder;
  DELETE FROM app_private.platform_operator_admins s WHERE s.user_id IS DISTINCT FROM holder;
  IF holder IS NULL THEN
    RETURN;
  END IF;
  -- An administrator the owner inserted by hand stays theirs, whatever the setting does later.
  WITH made AS (
    INSERT INTO public.platform_admins (user_id) VALUES (holder) ON CONFLICT (user_id) DO NOTHING RETURNING user_id
  )
  INSERT INTO app_private.platform_operator_admins (user_id) SELECT user_id FROM made ON CONFLICT (user_id) DO NOTHING;
END
$$;
REVOKE ALL ON FUNCTION app_private.apply_platform_operator() FROM PUBLIC, anon, authenticated, service_role;

CREATE OR REPLACE FUNCTION app_private.set_platform_operator(p_email text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  wanted text := lower(btrim(coalesce(p_email, '')));
BEGIN
  IF wanted = '' THEN
    DELETE FROM app_private.platform_operator;
  ELSE
    INSERT INTO app_private.platform_operator (singleton, email) VALUES (true, wanted)
      ON CONFLICT (singleton) DO UPDATE SET email = EXCLUDED.email;
  END IF;
  PERFORM app_private.apply_platform_operator();
END
$$;
REVOKE ALL ON FUNCTION app_private.set_platform_operator(text) FROM PUBLIC, anon, authenticated, service_role;

-- A login moving off the operator's address takes the setting's administration with it.
CREATE OR REPLACE FUNCTION app_private.platform_operator_login_changed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM app_private.platform_operator_admins s WHERE s.user_id = NEW.id) THEN
    PERFORM app_private.apply_platform_operator();
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.platform_operator_login_changed() FROM PUBLIC, anon, authenticated, service_role;
DROP TRIGGER IF EXISTS platform_operator_login_changed ON auth.users;
CREATE TRIGGER platform_operator_login_changed AFTER UPDATE OF email, deleted_at ON auth.users
  FOR EACH ROW WHEN (OLD.email IS DISTINCT FROM NEW.email OR OLD.deleted_at IS DISTINCT FROM NEW.deleted_at)
  EXECUTE FUNCTION app_private.platform_operator_login_changed();
