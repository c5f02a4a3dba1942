-- Each project's commercial statement document, one row per project. `updated_at` is the revision
-- a save compares against, so the server alone keeps it; the client review token is made here
-- and never changes.
CREATE TABLE IF NOT EXISTS public.commercial_statements (
  project_id uuid PRIMARY KEY REFERENCES public.projects (id) ON DELETE CASCADE,
  statement_json jsonb,
  updated_at timestamptz,
  last_client_review_at timestamptz,
  client_review_token text NOT NULL UNIQUE,
  created_at timestamptz NOT NULL DEFAULT now()
);

-- The revision is the later of the server clock and the old revision plus 1 µs: two writes in one
-- clock tick, or a clock stepped back, still give a new revision, whatever time the client sent.
CREATE OR REPLACE FUNCTION app_private.commercial_statement_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.updated_at := clock_timestamp();
    NEW.created_at := now();
    NEW.last_client_review_at := NULL;
    -- Two v4 UUIDs from the server's strong random source: 244 random bits.
    NEW.client_review_token := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
  ELSE
    NEW.updated_at := greatest(clock_timestamp(), OLD.updated_at + interval '1 microsecond');
    NEW.created_at := OLD.created_at;
    NEW.client_review_token := OLD.client_review_token;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS commercial_statements_stamp ON public.commercial_statements;
CREATE TRIGGER commercial_statements_stamp BEFORE INSERT OR UPDATE ON public.commercial_statements
  FOR EACH ROW EXECUTE FUNCTION app_private.commercial_statement_stamp();

ALTER TABLE public.commercial_statements ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.commercial_statements FROM anon, authenticated;
GRANT SELECT ON public.commercial_statements TO authenticated;
GRANT INSERT (project_id, statement_json, updated_at) ON public.commercial_statements TO authenticated;
GRANT UPDATE (statement_json, updated_at) ON public.commercial_statements TO authenticated;
GRANT ALL ON public.commercial_statements TO service_role;
DROP POLICY IF EXISTS commercial_statements_read ON public.commercial_statements;
DROP POLICY IF EXISTS commercial_statements_insert ON public.commercial_statements;
DROP POLICY IF EXISTS commercial_statements_update ON public.commercial_statements;
CREATE POLICY commercial_statements_read ON public.commercial_statements FOR SELECT TO authenticated
  USING (app_private.can_access_project(project_id));
CREATE POLICY commercial_statements_insert ON public.commercial_statements FOR INSERT TO authenticated
  WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY commercial_statements_update ON public.commercial_statements FOR UPDATE TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication WHERE pubname = 'supabase_realtime') THEN
    CREATE PUBLICATION supabase_realtime;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_publication_tables
                 WHERE pubname = 'supabase_realtime' AND schemaname = 'public'
                   AND tablename = 'commercial_statements') THEN
    ALTER PUBLICATION supabase_realtime ADD TABLE public.commercial_statements;
  END IF;
END
$$;

-- The stored row of a project whose review token is `p_token` (trimmed); none for anything else.
CREATE OR REPLACE FUNCTION app_private.commercial_review_target(p_project_id text, p_token text)
RETURNS uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.project_id FROM public.commercial_statements s
   WHERE p_project_id ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
     AND coalesce(btrim(p_token), '') <> ''
     AND s.project_id = p_project_id::uuid
     AND s.client_review_token = btrim(p_token)
$$;

-- A stored document as an object: documents kept as JSON text are decoded; anything else is none.
CREATE OR REPLACE FUNCTION app_private.commercial_document_object(p_document jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
  decoded jsonb;
BEGIN
  IF jsonb_typeof(p_document) = 'object' THEN
    RETURN p_document;
  END IF;
  IF jsonb_typeof(p_document) = 'string' THEN
    BEGIN
      decoded := (p_document #>> '{}')::jsonb;
    EXCEPTION WHEN others THEN
      RETURN NULL;
    END;
    IF jsonb_typeof(decoded) = 'object' THEN
      RETURN decoded;
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- What a client's review link shows: the project's headline columns and the document without
-- the contractor's cost records and internal allocations.
CREATE OR REPLACE FUNCTION public.commercial_statement_for_review(p_project_id text, p_token text)
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid := app_private.commercial_review_target(p_project_id, p_token);
  document jsonb;
  project_row jsonb;
  list_key text;
BEGIN
  IF target IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT app_private.commercial_document_object(statement_json) INTO document
    FROM commercial_statements WHERE project_id = target;
  IF document IS NOT NULL THEN
    document := document - 'cvr_records' - 'procurement_schedule' - 'procurement_excluded_trades'
                         - 'financial_issue_log';
    FOREACH list_key IN ARRAY ARRAY['provisional_sums', 'variations'] LOOP
      IF jsonb_typeof(document -> list_key) = 'array' THEN
        document := jsonb_set(document, ARRAY[list_key], (
          SELECT coalesce(jsonb_agg(CASE WHEN jsonb_typeof(line) = 'object'
                                         THEN line - 'cvr_allocations' - 'cost_trade' ELSE line END
                                    ORDER BY n), '[]'::jsonb)
            FROM jsonb_array_elements(document -> list_key) WITH ORDINALITY AS l(line, n)));
      END IF;
    END LOOP;
  END IF;
  SELECT jsonb_build_object(
           'id', p.id, 'workspace_id', p.workspace_id, 'project_name', p.project_name,
           'client_name', p.client_name, 'site_address', p.site_address,
           'project_start_date', p.project_start_date, 'status', p.status,
           'contract_value', p.contract_value, 'original_tender_sum', p.original_tender_sum,
           'purchase_order_value', p.purchase_order_value,
           'letter_of_intent_value', p.letter_of_intent_value)
    INTO project_row FROM projects p WHERE p.id = target;
  RETURN jsonb_build_object('project', project_row, 'statement_json', document);
END
$$;

-- Trimmed, every run of white space one space, lower case.
CREATE OR REPLACE FUNCTION app_private.commercial_journal_text(p_text text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(btrim(regexp_replace(coalesce(p_text, ''), '\s+', ' ', 'g')))
$$;

-- The journal entry's text under `p_key` (the older `responded_at` stands in for `created_at`).
CREATE OR REPLACE FUNCTION app_private.commercial_journal_field(p_entry jsonb, p_key text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_key = 'created_at' AND jsonb_typeof(p_entry -> 'created_at') IS DISTINCT FROM 'string'
              THEN coalesce(p_entry ->> 'responded_at', p_entry ->> 'created_at', '')
              ELSE coalesce(p_entry ->> p_key, '') END
$$;

-- When two entries count as one: their normalised texts and the minute of their time in UTC (the
-- normalised time text when it is no time), as the application compares them.
CREATE OR REPLACE FUNCTION app_private.commercial_journal_key(p_entry jsonb) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
  role_text text := coalesce(nullif(btrim(app_private.commercial_journal_field(p_entry, 'role')), ''), 'client');
  created text := app_private.commercial_journal_field(p_entry, 'created_at');
  minute text;
BEGIN
  BEGIN
    IF created ~ '^\s*\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}' THEN
      minute := to_char(created::timestamptz AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI');
    END IF;
  EXCEPTION WHEN others THEN
    minute := NULL;
  END;
  RETURN concat_ws('|',
    app_private.commercial_journal_text(role_text),
    app_private.commercial_journal_text(app_private.commercial_journal_field(p_entry, 'status')),
    app_private.commercial_journal_text(app_private.commercial_journal_field(p_entry, 'comment')),
    app_private.commercial_journal_text(app_private.commercial_journal_field(p_entry, 'responder')),
    app_private.commercial_journal_text(app_private.commercial_journal_field(p_entry, 'signature')),
    app_private.commercial_journal_text(app_private.commercial_journal_field(p_entry, 'rejected_value_note')),
    coalesce(minute, app_private.commercial_journal_text(created)));
END
$$;

-- A client answer as one of the six responses; "agreed" reads as "Approved", others as "Pending".
CREATE OR REPLACE FUNCTION app_private.commercial_client_response(p_text text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN lower(btrim(coalesce(p_text, ''))) = 'agreed' THEN 'Approved'
    WHEN btrim(p_text) IN ('Pending', 'Approved', 'Disputed', 'Rejected', 'Needs clarification',
                           'Breakdown requested') THEN btrim(p_text)
    ELSE 'Pending'
  END
$$;

-- The line status a client response gives.
CREATE OR REPLACE FUNCTION app_private.commercial_status_from_response(p_response text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_response
    WHEN 'Approved' THEN 'Approved'
    WHEN 'Disputed' THEN 'Disputed'
    WHEN 'Rejected' THEN 'Rejected'
    WHEN 'Needs clarification' THEN 'Client review'
    WHEN 'Breakdown requested' THEN 'Client review'
    ELSE 'Pending'
  END
$$;

-- One stored line with a client's answers taken from the submitted line of the same id: only the
-- client fields change, and only the client journal entries the line does not hold yet are added.
CREATE OR REPLACE FUNCTION app_private.commercial_line_with_answers(p_stored jsonb, p_submitted jsonb)
RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
  line jsonb := p_stored;
  response text := app_private.commercial_client_response(p_submitted ->> 'client_status');
  journal jsonb;
  entry jsonb;
  known_keys text[];
  entry_key text;
  answer_field text;
BEGIN
  IF response IS DISTINCT FROM app_private.commercial_client_response(p_stored ->> 'client_status')
     OR coalesce(p_submitted ->> 'client_comment', '') IS DISTINCT FROM coalesce(p_stored ->> 'client_comment', '')
     OR coalesce(p_submitted ->> 'client_responder', '') IS DISTINCT FROM coalesce(p_stored ->> 'client_responder', '')
     OR coalesce(p_submitted ->> 'client_signature', '') IS DISTINCT FROM coalesce(p_stored ->> 'client_signature', '')
     OR coalesce(p_submitted ->> 'client_responded_at', '') IS DISTINCT FROM coalesce(p_stored ->> 'client_responded_at', '')
  THEN
    line := line || jsonb_build_object(
      'client_status', response,
      'status', app_private.commercial_status_from_response(response));
    FOREACH answer_field IN ARRAY ARRAY['client_comment', 'client_responder', 'client_signature', 'client_responded_at'] LOOP
      line := line || jsonb_build_object(answer_field, coalesce(p_submitted ->> answer_field, ''));
    END LOOP;
  END IF;

  journal := CASE
    WHEN jsonb_typeof(p_stored -> 'communication_journal') = 'array' THEN p_stored -> 'communication_journal'
    WHEN jsonb_typeof(p_stored -> 'client_responses') = 'array' THEN p_stored -> 'client_responses'
    ELSE '[]'::jsonb END;
  SELECT coalesce(array_agg(app_private.commercial_journal_key(e)), ARRAY[]::text[]) INTO known_keys
    FROM jsonb_array_elements(journal) AS j(e) WHERE jsonb_typeof(e) = 'object';
  IF jsonb_typeof(p_submitted -> 'communication_journal') = 'array' THEN
    FOR entry IN SELECT e FROM jsonb_array_elements(p_submitted -> 'communication_journal') AS j(e) LOOP
      CONTINUE WHEN jsonb_typeof(entry) IS DISTINCT FROM 'object';
      CONTINUE WHEN app_private.commercial_journal_text(
                      coalesce(nullif(btrim(entry ->> 'role'), ''), 'client')) <> 'client';
      -- Only the entry's own texts are kept, as texts, so the journal stays readable.
      entry := jsonb_build_object(
        'role', 'client',
        'status', coalesce(entry ->> 'status', ''),
        'comment', coalesce(entry ->> 'comment', ''),
        'responder', coalesce(entry ->> 'responder', ''),
        'signature', coalesce(entry ->> 'signature', ''),
        'created_at', app_private.commercial_journal_field(entry, 'created_at'),
        'rejected_value_note', coalesce(entry ->> 'rejected_value_note', ''));
      entry_key := app_private.commercial_journal_key(entry);
      CONTINUE WHEN entry_key = ANY (known_keys);
      journal := journal || jsonb_build_array(entry);
      known_keys := known_keys || entry_key;
    END LOOP;
  END IF;
  IF journal IS DISTINCT FROM coalesce(p_stored -> 'communication_journal', p_stored -> 'client_responses', '[]'::jsonb) THEN
    line := (line - 'client_responses') || jsonb_build_object('communication_journal', journal);
  END IF;
  RETURN line;
END
$$;

-- A client's answers from a review link: the stored document keeps everything but the client
-- fields and client journal entries of the lines answered; whatever else the submission carries
-- (values, other lines, cost records) is ignored.
CREATE OR REPLACE FUNCTION public.submit_commercial_review(p_project_id text, p_token text, p_statement_json jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid := app_private.commercial_review_target(p_project_id, p_token);
  document jsonb;
  list_key text;
  stored_lines jsonb;
  submitted jsonb;
  line_index integer;
BEGIN
  IF target IS NULL THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This review link is invalid or no longer available.');
  END IF;
  IF p_statement_json IS NULL OR jsonb_typeof(p_statement_json) <> 'object' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The review could not be submitted.');
  END IF;
  SELECT app_private.commercial_document_object(statement_json) INTO document
    FROM commercial_statements WHERE project_id = target FOR UPDATE;
  IF document IS NOT NULL THEN
    FOREACH list_key IN ARRAY ARRAY['provisional_sums', 'variations'] LOOP
      CONTINUE WHEN jsonb_typeof(document -> list_key) IS DISTINCT FROM 'array'
                 OR jsonb_typeof(p_statement_json -> list_key) IS DISTINCT FROM 'array';
      stored_lines := document -> list_key;
      FOR submitted IN SELECT e FROM jsonb_array_elements(p_statement_json -> list_key) AS s(e) LOOP
        CONTINUE WHEN jsonb_typeof(submitted) <> 'object'
                   OR jsonb_typeof(submitted -> 'id') IS DISTINCT FROM 'number';
        FOR line_index IN 0 .. jsonb_array_length(stored_lines) - 1 LOOP
          IF jsonb_typeof(stored_lines -> line_index) = 'object'
             AND jsonb_typeof(stored_lines -> line_index -> 'id') = 'number'
             AND (stored_lines -> line_index -> 'id') = (submitted -> 'id') THEN
            stored_lines := jsonb_set(stored_lines, ARRAY[line_index::text],
              app_private.commercial_line_with_answers(stored_lines -> line_index, submitted));
          END IF;
        END LOOP;
      END LOOP;
      document := jsonb_set(document, ARRAY[list_key], stored_lines);
    END LOOP;
  END IF;
  UPDATE commercial_statements
     SET statement_json = coalesce(document, statement_json), last_client_review_at = now()
   WHERE project_id = target;
  RETURN jsonb_build_object('ok', true);
END
$$;

REVOKE EXECUTE ON FUNCTION public.commercial_statement_for_review(text, text) FROM public;
REVOKE EXECUTE ON FUNCTION public.submit_commercial_review(text, text, jsonb) FROM public;
GRANT EXECUTE ON FUNCTION public.commercial_statement_for_review(text, text) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.submit_commercial_review(text, text, jsonb) TO anon, authenticated, service_role;
