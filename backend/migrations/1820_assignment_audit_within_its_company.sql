-- An assignment audit row names a project of its own company or none. Before, a company's
-- assigner could write rows naming any project: the row was kept when that project existed and
-- refused by the foreign key when it did not, which told whether another company's project
-- existed. Now both are refused alike by the row rule, before the key is looked at.

CREATE OR REPLACE FUNCTION app_private.project_in_workspace(p_project_id uuid, p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.projects p WHERE p.id = p_project_id AND p.workspace_id = p_workspace_id)
$$;
REVOKE ALL ON FUNCTION app_private.project_in_workspace(uuid, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION app_private.project_in_workspace(uuid, uuid) TO authenticated, service_role;

ALTER POLICY project_assignment_audit_insert ON public.project_assignment_audit
  WITH CHECK (app_private.can_assign_projects(workspace_id)
              AND (project_id IS NULL OR app_private.project_in_workspace(project_id, workspace_id)));
