/*
 * Builds the body of one programme page as a single stack of layers. programmePdfRowsBlock lays
 * down each row's fill, rules and cell texts, then the day shading, bars, today line, dependency
 * connectors, trade labels and non-working blocks; a later layer covers an earlier one, so the
 * order of the pushes decides what stays visible. Rows share one height, so a row's top is its
 * index times that height, and what belongs to the timeline is shifted right by timelineLeft. The
 * column list made here also feeds the table's headings, which keeps headings and cells in the
 * same places.
 */
#include "features/programme/report/programme_pdf_rows_block.h"

#include "core/pdf/pdf.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/report/programme_pdf_bars.h"
#include "features/programme/report/programme_pdf_document_figures.h"
#include "features/programme/report/programme_pdf_layers.h"
#include "features/programme/report/programme_report_bars.h"
#include "features/programme/report/programme_report_calendar_shading.h"
#include "features/programme/report/programme_report_colours.h"
#include "features/programme/report/programme_report_connectors.h"
#include "features/programme/report/programme_report_header_text.h"
#include "features/programme/report/programme_report_timeline.h"

#include <QPainter>
#include <QPolygonF>

namespace corvane::reports {

using programme::ProgrammeTask;

namespace {

// Drops the time of day, so a start and an end at different hours of one day compare equal. A
// missing date stays missing.
std::optional<QDate> programmeRowDate(const std::optional<DateTime>& value) {
    return value ? std::optional<QDate>(value->date()) : std::nullopt;
}

// The thin lines at a row's top and bottom edge. They are drawn twice, by the row decoration and
// again over the day shading, so both take them from here.
struct ProgrammeRowRules {
    QColor top;
    double topWidth = 0.5;
    QColor bottom;
    double bottomWidth = 0.35;
};

// A section row takes both rules from its own bar colour, lightened, and draws them thicker; other
// rows get fixed greys.
ProgrammeRowRules programmeRowRules(const ProgrammeTask& task) {
    if (!isProgrammeSectionRow(task))
        return {programmePdfHex("#E5E7EB"), 0.5, programmePdfHex("#E8ECF3"), 0.35};
    const QColor rule =
        programmePdfQColor(lightenProgrammePdfColour(programmePdfColour(task.barColor), 0.18));
    return {rule, 0.8, rule, 0.8};
}

// The row's own fill and rules, and its timeline cell's fill.
pdf::NodePtr programmeRowDecoration(const ProgrammeTask& task, const ProgrammePdfDocumentFigures& figures) {
    const bool section = isProgrammeSectionRow(task);
    const ProgrammePdfColour colour = programmePdfColour(task.barColor);
    const QColor tint = programmePdfQColor(lightenProgrammePdfColour(colour, 0.52));
    const QColor sectionEdge = programmePdfQColor(darkenProgrammePdfColour(colour, 0.34));
    const ProgrammeRowRules rules = programmeRowRules(task);
    const double left = figures.timelineLeft;
    const double width = figures.timelineWidth;
    const double height = figures.metrics.rowHeight;
    // The painter captures copies of the values worked out above, so it holds no reference to the
    // task or the figures.
    return pdf::canvas(height, [=](QPainter& painter, const QSizeF& size) {
        painter.fillRect(QRectF(QPointF(0, 0), size), section ? tint : QColor(Qt::white));
        painter.fillRect(QRectF(left, 0, width, size.height()), section ? tint : programmePdfHex("#FBFCFE"));
        painter.fillRect(QRectF(0, 0, size.width(), rules.topWidth), rules.top);
        // The bottom rule lies inside the row: in a row 20 high, a rule of 0.35 runs from 19.65 to
        // 20, and the next row's top rule starts right below it.
        painter.fillRect(QRectF(0, size.height() - rules.bottomWidth, size.width(), rules.bottomWidth),
                         rules.bottom);
        // Painted last, so the section's dark edge runs unbroken over the left ends of both rules.
        if (section)
            painter.fillRect(QRectF(0, 0, 2, size.height()), sectionEdge);
    });
}

pdf::TextStyle programmeBodyStyle(double size, bool bold) {
    pdf::TextStyle style;
    style.size = size;
    style.bold = bold;
    style.color = programmePdfHex("#111827");
    return style;
}

// The Name cell: one line at the body size where the name fits; a name that wraps keeps both its
// lines inside its row, at a smaller size where the row is too low for two lines of the body size
// (the small page's rows), so its second line never runs into the row below.
class ProgrammeNameCell final : public pdf::Node {
public:
    ProgrammeNameCell(QString text, bool bold, double width, double height)
        : m_text(std::move(text))
        , m_bold(bold)
        , m_width(width)
        , m_height(height) {}
    double heightFor(const pdf::LayoutContext&, double) const override { return m_height; }
    double intrinsicWidth(const pdf::LayoutContext&) const override { return m_width; }
    // Chooses the text size at paint time, because measuring needs the layout context and the
    // width really given. A name that fits on one line is placed like the other cells; a wrapped
    // one is shrunk as needed and centred in the row's height.
    void paint(pdf::PaintContext& context, const QRectF& rect) const override {
        constexpr double kBodySize = 7.2;
        constexpr double kSmallestSize = 4.6;
        const pdf::LayoutContext& layout = context.layout;
        // Takes off 4 on each side. The lower bound of 1 keeps the width positive in a very narrow
        // column.
        const double inner = std::max(1.0, std::min(rect.width(), m_width) - 8);
        // The name wraps when its wrapping form measures taller than a single line at the same
        // size; differences up to 0.01 are taken as rounding.
        const bool wraps = textAt(kBodySize, 0)->heightFor(layout, inner) > textAt(kBodySize, 1)->heightFor(layout, inner) + 0.01;
        if (!wraps) {
            textAt(kBodySize, 1)->paint(context, QRectF(rect.left() + 4, rect.top() + 3, inner, m_height - 6));
            return;
        }
        double size = kBodySize;
        // Goes down from 7.2 in steps of 0.2 until two lines fit in the row's height less 2, or
        // the size gets down to about 4.6. At that floor the text is used even if it is still too
        // tall, so the loop ends for any row height.
        while (size > kSmallestSize && textAt(size, 2)->heightFor(layout, inner) > m_height - 2) {
            size -= 0.2;
        }
        const pdf::NodePtr text = textAt(size, 2);
        const double height = text->heightFor(layout, inner);
        // In a row 18 high, text 15 high starts 1.5 below the top. Text that met the limit above
        // has at least 1 on either side already; the minimum matters when the smallest size is
        // still too tall, as with 17 high, where 0.5 is raised to 1.
        text->paint(context, QRectF(rect.left() + 4, rect.top() + std::max(1.0, (m_height - height) / 2), inner, height));
    }

private:
    // Makes a fresh node for each size and line limit tried. A limit of 1 turns wrapping off;
    // other limits leave it on.
    pdf::NodePtr textAt(double size, int lines) const {
        pdf::TextOptions options;
        options.maxLines = lines;
        options.ellipsis = false;
        options.wrap = lines != 1;
        return pdf::text(m_text, programmeBodyStyle(size, m_bold), options);
    }

    QString m_text;
    bool m_bold;
    double m_width;
    double m_height;
};

// Cells of more than one line go to ProgrammeNameCell, which fits its own text. The rest are plain
// boxes at the body size.
pdf::NodePtr programmeBodyCell(const QString& text, bool bold, int lines, double width, double height) {
    if (lines > 1) {
        return std::make_shared<ProgrammeNameCell>(text, bold, width, height);
    }
    const pdf::TextStyle style = programmeBodyStyle(7.2, bold);
    pdf::TextOptions options;
    options.maxLines = lines;
    options.ellipsis = false;
    options.wrap = lines > 1;
    pdf::BoxStyle cell;
    cell.width = width;
    cell.height = height;
    // The same insets as ProgrammeNameCell uses for a name on one line, so the texts of a row line
    // up; change both together.
    cell.padding = QMarginsF(4, 3, 4, 3);
    return pdf::box(pdf::text(text, style, options), cell);
}

// A stretch of neighbouring rows that have dates, given by the index of its first row on the page
// and its length.
struct ProgrammeDatedRun {
    int firstRow = 0;
    int rowCount = 0;
};

// Consecutive dated rows share one drawing of the day shading and the today line: the same
// boxes down each of those rows.
QList<ProgrammeDatedRun> programmeDatedRuns(const QList<ProgrammeTask>& rows) {
    QList<ProgrammeDatedRun> runs;
    for (int index = 0; index < rows.size(); ++index) {
        if (!hasProgrammeDates(rows[index]))
            continue;
        // A row joins the last run only when it directly follows it. With dates on rows 0, 1 and 3
        // the result is {0, 2} and {3, 1}: row 3 is not at 0 + 2, so it starts a new run.
        if (!runs.isEmpty() && runs.back().firstRow + runs.back().rowCount == index)
            ++runs.back().rowCount;
        else
            runs.append({index, 1});
    }
    return runs;
}

// A coloured stretch of days, measured from the timeline's left edge. Its height of 1 is a
// placeholder; the backdrop uses the left edge and width and stretches the fill over its whole run
// of rows.
struct ProgrammeDayFill {
    QRectF area;
    QColor colour;
};

// The day fills of the window, neighbouring days of one colour merged.
QList<ProgrammeDayFill> programmeDayFills(const ProgrammePdfDocumentFigures& figures) {
    QList<ProgrammeDayFill> fills;
    const double dayWidth = figures.timelineWidth / figures.days;
    std::optional<QString> previous;
    for (int day = 0; day < figures.days; ++day) {
        const std::optional<QString> fill = programmeCalendarDayFill(
            programme::addProgrammeCalendarDays(figures.window.first, day), figures.options);
        // Widens the last area when the day before had the same fill. With days 10 wide, a colour
        // on days 0, 1 and 3 gives areas from 0 to 20 and from 30 to 40.
        if (fill && fill == previous && !fills.isEmpty())
            fills.back().area.setRight((day + 1) * dayWidth);
        else if (fill)
            fills.append({QRectF(day * dayWidth, 0, dayWidth, 1), QColor(*fill)});
        // Set on days without a fill too, so a gap ends the merging and the next coloured day
        // starts its own area.
        previous = fill;
    }
    return fills;
}

// Draws the shading for one run of dated rows on one canvas. `rows` needs one entry for each row
// of the run, in page order, since the canvas height and the rules' positions both come from it.
pdf::NodePtr programmeCalendarBackdrop(const QList<ProgrammeDayFill>& fills, int days,
                                       QList<ProgrammeRowRules> rows,
                                       const ProgrammePdfDocumentFigures& figures) {
    const double rowHeight = figures.metrics.rowHeight;
    const double dayWidth = figures.timelineWidth / days;
    return pdf::canvas(
        rows.size() * rowHeight,
        [fills, days, rows, rowHeight, dayWidth](QPainter& painter, const QSizeF& size) {
            for (const ProgrammeDayFill& fill : fills)
                painter.fillRect(QRectF(fill.area.left(), 0, fill.area.width(), size.height()), fill.colour);
            const QColor dayLine = programmePdfHex("#E2E8F0");
            // Starts at 1, so day lines fall between days and none is drawn on the timeline's left
            // edge.
            for (int day = 1; day < days; ++day)
                painter.fillRect(QRectF(day * dayWidth, 0, 0.25, size.height()), dayLine);
            // The rows' own rules stay visible over the shading.
            for (int row = 0; row < rows.size(); ++row) {
                // Same offsets inside the row as in programmeRowDecoration, whose rules this
                // canvas has just covered. If the two differ, a rule steps up or down where the
                // timeline begins.
                const ProgrammeRowRules& rules = rows[row];
                painter.fillRect(QRectF(0, row * rowHeight, size.width(), rules.topWidth), rules.top);
                painter.fillRect(
                    QRectF(0, (row + 1) * rowHeight - rules.bottomWidth, size.width(), rules.bottomWidth),
                    rules.bottom);
            }
        },
        figures.timelineWidth);
}

// Boxes are given in the canvas's own coordinates, so one canvas can hold marks for several
// separate runs.
pdf::NodePtr programmeFilledBoxes(double width, double height, QList<QRectF> boxes, QColor colour) {
    return pdf::canvas(
        height,
        [boxes = std::move(boxes), colour](QPainter& painter, const QSizeF&) {
            for (const QRectF& box : boxes)
                painter.fillRect(box, colour);
        },
        width);
}

pdf::NodePtr programmeConnectors(const QList<ProgrammeConnectorRoute>& routes, double width, double height) {
    return pdf::canvas(
        height,
        [routes](QPainter& painter, const QSizeF&) {
            const QColor red = programmePdfHex("#EF4444");
            // Without a pen the arrowhead is just its filled polygon; an outline would make it
            // larger than the route's own points say.
            painter.setPen(Qt::NoPen);
            painter.setBrush(red);
            for (const ProgrammeConnectorRoute& route : routes) {
                for (const QRectF& run : route.runs)
                    painter.fillRect(run, red);
                painter.drawPolygon(QPolygonF({route.tip, route.backLeft, route.backRight}));
            }
        },
        width);
}

pdf::NodePtr programmeNonWorkingBlocksNode(const QList<ProgrammeNonWorkingBlock>& blocks, double width,
                                           double height) {
    return pdf::canvas(
        height,
        [blocks](QPainter& painter, const QSizeF&) {
            const QColor grid = programmePdfHex("#D8DEE9");
            for (const ProgrammeNonWorkingBlock& block : blocks) {
                painter.fillRect(block.area, programmePdfHex("#FFE4E6"));
                // A block's grid lines are measured from the block's own corner, so they are moved
                // there before painting.
                for (const QRectF& line : block.gridLines)
                    painter.fillRect(line.translated(block.area.topLeft()), grid);
            }
        },
        width);
}

} // namespace

// Optional columns are added in a fixed order after the name. Cells are placed by adding up these
// widths from 0, while the timeline starts at figures.timelineLeft, so a new column or width has
// to be counted there too, or the cells and the timeline overlap or leave a gap.
std::vector<ProgrammePdfColumn> programmePdfColumns(const ProgrammePdfDocumentFigures& figures) {
    const ProgrammePageMetrics& metrics = figures.metrics;
    const ProgrammeReportOptions& options = figures.options;
    std::vector<ProgrammePdfColumn> columns{
        {ProgrammePdfColumnKind::name, QStringLiteral("Line Name"), metrics.nameColumnWidth}};
    if (options.showStartColumn)
        columns.push_back({ProgrammePdfColumnKind::start, QStringLiteral("Start"), metrics.dateColumnWidth});
    if (options.showDurationColumn)
        columns.push_back(
            {ProgrammePdfColumnKind::duration, QStringLiteral("Duration"), metrics.durationColumnWidth});
    if (options.showFinishColumn)
        columns.push_back(
            {ProgrammePdfColumnKind::finish, QStringLiteral("Finish"), metrics.dateColumnWidth});
    if (options.showPlannedProgressColumn)
        columns.push_back(
            {ProgrammePdfColumnKind::plannedProgress, QStringLiteral("Plan %"), metrics.progressColumnWidth});
    if (options.showActualProgressColumn)
        columns.push_back({ProgrammePdfColumnKind::actualProgress, QStringLiteral("Actual %"),
                           metrics.progressColumnWidth});
    return columns;
}

QString programmePdfCellText(ProgrammePdfColumnKind kind, const ProgrammeTask& task, const QDate& today) {
    switch (kind) {
    case ProgrammePdfColumnKind::name:
        return task.taskName;
    case ProgrammePdfColumnKind::start:
        return programmeCellDate(programmeRowDate(task.startDate));
    // A milestone whose start and end days differ, or that lacks a date, goes on to the ordinary
    // duration label.
    case ProgrammePdfColumnKind::duration:
        // A milestone takes no time: "1d" would read back as a one-day task.
        if (isProgrammeMilestoneRow(task) && programmeRowDate(task.startDate) &&
            programmeRowDate(task.startDate) == programmeRowDate(task.endDate))
            return QStringLiteral("-");
        return programmeDurationLabel(programmeRowDate(task.startDate), programmeRowDate(task.endDate));
    case ProgrammePdfColumnKind::finish:
        return programmeCellDate(programmeRowDate(task.endDate));
    case ProgrammePdfColumnKind::plannedProgress:
        // Worked out for the day passed in rather than the clock's, so it agrees with the today
        // line, which uses the same figure.
        return QString::number(task.plannedProgressAsOf(DateTime::fromDate(today))) + u'%';
    case ProgrammePdfColumnKind::actualProgress:
        return QString::number(task.progressPercentage) + u'%';
    }
    // Each listed kind returns above; this covers a value outside the enum.
    return {};
}

pdf::NodePtr programmePdfRowsBlock(const QList<ProgrammeTask>& pageRows,
                                   const ProgrammePdfDocumentFigures& figures) {
    const double rowHeight = figures.metrics.rowHeight;
    const double left = figures.timelineLeft;
    const double timelineWidth = figures.timelineWidth;
    const double width = left + timelineWidth;
    const double height = pageRows.size() * rowHeight;
    const std::vector<ProgrammePdfColumn> columns = programmePdfColumns(figures);
    std::vector<ProgrammePdfLayer> layers;

    for (int index = 0; index < pageRows.size(); ++index) {
        const ProgrammeTask& task = pageRows[index];
        const double top = index * rowHeight;
        // The decoration spans table and timeline and goes under the row's cells. These layers
        // keep the default clipping, so a text too long for its cell is cut at the edge instead of
        // running into the next.
        layers.push_back({programmeRowDecoration(task, figures), QRectF(0, top, width, rowHeight)});
        double x = 0;
        for (const ProgrammePdfColumn& column : columns) {
            const int lines = column.kind == ProgrammePdfColumnKind::name ? 2 : 1;
            layers.push_back({programmeBodyCell(programmePdfCellText(column.kind, task, figures.today),
                                                isProgrammeSectionRow(task), lines, column.width, rowHeight),
                              QRectF(x, top, column.width, rowHeight)});
            // With columns 120 and 50 wide, the cells start at 0 and 120, and the next one at 170.
            x += column.width;
        }
    }

    const QList<ProgrammeDatedRun> runs = programmeDatedRuns(pageRows);
    const QList<ProgrammeDayFill> fills = programmeDayFills(figures);
    // Goes over the row fills and under the bars. Rows without dates are in no run and keep the
    // plain timeline fill of their decoration.
    for (const ProgrammeDatedRun& run : runs) {
        QList<ProgrammeRowRules> rules;
        for (int index = run.firstRow; index < run.firstRow + run.rowCount; ++index)
            rules.append(programmeRowRules(pageRows[index]));
        layers.push_back({programmeCalendarBackdrop(fills, figures.days, rules, figures),
                          QRectF(left, run.firstRow * rowHeight, timelineWidth, run.rowCount * rowHeight)});
    }
    // A second pass over the rows, after all the shading is down, so that no backdrop covers a
    // bar.
    for (int index = 0; index < pageRows.size(); ++index) {
        const ProgrammeTask& task = pageRows[index];
        if (!hasProgrammeDates(task))
            continue;
        layers.push_back({programmePdfBar(figures.days, figures.window.first, task, timelineWidth, rowHeight),
                          QRectF(left, index * rowHeight, timelineWidth, rowHeight)});
    }
    if (const std::optional<double> x =
            programmeTodayLineX(figures.days, figures.window.first, figures.today, timelineWidth)) {
        QList<QRectF> lines;
        for (const ProgrammeDatedRun& run : runs)
            lines.append(QRectF(left + *x - 0.45, run.firstRow * rowHeight, 0.9, run.rowCount * rowHeight));
        layers.push_back({programmeFilledBoxes(width, height, lines, programmePdfHex("#2563EB")),
                          QRectF(0, 0, width, height)});
    }

    // The layout carries the timeline's left edge and the row height, so the routes are drawn on a
    // canvas over the whole block, not inside one row. They are kept for placing the trade labels
    // below.
    const ProgrammeConnectorLayout layout{figures.window.first, figures.days, timelineWidth, left, rowHeight};
    const QList<ProgrammeConnectorRoute> routes = programmeDependencyConnectors(pageRows, layout);
    if (!routes.isEmpty())
        layers.push_back({programmeConnectors(routes, width, height), QRectF(0, 0, width, height)});
    // The trades go over the connectors, clear of them: a connector leaving a bar's end runs
    // along the row's middle, straight through where its trade would stand.
    QList<ProgrammeBarTradeLabel> labels;
    for (int index = 0; index < pageRows.size(); ++index) {
        const ProgrammeTask& task = pageRows[index];
        if (!hasProgrammeDates(task))
            continue;
        if (std::optional<ProgrammeBarTradeLabel> label = programmePdfBarTradeLabel(
                figures.days, figures.window.first, task, timelineWidth, rowHeight)) {
            // The label comes measured from its own row's timeline cell. Moving it into block
            // coordinates lets it be compared with the connectors: with the timeline at 200 and
            // rows 20 high, the label of row 3 moves by 200 across and 60 down.
            label->rect.translate(left, index * rowHeight);
            labels.append(*label);
        }
    }
    // The areas the connectors take up: each straight run, and for each arrowhead the rectangle
    // around its three points. The label node gets them along with the labels.
    QList<QRectF> connectorMarks;
    for (const ProgrammeConnectorRoute& route : routes) {
        connectorMarks.append(route.runs);
        connectorMarks.append(QPolygonF({route.tip, route.backLeft, route.backRight}).boundingRect());
    }
    layers.push_back(
        {programmePdfTradeLabels(labels, connectorMarks, width, width, height), QRectF(0, 0, width, height)});
    // Pushed last and filled with a solid colour, so the bars, lines and labels beneath do not
    // show through a block.
    const QList<ProgrammeNonWorkingBlock> blocks = programmeNonWorkingBlocks(
        figures.window.first, figures.window.last, figures.options.nonWorkingPeriods,
        static_cast<int>(pageRows.size()), timelineWidth, left, rowHeight);
    if (!blocks.isEmpty())
        layers.push_back({programmeNonWorkingBlocksNode(blocks, width, height), QRectF(0, 0, width, height)});
    return programmePdfLayers(width, height, std::move(layers));
}

} // namespace corvane::reports
