-- A client's answers through a client link, as before, within bounds: a comment of at most 4,000
-- characters, a responder and a signature of at most 200, at most 500 answers in one submission,
-- and at most 50 answers in a record's journal; a submission past any of them is refused whole.
-- Each call appended an entry, so repeated calls grew one record (and the contractor's record
-- list) without end.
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
  refused jsonb := jsonb_build_object('ok', false, 'message', 'The client responses could not be submitted.');
BEGIN
  SELECT * INTO link FROM app_private.review_link_for_token(p_project_id, p_token);
  IF NOT FOUND OR link.link_kind = 'trade-list' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This review link is invalid or no longer available.');
  END IF;
  IF p_updates IS NULL OR jsonb_typeof(p_updates) <> 'array' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The client responses could not be submitted.');
  END IF;
  IF char_length(coalesce(p_responder, '')) > 200 OR char_length(coalesce(p_signature, '')) > 200
     OR jsonb_array_length(p_updates) > 500
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_updates) AS u(row_update)
                 WHERE jsonb_typeof(row_update) = 'object'
                   AND (char_length(coalesce(row_update ->> 'client_comment', '')) > 4000
                        OR char_length(coalesce(row_update ->> 'client_status', '')) > 100)) THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The client responses are too long to be submitted.');
  END IF;
  answer_words := CASE WHEN link.link_kind = 'snag-list'
                       THEN ARRAY['Pending', 'Further action required', 'Signed off']
                       ELSE ARRAY['Pending', 'Approved', 'Rejected', 'More information required', 'Noted'] END;
  IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_updates) AS u(row_update)
              WHERE jsonb_typeof(row_update) = 'object'
                AND coalesce(btrim(row_update ->> 'client_status'), '') <> ''
                AND NOT btrim(row_update ->> 'client_status') = ANY (answer_words)) THEN
    RETURN refused;
  END IF;
  -- A link adds at most 50 answers to a record's journal; past that the record takes no more.
  IF EXISTS (SELECT 1 FROM project_action_items r
              WHERE r.project_id = link.project_id AND r.id = ANY (link.record_ids)
                AND r.id IN (SELECT u.row_update ->> 'id' FROM jsonb_array_elements(p_updates) AS u(row_update)
                              WHERE jsonb_typeof(row_update) = 'object')
                AND (SELECT count(*) FROM jsonb_array_elements(coalesce(r.client_journal, '[]'::jsonb)) AS j(e)
                      WHERE e ->> 'type' = 'client') >= 50) THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This record has taken as many answers as a review link may give.');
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
       AND app_private.review_link_asks(link.link_kind, category, tags, status)
       AND (SELECT count(*) FROM jsonb_array_elements(client_journal) AS j(e) WHERE e ->> 'type' = 'client') < 50;
    IF FOUND THEN
      answered := answered + 1;
    END IF;
  END LOOP;
  RETURN jsonb_build_object('ok', true, 'updated', answered);
END
$$;
