-- The register of issued documents: one row per issued PDF, and the PDFs themselves in bucket
-- "report-exports". An issue is never edited or deleted afterwards, so a device that downloads
-- an original can trust the fingerprint recorded with it: only the row's creator may complete
-- its row (the object path, a fingerprint it did not have yet), nothing else of its identity
-- changes, and stored PDFs are never replaced.

CREATE TABLE public.report_exports (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  -- Not unique: an insert retried after a lost reply adds a second row for the same entry, which
  -- readers fold by this id; a unique key would fail every later retry instead.
  client_entry_id text,
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid NOT NULL,
  report_type text,
  title text,
  reference text,
  issued_to text,
  issued_by text,
  issue_status text,
  revision_reference text,
  revision_series_key text,
  revision_sequence integer,
  supersedes_client_entry_id text,
  period_start timestamptz,
  period_end timestamptz,
  file_name text,
  file_size_bytes bigint,
  file_sha256 text,
  storage_path text,
  generated_at timestamptz NOT NULL DEFAULT now(),
  created_by uuid,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE INDEX report_exports_project_generated_idx ON public.report_exports (project_id, generated_at DESC);

-- The creator comes from the token; the identity of a row, and a fingerprint once recorded, stay
-- as first written. An entry id may still be added to a row written without one.
CREATE OR REPLACE FUNCTION app_private.guard_report_export() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF auth.uid() IS NOT NULL THEN
      NEW.created_by := auth.uid();
    END IF;
    RETURN NEW;
  END IF;
  IF NEW.project_id IS DISTINCT FROM OLD.project_id
     OR NEW.workspace_id IS DISTINCT FROM OLD.workspace_id
     OR NEW.created_by IS DISTINCT FROM OLD.created_by
     OR (OLD.client_entry_id IS NOT NULL AND NEW.client_entry_id IS DISTINCT FROM OLD.client_entry_id)
     OR (OLD.file_sha256 IS NOT NULL AND NEW.file_sha256 IS DISTINCT FROM OLD.file_sha256) THEN
    RAISE EXCEPTION 'An issued document keeps its project, workspace, creator, entry id and fingerprint'
      USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER report_exports_guard BEFORE INSERT OR UPDATE ON public.report_exports
  FOR EACH ROW EXECUTE FUNCTION app_private.guard_report_export();

ALTER TABLE public.report_exports ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.report_exports FROM anon;
REVOKE DELETE, TRUNCATE ON public.report_exports FROM authenticated;

CREATE POLICY report_exports_read ON public.report_exports FOR SELECT TO authenticated
  USING (project_id IN (SELECT app_private.accessible_project_ids()));
CREATE POLICY report_exports_insert ON public.report_exports FOR INSERT TO authenticated
  WITH CHECK (project_id IN (SELECT app_private.accessible_project_ids())
              AND workspace_id = app_private.project_workspace(project_id));
CREATE POLICY report_exports_update ON public.report_exports FOR UPDATE TO authenticated
  USING (created_by = auth.uid() AND project_id IN (SELECT app_private.accessible_project_ids()))
  WITH CHECK (created_by = auth.uid() AND project_id IN (SELECT app_private.accessible_project_ids())
              AND workspace_id = app_private.project_workspace(project_id));

-- Issued PDFs are read and added by the project's members like other project files, but never
-- replaced, and only their uploader removes one (after a failed row write, for instance).
ALTER POLICY project_files_update ON storage.objects
  USING (app_private.is_project_bucket(bucket_id) AND bucket_id <> 'report-exports'
         AND app_private.can_access_project(app_private.storage_project_id(name)))
  WITH CHECK (app_private.is_project_bucket(bucket_id) AND bucket_id <> 'report-exports'
              AND app_private.can_access_project(app_private.storage_project_id(name)));
ALTER POLICY project_files_delete ON storage.objects
  USING (app_private.is_project_bucket(bucket_id) AND bucket_id <> 'report-exports'
         AND app_private.can_access_project(app_private.storage_project_id(name)));
CREATE POLICY report_exports_files_delete ON storage.objects FOR DELETE TO authenticated
  USING (bucket_id = 'report-exports' AND owner = auth.uid()
         AND app_private.can_access_project(app_private.storage_project_id(name)));
