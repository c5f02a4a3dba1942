-- A row of a company or of a project stays where it was made. Row rules judge the old row and the
-- new row each on its own, so someone who may write in two companies (every sign-up administers
-- its own) could otherwise move a project, and with it its records, statements and files, into a
-- company of their own, or a record into another project. Through the API a row's workspace and
-- its project never change; procedures that run as their owner and the service key may still.

-- The scope columns of a table: workspace_id and project_id, and any other column that refers to
-- a workspace or a project (site_visits.job_id).
CREATE OR REPLACE FUNCTION app_private.scope_columns(p_table regclass) RETURNS text[]
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT coalesce(array_agg(DISTINCT a.attname::text ORDER BY a.attname::text), '{}')
  FROM pg_attribute a
  WHERE a.attrelid = p_table AND a.attnum > 0 AND NOT a.attisdropped
    AND (a.attname IN ('workspace_id', 'project_id')
         OR EXISTS (SELECT 1 FROM pg_constraint c
                    WHERE c.conrelid = p_table AND c.contype = 'f' AND c.conkey = ARRAY[a.attnum]
                      AND c.confrelid IN ('public.workspaces'::regclass, 'public.projects'::regclass)))
$$;

-- Refuses an API role's update that gives one of the columns named in the trigger's arguments a
-- value other than the stored one. A NULL sent for such a column moves the row nowhere: the
-- column's NOT NULL rule refuses it, or the table's own trigger fills it in from the project.
-- Not SECURITY DEFINER: current_user is the request's API role, or the owner of a privileged
-- procedure.
CREATE OR REPLACE FUNCTION app_private.row_keeps_scope() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  proposed jsonb;
  stored jsonb;
  scope_column text;
BEGIN
  IF current_user NOT IN ('anon', 'authenticated') THEN
    RETURN NEW;
  END IF;
  proposed := to_jsonb(NEW);
  stored := to_jsonb(OLD);
  FOREACH scope_column IN ARRAY TG_ARGV LOOP
    IF proposed -> scope_column <> 'null'::jsonb AND proposed -> scope_column IS DISTINCT FROM stored -> scope_column THEN
      RAISE EXCEPTION 'permission denied: a row of % keeps its %', TG_TABLE_NAME, scope_column
        USING ERRCODE = '42501';
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;

-- Puts the guard on one table. A later migration that adds a workspace- or project-scoped table
-- calls it for that table: SELECT app_private.guard_row_scope('public.<table>');
-- The trigger's name sorts before the tables' own BEFORE triggers (they run in name order), so
-- it judges what the caller sent before those fill in or check the same columns.
CREATE OR REPLACE FUNCTION app_private.guard_row_scope(p_table regclass) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  columns text[] := app_private.scope_columns(p_table);
BEGIN
  IF cardinality(columns) = 0 THEN
    RAISE EXCEPTION '% has no workspace or project column', p_table;
  END IF;
  EXECUTE format('DROP TRIGGER IF EXISTS a_row_keeps_scope ON %s', p_table);
  EXECUTE format('CREATE TRIGGER a_row_keeps_scope BEFORE UPDATE OF %s ON %s FOR EACH ROW'
                 ' EXECUTE FUNCTION app_private.row_keeps_scope(%s)',
                 (SELECT string_agg(quote_ident(c), ', ') FROM unnest(columns) AS c),
                 p_table,
                 (SELECT string_agg(quote_literal(c), ', ') FROM unnest(columns) AS c));
END
$$;

REVOKE ALL ON FUNCTION app_private.scope_columns(regclass) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION app_private.guard_row_scope(regclass) FROM PUBLIC, anon, authenticated;

DO $$
DECLARE
  scoped regclass;
BEGIN
  FOR scoped IN
    SELECT c.oid::regclass FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
      AND cardinality(app_private.scope_columns(c.oid::regclass)) > 0
    ORDER BY c.relname
  LOOP
    PERFORM app_private.guard_row_scope(scoped);
  END LOOP;
END
$$;

-- A setting's key names the project or company it belongs to ("project:<id>:<name>"), so the key
-- is its scope: through the API it never changes.
CREATE OR REPLACE FUNCTION app_private.setting_keeps_key() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF current_user IN ('anon', 'authenticated') AND NEW.id IS DISTINCT FROM OLD.id THEN
    RAISE EXCEPTION 'permission denied: a setting keeps its key' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS a_setting_keeps_key ON public.app_settings;
CREATE TRIGGER a_setting_keeps_key BEFORE UPDATE OF id ON public.app_settings
  FOR EACH ROW EXECUTE FUNCTION app_private.setting_keeps_key();
