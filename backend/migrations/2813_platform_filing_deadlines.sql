-- The operating company's statutory filing deadlines, kept by the platform operator with a
-- completion mark. Ids are made by the editor so a repeated save writes the same row. Only
-- platform admins reach them, and nobody deletes one.

CREATE TABLE IF NOT EXISTS public.platform_filing_deadlines (
  id uuid PRIMARY KEY,
  kind text NOT NULL CHECK (kind IN ('vat_return', 'vat_payment', 'corporation_tax_payment', 'company_tax_return',
                                     'confirmation_statement', 'annual_accounts', 'other')),
  title text NOT NULL CHECK (title <> '' AND char_length(title) <= 120),
  due_on date NOT NULL,
  is_complete boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS platform_filing_deadlines_order_idx
  ON public.platform_filing_deadlines (is_complete, due_on, id);

-- The title is stored trimmed; the stamps are the server's.
CREATE OR REPLACE FUNCTION app_private.platform_filing_deadline_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  NEW.title := btrim(NEW.title, E' \t\r\n\f\v');
  IF TG_OP = 'INSERT' THEN
    NEW.created_at := now();
  ELSE
    NEW.id := OLD.id;
    NEW.created_at := OLD.created_at;
  END IF;
  NEW.updated_at := now();
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.platform_filing_deadline_stamp() FROM PUBLIC, anon, authenticated, service_role;

CREATE TRIGGER platform_filing_deadlines_stamp
  BEFORE INSERT OR UPDATE ON public.platform_filing_deadlines
  FOR EACH ROW EXECUTE FUNCTION app_private.platform_filing_deadline_stamp();

REVOKE DELETE, TRUNCATE ON public.platform_filing_deadlines FROM PUBLIC, anon, authenticated, service_role;
REVOKE ALL ON public.platform_filing_deadlines FROM anon;
ALTER TABLE public.platform_filing_deadlines ENABLE ROW LEVEL SECURITY;

CREATE POLICY platform_filing_deadlines_admin_read ON public.platform_filing_deadlines
  FOR SELECT TO authenticated USING ((SELECT app_private.is_platform_admin()));
CREATE POLICY platform_filing_deadlines_admin_insert ON public.platform_filing_deadlines
  FOR INSERT TO authenticated WITH CHECK ((SELECT app_private.is_platform_admin()));
CREATE POLICY platform_filing_deadlines_admin_update ON public.platform_filing_deadlines
  FOR UPDATE TO authenticated USING ((SELECT app_private.is_platform_admin()))
  WITH CHECK ((SELECT app_private.is_platform_admin()));
