-- Who granted a project's access comes from the token, as the audit's actor does: an insert, and
-- an update that changes the assigner, record the caller's member row of the grant's workspace
-- (none without one), whatever the client sent. An update that leaves the assigner alone (a
-- revoke) keeps it. Calls without a user (the service, the database owner) keep what they wrote.

CREATE OR REPLACE FUNCTION app_private.assignment_assigner() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NOT NULL
     AND (TG_OP = 'INSERT' OR NEW.assigned_by_member_id IS DISTINCT FROM OLD.assigned_by_member_id) THEN
    NEW.assigned_by_member_id := (
      SELECT m.id FROM public.workspace_members m
      WHERE m.workspace_id = NEW.workspace_id AND m.user_id = auth.uid()
      ORDER BY app_private.is_active_status(m.status) DESC, m.created_at DESC LIMIT 1);
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.assignment_assigner() FROM PUBLIC, anon, authenticated, service_role;

CREATE TRIGGER project_assignments_assigner BEFORE INSERT OR UPDATE ON public.project_assignments
  FOR EACH ROW EXECUTE FUNCTION app_private.assignment_assigner();
