-- A deletion request filed over the API is a new request: who resolved it, when and with what
-- note are the operator's to set later, and when it was asked for is the server's clock, whatever
-- the body named. Inserts as the service itself (the operator's tools, tests) keep their values.
CREATE OR REPLACE FUNCTION app_private.account_deletion_request_filed() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF current_user IN ('anon', 'authenticated') THEN
    NEW.created_at := now();
    NEW.requested_at := now();
    NEW.resolved_at := NULL;
    NEW.resolved_by := NULL;
    NEW.resolution_note := NULL;
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.account_deletion_request_filed() FROM PUBLIC, anon, authenticated, service_role;
DROP TRIGGER IF EXISTS account_deletion_requests_filed ON public.account_deletion_requests;
CREATE TRIGGER account_deletion_requests_filed BEFORE INSERT ON public.account_deletion_requests
  FOR EACH ROW EXECUTE FUNCTION app_private.account_deletion_request_filed();
