-- Each project's contract setup answers and weather review thresholds, one row per project.
-- Active members of the project's workspace read and write it; nobody else sees it.
CREATE TABLE public.project_contract_settings (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL UNIQUE REFERENCES public.projects (id) ON DELETE CASCADE,
  settings_json jsonb NOT NULL DEFAULT '{}'::jsonb,
  updated_at timestamptz NOT NULL DEFAULT now()
);

ALTER TABLE public.project_contract_settings ENABLE ROW LEVEL SECURITY;
CREATE POLICY project_contract_settings_read ON public.project_contract_settings FOR SELECT TO authenticated
  USING (app_private.can_access_project(project_id));
CREATE POLICY project_contract_settings_insert ON public.project_contract_settings FOR INSERT TO authenticated
  WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY project_contract_settings_update ON public.project_contract_settings FOR UPDATE TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY project_contract_settings_delete ON public.project_contract_settings FOR DELETE TO authenticated
  USING (app_private.can_access_project(project_id));
