-- The operator's own bookkeeping: the company's expenses and supplier credits (each with private
-- receipts in "platform-accounting-receipts") and its reserve pots. Only platform admins reach
-- them; rows are never deleted, expenses are archived.

CREATE TABLE IF NOT EXISTS public.platform_accounting_expenses (
  id text PRIMARY KEY,
  entry_kind text NOT NULL DEFAULT 'expense' CHECK (entry_kind IN ('expense', 'supplier_credit')),
  supplier text NOT NULL CHECK (btrim(supplier) <> ''),
  invoice_reference text NOT NULL DEFAULT '',
  description text NOT NULL DEFAULT '',
  category text NOT NULL CHECK (btrim(category) <> ''),
  invoice_date date NOT NULL,
  due_date date,
  is_paid boolean NOT NULL DEFAULT false,
  paid_date date,
  net_pence bigint NOT NULL DEFAULT 0 CHECK (net_pence >= 0),
  vat_pence bigint NOT NULL DEFAULT 0 CHECK (vat_pence >= 0),
  recoverable_vat_pence bigint CHECK (recoverable_vat_pence >= 0 AND recoverable_vat_pence <= vat_pence),
  gross_pence bigint GENERATED ALWAYS AS (net_pence + vat_pence) STORED,
  original_currency text NOT NULL DEFAULT 'GBP' CHECK (original_currency ~ '^[A-Z]{3}$'),
  original_gross_amount numeric
    CHECK (original_gross_amount >= 0 AND original_gross_amount = round(original_gross_amount, 2)),
  payment_reference text NOT NULL DEFAULT '',
  notes text NOT NULL DEFAULT '',
  is_qa boolean NOT NULL DEFAULT false,
  receipt_path text,
  receipt_filename text,
  archived_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  CHECK (is_paid OR paid_date IS NULL)
);
CREATE INDEX IF NOT EXISTS platform_accounting_expenses_open_idx
  ON public.platform_accounting_expenses (invoice_date DESC NULLS LAST) WHERE archived_at IS NULL;

CREATE TABLE IF NOT EXISTS public.platform_accounting_reserve_pots (
  id text PRIMARY KEY,
  pot_key text NOT NULL UNIQUE CHECK (
    pot_key IN ('vat', 'corporation_tax', 'payroll', 'operating', 'renewals', 'refunds', 'dividend_tax')
    OR pot_key ~ '^custom_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'),
  label text NOT NULL CHECK (btrim(label) <> ''),
  scope text NOT NULL DEFAULT 'company' CHECK (scope IN ('company', 'personal')),
  target_pence bigint CHECK (target_pence >= 0),
  recorded_balance_pence bigint CHECK (recorded_balance_pence >= 0),
  basis_note text NOT NULL DEFAULT '',
  accountant_reviewed_date date,
  is_qa boolean NOT NULL DEFAULT false,
  archived_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  CHECK (pot_key <> 'dividend_tax' OR scope = 'personal')
);

-- The QA marker is the backend's, whatever a caller sends: the accounts leave such rows out.
CREATE OR REPLACE FUNCTION app_private.platform_bookkeeping_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  marked text;
BEGIN
  IF TG_TABLE_NAME = 'platform_accounting_expenses' THEN
    marked := NEW.supplier;
  ELSE
    marked := NEW.label;
  END IF;
  NEW.is_qa := upper(btrim(coalesce(marked, ''))) LIKE 'QA ONLY%';
  IF TG_OP = 'UPDATE' THEN
    -- A save keyed on pot_key sends a new id; the stored row keeps the one it was made with.
    NEW.id := OLD.id;
    NEW.created_at := OLD.created_at;
    NEW.updated_at := now();
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION app_private.platform_bookkeeping_stamp() FROM PUBLIC, anon;

CREATE TRIGGER platform_accounting_expenses_stamp
  BEFORE INSERT OR UPDATE ON public.platform_accounting_expenses
  FOR EACH ROW EXECUTE FUNCTION app_private.platform_bookkeeping_stamp();
CREATE TRIGGER platform_accounting_reserve_pots_stamp
  BEFORE INSERT OR UPDATE ON public.platform_accounting_reserve_pots
  FOR EACH ROW EXECUTE FUNCTION app_private.platform_bookkeeping_stamp();

REVOKE DELETE, TRUNCATE ON public.platform_accounting_expenses FROM PUBLIC, anon, authenticated, service_role;
REVOKE DELETE, TRUNCATE ON public.platform_accounting_reserve_pots FROM PUBLIC, anon, authenticated, service_role;
REVOKE ALL ON public.platform_accounting_expenses FROM anon;
REVOKE ALL ON public.platform_accounting_reserve_pots FROM anon;
ALTER TABLE public.platform_accounting_expenses ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.platform_accounting_reserve_pots ENABLE ROW LEVEL SECURITY;

CREATE POLICY platform_accounting_expenses_admin_read ON public.platform_accounting_expenses
  FOR SELECT TO authenticated USING ((SELECT app_private.is_platform_admin()));
CREATE POLICY platform_accounting_expenses_admin_insert ON public.platform_accounting_expenses
  FOR INSERT TO authenticated WITH CHECK ((SELECT app_private.is_platform_admin()));
CREATE POLICY platform_accounting_expenses_admin_update ON public.platform_accounting_expenses
  FOR UPDATE TO authenticated USING ((SELECT app_private.is_platform_admin()))
  WITH CHECK ((SELECT app_private.is_platform_admin()));

CREATE POLICY platform_accounting_reserve_pots_admin_read ON public.platform_accounting_reserve_pots
  FOR SELECT TO authenticated USING ((SELECT app_private.is_platform_admin()));
CREATE POLICY platform_accounting_reserve_pots_admin_insert ON public.platform_accounting_reserve_pots
  FOR INSERT TO authenticated WITH CHECK ((SELECT app_private.is_platform_admin()));
CREATE POLICY platform_accounting_reserve_pots_admin_update ON public.platform_accounting_reserve_pots
  FOR UPDATE TO authenticated USING ((SELECT app_private.is_platform_admin()))
  WITH CHECK ((SELECT app_private.is_platform_admin()));

UPDATE storage.buckets
   SET file_size_limit = 20971520,
       allowed_mime_types = ARRAY['application/pdf', 'image/png', 'image/jpeg', 'image/webp']
 WHERE id = 'platform-accounting-receipts';

-- Receipts are added and read under an existing expense's id; no rule updates or removes them, so
-- an upload never overwrites one and none is ever deleted.
CREATE POLICY platform_accounting_receipts_admin_read ON storage.objects FOR SELECT TO authenticated
  USING (bucket_id = 'platform-accounting-receipts'
         AND (SELECT app_private.is_platform_admin())
         AND EXISTS (SELECT 1 FROM public.platform_accounting_expenses e
                      WHERE e.id = split_part(name, '/', 1)));
CREATE POLICY platform_accounting_receipts_admin_insert ON storage.objects FOR INSERT TO authenticated
  WITH CHECK (bucket_id = 'platform-accounting-receipts'
              AND (SELECT app_private.is_platform_admin())
              AND EXISTS (SELECT 1 FROM public.platform_accounting_expenses e
                           WHERE e.id = split_part(name, '/', 1)));
