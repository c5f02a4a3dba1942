#pragma once

#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_options.h"
#include "features/programme/report/programme_report_page_metrics.h"
#include "features/programme/report/programme_report_rows.h"
#include "features/programme/report/programme_report_trade_key.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// What one programme document works out once and every page shares.
namespace corvane::reports {

struct ProgrammePdfDocumentFigures {
    ProgrammeReportOptions options;
    pdf::PageFormat format;
    ProgrammePageMetrics metrics;
    QString projectName;
    std::optional<QString> addressLine;
    std::optional<QImage> companyLogo;
    std::optional<QImage> clientLogo;
    ProgrammeDateWindow window;
    // Calendar days of the window, both ends counted; at least 1.
    int days = 1;
    QDate startOnSite;
    QDate today;
    OverallProgrammeProgress progress;
    ProgrammeFocus focus;
    QList<ProgrammeTradeKeyItem> legend;
    // The timeline with every hidden column's width, and where it starts in a row.
    double timelineWidth = 0;
    double timelineLeft = 0;
};

} // namespace corvane::reports

namespace corvane::projects {
struct Project;
}

namespace corvane::reports {

struct ProgrammePdfPlan {
    ProgrammePdfDocumentFigures figures;
    // The printed rows of each page, in order; one empty page for no rows.
    QList<QList<programme::ProgrammeTask>> pages;
};

// Every figure of one document, worked out once from the caller's arguments as of `now`.
ProgrammePdfPlan programmePdfPlan(const ProgrammeReportOptions& options, const pdf::PageFormat& format,
                                  const projects::Project& project, const QList<programme::ProgrammeTask>& tasks,
                                  const DateTime& now);

// The logo's picture; none when the bytes are missing, empty or not a picture.
std::optional<QImage> programmePdfLogo(const std::optional<QByteArray>& bytes);

} // namespace corvane::reports
