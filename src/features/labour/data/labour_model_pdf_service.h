#pragma once

#include "features/labour/domain/labour_model.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <set>
#include <vector>

namespace corvane::labour {

// The Operational Labour Model PDF: the operational plan of every labour type by week, ten weeks
// to an A4 landscape page. Only the roles' operational weeks are printed; commercial plans, costs
// and actuals never appear. Labour types that do not fit one page continue on further pages for
// the same weeks, each repeating the header, the summary and the schedule's header row.
class LabourModelPdfService {
public:
    static constexpr int kWeeksPerPage = 10;

    // `weeks` are the Mondays to print, in order; none gives one page without week columns. The
    // logo falls back to the product's PDF logo when absent, empty or unreadable.
    QByteArray buildOperationsLabourModel(std::optional<QByteArray> logoBytes, const QString& companyName,
                                          const ProjectLabourModel& model, const projects::Project& project,
                                          const std::vector<QDate>& weeks) const;
    // Builds the document and offers it through PdfOutput::sharePdf as fileSafe(project name) +
    // "-operational-labour-model.pdf"; the bytes once the save step is over (also when the user
    // cancelled it). Failures of building, checking or writing reach the caller.
    QCoro::Task<QByteArray> shareOperationsLabourModel(std::optional<QByteArray> logoBytes,
                                                       QString companyName, ProjectLabourModel model,
                                                       projects::Project project,
                                                       std::vector<QDate> weeks) const;

    // Trimmed, lower-cased, every run of characters other than a-z and 0-9 made one "-", no "-"
    // at either end; "corvane" when nothing is left.
    static QString fileSafe(const QString& text);
    // "MON-FRI" for exactly Monday to Friday, else the days' letters "M T W T F S S" in order.
    static QString weekdayText(const std::set<int>& days);
};

} // namespace corvane::labour
