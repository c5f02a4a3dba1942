-- The trade link's journal merge, keyed instead of by containment.
--
-- Before: a trade entry was added whenever the journal did not contain it verbatim, and the
-- backend stamps its own time on what it adds, so a page that sent back an entry it had read
-- added it again; and the snag metadata was skipped when contained, so a shorter completion photo
-- list (a photo removed) never landed. Now:
-- - a trade entry is known by its id, else by its time: one the journal holds already (read back
--   from here, with the time stamped here, or sent again after a lost reply, with the sender's
--   time kept as "sent_at") is not added again;
-- - the metadata's completion photo list, when sent as a list (empty: every photo removed),
--   replaces the stored one, and the completion comment likewise; the rest of the metadata stays
--   ours;
-- - only this procedure replaces the completion photo list: a write of the journal through the
--   API keeps the list the latest metadata entry holds.

CREATE OR REPLACE FUNCTION app_private.journal_has_trade_entry(p_journal jsonb, p_entry jsonb) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM jsonb_array_elements(coalesce(p_journal, '[]'::jsonb)) e
    WHERE jsonb_typeof(e) = 'object' AND e ->> 'type' = 'trade'
      AND CASE WHEN coalesce(btrim(p_entry ->> 'id'), '') <> '' THEN e ->> 'id' = btrim(p_entry ->> 'id')
               ELSE coalesce(p_entry ->> 'created_at', '') <> ''
                    AND p_entry ->> 'created_at' IN (e ->> 'created_at', e ->> 'sent_at') END)
$$;

-- The position (from 0) of the latest snag metadata entry, none without one.
CREATE OR REPLACE FUNCTION app_private.latest_snag_meta_index(p_journal jsonb) RETURNS integer
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
  SELECT (n - 1)::integer FROM jsonb_array_elements(CASE WHEN jsonb_typeof(p_journal) = 'array' THEN p_journal ELSE '[]'::jsonb END)
         WITH ORDINALITY AS j(e, n)
  WHERE jsonb_typeof(e) = 'object' AND e ->> 'type' = 'snag-meta'
  ORDER BY n DESC LIMIT 1
$$;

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
  -- Only a live trade link, and only for the snags it holds that still ask for an answer.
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
    latest_meta := journal -> app_private.latest_snag_meta_index(journal);
    new_meta := NULL;
    IF jsonb_typeof(item -> 'client_journal') = 'array' THEN
      FOR entry IN SELECT value FROM jsonb_array_elements(item -> 'client_journal') LOOP
        CONTINUE WHEN jsonb_typeof(entry) <> 'object';
        IF entry ->> 'type' = 'trade' THEN
          CONTINUE WHEN app_private.journal_has_trade_entry(journal, entry);
          journal := journal || jsonb_build_array(jsonb_strip_nulls(jsonb_build_object(
            'type', 'trade',
            'id', nullif(btrim(entry ->> 'id'), ''),
            'status', coalesce(entry ->> 'status', 'Trade update'),
            'comment', coalesce(entry ->> 'comment', ''),
            'responder', coalesce(btrim(p_responder), ''),
            'signature', coalesce(btrim(p_signature), ''),
            'created_at', stamp,
            'sent_at', nullif(btrim(entry ->> 'created_at'), ''))));
        ELSIF entry ->> 'type' = 'snag-meta' THEN
          -- Only the completion fields come from the trade; the rest of the metadata stays ours.
          new_meta := coalesce(new_meta, latest_meta, jsonb_build_object('type', 'snag-meta'));
          IF jsonb_typeof(entry -> 'completion_photos') = 'array' THEN
            new_meta := CASE WHEN jsonb_array_length(entry -> 'completion_photos') = 0 THEN new_meta - 'completion_photos'
                             ELSE new_meta || jsonb_build_object('completion_photos', entry -> 'completion_photos') END;
          END IF;
          IF entry ? 'completion_comment' THEN
            new_meta := CASE WHEN coalesce(btrim(entry ->> 'completion_comment'), '') = '' THEN new_meta - 'completion_comment'
                             ELSE new_meta || jsonb_build_object('completion_comment', entry -> 'completion_comment') END;
          END IF;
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
    PERFORM set_config('app.trade_review_item', current_row.id::text, true);
    UPDATE project_action_items SET client_journal = journal, status = wanted_status
     WHERE id = current_row.id;
    PERFORM set_config('app.trade_review_item', '', true);
    answered := answered + 1;
  END LOOP;
  RETURN jsonb_build_object('ok', true, 'updated', answered);
END
$$;
GRANT EXECUTE ON FUNCTION public.submit_project_trade_snag_review(text, text, text, text, jsonb) TO anon, authenticated, service_role;

-- Any other write of the journal through the API carries the stored completion photo list over
-- to the latest metadata entry it writes (or adds one holding it), so an editor working from an
-- older copy of the record cannot drop or replace what the trade sent.
CREATE OR REPLACE FUNCTION app_private.keep_completion_photos() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  stored jsonb;
  target integer;
BEGIN
  IF coalesce(current_setting('role', true), '') NOT IN ('anon', 'authenticated', 'service_role')
     OR coalesce(current_setting('app.trade_review_item', true), '') = OLD.id::text THEN
    RETURN NEW;
  END IF;
  stored := OLD.client_journal -> app_private.latest_snag_meta_index(OLD.client_journal) -> 'completion_photos';
  target := app_private.latest_snag_meta_index(NEW.client_journal);
  IF target IS NULL THEN
    IF jsonb_typeof(stored) = 'array' AND jsonb_typeof(NEW.client_journal) = 'array' THEN
      NEW.client_journal := NEW.client_journal || jsonb_build_array(jsonb_build_object('type', 'snag-meta', 'completion_photos', stored));
    END IF;
    RETURN NEW;
  END IF;
  IF (NEW.client_journal -> target -> 'completion_photos') IS NOT DISTINCT FROM stored THEN
    RETURN NEW;
  END IF;
  IF stored IS NULL THEN
    NEW.client_journal := NEW.client_journal #- ARRAY[target::text, 'completion_photos'];
  ELSE
    NEW.client_journal := jsonb_set(NEW.client_journal, ARRAY[target::text, 'completion_photos'], stored);
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS action_items_keep_completion_photos ON public.project_action_items;
CREATE TRIGGER action_items_keep_completion_photos BEFORE UPDATE OF client_journal ON public.project_action_items
  FOR EACH ROW EXECUTE FUNCTION app_private.keep_completion_photos();
