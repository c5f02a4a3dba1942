#pragma once

#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// The dependency connectors between rows of one programme page, in the rows block's coordinates
// (x from the table's left edge, y down from the first row's top).
namespace corvane::reports {

struct ProgrammeConnectorRoute {
    QString predecessorId;
    QString successorId;
    // Filled strips 1.15 thick; runs of 0.5 or less are left out.
    QList<QRectF> runs;
    bool arrivesVertically = false;
    // The arrowhead: its tip on the successor and the two corners behind it.
    QPointF tip;
    QPointF backLeft;
    QPointF backRight;
};

struct ProgrammeConnectorLayout {
    QDate first;
    int days = 1;
    double timelineWidth = 0;
    // Where the timeline starts within a row.
    double timelineLeft = 0;
    double rowHeight = 0;
};

// A row's links: its dependencies, else finish-to-start links from its predecessor ids.
QList<programme::ProgrammeTaskDependency> programmeTaskDependencyLinks(const programme::ProgrammeTask& task);

// Every link whose two dated, non-section rows are both on the page.
QList<ProgrammeConnectorRoute> programmeDependencyConnectors(const QList<programme::ProgrammeTask>& pageRows,
                                                             const ProgrammeConnectorLayout& layout);

} // namespace corvane::reports
