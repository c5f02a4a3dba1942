#pragma once

namespace corvane::backend::realtime {

// The local service's change capture: a trigger on every table of the supabase_realtime
// publication queues each row change and notifies its id at commit; every service listening reads
// the changes it is told of, and old ones are cleared by age. A hosted project reads its write-ahead log instead, so
// none of this belongs in the migrations.
inline constexpr char kRealtimeSchemaSql[] = R"SQL(
CREATE SCHEMA IF NOT EXISTS corvane_internal;

CREATE TABLE IF NOT EXISTS corvane_internal.realtime_changes (
  id bigserial PRIMARY KEY,
  schema_name text NOT NULL,
  table_name text NOT NULL,
  kind text NOT NULL,
  record jsonb,
  old_record jsonb,
  committed_at timestamptz NOT NULL DEFAULT now()
);

-- Runs as its owner so a writer needs no right on the queue; the writer's row rules already
-- decided the write itself.
CREATE OR REPLACE FUNCTION corvane_internal.realtime_capture() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  change_id bigint;
BEGIN
  INSERT INTO corvane_internal.realtime_changes (schema_name, table_name, kind, record, old_record)
  VALUES (TG_TABLE_SCHEMA, TG_TABLE_NAME, TG_OP,
          CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END,
          CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END)
  RETURNING id INTO change_id;
  PERFORM pg_notify('corvane_realtime', change_id::text);
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION corvane_internal.realtime_capture() FROM PUBLIC;

CREATE OR REPLACE FUNCTION corvane_internal.realtime_sync_triggers() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  published record;
BEGIN
  FOR published IN
    SELECT schemaname, tablename FROM pg_publication_tables WHERE pubname = 'supabase_realtime'
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_trigger
                   WHERE tgname = 'corvane_realtime_capture'
                     AND tgrelid = format('%I.%I', published.schemaname, published.tablename)::regclass) THEN
      EXECUTE format('CREATE TRIGGER corvane_realtime_capture AFTER INSERT OR UPDATE OR DELETE ON %I.%I'
                     ' FOR EACH ROW EXECUTE FUNCTION corvane_internal.realtime_capture()',
                     published.schemaname, published.tablename);
    END IF;
  END LOOP;
END
$$;
)SQL";

} // namespace corvane::backend::realtime
