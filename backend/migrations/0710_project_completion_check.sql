-- The completion rule as a check the client asks for before it saves a defects workflow document
-- at stage completed: the same rule the status trigger applies, against the document about to be
-- saved instead of the stored one.

-- Handover documents in one workflow document (JSON or the text of it); anything unreadable
-- holds none.
CREATE OR REPLACE FUNCTION app_private.workflow_handover_document_count(p_workflow jsonb) RETURNS integer
LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
  document jsonb := p_workflow;
BEGIN
  IF jsonb_typeof(p_workflow) = 'string' THEN
    BEGIN
      document := (p_workflow #>> '{}')::jsonb;
    EXCEPTION WHEN others THEN
      RETURN 0;
    END;
  END IF;
  IF jsonb_typeof(document) IS DISTINCT FROM 'object'
     OR jsonb_typeof(document -> 'handoverDocuments') IS DISTINCT FROM 'array' THEN
    RETURN 0;
  END IF;
  RETURN (SELECT count(*)::integer FROM jsonb_array_elements(document -> 'handoverDocuments') e
          WHERE jsonb_typeof(e) = 'object'
            AND btrim(coalesce(e ->> 'fileName', '')) <> ''
            AND btrim(coalesce(e ->> 'storagePath', '')) <> '');
END
$$;

CREATE OR REPLACE FUNCTION app_private.handover_document_count(p_project_id uuid) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(sum(app_private.workflow_handover_document_count(s.value)), 0)::integer
  FROM public.app_settings s
  WHERE lower(s.id) = 'project:' || p_project_id::text || ':defects_workflow'
$$;

-- The rule itself: every snag signed off by the client and at least one handover document.
-- Refuses with 23514 and says what is missing.
CREATE OR REPLACE FUNCTION app_private.enforce_project_completion(p_project_id uuid, p_handover_documents integer)
RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  snags integer;
  missing text[] := '{}';
BEGIN
  snags := app_private.outstanding_snag_count(p_project_id);
  IF snags = 1 THEN
    missing := missing || '1 snag is not signed off by the client'::text;
  ELSIF snags > 1 THEN
    missing := missing || (snags || ' snags are not signed off by the client');
  END IF;
  IF coalesce(p_handover_documents, 0) = 0 THEN
    missing := missing || 'no handover document has been uploaded to the defects workflow'::text;
  END IF;
  IF cardinality(missing) > 0 THEN
    RAISE EXCEPTION 'This project cannot be completed yet: %.', array_to_string(missing, ', and ')
      USING ERRCODE = '23514';
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION app_private.check_project_completion() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF app_private.normalised_status(NEW.status) <> 'completed'
     OR app_private.normalised_status(OLD.status) = 'completed'
     OR current_setting('app.completion_signoff_project', true) = NEW.id::text THEN
    RETURN NEW;
  END IF;
  PERFORM app_private.enforce_project_completion(NEW.id, app_private.handover_document_count(NEW.id));
  RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION app_private.enforce_project_completion(uuid, integer) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION app_private.handover_document_count(uuid) FROM PUBLIC, anon, authenticated;

-- Whether the project could be completed with `p_workflow` as its defects workflow document.
-- Only for callers who may change the project (the members its row rules let write it).
CREATE OR REPLACE FUNCTION public.validate_project_completion(p_project_id text, p_workflow jsonb) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid;
BEGIN
  IF p_project_id IS NULL OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  target := p_project_id::uuid;
  IF coalesce(auth.role(), '') <> 'service_role' AND NOT app_private.can_access_project(target) THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  PERFORM app_private.enforce_project_completion(target, app_private.workflow_handover_document_count(p_workflow));
END
$$;
REVOKE EXECUTE ON FUNCTION public.validate_project_completion(text, jsonb) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.validate_project_completion(text, jsonb) TO authenticated, service_role;
