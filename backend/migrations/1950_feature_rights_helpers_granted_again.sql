-- A database that had the project feature rights (1922) before the per-function grants (1830)
-- arrived ran 1830 last, and its revocation took away the two helpers 1922 grants. Granting them
-- again changes nothing where the migrations ran in their order.
GRANT EXECUTE ON FUNCTION app_private.right_project_ids(text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.record_verbal_signoff(uuid, text, text, uuid) TO authenticated, service_role;
