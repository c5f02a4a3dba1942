-- How many live invitations wait for the signed-in account's address in companies it is not an
-- active member of: sign-in tells the person, who accepts through the mailed link. Only a count:
-- the inviting companies stay unnamed to whoever holds the address's account.
CREATE OR REPLACE FUNCTION public.pending_invitation_count() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT count(*)::integer
  FROM public.workspace_invitations i
  JOIN auth.users u ON u.id = auth.uid()
  WHERE i.status = 'pending'
    AND lower(i.invited_email) = lower(u.email)
    AND (i.expires_at IS NULL OR i.expires_at > now())
    AND NOT EXISTS (
      SELECT 1 FROM public.workspace_members m
      WHERE m.workspace_id = i.workspace_id AND m.user_id = u.id AND app_private.is_active_status(m.status))
$$;
REVOKE ALL ON FUNCTION public.pending_invitation_count() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.pending_invitation_count() TO authenticated;
