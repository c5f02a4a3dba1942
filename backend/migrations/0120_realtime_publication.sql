-- Tables whose changes are streamed to subscribers (postgres changes over the realtime socket).
-- A hosted project has the publication already; later topics add their tables with
--   ALTER PUBLICATION supabase_realtime ADD TABLE public.<table>;
-- after the same guard, so their files also run before this one on an empty database.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication WHERE pubname = 'supabase_realtime') THEN
    CREATE PUBLICATION supabase_realtime;
  END IF;
END
$$;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication_tables
                 WHERE pubname = 'supabase_realtime' AND schemaname = 'public'
                   AND tablename = 'variation_internal_resource_estimates') THEN
    ALTER PUBLICATION supabase_realtime ADD TABLE public.variation_internal_resource_estimates;
  END IF;
END
$$;
