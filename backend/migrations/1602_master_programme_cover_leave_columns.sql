-- Master programme data kept per company: who covers each project's site on which dates, the
-- leave of people in their roles, and the company's own resource columns with one value per
-- project. Every active member of the workspace reads them; the master programme's editors write
-- cover, columns and values, and managers write leave.

-- Master programme editors: active managers and company admins, and members given the programme
-- right.
CREATE OR REPLACE FUNCTION app_private.can_edit_master_programme(p_workspace_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = auth.uid()
      AND app_private.is_active_status(m.status)
      AND (app_private.is_manager_row(m.company_role, m.role) OR m.can_manage_programme))
$$;

-- A row naming a project stays inside that project's workspace.
CREATE OR REPLACE FUNCTION app_private.project_in_row_workspace() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NEW.workspace_id IS DISTINCT FROM (SELECT workspace_id FROM public.projects WHERE id = NEW.project_id) THEN
    RAISE EXCEPTION 'project % does not belong to workspace %', NEW.project_id, NEW.workspace_id
      USING ERRCODE = '23514';
  END IF;
  RETURN NEW;
END
$$;

-- A value stays inside its column's workspace.
CREATE OR REPLACE FUNCTION app_private.resource_value_column_workspace() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NEW.workspace_id IS DISTINCT FROM (
      SELECT workspace_id FROM public.master_programme_resource_columns WHERE id = NEW.column_id) THEN
    RAISE EXCEPTION 'column % does not belong to workspace %', NEW.column_id, NEW.workspace_id
      USING ERRCODE = '23514';
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION app_private.stamp_created_at() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.created_at := CASE WHEN TG_OP = 'INSERT' THEN now() ELSE OLD.created_at END;
  RETURN NEW;
END
$$;

CREATE TABLE public.project_site_manager_cover (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  manager_name text NOT NULL,
  start_date date NOT NULL,
  end_date date NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX project_site_manager_cover_workspace_idx ON public.project_site_manager_cover (workspace_id, project_id);
CREATE TRIGGER project_site_manager_cover_workspace BEFORE INSERT OR UPDATE ON public.project_site_manager_cover
  FOR EACH ROW EXECUTE FUNCTION app_private.project_in_row_workspace();

CREATE TABLE public.workspace_resource_leave (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  role_key text NOT NULL,
  person_name text NOT NULL,
  start_date date NOT NULL,
  end_date date NOT NULL,
  cover_person_name text,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX workspace_resource_leave_person_idx
  ON public.workspace_resource_leave (workspace_id, role_key, lower(person_name));

CREATE TABLE public.master_programme_resource_columns (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  name text NOT NULL,
  position integer NOT NULL DEFAULT 0,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX master_programme_resource_columns_workspace_idx
  ON public.master_programme_resource_columns (workspace_id, position DESC, created_at DESC);
CREATE TRIGGER master_programme_resource_columns_created BEFORE INSERT OR UPDATE
  ON public.master_programme_resource_columns FOR EACH ROW EXECUTE FUNCTION app_private.stamp_created_at();

-- Values go with their column, so removing a column removes its manual entries too.
CREATE TABLE public.master_programme_resource_values (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  column_id uuid NOT NULL REFERENCES public.master_programme_resource_columns (id) ON DELETE CASCADE,
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  value text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (column_id, project_id)
);
CREATE INDEX master_programme_resource_values_workspace_idx ON public.master_programme_resource_values (workspace_id);
CREATE TRIGGER master_programme_resource_values_project BEFORE INSERT OR UPDATE
  ON public.master_programme_resource_values FOR EACH ROW EXECUTE FUNCTION app_private.project_in_row_workspace();
CREATE TRIGGER master_programme_resource_values_column BEFORE INSERT OR UPDATE
  ON public.master_programme_resource_values FOR EACH ROW EXECUTE FUNCTION app_private.resource_value_column_workspace();
CREATE TRIGGER master_programme_resource_values_touch BEFORE UPDATE ON public.master_programme_resource_values
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();

ALTER TABLE public.project_site_manager_cover ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.workspace_resource_leave ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.master_programme_resource_columns ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.master_programme_resource_values ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.project_site_manager_cover, public.workspace_resource_leave,
  public.master_programme_resource_columns, public.master_programme_resource_values FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.project_site_manager_cover, public.workspace_resource_leave,
  public.master_programme_resource_columns, public.master_programme_resource_values TO authenticated;
GRANT ALL ON public.project_site_manager_cover, public.workspace_resource_leave,
  public.master_programme_resource_columns, public.master_programme_resource_values TO service_role;

CREATE POLICY project_site_manager_cover_read ON public.project_site_manager_cover FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY project_site_manager_cover_write ON public.project_site_manager_cover FOR ALL TO authenticated
  USING (app_private.can_edit_master_programme(workspace_id))
  WITH CHECK (app_private.can_edit_master_programme(workspace_id));

CREATE POLICY workspace_resource_leave_read ON public.workspace_resource_leave FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY workspace_resource_leave_write ON public.workspace_resource_leave FOR ALL TO authenticated
  USING (app_private.is_workspace_manager(workspace_id))
  WITH CHECK (app_private.is_workspace_manager(workspace_id));

CREATE POLICY master_programme_resource_columns_read ON public.master_programme_resource_columns
  FOR SELECT TO authenticated USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY master_programme_resource_columns_write ON public.master_programme_resource_columns
  FOR ALL TO authenticated USING (app_private.can_edit_master_programme(workspace_id))
  WITH CHECK (app_private.can_edit_master_programme(workspace_id));

CREATE POLICY master_programme_resource_values_read ON public.master_programme_resource_values
  FOR SELECT TO authenticated USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY master_programme_resource_values_write ON public.master_programme_resource_values
  FOR ALL TO authenticated USING (app_private.can_edit_master_programme(workspace_id))
  WITH CHECK (app_private.can_edit_master_programme(workspace_id));

-- One project's cover replaced in one transaction, so a failed insert never leaves the project
-- without the cover it had. p_periods: [{"manager_name", "start_date", "end_date"}, ...].
CREATE OR REPLACE FUNCTION public.replace_project_site_manager_cover(p_workspace_id text, p_project_id text,
                                                                    p_periods jsonb)
RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = public, pg_temp AS $$
BEGIN
  -- Refused rather than deleting nothing and reporting success.
  IF NOT app_private.can_edit_master_programme(p_workspace_id::uuid) THEN
    RAISE EXCEPTION 'not allowed to edit site-manager cover' USING ERRCODE = '42501';
  END IF;
  DELETE FROM public.project_site_manager_cover
  WHERE workspace_id = p_workspace_id::uuid AND project_id = p_project_id::uuid;
  INSERT INTO public.project_site_manager_cover (workspace_id, project_id, manager_name, start_date, end_date)
  SELECT p_workspace_id::uuid, p_project_id::uuid, e ->> 'manager_name', (e ->> 'start_date')::date,
         (e ->> 'end_date')::date
  FROM jsonb_array_elements(coalesce(p_periods, '[]'::jsonb)) WITH ORDINALITY AS t (e, n)
  ORDER BY n;
END
$$;

-- One person's leave in one role replaced in one transaction. The name is compared whole and
-- ignoring case, so "%", "_" and "*" match only themselves.
-- p_periods: [{"person_name", "start_date", "end_date", "cover_person_name"}, ...].
CREATE OR REPLACE FUNCTION public.replace_workspace_resource_leave(p_workspace_id text, p_role_key text,
                                                                  p_person_name text, p_periods jsonb)
RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = public, pg_temp AS $$
BEGIN
  IF NOT app_private.is_workspace_manager(p_workspace_id::uuid) THEN
    RAISE EXCEPTION 'not allowed to edit resource leave' USING ERRCODE = '42501';
  END IF;
  DELETE FROM public.workspace_resource_leave
  WHERE workspace_id = p_workspace_id::uuid AND role_key = p_role_key
    AND lower(person_name) = lower(p_person_name);
  INSERT INTO public.workspace_resource_leave (workspace_id, role_key, person_name, start_date, end_date,
                                               cover_person_name)
  SELECT p_workspace_id::uuid, p_role_key, e ->> 'person_name', (e ->> 'start_date')::date,
         (e ->> 'end_date')::date, nullif(e ->> 'cover_person_name', '')
  FROM jsonb_array_elements(coalesce(p_periods, '[]'::jsonb)) WITH ORDINALITY AS t (e, n)
  ORDER BY n;
END
$$;

REVOKE EXECUTE ON FUNCTION public.replace_project_site_manager_cover(text, text, jsonb) FROM anon, public;
REVOKE EXECUTE ON FUNCTION public.replace_workspace_resource_leave(text, text, text, jsonb) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.replace_project_site_manager_cover(text, text, jsonb) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.replace_workspace_resource_leave(text, text, text, jsonb) TO authenticated, service_role;

-- The leave mirror "resource-leave-<workspace id>" belongs to that workspace: its members read
-- it and its managers write it.
CREATE OR REPLACE FUNCTION app_private.can_read_setting(p_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE
    WHEN p_id ~* '^project:[0-9a-f-]{36}:' THEN app_private.can_access_project(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^workspace:[0-9a-f-]{36}:' THEN app_private.is_workspace_member(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^user:[0-9a-f-]{36}:' THEN auth.uid() IS NOT NULL
                                            AND lower(split_part(p_id, ':', 2)) = auth.uid()::text
    WHEN p_id ~* '^resource-leave-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
      THEN app_private.is_workspace_member(substr(p_id, 16)::uuid)
    WHEN p_id LIKE 'resource-leave-%' THEN false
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
    WHEN p_id ~* '^resource-leave-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
      THEN app_private.is_workspace_manager(substr(p_id, 16)::uuid)
    ELSE false
  END
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA app_private TO anon, authenticated, service_role;
