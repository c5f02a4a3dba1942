-- The platform operator's back office: who the platform's administrators are, the usage events and
-- website visits it reads, and the reads across every workspace that only those administrators get.

CREATE TABLE IF NOT EXISTS public.platform_admins (
  user_id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now()
);
-- Nobody makes an administrator over the API; the operator setting of the service (or the
-- database owner on a hosted project) does.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.platform_admins FROM PUBLIC, anon, authenticated, service_role;
ALTER TABLE public.platform_admins ENABLE ROW LEVEL SECURITY;

-- SECURITY DEFINER: the rule on platform_admins itself asks this, and must not recurse into it.
CREATE OR REPLACE FUNCTION app_private.is_platform_admin() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT auth.uid() IS NOT NULL
     AND EXISTS (SELECT 1 FROM public.platform_admins a WHERE a.user_id = auth.uid())
$$;
REVOKE ALL ON FUNCTION app_private.is_platform_admin() FROM PUBLIC, anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.is_platform_admin() TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.is_platform_admin() RETURNS boolean
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
  SELECT coalesce(app_private.is_platform_admin(), false)
$$;
REVOKE ALL ON FUNCTION public.is_platform_admin() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.is_platform_admin() TO authenticated, service_role;

CREATE POLICY platform_admins_platform_admin_read ON public.platform_admins FOR SELECT TO authenticated
  USING ((SELECT app_private.is_platform_admin()));

CREATE TABLE IF NOT EXISTS public.usage_events (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE SET NULL,
  event_type text NOT NULL,
  entity_type text,
  entity_id text,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS usage_events_created_at_idx ON public.usage_events (created_at DESC, id);
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.usage_events FROM PUBLIC, anon, authenticated;
ALTER TABLE public.usage_events ENABLE ROW LEVEL SECURITY;
CREATE POLICY usage_events_platform_admin_read ON public.usage_events FOR SELECT TO authenticated
  USING ((SELECT app_private.is_platform_admin()));

CREATE POLICY workspace_members_platform_admin_read ON public.workspace_members FOR SELECT TO authenticated
  USING ((SELECT app_private.is_platform_admin()));
CREATE POLICY projects_platform_admin_read ON public.projects FOR SELECT TO authenticated
  USING ((SELECT app_private.is_platform_admin()));
CREATE POLICY workspace_invitations_platform_admin_read ON public.workspace_invitations FOR SELECT TO authenticated
  USING ((SELECT app_private.is_platform_admin()));
CREATE POLICY account_deletion_requests_platform_admin_read ON public.account_deletion_requests FOR SELECT TO authenticated
  USING ((SELECT app_private.is_platform_admin()));

-- What the operator works a deletion request by.
ALTER TABLE public.account_deletion_requests
  ADD COLUMN IF NOT EXISTS requester_email text,
  ADD COLUMN IF NOT EXISTS request_scope text GENERATED ALWAYS AS (scope) STORED,
  ADD COLUMN IF NOT EXISTS requested_at timestamptz NOT NULL DEFAULT now(),
  ADD COLUMN IF NOT EXISTS resolution_note text,
  ADD COLUMN IF NOT EXISTS resolved_by uuid REFERENCES auth.users (id) ON DELETE SET NULL;

UPDATE public.account_deletion_requests r
   SET requester_email = lower(u.email), requested_at = r.created_at
  FROM auth.users u
 WHERE u.id = r.user_id;

ALTER TABLE public.account_deletion_requests
  ADD CONSTRAINT account_deletion_requests_status_check
  CHECK (status IN ('pending', 'identity_check', 'scheduled', 'completed', 'declined', 'cancelled'));

-- The e-mail comes from the account, never from the caller, so a request cannot name someone else.
CREATE OR REPLACE FUNCTION app_private.account_deletion_request_requester() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  NEW.requester_email := (SELECT lower(u.email) FROM auth.users u WHERE u.id = NEW.user_id);
  NEW.requested_at := coalesce(NEW.requested_at, NEW.created_at, now());
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.account_deletion_request_requester() FROM PUBLIC, anon, authenticated, service_role;
DROP TRIGGER IF EXISTS account_deletion_requests_requester ON public.account_deletion_requests;
CREATE TRIGGER account_deletion_requests_requester BEFORE INSERT ON public.account_deletion_requests
  FOR EACH ROW EXECUTE FUNCTION app_private.account_deletion_request_requester();

-- Per workspace and device group, the use over the last p_days UTC days, today included.
CREATE OR REPLACE FUNCTION public.admin_subscriber_usage(p_days integer) RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  today date := (now() AT TIME ZONE 'utc')::date;
BEGIN
  IF NOT app_private.is_platform_admin() THEN
    RAISE EXCEPTION 'Platform admin access required.' USING ERRCODE = '42501';
  END IF;
  IF p_days IS NULL OR p_days < 1 OR p_days > 366 THEN
    RAISE EXCEPTION 'p_days must be between 1 and 366.' USING ERRCODE = '22023';
  END IF;
  RETURN coalesce((
    SELECT jsonb_agg(jsonb_build_object(
             'workspace_id', g.workspace_id,
             'device_group', g.device_group,
             'active_days', g.active_days,
             'active_members', g.active_members,
             'member_days', g.member_days,
             'last_used_on', to_char(g.last_used_on, 'YYYY-MM-DD'))
           ORDER BY g.last_used_on DESC, g.workspace_id, g.device_group)
      FROM (SELECT d.workspace_id, d.device_group,
                   count(DISTINCT d.usage_date)::integer AS active_days,
                   count(DISTINCT d.user_id)::integer AS active_members,
                   count(DISTINCT (d.user_id, d.usage_date))::integer AS member_days,
                   max(d.usage_date) AS last_used_on
              FROM public.subscriber_usage_days d
             WHERE d.usage_date BETWEEN today - (p_days - 1) AND today
             GROUP BY d.workspace_id, d.device_group) g), '[]'::jsonb);
END
$$;
REVOKE ALL ON FUNCTION public.admin_subscriber_usage(integer) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.admin_subscriber_usage(integer) TO authenticated, service_role;

-- Anonymous visits to the public web site: no address and no form content, only hashes that tell
-- visitors and sessions apart.
CREATE TABLE IF NOT EXISTS public.website_page_views (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  occurred_at timestamptz NOT NULL DEFAULT now(),
  path text NOT NULL,
  page_title text,
  referrer_host text,
  device_type text,
  visitor_hash text,
  session_hash text
);
CREATE INDEX IF NOT EXISTS website_page_views_occurred_at_idx ON public.website_page_views (occurred_at DESC);
REVOKE ALL ON public.website_page_views FROM PUBLIC, anon, authenticated;
ALTER TABLE public.website_page_views ENABLE ROW LEVEL SECURITY;

CREATE OR REPLACE FUNCTION public.get_website_analytics_summary() RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  today date := (now() AT TIME ZONE 'utc')::date;
  since_today timestamptz := today::timestamp AT TIME ZONE 'utc';
  since_7d timestamptz := (today - 6)::timestamp AT TIME ZONE 'utc';
  since_30d timestamptz := (today - 29)::timestamp AT TIME ZONE 'utc';
  since_14d date := today - 13;
  result jsonb;
BEGIN
  IF NOT app_private.is_platform_admin() THEN
    RAISE EXCEPTION 'Platform admin access required.' USING ERRCODE = '42501';
  END IF;
  SELECT jsonb_build_object(
           'views_today', count(*) FILTER (WHERE v.occurred_at >= since_today),
           'views_7d', count(*) FILTER (WHERE v.occurred_at >= since_7d),
           'views_30d', count(*) FILTER (WHERE v.occurred_at >= since_30d),
           'unique_visitors_30d', count(DISTINCT v.visitor_hash) FILTER (WHERE v.occurred_at >= since_30d),
           'sessions_30d', count(DISTINCT v.session_hash) FILTER (WHERE v.occurred_at >= since_30d),
           'total_page_views', count(*))
    INTO result
    FROM public.website_page_views v;

  result := result || jsonb_build_object(
    'top_pages', coalesce((
      SELECT jsonb_agg(jsonb_build_object('page_title', p.page_title, 'path', p.path, 'views', p.views)
                       ORDER BY p.views DESC, p.path)
        FROM (SELECT v.path, max(nullif(btrim(v.page_title), '')) AS page_title, count(*) AS views
                FROM public.website_page_views v
               WHERE v.occurred_at >= since_30d
               GROUP BY v.path
               ORDER BY views DESC, v.path
               LIMIT 10) p), '[]'::jsonb),
    'top_sources', coalesce((
      SELECT jsonb_agg(jsonb_build_object('source', s.source, 'views', s.views)
                       ORDER BY s.views DESC, s.source NULLS FIRST)
        FROM (SELECT nullif(btrim(v.referrer_host), '') AS source, count(*) AS views
                FROM public.website_page_views v
               WHERE v.occurred_at >= since_30d
               GROUP BY 1
               ORDER BY views DESC, source NULLS FIRST
               LIMIT 10) s), '[]'::jsonb),
    'daily_views', (
      SELECT jsonb_agg(jsonb_build_object('day', to_char(d.day, 'YYYY-MM-DD'), 'views', coalesce(c.views, 0))
                       ORDER BY d.day)
        FROM generate_series(since_14d, today, interval '1 day') AS d(day)
        LEFT JOIN (SELECT (v.occurred_at AT TIME ZONE 'utc')::date AS day, count(*) AS views
                     FROM public.website_page_views v
                    WHERE v.occurred_at >= since_14d::timestamp AT TIME ZONE 'utc'
                    GROUP BY 1) c ON c.day = d.day::date),
    'recent_views', coalesce((
      SELECT jsonb_agg(jsonb_build_object('page_title', r.page_title, 'path', r.path,
                                          'referrer_host', r.referrer_host, 'device_type', r.device_type,
                                          'occurred_at', r.occurred_at)
                       ORDER BY r.occurred_at DESC, r.id)
        FROM (SELECT * FROM public.website_page_views v ORDER BY v.occurred_at DESC, v.id LIMIT 20) r), '[]'::jsonb));
  RETURN result;
END
$$;
REVOKE ALL ON FUNCTION public.get_website_analytics_summary() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.get_website_analytics_summary() TO authenticated, service_role;

-- The operator's account is a setting of the service, never a value in code: the service writes
-- it here at start, and whichever account holds that e-mail, now or when it signs up later, is the
-- platform's administrator. Empty: nobody is made one.
CREATE TABLE IF NOT EXISTS app_private.platform_operator (
  singleton boolean PRIMARY KEY DEFAULT true CHECK (singleton),
  email text NOT NULL
);
REVOKE ALL ON app_private.platform_operator FROM PUBLIC, anon, authenticated, service_role;

CREATE OR REPLACE FUNCTION app_private.set_platform_operator(p_email text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  wanted text := lower(btrim(coalesce(p_email, '')));
BEGIN
  IF wanted = '' THEN
    DELETE FROM app_private.platform_operator;
    RETURN;
  END IF;
  INSERT INTO app_private.platform_operator (singleton, email) VALUES (true, wanted)
    ON CONFLICT (singleton) DO UPDATE SET email = EXCLUDED.email;
  INSERT INTO public.platform_admins (user_id)
    SELECT u.id FROM auth.users u WHERE lower(u.email) = wanted
    ON CONFLICT (user_id) DO NOTHING;
END
$$;
REVOKE ALL ON FUNCTION app_private.set_platform_operator(text) FROM PUBLIC, anon, authenticated, service_role;

CREATE OR REPLACE FUNCTION app_private.platform_operator_signed_up() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NEW.email IS NOT NULL
     AND EXISTS (SELECT 1 FROM app_private.platform_operator o WHERE o.email = lower(NEW.email)) THEN
    INSERT INTO public.platform_admins (user_id) VALUES (NEW.id) ON CONFLICT (user_id) DO NOTHING;
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.platform_operator_signed_up() FROM PUBLIC, anon, authenticated, service_role;
DROP TRIGGER IF EXISTS platform_operator_signed_up ON auth.users;
CREATE TRIGGER platform_operator_signed_up AFTER INSERT ON auth.users
  FOR EACH ROW EXECUTE FUNCTION app_private.platform_operator_signed_up();
