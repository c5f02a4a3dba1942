-- A defects workflow document at stage "completed" is held to the completion rule when it is
-- written, not only when the client remembers to ask validate_project_completion first: a direct
-- write of the app_settings row is refused with the rule's own words (23514).

-- The stage a workflow document names (JSON or the text of it), lower-cased and trimmed; none for
-- anything unreadable.
CREATE OR REPLACE FUNCTION app_private.workflow_stage(p_workflow jsonb) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
  document jsonb := p_workflow;
BEGIN
  IF jsonb_typeof(p_workflow) = 'string' THEN
    BEGIN
      document := (p_workflow #>> '{}')::jsonb;
    EXCEPTION WHEN others THEN
      RETURN NULL;
    END;
  END IF;
  IF jsonb_typeof(document) IS DISTINCT FROM 'object' THEN
    RETURN NULL;
  END IF;
  RETURN lower(btrim(document ->> 'stage'));
END
$$;

-- Writes through the API only: the service's own fixtures and migrations may store any document.
-- A completed document that is written again unchanged (a repeated push) passes; any other write
-- of one is checked, as the client's check did before every save at that stage. The verbal
-- sign-off procedure completes on the client's word and is let through as it is for the status.
CREATE OR REPLACE FUNCTION app_private.check_workflow_completion() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  project text;
BEGIN
  -- The function runs as its owner, so the caller's role is read from the setting, not current_user.
  IF coalesce(current_setting('role', true), '') NOT IN ('anon', 'authenticated', 'service_role') THEN
    RETURN NEW;
  END IF;
  IF NEW.id !~* '^project:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}:defects_workflow$' THEN
    RETURN NEW;
  END IF;
  IF app_private.workflow_stage(NEW.value) IS DISTINCT FROM 'completed' THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND OLD.value IS NOT DISTINCT FROM NEW.value THEN
    RETURN NEW;
  END IF;
  -- A caller the row rules refuse learns nothing of the project's snags: the rules answer.
  IF current_setting('role', true) <> 'service_role' AND NOT app_private.can_write_setting(NEW.id) THEN
    RETURN NEW;
  END IF;
  project := lower(split_part(NEW.id, ':', 2));
  IF current_setting('app.completion_signoff_project', true) = project THEN
    RETURN NEW;
  END IF;
  PERFORM app_private.enforce_project_completion(project::uuid, app_private.workflow_handover_document_count(NEW.value));
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.check_workflow_completion() FROM PUBLIC, anon, authenticated;

DROP TRIGGER IF EXISTS defects_workflow_completion ON public.app_settings;
CREATE TRIGGER defects_workflow_completion BEFORE INSERT OR UPDATE OF value ON public.app_settings
  FOR EACH ROW EXECUTE FUNCTION app_private.check_workflow_completion();
