-- The commercial review link hands out the whole client statement: issuing it takes the
-- commercial right on the project, and issuing one again after a manager ended the link takes a
-- manager of the company, as ending it does.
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
  IF target NOT IN (SELECT app_private.right_project_ids('commercial')) THEN
    RAISE EXCEPTION 'Sharing the commercial statement needs the commercial right on this project.' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO stored FROM public.commercial_statements WHERE project_id = target FOR UPDATE;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF stored.client_review_revoked_at IS NULL AND stored.client_review_expires_at > now() + interval '7 days' THEN
    RETURN stored.client_review_token;
  END IF;
  IF stored.client_review_revoked_at IS NOT NULL
     AND NOT app_private.is_workspace_manager(app_private.project_workspace(target)) THEN
    RAISE EXCEPTION 'A manager ended this review link; only a company admin or manager can issue a new one.' USING ERRCODE = '42501';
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
