-- A project's health checks are site records any member of its company may read, but only those
-- who may edit the project's actions (can_edit_project_feature with 'actions': the company's
-- managers and the project's assigned editors) may add, change or delete them. The health check
-- page writes these rows directly, so the rule lives here rather than in the page: a row tagged
-- "project-health-check" before or after the write needs the right; other site records keep the
-- workspace rules of 0005.

CREATE OR REPLACE FUNCTION app_private.may_write_health_check(p_project_id uuid, p_tags text[])
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT NOT (coalesce(p_tags, '{}') @> ARRAY['project-health-check'])
      OR public.can_edit_project_feature(p_project_id::text, 'actions')
$$;
REVOKE ALL ON FUNCTION app_private.may_write_health_check(uuid, text[]) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION app_private.may_write_health_check(uuid, text[]) TO authenticated, service_role;

DROP POLICY IF EXISTS project_action_items_health_insert ON public.project_action_items;
CREATE POLICY project_action_items_health_insert ON public.project_action_items AS RESTRICTIVE FOR INSERT
  TO authenticated
  WITH CHECK (app_private.may_write_health_check(project_id, tags));
DROP POLICY IF EXISTS project_action_items_health_update ON public.project_action_items;
CREATE POLICY project_action_items_health_update ON public.project_action_items AS RESTRICTIVE FOR UPDATE
  TO authenticated
  USING (app_private.may_write_health_check(project_id, tags))
  WITH CHECK (app_private.may_write_health_check(project_id, tags));
DROP POLICY IF EXISTS project_action_items_health_delete ON public.project_action_items;
CREATE POLICY project_action_items_health_delete ON public.project_action_items AS RESTRICTIVE FOR DELETE
  TO authenticated
  USING (app_private.may_write_health_check(project_id, tags));
