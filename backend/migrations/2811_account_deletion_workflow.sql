-- The operator works account deletion requests through their workflow. Only platform admins change
-- a request, and only its status and resolution: who closed it and when come from the caller's
-- token and the server's clock, never from the request body.

CREATE POLICY account_deletion_requests_platform_admin_update ON public.account_deletion_requests
  FOR UPDATE TO authenticated
  USING ((SELECT app_private.is_platform_admin()))
  WITH CHECK ((SELECT app_private.is_platform_admin()));

CREATE OR REPLACE FUNCTION app_private.account_deletion_request_workflow() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  closing boolean;
BEGIN
  -- A deleted workspace or resolver account clears its column through the foreign key's own
  -- update (run from the key's trigger); that is no workflow step and must go through.
  IF pg_trigger_depth() > 1 THEN
    RETURN NEW;
  END IF;
  IF NEW.status IS NULL
     OR NEW.status NOT IN ('pending', 'identity_check', 'scheduled', 'completed', 'declined', 'cancelled') THEN
    RAISE EXCEPTION 'Unknown account deletion request status.' USING ERRCODE = '23514';
  END IF;
  closing := NEW.status IN ('completed', 'declined', 'cancelled');
  -- Every other column stays as stored, whatever the body named.
  NEW := jsonb_populate_record(OLD, jsonb_build_object(
           'status', NEW.status,
           'resolution_note', NEW.resolution_note,
           'resolved_at', CASE WHEN closing THEN now() END,
           'resolved_by', CASE WHEN closing THEN auth.uid() END));
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.account_deletion_request_workflow() FROM PUBLIC, anon, authenticated, service_role;

DROP TRIGGER IF EXISTS account_deletion_requests_workflow ON public.account_deletion_requests;
CREATE TRIGGER account_deletion_requests_workflow BEFORE UPDATE ON public.account_deletion_requests
  FOR EACH ROW EXECUTE FUNCTION app_private.account_deletion_request_workflow();
