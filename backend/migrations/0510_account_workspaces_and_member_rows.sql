-- Who may be a member of what.
--
-- A member row ties an account to a workspace, and whoever runs that workspace's team can act on
-- the account through it (its login e-mail among others). So a row for an account comes into
-- being only when the account itself accepts an invitation, when an account signs up and gets its
-- own company workspace, or through the service key; clients never insert one, nor move one to
-- another account or workspace. Profiles are shared only between active members of one workspace.

DROP POLICY IF EXISTS workspace_members_insert ON public.workspace_members;

CREATE OR REPLACE FUNCTION app_private.member_row_keeps_identity() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  -- Not SECURITY DEFINER: current_user is the API role of the request, or the owner of a
  -- privileged procedure (invitation acceptance, the creator's admin access).
  IF current_user IN ('anon', 'authenticated')
     AND (NEW.user_id IS DISTINCT FROM OLD.user_id OR NEW.workspace_id IS DISTINCT FROM OLD.workspace_id) THEN
    RAISE EXCEPTION 'permission denied: a team member row keeps its account and workspace'
      USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER workspace_members_identity BEFORE UPDATE ON public.workspace_members
  FOR EACH ROW EXECUTE FUNCTION app_private.member_row_keeps_identity();

CREATE OR REPLACE FUNCTION app_private.shares_workspace_with(p_user_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members mine
    JOIN public.workspace_members theirs ON theirs.workspace_id = mine.workspace_id
    WHERE mine.user_id = auth.uid() AND app_private.is_active_status(mine.status)
      AND theirs.user_id = p_user_id AND app_private.is_active_status(theirs.status))
$$;

-- True when the account takes part in a workspace other than p_workspace_id: a membership there
-- that was not removed, or a workspace it created and was not removed from (its creator's admin
-- access comes back by itself).
CREATE OR REPLACE FUNCTION app_private.account_in_other_workspace(p_user_id uuid, p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
           SELECT 1 FROM public.workspace_members m
           WHERE m.user_id = p_user_id AND m.workspace_id <> p_workspace_id
             AND app_private.normalise_role(m.status) <> 'removed')
      OR EXISTS (
           SELECT 1 FROM public.workspaces w
           WHERE w.created_by = p_user_id AND w.id <> p_workspace_id
             AND NOT EXISTS (SELECT 1 FROM public.workspace_members m
                             WHERE m.workspace_id = w.id AND m.user_id = p_user_id
                               AND app_private.normalise_role(m.status) = 'removed'))
$$;
REVOKE ALL ON FUNCTION app_private.account_in_other_workspace(uuid, uuid) FROM PUBLIC, anon, authenticated;

-- True while a company's invitation to the address waits to be accepted.
CREATE OR REPLACE FUNCTION app_private.has_pending_invitation(p_email text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.workspace_invitations
                 WHERE lower(invited_email) = lower(btrim(p_email)) AND status = 'pending'
                   AND (expires_at IS NULL OR expires_at > now()))
$$;
REVOKE ALL ON FUNCTION app_private.has_pending_invitation(text) FROM PUBLIC, anon, authenticated;

-- The company workspace of an account that signed up: named after the company typed at sign-up
-- (else "<full name>'s company", else the e-mail address), with the account as its active company
-- admin (the rights ensure_self_serve_company_admin_access keeps) and the company name as its
-- branding. An address with a pending invitation gets none: it joins the inviting company once
-- the mailbox is proven. Answers the new workspace's id, or NULL when none was made. Only the
-- auth service calls it, in the transaction that creates the account.
CREATE OR REPLACE FUNCTION app_private.create_signup_workspace(p_user_id uuid) RETURNS uuid
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  account_email text;
  meta jsonb;
  company text;
  workspace uuid;
BEGIN
  SELECT lower(email), coalesce(raw_user_meta_data, '{}'::jsonb) INTO account_email, meta
    FROM auth.users WHERE id = p_user_id;
  IF account_email IS NULL THEN
    RETURN NULL;
  END IF;
  IF app_private.has_pending_invitation(account_email)
     OR EXISTS (SELECT 1 FROM public.workspace_members WHERE user_id = p_user_id) THEN
    RETURN NULL;
  END IF;
  company := nullif(btrim(meta ->> 'business_name'), '');
  INSERT INTO public.workspaces (name, created_by)
  VALUES (coalesce(company, nullif(btrim(meta ->> 'full_name'), '') || '''s company', account_email), p_user_id)
  RETURNING id INTO workspace;
  INSERT INTO public.workspace_members (workspace_id, user_id, role, company_role, status, access_role,
                                        can_manage_users, can_assign_projects, can_view_commercial,
                                        can_manage_programme, can_manage_variations, can_manage_delays,
                                        can_approve_reports, invited_email)
  VALUES (workspace, p_user_id, 'owner', 'company_admin', 'active', 'director', true, true, true, true,
          true, true, true, account_email);
  IF company IS NOT NULL THEN
    INSERT INTO public.workspace_branding (workspace_id, settings, updated_by)
    VALUES (workspace, jsonb_build_object('companyName', company), p_user_id);
  END IF;
  RETURN workspace;
END
$$;
REVOKE ALL ON FUNCTION app_private.create_signup_workspace(uuid) FROM PUBLIC, anon, authenticated;
