-- Company workspaces, their members, invitations, project grants and the per-user tables of
-- accounts. Row rules: a signed-in user reaches the rows of workspaces where they are an active
-- member; team changes need a company admin or manager.

CREATE SCHEMA IF NOT EXISTS app_private;
GRANT USAGE ON SCHEMA app_private TO anon, authenticated, service_role;

-- The role vocabulary's normal form: "Head-of Commercial " -> "head_of_commercial".
CREATE OR REPLACE FUNCTION app_private.normalise_role(value text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(replace(lower(btrim(coalesce(value, ''))), '-', '_'), '\s+', '_', 'g')
$$;

CREATE TABLE public.workspaces (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  name text NOT NULL,
  created_by uuid REFERENCES auth.users (id) ON DELETE SET NULL DEFAULT auth.uid(),
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE public.profiles (
  id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
  full_name text,
  business_name text,
  phone_number text,
  email text,
  terms_version text,
  privacy_version text,
  legal_acceptance_client_recorded_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE public.workspace_members (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  role text NOT NULL DEFAULT 'member',
  company_role text NOT NULL DEFAULT 'user',
  status text NOT NULL DEFAULT 'active',
  access_role text NOT NULL DEFAULT 'site_manager',
  job_title text,
  contact_phone text,
  home_location text,
  manager_member_id uuid REFERENCES public.workspace_members (id) ON DELETE SET NULL,
  invited_email text,
  display_name text,
  can_view_commercial boolean NOT NULL DEFAULT false,
  can_manage_programme boolean NOT NULL DEFAULT false,
  can_manage_variations boolean NOT NULL DEFAULT false,
  can_manage_delays boolean NOT NULL DEFAULT false,
  can_approve_reports boolean NOT NULL DEFAULT false,
  can_manage_users boolean NOT NULL DEFAULT false,
  can_assign_projects boolean NOT NULL DEFAULT false,
  last_seen_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX workspace_members_user_idx ON public.workspace_members (user_id, workspace_id);
CREATE INDEX workspace_members_workspace_idx ON public.workspace_members (workspace_id, created_at DESC);

CREATE TABLE public.workspace_invitations (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  invited_email text NOT NULL,
  company_role text NOT NULL DEFAULT 'user',
  access_role text NOT NULL DEFAULT 'site_manager',
  status text NOT NULL DEFAULT 'pending',
  display_name text,
  job_title text,
  contact_phone text,
  invited_by_member_id uuid REFERENCES public.workspace_members (id) ON DELETE SET NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz DEFAULT now() + interval '14 days',
  accepted_at timestamptz
);
CREATE UNIQUE INDEX workspace_invitations_pending_email_idx
  ON public.workspace_invitations (workspace_id, lower(invited_email)) WHERE status = 'pending';

CREATE TABLE public.projects (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  procurement_route text NOT NULL DEFAULT 'unconfirmed',
  contractor_design boolean NOT NULL DEFAULT false,
  design_stage text,
  design_approach text,
  project_visibility text NOT NULL DEFAULT 'delivery',
  project_name text NOT NULL,
  job_number text,
  client_name text,
  client_contact_name text,
  client_phone text,
  client_email text,
  client_address text,
  site_address text,
  project_start_date date,
  proposed_handover_date date,
  forecast_handover_date date,
  defects_start_date date,
  defects_end_date date,
  defects_inspection_date date,
  defects_liability_months integer,
  handover_status text,
  delay_notes text,
  status text NOT NULL DEFAULT 'Planned',
  status_changed_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  created_by uuid REFERENCES auth.users (id) ON DELETE SET NULL DEFAULT auth.uid(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  contract_value numeric,
  original_tender_sum numeric,
  purchase_order_value numeric,
  letter_of_intent_value numeric,
  purchase_order_reference text,
  current_valuation numeric,
  retention_percentage numeric,
  certified_percentage numeric,
  project_manager_name text,
  project_manager_phone text,
  project_manager_email text,
  site_manager_name text,
  site_manager_phone text,
  site_manager_email text,
  quantity_surveyor_name text,
  quantity_surveyor_phone text,
  quantity_surveyor_email text,
  archived_at timestamptz,
  archived_by uuid REFERENCES auth.users (id) ON DELETE SET NULL
);
CREATE INDEX projects_workspace_idx ON public.projects (workspace_id);

CREATE TABLE public.project_assignments (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  member_id uuid REFERENCES public.workspace_members (id) ON DELETE CASCADE,
  user_id uuid REFERENCES auth.users (id) ON DELETE CASCADE,
  assignment_role text NOT NULL DEFAULT 'site_manager',
  assignment_company_role text NOT NULL DEFAULT 'user',
  assignment_scope text NOT NULL DEFAULT 'assigned_user',
  can_view boolean NOT NULL DEFAULT true,
  can_edit boolean NOT NULL DEFAULT true,
  can_view_commercial boolean NOT NULL DEFAULT false,
  can_update_programme boolean NOT NULL DEFAULT false,
  can_manage_variations boolean NOT NULL DEFAULT false,
  can_manage_delays boolean NOT NULL DEFAULT false,
  can_assign_users boolean NOT NULL DEFAULT false,
  can_generate_reports boolean NOT NULL DEFAULT true,
  can_send_client_links boolean NOT NULL DEFAULT false,
  assigned_by_member_id uuid REFERENCES public.workspace_members (id) ON DELETE SET NULL,
  notes text,
  created_at timestamptz NOT NULL DEFAULT now(),
  assigned_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  revoked_at timestamptz
);
CREATE INDEX project_assignments_workspace_idx ON public.project_assignments (workspace_id, member_id);
CREATE INDEX project_assignments_project_idx ON public.project_assignments (project_id);

CREATE TABLE public.project_assignment_audit (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_assignment_id uuid,
  project_id uuid REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  member_id uuid,
  user_id uuid,
  action text NOT NULL,
  assignment_scope text,
  changed_by_member_id uuid,
  changed_by_user_id uuid,
  notes text,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE public.user_notifications (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  recipient_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE CASCADE,
  kind text NOT NULL DEFAULT 'team_plan',
  title text NOT NULL,
  body text NOT NULL DEFAULT '',
  week_start date,
  created_at timestamptz NOT NULL DEFAULT now(),
  read_at timestamptz
);
CREATE INDEX user_notifications_recipient_idx ON public.user_notifications (recipient_id, created_at DESC);

CREATE TABLE public.subscriber_usage_days (
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  usage_date date NOT NULL,
  device_group text NOT NULL,
  first_seen_at timestamptz NOT NULL DEFAULT now(),
  last_seen_at timestamptz NOT NULL DEFAULT now(),
  heartbeat_count integer NOT NULL DEFAULT 1,
  PRIMARY KEY (user_id, workspace_id, usage_date, device_group)
);

CREATE TABLE public.account_deletion_requests (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE SET NULL,
  scope text NOT NULL CHECK (scope IN ('personal_account', 'company_workspace')),
  note text,
  status text NOT NULL DEFAULT 'pending',
  created_at timestamptz NOT NULL DEFAULT now(),
  resolved_at timestamptz
);
CREATE UNIQUE INDEX account_deletion_requests_pending_idx
  ON public.account_deletion_requests (user_id, scope) WHERE status = 'pending';

-- Access helpers. SECURITY DEFINER so the row rules below can consult workspace_members without
-- recursing into its own rules; each looks only at the caller's (auth.uid()) own rows.

CREATE OR REPLACE FUNCTION app_private.is_admin_row(company_role text, role text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT app_private.normalise_role(company_role) IN ('company_admin', 'admin', 'administrator', 'owner', 'director')
      OR app_private.normalise_role(role) IN ('owner', 'admin', 'company_admin', 'administrator', 'director')
$$;

CREATE OR REPLACE FUNCTION app_private.is_manager_row(company_role text, role text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT app_private.is_admin_row(company_role, role)
      OR app_private.normalise_role(company_role) IN ('manager', 'project_manager', 'senior_manager',
           'contracts_manager', 'account_manager', 'commercial_manager', 'operations_manager',
           'head_of_operations', 'preconstruction_manager', 'preconstruction',
           'head_of_preconstruction', 'head_of_commercial')
$$;

CREATE OR REPLACE FUNCTION app_private.is_active_status(status text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT app_private.normalise_role(coalesce(status, 'active')) = 'active'
$$;

CREATE OR REPLACE FUNCTION app_private.is_workspace_member(p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = auth.uid()
      AND app_private.is_active_status(m.status))
$$;

CREATE OR REPLACE FUNCTION app_private.is_workspace_admin(p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = auth.uid()
      AND app_private.is_active_status(m.status)
      AND app_private.is_admin_row(m.company_role, m.role))
$$;

CREATE OR REPLACE FUNCTION app_private.is_workspace_manager(p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = auth.uid()
      AND app_private.is_active_status(m.status)
      AND app_private.is_manager_row(m.company_role, m.role))
$$;

-- Project allocation: managers and admins, and members given the allocation or user rights.
CREATE OR REPLACE FUNCTION app_private.can_assign_projects(p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = auth.uid()
      AND app_private.is_active_status(m.status)
      AND (app_private.is_manager_row(m.company_role, m.role) OR m.can_assign_projects OR m.can_manage_users))
$$;

CREATE OR REPLACE FUNCTION app_private.project_workspace(p_project_id uuid) RETURNS uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT workspace_id FROM public.projects WHERE id = p_project_id
$$;

CREATE OR REPLACE FUNCTION app_private.can_access_project(p_project_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT app_private.is_workspace_member(app_private.project_workspace(p_project_id))
$$;

CREATE OR REPLACE FUNCTION app_private.shares_workspace_with(p_user_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members mine
    JOIN public.workspace_members theirs ON theirs.workspace_id = mine.workspace_id
    WHERE mine.user_id = auth.uid() AND app_private.is_active_status(mine.status)
      AND theirs.user_id = p_user_id)
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA app_private TO anon, authenticated, service_role;

-- Times the server keeps, whatever a client sends.
CREATE OR REPLACE FUNCTION app_private.touch_updated_at() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.updated_at := now();
  RETURN NEW;
END
$$;

CREATE TRIGGER workspaces_touch BEFORE UPDATE ON public.workspaces
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();
CREATE TRIGGER workspace_members_touch BEFORE UPDATE ON public.workspace_members
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();
CREATE TRIGGER projects_touch BEFORE UPDATE ON public.projects
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();
CREATE TRIGGER project_assignments_touch BEFORE UPDATE ON public.project_assignments
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();
CREATE TRIGGER profiles_touch BEFORE UPDATE ON public.profiles
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();

-- Audit actors come from the token, never from the row sent.
CREATE OR REPLACE FUNCTION app_private.audit_actor() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF auth.uid() IS NOT NULL THEN
    NEW.changed_by_user_id := auth.uid();
    NEW.changed_by_member_id := (
      SELECT m.id FROM public.workspace_members m
      WHERE m.workspace_id = NEW.workspace_id AND m.user_id = auth.uid()
      ORDER BY app_private.is_active_status(m.status) DESC, m.created_at DESC LIMIT 1);
  END IF;
  NEW.created_at := now();
  RETURN NEW;
END
$$;
CREATE TRIGGER project_assignment_audit_actor BEFORE INSERT ON public.project_assignment_audit
  FOR EACH ROW EXECUTE FUNCTION app_private.audit_actor();

-- A project's grants stay inside its workspace.
CREATE OR REPLACE FUNCTION app_private.assignment_workspace() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NEW.workspace_id IS DISTINCT FROM (SELECT workspace_id FROM public.projects WHERE id = NEW.project_id) THEN
    RAISE EXCEPTION 'project % does not belong to workspace %', NEW.project_id, NEW.workspace_id
      USING ERRCODE = '23514';
  END IF;
  IF NEW.member_id IS NOT NULL AND NOT EXISTS (
      SELECT 1 FROM public.workspace_members WHERE id = NEW.member_id AND workspace_id = NEW.workspace_id) THEN
    RAISE EXCEPTION 'member % does not belong to workspace %', NEW.member_id, NEW.workspace_id
      USING ERRCODE = '23514';
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER project_assignments_workspace BEFORE INSERT OR UPDATE ON public.project_assignments
  FOR EACH ROW EXECUTE FUNCTION app_private.assignment_workspace();

-- A new account gets its profile from the sign-up record.
CREATE OR REPLACE FUNCTION app_private.handle_new_user() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  meta jsonb := coalesce(NEW.raw_user_meta_data, '{}'::jsonb);
BEGIN
  INSERT INTO public.profiles (id, full_name, business_name, phone_number, email, terms_version,
                               privacy_version, legal_acceptance_client_recorded_at)
  VALUES (NEW.id, nullif(btrim(meta ->> 'full_name'), ''), nullif(btrim(meta ->> 'business_name'), ''),
          nullif(btrim(meta ->> 'phone_number'), ''), lower(NEW.email), meta ->> 'terms_version',
          meta ->> 'privacy_version',
          CASE WHEN (meta ->> 'legal_acceptance_client_recorded_at') ~ '^\d{4}-\d{2}-\d{2}T'
               THEN (meta ->> 'legal_acceptance_client_recorded_at')::timestamptz END)
  ON CONFLICT (id) DO NOTHING;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS on_auth_user_created_profile ON auth.users;
CREATE TRIGGER on_auth_user_created_profile AFTER INSERT ON auth.users
  FOR EACH ROW EXECUTE FUNCTION app_private.handle_new_user();

-- Row rules.

ALTER TABLE public.workspaces ENABLE ROW LEVEL SECURITY;
CREATE POLICY workspaces_read ON public.workspaces FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(id) OR created_by = auth.uid());
CREATE POLICY workspaces_create ON public.workspaces FOR INSERT TO authenticated
  WITH CHECK (created_by = auth.uid());
CREATE POLICY workspaces_update ON public.workspaces FOR UPDATE TO authenticated
  USING (app_private.is_workspace_admin(id)) WITH CHECK (app_private.is_workspace_admin(id));

ALTER TABLE public.profiles ENABLE ROW LEVEL SECURITY;
CREATE POLICY profiles_read ON public.profiles FOR SELECT TO authenticated
  USING (id = auth.uid() OR app_private.shares_workspace_with(id));
CREATE POLICY profiles_insert ON public.profiles FOR INSERT TO authenticated
  WITH CHECK (id = auth.uid());
CREATE POLICY profiles_update ON public.profiles FOR UPDATE TO authenticated
  USING (id = auth.uid()) WITH CHECK (id = auth.uid());

ALTER TABLE public.workspace_members ENABLE ROW LEVEL SECURITY;
CREATE POLICY workspace_members_read ON public.workspace_members FOR SELECT TO authenticated
  USING (user_id = auth.uid() OR app_private.is_workspace_member(workspace_id));
-- Managers run the team, but only admins create, change or remove admins.
CREATE POLICY workspace_members_insert ON public.workspace_members FOR INSERT TO authenticated
  WITH CHECK (app_private.is_workspace_manager(workspace_id)
              AND (app_private.is_workspace_admin(workspace_id) OR NOT app_private.is_admin_row(company_role, role)));
CREATE POLICY workspace_members_update ON public.workspace_members FOR UPDATE TO authenticated
  USING (app_private.is_workspace_manager(workspace_id)
         AND (app_private.is_workspace_admin(workspace_id) OR NOT app_private.is_admin_row(company_role, role)))
  WITH CHECK (app_private.is_workspace_manager(workspace_id)
              AND (app_private.is_workspace_admin(workspace_id) OR NOT app_private.is_admin_row(company_role, role)));
CREATE POLICY workspace_members_delete ON public.workspace_members FOR DELETE TO authenticated
  USING (app_private.is_workspace_admin(workspace_id) AND user_id <> auth.uid());

ALTER TABLE public.workspace_invitations ENABLE ROW LEVEL SECURITY;
CREATE POLICY workspace_invitations_read ON public.workspace_invitations FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY workspace_invitations_insert ON public.workspace_invitations FOR INSERT TO authenticated
  WITH CHECK (app_private.is_workspace_manager(workspace_id)
              AND (app_private.is_workspace_admin(workspace_id) OR NOT app_private.is_admin_row(company_role, NULL)));
CREATE POLICY workspace_invitations_update ON public.workspace_invitations FOR UPDATE TO authenticated
  USING (app_private.is_workspace_manager(workspace_id))
  WITH CHECK (app_private.is_workspace_manager(workspace_id)
              AND (app_private.is_workspace_admin(workspace_id) OR NOT app_private.is_admin_row(company_role, NULL)));
CREATE POLICY workspace_invitations_delete ON public.workspace_invitations FOR DELETE TO authenticated
  USING (app_private.is_workspace_manager(workspace_id));

ALTER TABLE public.projects ENABLE ROW LEVEL SECURITY;
CREATE POLICY projects_read ON public.projects FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY projects_insert ON public.projects FOR INSERT TO authenticated
  WITH CHECK (app_private.is_workspace_member(workspace_id));
CREATE POLICY projects_update ON public.projects FOR UPDATE TO authenticated
  USING (app_private.is_workspace_member(workspace_id)) WITH CHECK (app_private.is_workspace_member(workspace_id));
CREATE POLICY projects_delete ON public.projects FOR DELETE TO authenticated
  USING (app_private.is_workspace_manager(workspace_id));

ALTER TABLE public.project_assignments ENABLE ROW LEVEL SECURITY;
CREATE POLICY project_assignments_read ON public.project_assignments FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY project_assignments_insert ON public.project_assignments FOR INSERT TO authenticated
  WITH CHECK (app_private.can_assign_projects(workspace_id));
CREATE POLICY project_assignments_update ON public.project_assignments FOR UPDATE TO authenticated
  USING (app_private.can_assign_projects(workspace_id)) WITH CHECK (app_private.can_assign_projects(workspace_id));
CREATE POLICY project_assignments_delete ON public.project_assignments FOR DELETE TO authenticated
  USING (app_private.can_assign_projects(workspace_id));

ALTER TABLE public.project_assignment_audit ENABLE ROW LEVEL SECURITY;
CREATE POLICY project_assignment_audit_read ON public.project_assignment_audit FOR SELECT TO authenticated
  USING (app_private.is_workspace_manager(workspace_id));
CREATE POLICY project_assignment_audit_insert ON public.project_assignment_audit FOR INSERT TO authenticated
  WITH CHECK (app_private.can_assign_projects(workspace_id));

ALTER TABLE public.user_notifications ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_notifications_read ON public.user_notifications FOR SELECT TO authenticated
  USING (recipient_id = auth.uid());

ALTER TABLE public.subscriber_usage_days ENABLE ROW LEVEL SECURITY;

ALTER TABLE public.account_deletion_requests ENABLE ROW LEVEL SECURITY;
CREATE POLICY account_deletion_requests_read ON public.account_deletion_requests FOR SELECT TO authenticated
  USING (user_id = auth.uid());
CREATE POLICY account_deletion_requests_insert ON public.account_deletion_requests FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND status = 'pending'
              AND (workspace_id IS NULL OR app_private.is_workspace_admin(workspace_id)));

-- Remote procedures of accounts and workspaces.

-- The creator of a workspace is its company admin: restores the creator's membership when it is
-- missing, keeps an existing one active with admin rights. Anyone else: nothing changes.
CREATE OR REPLACE FUNCTION public.ensure_self_serve_company_admin_access(p_workspace_id text)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  caller uuid := auth.uid();
  target uuid;
BEGIN
  IF caller IS NULL OR p_workspace_id IS NULL OR p_workspace_id !~* '^[0-9a-f-]{36}$' THEN
    RETURN false;
  END IF;
  target := p_workspace_id::uuid;
  IF NOT EXISTS (SELECT 1 FROM workspaces WHERE id = target AND created_by = caller) THEN
    RETURN false;
  END IF;
  IF EXISTS (SELECT 1 FROM workspace_members WHERE workspace_id = target AND user_id = caller
             AND app_private.normalise_role(status) = 'removed') THEN
    -- A creator who was removed by another admin stays removed.
    RETURN false;
  END IF;
  UPDATE workspace_members
     SET company_role = 'company_admin', can_manage_users = true, can_assign_projects = true
   WHERE workspace_id = target AND user_id = caller;
  IF NOT FOUND THEN
    INSERT INTO workspace_members (workspace_id, user_id, role, company_role, status, access_role,
                                   can_manage_users, can_assign_projects, can_view_commercial,
                                   can_manage_programme, can_manage_variations, can_manage_delays,
                                   can_approve_reports, invited_email)
    VALUES (target, caller, 'owner', 'company_admin', 'active', 'director', true, true, true, true,
            true, true, true, (SELECT lower(email) FROM auth.users WHERE id = caller));
  END IF;
  RETURN true;
END
$$;

-- One usage day per user, workspace, date and device group; members only.
CREATE OR REPLACE FUNCTION public.record_subscriber_usage_day(p_workspace_id text, p_device_group text DEFAULT 'desktop')
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  caller uuid := auth.uid();
  target uuid;
  device text := coalesce(nullif(btrim(p_device_group), ''), 'desktop');
BEGIN
  IF caller IS NULL OR p_workspace_id IS NULL OR p_workspace_id !~* '^[0-9a-f-]{36}$' THEN
    RETURN false;
  END IF;
  target := p_workspace_id::uuid;
  IF NOT app_private.is_workspace_member(target) THEN
    RETURN false;
  END IF;
  INSERT INTO subscriber_usage_days (user_id, workspace_id, usage_date, device_group)
  VALUES (caller, target, (now() AT TIME ZONE 'UTC')::date, left(device, 40))
  ON CONFLICT (user_id, workspace_id, usage_date, device_group)
  DO UPDATE SET last_seen_at = now(), heartbeat_count = subscriber_usage_days.heartbeat_count + 1;
  UPDATE workspace_members SET last_seen_at = now()
   WHERE workspace_id = target AND user_id = caller AND app_private.is_active_status(status);
  RETURN true;
END
$$;

-- Marks one notification (p_id) or all of the caller's notifications read.
CREATE OR REPLACE FUNCTION public.read_user_notification(p_id text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  changed integer;
BEGIN
  IF auth.uid() IS NULL THEN
    RETURN 0;
  END IF;
  IF p_id IS NOT NULL AND p_id !~* '^[0-9a-f-]{36}$' THEN
    RETURN 0;
  END IF;
  UPDATE user_notifications SET read_at = now()
   WHERE recipient_id = auth.uid() AND read_at IS NULL AND (p_id IS NULL OR id = p_id::uuid);
  GET DIAGNOSTICS changed = ROW_COUNT;
  RETURN changed;
END
$$;

REVOKE EXECUTE ON FUNCTION public.ensure_self_serve_company_admin_access(text) FROM anon, public;
REVOKE EXECUTE ON FUNCTION public.record_subscriber_usage_day(text, text) FROM anon, public;
REVOKE EXECUTE ON FUNCTION public.read_user_notification(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.ensure_self_serve_company_admin_access(text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.record_subscriber_usage_day(text, text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.read_user_notification(text) TO authenticated, service_role;
