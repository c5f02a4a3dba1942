-- The company's default procurement route, and the branding rules made explicit: every member
-- reads the company's branding, only its active company admins write it, nobody deletes it.

CREATE TABLE IF NOT EXISTS public.workspace_procurement_preferences (
  workspace_id uuid PRIMARY KEY REFERENCES public.workspaces (id) ON DELETE CASCADE,
  mode text NOT NULL DEFAULT 'both',
  updated_by uuid,
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE TRIGGER workspace_procurement_preferences_touch BEFORE UPDATE ON public.workspace_procurement_preferences
  FOR EACH ROW EXECUTE FUNCTION app_private.touch_updated_at();
CREATE TRIGGER workspace_procurement_preferences_actor BEFORE INSERT OR UPDATE ON public.workspace_procurement_preferences
  FOR EACH ROW EXECUTE FUNCTION app_private.branding_actor();

ALTER TABLE public.workspace_procurement_preferences ENABLE ROW LEVEL SECURITY;
CREATE POLICY workspace_procurement_preferences_read ON public.workspace_procurement_preferences
  FOR SELECT TO authenticated
  USING (workspace_id IN (SELECT app_private.member_workspace_ids()));
CREATE POLICY workspace_procurement_preferences_insert ON public.workspace_procurement_preferences
  FOR INSERT TO authenticated
  WITH CHECK (app_private.is_workspace_admin(workspace_id));
CREATE POLICY workspace_procurement_preferences_update ON public.workspace_procurement_preferences
  FOR UPDATE TO authenticated
  USING (app_private.is_workspace_admin(workspace_id)) WITH CHECK (app_private.is_workspace_admin(workspace_id));

-- The branding record is one JSON object; the writer is the caller, whatever the body says.
ALTER TABLE public.workspace_branding
  ADD CONSTRAINT workspace_branding_settings_object CHECK (settings IS NULL OR jsonb_typeof(settings) = 'object');
ALTER POLICY workspace_branding_insert ON public.workspace_branding
  WITH CHECK (app_private.is_workspace_admin(workspace_id));
ALTER POLICY workspace_branding_update ON public.workspace_branding
  USING (app_private.is_workspace_admin(workspace_id)) WITH CHECK (app_private.is_workspace_admin(workspace_id));
