-- The status and note a user sets by hand on one workflow step of a tender. The tender's
-- workflow_exceptions map holds other features' keys too, so only the step's two keys change, under
-- the row's lock so two saves of different steps both stay. The pre-construction team sets any
-- step; the design steps ("design:...") may also be set by whoever edits the design records of the
-- tender's planning project.
CREATE OR REPLACE FUNCTION public.set_tender_workflow_step(p_tender_id text, p_step text, p_status text,
                                                           p_note text DEFAULT '') RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target_id uuid;
  target_workspace uuid;
  target_planning uuid;
  note text := coalesce(p_note, '');
BEGIN
  IF p_status IS NULL OR p_status NOT IN ('open', 'na', 'completed') THEN
    RAISE EXCEPTION 'status must be open, na or completed' USING ERRCODE = '22023';
  END IF;
  IF p_step IS NULL OR btrim(p_step) = '' THEN
    RAISE EXCEPTION 'a workflow step is required' USING ERRCODE = '22023';
  END IF;
  IF char_length(note) > 4000 THEN
    RAISE EXCEPTION 'the note is longer than 4000 characters' USING ERRCODE = '22023';
  END IF;
  IF auth.uid() IS NULL OR p_tender_id IS NULL OR p_tender_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'permission denied: tender not found or not accessible' USING ERRCODE = '42501';
  END IF;

  SELECT t.id, t.workspace_id, t.planning_project_id INTO target_id, target_workspace, target_planning
  FROM public.intelligence_tenders t WHERE t.id = p_tender_id::uuid FOR UPDATE;
  IF target_id IS NULL
     OR NOT (app_private.can_manage_preconstruction(target_workspace)
             OR (left(p_step, 7) = 'design:' AND target_planning IS NOT NULL
                 AND public.can_edit_project_feature(target_planning::text, 'design'))) THEN
    RAISE EXCEPTION 'permission denied: tender not found or not accessible' USING ERRCODE = '42501';
  END IF;

  UPDATE public.intelligence_tenders
  SET workflow_exceptions = coalesce(workflow_exceptions, '{}'::jsonb)
                            || jsonb_build_object('step:' || p_step || ':status', p_status,
                                                  'step:' || p_step || ':note', note)
  WHERE id = target_id;
END
$$;

REVOKE EXECUTE ON FUNCTION public.set_tender_workflow_step(text, text, text, text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.set_tender_workflow_step(text, text, text, text) TO authenticated, service_role;
