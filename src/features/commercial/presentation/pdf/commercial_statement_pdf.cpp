/*
 * Assembles the financial statement PDF, in a client or an internal form, from one commercial
 * statement. The builder computes the totals first, then appends the sections in print order,
 * leaving out most of those with nothing to show, and ends with the grand totals on a new page.
 * The mobile entry point prepares its input from JSON: it copies the statement, may blank
 * breakdown dates, narrows it to a financial statement view, awaits the title defaults and then
 * runs the same builder in client form.
 */
#include "features/commercial/presentation/pdf/commercial_statement_pdf.h"

#include "core/pdf/pdf.h"
#include "features/commercial/data/commercial_document_defaults.h"
#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/presentation/pdf/commercial_pdf_parts.h"
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"
#include "features/commercial/presentation/pdf/statement_pdf_sections.h"

#include <algorithm>
#include <limits>

namespace corvane::commercial {

namespace {

bool anyIssuedBreakdown(const CommercialLines& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::shared_ptr<CommercialLine>& line) { return hasIssuedCommercialBreakdown(*line); });
}

// The result shares the statement's line objects and keeps the order allLines gives them.
CommercialLines withIssuedBreakdowns(const CommercialStatement& statement) {
    CommercialLines lines;
    for (const std::shared_ptr<CommercialLine>& line : statement.allLines()) {
        if (hasIssuedCommercialBreakdown(*line)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// One attachment of either kind, external breakdown or approval evidence, is enough to include a
// line.
CommercialLines withEvidence(const CommercialLines& variations) {
    CommercialLines lines;
    for (const std::shared_ptr<CommercialLine>& line : variations) {
        if (!line->externalBreakdownAttachments.empty() || !line->approvalEvidenceAttachments.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<LineFigures> figuresOfLines(const CommercialLines& lines) {
    std::vector<LineFigures> figures;
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        figures.push_back(pageLineFigures(line->status, line->clientStatus, line->omit, line->add));
    }
    return figures;
}

// Works in place. A missing key, a value that is not an array and elements that are not objects
// are skipped, so no list is added where the statement had none.
void blankBreakdownDates(Json& document, const char* key) {
    if (!document.is_object() || !document.contains(key) || !document[key].is_array()) {
        return;
    }
    for (Json& line : document[key]) {
        if (line.is_object()) {
            line["breakdown_issued_at"] = "";
        }
    }
}

} // namespace

QByteArray buildCommercialStatementPdf(bool clientForm, const programme::ProgrammeTitleDefaults& defaults,
                                       const projects::Project& project, const CommercialStatement& statement,
                                       bool hideUnpricedProvisionalSums) {
    const CommercialTotals totals = CommercialTotals::from(project, statement);
    // The client form passes true whatever the caller asked for, so hideUnpricedProvisionalSums
    // matters only for the internal form.
    const CommercialLines provisionalSums = listedProvisionalSums(statement, clientForm || hideUnpricedProvisionalSums);
    const std::optional<QImage> logo = commercialPdfLogo(defaults);
    const QString label = commercialStatementLabel(statement);
    const QString title = clientForm ? kClientReviewStatementTitle : kCommercialStatementTitle;

    pdf::Nodes body{pdfTotalsBand(totals), pdf::spacer(12)};
    if (!statement.financialStatements.empty()) {
        body.push_back(pdfWorkPackageSummary(project, statement));
        body.push_back(pdf::spacer(14));
    }
    if (!provisionalSums.empty()) {
        // The section's totals are computed from the listed lines, so they match the rows printed
        // under them even when some sums are hidden. The variations are printed unfiltered and can
        // use the ready-made variationTotals.
        const std::vector<LineFigures> listed = figuresOfLines(provisionalSums);
        // Has to stand directly before its section: it moves on to a new page when too little room
        // is left, and the room asked for depends on the number of rows.
        body.push_back(pdf::breakIfLessThan(commercialSectionFreeSpace(provisionalSums.size())));
        body.push_back(pdfSection(clientForm, provisionalSums, CommercialSectionType::ProvisionalSums,
                                  QStringLiteral("Allowances Register"), SectionTotals::from(listed)));
        body.push_back(pdf::spacer(14));
    }
    // The change control section has no emptiness check, unlike its neighbours, so it is printed
    // even without variations.
    body.push_back(pdf::breakIfLessThan(commercialSectionFreeSpace(statement.variations.size())));
    body.push_back(pdfSection(clientForm, statement.variations, CommercialSectionType::Variations,
                              QStringLiteral("Change Control Register"), totals.variationTotals));
    body.push_back(pdf::spacer(14));
    if (anyIssuedBreakdown(statement.provisionalSums) || anyIssuedBreakdown(statement.variations)) {
        body.push_back(pdf::breakIfLessThan(190));
        body.push_back(pdfCommercialBreakdowns(withIssuedBreakdowns(statement)));
        body.push_back(pdf::spacer(14));
    }
    // Only variations are searched for evidence; attachments on provisional sums do not lead to a
    // row here.
    if (const CommercialLines evidenced = withEvidence(statement.variations); !evidenced.empty()) {
        body.push_back(pdf::breakIfLessThan(190));
        body.push_back(pdfVariationEvidenceRegister(evidenced));
        body.push_back(pdf::spacer(14));
    }
    if (!statement.valuationEntries.empty()) {
        body.push_back(pdf::breakIfLessThan(170));
        body.push_back(pdfValuationSchedule(project, statement));
        body.push_back(pdf::spacer(14));
    }
    // This break is unconditional, unlike those above, so the grand totals never share a page with
    // the sections before them.
    body.push_back(pdf::pageBreak());
    body.push_back(pdfGrandTotals(totals));

    pdf::FlowSection section;
    section.format = commercialPdfPageFormat();
    section.header = [project, clientForm, logo, label, title](const pdf::PageInfo& page) {
        // No title override is passed for page 1; commercialPdfHeader picks the title from
        // clientForm by the same choice as title above, so the two have to stay in step.
        return page.pageNumber == 1 ? commercialPdfHeader(project, clientForm, logo, label)
                                    : commercialPdfContinuationHeader(project, label, title);
    };
    section.footer = [](const pdf::PageInfo& page) { return commercialPdfFooter(page); };
    section.headerGap = 0;
    section.body = std::move(body);
    pdf::Document document(title);
    document.addSection(std::move(section));
    return document.build(corvanePdfTheme());
}

// The project, the statement and the id are taken by value because the coroutine can suspend while
// the defaults load, when a caller's references might be gone. The client is a plain pointer and
// must stay valid until that load has finished.
QCoro::Task<QByteArray> buildMobileClientFinancialStatementPdf(backend::SupabaseClient* client,
                                                               std::optional<QString> financialStatementId,
                                                               bool keepBreakdownDates, projects::Project project,
                                                               Json statementJson) {
    // Writing the JSON out and parsing it again gives a separate tree, so blanking dates leaves
    // statementJson as it was.
    Json copy = json::parse(json::dumpBytes(statementJson));
    // The dates have to be blanked before fromJson, since the PDF is built from the parsed
    // statement and later changes to the JSON would not reach it.
    if (!keepBreakdownDates) {
        blankBreakdownDates(copy, "variations");
        blankBreakdownDates(copy, "provisional_sums");
    }
    const CommercialStatement view = financialStatementView(CommercialStatement::fromJson(copy), financialStatementId);
    const programme::ProgrammeTitleDefaults defaults = co_await loadCommercialDefaults(client, project.workspaceId);
    co_return buildCommercialStatementPdf(true, defaults, project, view);
}

} // namespace corvane::commercial
