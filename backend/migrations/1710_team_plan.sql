-- The team plan of a workspace: one row holding every week's assignments, the site resources kept
-- only on the team plan and the standard shift hours, streamed to every open view; and the record
-- of each published week, written only by publish_team_plan, which also notifies the managers.

CREATE TABLE public.workspace_team_sheet_states (
  workspace_id uuid PRIMARY KEY REFERENCES public.workspaces (id) ON DELETE CASCADE,
  assignments_json jsonb,
  operatives_json jsonb,
  hours_json jsonb,
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp(),
  updated_by uuid REFERENCES auth.users (id) ON DELETE SET NULL
);

-- Saves compare updated_at before they write, so it must be the server's and change on every
-- write, even two in one transaction; the writer is whoever is signed in, whatever the body says.
CREATE OR REPLACE FUNCTION app_private.stamp_team_sheet_write() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.updated_at := clock_timestamp();
  NEW.updated_by := auth.uid();
  RETURN NEW;
END
$$;
CREATE TRIGGER workspace_team_sheet_states_stamp BEFORE INSERT OR UPDATE ON public.workspace_team_sheet_states
  FOR EACH ROW EXECUTE FUNCTION app_private.stamp_team_sheet_write();

ALTER TABLE public.workspace_team_sheet_states ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.workspace_team_sheet_states FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE ON public.workspace_team_sheet_states TO authenticated;
DROP POLICY IF EXISTS workspace_team_sheet_states_read ON public.workspace_team_sheet_states;
CREATE POLICY workspace_team_sheet_states_read ON public.workspace_team_sheet_states FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
DROP POLICY IF EXISTS workspace_team_sheet_states_insert ON public.workspace_team_sheet_states;
CREATE POLICY workspace_team_sheet_states_insert ON public.workspace_team_sheet_states FOR INSERT TO authenticated
  WITH CHECK (app_private.is_workspace_manager(workspace_id));
DROP POLICY IF EXISTS workspace_team_sheet_states_update ON public.workspace_team_sheet_states;
CREATE POLICY workspace_team_sheet_states_update ON public.workspace_team_sheet_states FOR UPDATE TO authenticated
  USING (app_private.is_workspace_manager(workspace_id))
  WITH CHECK (app_private.is_workspace_manager(workspace_id));

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication WHERE pubname = 'supabase_realtime') THEN
    CREATE PUBLICATION supabase_realtime;
  END IF;
END
$$;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication_tables
                 WHERE pubname = 'supabase_realtime' AND schemaname = 'public'
                   AND tablename = 'workspace_team_sheet_states') THEN
    ALTER PUBLICATION supabase_realtime ADD TABLE public.workspace_team_sheet_states;
  END IF;
END
$$;

CREATE TABLE public.team_plan_publications (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  week_start date NOT NULL,
  revision integer NOT NULL DEFAULT 1,
  published_at timestamptz NOT NULL DEFAULT now(),
  published_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  content_hash text NOT NULL,
  UNIQUE (workspace_id, week_start)
);

ALTER TABLE public.team_plan_publications ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.team_plan_publications FROM anon, authenticated;
GRANT SELECT ON public.team_plan_publications TO authenticated;
DROP POLICY IF EXISTS team_plan_publications_read ON public.team_plan_publications;
CREATE POLICY team_plan_publications_read ON public.team_plan_publications FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));

-- Publishes one week: records it (a new revision only when the week's stored records changed
-- since the last publication) and, when it did, notifies the workspace's managers, admins and
-- site managers.
CREATE OR REPLACE FUNCTION public.publish_team_plan(p_workspace_id text, p_week_start text) RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_workspace uuid;
  v_week date;
  v_hash text;
  v_revision integer;
  v_stored_hash text;
  v_notified integer;
BEGIN
  BEGIN
    v_workspace := p_workspace_id::uuid;
  EXCEPTION WHEN invalid_text_representation THEN
    RAISE EXCEPTION 'only a manager or admin of the workspace may publish its team plan' USING ERRCODE = '42501';
  END;
  IF NOT app_private.is_workspace_manager(v_workspace) THEN
    RAISE EXCEPTION 'only a manager or admin of the workspace may publish its team plan' USING ERRCODE = '42501';
  END IF;

  IF p_week_start IS NULL OR p_week_start !~ '^\d{4}-\d{2}-\d{2}$' THEN
    RAISE EXCEPTION 'week % is not a yyyy-MM-dd date', p_week_start USING ERRCODE = '22023';
  END IF;
  BEGIN
    v_week := p_week_start::date;
  EXCEPTION WHEN others THEN
    RAISE EXCEPTION 'week % is not a date', p_week_start USING ERRCODE = '22023';
  END;
  IF to_char(v_week, 'YYYY-MM-DD') <> p_week_start OR extract(isodow FROM v_week) <> 1 THEN
    RAISE EXCEPTION 'week % does not start on a Monday', p_week_start USING ERRCODE = '22023';
  END IF;

  -- The week's records in stored order; a record's week is the date part of its weekStart.
  SELECT md5(coalesce(jsonb_agg(record ORDER BY position)::text, '[]'))
    INTO v_hash
    FROM public.workspace_team_sheet_states s,
         jsonb_array_elements(CASE WHEN jsonb_typeof(s.assignments_json) = 'array'
                                   THEN s.assignments_json ELSE '[]'::jsonb END)
           WITH ORDINALITY AS stored (record, position)
   WHERE s.workspace_id = v_workspace
     AND jsonb_typeof(record) = 'object'
     AND left(record ->> 'weekStart', 10) = p_week_start;
  v_hash := coalesce(v_hash, md5('[]'));

  INSERT INTO public.team_plan_publications (workspace_id, week_start, revision, published_by, content_hash)
  VALUES (v_workspace, v_week, 1, auth.uid(), v_hash)
  ON CONFLICT (workspace_id, week_start) DO NOTHING
  RETURNING revision INTO v_revision;

  IF v_revision IS NULL THEN
    SELECT revision, content_hash INTO v_revision, v_stored_hash
      FROM public.team_plan_publications
     WHERE workspace_id = v_workspace AND week_start = v_week
       FOR UPDATE;
    IF v_stored_hash = v_hash THEN
      RETURN jsonb_build_object('published', false, 'notified', 0);
    END IF;
    v_revision := v_revision + 1;
    UPDATE public.team_plan_publications
       SET revision = v_revision, published_at = now(), published_by = auth.uid(), content_hash = v_hash
     WHERE workspace_id = v_workspace AND week_start = v_week;
  END IF;

  INSERT INTO public.user_notifications (recipient_id, workspace_id, kind, title, body, week_start)
  SELECT DISTINCT m.user_id, v_workspace, 'team_plan',
         CASE WHEN v_revision > 1 THEN 'Team Plan updated' ELSE 'Team Plan published' END,
         'The Team Plan for the week commencing ' || to_char(v_week, 'DD Mon YYYY') || ' is ready.',
         v_week
    FROM public.workspace_members m
   WHERE m.workspace_id = v_workspace
     AND app_private.is_active_status(m.status)
     AND (app_private.is_manager_row(m.company_role, m.role)
          OR app_private.normalise_role(m.access_role) = 'site_manager');
  GET DIAGNOSTICS v_notified = ROW_COUNT;

  RETURN jsonb_build_object('published', true, 'notified', v_notified, 'revision', v_revision);
END
$$;
REVOKE ALL ON FUNCTION public.publish_team_plan(text, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.publish_team_plan(text, text) TO authenticated;
