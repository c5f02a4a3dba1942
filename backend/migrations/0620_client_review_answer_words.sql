-- A client answers only with the words the review page offers. A submission holding any other
-- status is refused as a whole, so no record takes half of it; a blank status stays "Pending".
CREATE OR REPLACE FUNCTION public.submit_project_action_review(
  p_project_id text, p_token text, p_responder text, p_signature text, p_updates jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  item jsonb;
  answered integer := 0;
  answer_status text;
  answer_comment text;
  answer_words constant text[] := ARRAY['Pending', 'Approved', 'Rejected', 'More information required', 'Noted',
                                        'Further action required', 'Signed off'];
  stamp text := to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"');
BEGIN
  IF NOT coalesce(app_private.review_token_matches(p_project_id, p_token), false) THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This review link is invalid or no longer available.');
  END IF;
  IF p_updates IS NULL OR jsonb_typeof(p_updates) <> 'array' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The client responses could not be submitted.');
  END IF;
  IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_updates) AS u(row_update)
              WHERE jsonb_typeof(row_update) = 'object'
                AND coalesce(btrim(row_update ->> 'client_status'), '') <> ''
                AND NOT btrim(row_update ->> 'client_status') = ANY (answer_words)) THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The client responses could not be submitted.');
  END IF;
  FOR item IN SELECT value FROM jsonb_array_elements(p_updates) LOOP
    CONTINUE WHEN jsonb_typeof(item) <> 'object' OR coalesce(item ->> 'id', '') = '';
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
     WHERE id = item ->> 'id' AND project_id = p_project_id::uuid;
    IF FOUND THEN
      answered := answered + 1;
    END IF;
  END LOOP;
  RETURN jsonb_build_object('ok', true, 'updated', answered);
END
$$;
