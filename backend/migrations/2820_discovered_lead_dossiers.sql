-- What an import brought for a discovered lead beyond its lead row: where the lead came from and
-- the dossier facts of the file's columns. One row per lead, gone with the lead.
CREATE TABLE public.intelligence_lead_dossiers (
  opportunity_id uuid PRIMARY KEY REFERENCES public.intelligence_opportunities (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  source_label text NOT NULL CHECK (btrim(source_label) <> '' AND length(source_label) <= 300),
  contact_role text CHECK (length(contact_role) <= 500),
  architect text CHECK (length(architect) <= 500),
  cost_consultant text CHECK (length(cost_consultant) <= 500),
  client_project_manager text CHECK (length(client_project_manager) <= 500),
  procurement_route text CHECK (length(procurement_route) <= 500),
  key_risk text CHECK (length(key_risk) <= 2000),
  delivery_impact text CHECK (length(delivery_impact) <= 2000),
  win_probability integer CHECK (win_probability BETWEEN 0 AND 100),
  created_by uuid REFERENCES auth.users (id) ON DELETE SET NULL DEFAULT auth.uid(),
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX intelligence_lead_dossiers_workspace_idx ON public.intelligence_lead_dossiers (workspace_id);

CREATE TRIGGER intelligence_lead_dossiers_creator BEFORE INSERT OR UPDATE ON public.intelligence_lead_dossiers
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();
CREATE TRIGGER intelligence_lead_dossiers_links BEFORE INSERT OR UPDATE ON public.intelligence_lead_dossiers
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_links_in_workspace('opportunity_id:lead');

ALTER TABLE public.intelligence_lead_dossiers ENABLE ROW LEVEL SECURITY;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.intelligence_lead_dossiers TO authenticated;
CREATE POLICY intelligence_lead_dossiers_team ON public.intelligence_lead_dossiers FOR ALL TO authenticated
  USING (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()))
  WITH CHECK (workspace_id IN (SELECT app_private.preconstruction_workspace_ids()));
SELECT app_private.guard_row_scope('public.intelligence_lead_dossiers');

-- One batch of discovered leads, all or nothing: each lead row (origin "imported", stage
-- "discovered") with its dossier row. A lead whose name and site (case and outer spaces aside)
-- the company already holds is skipped and counted. Runs as the caller, so the row rules judge
-- every row; imports of one company wait for each other, so the same file sent twice at once adds
-- each lead once.
CREATE OR REPLACE FUNCTION public.import_discovered_leads(p_workspace_id uuid, p_source_label text, p_leads jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY INVOKER SET search_path = public, pg_temp AS $$
DECLARE
  lead jsonb;
  lead_name text;
  site text;
  new_id uuid;
  imported jsonb := '[]'::jsonb;
  skipped integer := 0;
BEGIN
  IF p_workspace_id IS NULL OR NOT app_private.can_manage_preconstruction(p_workspace_id) THEN
    RAISE EXCEPTION 'permission denied: leads cannot be imported into this company' USING ERRCODE = '42501';
  END IF;
  IF jsonb_typeof(p_leads) IS DISTINCT FROM 'array' OR jsonb_array_length(p_leads) > 500 THEN
    RAISE EXCEPTION 'p_leads must be an array of at most 500 leads' USING ERRCODE = '22023';
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('import_discovered_leads:' || p_workspace_id::text));
  FOR lead IN SELECT value FROM jsonb_array_elements(p_leads) LOOP
    lead_name := nullif(btrim(lead ->> 'canonical_name'), '');
    IF lead_name IS NULL THEN
      RAISE EXCEPTION 'a discovered lead needs a name' USING ERRCODE = '23514';
    END IF;
    site := coalesce(nullif(btrim(lead ->> 'address'), ''), 'Location to be confirmed');
    IF EXISTS (SELECT 1 FROM public.intelligence_opportunities o
               WHERE o.workspace_id = p_workspace_id
                 AND lower(btrim(o.canonical_name)) = lower(lead_name)
                 AND lower(coalesce(nullif(btrim(o.address), ''), 'Location to be confirmed')) = lower(site)) THEN
      skipped := skipped + 1;
      CONTINUE;
    END IF;
    INSERT INTO public.intelligence_opportunities (
      workspace_id, canonical_name, description, lead_notes, sector, project_type, address, region,
      estimated_value, expected_start, expected_tender_at, stage, origin, lead_status, client_name,
      lead_contact_name, lead_contact_phone, lead_contact_email)
    VALUES (
      p_workspace_id, lead_name, nullif(lead ->> 'notes', ''), nullif(lead ->> 'notes', ''),
      nullif(lead ->> 'sector', ''), nullif(lead ->> 'project_type', ''), nullif(btrim(lead ->> 'address'), ''),
      nullif(lead ->> 'region', ''), (lead ->> 'estimated_value')::double precision,
      (nullif(lead ->> 'expected_start', ''))::date, (nullif(lead ->> 'expected_tender_at', ''))::timestamptz,
      'discovered', 'imported',
      CASE WHEN nullif(btrim(lead ->> 'contact_phone'), '') IS NOT NULL
             OR nullif(btrim(lead ->> 'contact_email'), '') IS NOT NULL
           THEN 'contactable_lead' ELSE 'research_queue' END,
      nullif(lead ->> 'client_name', ''), nullif(lead ->> 'contact_name', ''),
      nullif(lead ->> 'contact_phone', ''), nullif(lead ->> 'contact_email', ''))
    RETURNING id INTO new_id;
    INSERT INTO public.intelligence_lead_dossiers (
      opportunity_id, workspace_id, source_label, contact_role, architect, cost_consultant,
      client_project_manager, procurement_route, key_risk, delivery_impact, win_probability)
    VALUES (
      new_id, p_workspace_id, p_source_label, nullif(lead ->> 'contact_role', ''), nullif(lead ->> 'architect', ''),
      nullif(lead ->> 'cost_consultant', ''), nullif(lead ->> 'client_project_manager', ''),
      nullif(lead ->> 'procurement_route', ''), nullif(lead ->> 'key_risk', ''),
      nullif(lead ->> 'delivery_impact', ''), (lead ->> 'win_probability')::integer);
    imported := imported || to_jsonb(new_id::text);
  END LOOP;
  RETURN jsonb_build_object('imported', imported, 'skipped', skipped);
END
$$;
REVOKE EXECUTE ON FUNCTION public.import_discovered_leads(uuid, text, jsonb) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.import_discovered_leads(uuid, text, jsonb) TO authenticated, service_role;
