/*
 * Puts together the table of one programme page: a heading of three lines, the rows below it and a
 * frame over both. The heading block works out a coarse and a fine time scale and their spans, and
 * each timeline row picks, span by span, a label that fits. Heading and rows read the same figures
 * and the same column list, so columns, spans and the today line meet where the two parts join.
 */
#include "features/programme/report/programme_pdf_table.h"

#include "core/pdf/pdf.h"
#include "features/programme/report/programme_pdf_document_figures.h"
#include "features/programme/report/programme_pdf_layers.h"
#include "features/programme/report/programme_pdf_rows_block.h"
#include "features/programme/report/programme_report_timeline.h"

#include <QPainter>

namespace corvane::reports {

namespace {

const char* const kTableDark = "#111827";
const char* const kTablePale = "#EEF2FF";

// One line without wrapping, so that a label's own width can be compared with the width of its
// span.
pdf::TextOptions programmeHeadingLine(Qt::Alignment alignment) {
    pdf::TextOptions options;
    options.alignment = alignment;
    options.maxLines = 1;
    options.ellipsis = false;
    options.wrap = false;
    return options;
}

// The first of its labels that fits the width it is given, or none: a span too narrow for its
// label shows a shorter one rather than running into its neighbours.
class ProgrammeFittingLabel final : public pdf::Node {
public:
    // Choices go in order of preference, longer labels first, and none may be null, since choosing
    // one calls it directly.
    explicit ProgrammeFittingLabel(std::vector<pdf::NodePtr> choices) : m_choices(std::move(choices)) {}

    double heightFor(const pdf::LayoutContext& context, double width) const override {
        // Measuring and painting both go through chosen(), so for the same width the label
        // measured is the label painted. When none fits the height is 0.
        const pdf::Node* shown = chosen(context, width);
        return shown ? shown->heightFor(context, width) : 0;
    }
    double intrinsicWidth(const pdf::LayoutContext& context) const override {
        // Asks for the preferred label's width, even where a shorter one ends up being shown.
        return m_choices.empty() ? 0 : m_choices.front()->intrinsicWidth(context);
    }
    void paint(pdf::PaintContext& context, const QRectF& rect) const override {
        if (const pdf::Node* shown = chosen(context.layout, rect.width()))
            shown->paint(context, rect);
    }

private:
    const pdf::Node* chosen(const pdf::LayoutContext& context, double width) const {
        for (const pdf::NodePtr& choice : m_choices) {
            // Keeps 1 spare so a label does not touch the span's edges. In a span 20 wide, a label
            // of 19.5 is passed over and the next, of 12, is taken.
            if (choice->intrinsicWidth(context) <= width - 1)
                return choice.get();
        }
        return nullptr;
    }

    std::vector<pdf::NodePtr> m_choices;
};

// One dated heading row of the timeline: its spans, their labels (each span's shorter label,
// from `shorter`, when the longer does not fit) and the today line.
pdf::NodePtr programmeTimelineHeadingRow(bool dark, const QList<ProgrammeTimelineSegment>& segments,
                                         const QList<ProgrammeTimelineSegment>& shorter, double textSize, double height,
                                         const ProgrammePdfDocumentFigures& figures) {
    const double width = figures.timelineWidth;
    const QColor fill = programmePdfHex(dark ? kTableDark : kTablePale);
    const QColor rule = programmePdfHex(dark ? "#334155" : "#D8DEEA");
    std::vector<ProgrammePdfLayer> layers;
    // The fill and the dividing rules form the bottom layer, under the labels. Each rule lies
    // inside the right end of its span: a span at 40 that is 30 wide has it from 69.65 to 70.
    layers.push_back({pdf::canvas(
                          height,
                          [fill, rule, segments](QPainter& painter, const QSizeF& size) {
                              painter.fillRect(QRectF(QPointF(0, 0), size), fill);
                              for (const ProgrammeTimelineSegment& segment : segments)
                                  painter.fillRect(QRectF(segment.left + segment.width - 0.35, 0, 0.35, size.height()), rule);
                          },
                          width),
                      QRectF(0, 0, width, height)});
    pdf::TextStyle style;
    style.size = textSize;
    style.bold = true;
    style.color = dark ? QColor(Qt::white) : programmePdfHex("#344054");
    pdf::BoxStyle centred;
    centred.height = height;
    centred.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    for (qsizetype index = 0; index < segments.size(); ++index) {
        const ProgrammeTimelineSegment& segment = segments[index];
        std::vector<pdf::NodePtr> labels{pdf::text(segment.label, style, programmeHeadingLine(Qt::AlignHCenter))};
        // The shorter label is matched by index, so both lists must cut the same dates at the same
        // scale. Where the two texts are equal it is left out, as it would fit no better.
        if (index < shorter.size() && shorter[index].label != segment.label)
            labels.push_back(pdf::text(shorter[index].label, style, programmeHeadingLine(Qt::AlignHCenter)));
        layers.push_back({pdf::box(std::make_shared<ProgrammeFittingLabel>(std::move(labels)), centred),
                          QRectF(segment.left, 0, segment.width, height)});
    }
    // Drawn over the labels, and left out when the position comes back empty. The position and the
    // 0.45 offset match the rows block, so the line continues straight down into the rows.
    if (const std::optional<double> x = programmeTodayLineX(figures.days, figures.window.first, figures.today, width)) {
        layers.push_back({pdf::canvas(
                              height,
                              [](QPainter& painter, const QSizeF& size) {
                                  painter.fillRect(QRectF(0, 0, size.width(), size.height()), programmePdfHex("#2563EB"));
                              },
                              0.9),
                          QRectF(*x - 0.45, 0, 0.9, height)});
    }
    return programmePdfLayers(width, height, std::move(layers));
}

// Stacks the coarse spans (18 high), the fine spans (15) and the column headings beside compact
// spans (20). programmePdfTable adds up the same three heights to place the rows, so change them
// in both places.
pdf::NodePtr programmeHeadingBlock(const ProgrammePdfDocumentFigures& figures) {
    // The fine scale follows from the number of days and the width available, and the coarse one
    // from the fine one.
    const ProgrammeTimelineScale minor = programmeTimelineScale(figures.days, figures.timelineWidth);
    const ProgrammeTimelineScale major = programmeMajorTimelineScale(minor);
    const QDate& first = figures.window.first;
    const QDate& last = figures.window.last;
    const QList<ProgrammeTimelineSegment> majorSpans =
        programmeTimelineSegments(false, first, last, major, figures.startOnSite, figures.timelineWidth);
    const QList<ProgrammeTimelineSegment> minorSpans =
        programmeTimelineSegments(false, first, last, minor, figures.startOnSite, figures.timelineWidth);
    const QList<ProgrammeTimelineSegment> compactSpans =
        programmeTimelineSegments(true, first, last, minor, figures.startOnSite, figures.timelineWidth);
    const QList<ProgrammeTimelineSegment> compactMajorSpans =
        programmeTimelineSegments(true, first, last, major, figures.startOnSite, figures.timelineWidth);
    // Spans of a single day are the narrowest, so their text is set smaller to let more labels
    // fit.
    const bool dayScale = minor == ProgrammeTimelineScale::day;
    const double left = figures.timelineLeft;

    std::vector<pdf::RowItem> columnHeadings;
    for (const ProgrammePdfColumn& column : programmePdfColumns(figures))
        columnHeadings.push_back({programmePdfHeadingCell(column.heading, true, column.width, 20), pdf::Sizing::fixed(column.width)});
    // This row starts with the compact labels and has nothing shorter to fall back on, so a span
    // too narrow for its label stays blank.
    columnHeadings.push_back({programmeTimelineHeadingRow(true, compactSpans, {}, dayScale ? 6.2 : 6.8, 20, figures),
                              pdf::Sizing::fixed(figures.timelineWidth)});
    // In the two upper rows one empty cell as wide as timelineLeft stands over all the table
    // columns. In the third row the column widths have to add up to that same figure for the
    // timelines to line up.
    return pdf::column({
        pdf::row({{programmePdfHeadingCell(QString(), true, left, 18), pdf::Sizing::fixed(left)},
                  {programmeTimelineHeadingRow(true, majorSpans, compactMajorSpans, 7.4, 18, figures), pdf::Sizing::fixed(figures.timelineWidth)}}),
        pdf::row({{programmePdfHeadingCell(QString(), false, left, 15), pdf::Sizing::fixed(left)},
                  {programmeTimelineHeadingRow(false, minorSpans, compactSpans, dayScale ? 5.9 : 6.8, 15, figures),
                   pdf::Sizing::fixed(figures.timelineWidth)}}),
        pdf::row(std::move(columnHeadings)),
    });
}

} // namespace

pdf::NodePtr programmePdfHeadingCell(const QString& text, bool dark, double width, double height) {
    pdf::BoxStyle style;
    style.fill = programmePdfHex(dark ? kTableDark : kTablePale);
    style.width = width;
    style.height = height;
    style.padding = QMarginsF(5, 0, 0, 0);
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // An empty heading still returns a box, without content, so the fill and the size hold their
    // place in the row.
    if (text.isEmpty())
        return pdf::box(nullptr, style);
    pdf::TextStyle textStyle;
    textStyle.size = 7.4;
    textStyle.bold = true;
    textStyle.color = dark ? QColor(Qt::white) : programmePdfHex("#344054");
    return pdf::box(pdf::text(text, textStyle, programmeHeadingLine(Qt::AlignLeft)), style);
}

pdf::NodePtr programmePdfTable(const QList<programme::ProgrammeTask>& pageRows, const ProgrammePdfDocumentFigures& figures) {
    const double width = figures.timelineLeft + figures.timelineWidth;
    // The heights of the three heading rows, 53 in all. With ten rows 18 high the table is 53 +
    // 180 = 233 high, and the first row starts at 53.
    const double headingHeight = 18 + 15 + 20;
    const double rowsHeight = pageRows.size() * figures.metrics.rowHeight;
    const double height = headingHeight + rowsHeight;
    std::vector<ProgrammePdfLayer> layers;
    layers.push_back({programmeHeadingBlock(figures), QRectF(0, 0, width, headingHeight)});
    layers.push_back({programmePdfRowsBlock(pageRows, figures), QRectF(0, headingHeight, width, rowsHeight)});
    // The frame goes over the content so the table keeps the page's full content width.
    layers.push_back({pdf::canvas(
                          height,
                          [](QPainter& painter, const QSizeF& size) {
                              painter.setPen(QPen(programmePdfHex("#D1D5DB"), 1));
                              painter.setBrush(Qt::NoBrush);
                              // A pen 1 wide is centred on its path, so half of it would fall
                              // outside the canvas and be clipped. Moving the path in by 0.5 keeps
                              // the full line inside.
                              painter.drawRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5));
                          },
                          width),
                      QRectF(0, 0, width, height)});
    return programmePdfLayers(width, height, std::move(layers));
}

} // namespace corvane::reports
