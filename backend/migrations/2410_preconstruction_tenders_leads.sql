-- The company's pre-construction records: leads with their pursuit journal, tenders with their
-- audit events, and each tender's planning project. Only the pre-construction team of a company
-- (its managers and admins, members whose job title says pre-construction or estimating) reads or
-- writes them; everyone else sees no row and is refused every write and procedure.

-- The member rule of the app's WorkspaceMember::canManagePreconstruction, on one member row.
CREATE OR REPLACE FUNCTION app_private.is_preconstruction_row(status text, company_role text, role text,
                                                              job_title text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT app_private.is_active_status(status)
     AND (app_private.is_manager_row(company_role, role)
          OR coalesce(job_title, '') ~* 'pre[[:space:]_-]*construction'
          OR app_private.normalise_role(job_title) LIKE '%estimator%'
          OR app_private.normalise_role(job_title) LIKE '%estimating_manager%'
          OR app_private.normalise_role(job_title) LIKE '%head_of_estimating%')
$$;

CREATE OR REPLACE FUNCTION app_private.can_manage_preconstruction(p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = auth.uid()
      AND app_private.is_preconstruction_row(m.status, m.company_role, m.role, m.job_title))
$$;

-- The same, once per statement for the row rules.
CREATE OR REPLACE FUNCTION app_private.preconstruction_workspace_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.workspace_id FROM public.workspace_members m
  WHERE m.user_id = auth.uid()
    AND app_private.is_preconstruction_row(m.status, m.company_role, m.role, m.job_title)
$$;

GRANT EXECUTE ON FUNCTION app_private.is_preconstruction_row(text, text, text, text) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.can_manage_preconstruction(uuid) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.preconstruction_workspace_ids() TO anon, authenticated, service_role;

CREATE TABLE public.intelligence_opportunities (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  canonical_name text,
  description text,
  lead_notes text,
  sector text,
  project_type text,
  address text,
  region text,
  estimated_value double precision,
  expected_start date,
  expected_tender_at timestamptz,
  tender_date date,
  tender_status text,
  stage text DEFAULT 'discovered',
  origin text DEFAULT 'manual_client',
  lead_status text,
  confidence text,
  client_name text,
  lead_contact_name text,
  lead_contact_phone text,
  lead_contact_email text,
  next_action text,
  owner_member_id uuid REFERENCES public.workspace_members (id) ON DELETE SET NULL,
  workflow_procurement_route text,
  contractor_design boolean NOT NULL DEFAULT false,
  action_listed boolean NOT NULL DEFAULT false,
  health_project_id uuid REFERENCES public.projects (id) ON DELETE SET NULL,
  created_by uuid REFERENCES auth.users (id) ON DELETE SET NULL DEFAULT auth.uid(),
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX intelligence_opportunities_workspace_idx
  ON public.intelligence_opportunities (workspace_id, expected_tender_at);

CREATE TABLE public.intelligence_tenders (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  opportunity_id uuid REFERENCES public.intelligence_opportunities (id) ON DELETE SET NULL,
  origin text DEFAULT 'external',
  planning_project_id uuid REFERENCES public.projects (id) ON DELETE SET NULL,
  won_project_id uuid REFERENCES public.projects (id) ON DELETE SET NULL,
  tender_name text,
  client_name text,
  client_contact_name text,
  client_phone text,
  client_email text,
  site_address text,
  tender_value double precision,
  tender_margin double precision,
  tender_return_at timestamptz,
  received_at timestamptz DEFAULT now(),
  created_at timestamptz NOT NULL DEFAULT now(),
  created_by uuid REFERENCES auth.users (id) ON DELETE SET NULL DEFAULT auth.uid(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  status text DEFAULT 'approved_to_contact',
  progress double precision NOT NULL DEFAULT 0,
  lead_estimator_name text,
  bid_gate_status text DEFAULT 'not_requested',
  approver_name text,
  programme_prepared boolean NOT NULL DEFAULT false,
  labour_model_prepared boolean NOT NULL DEFAULT false,
  tender_programme_source text,
  team_allocated boolean NOT NULL DEFAULT false,
  team_member_count integer,
  initial_site_visit_status text DEFAULT 'not_started',
  workflow_exceptions jsonb NOT NULL DEFAULT '{}'::jsonb
    CHECK (jsonb_typeof(workflow_exceptions) = 'object'),
  follow_up_status text,
  last_follow_up_at timestamptz,
  next_follow_up_at timestamptz,
  submitted_at timestamptz,
  outcome_at timestamptz,
  award_programme_source text,
  master_programme_status text,
  master_programme_probability integer,
  workstream text,
  region text,
  proposed_start_date date,
  proposed_handover_date date,
  proposed_project_manager text,
  procurement_route text,
  contractor_design boolean NOT NULL DEFAULT false
);
CREATE INDEX intelligence_tenders_workspace_idx ON public.intelligence_tenders (workspace_id, tender_return_at);
CREATE INDEX intelligence_tenders_opportunity_idx ON public.intelligence_tenders (opportunity_id);
CREATE INDEX intelligence_tenders_planning_idx ON public.intelligence_tenders (planning_project_id);

CREATE TABLE public.intelligence_tender_events (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  tender_id uuid NOT NULL REFERENCES public.intelligence_tenders (id) ON DELETE CASCADE,
  event_type text NOT NULL DEFAULT 'update',
  summary text,
  new_values jsonb NOT NULL DEFAULT '{}'::jsonb,
  recorded_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  recorded_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX intelligence_tender_events_tender_idx ON public.intelligence_tender_events (tender_id, recorded_at DESC);

CREATE TABLE public.intelligence_pursuit_activities (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  opportunity_id uuid NOT NULL REFERENCES public.intelligence_opportunities (id) ON DELETE CASCADE,
  activity_type text NOT NULL DEFAULT 'status_update',
  summary text,
  due_at timestamptz,
  completed_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  created_by uuid REFERENCES auth.users (id) ON DELETE SET NULL DEFAULT auth.uid()
);
CREATE INDEX intelligence_pursuit_activities_lead_idx
  ON public.intelligence_pursuit_activities (opportunity_id, created_at);

CREATE TRIGGER intelligence_opportunities_creator BEFORE INSERT OR UPDATE ON public.intelligence_opportunities
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();
CREATE TRIGGER intelligence_tenders_creator BEFORE INSERT OR UPDATE ON public.intelligence_tenders
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();
CREATE TRIGGER intelligence_pursuit_activities_creator BEFORE INSERT OR UPDATE ON public.intelligence_pursuit_activities
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();

-- An event is the caller's, recorded when it arrives, whatever the request says.
CREATE OR REPLACE FUNCTION app_private.tender_event_from_token() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('anon', 'authenticated') THEN
    NEW.recorded_by := auth.uid();
    NEW.recorded_at := now();
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER intelligence_tender_events_recorder BEFORE INSERT ON public.intelligence_tender_events
  FOR EACH ROW EXECUTE FUNCTION app_private.tender_event_from_token();

-- A record links only to leads, tenders, projects and members of its own company. SECURITY
-- DEFINER: the linked row may be one the caller cannot read, and must still be judged.
CREATE OR REPLACE FUNCTION app_private.preconstruction_links_in_workspace() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  row_data jsonb := to_jsonb(NEW);
  link text;
  linked uuid;
  linked_workspace uuid;
BEGIN
  FOREACH link IN ARRAY TG_ARGV LOOP
    linked := (row_data ->> split_part(link, ':', 1))::uuid;
    CONTINUE WHEN linked IS NULL;
    CASE split_part(link, ':', 2)
      WHEN 'project' THEN SELECT p.workspace_id INTO linked_workspace FROM public.projects p WHERE p.id = linked;
      WHEN 'lead' THEN SELECT o.workspace_id INTO linked_workspace FROM public.intelligence_opportunities o WHERE o.id = linked;
      WHEN 'tender' THEN SELECT t.workspace_id INTO linked_workspace FROM public.intelligence_tenders t WHERE t.id = linked;
      WHEN 'member' THEN SELECT m.workspace_id INTO linked_workspace FROM public.workspace_members m WHERE m.id = linked;
    END CASE;
    IF linked_workspace IS DISTINCT FROM NEW.workspace_id THEN
      RAISE EXCEPTION 'permission denied: % of % belongs to another company', split_part(link, ':', 1), TG_TABLE_NAME
        USING ERRCODE = '42501';
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.preconstruction_links_in_workspace() FROM PUBLIC, anon, authenticated;

CREATE TRIGGER intelligence_opportunities_links BEFORE INSERT OR UPDATE ON public.intelligence_opportunities
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_links_in_workspace('health_project_id:project', 'owner_member_id:member');
CREATE TRIGGER intelligence_tenders_links BEFORE INSERT OR UPDATE ON public.intelligence_tenders
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_links_in_workspace(
    'opportunity_id:lead', 'planning_project_id:project', 'won_project_id:project');
CREATE TRIGGER intelligence_tender_events_links BEFORE INSERT OR UPDATE ON public.intelligence_tender_events
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_links_in_workspace('tender_id:tender');
CREATE TRIGGER intelligence_pursuit_activities_links BEFORE INSERT OR UPDATE ON public.intelligence_pursuit_activities
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_links_in_workspace('opportunity_id:lead');

-- The planning and won projects are recorded by the procedures below (and the award's), a lead's
-- health project when the lead is made: through the API these links never change afterwards.
CREATE OR REPLACE FUNCTION app_private.preconstruction_projects_kept() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  proposed jsonb := to_jsonb(NEW);
  stored jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) ELSE '{}'::jsonb END;
  link text;
BEGIN
  IF current_user NOT IN ('anon', 'authenticated') THEN
    RETURN NEW;
  END IF;
  FOREACH link IN ARRAY TG_ARGV LOOP
    IF TG_OP = 'INSERT' AND split_part(link, ':', 2) = 'insert' THEN
      CONTINUE;
    END IF;
    IF coalesce(proposed -> split_part(link, ':', 1), 'null'::jsonb)
       IS DISTINCT FROM coalesce(stored -> split_part(link, ':', 1), 'null'::jsonb) THEN
      RAISE EXCEPTION 'permission denied: % of % is kept by the backend', split_part(link, ':', 1), TG_TABLE_NAME
        USING ERRCODE = '42501';
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;
CREATE TRIGGER intelligence_tenders_projects_kept BEFORE INSERT OR UPDATE ON public.intelligence_tenders
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_projects_kept('planning_project_id', 'won_project_id');
CREATE TRIGGER intelligence_opportunities_projects_kept BEFORE INSERT OR UPDATE ON public.intelligence_opportunities
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_projects_kept('health_project_id:insert');

ALTER TABLE public.intelligence_opportunities ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.intelligence_tenders ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.intelligence_tender_events ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.intelligence_pursuit_activities ENABLE ROW LEVEL SECURITY;

GRANT SELECT, INSERT, UPDATE, DELETE ON public.intelligence_opportunities TO authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.intelligence_tenders TO authenticated;
-- The audit is appended to, never changed.
GRANT SELECT, INSERT ON public.intelligence_tender_events TO authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.intelligence_pursuit_activities TO authenticated;

CREATE POLICY intelligence_opportunities_team ON public.intelligence_opportunities FOR ALL TO authenticated
  USING (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()))
  WITH CHECK (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()));
CREATE POLICY intelligence_tenders_team ON public.intelligence_tenders FOR ALL TO authenticated
  USING (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()))
  WITH CHECK (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()));
CREATE POLICY intelligence_tender_events_read ON public.intelligence_tender_events FOR SELECT TO authenticated
  USING (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()));
CREATE POLICY intelligence_tender_events_insert ON public.intelligence_tender_events FOR INSERT TO authenticated
  WITH CHECK (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()));
CREATE POLICY intelligence_pursuit_activities_team ON public.intelligence_pursuit_activities FOR ALL TO authenticated
  USING (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()))
  WITH CHECK (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()));

SELECT app_private.guard_row_scope('public.intelligence_opportunities');
SELECT app_private.guard_row_scope('public.intelligence_tenders');
SELECT app_private.guard_row_scope('public.intelligence_tender_events');
SELECT app_private.guard_row_scope('public.intelligence_pursuit_activities');

-- The tender's details as its planning project carries them while it is still a tender workspace.
CREATE OR REPLACE FUNCTION app_private.apply_tender_to_planning_project(p_tender public.intelligence_tenders,
                                                                       p_project_id uuid) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  lead_name text;
  manager text := nullif(btrim(p_tender.proposed_project_manager), '');
BEGIN
  SELECT nullif(btrim(o.canonical_name), '') INTO lead_name
  FROM public.intelligence_opportunities o WHERE o.id = p_tender.opportunity_id;
  IF lower(manager) = 'to be confirmed' THEN
    manager := NULL;
  END IF;
  UPDATE public.projects p SET
    project_name = coalesce(nullif(btrim(p_tender.tender_name), ''), lead_name, 'Untitled tender'),
    client_name = nullif(btrim(p_tender.client_name), ''),
    client_contact_name = nullif(btrim(p_tender.client_contact_name), ''),
    client_phone = nullif(btrim(p_tender.client_phone), ''),
    client_email = nullif(btrim(p_tender.client_email), ''),
    site_address = nullif(btrim(p_tender.site_address), ''),
    project_start_date = p_tender.proposed_start_date,
    proposed_handover_date = p_tender.proposed_handover_date,
    contract_value = p_tender.tender_value,
    original_tender_sum = p_tender.tender_value,
    project_manager_name = coalesce(manager, p.project_manager_name),
    updated_at = now()
  WHERE p.id = p_project_id AND p.project_visibility = 'tender_workspace';
END
$$;
REVOKE ALL ON FUNCTION app_private.apply_tender_to_planning_project(public.intelligence_tenders, uuid)
  FROM PUBLIC, anon, authenticated;

-- The tender, locked for the rest of the caller's transaction, when the caller is of its team.
CREATE OR REPLACE FUNCTION app_private.locked_team_tender(p_tender_id text) RETURNS public.intelligence_tenders
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  tender public.intelligence_tenders;
BEGIN
  SELECT * INTO tender FROM public.intelligence_tenders t WHERE t.id = p_tender_id::uuid FOR UPDATE;
  IF tender.id IS NULL OR NOT app_private.can_manage_preconstruction(tender.workspace_id) THEN
    RAISE EXCEPTION 'permission denied: tender not found or not accessible' USING ERRCODE = '42501';
  END IF;
  RETURN tender;
END
$$;
REVOKE ALL ON FUNCTION app_private.locked_team_tender(text) FROM PUBLIC, anon, authenticated;

-- The tender's planning project, made on the first call: every later or concurrent call waits for
-- the lock on the tender and then finds the project the first one recorded.
CREATE OR REPLACE FUNCTION public.ensure_tender_planning_workspace(p_tender_id text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  tender public.intelligence_tenders := app_private.locked_team_tender(p_tender_id);
  project_id uuid;
BEGIN
  IF tender.planning_project_id IS NOT NULL THEN
    RETURN tender.planning_project_id::text;
  END IF;
  INSERT INTO public.projects (workspace_id, project_name, project_visibility, status)
  VALUES (tender.workspace_id, 'Untitled tender', 'tender_workspace', 'Planned')
  RETURNING id INTO project_id;
  UPDATE public.intelligence_tenders SET planning_project_id = project_id WHERE id = tender.id
  RETURNING * INTO tender;
  PERFORM app_private.apply_tender_to_planning_project(tender, project_id);
  RETURN project_id::text;
END
$$;
REVOKE EXECUTE ON FUNCTION public.ensure_tender_planning_workspace(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.ensure_tender_planning_workspace(text) TO authenticated, service_role;

-- Brings the planning project in line with its tender; a project already promoted to delivery is
-- left as it is.
CREATE OR REPLACE FUNCTION public.sync_tender_planning_workspace(p_tender_id text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  tender public.intelligence_tenders := app_private.locked_team_tender(p_tender_id);
BEGIN
  IF tender.planning_project_id IS NOT NULL THEN
    PERFORM app_private.apply_tender_to_planning_project(tender, tender.planning_project_id);
  END IF;
END
$$;
REVOKE EXECUTE ON FUNCTION public.sync_tender_planning_workspace(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.sync_tender_planning_workspace(text) TO authenticated, service_role;
