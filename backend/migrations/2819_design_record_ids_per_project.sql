-- A design record's id is its project's own: the register derives template records' ids from the
-- project, so with one key over every company another company could take an id first (its owner
-- then met 409), and a 409 told whether an id existed elsewhere. Two projects may now hold the
-- same id; one project never holds it twice.
ALTER TABLE public.project_design_records DROP CONSTRAINT IF EXISTS project_design_records_pkey;
ALTER TABLE public.project_design_records ADD CONSTRAINT project_design_records_pkey PRIMARY KEY (project_id, id);
