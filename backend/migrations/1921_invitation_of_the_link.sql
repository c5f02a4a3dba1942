-- Accepting an invitation: opening an invitation's mailed link makes the invitee a member of that
-- invitation's company only. Every other pending invitation to the address stays pending until
-- its own link is opened, so no company enrols someone by riding on another company's mail.
-- Replaces accept_workspace_invitations, which accepted every pending invitation of the address.

DROP FUNCTION IF EXISTS app_private.accept_workspace_invitations(uuid);

-- Makes the account a member of the invitation's workspace with the invited roles and marks the
-- invitation accepted, when it is pending, unexpired and addressed to the account's e-mail.
-- Answers whether it did. Only the auth service calls it.
CREATE OR REPLACE FUNCTION app_private.accept_workspace_invitation(p_user_id uuid, p_invitation_id uuid) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  invitee_email text := (SELECT lower(email) FROM auth.users WHERE id = p_user_id);
  invitation public.workspace_invitations;
BEGIN
  IF invitee_email IS NULL OR p_invitation_id IS NULL THEN
    RETURN false;
  END IF;
  SELECT * INTO invitation FROM public.workspace_invitations
  WHERE id = p_invitation_id AND lower(invited_email) = invitee_email AND status = 'pending'
    AND (expires_at IS NULL OR expires_at > now())
  FOR UPDATE;
  IF invitation.id IS NULL THEN
    RETURN false;
  END IF;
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
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION app_private.accept_workspace_invitation(uuid, uuid) FROM PUBLIC, anon, authenticated;

-- The invitation an address's sign-up waits for (a sign-up with a pending invitation gets no
-- company of its own): the newest pending, unexpired one. Its confirmation link accepts that one.
CREATE OR REPLACE FUNCTION app_private.signup_invitation(p_email text) RETURNS uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT i.id FROM public.workspace_invitations i
  WHERE lower(i.invited_email) = lower(btrim(p_email)) AND i.status = 'pending'
    AND (i.expires_at IS NULL OR i.expires_at > now())
  ORDER BY i.created_at DESC, i.id
  LIMIT 1
$$;
REVOKE ALL ON FUNCTION app_private.signup_invitation(text) FROM PUBLIC, anon, authenticated;
