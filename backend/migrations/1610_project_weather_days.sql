-- Stored daily weather of a project's site, one row per day, written only by the weather import
-- (as the service). Whoever may read the project reads its days; nothing signed in may write them.
CREATE TABLE IF NOT EXISTS public.project_weather_days (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE CASCADE,
  weather_date date NOT NULL,
  rainfall_mm numeric,
  temperature_min_c numeric,
  temperature_max_c numeric,
  wind_speed_mph numeric,
  wind_gust_mph numeric,
  conditions text,
  source_name text,
  station_name text,
  notes text,
  created_at timestamptz DEFAULT now(),
  updated_at timestamptz DEFAULT now()
);
CREATE INDEX IF NOT EXISTS project_weather_days_project_date ON public.project_weather_days (project_id, weather_date);

ALTER TABLE public.project_weather_days ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.project_weather_days FROM anon, authenticated;
GRANT SELECT ON public.project_weather_days TO authenticated;
DROP POLICY IF EXISTS project_weather_days_read ON public.project_weather_days;
CREATE POLICY project_weather_days_read ON public.project_weather_days FOR SELECT TO authenticated
  USING (app_private.can_access_project(project_id));
