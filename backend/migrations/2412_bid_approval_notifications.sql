-- Bid approval notifications: one row per recipient of an issued bid decision pack. The
-- pre-construction team issues them to members of its company; each recipient reads and marks
-- their own row; the director who holds a tender's approver row answers it, and with the answer
-- moves the tender's bid gate, records the decision event and updates the tender's copies, even
-- when that director is not of the pre-construction team.

CREATE TABLE public.intelligence_bid_approval_notifications (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  workspace_id uuid NOT NULL REFERENCES public.workspaces (id) ON DELETE CASCADE,
  tender_id uuid NOT NULL REFERENCES public.intelligence_tenders (id) ON DELETE CASCADE,
  opportunity_id uuid REFERENCES public.intelligence_opportunities (id) ON DELETE SET NULL,
  recipient_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  recipient_name text,
  notification_role text NOT NULL DEFAULT 'cc' CHECK (notification_role IN ('approver', 'cc')),
  status text NOT NULL DEFAULT 'pending'
    CHECK (status IN ('pending', 'bid', 'conditional_bid', 'no_bid', 'outcome_available', 'withdrawn')),
  recommendation text,
  decision_snapshot jsonb NOT NULL DEFAULT '{}'::jsonb,
  decision_outcome text CHECK (decision_outcome IS NULL OR decision_outcome IN ('bid', 'conditional_bid', 'no_bid')),
  response_notes text,
  responded_at timestamptz,
  sent_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  sent_at timestamptz NOT NULL DEFAULT now(),
  read_at timestamptz
);
CREATE INDEX intelligence_bid_approval_notifications_recipient_idx
  ON public.intelligence_bid_approval_notifications (workspace_id, recipient_user_id, sent_at DESC);
CREATE INDEX intelligence_bid_approval_notifications_tender_idx
  ON public.intelligence_bid_approval_notifications (tender_id, notification_role);

-- The tenders whose approver row the caller holds in a company they are an active member of.
-- SECURITY DEFINER: the row rules of the notifications themselves ask it.
CREATE OR REPLACE FUNCTION app_private.bid_approver_tender_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT n.tender_id FROM public.intelligence_bid_approval_notifications n
  WHERE n.recipient_user_id = auth.uid() AND n.notification_role = 'approver'
    AND n.workspace_id IN (SELECT app_private.member_workspace_ids())
$$;

-- The tenders the caller was sent a notification of, to read their names and answer them.
CREATE OR REPLACE FUNCTION app_private.bid_notified_tender_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT n.tender_id FROM public.intelligence_bid_approval_notifications n
  WHERE n.recipient_user_id = auth.uid()
    AND n.workspace_id IN (SELECT app_private.member_workspace_ids())
$$;

-- Whether the user is an active member of the company: only members receive its packs.
CREATE OR REPLACE FUNCTION app_private.is_active_workspace_user(p_workspace_id uuid, p_user_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (
    SELECT 1 FROM public.workspace_members m
    WHERE m.workspace_id = p_workspace_id AND m.user_id = p_user_id AND app_private.is_active_status(m.status))
$$;

GRANT EXECUTE ON FUNCTION app_private.bid_approver_tender_ids() TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.bid_notified_tender_ids() TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION app_private.is_active_workspace_user(uuid, uuid) TO anon, authenticated, service_role;

-- Who sent a pack and when are the caller's and the moment it arrives; after that the issue's
-- facts stay as sent, and a copy recipient (who holds no approver row of the tender) changes only
-- when they read it.
CREATE OR REPLACE FUNCTION app_private.bid_approval_notification_rules() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  fixed_columns text[] := ARRAY['id', 'workspace_id', 'tender_id', 'opportunity_id', 'recipient_user_id',
                                'recipient_name', 'notification_role', 'recommendation', 'decision_snapshot',
                                'sent_by', 'sent_at'];
  answer_columns text[] := ARRAY['status', 'decision_outcome', 'response_notes', 'responded_at'];
  proposed jsonb;
  stored jsonb;
  fixed_column text;
BEGIN
  IF current_user NOT IN ('anon', 'authenticated') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.sent_by := auth.uid();
    NEW.sent_at := now();
    RETURN NEW;
  END IF;
  proposed := to_jsonb(NEW);
  stored := to_jsonb(OLD);
  FOREACH fixed_column IN ARRAY fixed_columns LOOP
    IF proposed -> fixed_column IS DISTINCT FROM stored -> fixed_column THEN
      RAISE EXCEPTION 'permission denied: % of a bid approval notification is kept as issued', fixed_column
        USING ERRCODE = '42501';
    END IF;
  END LOOP;
  IF OLD.tender_id NOT IN (SELECT app_private.bid_approver_tender_ids()) THEN
    FOREACH fixed_column IN ARRAY answer_columns LOOP
      IF proposed -> fixed_column IS DISTINCT FROM stored -> fixed_column THEN
        RAISE EXCEPTION 'permission denied: only the approver records the decision on a bid approval notification'
          USING ERRCODE = '42501';
      END IF;
    END LOOP;
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER intelligence_bid_approval_notifications_rules
  BEFORE INSERT OR UPDATE ON public.intelligence_bid_approval_notifications
  FOR EACH ROW EXECUTE FUNCTION app_private.bid_approval_notification_rules();
CREATE TRIGGER intelligence_bid_approval_notifications_links
  BEFORE INSERT OR UPDATE ON public.intelligence_bid_approval_notifications
  FOR EACH ROW EXECUTE FUNCTION app_private.preconstruction_links_in_workspace('tender_id:tender', 'opportunity_id:lead');

ALTER TABLE public.intelligence_bid_approval_notifications ENABLE ROW LEVEL SECURITY;
GRANT SELECT, INSERT, UPDATE ON public.intelligence_bid_approval_notifications TO authenticated;

CREATE POLICY intelligence_bid_approval_notifications_issue ON public.intelligence_bid_approval_notifications
  FOR INSERT TO authenticated
  WITH CHECK (workspace_id IN (SELECT app_private.preconstruction_workspace_ids())
              AND app_private.is_active_workspace_user(workspace_id, recipient_user_id));
-- The team member who issued a pack reads what they sent (an insert reads its rows back).
CREATE POLICY intelligence_bid_approval_notifications_read ON public.intelligence_bid_approval_notifications
  FOR SELECT TO authenticated
  USING ((recipient_user_id = auth.uid() AND workspace_id IN (SELECT app_private.member_workspace_ids()))
         OR (notification_role = 'cc' AND tender_id IN (SELECT app_private.bid_approver_tender_ids()))
         OR (sent_by = auth.uid() AND workspace_id IN (SELECT app_private.preconstruction_workspace_ids())));
CREATE POLICY intelligence_bid_approval_notifications_update ON public.intelligence_bid_approval_notifications
  FOR UPDATE TO authenticated
  USING ((recipient_user_id = auth.uid() AND workspace_id IN (SELECT app_private.member_workspace_ids()))
         OR (notification_role = 'cc' AND tender_id IN (SELECT app_private.bid_approver_tender_ids())))
  WITH CHECK ((recipient_user_id = auth.uid() AND workspace_id IN (SELECT app_private.member_workspace_ids()))
              OR (notification_role = 'cc' AND tender_id IN (SELECT app_private.bid_approver_tender_ids())));

SELECT app_private.guard_row_scope('public.intelligence_bid_approval_notifications');

-- A recipient reads the tender they were sent; its approver answers it: the bid gate only (with
-- updated_at) for a director outside the pre-construction team, who also records the decision
-- event.
CREATE POLICY intelligence_tenders_notified_read ON public.intelligence_tenders FOR SELECT TO authenticated
  USING (id IN (SELECT app_private.bid_notified_tender_ids()));
CREATE POLICY intelligence_tenders_approver_answer ON public.intelligence_tenders FOR UPDATE TO authenticated
  USING (id IN (SELECT app_private.bid_approver_tender_ids()))
  WITH CHECK (id IN (SELECT app_private.bid_approver_tender_ids()));

CREATE OR REPLACE FUNCTION app_private.tender_answer_of_outside_approver() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF current_user NOT IN ('anon', 'authenticated') OR app_private.can_manage_preconstruction(OLD.workspace_id) THEN
    RETURN NEW;
  END IF;
  IF (to_jsonb(NEW) - 'bid_gate_status' - 'updated_at') IS DISTINCT FROM (to_jsonb(OLD) - 'bid_gate_status' - 'updated_at') THEN
    RAISE EXCEPTION 'permission denied: an approver outside the pre-construction team sets only the bid gate'
      USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;
-- Named to run after the creator trigger, which puts created_by back before this compares.
CREATE TRIGGER intelligence_tenders_outside_approver BEFORE UPDATE ON public.intelligence_tenders
  FOR EACH ROW EXECUTE FUNCTION app_private.tender_answer_of_outside_approver();

CREATE POLICY intelligence_tender_events_bid_decision ON public.intelligence_tender_events FOR INSERT TO authenticated
  WITH CHECK (event_type = 'bid_decision_recorded' AND tender_id IN (SELECT app_private.bid_approver_tender_ids()));
-- The approver reads back the decision events they recorded (an insert reads its row back).
CREATE POLICY intelligence_tender_events_bid_decision_read ON public.intelligence_tender_events FOR SELECT TO authenticated
  USING (event_type = 'bid_decision_recorded' AND recorded_by = auth.uid()
         AND tender_id IN (SELECT app_private.bid_approver_tender_ids()));
