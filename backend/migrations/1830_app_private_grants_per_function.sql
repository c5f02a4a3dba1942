-- Who may run each helper of app_private is said function by function. 0002, 0003 and 1602 each
-- granted every function of the schema to every API role, and so undid what the migrations
-- between them had revoked (accepting invitations, the sign-up workspace, the completion counts,
-- the check whether an account belongs to another company). From here on a function runs for an
-- API role only when it is granted below: row rules, triggers and the functions' own checks run
-- as the caller and need their helpers, nothing else does. SECURITY DEFINER helpers run what they
-- call as their owner, so only what a caller reaches directly is listed.

DO $$
DECLARE
  helper regprocedure;
BEGIN
  FOR helper IN
    SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE n.nspname = 'app_private' AND p.prokind = 'f'
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, anon, authenticated, service_role', helper);
  END LOOP;
END
$$;

-- Called by row rules (and by the edge functions' checks made as the caller).
GRANT EXECUTE ON FUNCTION
  app_private.is_workspace_member(uuid),
  app_private.is_workspace_admin(uuid),
  app_private.is_workspace_manager(uuid),
  app_private.can_assign_projects(uuid),
  app_private.can_access_project(uuid),
  app_private.project_workspace(uuid),
  app_private.project_in_workspace(uuid, uuid),
  app_private.shares_workspace_with(uuid),
  app_private.can_read_setting(text),
  app_private.can_write_setting(text),
  app_private.member_workspace_ids(),
  app_private.accessible_project_ids(),
  app_private.accessible_client_report_pack_ids(),
  app_private.is_project_workspace_member(uuid),
  app_private.can_edit_master_programme(uuid),
  app_private.storage_project_id(text),
  app_private.is_project_bucket(text),
  app_private.is_admin_row(text, text)
  TO authenticated, service_role;

-- Run as the caller inside those (is_admin_row), inside the assignment audit's trigger
-- (is_active_status) and by the edge functions' checks.
GRANT EXECUTE ON FUNCTION
  app_private.normalise_role(text),
  app_private.is_active_status(text)
  TO authenticated, service_role;

-- A row rule keeps the helpers it calls, whichever migration made it: every app_private function
-- a rule depends on runs for the roles the rule applies to.
DO $$
DECLARE
  used record;
BEGIN
  FOR used IN
    SELECT DISTINCT d.refobjid::regprocedure AS helper,
           (0 = ANY (pol.polroles) OR 'authenticated'::regrole::oid = ANY (pol.polroles)) AS for_authenticated,
           (0 = ANY (pol.polroles) OR 'anon'::regrole::oid = ANY (pol.polroles)) AS for_anon
      FROM pg_depend d
      JOIN pg_policy pol ON pol.oid = d.objid
      JOIN pg_proc p ON p.oid = d.refobjid
      JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE d.classid = 'pg_policy'::regclass AND d.refclassid = 'pg_proc'::regclass AND n.nspname = 'app_private'
  LOOP
    IF used.for_authenticated THEN
      EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO authenticated, service_role', used.helper);
    END IF;
    IF used.for_anon THEN
      EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO anon', used.helper);
    END IF;
  END LOOP;
END
$$;
