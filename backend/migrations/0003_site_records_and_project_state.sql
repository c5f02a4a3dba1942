-- Site records, their review links, the shared per-project documents, settings, branding and
-- company checklist templates.

CREATE TABLE public.project_action_items (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  workspace_id uuid REFERENCES public.workspaces (id) ON DELETE CASCADE,
  reference text,
  source text DEFAULT 'Site meeting',
  category text DEFAULT 'Action',
  title text DEFAULT 'Untitled action',
  details text,
  owner_type text DEFAULT 'TBC / under review',
  owner_name text,
  owner_company text,
  raised_by text,
  raised_at date DEFAULT current_date,
  due_at date,
  closed_at date,
  status text DEFAULT 'Open',
  priority text DEFAULT 'Amber',
  risk_allocation text DEFAULT 'TBC / under review',
  linked_programme_task_id text,
  linked_programme_activity text,
  linked_commercial_reference text,
  delay_days_claimed integer NOT NULL DEFAULT 0,
  delay_days_agreed integer NOT NULL DEFAULT 0,
  cost_impact numeric NOT NULL DEFAULT 0,
  requires_client_response boolean NOT NULL DEFAULT false,
  evidence_note text,
  photo_urls text[] NOT NULL DEFAULT '{}',
  client_status text DEFAULT 'Pending',
  client_comment text,
  client_responder text,
  client_signature text,
  client_responded_at timestamptz,
  client_submission_reviewed_at timestamptz,
  client_journal jsonb NOT NULL DEFAULT '[]'::jsonb CHECK (jsonb_typeof(client_journal) = 'array'),
  tags text[] NOT NULL DEFAULT '{}',
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX project_action_items_project_idx ON public.project_action_items (project_id, updated_at DESC);
CREATE INDEX project_action_items_tags_idx ON public.project_action_items USING gin (tags);

-- The workspace of a record is its project's, whatever the client sends; the server keeps the
-- times, so a compare-and-set on updated_at sees every change.
CREATE OR REPLACE FUNCTION app_private.action_item_stamp() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  NEW.workspace_id := (SELECT workspace_id FROM public.projects WHERE id = NEW.project_id);
  IF TG_OP = 'INSERT' THEN
    NEW.created_at := now();
  ELSE
    NEW.created_at := OLD.created_at;
  END IF;
  NEW.updated_at := now();
  RETURN NEW;
END
$$;
CREATE TRIGGER project_action_items_stamp BEFORE INSERT OR UPDATE ON public.project_action_items
  FOR EACH ROW EXECUTE FUNCTION app_private.action_item_stamp();

ALTER TABLE public.project_action_items ENABLE ROW LEVEL SECURITY;
CREATE POLICY project_action_items_read ON public.project_action_items FOR SELECT TO authenticated
  USING (app_private.can_access_project(project_id));
CREATE POLICY project_action_items_insert ON public.project_action_items FOR INSERT TO authenticated
  WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY project_action_items_update ON public.project_action_items FOR UPDATE TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY project_action_items_delete ON public.project_action_items FOR DELETE TO authenticated
  USING (app_private.can_access_project(project_id));

-- One review token per project; readable only through the procedures below.
CREATE TABLE public.project_action_review_tokens (
  project_id uuid PRIMARY KEY REFERENCES public.projects (id) ON DELETE CASCADE,
  token text NOT NULL UNIQUE,
  created_by uuid,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.project_action_review_tokens ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.project_action_review_tokens FROM anon, authenticated;

CREATE OR REPLACE FUNCTION public.ensure_project_action_review_token(p_project_id text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid;
  existing text;
BEGIN
  IF p_project_id IS NULL OR p_project_id !~* '^[0-9a-f-]{36}$' THEN
    RAISE EXCEPTION 'Project not found.' USING ERRCODE = '42501';
  END IF;
  target := p_project_id::uuid;
  IF NOT app_private.can_access_project(target) THEN
    RAISE EXCEPTION 'Project not found or not accessible.' USING ERRCODE = '42501';
  END IF;
  SELECT token INTO existing FROM project_action_review_tokens WHERE project_id = target;
  IF existing IS NOT NULL THEN
    RETURN existing;
  END IF;
  INSERT INTO project_action_review_tokens (project_id, token, created_by)
  -- Two v4 UUIDs from the server's strong random source: 244 random bits, no extension needed.
  VALUES (target, replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''), auth.uid())
  ON CONFLICT (project_id) DO NOTHING;
  RETURN (SELECT token FROM project_action_review_tokens WHERE project_id = target);
END
$$;

CREATE OR REPLACE FUNCTION app_private.review_token_matches(p_project_id text, p_token text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p_project_id ~* '^[0-9a-f-]{36}$' AND coalesce(btrim(p_token), '') <> ''
     AND EXISTS (SELECT 1 FROM public.project_action_review_tokens t
                 WHERE t.project_id = p_project_id::uuid AND t.token = btrim(p_token))
$$;

-- A client's answers: sets only the client answer fields of records of the token's project and
-- appends the answer to each record's journal.
CREATE OR REPLACE FUNCTION public.submit_project_action_review(
  p_project_id text, p_token text, p_responder text, p_signature text, p_updates jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  item jsonb;
  answered integer := 0;
  answer_status text;
  answer_comment text;
  stamp text := to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"');
BEGIN
  IF NOT coalesce(app_private.review_token_matches(p_project_id, p_token), false) THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This review link is invalid or no longer available.');
  END IF;
  IF p_updates IS NULL OR jsonb_typeof(p_updates) <> 'array' THEN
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

-- A trade contractor's update: adds its own "trade" entries and the completion fields of the
-- snag metadata; existing journal entries are kept as they are. The only status a trade may set
-- is "Open" (reopening a closed snag with completion photos), and never on a signed-off snag.
CREATE OR REPLACE FUNCTION public.submit_project_trade_snag_review(
  p_project_id text, p_token text, p_responder text, p_signature text, p_updates jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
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
  IF NOT coalesce(app_private.review_token_matches(p_project_id, p_token), false) THEN
    RETURN jsonb_build_object('ok', false, 'message', 'This trade snagging link is invalid or no longer available.');
  END IF;
  IF p_updates IS NULL OR jsonb_typeof(p_updates) <> 'array' THEN
    RETURN jsonb_build_object('ok', false, 'message', 'The trade snagging update could not be submitted.');
  END IF;
  FOR item IN SELECT value FROM jsonb_array_elements(p_updates) LOOP
    CONTINUE WHEN jsonb_typeof(item) <> 'object' OR coalesce(item ->> 'id', '') = '';
    SELECT * INTO current_row FROM project_action_items
     WHERE id = item ->> 'id' AND project_id = p_project_id::uuid FOR UPDATE;
    CONTINUE WHEN NOT FOUND;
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

REVOKE EXECUTE ON FUNCTION public.ensure_project_action_review_token(text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.ensure_project_action_review_token(text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.submit_project_action_review(text, text, text, text, jsonb) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.submit_project_trade_snag_review(text, text, text, text, jsonb) TO anon, authenticated, service_role;

-- Shared per-project documents: one row per project, updated_at is the client's compare token.
CREATE TABLE public.programme_states (
  project_id uuid PRIMARY KEY REFERENCES public.projects (id) ON DELETE CASCADE,
  state_json jsonb,
  updated_at timestamptz DEFAULT now(),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE public.progress_report_drafts (
  project_id uuid PRIMARY KEY REFERENCES public.projects (id) ON DELETE CASCADE,
  draft_json jsonb,
  updated_at timestamptz DEFAULT now(),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE public.delay_eot_states (
  project_id uuid PRIMARY KEY REFERENCES public.projects (id) ON DELETE CASCADE,
  state_json jsonb,
  updated_at timestamptz DEFAULT now(),
  created_at timestamptz NOT NULL DEFAULT now()
);

ALTER TABLE public.programme_states ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.progress_report_drafts ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.delay_eot_states ENABLE ROW LEVEL SECURITY;
CREATE POLICY programme_states_access ON public.programme_states FOR ALL TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY progress_report_drafts_access ON public.progress_report_drafts FOR ALL TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));
CREATE POLICY delay_eot_states_access ON public.delay_eot_states FOR ALL TO authenticated
  USING (app_private.can_access_project(project_id)) WITH CHECK (app_private.can_access_project(project_id));

-- Settings keyed by text: "project:<project id>:<name>", "workspace:<workspace id>:<name>", or a
-- global name (read by every signed-in user, written only by the service).
CREATE TABLE public.app_settings (
  id text PRIMARY KEY,
  value jsonb,
  updated_at timestamptz DEFAULT now(),
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE OR REPLACE FUNCTION app_private.can_read_setting(p_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE
    WHEN p_id ~* '^project:[0-9a-f-]{36}:' THEN app_private.can_access_project(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^workspace:[0-9a-f-]{36}:' THEN app_private.is_workspace_member(split_part(p_id, ':', 2)::uuid)
    WHEN p_id LIKE '%:%' THEN false
    ELSE true
  END
$$;

CREATE OR REPLACE FUNCTION app_private.can_write_setting(p_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE
    WHEN p_id ~* '^project:[0-9a-f-]{36}:' THEN app_private.can_access_project(split_part(p_id, ':', 2)::uuid)
    WHEN p_id ~* '^workspace:[0-9a-f-]{36}:' THEN app_private.is_workspace_admin(split_part(p_id, ':', 2)::uuid)
    ELSE false
  END
$$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA app_private TO anon, authenticated, service_role;

ALTER TABLE public.app_settings ENABLE ROW LEVEL SECURITY;
CREATE POLICY app_settings_read ON public.app_settings FOR SELECT TO authenticated
  USING (app_private.can_read_setting(id));
CREATE POLICY app_settings_insert ON public.app_settings FOR INSERT TO authenticated
  WITH CHECK (app_private.can_write_setting(id));
CREATE POLICY app_settings_update ON public.app_settings FOR UPDATE TO authenticated
  USING (app_private.can_write_setting(id)) WITH CHECK (app_private.can_write_setting(id));
CREATE POLICY app_settings_delete ON public.app_settings FOR DELETE TO authenticated
  USING (app_private.can_write_setting(id));

CREATE TABLE public.workspace_branding (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL UNIQUE REFERENCES public.workspaces (id) ON DELETE CASCADE,
  settings jsonb,
  updated_by uuid,
  updated_at timestamptz DEFAULT now(),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE OR REPLACE FUNCTION app_private.branding_actor() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF auth.uid() IS NOT NULL THEN
    NEW.updated_by := auth.uid();
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER workspace_branding_actor BEFORE INSERT OR UPDATE ON public.workspace_branding
  FOR EACH ROW EXECUTE FUNCTION app_private.branding_actor();
ALTER TABLE public.workspace_branding ENABLE ROW LEVEL SECURITY;
CREATE POLICY workspace_branding_read ON public.workspace_branding FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY workspace_branding_insert ON public.workspace_branding FOR INSERT TO authenticated
  WITH CHECK (app_private.is_workspace_admin(workspace_id));
CREATE POLICY workspace_branding_update ON public.workspace_branding FOR UPDATE TO authenticated
  USING (app_private.is_workspace_admin(workspace_id)) WITH CHECK (app_private.is_workspace_admin(workspace_id));

CREATE TABLE public.company_checklist_templates (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  sheet_key text NOT NULL,
  entries jsonb NOT NULL DEFAULT '[]'::jsonb CHECK (jsonb_typeof(entries) = 'array'),
  version integer NOT NULL DEFAULT 1,
  updated_by uuid,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (workspace_id, sheet_key)
);
CREATE TRIGGER company_checklist_templates_touch BEFORE UPDATE ON public.company_checklist_templates
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();
CREATE TRIGGER company_checklist_templates_actor BEFORE INSERT OR UPDATE ON public.company_checklist_templates
  FOR EACH ROW EXECUTE FUNCTION app_private.branding_actor();

-- Procurement standards (checklist templates among them) are kept by managers and admins.
CREATE OR REPLACE FUNCTION public.can_manage_procurement(p_workspace_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(p_workspace_id ~* '^[0-9a-f-]{36}$', false)
     AND app_private.is_workspace_manager(p_workspace_id::uuid)
$$;

ALTER TABLE public.company_checklist_templates ENABLE ROW LEVEL SECURITY;
CREATE POLICY company_checklist_templates_read ON public.company_checklist_templates FOR SELECT TO authenticated
  USING (app_private.is_workspace_member(workspace_id));
CREATE POLICY company_checklist_templates_insert ON public.company_checklist_templates FOR INSERT TO authenticated
  WITH CHECK (app_private.is_workspace_manager(workspace_id));
CREATE POLICY company_checklist_templates_update ON public.company_checklist_templates FOR UPDATE TO authenticated
  USING (app_private.is_workspace_manager(workspace_id)) WITH CHECK (app_private.is_workspace_manager(workspace_id));
CREATE POLICY company_checklist_templates_delete ON public.company_checklist_templates FOR DELETE TO authenticated
  USING (app_private.is_workspace_manager(workspace_id));

-- Whether the caller may edit one feature's records of a project: managers and admins of its
-- workspace, and members holding a live, editable grant on the project.
CREATE OR REPLACE FUNCTION public.can_edit_project_feature(target_project_id text, target_feature text DEFAULT NULL)
RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  target uuid;
  workspace uuid;
BEGIN
  IF auth.uid() IS NULL OR target_project_id IS NULL OR target_project_id !~* '^[0-9a-f-]{36}$' THEN
    RETURN false;
  END IF;
  target := target_project_id::uuid;
  workspace := app_private.project_workspace(target);
  IF workspace IS NULL OR NOT app_private.is_workspace_member(workspace) THEN
    RETURN false;
  END IF;
  IF app_private.is_workspace_manager(workspace) THEN
    RETURN true;
  END IF;
  RETURN EXISTS (
    SELECT 1 FROM project_assignments a
    LEFT JOIN workspace_members m ON m.id = a.member_id
    WHERE a.project_id = target AND a.revoked_at IS NULL AND a.can_view AND a.can_edit
      AND (a.user_id = auth.uid() OR m.user_id = auth.uid())
      AND (target_feature IS DISTINCT FROM 'commercial' OR a.can_view_commercial)
      AND (target_feature IS DISTINCT FROM 'programme' OR a.can_update_programme)
      AND (target_feature IS DISTINCT FROM 'variations' OR a.can_manage_variations)
      AND (target_feature IS DISTINCT FROM 'delays' OR a.can_manage_delays));
END
$$;

REVOKE EXECUTE ON FUNCTION public.can_manage_procurement(text) FROM anon, public;
REVOKE EXECUTE ON FUNCTION public.can_edit_project_feature(text, text) FROM anon, public;
GRANT EXECUTE ON FUNCTION public.can_manage_procurement(text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.can_edit_project_feature(text, text) TO authenticated, service_role;
