-- Contract variations, their per-project financial summary and internal resource estimates; the
-- older site visit and progress update records.

CREATE TABLE public.variation_logs (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  title text NOT NULL,
  reference text,
  description text,
  source_reference text,
  variation_type text DEFAULT 'Add',
  approval_status text DEFAULT 'Pending',
  submitted_date date,
  submitted_add_value numeric NOT NULL DEFAULT 0,
  submitted_omit_value numeric NOT NULL DEFAULT 0,
  approved_add_value numeric NOT NULL DEFAULT 0,
  approved_omit_value numeric NOT NULL DEFAULT 0,
  approval_date date,
  approved_by text,
  approval_method text,
  approval_evidence_note text,
  approval_received_at timestamptz,
  comments text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX variation_logs_project_idx ON public.variation_logs (project_id);
CREATE TRIGGER variation_logs_touch BEFORE UPDATE ON public.variation_logs
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();

CREATE TABLE public.variation_internal_resource_estimates (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  source_action_key text NOT NULL,
  items jsonb NOT NULL DEFAULT '[]'::jsonb,
  notes text,
  created_by_name text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (project_id, source_action_key)
);
CREATE TRIGGER variation_internal_resource_estimates_touch BEFORE UPDATE ON public.variation_internal_resource_estimates
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();

CREATE TABLE public.site_visits (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  job_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE CASCADE,
  visit_date timestamptz,
  notes text,
  requirements text,
  materials_notes text,
  labour_notes text,
  risks_issues text,
  photo_urls text[],
  created_by uuid DEFAULT auth.uid(),
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX site_visits_job_idx ON public.site_visits (job_id);

CREATE TABLE public.project_progress_updates (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE CASCADE,
  progress_percentage integer NOT NULL DEFAULT 0 CHECK (progress_percentage BETWEEN 0 AND 100),
  summary text,
  work_completed text,
  work_in_progress text,
  upcoming_work text,
  issues_risks text,
  created_by uuid DEFAULT auth.uid(),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX project_progress_updates_project_idx ON public.project_progress_updates (project_id);

-- Rows that name both a project and a workspace must name the project's own workspace.
CREATE OR REPLACE FUNCTION app_private.project_row_workspace() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  project uuid := (to_jsonb(NEW) ->> CASE WHEN TG_TABLE_NAME = 'site_visits' THEN 'job_id' ELSE 'project_id' END)::uuid;
BEGIN
  NEW.workspace_id := (SELECT workspace_id FROM public.projects WHERE id = project);
  RETURN NEW;
END
$$;
CREATE TRIGGER variation_logs_workspace BEFORE INSERT OR UPDATE ON public.variation_logs
  FOR EACH ROW EXECUTE FUNCTION app_private.project_row_workspace();
CREATE TRIGGER variation_internal_resource_estimates_workspace BEFORE INSERT OR UPDATE ON public.variation_internal_resource_estimates
  FOR EACH ROW EXECUTE FUNCTION app_private.project_row_workspace();
CREATE TRIGGER site_visits_workspace BEFORE INSERT OR UPDATE ON public.site_visits
  FOR EACH ROW EXECUTE FUNCTION app_private.project_row_workspace();
CREATE TRIGGER project_progress_updates_workspace BEFORE INSERT OR UPDATE ON public.project_progress_updates
  FOR EACH ROW EXECUTE FUNCTION app_private.project_row_workspace();

ALTER TABLE public.variation_logs ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.variation_internal_resource_estimates ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.site_visits ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.project_progress_updates ENABLE ROW LEVEL SECURITY;
CREATE POLICY variation_logs_access ON public.variation_logs FOR ALL TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY variation_internal_resource_estimates_access ON public.variation_internal_resource_estimates FOR ALL TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY site_visits_access ON public.site_visits FOR ALL TO authenticated
  USING (app_private.can_access_project(job_id)) WITH CHECK (app_private.can_access_project(job_id));
CREATE POLICY project_progress_updates_access ON public.project_progress_updates FOR ALL TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));

-- Read with the caller's rights, so the row rules of the tables beneath apply.
CREATE VIEW public.project_variation_financial_summary WITH (security_invoker = true) AS
SELECT
  p.id AS project_id,
  p.workspace_id,
  p.project_name,
  coalesce(p.contract_value, p.original_tender_sum, 0) AS starting_contract_sum,
  p.original_tender_sum,
  p.purchase_order_value,
  p.purchase_order_reference,
  0::numeric AS provisional_allowance_total,
  0::numeric AS provisional_substantiated_total,
  0::numeric AS provisional_movement_total,
  coalesce(v.submitted_add_total, 0) AS submitted_add_total,
  coalesce(v.submitted_omit_total, 0) AS submitted_omit_total,
  coalesce(v.approved_add_total, 0) AS approved_add_total,
  coalesce(v.approved_omit_total, 0) AS approved_omit_total,
  coalesce(v.pending_net_total, 0) AS pending_net_total,
  coalesce(v.rejected_net_total, 0) AS rejected_net_total,
  coalesce(e.eot_claimed_total, 0) AS eot_claimed_total,
  coalesce(e.eot_approved_total, 0) AS eot_approved_total,
  coalesce(e.eot_claimed_total, 0) - coalesce(e.eot_approved_total, 0) AS eot_pending_total,
  coalesce(p.contract_value, p.original_tender_sum, 0)
    + coalesce(v.approved_add_total, 0) - coalesce(v.approved_omit_total, 0) AS revised_contract_sum
FROM public.projects p
LEFT JOIN LATERAL (
  SELECT
    sum(l.submitted_add_value) FILTER (WHERE l.approval_status IS DISTINCT FROM 'Withdrawn') AS submitted_add_total,
    sum(l.submitted_omit_value) FILTER (WHERE l.approval_status IS DISTINCT FROM 'Withdrawn') AS submitted_omit_total,
    sum(l.approved_add_value) FILTER (WHERE l.approval_status IN ('Approved', 'Part Approved')) AS approved_add_total,
    sum(l.approved_omit_value) FILTER (WHERE l.approval_status IN ('Approved', 'Part Approved')) AS approved_omit_total,
    sum(l.submitted_add_value - l.submitted_omit_value)
      FILTER (WHERE coalesce(l.approval_status, 'Pending') NOT IN ('Approved', 'Part Approved', 'Rejected', 'Withdrawn')) AS pending_net_total,
    sum(l.submitted_add_value - l.submitted_omit_value) FILTER (WHERE l.approval_status = 'Rejected') AS rejected_net_total
  FROM public.variation_logs l WHERE l.project_id = p.id
) v ON true
LEFT JOIN LATERAL (
  SELECT sum(a.delay_days_claimed) AS eot_claimed_total, sum(a.delay_days_agreed) AS eot_approved_total
  FROM public.project_action_items a WHERE a.project_id = p.id
) e ON true;
GRANT SELECT ON public.project_variation_financial_summary TO authenticated, service_role;
REVOKE ALL ON public.project_variation_financial_summary FROM anon;
