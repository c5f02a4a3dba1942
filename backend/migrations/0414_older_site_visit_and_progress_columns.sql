-- Older site visits kept their photos in "photos" or "image_urls" (a list, or a single address)
-- before "photo_urls"; older progress updates could hold a fractional percentage. The readers
-- still meet such rows, so the tables can hold them.
ALTER TABLE public.site_visits ADD COLUMN IF NOT EXISTS photos jsonb;
ALTER TABLE public.site_visits ADD COLUMN IF NOT EXISTS image_urls jsonb;
ALTER TABLE public.project_progress_updates ALTER COLUMN progress_percentage TYPE numeric;
