-- A lead's health-check project: made on the first call and recorded on the lead, so every later or
-- concurrent call (each waits for the lock on the lead) gives the same project. Only the lead's
-- pre-construction team may ask.
CREATE OR REPLACE FUNCTION public.ensure_lead_health_workspace(p_opportunity_id text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  lead record;
  project_id uuid;
BEGIN
  IF p_opportunity_id IS NULL
     OR p_opportunity_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'permission denied: lead not found or not accessible' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO lead FROM public.intelligence_opportunities o WHERE o.id = p_opportunity_id::uuid FOR UPDATE;
  IF NOT FOUND OR NOT app_private.can_manage_preconstruction(lead.workspace_id) THEN
    RAISE EXCEPTION 'permission denied: lead not found or not accessible' USING ERRCODE = '42501';
  END IF;
  IF lead.health_project_id IS NOT NULL
     AND EXISTS (SELECT 1 FROM public.projects p WHERE p.id = lead.health_project_id) THEN
    RETURN lead.health_project_id::text;
  END IF;
  -- The project carries the lead's route and design flag, so its register and health check open as
  -- the lead was set up.
  INSERT INTO public.projects (workspace_id, project_name, project_visibility, status, procurement_route,
                               contractor_design)
  VALUES (lead.workspace_id, coalesce(nullif(btrim(lead.canonical_name), ''), 'Untitled lead'), 'tender_workspace',
          'Planned', coalesce(nullif(btrim(lead.workflow_procurement_route), ''), 'unconfirmed'),
          lead.contractor_design)
  RETURNING id INTO project_id;
  UPDATE public.intelligence_opportunities SET health_project_id = project_id WHERE id = lead.id;
  RETURN project_id::text;
END
$$;
REVOKE EXECUTE ON FUNCTION public.ensure_lead_health_workspace(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.ensure_lead_health_workspace(text) TO authenticated, service_role;
