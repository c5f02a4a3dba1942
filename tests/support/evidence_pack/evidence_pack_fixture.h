#pragma once

#include "core/json/json.h"
#include "features/reports/data/project_evidence_rules.h"

#include <QString>

namespace corvane::testing {

// One project, "Riverside Block A" (2 to 12 March 2026), with a site record of every evidence
// group (an RFI answered four days late, an overdue action, a site variation, a defects-list snag
// closed two days late, a pre-handover snag, an "Early warning" record, an EW-004 reference and
// a diary with three photos), two programme movements, three delay logs, a statement with
// variation evidence and two review links, eleven weather days around a shut-down on 5 March
// (one before the start, one after handover), three register entries, two progress updates, two
// site visits, two variation logs with a summary and two handover documents.
QString evidencePackFixtureDir();
// One file of the fixture folder, parsed.
Json evidencePackFixtureFile(const QString& name);
// The statement and programme state as the stored texts.
QString evidencePackStatementText();
QString evidencePackProgrammeStateText();
// Everything read into the pack's inputs, with every section on.
reports::ProjectEvidenceReportInputs evidencePackFixtureInputs();

} // namespace corvane::testing
