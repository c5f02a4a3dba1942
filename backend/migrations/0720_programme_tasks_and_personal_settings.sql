-- Programme activities of a project as rows. The application reads them and shifts their dates;
-- rows come in and go only through the service.
CREATE TABLE public.programme_tasks (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE CASCADE,
  task_name text NOT NULL,
  task_type text NOT NULL DEFAULT 'task',
  planned_progress_percentage integer,
  summary_section text,
  section_order integer,
  trade text,
  bar_color text,
  bar_pattern text,
  start_date date,
  end_date date,
  baseline_start_date date,
  baseline_end_date date,
  segments jsonb,
  dependencies jsonb,
  predecessor_ids text[],
  is_critical boolean NOT NULL DEFAULT false,
  progress_percentage integer NOT NULL DEFAULT 0,
  status text NOT NULL DEFAULT 'not_started',
  notes text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz DEFAULT now()
);
CREATE INDEX programme_tasks_project_idx ON public.programme_tasks (project_id);

-- Membership of the project's own workspace, whatever the caller may see of the projects table.
CREATE OR REPLACE FUNCTION app_private.is_project_workspace_member(p_project_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.projects p
    WHERE p.id = p_project_id AND app_private.is_workspace_member(p.workspace_id))
$$;
GRANT EXECUTE ON FUNCTION app_private.is_project_workspace_member(uuid) TO authenticated, service_role;

ALTER TABLE public.programme_tasks ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.programme_tasks FROM anon, authenticated;
GRANT SELECT ON public.programme_tasks TO authenticated;
GRANT UPDATE (start_date, end_date, baseline_start_date, baseline_end_date, updated_at)
  ON public.programme_tasks TO authenticated;
GRANT ALL ON public.programme_tasks TO service_role;
CREATE POLICY programme_tasks_read ON public.programme_tasks FOR SELECT TO authenticated
  USING (app_private.is_project_workspace_member(project_id));
CREATE POLICY programme_tasks_update ON public.programme_tasks FOR UPDATE TO authenticated
  USING (app_private.is_project_workspace_member(project_id))
  WITH CHECK (app_private.is_project_workspace_member(project_id));

-- Personal settings "user:<user id>:<name>": only that user reads and writes them.
CREATE OR REPLACE FUNCTION app_private.can_read_setting(p_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE
    WHEN p_id ~* '^project:[0-9a-f-]{36}:' THEN app_private.can_access_project(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^workspace:[0-9a-f-]{36}:' THEN app_private.is_workspace_member(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^user:[0-9a-f-]{36}:' THEN auth.uid() IS NOT NULL
                                            AND lower(split_part(p_id, ':', 2)) = auth.uid()::text
    WHEN p_id LIKE '%:%' THEN false
    ELSE true
  END
$$;

CREATE OR REPLACE FUNCTION app_private.can_write_setting(p_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE
    WHEN p_id ~* '^project:[0-9a-f-]{36}:' THEN app_private.can_access_project(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^workspace:[0-9a-f-]{36}:' THEN app_private.is_workspace_admin(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^user:[0-9a-f-]{36}:' THEN auth.uid() IS NOT NULL
                                            AND lower(split_part(p_id, ':', 2)) = auth.uid()::text
    ELSE false
  END
$$;
