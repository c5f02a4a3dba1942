#pragma once

#include "features/programme/domain/programme_working_calendar.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// The day shading behind every dated row and the shut-down blocks over a page's rows.
namespace corvane::reports {

struct ProgrammeReportOptions;

// "#E4FCEF" for an extra working date, "#FFF3D7" for a bank holiday (worked or not), "#F3F6FA"
// outside the working week; none on an ordinary working day.
std::optional<QString> programmeCalendarDayFill(const QDate& date, const ProgrammeReportOptions& options);

struct ProgrammeNonWorkingBlock {
    // In the rows block, x from the table's left edge.
    QRectF area;
    // Grid lines kept visible through the block, relative to its top-left.
    QList<QRectF> gridLines;
};

// One block per period that touches the window, as high as the page's rows.
QList<ProgrammeNonWorkingBlock> programmeNonWorkingBlocks(const QDate& first, const QDate& last,
                                                          const QList<programme::ProgrammeNonWorkingPeriod>& periods,
                                                          int pageRows, double timelineWidth, double timelineLeft,
                                                          double rowHeight);

} // namespace corvane::reports
