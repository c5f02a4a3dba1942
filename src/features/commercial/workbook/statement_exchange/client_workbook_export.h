#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/workbook/commercial_financial_xlsx_data.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QString>

#include <optional>

// What the statement's branded workbook for the client holds: which statement goes in and the
// writer's data filled from it.
namespace corvane::commercial {

// The statement chosen for the workbook: a named statement, or the combined project.
struct CommercialExcelSelection {
    std::optional<ProjectFinancialStatement> statement;
    bool combinedProject = false;

    // The statement's name, or "Combined project".
    QString name() const;
};

// The line's status read as one of the client's six answers ("Approved" for approved or agreed,
// "Rejected" for rejected or withdrawn, then disputed, clarification, breakdown, else "Pending").
QString excelClientApprovalStatus(const CommercialLine& line);
// The stored response time in local time as "dd/MM/yyyy"; "" when it does not read.
QString excelClientResponseDate(const QString& respondedAt);
// One workbook line; a non-blank statement name prefixes the item with "[name] ".
CommercialXlsxLine commercialXlsxLine(const CommercialLine& line,
                                      const std::optional<QString>& statementName = std::nullopt);

// The writer's data for the selection of `document`: the whole document for the combined
// project (its lines and valuations prefixed with their statement's name), else the view of the
// chosen statement. Amounts become the writer's numbers here and nowhere earlier.
CommercialFinancialXlsxData clientWorkbookData(const projects::Project& project,
                                               const CommercialStatement& document,
                                               const CommercialExcelSelection& selection,
                                               const programme::ProgrammeTitleDefaults& defaults,
                                               const QDate& today);

// "<project>-<statement>-financial-statement.xlsx", both made file-safe.
QString clientWorkbookFileName(const projects::Project& project, const QString& statementName);

} // namespace corvane::commercial
