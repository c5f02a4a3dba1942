-- Storage buckets and who reaches their objects. Objects of project buckets are named
-- "<project id>/...": a signed-in user reaches them while they may access that project (an active
-- member of its workspace). Training videos are readable by every signed-in user; accounting
-- receipts only by the service role until the operator console adds its own rule.

INSERT INTO storage.buckets (id, name, public) VALUES
  ('project-media', 'project-media', false),
  ('training-videos', 'training-videos', false),
  ('report-exports', 'report-exports', false),
  ('client-report-packs', 'client-report-packs', true),
  ('commercial-breakdown-attachments', 'commercial-breakdown-attachments', false),
  ('project-event-correspondence', 'project-event-correspondence', false),
  ('platform-accounting-receipts', 'platform-accounting-receipts', false)
ON CONFLICT (id) DO NOTHING;

-- The project an object name belongs to, or NULL when its first segment is no project id.
CREATE OR REPLACE FUNCTION app_private.storage_project_id(object_name text) RETURNS uuid
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN split_part(object_name, '/', 1) ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
              THEN split_part(object_name, '/', 1)::uuid END
$$;

CREATE OR REPLACE FUNCTION app_private.is_project_bucket(bucket text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT bucket IN ('project-media', 'report-exports', 'client-report-packs',
                    'commercial-breakdown-attachments', 'project-event-correspondence')
$$;

GRANT EXECUTE ON FUNCTION app_private.storage_project_id(text), app_private.is_project_bucket(text)
  TO anon, authenticated, service_role;

DROP POLICY IF EXISTS project_files_read ON storage.objects;
CREATE POLICY project_files_read ON storage.objects FOR SELECT TO authenticated
  USING (app_private.is_project_bucket(bucket_id)
         AND app_private.can_access_project(app_private.storage_project_id(name)));
DROP POLICY IF EXISTS project_files_insert ON storage.objects;
CREATE POLICY project_files_insert ON storage.objects FOR INSERT TO authenticated
  WITH CHECK (app_private.is_project_bucket(bucket_id)
              AND app_private.can_access_project(app_private.storage_project_id(name)));
DROP POLICY IF EXISTS project_files_update ON storage.objects;
CREATE POLICY project_files_update ON storage.objects FOR UPDATE TO authenticated
  USING (app_private.is_project_bucket(bucket_id)
         AND app_private.can_access_project(app_private.storage_project_id(name)))
  WITH CHECK (app_private.is_project_bucket(bucket_id)
              AND app_private.can_access_project(app_private.storage_project_id(name)));
DROP POLICY IF EXISTS project_files_delete ON storage.objects;
CREATE POLICY project_files_delete ON storage.objects FOR DELETE TO authenticated
  USING (app_private.is_project_bucket(bucket_id)
         AND app_private.can_access_project(app_private.storage_project_id(name)));

DROP POLICY IF EXISTS training_videos_read ON storage.objects;
CREATE POLICY training_videos_read ON storage.objects FOR SELECT TO authenticated
  USING (bucket_id = 'training-videos');
