-- The mails the edge functions send on a caller's behalf (review links, invitations), so that one
-- account, or one recipient, gets only so many an hour. Only the service reads and writes it.
CREATE TABLE IF NOT EXISTS app_private.outgoing_mail_sends (
  id bigserial PRIMARY KEY,
  sender uuid NOT NULL,
  recipient text NOT NULL,
  kind text NOT NULL,
  sent_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS outgoing_mail_sends_sender_idx ON app_private.outgoing_mail_sends (sender, sent_at);
CREATE INDEX IF NOT EXISTS outgoing_mail_sends_recipient_idx ON app_private.outgoing_mail_sends (recipient, sent_at);
REVOKE ALL ON app_private.outgoing_mail_sends FROM PUBLIC, anon, authenticated;
