-- A project's design management register and the history of every change to it. The backend
-- keeps the concurrency counter and the review stamp, and decides who may edit, approve and read:
-- the project's company reads, those who may edit the project's design write, and only design
-- approvers (the company's managers and admins) set a record approved, issued or withdrawn.

-- Whether the caller may approve the project's design records.
CREATE OR REPLACE FUNCTION public.can_approve_design(p_project_id text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  workspace uuid;
BEGIN
  IF auth.uid() IS NULL OR p_project_id IS NULL
     OR p_project_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RETURN false;
  END IF;
  workspace := app_private.project_workspace(p_project_id::uuid);
  RETURN workspace IS NOT NULL AND app_private.is_workspace_manager(workspace);
END
$$;

-- Whether the caller belongs to the company's pre-construction team (its lead follow-ups).
CREATE OR REPLACE FUNCTION public.is_intelligence_workspace_member(p_workspace_id text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL OR p_workspace_id IS NULL
     OR p_workspace_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RETURN false;
  END IF;
  RETURN app_private.can_manage_preconstruction(p_workspace_id::uuid);
END
$$;

REVOKE ALL ON FUNCTION public.can_approve_design(text) FROM PUBLIC, anon, service_role;
REVOKE ALL ON FUNCTION public.is_intelligence_workspace_member(text) FROM PUBLIC, anon, service_role;
GRANT EXECUTE ON FUNCTION public.can_approve_design(text) TO authenticated;
GRANT EXECUTE ON FUNCTION public.is_intelligence_workspace_member(text) TO authenticated;

CREATE TABLE public.project_design_records (
  id text PRIMARY KEY,
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  kind text NOT NULL CHECK (kind IN ('brief', 'team', 'deliverable', 'concept', 'coordinated', 'tenderReview',
                                     'clarification', 'awardHandover', 'meeting', 'change', 'readiness',
                                     'handover')),
  title text NOT NULL,
  package text,
  owner text,
  reference text,
  revision text,
  notes text,
  evidence text,
  current_update text,
  riba_stage text,
  responsibility_id text,
  responsibility_title text,
  due_date date,
  status text NOT NULL DEFAULT 'open' CHECK (status IN ('open', 'inReview', 'revise', 'approved', 'issued',
                                                        'complete', 'withdrawn', 'notApplicable')),
  version integer NOT NULL DEFAULT 1,
  reviewed_by uuid,
  reviewed_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX project_design_records_project_idx
  ON public.project_design_records (project_id, created_at DESC, id DESC);

CREATE TABLE public.project_design_history (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  record_id text,
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  changed_at timestamptz NOT NULL DEFAULT clock_timestamp(),
  changed_by uuid,
  previous jsonb,
  "current" jsonb
);
CREATE INDEX project_design_history_project_idx
  ON public.project_design_history (project_id, changed_at DESC, id DESC);

-- Whatever the client sends, the counter moves by one on every accepted write and the review
-- stamp names whoever last moved the record into a reviewed status.
CREATE OR REPLACE FUNCTION app_private.design_record_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  caller_is_client boolean := current_user IN ('anon', 'authenticated');
  reviewing boolean;
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.version := 1;
    NEW.reviewed_by := NULL;
    NEW.reviewed_at := NULL;
    reviewing := NEW.status IN ('approved', 'issued', 'withdrawn');
  ELSE
    IF caller_is_client AND (NEW.id IS DISTINCT FROM OLD.id OR NEW.project_id IS DISTINCT FROM OLD.project_id
                             OR NEW.created_at IS DISTINCT FROM OLD.created_at) THEN
      RAISE EXCEPTION 'permission denied: a design record keeps its id, project and creation time'
        USING ERRCODE = '42501';
    END IF;
    NEW.version := OLD.version + 1;
    NEW.reviewed_by := OLD.reviewed_by;
    NEW.reviewed_at := OLD.reviewed_at;
    reviewing := NEW.status IS DISTINCT FROM OLD.status AND NEW.status IN ('approved', 'issued', 'withdrawn');
  END IF;
  IF reviewing THEN
    IF caller_is_client AND NOT public.can_approve_design(NEW.project_id::text) THEN
      RAISE EXCEPTION 'permission denied: only a design approver may approve, issue or withdraw a design record'
        USING ERRCODE = '42501';
    END IF;
    NEW.reviewed_by := auth.uid();
    NEW.reviewed_at := now();
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER design_records_stamp BEFORE INSERT OR UPDATE ON public.project_design_records
  FOR EACH ROW EXECUTE FUNCTION app_private.design_record_stamp();

CREATE OR REPLACE FUNCTION app_private.design_record_history() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO public.project_design_history (record_id, project_id, changed_by, previous, "current")
    VALUES (NEW.id, NEW.project_id, auth.uid(), NULL, to_jsonb(NEW));
    RETURN NEW;
  ELSIF TG_OP = 'UPDATE' THEN
    INSERT INTO public.project_design_history (record_id, project_id, changed_by, previous, "current")
    VALUES (NEW.id, NEW.project_id, auth.uid(), to_jsonb(OLD), to_jsonb(NEW));
    RETURN NEW;
  END IF;
  -- A record removed with its project leaves no history: the project's history goes with it.
  IF NOT EXISTS (SELECT 1 FROM public.projects WHERE id = OLD.project_id) THEN
    RETURN OLD;
  END IF;
  INSERT INTO public.project_design_history (record_id, project_id, changed_by, previous, "current")
  VALUES (OLD.id, OLD.project_id, auth.uid(), to_jsonb(OLD), to_jsonb(OLD) || jsonb_build_object('deleted', true));
  RETURN OLD;
END
$$;
CREATE TRIGGER design_records_history AFTER INSERT OR UPDATE OR DELETE ON public.project_design_records
  FOR EACH ROW EXECUTE FUNCTION app_private.design_record_history();

-- The project's design settings are part of the register's history.
CREATE OR REPLACE FUNCTION app_private.project_design_settings_history() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO public.project_design_history (record_id, project_id, changed_by, previous, "current")
  VALUES (NULL, NEW.id, auth.uid(),
          jsonb_build_object('procurement_route', OLD.procurement_route, 'contractor_design', OLD.contractor_design,
                             'design_stage', OLD.design_stage, 'design_approach', OLD.design_approach),
          jsonb_build_object('procurement_route', NEW.procurement_route, 'contractor_design', NEW.contractor_design,
                             'design_stage', NEW.design_stage, 'design_approach', NEW.design_approach));
  RETURN NEW;
END
$$;
CREATE TRIGGER projects_design_settings_history AFTER UPDATE ON public.projects
  FOR EACH ROW
  WHEN (OLD.procurement_route IS DISTINCT FROM NEW.procurement_route
        OR OLD.contractor_design IS DISTINCT FROM NEW.contractor_design
        OR OLD.design_stage IS DISTINCT FROM NEW.design_stage
        OR OLD.design_approach IS DISTINCT FROM NEW.design_approach)
  EXECUTE FUNCTION app_private.project_design_settings_history();

REVOKE ALL ON FUNCTION app_private.design_record_stamp() FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION app_private.design_record_history() FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION app_private.project_design_settings_history() FROM PUBLIC, anon, authenticated;

ALTER TABLE public.project_design_records ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.project_design_history ENABLE ROW LEVEL SECURITY;

REVOKE ALL ON public.project_design_records FROM anon;
REVOKE ALL ON public.project_design_history FROM anon;
-- The history is written by the triggers above alone.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.project_design_history FROM authenticated;
REVOKE TRUNCATE ON public.project_design_records FROM authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.project_design_records TO authenticated;
GRANT SELECT ON public.project_design_history TO authenticated;

CREATE POLICY project_design_records_read ON public.project_design_records FOR SELECT TO authenticated
  USING (project_id IN (SELECT app_private.accessible_project_ids()));
CREATE POLICY project_design_records_insert ON public.project_design_records FOR INSERT TO authenticated
  WITH CHECK (public.can_edit_project_feature(project_id::text, 'design'));
CREATE POLICY project_design_records_update ON public.project_design_records FOR UPDATE TO authenticated
  USING (public.can_edit_project_feature(project_id::text, 'design'))
  WITH CHECK (public.can_edit_project_feature(project_id::text, 'design'));
CREATE POLICY project_design_records_delete ON public.project_design_records FOR DELETE TO authenticated
  USING (public.can_edit_project_feature(project_id::text, 'design'));
CREATE POLICY project_design_history_read ON public.project_design_history FOR SELECT TO authenticated
  USING (project_id IN (SELECT app_private.accessible_project_ids()));

SELECT app_private.guard_row_scope('public.project_design_records');
SELECT app_private.guard_row_scope('public.project_design_history');
