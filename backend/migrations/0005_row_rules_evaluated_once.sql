-- Row rules that call a function per row cost a function call per row read. These rules compare
-- against the caller's workspaces and projects, computed once per statement instead.

CREATE OR REPLACE FUNCTION app_private.member_workspace_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.workspace_id FROM public.workspace_members m
  WHERE m.user_id = auth.uid() AND app_private.is_active_status(m.status)
$$;

CREATE OR REPLACE FUNCTION app_private.accessible_project_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.id FROM public.projects p
  WHERE p.workspace_id IN (SELECT app_private.member_workspace_ids())
$$;

GRANT EXECUTE ON FUNCTION app_private.member_workspace_ids() TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.accessible_project_ids() TO anon, authenticated, service_role;

ALTER POLICY project_action_items_read ON public.project_action_items
  USING (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY project_action_items_insert ON public.project_action_items
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY project_action_items_update ON public.project_action_items
  USING (project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY project_action_items_delete ON public.project_action_items
  USING (project_id IN (SELECT app_private.accessible_project_ids()));

ALTER POLICY programme_states_access ON public.programme_states
  USING (project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY progress_report_drafts_access ON public.progress_report_drafts
  USING (project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY delay_eot_states_access ON public.delay_eot_states
  USING (project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY variation_logs_access ON public.variation_logs
  USING (project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY variation_internal_resource_estimates_access ON public.variation_internal_resource_estimates
  USING (project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY site_visits_access ON public.site_visits
  USING (job_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (job_id IN (SELECT app_private.accessible_project_ids()));
ALTER POLICY project_progress_updates_access ON public.project_progress_updates
  USING (project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids()));

ALTER POLICY workspaces_read ON public.workspaces
  USING (id IN (SELECT app_private.member_workspace_ids()) OR created_by = auth.uid());
ALTER POLICY workspace_members_read ON public.workspace_members
  USING (user_id = auth.uid() OR workspace_id IN (SELECT app_private.member_workspace_ids()));
ALTER POLICY workspace_invitations_read ON public.workspace_invitations
  USING (workspace_id IN (SELECT app_private.member_workspace_ids()));
ALTER POLICY projects_read ON public.projects
  USING (workspace_id IN (SELECT app_private.member_workspace_ids()));
ALTER POLICY project_assignments_read ON public.project_assignments
  USING (workspace_id IN (SELECT app_private.member_workspace_ids()));
ALTER POLICY workspace_branding_read ON public.workspace_branding
  USING (workspace_id IN (SELECT app_private.member_workspace_ids()));
ALTER POLICY company_checklist_templates_read ON public.company_checklist_templates
  USING (workspace_id IN (SELECT app_private.member_workspace_ids()));
