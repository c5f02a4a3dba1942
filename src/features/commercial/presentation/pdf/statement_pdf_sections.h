#pragma once

#include "core/pdf/pdf.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/projects/domain/project.h"

#include <QString>

// The blocks of the issued statement's body, each from the figures and lines it is given.
namespace corvane::commercial {

// Five tiles: contract sum, approved and pending movement, potential net and potential gross.
pdf::NodePtr pdfTotalsBand(const CommercialTotals& totals);
// "Funding Package Position": one row per named statement.
pdf::NodePtr pdfWorkPackageSummary(const projects::Project& project, const CommercialStatement& statement);
// A register of lines with its header row once at the top and the subtotal row. Outside the
// client form its amounts are the effective ones; in it the raw ones, with the client's two
// fillable columns.
pdf::NodePtr pdfSection(bool clientForm, const CommercialLines& lines, CommercialSectionType section,
                        const QString& title, const SectionTotals& totals);
// "Submitted Cost Breakdowns" of the lines with an issued breakdown.
pdf::NodePtr pdfCommercialBreakdowns(const CommercialLines& lines);
// "Variation Evidence Register" of the variations with evidence kept outside the client link.
pdf::NodePtr pdfVariationEvidenceRegister(const CommercialLines& variations);
// "Applications, Valuations & Invoices".
pdf::NodePtr pdfValuationSchedule(const projects::Project& project, const CommercialStatement& statement);
// "Account Reconciliation".
pdf::NodePtr pdfGrandTotals(const CommercialTotals& totals);

} // namespace corvane::commercial
