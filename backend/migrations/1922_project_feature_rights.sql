-- The rights to a project's commercial figures, programme, variations and delays, held by the row
-- rules rather than by the application alone. A member holds a right on a project when they are a
-- manager or admin of its company, when their member row carries the company-wide flag
-- (can_view_commercial, can_manage_programme, can_manage_variations, can_manage_delays), or when a
-- live grant on the project carries it (can_view_commercial, can_update_programme,
-- can_manage_variations, can_manage_delays). The rules below are restrictive: they narrow what
-- the tables' own rules (active members of the project's company) already allow.
--
--   commercial   commercial_statements: read and write; the commercial breakdown attachments
--   programme    programme_states, programme_tasks: write
--   variations   variation_logs, variation_internal_resource_estimates: write
--   delays       delay_eot_states: write (delay_logs is read only already)

-- The projects on which the caller holds `p_right`, for the rules below (evaluated once per
-- statement).
CREATE OR REPLACE FUNCTION app_private.right_project_ids(p_right text) RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.id
  FROM public.projects p
  JOIN public.workspace_members m
    ON m.workspace_id = p.workspace_id AND m.user_id = auth.uid() AND app_private.is_active_status(m.status)
  WHERE app_private.is_manager_row(m.company_role, m.role)
     OR CASE p_right
          WHEN 'commercial' THEN m.can_view_commercial
          WHEN 'programme' THEN m.can_manage_programme
          WHEN 'variations' THEN m.can_manage_variations
          WHEN 'delays' THEN m.can_manage_delays
          ELSE false
        END
     OR EXISTS (
          SELECT 1 FROM public.project_assignments a
          WHERE a.project_id = p.id AND a.revoked_at IS NULL AND a.can_view
            AND (a.user_id = auth.uid() OR a.member_id = m.id)
            AND CASE p_right
                  WHEN 'commercial' THEN a.can_view_commercial
                  WHEN 'programme' THEN a.can_update_programme
                  WHEN 'variations' THEN a.can_manage_variations
                  WHEN 'delays' THEN a.can_manage_delays
                  ELSE false
                END)
$$;
REVOKE ALL ON FUNCTION app_private.right_project_ids(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION app_private.right_project_ids(text) TO authenticated, service_role;

-- Commercial statements: only those with the commercial right read or write them (realtime
-- delivers a change only to a subscriber who may read the row, so it follows).
DROP POLICY IF EXISTS commercial_statements_right ON public.commercial_statements;
CREATE POLICY commercial_statements_right ON public.commercial_statements AS RESTRICTIVE FOR ALL TO authenticated
  USING (project_id IN (SELECT app_private.right_project_ids('commercial')))
  WITH CHECK (project_id IN (SELECT app_private.right_project_ids('commercial')));

-- The writes of the programme, variation and delay records; reading stays with the project's
-- members.
DO $$
DECLARE
  target record;
  command text;
BEGIN
  FOR target IN
    SELECT * FROM (VALUES ('programme_states', 'programme'), ('programme_tasks', 'programme'),
                          ('variation_logs', 'variations'), ('variation_internal_resource_estimates', 'variations'),
                          ('delay_eot_states', 'delays')) AS t (table_name, project_right)
  LOOP
    FOREACH command IN ARRAY ARRAY['insert', 'update', 'delete'] LOOP
      EXECUTE format('DROP POLICY IF EXISTS %I ON public.%I', target.table_name || '_' || command || '_right',
                     target.table_name);
      EXECUTE format('CREATE POLICY %I ON public.%I AS RESTRICTIVE FOR %s TO authenticated %s',
                     target.table_name || '_' || command || '_right', target.table_name, upper(command),
                     CASE command
                       WHEN 'insert' THEN format('WITH CHECK (project_id IN (SELECT app_private.right_project_ids(%L)))',
                                                 target.project_right)
                       WHEN 'update' THEN format('USING (project_id IN (SELECT app_private.right_project_ids(%L)))'
                                                 ' WITH CHECK (project_id IN (SELECT app_private.right_project_ids(%L)))',
                                                 target.project_right, target.project_right)
                       ELSE format('USING (project_id IN (SELECT app_private.right_project_ids(%L)))', target.project_right)
                     END);
    END LOOP;
  END LOOP;
END
$$;

-- The commercial breakdown attachments are commercial records too.
DROP POLICY IF EXISTS commercial_attachments_right ON storage.objects;
CREATE POLICY commercial_attachments_right ON storage.objects AS RESTRICTIVE FOR ALL TO authenticated
  USING (bucket_id IS DISTINCT FROM 'commercial-breakdown-attachments'
         OR app_private.storage_project_id(name) IN (SELECT app_private.right_project_ids('commercial')))
  WITH CHECK (bucket_id IS DISTINCT FROM 'commercial-breakdown-attachments'
              OR app_private.storage_project_id(name) IN (SELECT app_private.right_project_ids('commercial')));

-- Completing a project on the client's verbal sign-off changes its status under the same rules as
-- update_project_status: the status update runs with the caller's own rights, so the projects
-- table's row rules and triggers judge it, and only the completion rule's snag and handover
-- checks give way to the recorded sign-off. Recording the sign-off itself (a table no API role
-- writes) is the one privileged step.

-- Records one verbal sign-off of `p_project_id` for request `p_request_id`: 'recorded', or
-- 'repeated' when this request's sign-off of this project is there already; refuses a request id
-- another project's sign-off holds. Who recorded it comes from the token and profile.
CREATE OR REPLACE FUNCTION app_private.record_verbal_signoff(p_project_id uuid, p_client_name text,
                                                             p_client_comment text, p_request_id uuid)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  recorder_name text;
  recorded uuid;
BEGIN
  IF auth.uid() IS NULL OR NOT app_private.is_project_workspace_member(p_project_id) THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  SELECT coalesce(nullif(btrim(p.full_name), ''), nullif(btrim(p.email), ''), nullif(btrim(u.email), ''))
    INTO recorder_name
  FROM auth.users u LEFT JOIN public.profiles p ON p.id = u.id
  WHERE u.id = auth.uid();

  INSERT INTO public.project_completion_signoffs (
    project_id, client_name, client_comment, recorded_at, recorded_by, recorded_by_name, method, request_id)
  VALUES (p_project_id, p_client_name, p_client_comment, now(), auth.uid(), recorder_name, 'verbal', p_request_id)
  ON CONFLICT (request_id) DO NOTHING
  RETURNING id INTO recorded;
  IF recorded IS NOT NULL THEN
    RETURN 'recorded';
  END IF;
  -- Taken meanwhile by a parallel call of the same request, or by another project's request.
  IF EXISTS (SELECT 1 FROM public.project_completion_signoffs s
             WHERE s.request_id = p_request_id AND s.project_id = p_project_id) THEN
    RETURN 'repeated';
  END IF;
  RAISE EXCEPTION 'The sign-off request id is already in use.' USING ERRCODE = '22023';
END
$$;
REVOKE ALL ON FUNCTION app_private.record_verbal_signoff(uuid, text, text, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION app_private.record_verbal_signoff(uuid, text, text, uuid) TO authenticated, service_role;

-- Records the sign-off and completes the project in one transaction, answering the project row.
CREATE OR REPLACE FUNCTION public.complete_project_with_verbal_signoff(
  p_project_id text, p_client_name text, p_client_comment text, p_request_id uuid) RETURNS json
LANGUAGE plpgsql SECURITY INVOKER SET search_path = public, pg_temp AS $$
DECLARE
  target public.projects;
  client_name text := btrim(coalesce(p_client_name, ''));
  client_comment text := btrim(coalesce(p_client_comment, ''));
  completed public.projects;
BEGIN
  IF auth.uid() IS NULL OR p_project_id IS NULL
     OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  -- As the caller: a row lock is granted only on a row the caller's update rules let it change.
  SELECT * INTO target FROM public.projects WHERE id = p_project_id::uuid FOR UPDATE;
  IF target.id IS NULL THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  IF char_length(client_name) < 2 THEN
    RAISE EXCEPTION 'Enter the client name.' USING ERRCODE = '22023';
  END IF;
  IF char_length(client_comment) < 3 THEN
    RAISE EXCEPTION 'Describe the verbal approval.' USING ERRCODE = '22023';
  END IF;
  IF p_request_id IS NULL THEN
    RAISE EXCEPTION 'The sign-off request has no id.' USING ERRCODE = '22023';
  END IF;

  -- A repeated request (its reply was lost) records nothing more.
  IF EXISTS (SELECT 1 FROM public.project_completion_signoffs s
             WHERE s.request_id = p_request_id AND s.project_id = target.id) THEN
    RETURN row_to_json(target);
  END IF;

  IF target.archived_at IS NOT NULL THEN
    RAISE EXCEPTION 'An archived project cannot be completed.' USING ERRCODE = '23514';
  END IF;
  IF target.project_visibility = 'tender_workspace' THEN
    RAISE EXCEPTION 'A tender planning project cannot be completed.' USING ERRCODE = '23514';
  END IF;

  IF app_private.record_verbal_signoff(target.id, client_name, client_comment, p_request_id) = 'repeated' THEN
    SELECT * INTO completed FROM public.projects WHERE id = target.id;
    RETURN row_to_json(completed);
  END IF;

  PERFORM set_config('app.completion_signoff_project', target.id::text, true);
  UPDATE public.projects SET status = 'Completed', status_changed_at = now()
  WHERE id = target.id
  RETURNING * INTO completed;
  PERFORM set_config('app.completion_signoff_project', '', true);
  IF completed.id IS NULL THEN
    -- Refused by the row rules: the sign-off just recorded goes with the failed call.
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  RETURN row_to_json(completed);
END
$$;
REVOKE EXECUTE ON FUNCTION public.complete_project_with_verbal_signoff(text, text, text, uuid) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.complete_project_with_verbal_signoff(text, text, text, uuid) TO authenticated, service_role;
