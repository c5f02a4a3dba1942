-- Accepting invitations: when an invitee opens the mailed invitation link (which proves the
-- mailbox), each pending, unexpired invitation to that address becomes an active membership with
-- the invited roles, and the invitation is marked accepted. Only the auth service calls it.
CREATE OR REPLACE FUNCTION app_private.accept_workspace_invitations(p_user_id uuid) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  invitee_email text := (SELECT lower(email) FROM auth.users WHERE id = p_user_id);
  invitation record;
  accepted integer := 0;
BEGIN
  IF invitee_email IS NULL THEN
    RETURN 0;
  END IF;
  FOR invitation IN
    SELECT * FROM public.workspace_invitations
    WHERE lower(invited_email) = invitee_email AND status = 'pending'
      AND (expires_at IS NULL OR expires_at > now())
    FOR UPDATE
  LOOP
    IF NOT EXISTS (SELECT 1 FROM public.workspace_members m
                   WHERE m.workspace_id = invitation.workspace_id AND m.user_id = p_user_id
                     AND app_private.is_active_status(m.status)) THEN
      INSERT INTO public.workspace_members (workspace_id, user_id, company_role, access_role, status,
                                            display_name, job_title, contact_phone, invited_email)
      VALUES (invitation.workspace_id, p_user_id, invitation.company_role, invitation.access_role, 'active',
              invitation.display_name, invitation.job_title, invitation.contact_phone, invitee_email);
    END IF;
    UPDATE public.workspace_invitations SET status = 'accepted', accepted_at = now(), updated_at = now()
    WHERE id = invitation.id;
    accepted := accepted + 1;
  END LOOP;
  RETURN accepted;
END
$$;
REVOKE ALL ON FUNCTION app_private.accept_workspace_invitations(uuid) FROM PUBLIC, anon, authenticated;
