#pragma once

#include "core/pdf/pdf_node.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_colours.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// What a programme row's timeline cell shows of the row itself: its bars with their patterns,
// progress strips and labels, or its milestone diamond, and the trade beside them.
namespace corvane::reports {

// Traces the pattern's shapes over (0, 0)-(size), y upwards as in PDF space, in the ink.
void paintProgrammePdfPattern(QPainter& painter, const QSizeF& size, const QString& patternKey,
                              const ProgrammePdfColour& ink);
// The pattern drawn at the opacity; none for "solid" or no area.
pdf::NodePtr programmePdfPatternOverlay(const std::optional<QString>& patternName,
                                        const ProgrammePdfColour& ink, double width, double height,
                                        double opacity = 1);

// A square of `side` turned by 45 degrees, centred in a box of `boxWidth` x `boxHeight`.
pdf::NodePtr programmePdfDiamond(double side, double boxWidth, double boxHeight);

// The row's bars or milestone over a cell of width x rowHeight, or none when no bar falls in the
// window.
pdf::NodePtr programmePdfBar(int days, const QDate& first, const programme::ProgrammeTask& task, double width,
                             double rowHeight);
// The trade beside a row's bars: its text, and its box in the row's timeline cell as the bar
// places it.
struct ProgrammeBarTradeLabel {
    pdf::NodePtr text;
    QRectF rect;
};
std::optional<ProgrammeBarTradeLabel> programmePdfBarTradeLabel(int days, const QDate& first,
                                                                const programme::ProgrammeTask& task,
                                                                double width, double rowHeight);

// The trade labels of a page's rows (boxes in the rows block), drawn over its dependency
// connectors (`runs`: their strips and arrowheads): a label whose text one crosses moves right until it is
// clear of every run, or stays where it stood when it would then pass the timeline's right edge.
pdf::NodePtr programmePdfTradeLabels(QList<ProgrammeBarTradeLabel> labels, QList<QRectF> runs,
                                     double timelineRight, double width, double height);

} // namespace corvane::reports
