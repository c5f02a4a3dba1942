-- Each project's labour model document, one row per project, removed with the project.
-- Active members of the project's workspace read and write it; only the service deletes it.
-- Who saved last is the caller of the write, whatever the request says.
CREATE TABLE public.project_labour_models (
  project_id uuid PRIMARY KEY REFERENCES public.projects (id) ON DELETE CASCADE,
  model_json jsonb,
  updated_at timestamptz NOT NULL DEFAULT now(),
  updated_by uuid,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE OR REPLACE FUNCTION app_private.labour_model_saver() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.updated_by := auth.uid();
  IF TG_OP = 'UPDATE' THEN
    NEW.created_at := OLD.created_at;
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER project_labour_models_saver BEFORE INSERT OR UPDATE ON public.project_labour_models
  FOR EACH ROW EXECUTE FUNCTION app_private.labour_model_saver();

ALTER TABLE public.project_labour_models ENABLE ROW LEVEL SECURITY;
CREATE POLICY project_labour_models_read ON public.project_labour_models FOR SELECT TO authenticated
  USING (app_private.can_access_project(project_id));
CREATE POLICY project_labour_models_insert ON public.project_labour_models FOR INSERT TO authenticated
  WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY project_labour_models_update ON public.project_labour_models FOR UPDATE TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));
REVOKE DELETE ON public.project_labour_models FROM anon, authenticated;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication WHERE pubname = 'supabase_realtime') THEN
    CREATE PUBLICATION supabase_realtime;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_publication_tables
                 WHERE pubname = 'supabase_realtime' AND schemaname = 'public'
                   AND tablename = 'project_labour_models') THEN
    ALTER PUBLICATION supabase_realtime ADD TABLE public.project_labour_models;
  END IF;
END
$$;
