-- The commercial review link of a project is no longer fixed: it ends 30 days after it was
-- issued, or sooner when one of the company's managers ends it, and a fresh one is issued when a
-- contractor next shares the statement. Only the backend sets the token and its dates.

ALTER TABLE public.commercial_statements
  ADD COLUMN IF NOT EXISTS client_review_expires_at timestamptz,
  ADD COLUMN IF NOT EXISTS client_review_revoked_at timestamptz;
UPDATE public.commercial_statements SET client_review_expires_at = now() + interval '30 days'
 WHERE client_review_expires_at IS NULL;
ALTER TABLE public.commercial_statements ALTER COLUMN client_review_expires_at SET NOT NULL;

-- As before, and the link's dates too: an API role's write keeps them; the procedures below,
-- which run as their owner, change them.
CREATE OR REPLACE FUNCTION app_private.commercial_statement_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.updated_at := clock_timestamp();
    NEW.created_at := now();
    NEW.last_client_review_at := NULL;
    -- Two v4 UUIDs from the server's strong random source: 244 random bits.
    NEW.client_review_token := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
    NEW.client_review_expires_at := now() + interval '30 days';
    NEW.client_review_revoked_at := NULL;
  ELSE
    NEW.updated_at := greatest(clock_timestamp(), OLD.updated_at + interval '1 microsecond');
    NEW.created_at := OLD.created_at;
    IF current_user IN ('anon', 'authenticated') THEN
      NEW.client_review_token := OLD.client_review_token;
      NEW.client_review_expires_at := OLD.client_review_expires_at;
      NEW.client_review_revoked_at := OLD.client_review_revoked_at;
    ELSIF NEW.statement_json IS NOT DISTINCT FROM OLD.statement_json THEN
      -- A new link is no new revision: the contractor's next save still starts from theirs.
      NEW.updated_at := OLD.updated_at;
    END IF;
  END IF;
  RETURN NEW;
END
$$;

-- The stored row of a project whose live review token is `p_token` (trimmed); none for anything
-- else, an ended link included.
CREATE OR REPLACE FUNCTION app_private.commercial_review_target(p_project_id text, p_token text)
RETURNS uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.project_id FROM public.commercial_statements s
   WHERE p_project_id ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
     AND coalesce(btrim(p_token), '') <> ''
     AND s.project_id = p_project_id::uuid
     AND s.client_review_token = btrim(p_token)
     AND s.client_review_revoked_at IS NULL
     AND s.client_review_expires_at > now()
$$;
REVOKE ALL ON FUNCTION app_private.commercial_review_target(text, text) FROM PUBLIC, anon, authenticated;
GRANT EXECUTE ON FUNCTION app_private.commercial_review_target(text, text) TO service_role;

-- The project's commercial review token for a link to share: the current one while it has a
-- week or more to run, else a fresh one (the old link ends). None while the project has no
-- stored statement.
CREATE OR REPLACE FUNCTION public.ensure_commercial_review_token(p_project_id text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid;
  stored public.commercial_statements%ROWTYPE;
BEGIN
  IF p_project_id IS NULL OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Project not found.' USING ERRCODE = '42501';
  END IF;
  target := p_project_id::uuid;
  IF NOT app_private.can_access_project(target) THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO stored FROM public.commercial_statements WHERE project_id = target FOR UPDATE;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF stored.client_review_revoked_at IS NULL AND stored.client_review_expires_at > now() + interval '7 days' THEN
    RETURN stored.client_review_token;
  END IF;
  UPDATE public.commercial_statements
     SET client_review_token = replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''),
         client_review_expires_at = now() + interval '30 days',
         client_review_revoked_at = NULL
   WHERE project_id = target
  RETURNING client_review_token INTO stored.client_review_token;
  RETURN stored.client_review_token;
END
$$;
REVOKE EXECUTE ON FUNCTION public.ensure_commercial_review_token(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.ensure_commercial_review_token(text) TO authenticated, service_role;

-- Ends the project's commercial review link now; only the company's managers may. True when a
-- live link ended.
CREATE OR REPLACE FUNCTION public.revoke_commercial_review_link(p_project_id text) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid;
BEGIN
  IF p_project_id IS NULL OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Project not found.' USING ERRCODE = '42501';
  END IF;
  target := p_project_id::uuid;
  IF NOT app_private.is_workspace_manager(app_private.project_workspace(target)) THEN
    RAISE EXCEPTION 'Only a company admin or manager can end a review link.' USING ERRCODE = '42501';
  END IF;
  UPDATE public.commercial_statements SET client_review_revoked_at = now()
   WHERE project_id = target AND client_review_revoked_at IS NULL AND client_review_expires_at > now();
  RETURN FOUND;
END
$$;
REVOKE EXECUTE ON FUNCTION public.revoke_commercial_review_link(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.revoke_commercial_review_link(text) TO authenticated, service_role;
