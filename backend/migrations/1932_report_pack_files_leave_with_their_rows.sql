-- A client report pack's PDFs lie in a public bucket, so they go with the pack: deleting a pack
-- (or one of its file rows, or the project) removes the objects its file rows name. Only objects
-- filed under the pack's own project are touched, whatever path a row was given, and an object
-- another file row still names stays. Without its object row no address reaches the bytes any
-- more, public or signed.

-- The objects `p_paths` of the project's packs, unless a file row other than `p_except_files`
-- still names them.
CREATE OR REPLACE FUNCTION app_private.remove_report_pack_objects(p_project_id uuid, p_paths text[], p_except_files uuid[])
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  DELETE FROM storage.objects o
   WHERE o.bucket_id = 'client-report-packs'
     AND o.name = ANY (p_paths)
     AND app_private.storage_project_id(o.name) = p_project_id
     AND NOT EXISTS (SELECT 1 FROM public.client_report_pack_files f
                      WHERE f.storage_path = o.name AND NOT f.id = ANY (p_except_files))
$$;

-- Before a pack goes its file rows are still there (the cascade removes them afterwards).
CREATE OR REPLACE FUNCTION app_private.report_pack_leaves() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  paths text[];
  files uuid[];
BEGIN
  SELECT array_agg(f.storage_path) FILTER (WHERE f.storage_path IS NOT NULL), array_agg(f.id)
    INTO paths, files
    FROM public.client_report_pack_files f WHERE f.pack_id = OLD.id;
  IF paths IS NOT NULL THEN
    PERFORM app_private.remove_report_pack_objects(OLD.project_id, paths, files);
  END IF;
  RETURN OLD;
END
$$;

-- A file row removed on its own (the clean-up after a failed upload): its pack says which
-- project the object may belong to. Removed with its pack, the pack has already done it.
CREATE OR REPLACE FUNCTION app_private.report_pack_file_leaves() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  pack_project uuid;
BEGIN
  IF OLD.storage_path IS NOT NULL THEN
    SELECT k.project_id INTO pack_project FROM public.client_report_packs k WHERE k.id = OLD.pack_id;
    IF pack_project IS NOT NULL THEN
      PERFORM app_private.remove_report_pack_objects(pack_project, ARRAY[OLD.storage_path], ARRAY[OLD.id]);
    END IF;
  END IF;
  RETURN OLD;
END
$$;

CREATE TRIGGER client_report_packs_objects BEFORE DELETE ON public.client_report_packs
  FOR EACH ROW EXECUTE FUNCTION app_private.report_pack_leaves();
CREATE TRIGGER client_report_pack_files_objects BEFORE DELETE ON public.client_report_pack_files
  FOR EACH ROW EXECUTE FUNCTION app_private.report_pack_file_leaves();

REVOKE ALL ON FUNCTION app_private.remove_report_pack_objects(uuid, text[], uuid[]),
  app_private.report_pack_leaves(), app_private.report_pack_file_leaves() FROM PUBLIC, anon, authenticated;
GRANT EXECUTE ON FUNCTION app_private.report_pack_leaves(), app_private.report_pack_file_leaves()
  TO authenticated, service_role;
