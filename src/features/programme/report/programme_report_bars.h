#pragma once

#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>

// Geometry of the bars in a programme row's timeline cell, measured from the cell's top-left.
namespace corvane::reports {

struct ProgrammeBarSegment {
    double left = 0;
    double width = 0;
    double filledWidth = 0;
    QString label;
};

// A milestone by its type or its trade; this wins over a section.
bool isProgrammeMilestoneRow(const programme::ProgrammeTask& task);

// The task's bars (its own dates when it has no segments) cut to the window, at least 5 points
// wide, in segment order, none filled.
QList<ProgrammeBarSegment> programmeVisibleBarSegments(const QDate& first, const QDate& last,
                                                       const programme::ProgrammeTask& task, double dayWidth);
// Progress laid from the left across the segments in proportion to their drawn widths.
QList<ProgrammeBarSegment> programmeFilledBarSegments(QList<ProgrammeBarSegment> segments, int progressPercentage);

// 11 points on every row of 14 points or more, else two less than the row.
double programmeBarHeight(double rowHeight);
// The white progress strip along the bottom of a segment; empty when nothing is filled.
QRectF programmeProgressStrip(double filledWidth, double segmentWidth, double barHeight);
// The white tick of a task not yet started; empty for a section or a started task.
QRectF programmeNotStartedTick(const programme::ProgrammeTask& task, double barHeight);

// The trade beside the bar; empty for a section, a blank trade or "Summary".
QString programmeBarTradeLabel(const programme::ProgrammeTask& task);
// Room for the trade label right of the bar, 0..78 points.
double programmeTradeLabelWidth(double timelineWidth, double lastRight);

// The diamond's side, 0.46 of the row within 4.8..6.8 points.
double programmeMilestoneSide(double rowHeight);
// The box that holds the turned square.
double programmeMilestoneBoxSize(double rowHeight);

} // namespace corvane::reports
