#pragma once

#include "features/preconstruction/domain/preconstruction_report_options.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/reports/domain/portfolio/portfolio_report_summaries.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::reports {

// The portfolio performance management report: a cover, ten fixed A4 pages and a landscape
// tender register flowing over as many pages as it needs. Holds nothing between builds.
class PreconstructionReportPdfService {
public:
    static constexpr qsizetype kLeastLogoBytes = 200;

    static QCoro::Task<QByteArray> build(QList<PortfolioLeadReportSummary> leads,
                                         preconstruction::PreconstructionReportOptions options,
                                         QList<PortfolioProjectReportSummary> projects,
                                         QList<preconstruction::PreconstructionTenderSummary> tenders);
    // Builds the document and offers it to be saved; a cancelled save is no failure. Not entered
    // in the issued-document register: it is a management snapshot.
    static QCoro::Task<void> share(QList<PortfolioLeadReportSummary> leads,
                                   preconstruction::PreconstructionReportOptions options,
                                   QList<PortfolioProjectReportSummary> projects,
                                   QList<preconstruction::PreconstructionTenderSummary> tenders);

    // "portfolio-performance-2025-01-01-to-2025-06-30.pdf".
    static QString fileName(const QDate& from, const QDate& to);
    // The document itself, built on the calling thread.
    static QByteArray buildNow(const QList<PortfolioLeadReportSummary>& leads,
                               const preconstruction::PreconstructionReportOptions& options,
                               const QList<PortfolioProjectReportSummary>& projects,
                               const QList<preconstruction::PreconstructionTenderSummary>& tenders);
};

} // namespace corvane::reports
