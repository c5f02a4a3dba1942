/*
 * Builds the project and the statement that document tests read, fresh on each call, so a test can
 * change its copy without touching another's. The statement is first written as JSON and then read
 * through CommercialStatement::fromJson, so a test can take either form of the same data. Amounts
 * are kept as typed text, with commas, blanks and products such as "12 x 450", which leaves the
 * parsing to the code under test.
 */
#pragma once

// The reconciling statement the commercial documents are tested with: a purchase order of
// 250,000 as one named statement, one approved provisional sum, four variations (approved,
// pending, agreed, rejected), two valuations, an issued breakdown and kept evidence. Its
// potential final account is GBP 257,628.83 and its gross GBP 309,154.60.
#include "core/json/json.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/projects/domain/project.h"

namespace corvane::testing {

inline projects::Project reconcilingProject() {
    projects::Project project;
    project.id = QStringLiteral("11111111-2222-3333-4444-555555555555");
    project.projectName = QStringLiteral("Riverside Depot");
    project.clientName = QStringLiteral("Harbour Estates");
    project.siteAddress = QStringLiteral("4 Canal Street, Leeds");
    project.status = projects::ProjectStatus::Active;
    project.purchaseOrderValue = 250000.0;
    project.projectStartDate = DateTime::parse(QStringLiteral("2026-04-20T08:00:00"));
    return project;
}

// Quantity and rate are fixed at "1" and blank, so a line's money comes from its omit and add
// texts. The line belongs to "main-works", the id of the one financial statement below.
inline Json statementLine(qint64 id, const char* item, const char* description, const char* status, const char* omit,
                          const char* add) {
    return Json{{"id", id},           {"item", item}, {"description", description}, {"quantity", "1"},
                {"unit", "item"},     {"rate", ""},   {"omit", omit},               {"add", add},
                {"status", status},   {"financial_statement_id", "main-works"}};
}

inline Json reconcilingStatementJson() {
    Json pending = statementLine(22, "V2", "Extra drainage runs", "Pending", "", "3 x 1,234.56");
    pending["requested_by"] = "Site manager";
    pending["requested_date"] = "03/04/26";
    pending["breakdown_issued_at"] = "2026-04-28T10:00:00Z";
    pending["breakdown_notes"] = "Rates from the framework schedule.";
    // The breakdown's 3 days at 1,234.56 come to 3,703.68, the same as the variation's own add
    // text; change one and the other has to follow.
    pending["breakdown_items"] = Json::array({Json{{"id", "1"}, {"category", "Labour"}, {"description", "Groundworker"},
                                                   {"quantity", "3"}, {"unit", "days"}, {"rate", "1,234.56"}}});
    Json approved = statementLine(21, "V1", "Additional steel lintels", "Approved", "", "12 x 450");
    approved["bq_ref"] = "BQ-7";
    approved["comments"] = "Instructed on site.";
    approved["approval_evidence_attachments"] =
        Json::array({Json{{"file_name", "Client email.pdf"}, {"uploaded_at", "2026-04-21T09:30:00Z"}}});
    // The final account is 250,000 - 624.60 (PS1: 11,875.40 less 12,500) + 5,400 (V1) + 3,703.68
    // (V2) - 850.25 (V3) = 257,628.83. The pending V2 counts and the rejected V4 does not. VAT at
    // 20% gives 309,154.60.
    return Json{
        {"vat_rate", "20"},
        {"financial_statements", Json::array({Json{{"id", "main-works"}, {"name", "Main works"}, {"authorised_value", 250000}, {"source", "po"}}})},
        {"valuation_invoice_entries",
         Json::array({Json{{"id", 1}, {"description", "Valuation 1"}, {"date", "30/04/2026"}, {"value", "45,000.00"}, {"work_package", "main-works"}},
                      Json{{"id", 2}, {"description", "Valuation 2"}, {"date", ""}, {"value", "38,250.50"}, {"work_package", ""}}})},
        {"provisional_sums", Json::array({statementLine(11, "PS1", "Drainage allowance", "Approved", "12,500", "11,875.40")})},
        {"variations", Json::array({approved, pending, statementLine(23, "V3", "Omit feature wall", "agreed", "850.25", ""),
                                    statementLine(24, "V4", "Canopy upgrade", "Rejected", "", "2,000")})},
    };
}

inline commercial::CommercialStatement reconcilingStatement() {
    return commercial::CommercialStatement::fromJson(reconcilingStatementJson());
}

} // namespace corvane::testing
