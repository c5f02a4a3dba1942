-- Who may create and delete projects, the creator's own access, status changes and the rule that
-- guards completion.

-- Creating a project is for the company's admins and managers; members keep editing the projects
-- of their workspace. Deleting stays with admins and managers (projects_delete).
ALTER POLICY projects_insert ON public.projects
  WITH CHECK (app_private.is_workspace_manager(workspace_id));

-- The assignment history outlives the project it was about.
ALTER TABLE public.project_assignment_audit DROP CONSTRAINT project_assignment_audit_project_id_fkey;
ALTER TABLE public.project_assignment_audit ADD CONSTRAINT project_assignment_audit_project_id_fkey
  FOREIGN KEY (project_id) REFERENCES public.projects (id) ON DELETE SET NULL;

-- Settings rows name their project only inside their key, so no foreign key removes them.
CREATE OR REPLACE FUNCTION app_private.remove_project_settings() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM public.app_settings WHERE lower(id) LIKE 'project:' || OLD.id::text || ':%';
  RETURN OLD;
END
$$;
CREATE TRIGGER projects_remove_settings AFTER DELETE ON public.projects
  FOR EACH ROW EXECUTE FUNCTION app_private.remove_project_settings();

-- One grant per project and member, and per project and account, so clients can upsert on
-- either pair. A revoked grant is history (the audit keeps it): a new grant of the same pair
-- takes its place. Older duplicates keep their live, most recent row.
DELETE FROM public.project_assignments a
USING (SELECT id, row_number() OVER (PARTITION BY project_id, member_id
                                     ORDER BY revoked_at IS NULL DESC, updated_at DESC, id DESC) AS rank
       FROM public.project_assignments WHERE member_id IS NOT NULL) d
WHERE a.id = d.id AND d.rank > 1;
DELETE FROM public.project_assignments a
USING (SELECT id, row_number() OVER (PARTITION BY project_id, user_id
                                     ORDER BY revoked_at IS NULL DESC, updated_at DESC, id DESC) AS rank
       FROM public.project_assignments WHERE user_id IS NOT NULL) d
WHERE a.id = d.id AND d.rank > 1;
ALTER TABLE public.project_assignments
  ADD CONSTRAINT project_assignments_project_member_key UNIQUE (project_id, member_id),
  ADD CONSTRAINT project_assignments_project_user_key UNIQUE (project_id, user_id);

-- Runs before the row rules are checked; a refused insert rolls the removal back with it.
CREATE OR REPLACE FUNCTION app_private.replace_revoked_assignment() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM public.project_assignments a
  WHERE a.project_id = NEW.project_id AND a.revoked_at IS NOT NULL
    AND ((NEW.member_id IS NOT NULL AND a.member_id = NEW.member_id)
         OR (NEW.user_id IS NOT NULL AND a.user_id = NEW.user_id));
  RETURN NEW;
END
$$;
CREATE TRIGGER project_assignments_replace_revoked BEFORE INSERT ON public.project_assignments
  FOR EACH ROW EXECUTE FUNCTION app_private.replace_revoked_assignment();

-- The creator gets full access to the new project. Written here rather than by the client, whose
-- row rules must not let a member grant itself access to any project.
CREATE OR REPLACE FUNCTION app_private.grant_creator_access() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  creator public.workspace_members;
  company_role text;
BEGIN
  IF auth.uid() IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT * INTO creator FROM public.workspace_members m
  WHERE m.workspace_id = NEW.workspace_id AND m.user_id = auth.uid()
    AND app_private.normalise_role(m.status) <> 'removed'
  ORDER BY m.created_at DESC LIMIT 1;
  company_role := coalesce(nullif(btrim(creator.company_role), ''), 'manager');
  INSERT INTO public.project_assignments AS a (
    project_id, workspace_id, member_id, user_id, assignment_role, assignment_company_role,
    assignment_scope, can_view, can_edit, can_view_commercial, can_update_programme,
    can_manage_variations, can_manage_delays, can_assign_users, can_generate_reports,
    can_send_client_links, revoked_at)
  VALUES (NEW.id, NEW.workspace_id, creator.id, auth.uid(),
          coalesce(nullif(btrim(creator.access_role), ''), 'project_manager'), company_role,
          CASE WHEN app_private.normalise_role(company_role) = 'user' THEN 'assigned_user' ELSE 'primary_manager' END,
          true, true, true, true, true, true, app_private.normalise_role(company_role) <> 'user', true, true, NULL)
  ON CONFLICT (project_id, user_id) DO NOTHING;
  RETURN NULL;
END
$$;
CREATE TRIGGER projects_creator_access AFTER INSERT ON public.projects
  FOR EACH ROW EXECUTE FUNCTION app_private.grant_creator_access();

-- Completion needs every snag signed off by the client and at least one handover document in
-- the project's defects workflow. Counted over all of the project's rows, whatever the caller's
-- own rules let it see.
CREATE OR REPLACE FUNCTION app_private.normalised_status(p_status text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(regexp_replace(lower(btrim(coalesce(p_status, ''))), '[_-]+', ' ', 'g'), '\s+', ' ', 'g')
$$;

CREATE OR REPLACE FUNCTION app_private.outstanding_snag_count(p_project_id uuid) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT count(*)::integer FROM public.project_action_items i
  WHERE i.project_id = p_project_id
    AND ('snag-list' = ANY (i.tags) OR lower(i.category) = 'snag')
    AND lower(btrim(coalesce(i.client_status, ''))) <> 'signed off'
$$;

-- A stored document is JSON or the text of it; anything unreadable holds no documents.
CREATE OR REPLACE FUNCTION app_private.handover_document_count(p_project_id uuid) RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  stored jsonb;
  document jsonb;
  total integer := 0;
BEGIN
  FOR stored IN SELECT s.value FROM public.app_settings s
                WHERE lower(s.id) = 'project:' || p_project_id::text || ':defects_workflow' LOOP
    document := stored;
    IF jsonb_typeof(stored) = 'string' THEN
      BEGIN
        document := (stored #>> '{}')::jsonb;
      EXCEPTION WHEN others THEN
        document := NULL;
      END;
    END IF;
    IF jsonb_typeof(document) = 'object' AND jsonb_typeof(document -> 'handoverDocuments') = 'array' THEN
      total := total + (SELECT count(*)::integer FROM jsonb_array_elements(document -> 'handoverDocuments') e
                        WHERE jsonb_typeof(e) = 'object'
                          AND btrim(coalesce(e ->> 'fileName', '')) <> ''
                          AND btrim(coalesce(e ->> 'storagePath', '')) <> '');
    END IF;
  END LOOP;
  RETURN total;
END
$$;

-- The verbal sign-off procedure records the client's approval and, in the same transaction, sets
-- app.completion_signoff_project to the project's id to complete it on that approval.
CREATE OR REPLACE FUNCTION app_private.check_project_completion() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  snags integer;
  missing text[] := '{}';
BEGIN
  IF app_private.normalised_status(NEW.status) <> 'completed'
     OR app_private.normalised_status(OLD.status) = 'completed'
     OR current_setting('app.completion_signoff_project', true) = NEW.id::text THEN
    RETURN NEW;
  END IF;
  snags := app_private.outstanding_snag_count(NEW.id);
  IF snags = 1 THEN
    missing := missing || '1 snag is not signed off by the client'::text;
  ELSIF snags > 1 THEN
    missing := missing || (snags || ' snags are not signed off by the client');
  END IF;
  IF app_private.handover_document_count(NEW.id) = 0 THEN
    missing := missing || 'no handover document has been uploaded to the defects workflow'::text;
  END IF;
  IF cardinality(missing) > 0 THEN
    RAISE EXCEPTION 'This project cannot be completed yet: %.', array_to_string(missing, ', and ')
      USING ERRCODE = '23514';
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER projects_completion_rule BEFORE UPDATE OF status ON public.projects
  FOR EACH ROW EXECUTE FUNCTION app_private.check_project_completion();

REVOKE ALL ON FUNCTION app_private.outstanding_snag_count(uuid) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION app_private.handover_document_count(uuid) FROM PUBLIC, anon, authenticated;

-- A status change as the caller: the row rules decide whose project it may be.
CREATE OR REPLACE FUNCTION public.update_project_status(p_project_id text, p_status text) RETURNS json
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  changed public.projects;
BEGIN
  IF p_status IS NULL OR p_status NOT IN ('Planned', 'Active', 'Defects Period', 'On-Hold', 'Completed') THEN
    RAISE EXCEPTION 'Unknown project status "%".', coalesce(p_status, '')
      USING ERRCODE = '22023';
  END IF;
  IF p_project_id IS NULL OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Project not found.' USING ERRCODE = '22023';
  END IF;
  UPDATE public.projects SET status = p_status, status_changed_at = now()
  WHERE id = p_project_id::uuid
  RETURNING * INTO changed;
  IF changed.id IS NULL THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  RETURN row_to_json(changed);
END
$$;
REVOKE EXECUTE ON FUNCTION public.update_project_status(text, text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.update_project_status(text, text) TO authenticated, service_role;
