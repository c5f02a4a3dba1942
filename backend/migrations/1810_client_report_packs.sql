-- Client report packs: the PDFs of one site visit published behind a share token, so a client
-- can read them without an account. Members of the project's workspace create packs (and remove
-- one whose upload failed); nobody changes a pack afterwards. A client reaches a pack only
-- through client_report_pack_for_token and the public object addresses it lists.

CREATE TABLE public.client_report_packs (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  -- Two v4 UUIDs from the server's strong random source: 244 random bits, no extension needed.
  share_token text NOT NULL UNIQUE DEFAULT replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL,
  site_report_id text,
  title text,
  week_label text,
  selected_reports jsonb NOT NULL DEFAULT '[]'::jsonb,
  created_by uuid,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE INDEX client_report_packs_project_idx ON public.client_report_packs (project_id);

CREATE TABLE public.client_report_pack_files (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  pack_id uuid NOT NULL REFERENCES public.client_report_packs (id) ON DELETE CASCADE,
  report_key text,
  title text,
  file_name text,
  storage_path text,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE INDEX client_report_pack_files_pack_idx ON public.client_report_pack_files (pack_id);

-- The token, id, creator and time are the backend's: whatever a client sends for them is
-- replaced, so a link can never be chosen (or guessed from) the client's side.
CREATE OR REPLACE FUNCTION app_private.assign_client_report_pack_identity() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.id := gen_random_uuid();
  NEW.share_token := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
  NEW.created_by := auth.uid();
  NEW.created_at := now();
  RETURN NEW;
END
$$;

CREATE TRIGGER client_report_packs_identity BEFORE INSERT ON public.client_report_packs
  FOR EACH ROW EXECUTE FUNCTION app_private.assign_client_report_pack_identity();

ALTER TABLE public.client_report_packs ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.client_report_pack_files ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.client_report_packs, public.client_report_pack_files FROM anon;
REVOKE UPDATE, TRUNCATE ON public.client_report_packs, public.client_report_pack_files FROM authenticated;

CREATE POLICY client_report_packs_read ON public.client_report_packs FOR SELECT TO authenticated
  USING (project_id IN (SELECT app_private.accessible_project_ids()));
CREATE POLICY client_report_packs_insert ON public.client_report_packs FOR INSERT TO authenticated
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids())
              AND workspace_id = app_private.project_workspace(project_id));
CREATE POLICY client_report_packs_delete ON public.client_report_packs FOR DELETE TO authenticated
  USING (project_id IN (SELECT app_private.accessible_project_ids()));

-- The packs the caller may reach, for the file rows' rules (evaluated once per statement).
CREATE OR REPLACE FUNCTION app_private.accessible_client_report_pack_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT k.id FROM public.client_report_packs k
  WHERE k.project_id IN (SELECT app_private.accessible_project_ids())
$$;
REVOKE ALL ON FUNCTION app_private.accessible_client_report_pack_ids() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION app_private.accessible_client_report_pack_ids() TO authenticated, service_role;

CREATE POLICY client_report_pack_files_read ON public.client_report_pack_files FOR SELECT TO authenticated
  USING (pack_id IN (SELECT app_private.accessible_client_report_pack_ids()));
CREATE POLICY client_report_pack_files_insert ON public.client_report_pack_files FOR INSERT TO authenticated
  WITH CHECK (pack_id IN (SELECT app_private.accessible_client_report_pack_ids()));
CREATE POLICY client_report_pack_files_delete ON public.client_report_pack_files FOR DELETE TO authenticated
  USING (pack_id IN (SELECT app_private.accessible_client_report_pack_ids()));

-- What the public pack page shows for a token: {} for a token nobody issued. Files come in the
-- order of the pack's selected reports, then as written.
CREATE OR REPLACE FUNCTION public.client_report_pack_for_token(p_token text) RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce((
    SELECT jsonb_build_object(
             'title', k.title,
             'week_label', k.week_label,
             'project_name', p.project_name,
             'site_address', p.site_address,
             'created_at', k.created_at,
             'files', coalesce((
               SELECT jsonb_agg(jsonb_build_object('report_key', f.report_key, 'title', f.title,
                                                   'file_name', f.file_name, 'storage_path', f.storage_path)
                                ORDER BY (SELECT min(s.position) FROM jsonb_array_elements_text(k.selected_reports)
                                            WITH ORDINALITY AS s(report_key, position)
                                          WHERE s.report_key = f.report_key) NULLS LAST,
                                         f.created_at, f.id)
               FROM public.client_report_pack_files f WHERE f.pack_id = k.id), '[]'::jsonb))
    FROM public.client_report_packs k
    JOIN public.projects p ON p.id = k.project_id
    WHERE p_token IS NOT NULL AND k.share_token = p_token), '{}'::jsonb)
$$;
REVOKE ALL ON FUNCTION public.client_report_pack_for_token(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.client_report_pack_for_token(text) TO anon, authenticated, service_role;
