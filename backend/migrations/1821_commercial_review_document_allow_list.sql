-- The document a client's commercial review link shows is built from the members the review
-- page reads, named one by one, instead of the stored document less the members known to be
-- internal: a member the contractor's application adds later stays with the contractor until it
-- is listed here.

-- A provisional sum or variation line as the client sees it: its figures, answers, journal,
-- issued breakdown and evidence; never its cost trade, CVR allocations or source action.
CREATE OR REPLACE FUNCTION app_private.commercial_review_line(p_line jsonb) RETURNS jsonb
LANGUAGE sql IMMUTABLE STRICT SET search_path = public, pg_temp AS $$
  SELECT coalesce(jsonb_object_agg(key, value), '{}'::jsonb)
    FROM jsonb_each(p_line)
   WHERE key = ANY (ARRAY[
     'id', 'item', 'description', 'requested_by', 'requested_date', 'bq_ref', 'quantity', 'unit', 'rate',
     'omit', 'add', 'comments', 'status', 'client_comment', 'client_status', 'client_responder',
     'client_signature', 'client_responded_at', 'contractor_updated_at',
     'eot_requested_days', 'eot_requested', 'requested_eot_days', 'eot_agreed_days', 'eot_agreed', 'agreed_eot_days',
     'breakdown_materials', 'breakdown_labour', 'breakdown_plant', 'breakdown_subcontractors',
     'breakdown_overheads_profit', 'breakdown_other', 'breakdown_notes', 'breakdown_issued_at', 'breakdown_items',
     'breakdown_attachments', 'external_breakdown_attachments', 'approval_evidence_attachments',
     'photo_urls', 'photoUrls', 'evidence_photos', 'communication_journal', 'client_responses',
     'financial_statement_id'])
$$;

-- The statement document as the client sees it: VAT, the named statements, the valuation, the
-- lines under review and the document's headings; never the CVR, the procurement schedule or
-- the financial issue log. Lines that are not objects are left out.
CREATE OR REPLACE FUNCTION app_private.commercial_review_document(p_document jsonb) RETURNS jsonb
LANGUAGE sql IMMUTABLE STRICT SET search_path = public, pg_temp AS $$
  SELECT coalesce(jsonb_object_agg(key,
           CASE WHEN key IN ('provisional_sums', 'variations') AND jsonb_typeof(value) = 'array'
                THEN (SELECT coalesce(jsonb_agg(app_private.commercial_review_line(line) ORDER BY n), '[]'::jsonb)
                        FROM jsonb_array_elements(value) WITH ORDINALITY AS l(line, n)
                       WHERE jsonb_typeof(line) = 'object')
                ELSE value END), '{}'::jsonb)
    FROM jsonb_each(p_document)
   WHERE key = ANY (ARRAY[
     'vat_rate', 'financial_statements', 'current_valuation_net_invoiced', 'current_valuation',
     'valuation_invoice_entries', 'provisional_sums', 'variations', 'document_defaults'])
$$;
REVOKE ALL ON FUNCTION app_private.commercial_review_line(jsonb) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION app_private.commercial_review_document(jsonb) FROM PUBLIC, anon, authenticated;

-- What a client's review link shows: the project's headline columns and the document as above.
CREATE OR REPLACE FUNCTION public.commercial_statement_for_review(p_project_id text, p_token text)
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid := app_private.commercial_review_target(p_project_id, p_token);
  document jsonb;
  project_row jsonb;
BEGIN
  IF target IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT app_private.commercial_review_document(app_private.commercial_document_object(statement_json)) INTO document
    FROM commercial_statements WHERE project_id = target;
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
REVOKE EXECUTE ON FUNCTION public.commercial_statement_for_review(text, text) FROM public;
GRANT EXECUTE ON FUNCTION public.commercial_statement_for_review(text, text) TO anon, authenticated, service_role;
