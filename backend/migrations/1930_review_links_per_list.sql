-- Review links: one token per link, not one per project. A link is of one kind (a client review,
-- an RFI schedule, an action tracker, a snag list for the client's sign-off, a snag list for the
-- trades) and holds the records it was made for; its page sees only those, and answers only
-- those of them that ask for an answer of that kind. Links end after 30 days, and the company's
-- managers may end one sooner. The project-wide tokens of before reached every record of their
-- project, so they end here: a contractor issues a fresh link from the records workspace.

ALTER TABLE public.project_action_review_tokens DROP CONSTRAINT project_action_review_tokens_pkey;
ALTER TABLE public.project_action_review_tokens
  ADD COLUMN id uuid NOT NULL DEFAULT gen_random_uuid(),
  ADD COLUMN link_kind text NOT NULL DEFAULT 'project',
  ADD COLUMN record_ids text[] NOT NULL DEFAULT '{}',
  ADD COLUMN snag_list_key text,
  ADD COLUMN expires_at timestamptz NOT NULL DEFAULT now() + interval '30 days',
  ADD COLUMN revoked_at timestamptz,
  ADD COLUMN revoked_by uuid;
ALTER TABLE public.project_action_review_tokens ADD PRIMARY KEY (id);
ALTER TABLE public.project_action_review_tokens ADD CONSTRAINT project_action_review_tokens_kind
  CHECK (link_kind IN ('project', 'client-review', 'rfi-schedule', 'action-tracker', 'snag-list', 'trade-list'));
CREATE INDEX project_action_review_tokens_project_idx ON public.project_action_review_tokens (project_id);
UPDATE public.project_action_review_tokens SET revoked_at = now() WHERE link_kind = 'project';

-- A record's kind as the records workspace reads it: categories compare exactly for RFIs and
-- actions, snags and plans by tag or by category in any case.
CREATE OR REPLACE FUNCTION app_private.is_snag_record(p_category text, p_tags text[]) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT 'snag-list' = ANY (coalesce(p_tags, '{}')) OR lower(coalesce(p_category, '')) = 'snag'
$$;
CREATE OR REPLACE FUNCTION app_private.is_plan_record(p_category text, p_tags text[]) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(p_tags, '{}') && ARRAY['project-drawing', 'snag-drawing', 'site-survey-drawing']
      OR lower(coalesce(p_category, '')) IN ('project drawing', 'snag drawing', 'site survey drawing')
$$;
CREATE OR REPLACE FUNCTION app_private.is_closed_record_status(p_status text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(btrim(coalesce(p_status, ''))) IN ('closed', 'complete', 'completed', 'no action required')
$$;

-- Whether a link of this kind may hold the record: its own records, and for snag lists the plans
-- their pins stand on.
CREATE OR REPLACE FUNCTION app_private.review_link_may_hold(p_kind text, p_category text, p_tags text[]) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_kind
    WHEN 'rfi-schedule' THEN p_category = 'RFI'
    WHEN 'action-tracker' THEN coalesce(p_category, 'Action') = 'Action'
    WHEN 'client-review' THEN coalesce(p_category, 'Action') IN ('Action', 'RFI')
    WHEN 'snag-list' THEN app_private.is_snag_record(p_category, p_tags) OR app_private.is_plan_record(p_category, p_tags)
    WHEN 'trade-list' THEN app_private.is_snag_record(p_category, p_tags) OR app_private.is_plan_record(p_category, p_tags)
    ELSE false
  END
$$;

-- Whether a record held by a link of this kind asks its reviewer for an answer: snags of a snag
-- list always (the client signs off or asks for more, a trade reports completion), RFIs and
-- actions while they are open. Plans never.
CREATE OR REPLACE FUNCTION app_private.review_link_asks(p_kind text, p_category text, p_tags text[], p_status text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN p_kind IN ('snag-list', 'trade-list') THEN app_private.is_snag_record(p_category, p_tags)
    ELSE app_private.review_link_may_hold(p_kind, p_category, p_tags) AND NOT app_private.is_closed_record_status(p_status)
  END
$$;

-- The one look-up of a review link: the live link of this project with this token (trimmed), no
-- row for anything else (an unknown, revoked or expired token, or another project's). Every
-- page and procedure that opens a link asks here.
CREATE OR REPLACE FUNCTION app_private.review_link_for_token(p_project_id text, p_token text)
RETURNS SETOF public.project_action_review_tokens
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.* FROM public.project_action_review_tokens t
   WHERE p_project_id ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
     AND coalesce(btrim(p_token), '') <> ''
     AND t.project_id = p_project_id::uuid
     AND t.token = btrim(p_token)
     AND t.link_kind <> 'project'
     AND t.revoked_at IS NULL
     AND t.expires_at > now()
$$;

CREATE OR REPLACE FUNCTION app_private.review_token_matches(p_project_id text, p_token text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM app_private.review_link_for_token(p_project_id, p_token))
$$;

-- A link for the caller to share: of `p_kind`, holding the records `p_record_ids` (a JSON list of
-- ids) of the project, for the snag list `p_snag_list` where it is one. The same list asked for
-- again while its link has a week or more to run gets that link back.
DROP FUNCTION IF EXISTS public.ensure_project_action_review_token(text);
CREATE OR REPLACE FUNCTION public.ensure_project_action_review_token(
  p_project_id text, p_kind text DEFAULT NULL, p_record_ids jsonb DEFAULT NULL, p_snag_list text DEFAULT NULL)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid;
  wanted text[];
  list_key text := nullif(btrim(coalesce(p_snag_list, '')), '');
  existing text;
  made text;
BEGIN
  IF p_project_id IS NULL OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Project not found.' USING ERRCODE = '42501';
  END IF;
  target := p_project_id::uuid;
  IF NOT app_private.can_access_project(target) THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  IF p_kind IS NULL OR p_kind NOT IN ('client-review', 'rfi-schedule', 'action-tracker', 'snag-list', 'trade-list') THEN
    RAISE EXCEPTION 'Choose which review link to create: client-review, rfi-schedule, action-tracker, snag-list or trade-list.'
      USING ERRCODE = '22023';
  END IF;
  IF p_record_ids IS NULL OR jsonb_typeof(p_record_ids) <> 'array' OR jsonb_array_length(p_record_ids) = 0
     OR jsonb_array_length(p_record_ids) > 5000
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_record_ids) AS e(v)
                 WHERE jsonb_typeof(v) <> 'string' OR btrim(v #>> '{}') = '') THEN
    RAISE EXCEPTION 'A review link needs the list of its records.' USING ERRCODE = '22023';
  END IF;
  SELECT array_agg(DISTINCT btrim(v #>> '{}') ORDER BY btrim(v #>> '{}')) INTO wanted
    FROM jsonb_array_elements(p_record_ids) AS e(v);
  IF (SELECT count(*) FROM public.project_action_items a
       WHERE a.project_id = target AND a.id = ANY (wanted)
         AND app_private.review_link_may_hold(p_kind, a.category, a.tags)) <> cardinality(wanted) THEN
    RAISE EXCEPTION 'A % link holds only that kind of record of its own project.', p_kind USING ERRCODE = '22023';
  END IF;
  SELECT t.token INTO existing FROM public.project_action_review_tokens t
   WHERE t.project_id = target AND t.link_kind = p_kind AND t.record_ids = wanted
     AND t.snag_list_key IS NOT DISTINCT FROM list_key
     AND t.revoked_at IS NULL AND t.expires_at > now() + interval '7 days'
   ORDER BY t.expires_at DESC LIMIT 1;
  IF existing IS NOT NULL THEN
    RETURN existing;
  END IF;
  -- Two v4 UUIDs from the server's strong random source: 244 random bits, no extension needed.
  made := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
  INSERT INTO public.project_action_review_tokens (project_id, token, created_by, link_kind, record_ids, snag_list_key)
  VALUES (target, made, auth.uid(), p_kind, wanted, list_key);
  RETURN made;
END
$$;
REVOKE EXECUTE ON FUNCTION public.ensure_project_action_review_token(text, text, jsonb, text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.ensure_project_action_review_token(text, text, jsonb, text) TO authenticated, service_role;

-- A client's answers through a client link: only the records the link holds that ask for an
-- answer take one, and only with the words the link's page offers ("Signed off" only on a snag
-- list for the client's sign-off). A submission holding any other word is refused as a whole.
CREATE OR REPLACE FUNCTION public.submit_project_action_review(
  p_project_id text, p_token text, p_responder text, p_signature text, p_updates jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  link public.project_action_review_tokens%ROWTYPE;
  item jsonb;
  answered integer := 0;
  answer_status text;
  answer_comment text;
  answer_words text[];
  stamp text := to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"');
BEGIN
  SELECT * INTO link FROM app_private.review_link_for_token(p_project_id, p_token);
  IF NOT FOUND OR link.link_kind = 'trade-list' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This review link is invalid or no longer available.');
  END IF;
  IF p_updates IS NULL OR jsonb_typeof(p_updates) <> 'array' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The client responses could not be submitted.');
  END IF;
  answer_words := CASE WHEN link.link_kind = 'snag-list'
                       THEN ARRAY['Pending', 'Further action required', 'Signed off']
                       ELSE ARRAY['Pending', 'Approved', 'Rejected', 'More information required', 'Noted'] END;
  IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_updates) AS u(row_update)
              WHERE jsonb_typeof(row_update) = 'object'
                AND coalesce(btrim(row_update ->> 'client_status'), '') <> ''
                AND NOT btrim(row_update ->> 'client_status') = ANY (answer_words)) THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The client responses could not be submitted.');
  END IF;
  FOR item IN SELECT value FROM jsonb_array_elements(p_updates) LOOP
    CONTINUE WHEN jsonb_typeof(item) <> 'object' OR coalesce(item ->> 'id', '') = '';
    CONTINUE WHEN NOT (item ->> 'id') = ANY (link.record_ids);
    answer_status := coalesce(nullif(btrim(item ->> 'client_status'), ''), 'Pending');
    answer_comment := coalesce(btrim(item ->> 'client_comment'), '');
    UPDATE project_action_items
       SET client_status = answer_status,
           client_comment = nullif(answer_comment, ''),
           client_responder = nullif(btrim(p_responder), ''),
           client_signature = nullif(btrim(p_signature), ''),
           client_responded_at = now(),
           client_journal = client_journal || jsonb_build_array(jsonb_build_object(
             'type', 'client', 'status', answer_status, 'comment', answer_comment,
             'responder', coalesce(btrim(p_responder), ''), 'signature', coalesce(btrim(p_signature), ''),
             'created_at', stamp))
     WHERE id = item ->> 'id' AND project_id = link.project_id
       AND app_private.review_link_asks(link.link_kind, category, tags, status);
    IF FOUND THEN
      answered := answered + 1;
    END IF;
  END LOOP;
  RETURN jsonb_build_object('ok', true, 'updated', answered);
END
$$;

-- A trade contractor's update through a trade link: adds its own "trade" entries and the
-- completion fields of the snag metadata of the snags the link holds; existing journal entries
-- are kept as they are. The only status a trade may set is "Open" (reopening a closed snag with
-- completion photos), and never on a signed-off snag.
CREATE OR REPLACE FUNCTION public.submit_project_trade_snag_review(
  p_project_id text, p_token text, p_responder text, p_signature text, p_updates jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  link public.project_action_review_tokens%ROWTYPE;
  item jsonb;
  entry jsonb;
  current_row project_action_items%ROWTYPE;
  journal jsonb;
  latest_meta jsonb;
  new_meta jsonb;
  wanted_status text;
  answered integer := 0;
  stamp text := to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"');
BEGIN
  SELECT * INTO link FROM app_private.review_link_for_token(p_project_id, p_token);
  IF NOT FOUND OR link.link_kind <> 'trade-list' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This trade snagging link is invalid or no longer available.');
  END IF;
  IF p_updates IS NULL OR jsonb_typeof(p_updates) <> 'array' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The trade snagging update could not be submitted.');
  END IF;
  FOR item IN SELECT value FROM jsonb_array_elements(p_updates) LOOP
    CONTINUE WHEN jsonb_typeof(item) <> 'object' OR coalesce(item ->> 'id', '') = '';
    CONTINUE WHEN NOT (item ->> 'id') = ANY (link.record_ids);
    SELECT * INTO current_row FROM project_action_items
     WHERE id = item ->> 'id' AND project_id = link.project_id FOR UPDATE;
    CONTINUE WHEN NOT FOUND;
    CONTINUE WHEN NOT app_private.review_link_asks(link.link_kind, current_row.category, current_row.tags, current_row.status);
    journal := current_row.client_journal;
    SELECT e INTO latest_meta FROM jsonb_array_elements(journal) WITH ORDINALITY AS j(e, n)
     WHERE e ->> 'type' = 'snag-meta' ORDER BY n DESC LIMIT 1;
    new_meta := NULL;
    IF jsonb_typeof(item -> 'client_journal') = 'array' THEN
      FOR entry IN SELECT value FROM jsonb_array_elements(item -> 'client_journal') LOOP
        CONTINUE WHEN jsonb_typeof(entry) <> 'object' OR journal @> jsonb_build_array(entry);
        IF entry ->> 'type' = 'trade' THEN
          journal := journal || jsonb_build_array(jsonb_build_object(
            'type', 'trade',
            'status', coalesce(entry ->> 'status', 'Trade update'),
            'comment', coalesce(entry ->> 'comment', ''),
            'responder', coalesce(btrim(p_responder), ''),
            'signature', coalesce(btrim(p_signature), ''),
            'created_at', stamp));
        ELSIF entry ->> 'type' = 'snag-meta' THEN
          -- Only the completion fields come from the trade; the rest of the metadata stays ours.
          new_meta := coalesce(latest_meta, jsonb_build_object('type', 'snag-meta'))
            || jsonb_strip_nulls(jsonb_build_object(
                 'completion_photos', CASE WHEN jsonb_typeof(entry -> 'completion_photos') = 'array'
                                           THEN entry -> 'completion_photos' END,
                 'completion_comment', entry -> 'completion_comment'));
        END IF;
      END LOOP;
    END IF;
    IF new_meta IS NOT NULL AND new_meta IS DISTINCT FROM latest_meta THEN
      journal := journal || jsonb_build_array(new_meta);
    END IF;
    wanted_status := btrim(item ->> 'status');
    IF wanted_status IS NULL OR lower(wanted_status) <> 'open'
       OR lower(btrim(coalesce(current_row.client_status, ''))) = 'signed off' THEN
      wanted_status := current_row.status;
    ELSE
      wanted_status := 'Open';
    END IF;
    UPDATE project_action_items SET client_journal = journal, status = wanted_status
     WHERE id = current_row.id;
    answered := answered + 1;
  END LOOP;
  RETURN jsonb_build_object('ok', true, 'updated', answered);
END
$$;

-- The company's managers see the links of their projects (never the tokens) and end them: a
-- revocation stays, and an expiry only comes sooner. Everything else of a link is the backend's.
CREATE OR REPLACE FUNCTION app_private.review_link_change_guard() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF current_user NOT IN ('anon', 'authenticated') THEN
    RETURN NEW;
  END IF;
  IF OLD.revoked_at IS NOT NULL THEN
    NEW.revoked_at := OLD.revoked_at;
    NEW.revoked_by := OLD.revoked_by;
  ELSIF NEW.revoked_at IS NOT NULL THEN
    NEW.revoked_at := now();
    NEW.revoked_by := auth.uid();
  END IF;
  NEW.expires_at := least(OLD.expires_at, greatest(coalesce(NEW.expires_at, OLD.expires_at), now()));
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.review_link_change_guard() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION app_private.review_link_change_guard() TO authenticated;
CREATE TRIGGER project_action_review_tokens_change_guard BEFORE UPDATE ON public.project_action_review_tokens
  FOR EACH ROW EXECUTE FUNCTION app_private.review_link_change_guard();

GRANT SELECT (id, project_id, link_kind, record_ids, snag_list_key, created_by, created_at, expires_at, revoked_at, revoked_by)
  ON public.project_action_review_tokens TO authenticated;
GRANT UPDATE (revoked_at, expires_at) ON public.project_action_review_tokens TO authenticated;
CREATE POLICY project_action_review_tokens_read ON public.project_action_review_tokens FOR SELECT TO authenticated
  USING (app_private.is_workspace_manager(app_private.project_workspace(project_id)));
CREATE POLICY project_action_review_tokens_update ON public.project_action_review_tokens FOR UPDATE TO authenticated
  USING (app_private.is_workspace_manager(app_private.project_workspace(project_id)))
  WITH CHECK (app_private.is_workspace_manager(app_private.project_workspace(project_id)));
SELECT app_private.guard_row_scope('public.project_action_review_tokens');

REVOKE ALL ON FUNCTION app_private.is_snag_record(text, text[]), app_private.is_plan_record(text, text[]),
  app_private.is_closed_record_status(text), app_private.review_link_may_hold(text, text, text[]),
  app_private.review_link_asks(text, text, text[], text), app_private.review_link_for_token(text, text),
  app_private.review_token_matches(text, text) FROM PUBLIC, anon, authenticated;
GRANT EXECUTE ON FUNCTION app_private.review_link_for_token(text, text), app_private.review_token_matches(text, text)
  TO service_role;
