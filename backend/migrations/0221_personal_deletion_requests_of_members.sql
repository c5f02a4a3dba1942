-- A member who is no company admin may ask for the deletion of their own account while naming
-- the workspace they work in; only the company workspace's deletion needs its admin.
ALTER POLICY account_deletion_requests_insert ON public.account_deletion_requests
  WITH CHECK (user_id = auth.uid() AND status = 'pending'
              AND (workspace_id IS NULL
                   OR (scope = 'personal_account' AND app_private.is_workspace_member(workspace_id))
                   OR app_private.is_workspace_admin(workspace_id)));
