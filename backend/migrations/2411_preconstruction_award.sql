-- The award of a tender: the baseline of the planning project's programme and labour model frozen
-- at award, the planning project made the live project, and the retained record that the won
-- project's commercial team reads afterwards (they see no live pipeline).

-- Managers and admins, members who see the commercial figures, and quantity surveyors.
CREATE OR REPLACE FUNCTION app_private.is_retained_record_row(status text, company_role text, role text,
                                                             job_title text, can_view_commercial boolean)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT app_private.is_active_status(status)
     AND (app_private.is_manager_row(company_role, role)
          OR coalesce(can_view_commercial, false)
          OR strpos(lower(coalesce(job_title, '')), 'quantity surveyor') > 0
          OR lower(coalesce(job_title, '')) = 'qs')
$$;

CREATE OR REPLACE FUNCTION app_private.can_view_retained_record(p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = auth.uid()
      AND app_private.is_retained_record_row(m.status, m.company_role, m.role, m.job_title, m.can_view_commercial))
$$;

-- The same, once per statement for the row rules.
CREATE OR REPLACE FUNCTION app_private.retained_record_workspace_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.workspace_id FROM public.workspace_members m
  WHERE m.user_id = auth.uid()
    AND app_private.is_retained_record_row(m.status, m.company_role, m.role, m.job_title, m.can_view_commercial)
$$;

GRANT EXECUTE ON FUNCTION app_private.is_retained_record_row(text, text, text, text, boolean) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.can_view_retained_record(uuid) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.retained_record_workspace_ids() TO anon, authenticated, service_role;

CREATE TABLE public.intelligence_tender_award_baselines (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  tender_id uuid NOT NULL UNIQUE REFERENCES public.intelligence_tenders (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  project_id uuid REFERENCES public.projects (id) ON DELETE SET NULL,
  programme_state jsonb,
  programme_tasks jsonb NOT NULL DEFAULT '[]'::jsonb,
  labour_model jsonb,
  captured_at timestamptz NOT NULL DEFAULT now(),
  captured_by uuid REFERENCES auth.users (id) ON DELETE SET NULL
);
CREATE INDEX intelligence_tender_award_baselines_workspace_idx
  ON public.intelligence_tender_award_baselines (workspace_id);

-- The capture is the caller's, whatever the request says; the tasks are a list even when a
-- request sends none.
CREATE OR REPLACE FUNCTION app_private.award_baseline_from_token() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('anon', 'authenticated') THEN
    NEW.captured_by := auth.uid();
  END IF;
  IF NEW.programme_tasks IS NULL OR jsonb_typeof(NEW.programme_tasks) <> 'array' THEN
    NEW.programme_tasks := '[]'::jsonb;
  END IF;
  IF NEW.captured_at IS NULL THEN
    NEW.captured_at := now();
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER intelligence_tender_award_baselines_capturer
  BEFORE INSERT OR UPDATE ON public.intelligence_tender_award_baselines
  FOR EACH ROW EXECUTE FUNCTION app_private.award_baseline_from_token();
CREATE TRIGGER intelligence_tender_award_baselines_links
  BEFORE INSERT OR UPDATE ON public.intelligence_tender_award_baselines
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_links_in_workspace('tender_id:tender', 'project_id:project');

ALTER TABLE public.intelligence_tender_award_baselines ENABLE ROW LEVEL SECURITY;
GRANT SELECT, INSERT, UPDATE ON public.intelligence_tender_award_baselines TO authenticated;

CREATE POLICY intelligence_tender_award_baselines_team ON public.intelligence_tender_award_baselines
  FOR ALL TO authenticated
  USING (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()))
  WITH CHECK (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()));
CREATE POLICY intelligence_tender_award_baselines_retained ON public.intelligence_tender_award_baselines
  FOR SELECT TO authenticated
  USING (workspace_id IN (SELECT app_private.retained_record_workspace_ids())
         AND EXISTS (SELECT 1 FROM public.intelligence_tenders t
                     WHERE t.id = tender_id AND t.won_project_id IS NOT NULL));
-- Won tenders only, and only to read.
CREATE POLICY intelligence_tenders_retained ON public.intelligence_tenders FOR SELECT TO authenticated
  USING (won_project_id IS NOT NULL AND workspace_id IN (SELECT app_private.retained_record_workspace_ids()));

SELECT app_private.guard_row_scope('public.intelligence_tender_award_baselines');

-- The planning project becomes the live project: ensured when the tender has none, then turned
-- into a delivery project at Pre-start and recorded as the tender's won project, in one
-- transaction. A tender already won into a project answers that project and changes nothing.
CREATE OR REPLACE FUNCTION public.promote_tender_planning_workspace(p_tender_id text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  tender public.intelligence_tenders := app_private.locked_team_tender(p_tender_id);
  project_id uuid;
BEGIN
  IF tender.won_project_id IS NOT NULL THEN
    RETURN tender.won_project_id::text;
  END IF;
  project_id := public.ensure_tender_planning_workspace(p_tender_id)::uuid;
  SELECT * INTO tender FROM public.intelligence_tenders t WHERE t.id = tender.id;
  PERFORM app_private.apply_tender_to_planning_project(tender, project_id);
  UPDATE public.projects
  SET project_visibility = 'delivery', status = 'Planned', status_changed_at = now(), updated_at = now()
  WHERE id = project_id;
  UPDATE public.intelligence_tenders
  SET status = 'won', won_project_id = project_id, updated_at = now()
  WHERE id = tender.id;
  RETURN project_id::text;
END
$$;
REVOKE EXECUTE ON FUNCTION public.promote_tender_planning_workspace(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.promote_tender_planning_workspace(text) TO authenticated, service_role;
