/*
 * Works out what the issued statement needs before anything is drawn: project weeks, the lines to
 * list, the funding rows, and the names of fields and files. Each function works from its
 * arguments and keeps nothing between calls, though days are counted in the local time zone. A
 * valuation entry reaches its funding row through resolvedWorkPackage, which the valuation
 * schedule also calls, so both place an entry under the same package.
 */
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"

#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/domain/statement_text_utilities.h"

#include <algorithm>

namespace corvane::commercial {

namespace {

QString sectionFieldPrefix(CommercialSectionType section, qint64 lineId) {
    const QString name = section == CommercialSectionType::ProvisionalSums ? QStringLiteral("provisionalSums")
                                                                           : QStringLiteral("variations");
    return name + QLatin1Char('_') + QString::number(lineId);
}

// A missing number counts as not above zero, the same as zero or a negative one.
bool isAboveZero(const std::optional<projects::ProjectNumber>& number) {
    return number && moneyOfNumber(*number).sign() > 0;
}

} // namespace

projects::Project reviewFallbackProject(const QString& projectId) {
    projects::Project project;
    project.id = projectId;
    project.projectName = QStringLiteral("Corvane project");
    project.status = projects::ProjectStatus::Planned;
    project.isTenderWorkspace = false;
    project.procurementRoute = design::ProcurementRoute::Unconfirmed;
    project.contractorDesign = false;
    project.designStage = QStringLiteral("Not yet confirmed");
    project.designApproach = QStringLiteral("Not yet confirmed");
    return project;
}

QString projectWeekLabel(const projects::Project& project, const DateTime& date) {
    if (!project.projectStartDate) {
        return QStringLiteral("Not set");
    }
    const QDate start = project.projectStartDate->toLocal().date();
    const QDate day = date.toLocal().date();
    const qint64 days = start.daysTo(day);
    if (days >= 0) {
        return QStringLiteral("Week ") + QString::number(days / 7 + 1);
    }
    // Integer division rounds toward zero, so days before the start need their own formula. Day -1
    // gives (1 - 1) / 7 + 1 = 1 and day -7 gives 6 / 7 + 1 = 1, both Week -1; day -8 gives Week
    // -2. There is no Week 0.
    return QStringLiteral("Week -") + QString::number((-days - 1) / 7 + 1);
}

QString resolvedWorkPackage(const CommercialValuationEntry& entry, const projects::Project& project) {
    // Trimming only decides whether the package is blank; a filled one is returned exactly as
    // stored.
    if (!entry.workPackage.trimmed().isEmpty()) {
        return entry.workPackage;
    }
    if (isAboveZero(project.letterOfIntentValue) && !isAboveZero(project.purchaseOrderValue)) {
        return QStringLiteral("loi-works");
    }
    return QStringLiteral("main-works");
}

double commercialSectionFreeSpace(size_t lineCount) {
    // Five lines give 5 x 22 + 95 = 205. From twelve lines on the result stays at 359, so a long
    // register does not ask for room for all its rows.
    return std::min(static_cast<double>(std::min<size_t>(lineCount, 12)) * 22 + 95, 420.0);
}

// The result shares the statement's line objects, so a change to a line shows in both.
CommercialLines listedProvisionalSums(const CommercialStatement& statement, bool reviewableOnly) {
    CommercialLines listed;
    for (const std::shared_ptr<CommercialLine>& line : statement.provisionalSums) {
        if (!reviewableOnly || isClientReviewableProvisionalSum(line->omit, line->add)) {
            listed.push_back(line);
        }
    }
    return listed;
}

std::vector<FundingPackageFigures> fundingPackageFigures(const projects::Project& project,
                                                         const CommercialStatement& statement) {
    std::vector<FundingPackageFigures> rows;
    for (const std::shared_ptr<ProjectFinancialStatement>& named : statement.financialStatements) {
        FundingPackageFigures row;
        row.name = named->name;
        row.authorised = named->authorisedMoney();
        for (const std::shared_ptr<CommercialValuationEntry>& entry : statement.valuationEntries) {
            // An entry whose package matches no named statement's id adds to no row.
            if (resolvedWorkPackage(*entry, project) == named->id) {
                row.netInvoiced = row.netInvoiced + parseMoney(entry->value);
            }
        }
        std::vector<LineFigures> packageLines;
        for (const std::shared_ptr<CommercialLine>& line : statement.allLines()) {
            // Lines match by their own statement id alone, without the fallback that entries have.
            if (line->financialStatementId == named->id) {
                packageLines.push_back(pageLineFigures(line->status, line->clientStatus, line->omit, line->add));
            }
        }
        // With 1,000 authorised, 200 approved and 1,500 invoiced this comes to -300, and the row
        // shows zero.
        const Money outstanding = row.authorised + approvedMovement(packageLines) - row.netInvoiced;
        row.agreedOutstanding = outstanding.sign() > 0 ? outstanding : Money();
        rows.push_back(row);
    }
    return rows;
}

QString clientCommentFieldName(CommercialSectionType section, qint64 lineId) {
    return sectionFieldPrefix(section, lineId) + QStringLiteral("_client_comment");
}

QString clientStatusFieldName(CommercialSectionType section, qint64 lineId) {
    return sectionFieldPrefix(section, lineId) + QStringLiteral("_client_status");
}

QString commercialStatementPdfFileName(const projects::Project& project, const QString& statementLabel) {
    return fileSafe(project.projectName) + QLatin1Char('-') + fileSafe(statementLabel) +
           QStringLiteral("-financial-statement.pdf");
}

QString commercialStatementPdfReference(const QString& statementLabel, const DateTime& issuedAt) {
    return statementLabel + QStringLiteral(" - Financial statement - ") + issuedAt.toLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace corvane::commercial
