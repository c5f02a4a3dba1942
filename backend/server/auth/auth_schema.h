#pragma once

namespace corvane::backend::auth {

// The local auth service's own bookkeeping: sessions, refresh tokens (stored as SHA-256 hashes,
// never in clear), one-time mail links and PKCE codes. It lives in corvane_internal, which no API
// role can reach, and is created idempotently at every start; a hosted project keeps the same
// facts in its own auth service, so none of it belongs in the migrations.
inline constexpr char kAuthSchemaSql[] = R"SQL(
CREATE SCHEMA IF NOT EXISTS corvane_internal;
REVOKE ALL ON SCHEMA corvane_internal FROM PUBLIC;

CREATE TABLE IF NOT EXISTS corvane_internal.auth_sessions (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  method text NOT NULL DEFAULT 'password',
  created_at timestamptz NOT NULL DEFAULT now(),
  refreshed_at timestamptz,
  revoked_at timestamptz
);
CREATE INDEX IF NOT EXISTS auth_sessions_user_idx ON corvane_internal.auth_sessions (user_id);

CREATE TABLE IF NOT EXISTS corvane_internal.auth_refresh_tokens (
  token_hash text PRIMARY KEY,
  session_id uuid NOT NULL REFERENCES corvane_internal.auth_sessions (id) ON DELETE CASCADE,
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now(),
  used_at timestamptz
);
CREATE INDEX IF NOT EXISTS auth_refresh_tokens_session_idx ON corvane_internal.auth_refresh_tokens (session_id);
-- The token a refresh issued in exchange for this one: its hash, and the token itself sealed with
-- a key only this token's holder can derive, so a retry of the same refresh can be answered with
-- it and the stored row alone never yields a usable token.
ALTER TABLE corvane_internal.auth_refresh_tokens ADD COLUMN IF NOT EXISTS successor_hash text;
ALTER TABLE corvane_internal.auth_refresh_tokens ADD COLUMN IF NOT EXISTS successor_sealed text;

CREATE TABLE IF NOT EXISTS corvane_internal.auth_links (
  token_hash text PRIMARY KEY,
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  kind text NOT NULL,
  redirect_to text,
  code_challenge text,
  code_challenge_method text,
  created_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL,
  used_at timestamptz
);
CREATE INDEX IF NOT EXISTS auth_links_user_idx ON corvane_internal.auth_links (user_id, kind);
-- The workspace invitation an invitation link (or an invited address's sign-up link) accepts.
ALTER TABLE corvane_internal.auth_links ADD COLUMN IF NOT EXISTS invitation_id uuid;

CREATE TABLE IF NOT EXISTS corvane_internal.auth_pkce_codes (
  code_hash text PRIMARY KEY,
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  kind text NOT NULL,
  code_challenge text NOT NULL,
  code_challenge_method text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL,
  used_at timestamptz
);

-- Addresses an account has proven by opening a mailed link. A local sign-up is confirmed at once
-- without one, so a confirmed address alone does not show that the account's holder owns it.
CREATE TABLE IF NOT EXISTS corvane_internal.auth_mailbox_proofs (
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  email text NOT NULL,
  proven_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, email)
);

-- Accounts handed to their address's owner by a mailed link: the password is gone until the
-- owner sets one, and an invitation handed over that way is accepted only then.
CREATE TABLE IF NOT EXISTS corvane_internal.auth_password_required (
  user_id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
  kind text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
-- The invitations whose links were opened meanwhile, accepted once the password is set.
ALTER TABLE corvane_internal.auth_password_required ADD COLUMN IF NOT EXISTS invitation_ids uuid[] NOT NULL DEFAULT '{}';

CREATE OR REPLACE FUNCTION corvane_internal.iso_time(value timestamptz) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT to_char(value AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"')
$$;

CREATE OR REPLACE FUNCTION corvane_internal.auth_user_json(u auth.users) RETURNS json
LANGUAGE sql STABLE AS $$
  SELECT json_build_object(
    'id', u.id,
    'aud', coalesce(u.aud, 'authenticated'),
    'role', coalesce(u.role, 'authenticated'),
    'email', coalesce(u.email, ''),
    'email_confirmed_at', corvane_internal.iso_time(u.email_confirmed_at),
    'phone', coalesce(u.phone, ''),
    'confirmed_at', corvane_internal.iso_time(u.email_confirmed_at),
    'invited_at', corvane_internal.iso_time(u.invited_at),
    'last_sign_in_at', corvane_internal.iso_time(u.last_sign_in_at),
    'app_metadata', coalesce(u.raw_app_meta_data, '{}'::jsonb),
    'user_metadata', coalesce(u.raw_user_meta_data, '{}'::jsonb),
    'identities', json_build_array(json_build_object(
        'identity_id', u.id, 'id', u.id, 'user_id', u.id,
        'identity_data', json_build_object('email', u.email, 'email_verified', u.email_confirmed_at IS NOT NULL,
                                           'phone_verified', false, 'sub', u.id),
        'provider', 'email', 'email', u.email,
        'last_sign_in_at', corvane_internal.iso_time(u.last_sign_in_at),
        'created_at', corvane_internal.iso_time(u.created_at),
        'updated_at', corvane_internal.iso_time(u.updated_at))),
    'created_at', corvane_internal.iso_time(u.created_at),
    'updated_at', corvane_internal.iso_time(u.updated_at),
    'is_anonymous', coalesce(u.is_anonymous, false))
$$;
)SQL";

} // namespace corvane::backend::auth
