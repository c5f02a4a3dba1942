-- The older one-row-per-item delay register. The application only reads it now: members of a
-- project's workspace read its rows; nothing signed in may write them.
CREATE TABLE IF NOT EXISTS public.delay_logs (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  issue text,
  responsible_party text,
  due_date date,
  status text DEFAULT 'Open',
  impact text,
  created_by uuid,
  created_at timestamptz DEFAULT now()
);
CREATE INDEX IF NOT EXISTS delay_logs_project_created ON public.delay_logs (project_id, created_at DESC);

ALTER TABLE public.delay_logs ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.delay_logs FROM anon, authenticated;
GRANT SELECT ON public.delay_logs TO authenticated;
DROP POLICY IF EXISTS delay_logs_read ON public.delay_logs;
CREATE POLICY delay_logs_read ON public.delay_logs FOR SELECT TO authenticated
  USING (app_private.can_access_project(project_id));
