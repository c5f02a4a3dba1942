-- Who created a row is the caller of the insert, whatever the row sent says; later updates keep it.

CREATE OR REPLACE FUNCTION app_private.creator_from_token() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF auth.uid() IS NOT NULL THEN
      NEW.created_by := auth.uid();
    END IF;
  ELSE
    NEW.created_by := OLD.created_by;
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER projects_creator BEFORE INSERT OR UPDATE ON public.projects
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();
CREATE TRIGGER workspaces_creator BEFORE INSERT OR UPDATE ON public.workspaces
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();
CREATE TRIGGER site_visits_creator BEFORE INSERT OR UPDATE ON public.site_visits
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();
CREATE TRIGGER project_progress_updates_creator BEFORE INSERT OR UPDATE ON public.project_progress_updates
  FOR EACH ROW EXECUTE FUNCTION app_private.creator_from_token();
