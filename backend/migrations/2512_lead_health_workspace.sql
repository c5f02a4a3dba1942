-- The project that holds a lead's health check, made on the first call and kept on the lead: later
-- or concurrent calls wait for the lock on the lead and then find the project the first recorded.
CREATE OR REPLACE FUNCTION public.ensure_lead_health_workspace(p_opportunity_id text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  lead public.intelligence_opportunities;
  route text;
  project_id uuid;
BEGIN
  IF p_opportunity_id IS NULL
     OR p_opportunity_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'permission denied: lead not found or not accessible' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO lead FROM public.intelligence_opportunities o WHERE o.id = p_opportunity_id::uuid FOR UPDATE;
  IF lead.id IS NULL OR NOT app_private.can_manage_preconstruction(lead.workspace_id) THEN
    RAISE EXCEPTION 'permission denied: lead not found or not accessible' USING ERRCODE = '42501';
  END IF;
  IF lead.health_project_id IS NOT NULL THEN
    RETURN lead.health_project_id::text;
  END IF;
  route := CASE WHEN lead.workflow_procurement_route IN ('unconfirmed', 'traditional', 'designBuild')
                THEN lead.workflow_procurement_route ELSE 'unconfirmed' END;
  INSERT INTO public.projects (workspace_id, project_name, project_visibility, status, procurement_route,
                               contractor_design)
  VALUES (lead.workspace_id, coalesce(nullif(btrim(lead.canonical_name), ''), 'Untitled lead'), 'tender_workspace',
          'Planned', route, lead.contractor_design)
  RETURNING id INTO project_id;
  UPDATE public.intelligence_opportunities SET health_project_id = project_id WHERE id = lead.id;
  RETURN project_id::text;
END
$$;
REVOKE EXECUTE ON FUNCTION public.ensure_lead_health_workspace(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.ensure_lead_health_workspace(text) TO authenticated, service_role;
