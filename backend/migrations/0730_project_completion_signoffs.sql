-- A project completed on the client's verbal approval keeps that approval as its completion
-- record. Rows are written only by complete_project_with_verbal_signoff; members of the project's
-- workspace read them.

CREATE TABLE public.project_completion_signoffs (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  client_name text NOT NULL,
  client_comment text NOT NULL,
  recorded_at timestamptz DEFAULT now(),
  recorded_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  recorded_by_name text,
  method text NOT NULL DEFAULT 'verbal',
  -- One request of one dialog: a retry after a lost reply finds its earlier row.
  request_id uuid NOT NULL UNIQUE
);
CREATE INDEX project_completion_signoffs_project_recorded
  ON public.project_completion_signoffs (project_id, recorded_at DESC);

ALTER TABLE public.project_completion_signoffs ENABLE ROW LEVEL SECURITY;
CREATE POLICY project_completion_signoffs_read ON public.project_completion_signoffs FOR SELECT TO authenticated
  USING (app_private.can_access_project(project_id));
REVOKE ALL ON public.project_completion_signoffs FROM anon, authenticated;
GRANT SELECT ON public.project_completion_signoffs TO authenticated;
GRANT ALL ON public.project_completion_signoffs TO service_role;

-- Records the sign-off and completes the project in one transaction, answering the project row.
-- The completion rule of the status trigger is passed on the strength of this sign-off. Who
-- recorded it comes from the caller's token and profile, never from the request.
CREATE OR REPLACE FUNCTION public.complete_project_with_verbal_signoff(
  p_project_id text, p_client_name text, p_client_comment text, p_request_id uuid) RETURNS json
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target public.projects;
  client_name text := btrim(coalesce(p_client_name, ''));
  client_comment text := btrim(coalesce(p_client_comment, ''));
  recorder_name text;
  recorded uuid;
  completed public.projects;
BEGIN
  IF auth.uid() IS NULL OR p_project_id IS NULL
     OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO target FROM public.projects WHERE id = p_project_id::uuid FOR UPDATE;
  -- The same members the projects update rule lets change the row.
  IF target.id IS NULL OR NOT app_private.is_workspace_member(target.workspace_id) THEN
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

  SELECT coalesce(nullif(btrim(p.full_name), ''), nullif(btrim(p.email), ''), nullif(btrim(u.email), ''))
    INTO recorder_name
  FROM auth.users u LEFT JOIN public.profiles p ON p.id = u.id
  WHERE u.id = auth.uid();

  INSERT INTO public.project_completion_signoffs (
    project_id, client_name, client_comment, recorded_at, recorded_by, recorded_by_name, method, request_id)
  VALUES (target.id, client_name, client_comment, now(), auth.uid(), recorder_name, 'verbal', p_request_id)
  ON CONFLICT (request_id) DO NOTHING
  RETURNING id INTO recorded;
  IF recorded IS NULL THEN
    -- Taken meanwhile by a parallel call of the same request, or by another project's request.
    IF EXISTS (SELECT 1 FROM public.project_completion_signoffs s
               WHERE s.request_id = p_request_id AND s.project_id = target.id) THEN
      SELECT * INTO completed FROM public.projects WHERE id = target.id;
      RETURN row_to_json(completed);
    END IF;
    RAISE EXCEPTION 'The sign-off request id is already in use.' USING ERRCODE = '22023';
  END IF;

  PERFORM set_config('app.completion_signoff_project', target.id::text, true);
  UPDATE public.projects SET status = 'Completed', status_changed_at = now()
  WHERE id = target.id
  RETURNING * INTO completed;
  PERFORM set_config('app.completion_signoff_project', '', true);
  RETURN row_to_json(completed);
END
$$;
REVOKE EXECUTE ON FUNCTION public.complete_project_with_verbal_signoff(text, text, text, uuid) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.complete_project_with_verbal_signoff(text, text, text, uuid) TO authenticated, service_role;
