/*
 * Builds report input with only the fields that most cases depend on and leaves the rest at their
 * defaults, for a test to set afterwards.
 */
#pragma once

// Tenders and project rows of the portfolio report, built in a line each.
#include "features/reports/domain/portfolio/portfolio_report_summaries.h"

#include <QString>

#include <optional>

namespace corvane::testing {

// The parse result is dereferenced unchecked, so the text must be a valid date or date and time.
inline DateTime portfolioAt(const char* text) { return *DateTime::parse(QString::fromLatin1(text)); }

inline preconstruction::PreconstructionTenderSummary portfolioTender(const char* status, double value,
                                                                     std::optional<DateTime> returnDate = std::nullopt) {
    preconstruction::PreconstructionTenderSummary tender;
    // The value is written without decimals, so 500000 gives "Tender 500000" and tenders of equal
    // value share a name.
    tender.name = QStringLiteral("Tender ") + QString::number(value, 'f', 0);
    tender.status = QString::fromLatin1(status);
    tender.value = value;
    tender.returnDate = returnDate;
    return tender;
}

inline reports::PortfolioProjectReportSummary portfolioProject(const char* label, std::optional<QDate> start,
                                                               std::optional<QDate> handover, double approved = 0) {
    reports::PortfolioProjectReportSummary project;
    project.projectName = QString::fromLatin1(label) + QStringLiteral(" project");
    // Set directly and not derived from a project status, so it has to be spelt as the report
    // rules expect.
    project.statusLabel = QString::fromLatin1(label);
    project.startDate = start;
    project.handoverDate = handover;
    project.approvedValue = approved;
    return project;
}

} // namespace corvane::testing
