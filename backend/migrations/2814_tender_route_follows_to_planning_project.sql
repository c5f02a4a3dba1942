-- A tender's planning project carries the tender's procurement route and design flag, so its health
-- check and design register open on the route the tender was set up with. The route is chosen on
-- the tender (its route card writes only the tender's two columns), so each save of it brings the
-- project in line, and the project made for a tender (recorded on the tender by the backend, in an
-- update) starts on the tender's route. A project already promoted to delivery keeps its own.
CREATE OR REPLACE FUNCTION app_private.planning_project_follows_tender_route() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  -- Stored as the app reads it: a route name it does not know is an unconfirmed route.
  route text := CASE WHEN NEW.procurement_route IN ('unconfirmed', 'traditional', 'designBuild')
                     THEN NEW.procurement_route ELSE 'unconfirmed' END;
BEGIN
  UPDATE public.projects p SET
    procurement_route = route,
    contractor_design = NEW.contractor_design,
    updated_at = now()
  WHERE p.id = NEW.planning_project_id AND p.project_visibility = 'tender_workspace'
    AND (p.procurement_route IS DISTINCT FROM route OR p.contractor_design IS DISTINCT FROM NEW.contractor_design);
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION app_private.planning_project_follows_tender_route() FROM PUBLIC, anon, authenticated;

CREATE TRIGGER intelligence_tenders_route_to_planning_project
  AFTER UPDATE OF procurement_route, contractor_design, planning_project_id ON public.intelligence_tenders
  FOR EACH ROW WHEN (NEW.planning_project_id IS NOT NULL)
  EXECUTE FUNCTION app_private.planning_project_follows_tender_route();

-- Planning projects made before now stand on the default route; those take their tender's. One
-- whose route or flag was set on the project itself keeps it.
UPDATE public.projects p SET
  procurement_route = CASE WHEN t.procurement_route IN ('traditional', 'designBuild')
                           THEN t.procurement_route ELSE 'unconfirmed' END,
  contractor_design = t.contractor_design,
  updated_at = now()
FROM public.intelligence_tenders t
WHERE t.planning_project_id = p.id AND p.project_visibility = 'tender_workspace'
  AND p.procurement_route = 'unconfirmed' AND NOT p.contractor_design
  AND (t.procurement_route IN ('traditional', 'designBuild') OR t.contractor_design);
