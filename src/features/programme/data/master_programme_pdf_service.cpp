/*
 * Lays out three PDF documents from ready-made data: a twelve-week master programme with a bar
 * chart, a one-week team plan and a weekly resource grid. Small helpers turn each piece of data
 * into a layout node; the build methods split the rows into page-sized groups, nest the nodes in
 * flowing sections or fixed pages and render them to bytes. The preview methods call the matching
 * build method first and then pass the bytes on for sharing, download or print preview. No state
 * is kept between calls, so the helpers depend on each other through shared sizes and colours: row
 * heights, column widths and the window length have to stay in step across them.
 */
#include "features/programme/data/master_programme_pdf_service.h"
#include "features/programme/domain/person_name_key.h"

#include "core/files/download_file.h"
#include "core/pdf/pdf.h"
#include "core/pdf/pdf_logo.h"
#include "core/pdf/pdf_output.h"
#include "core/text/uk_format.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/programme/domain/master_programme_display.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace {

using namespace corvane::pdf;

// Twelve weeks of seven days. The chart and its header divide their width by a literal 12, so a
// different window length means changing those divisions as well, or the strips would no longer
// stand for weeks.
constexpr int kPlanningWindowDays = 84;
// A minimum for the master programme, where MasterRowHeight lets a row grow, but the fixed height
// of a textCell in the resource plan.
constexpr double kPlanningBodyRow = 27;
constexpr double kPlanningHeaderRow = 28;
// Shared by the heading, text and day cells of a project's weekly table, so that they line up
// across a row.
constexpr double kTeamCellHeight = 14;

const QColor kPlanningInk(0x11, 0x18, 0x27);
const QColor kPlanningMuted(0x64, 0x74, 0x8B);
const QColor kPlanningHeaderFill(0x10, 0x19, 0x36);
const QColor kPlanningZebra(0xF7, 0xF9, 0xFC);
const QColor kPlanningGrid(0xC8, 0xD3, 0xDE);
const QColor kPlanningLightBox(0xF8, 0xFA, 0xFC);
const QColor kPlanningShadedBox(0xEE, 0xF2, 0xF7);
const QColor kPlanningStrip(0xF1, 0xF5, 0xF9);
const QColor kPlanningBarFill(0xE2, 0xE8, 0xF0);
// Marks a project whose progress can't be compared; see progressColor.
const QColor kPlanningGrey(0x64, 0x74, 0x8B);
const QColor kPlanningRed(0xEF, 0x44, 0x44);
const QColor kPlanningGreen(0x16, 0xA7, 0x66);
const QColor kPlanningPaleTeal(0xEC, 0xFD, 0xF5);
const QColor kPlanningPaleAmber(0xFF, 0xFB, 0xEB);
const QColor kTeamNavy(0x17, 0x3A, 0x63);
const QColor kTeamPaleBlue(0xBF, 0xDB, 0xFE);
const QColor kTeamViolet(0x6D, 0x5D, 0xFB);
const QColor kTeamDay(0x22, 0xC5, 0x5E);
const QColor kTeamNight(0x02, 0x84, 0xC7);
const QColor kTeamWeekendTint(0xFF, 0xF8, 0xE8);
const QColor kTeamWeekendHeading(0xFF, 0xF1, 0xCF);
const QColor kTeamHeadingFill(0xF1, 0xF5, 0xF9);
const QColor kTeamAnnual(0xF5, 0x9E, 0x0B);
const QColor kTeamSick(0xEF, 0x44, 0x44);
const QColor kTeamTraining(0x7C, 0x3A, 0xED);
const QColor kTeamToPlace(0xFF, 0xE7, 0xB0);

TextStyle planningStyle(double size, bool bold = false, const QColor& colour = kPlanningInk) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(colour);
}

// Limited to one line, so a long name or title can't make a header, footer, card or chip grow
// taller.
NodePtr planningLine(const QString& value, const TextStyle& style, Qt::Alignment alignment = Qt::AlignLeft) {
    return pdf::text(value, style, TextOptions{.alignment = alignment, .maxLines = 1});
}

QString planningDate(const QDate& date, const QString& pattern) {
    return text::formatDate(date, pattern);
}

// The canvas takes its height first and its width last, with the painter between them; for a
// square both are the same size.
NodePtr planningSquare(double size, const QColor& colour) {
    return canvas(
        size,
        [colour](QPainter& painter, const QSizeF& area) {
            painter.fillRect(QRectF(QPointF(), area), colour);
        },
        size);
}

// Missing, empty and undecodable logo bytes all end at the built-in logo, so a broken company
// image doesn't stop the document from being produced.
QImage planningLogo(const std::optional<QByteArray>& bytes) {
    if (bytes && !bytes->isEmpty()) {
        const QImage company = QImage::fromData(*bytes);
        if (!company.isNull()) {
            return company;
        }
    }
    return corvanePdfLogo();
}

// The logo scaled into 105 x 38, aspect kept, at the box's left.
NodePtr planningLogoBox(const QImage& logo) {
    constexpr double kWidth = 105;
    constexpr double kHeight = 38;
    double width = kWidth;
    double height = kHeight;
    // A null image has zero width and height, and dividing by these would give an unusable scale.
    // Such an image keeps the full box size instead.
    if (!logo.isNull() && logo.width() > 0 && logo.height() > 0) {
        // The smaller ratio wins, so neither side overruns the box. A 400 x 100 logo gets
        // min(0.2625, 0.38) and becomes 105 x 26.25; a 200 x 200 one gets 0.19 and becomes 38 x
        // 38. Small logos are enlarged by the same sum: 50 x 10 becomes 105 x 21.
        const double scale = std::min(kWidth / logo.width(), kHeight / logo.height());
        width = logo.width() * scale;
        height = logo.height() * scale;
    }
    BoxStyle style;
    style.width = kWidth;
    style.height = kHeight;
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return box(image(logo, ImageFit::Contain, width, height), style);
}

// The part of a page header that doesn't depend on the page number. The page callbacks keep their
// own copy, and the master programme varies the subtitle from sheet to sheet.
struct PlanningHeading {
    QImage logo;
    QString companyName;
    QString title;
    QString subtitle;
    QString printed; // "dd.MM.yyyy"
};

// Cleans title, company and subtitle itself, so callers pass them raw. The page numbers come from
// the layout in the flowing documents and from the loop index in the resource plan.
NodePtr planningHeader(const PlanningHeading& heading, int pageNumber, int pageCount) {
    using Service = MasterProgrammePdfService;
    NodePtr texts = column({planningLine(Service::pdfSafe(heading.title), planningStyle(17, true)),
                            planningLine(Service::pdfSafe(heading.companyName), planningStyle(9, true)),
                            planningLine(Service::pdfSafe(heading.subtitle), planningStyle(8))},
                           2);
    BoxStyle shaded;
    shaded.fill = kPlanningShadedBox;
    shaded.radius = 4;
    shaded.padding = QMarginsF(8, 5, 8, 5);
    NodePtr stamp = box(column({planningLine(heading.printed, planningStyle(8, true), Qt::AlignRight),
                                planningLine(QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount),
                                             planningStyle(7), Qt::AlignRight)},
                               2),
                        shaded);
    BoxStyle frame;
    frame.fill = kPlanningLightBox;
    frame.border = kPlanningGrid;
    frame.borderWidth = 0.6;
    frame.radius = 6;
    frame.padding = QMarginsF(10, 7, 10, 7);
    // The logo column is fixed and the stamp takes its natural width, so the flexible middle gives
    // way: a long title loses room before the page number does.
    return box(row({{planningLogoBox(heading.logo), Sizing::fixed(105)},
                    {texts, Sizing::flex()},
                    {stamp, Sizing::intrinsic()}},
                   12, CrossAlignment::Center),
               frame);
}

// Both halves are flexible with equal shares, so the title on the right starts no further left
// than the middle of the page.
NodePtr planningFooter(const QString& title) {
    const TextStyle muted = planningStyle(7, false, kPlanningMuted);
    return row(
        {{planningLine(QStringLiteral("Produced with Corvane"), muted), Sizing::flex()},
         {planningLine(MasterProgrammePdfService::pdfSafe(title), muted, Qt::AlignRight), Sizing::flex()}});
}

// Cell padding is zero because the cells bring their own, and because the bar chart and the
// coloured day cells have to reach the grid lines. The team plan passes a thinner grid and
// replaces the header fill.
TableStyle planningTableStyle(double gridWidth = 0.6) {
    TableStyle style;
    style.cellPadding = QMarginsF();
    style.border = kPlanningGrid;
    style.borderWidth = gridWidth;
    style.headerFill = kPlanningHeaderFill;
    style.alternateFill = kPlanningZebra;
    return style;
}

// The height is fixed whatever the content needs. The box style only centres vertically here, so
// horizontal centring takes an extra align node around the content.
NodePtr planningCell(NodePtr content, double height, Qt::Alignment alignment) {
    BoxStyle style;
    style.height = height;
    style.padding = QMarginsF(4, 2, 4, 2);
    style.alignment = Qt::AlignVCenter;
    return box(alignment & Qt::AlignHCenter ? align(std::move(content), Qt::AlignHCenter)
                                            : std::move(content),
               style);
}

// Sets no line limit, so long headings wrap within the header row. The value is printed as given;
// column names that come from data are cleaned by the caller.
NodePtr tableHeader(const QString& value, bool centred = false) {
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    return planningCell(
        pdf::text(value, planningStyle(6.5, true, Qt::white), TextOptions{.alignment = alignment}),
        kPlanningHeaderRow, alignment);
}

// The text as given; callers clean user text through pdfSafe or value first.
NodePtr textCell(const QString& value, bool bold = false, bool centred = false) {
    // Text is limited to three lines because this cell, unlike a master programme cell, can't grow
    // with its content.
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    return planningCell(
        pdf::text(value, planningStyle(6.2, bold), TextOptions{.alignment = alignment, .maxLines = 3}),
        kPlanningBodyRow, alignment);
}

// ---- Master programme ----

// One body row of the master programme: as tall as its fullest cell needs, at least the standard
// row, so a long name, its job number and long resource values print whole. Every cell of the row
// takes that height, the bar chart's strips included.
class MasterRowHeight {
public:
    // Takes the full column width, padding included; of() subtracts the padding when it measures.
    void add(NodePtr content, double cellWidth) { m_cells.push_back({std::move(content), cellWidth}); }
    // Needs the layout context to measure text, so the result is worked out at layout time and not
    // when the row is built.
    double of(const LayoutContext& context) const {
        double height = kPlanningBodyRow;
        for (const auto& [content, width] : m_cells) {
            // The 8 and the 4 are the cell's padding, 4 pt at each side and 2 pt above and below,
            // and must match the margins MasterRowCell removes when painting. In a 94 pt column
            // the text is measured at 86 pt; if it needs 30 pt the row becomes 34 pt, while a 9 pt
            // text leaves it at 27. The lower bound of 1 keeps the measuring width positive.
            height = std::max(height, content->heightFor(context, std::max(1.0, width - 8)) + 4);
        }
        return height;
    }

private:
    // Each text node with its column width. It has to be complete before layout starts, as the
    // cells of the row share this object and read their height from it.
    std::vector<std::pair<NodePtr, double>> m_cells;
};

// A text cell of a body row: padded 4 and 2, the text centred in the row's height.
class MasterRowCell final : public Node {
public:
    MasterRowCell(NodePtr content, std::shared_ptr<const MasterRowHeight> row)
        : m_content(std::move(content))
        , m_row(std::move(row)) {}
    // The offered width is ignored: the row has measured each text at its own column width, and
    // answering with that common height is what keeps the cells of a row equally tall.
    double heightFor(const LayoutContext& context, double) const override { return m_row->of(context); }
    double intrinsicWidth(const LayoutContext& context) const override { return m_content->intrinsicWidth(context) + 8; }
    void paint(PaintContext& context, const QRectF& rect) const override {
        const QRectF inner = rect.marginsRemoved(QMarginsF(4, 2, 4, 2));
        // The text is measured again at the width it really gets and centred in what is left. In a
        // 27 pt row the inner height is 23, so a 9 pt text starts 7 pt below the inner top. The
        // minimum stops the text's rectangle from leaving the cell.
        const double height = std::min(inner.height(), m_content->heightFor(context.layout, inner.width()));
        m_content->paint(context, QRectF(inner.left(), inner.top() + (inner.height() - height) / 2, inner.width(), height));
    }

private:
    NodePtr m_content;
    std::shared_ptr<const MasterRowHeight> m_row;
};

// The text as given, every line of it; callers clean user text through pdfSafe or value first.
NodePtr masterRowText(const QString& value, bool bold = false, bool centred = false) {
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    return pdf::text(value, planningStyle(6.2, bold), TextOptions{.alignment = alignment});
}

// The bars, the colour key and the cover schedule all ask here and pass only the name, so that one
// manager can be followed between them. fromRgba keeps the alpha part of the value, which the
// plain QColor constructor for a packed colour would ignore.
QColor managerColor(const QString& name) {
    return QColor::fromRgba(siteManagerGanttColor(name));
}

// Missing planned or actual progress gives grey, whereas a recorded 0 is compared like any other
// number. With 45 planned, an actual 40 is red and an actual 45 is already green, because being
// level with the plan counts as on time.
QColor progressColor(const MasterProgrammePdfRow& row) {
    if (!row.plannedProgress || !row.actualProgress) {
        return kPlanningGrey;
    }
    return *row.actualProgress < *row.plannedProgress ? kPlanningRed : kPlanningGreen;
}

// The bar chart cell: week strips, the bar with its cover segments and the project's name, all
// placed by absolute position.
class MasterProgrammeGanttCell final : public Node {
public:
    MasterProgrammeGanttCell(MasterProgrammePdfRow row, QDate start, double width,
                             std::shared_ptr<const MasterRowHeight> rowHeight)
        : m_row(std::move(row))
        , m_start(start)
        , m_width(width)
        , m_rowHeight(std::move(rowHeight)) {}
    // Takes the height of the row's texts, since the chart itself asks for no particular height.
    double heightFor(const LayoutContext& context, double) const override { return m_rowHeight->of(context); }
    // The width given at construction only answers the layout's question; painting uses the
    // rectangle it receives.
    double intrinsicWidth(const LayoutContext&) const override { return m_width; }

    void paint(PaintContext& context, const QRectF& rect) const override {
        QPainter& painter = context.painter;
        const double width = rect.width();
        const double height = rect.height();
        // From here to the matching restore, coordinates start at the cell's top left corner. The
        // early return below has to restore too, or later cells would be painted shifted.
        painter.save();
        painter.translate(rect.topLeft());
        // One strip stands for seven days. Strips are painted first so that the bar lies over
        // them, and they remain visible when the project has no bar in this window.
        for (int strip = 0; strip < 12; ++strip) {
            const QRectF area(strip * width / 12, 0, width / 12, height);
            painter.fillRect(area, strip % 2 == 1 ? kPlanningStrip : QColor(Qt::white));
            painter.setPen(QPen(kPlanningGrid, 0.4));
            painter.drawLine(area.topLeft(), area.bottomLeft());
        }
        // The last day shown, counted inclusively: the start plus 83 days.
        const QDate end = calendar::addDays(m_start, kPlanningWindowDays - 1);
        // Cuts the project to the visible window. A project that began before the window gets a
        // bar from the left edge, and one that runs past it ends at the right edge.
        const QDate first = std::max(m_row.startDate, m_start);
        const QDate last = std::min(m_row.completionDate, end);
        // No bar is drawn when a date is missing, when completion lies before the start or when
        // the project falls wholly outside the window; in the last two cases the cut range comes
        // out reversed.
        if (!m_row.startDate.isValid() || !m_row.completionDate.isValid() || last < first) {
            painter.restore();
            return;
        }
        using Service = MasterProgrammePdfService;
        const double left = Service::dayPosition(first, m_start, width);
        // Completion is inclusive, so the bar runs to the start of the following day; without the
        // extra day a one-day project would have no width. In a 258 pt column one day is about
        // 3.07 pt, which the 4 pt minimum raises to 4. On the window's last day only 3.07 pt
        // remain, so the bar stays at that.
        const double span = Service::dayPosition(calendar::addDays(last, 1), m_start, width) - left;
        // Near the window's end the column's edge wins over the 4 pt minimum.
        const double barWidth = std::max(0.0, std::min(std::max(span, 4.0), width - left));
        // The bar is 17 pt high whatever the row's height, centred in it: 5 pt from the top of a
        // 27 pt row.
        const QRectF bar(left, (height - 17) / 2, barWidth, 17);
        QPainterPath outline;
        outline.addRoundedRect(bar, 4, 4);
        painter.setPen(Qt::NoPen);
        // The pale fill shows through wherever no manager's period covers the project, so gaps in
        // cover are visible in the bar.
        painter.setBrush(kPlanningBarFill);
        painter.drawPath(outline);
        painter.save();
        // Segments are plain rectangles; the clip gives the outer ones the bar's rounded corners
        // and cuts off what the 2 pt minimum pushes past its end. The inner save and restore ends
        // the clip before anything else is painted.
        painter.setClipPath(outline, Qt::IntersectClip);
        // Set by the first period that touches the visible bar; it decides the label's colour
        // further down.
        bool covered = false;
        for (const MasterProgrammePdfPeriod& period : m_row.siteManagerPeriods) {
            // Both ends are inclusive, so a period that ends on the first visible day still
            // counts. Periods outside the visible part must be skipped, as the minimum width would
            // otherwise give them a sliver.
            if (period.startDate > last || period.endDate < first) {
                continue;
            }
            covered = true;
            const QDate segmentStart = std::max(period.startDate, first);
            // Moves to the day after the last covered day, as for the bar itself, so that periods
            // on consecutive days meet without a gap.
            const QDate segmentEnd = calendar::addDays(std::min(period.endDate, last), 1);
            const double from = Service::dayPosition(segmentStart, m_start, width);
            // At least 2 pt, so that a one-day cover in a narrow chart can be seen, and at most
            // the bar's width. Periods are painted in list order, so where two overlap the later
            // one is on top.
            const double segment =
                std::min(std::max(Service::dayPosition(segmentEnd, m_start, width) - from, 2.0), barWidth);
            painter.fillRect(QRectF(from, bar.top(), segment, bar.height()),
                             managerColor(period.managerName));
        }
        // Two restores, in this order: the first drops the rounded clip, the second the shift to
        // the cell's corner. The label that follows is placed in page coordinates.
        painter.restore();
        painter.restore();
        // The label is a text node so its glyphs are embedded and readable like any other text.
        context.painter.save();
        // The same rounded shape as the bar, moved to page coordinates. It cuts the project name
        // at the bar's edge, because the label is laid out without wrapping or ellipsis.
        QPainterPath clip;
        clip.addRoundedRect(bar.translated(rect.topLeft()), 4, 4);
        context.painter.setClipPath(clip, Qt::IntersectClip);
        const NodePtr label = pdf::text(
            // White reads on a manager's colour; on the bare pale bar the label takes the ink.
            Service::pdfSafe(m_row.projectName), planningStyle(6, true, covered ? QColor(Qt::white) : kPlanningInk),
            TextOptions{.alignment = Qt::AlignHCenter, .maxLines = 1, .ellipsis = false, .wrap = false});
        // Leaves 2 pt free at each end. For a bar narrower than 4 pt the width turns negative
        // here, which is why the uses below raise it to at least 1.
        const QRectF barOnPage = bar.translated(rect.topLeft()).adjusted(2, 0, -2, 0);
        const double labelHeight = label->heightFor(context.layout, std::max(1.0, barOnPage.width()));
        label->paint(context, QRectF(barOnPage.left(), barOnPage.center().y() - labelHeight / 2,
                                     std::max(1.0, barOnPage.width()), labelHeight));
        context.painter.restore();
        context.painter.save();
        context.painter.translate(rect.topLeft());
        context.painter.setBrush(Qt::NoBrush);
        // The outline is drawn last and without the clip, so neither segments nor label cover it
        // and the outer half of the 1.2 pt stroke isn't cut away.
        context.painter.setPen(QPen(progressColor(m_row), 1.2));
        context.painter.drawPath(outline);
        context.painter.restore();
    }

private:
    MasterProgrammePdfRow m_row;
    QDate m_start;
    double m_width;
    // Shared with the text cells of the same row, so the strips are as tall as the texts beside
    // them.
    std::shared_ptr<const MasterRowHeight> m_rowHeight;
};

// The bar chart's header: twelve week parts, each with its Monday and a thin line at its left.
class MasterProgrammeGanttHeader final : public Node {
public:
    MasterProgrammeGanttHeader(QDate start, double width)
        : m_start(start)
        , m_width(width) {}
    // Equal to the height of the text headings in the same header row.
    double heightFor(const LayoutContext&, double) const override { return kPlanningHeaderRow; }
    double intrinsicWidth(const LayoutContext&) const override { return m_width; }

    void paint(PaintContext& context, const QRectF& rect) const override {
        const double part = rect.width() / 12;
        // The labels are the start date plus whole weeks, so they fall on Mondays only if the
        // timeline starts on one. The parts use the same twelfths as the strips in the body cells,
        // which keeps the lines aligned.
        for (int week = 0; week < 12; ++week) {
            const double left = rect.left() + week * part;
            context.painter.save();
            context.painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0x66), 0.4));
            context.painter.drawLine(QPointF(left, rect.top()), QPointF(left, rect.bottom()));
            context.painter.restore();
            // Narrow columns (four resource columns leave 127 pt) put the day above the month; the
            // label may use a point of each neighbour's margin so "Jan" is not cut.
            const NodePtr label =
                pdf::text(planningDate(calendar::addDays(m_start, 7 * week), QStringLiteral("dd MMM")),
                          planningStyle(5.5, true, Qt::white),
                          TextOptions{.alignment = Qt::AlignHCenter, .maxLines = 2});
            const double width = part + 2;
            // The label is centred on the header's height and, if it needs more than that, kept to
            // it.
            const double height = std::min(rect.height(), label->heightFor(context.layout, width));
            label->paint(context, QRectF(left - 1, rect.center().y() - height / 2, width, height));
        }
    }

private:
    QDate m_start;
    double m_width;
};

NodePtr ganttHeader(const QDate& start, double width) {
    return std::make_shared<MasterProgrammeGanttHeader>(start, width);
}

// Expects names without duplicates, as managerKeyNames returns them. The entries wrap onto further
// lines, so a company with many managers gets a taller key and less room for rows on the sheet.
NodePtr managerKey(const QStringList& names) {
    Nodes items{planningLine(QStringLiteral("SITE MANAGER COLOUR KEY"), planningStyle(7, true))};
    if (names.isEmpty()) {
        items.push_back(planningLine(QStringLiteral("No Site Managers allocated"), planningStyle(7)));
    }
    for (const QString& name : names) {
        items.push_back(row(
            {{planningSquare(8, managerColor(name)), Sizing::fixed(8)},
             {planningLine(MasterProgrammePdfService::pdfSafe(name), planningStyle(7)), Sizing::intrinsic()}},
            4, CrossAlignment::Center));
    }
    BoxStyle frame;
    frame.fill = kPlanningPaleTeal;
    frame.border = kPlanningGrid;
    frame.borderWidth = 0.6;
    frame.radius = 5;
    frame.padding = QMarginsF(9, 6, 9, 6);
    return box(wrap(std::move(items), 12, 5), frame);
}

// Lists only projects with split cover. The caller first checks that the group has such a project;
// otherwise the frame would hold its heading alone.
NodePtr managerCoverSchedule(const QList<MasterProgrammePdfRow>& rows) {
    using Service = MasterProgrammePdfService;
    Nodes lines{planningLine(QStringLiteral("SITE MANAGER COVER DATES"), planningStyle(7, true))};
    const QString pattern = QStringLiteral("dd MMM yy");
    for (const MasterProgrammePdfRow& project : rows) {
        if (!Service::hasSplitManagerCover(project)) {
            continue;
        }
        Nodes entries;
        for (const MasterProgrammePdfPeriod& period : project.siteManagerPeriods) {
            const QString label = Service::pdfSafe(period.managerName) + QStringLiteral(": ") +
                                  planningDate(period.startDate, pattern) + QStringLiteral(" - ") +
                                  planningDate(period.endDate, pattern);
            entries.push_back(row({{planningSquare(7, managerColor(period.managerName)), Sizing::fixed(7)},
                                   {planningLine(label, planningStyle(6.2)), Sizing::intrinsic()}},
                                  3, CrossAlignment::Center));
        }
        // The same 120 pt as the column below, so the period entries of all listed projects start
        // at one edge. Long project names take a second line.
        BoxStyle nameBox;
        nameBox.width = 120;
        lines.push_back(row({{box(pdf::text(Service::pdfSafe(project.projectName), planningStyle(6.5, true),
                                            TextOptions{.maxLines = 2}),
                                  nameBox),
                              Sizing::fixed(120)},
                             {wrap(std::move(entries), 10, 3), Sizing::flex()}},
                            6));
    }
    BoxStyle frame;
    frame.fill = kPlanningPaleAmber;
    frame.border = kPlanningGrid;
    frame.borderWidth = 0.6;
    frame.radius = 5;
    frame.padding = QMarginsF(9, 6, 9, 6);
    return box(column(std::move(lines), 4), frame);
}

// Lists each name once, in the order of the periods: A, B, A reads "A / B". Names are compared
// exactly as spelt, while the colour key compares them by person key. Without periods, value turns
// the empty text into "Not assigned".
QString siteManagerColumnText(const MasterProgrammePdfRow& row) {
    QStringList names;
    for (const MasterProgrammePdfPeriod& period : row.siteManagerPeriods) {
        if (!names.contains(period.managerName)) {
            names << period.managerName;
        }
    }
    return MasterProgrammePdfService::value(names.isEmpty() ? QString() : names.join(QStringLiteral(" / ")));
}

// Column order is fixed in three places that have to agree: the widths, the header cells and the
// body texts. The optional resource columns sit between the quantity surveyor and the site manager
// in all three.
NodePtr masterTable(const QStringList& columns, const QList<MasterProgrammePdfRow>& rows,
                    const QDate& start) {
    using Service = MasterProgrammePdfService;
    // The fixed columns take 490 pt. With one to four resource columns the chart gives up what
    // they need, so the total stays at 797 pt of a landscape A4 page's 842; without them it is 490
    // + 258 = 748.
    const double ganttWidth = Service::ganttColumnWidth(columns.size());
    std::vector<Sizing> widths{Sizing::fixed(94), Sizing::fixed(44), Sizing::fixed(53), Sizing::fixed(51),
                               Sizing::fixed(51)};
    for (qsizetype index = 0; index < columns.size(); ++index) {
        widths.push_back(Sizing::fixed(45));
    }
    for (double width : {53.0, 40.0, 40.0, 32.0, 32.0, ganttWidth}) {
        widths.push_back(Sizing::fixed(width));
    }
    TableRow header;
    header.cells = {tableHeader(QStringLiteral("Project / job no.")),
                    tableHeader(QStringLiteral("PO status")), tableHeader(QStringLiteral("Account Manager")),
                    tableHeader(QStringLiteral("Project Manager")), tableHeader(QStringLiteral("QS"))};
    for (const QString& name : columns) {
        header.cells.push_back(tableHeader(Service::pdfSafe(name)));
    }
    for (const char* label : {"Site Manager", "Start", "Complete", "Proj.", "Actual"}) {
        header.cells.push_back(tableHeader(QString::fromLatin1(label)));
    }
    header.cells.push_back(ganttHeader(start, ganttWidth));

    const QString datePattern = QStringLiteral("dd MMM yy");
    std::vector<TableRow> body;
    for (const MasterProgrammePdfRow& project : rows) {
        const QString job = project.jobNumber.trimmed();
        // Name and job number form one text, split by a line break. As the job line is present in
        // any case, a project without a name doesn't read "Not assigned": trimming removes the
        // leading break and leaves just the job line.
        std::vector<NodePtr> texts{
            masterRowText(Service::value(project.projectName + QStringLiteral("\nJob no. ") +
                                         (job.isEmpty() ? QStringLiteral("Not assigned") : Service::pdfSafe(job))),
                          true),
            masterRowText(Service::value(project.poStatus)), masterRowText(Service::value(project.accountManager)),
            masterRowText(Service::value(project.projectManager)),
            masterRowText(Service::value(project.quantitySurveyor))};
        for (const QString& name : columns) {
            // A project with no entry for this column yields an empty text, which value prints as
            // "Not assigned".
            texts.push_back(masterRowText(Service::value(project.resourceValues.value(name).trimmed())));
        }
        texts.push_back(masterRowText(siteManagerColumnText(project)));
        texts.push_back(masterRowText(planningDate(project.startDate, datePattern)));
        texts.push_back(masterRowText(planningDate(project.completionDate, datePattern)));
        texts.push_back(masterRowText(Service::percentage(project.plannedProgress), false, true));
        texts.push_back(masterRowText(Service::percentage(project.actualProgress), false, true));
        // The measuring has to be finished before the cells are created from it. The chart isn't
        // measured, as it holds no wrapping text, so the loop stops one short of the widths.
        auto rowHeight = std::make_shared<MasterRowHeight>();
        for (size_t index = 0; index < texts.size(); ++index) {
            // Index for index, each text meets its own column width. A text added out of order
            // would be measured at a neighbour's width and could be cut when painted.
            rowHeight->add(texts[index], widths[index].value);
        }
        TableRow line;
        for (const NodePtr& text : texts) {
            line.cells.push_back(std::make_shared<MasterRowCell>(text, rowHeight));
        }
        // Receives the same row object as the texts, so a long project name stretches the strips
        // and keeps the bar in the middle.
        line.cells.push_back(std::make_shared<MasterProgrammeGanttCell>(project, start, ganttWidth, rowHeight));
        body.push_back(std::move(line));
    }
    return table(std::move(widths), std::move(header), std::move(body), planningTableStyle());
}

// ---- Team Plan ----

QString countNoun(qsizetype count, const QString& one, const QString& many) {
    // Only exactly 1 takes the singular, so zero reads "0 sites".
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// The flexible spacer between title and note pushes the note to the right edge. Neither text is
// cleaned here; callers pass fixed wording and counts.
NodePtr teamSheetSectionTitle(const QString& title, const QString& note) {
    NodePtr bar = canvas(
        13,
        [](QPainter& painter, const QSizeF& size) { painter.fillRect(QRectF(QPointF(), size), kTeamViolet); },
        3);
    return row(
        {{bar, Sizing::fixed(3)},
         {planningLine(title, planningStyle(7, true)), Sizing::intrinsic()},
         {spacer(0), Sizing::flex()},
         {planningLine(note, planningStyle(6, false, kPlanningMuted), Qt::AlignRight), Sizing::intrinsic()}},
        5, CrossAlignment::Center);
}

NodePtr framedLightBox(NodePtr child, QMarginsF padding = QMarginsF(8, 7, 8, 7)) {
    BoxStyle frame;
    frame.fill = kPlanningLightBox;
    frame.border = kPlanningGrid;
    frame.borderWidth = 0.6;
    frame.radius = 5;
    frame.padding = padding;
    return box(std::move(child), frame);
}

// The card is 64 pt wide, a figure the summary repeats in its column widths and in kCardsWidth.
NodePtr teamSheetMetric(const QString& label, int value, const QColor& colour) {
    NodePtr bar = canvas(
        21,
        [colour](QPainter& painter, const QSizeF& size) {
            painter.fillRect(QRectF(QPointF(), size), colour);
        },
        3);
    BoxStyle card;
    card.fill = Qt::white;
    card.border = kPlanningGrid;
    card.borderWidth = 0.6;
    card.radius = 4;
    card.width = 64;
    card.padding = QMarginsF(5, 5, 4, 5);
    return box(row({{bar, Sizing::fixed(3)},
                    {column({planningLine(label, planningStyle(4.5, false, kPlanningMuted)),
                             planningLine(QString::number(value), planningStyle(10, true))},
                            2),
                     Sizing::flex()}},
                   4, CrossAlignment::Center),
               card);
}

// The people figure counts distinct names over all sites, while the shift figures add up table
// lines, so someone working at two sites is one person but contributes the days of both lines.
NodePtr teamSheetPortfolioSummary(const QList<TeamSheetPdfProject>& projects, const QString& dayHours,
                                  const QString& nightHours, qsizetype unplaced) {
    int shifts = 0;
    int nights = 0;
    for (const TeamSheetPdfProject& project : projects) {
        // Loops over pointers to the two lists, so neither is copied and managers and operatives
        // are counted alike.
        for (const auto* lines : {&project.siteManagers, &project.operatives}) {
            for (const TeamSheetPdfOperative& line : *lines) {
                // Counts days, not allocations: a day with two allocations on the same line adds
                // one. A line with five days, two of them also night days, adds 5 to the shifts
                // and 2 to the nights.
                shifts += int(line.days.size());
                nights += int(line.nightDays.size());
            }
        }
    }
    std::vector<RowItem> cards;
    // The array's order is the order of the cards.
    const struct {
        const char* label;
        int value;
        QColor colour;
    } metrics[] = {
        {"LIVE SITES", int(projects.size()), kTeamViolet},
        {"PEOPLE DEPLOYED", MasterProgrammePdfService::teamSheetPeopleDeployed(projects), kPlanningGreen},
        {"SHIFTS PLANNED", shifts, QColor(0x1E, 0xA7, 0xD7)},
        {"NIGHT SHIFTS", nights, kTeamNavy},
        {"REQUIRING REVIEW", int(unplaced), kTeamAnnual},
    };
    for (const auto& metric : metrics) {
        cards.push_back({teamSheetMetric(QString::fromLatin1(metric.label), metric.value, metric.colour),
                         Sizing::fixed(64)});
    }
    NodePtr standards =
        column({planningLine(QStringLiteral("SHIFT STANDARDS"), planningStyle(5.5, true)),
                planningLine(QStringLiteral("D  ") + MasterProgrammePdfService::pdfSafe(dayHours),
                             planningStyle(6, true)),
                planningLine(QStringLiteral("N  ") + MasterProgrammePdfService::pdfSafe(nightHours),
                             planningStyle(6))},
               2);
    // Five cards of 64 pt and the four 5 pt gaps between them make 340 pt. A card added to or
    // taken from the metrics needs the same change here, or the cards won't fit their column.
    constexpr double kCardsWidth = 5 * 64 + 4 * 5;
    return framedLightBox(
        row({{row(std::move(cards), 5), Sizing::fixed(kCardsWidth)}, {standards, Sizing::flex()}}, 7,
            CrossAlignment::Center));
}

// Cleans its text itself, unlike textCell, so callers can pass names and job descriptions
// directly.
NodePtr teamSheetTextCell(const QString& value, bool bold = false, bool centred = false) {
    BoxStyle style;
    style.height = kTeamCellHeight;
    style.padding = QMarginsF(2.5, 0.5, 2.5, 0.5);
    style.alignment = Qt::AlignVCenter;
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    // Two lines fit the 14 pt row, so "Days / nights" in the narrow pattern column is not cut.
    return box(pdf::text(MasterProgrammePdfService::pdfSafe(value), planningStyle(5, bold),
                         TextOptions{.alignment = alignment, .maxLines = 2}),
               style);
}

// Without a fill of its own the cell shows the table's header fill; the weekend headings pass one
// to stand out.
NodePtr teamSheetHeaderCell(const QString& value, bool centred, std::optional<QColor> fill = std::nullopt) {
    BoxStyle style;
    style.height = kTeamCellHeight;
    style.fill = fill;
    style.padding = QMarginsF(3, 0, 3, 0);
    style.alignment = Qt::AlignVCenter;
    return box(planningLine(value, planningStyle(5, true), centred ? Qt::AlignHCenter : Qt::AlignLeft),
               style);
}

// The inner align lets the chip shrink to its code and sit in the middle of the cell, so the
// cell's own background remains visible around it.
NodePtr teamSheetChip(const QString& code, const QColor& fill, const QColor& ink, double size) {
    BoxStyle chip;
    chip.fill = fill;
    chip.radius = 2;
    chip.padding = QMarginsF(1.5, 0.8, 1.5, 0.8);
    return align(box(planningLine(code, planningStyle(size, true, ink), Qt::AlignHCenter), chip),
                 Qt::AlignHCenter);
}

// The checks run from the strongest to the weakest. A day that isn't allocated shows a dash
// whatever the other values say; then more than one allocation gives a split chip; then night or
// day decides. Two allocations on a night day read "SP N2", a single one "N".
NodePtr teamSheetDayCell(int count, bool night, bool weekend, bool allocated) {
    BoxStyle cell;
    cell.height = kTeamCellHeight;
    cell.fill = weekend ? kTeamWeekendTint : QColor(Qt::white);
    cell.padding = QMarginsF(1.4, 1.4, 1.4, 1.4);
    cell.alignment = Qt::AlignVCenter;
    NodePtr content;
    if (!allocated) {
        content = planningLine(QStringLiteral("-"), planningStyle(5), Qt::AlignHCenter);
    } else if (count > 1) {
        content = teamSheetChip(QStringLiteral("SP ") + (night ? u'N' : u'D') + QString::number(count),
                                kTeamViolet, Qt::white, 4);
    } else if (night) {
        content = teamSheetChip(QStringLiteral("N"), kTeamNight, Qt::white, 5);
    } else {
        content = teamSheetChip(QStringLiteral("D"), kTeamDay, Qt::white, 5);
    }
    return box(content, cell);
}

NodePtr teamSheetProject(const TeamSheetPdfProject& project) {
    using Service = MasterProgrammePdfService;
    // Managers come first, then operatives, in one table. The badge counts these lines, so it
    // doesn't merge repeated names as the people figure in the summary does.
    const QList<TeamSheetPdfOperative> lines = project.siteManagers + project.operatives;
    const QString address = project.siteAddress.trimmed();
    NodePtr titles = column(
        {planningLine(Service::pdfSafe(project.projectName), planningStyle(7, true, Qt::white)),
         planningLine(QStringLiteral("Job no. ") + Service::value(project.jobNumber) + QStringLiteral(" | ") +
                          (address.isEmpty() ? QStringLiteral("Site address not recorded")
                                             : Service::pdfSafe(address)),
                      planningStyle(5, false, kTeamPaleBlue))},
        2);
    BoxStyle badge;
    badge.fill = QColor(0xFF, 0xFF, 0xFF, 0x33);
    badge.radius = 3;
    badge.padding = QMarginsF(4, 2, 4, 2);
    NodePtr people =
        box(planningLine(countNoun(lines.size(), QStringLiteral("person"), QStringLiteral("people")),
                         planningStyle(5, true, Qt::white)),
            badge);
    BoxStyle bar;
    bar.fill = kTeamNavy;
    bar.padding = QMarginsF(6, 4, 6, 4);
    NodePtr title =
        box(row({{titles, Sizing::flex()}, {people, Sizing::intrinsic()}}, 6, CrossAlignment::Center), bar);

    // The shares add up to 1.15 + 1.8 + 0.72 + 7 x 0.52 = 7.31, so the name gets about a quarter
    // of the table and each day about 7 per cent. The table thus fits the half-page that pairRow
    // gives it without fixed widths.
    std::vector<Sizing> widths{Sizing::flex(1.15), Sizing::flex(1.8), Sizing::flex(0.72)};
    for (int day = 0; day < 7; ++day) {
        widths.push_back(Sizing::flex(0.52));
    }
    TableRow header;
    header.cells = {teamSheetHeaderCell(QStringLiteral("Job / trade"), false),
                    teamSheetHeaderCell(QStringLiteral("Name"), false),
                    teamSheetHeaderCell(QStringLiteral("Pattern"), false)};
    // Counts from Monday as 1, the numbering used for the day sets and counts in the rows below,
    // so 6 and 7 are the weekend.
    int weekday = 1;
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        header.cells.push_back(
            teamSheetHeaderCell(QString::fromLatin1(day), true,
                                weekday >= 6 ? std::optional(kTeamWeekendHeading) : std::nullopt));
        ++weekday;
    }
    std::vector<TableRow> body;
    for (const TeamSheetPdfOperative& line : lines) {
        TableRow cells;
        cells.cells = {teamSheetTextCell(line.jobDescription, true), teamSheetTextCell(line.name, true),
                       teamSheetTextCell(Service::teamSheetShiftLabel(line))};
        for (int day = 1; day <= 7; ++day) {
            const auto count = line.allocationCounts.find(day);
            // A day without a recorded count is taken as one allocation, so counts are needed only
            // for split days. Whether the person works at all that day comes from the day set, not
            // from the count.
            cells.cells.push_back(teamSheetDayCell(count == line.allocationCounts.end() ? 1 : count->second,
                                                   line.nightDays.count(day) > 0, day >= 6,
                                                   line.days.count(day) > 0));
        }
        body.push_back(std::move(cells));
    }
    // Keeps a table body for a site with nobody allocated. The placeholder has to supply all ten
    // cells: three texts and seven days.
    if (lines.isEmpty()) {
        TableRow empty;
        empty.cells = {teamSheetTextCell(QStringLiteral("-")),
                       teamSheetTextCell(QStringLiteral("No operatives allocated"), true),
                       teamSheetTextCell(QStringLiteral("-"))};
        for (int day = 1; day <= 7; ++day) {
            empty.cells.push_back(teamSheetTextCell(QStringLiteral("-"), false, true));
        }
        body.push_back(std::move(empty));
    }
    TableStyle style = planningTableStyle(0.45);
    style.headerFill = kTeamHeadingFill;
    // The weekday headings aren't printed again if the table runs on to another page; the height
    // check before each pair of sites is there to keep short tables in one piece.
    style.repeatHeader = false;
    BoxStyle frame;
    frame.border = kPlanningGrid;
    frame.borderWidth = 0.6;
    return box(column({title, table(std::move(widths), std::move(header), std::move(body), style)}), frame);
}

// The chip has a fixed size, so chips with different codes line up, unlike the shrinking chips in
// the day cells.
NodePtr teamSheetCodeLegend(const QString& code, const QString& label, const QColor& fill,
                            const QColor& ink) {
    BoxStyle chip;
    chip.fill = fill;
    chip.radius = 2;
    chip.width = 16;
    chip.height = 10;
    chip.alignment = Qt::AlignVCenter;
    return row(
        {{box(planningLine(code, planningStyle(5, true, ink), Qt::AlignHCenter), chip), Sizing::fixed(16)},
         {planningLine(label, planningStyle(5.5)), Sizing::intrinsic()}},
        3, CrossAlignment::Center);
}

// Codes and colours repeat those in teamSheetAvailabilityCell. A change to one has to be made in
// the other, or the key would explain a colour that the cards don't use.
NodePtr teamSheetAvailabilityLegend() {
    std::vector<RowItem> items{
        {planningLine(QStringLiteral("CODE KEY"), planningStyle(6, true)), Sizing::intrinsic()}};
    const struct {
        const char* code;
        const char* label;
        QColor fill;
        QColor ink;
    } entries[] = {
        {"TP", "To place", kTeamToPlace, kPlanningInk},
        {"TR", "Training", kTeamTraining, Qt::white},
        {"AL", "Annual leave", kTeamAnnual, Qt::white},
        {"SL", "Sick leave", kTeamSick, Qt::white},
    };
    for (const auto& entry : entries) {
        // The gaps are items of their own because the row has no spacing; that way no extra gap
        // appears around the flexible spacer that pushes the closing note to the right.
        items.push_back({spacer(0, 9), Sizing::fixed(9)});
        items.push_back({teamSheetCodeLegend(QString::fromLatin1(entry.code),
                                             QString::fromLatin1(entry.label), entry.fill, entry.ink),
                         Sizing::intrinsic()});
    }
    items.push_back({spacer(0), Sizing::flex()});
    items.push_back({planningLine(QStringLiteral("Review exceptions before issue"),
                                  planningStyle(5.5, false, kPlanningMuted), Qt::AlignRight),
                     Sizing::intrinsic()});
    return framedLightBox(row(std::move(items), 0, CrossAlignment::Center), QMarginsF(8, 5, 8, 5));
}

// One code is shown for a day even when several apply. Annual leave beats sick leave, which beats
// training, and a day to place comes last, so a person on leave isn't shown as free to place.
NodePtr teamSheetAvailabilityCell(bool annual, bool toPlace, bool sick, bool training, bool weekend) {
    QString code = QStringLiteral("-");
    QColor fill = weekend ? kTeamWeekendTint : QColor(Qt::white);
    QColor ink = kPlanningInk;
    if (annual) {
        code = QStringLiteral("AL"), fill = kTeamAnnual, ink = Qt::white;
    } else if (sick) {
        code = QStringLiteral("SL"), fill = kTeamSick, ink = Qt::white;
    } else if (training) {
        code = QStringLiteral("TR"), fill = kTeamTraining, ink = Qt::white;
    } else if (toPlace) {
        // Leaves the ink dark, since this fill is pale; the three codes above switch to white on
        // their strong colours.
        code = QStringLiteral("TP"), fill = kTeamToPlace;
    }
    BoxStyle chip;
    chip.fill = fill;
    chip.radius = 2;
    // What remains of the 10 pt cell after 1.4 pt of padding above and below: 7.2 pt.
    chip.height = 10 - 2 * 1.4;
    chip.alignment = Qt::AlignVCenter;
    BoxStyle cell;
    cell.height = 10;
    cell.fill = weekend ? kTeamWeekendTint : QColor(Qt::white);
    cell.padding = QMarginsF(1.4, 1.4, 1.4, 1.4);
    return box(box(planningLine(code, planningStyle(5, true, ink), Qt::AlignHCenter), chip), cell);
}

// The week takes a fixed 7 x (1.5 + 16) = 122.5 pt at the right, and the name and status share the
// rest, so the days of all cards in a column stand under one another.
NodePtr teamSheetAvailabilityCard(const TeamSheetPdfUnplaced& person) {
    using Service = MasterProgrammePdfService;
    std::vector<RowItem> items{{column({planningLine(Service::pdfSafe(person.name), planningStyle(5.8, true)),
                                        planningLine(Service::teamSheetUnplacedStatus(person),
                                                     planningStyle(4.7, false, kPlanningMuted))},
                                       1),
                                Sizing::flex()}};
    // Indexed by day minus one, because the day sets start at 1 for Monday.
    const char* letters[] = {"M", "T", "W", "T", "F", "S", "S"};
    for (int day = 1; day <= 7; ++day) {
        items.push_back({spacer(0, 1.5), Sizing::fixed(1.5)});
        items.push_back(
            {column({planningLine(QString::fromLatin1(letters[day - 1]),
                                  planningStyle(4, false, kPlanningMuted), Qt::AlignHCenter),
                     teamSheetAvailabilityCell(
                         person.annualLeaveDays.count(day) > 0, person.daysToPlace.count(day) > 0,
                         person.sickLeaveDays.count(day) > 0, person.trainingDays.count(day) > 0, day >= 6)}),
             Sizing::fixed(16)});
    }
    BoxStyle card;
    card.fill = Qt::white;
    card.border = kPlanningGrid;
    card.borderWidth = 0.6;
    card.radius = 4;
    // Together with the 3 pt spacer after each pair this makes the 27 pt per line that
    // appendTeamSheetUnplaced reckons with.
    card.height = 24;
    card.padding = QMarginsF(5, 2, 4, 2);
    card.alignment = Qt::AlignVCenter;
    return box(row(std::move(items), 0, CrossAlignment::Center), card);
}

// When the right side is null an empty spacer takes its half, so the last item of an odd list
// keeps the normal width instead of stretching over the page.
NodePtr pairRow(NodePtr left, NodePtr right, double spacing) {
    return row({{std::move(left), Sizing::flex()}, {right ? std::move(right) : spacer(0), Sizing::flex()}},
               spacing);
}

// Starts a new page straight away, so the caller skips it when nobody is left to place; otherwise
// the plan would end with an empty exceptions page.
void appendTeamSheetUnplaced(Nodes& body, const QList<TeamSheetPdfUnplaced>& unplaced) {
    body.push_back(pageBreak());
    body.push_back(
        teamSheetSectionTitle(QStringLiteral("AVAILABILITY AND EXCEPTIONS"),
                              countNoun(unplaced.size(), QStringLiteral("person"), QStringLiteral("people")) +
                                  QStringLiteral(" requiring review")));
    body.push_back(spacer(4));
    body.push_back(teamSheetAvailabilityLegend());
    body.push_back(spacer(4));
    for (const QList<TeamSheetPdfUnplaced>& group : MasterProgrammePdfService::chunks(unplaced, 36)) {
        // Two cards share a line, so the count is rounded up: 5 people need 3 lines, or 3 x 27 +
        // 20 = 101 pt. A full group of 36 needs 18 lines, or 506 pt, which a portrait A4 page can
        // hold.
        body.push_back(breakIfLessThan(double((group.size() + 1) / 2) * 27 + 20));
        // Steps by two and passes null for a missing right-hand card.
        for (qsizetype first = 0; first < group.size(); first += 2) {
            body.push_back(pairRow(
                teamSheetAvailabilityCard(group.at(first)),
                first + 1 < group.size() ? teamSheetAvailabilityCard(group.at(first + 1)) : nullptr, 5));
            body.push_back(spacer(3));
        }
        body.push_back(spacer(5));
    }
}

// ---- Weekly resource plan ----

const QColor kResourceCellClash(0xEF, 0x44, 0x44);
const QColor kResourceCellLeave(0xF5, 0x9E, 0x0B);
const QColor kResourceCellNone(0xF1, 0xF5, 0xF9);
const QColor kResourceCellOne(0xCF, 0xF3, 0xDF);
const QColor kResourceCellMany(0xD9, 0xD4, 0xFF);

NodePtr resourceLegendItem(const QString& label, const QColor& colour) {
    return row({{planningSquare(8, colour), Sizing::fixed(8)}, {planningLine(label, planningStyle(7)), Sizing::intrinsic()}}, 4,
               CrossAlignment::Center);
}

NodePtr resourceLegend() {
    return wrap({resourceLegendItem(QStringLiteral("Available"), QColor(0x94, 0xA3, 0xB8)),
                 resourceLegendItem(QStringLiteral("Allocated"), QColor(0x16, 0xA7, 0x66)),
                 resourceLegendItem(QStringLiteral("Multiple / busy"), QColor(0x69, 0x5C, 0xFF)),
                 resourceLegendItem(QStringLiteral("Clash"), QColor(0xEF, 0x44, 0x44)),
                 resourceLegendItem(QStringLiteral("AL - annual leave"), QColor(0xF5, 0x9E, 0x0B))},
                14, 4);
}

// A clash outranks leave, and leave outranks the number of projects. Only when neither applies do
// no, one and several projects get their own fills.
QColor resourceCellFill(const ResourcePlanPdfCell& cell) {
    if (cell.hasClash) {
        return kResourceCellClash;
    }
    if (cell.onLeave) {
        return kResourceCellLeave;
    }
    if (cell.projectNames.isEmpty()) {
        return kResourceCellNone;
    }
    return cell.projectNames.size() == 1 ? kResourceCellOne : kResourceCellMany;
}

// White ink goes with the strong clash and leave fills, dark ink with the pale ones. Text and fill
// are chosen separately: a cell with both clash and leave is red, yet its text gives the leave and
// the cover.
NodePtr resourceCell(const ResourcePlanPdfCell& cell) {
    const QColor ink = cell.onLeave || cell.hasClash ? QColor(Qt::white) : kPlanningInk;
    BoxStyle style;
    style.fill = resourceCellFill(cell);
    style.height = 34;
    style.padding = QMarginsF(2, 2, 2, 2);
    style.alignment = Qt::AlignVCenter;
    return box(align(pdf::text(MasterProgrammePdfService::resourceCellText(cell), planningStyle(5.5, true, ink),
                               TextOptions{.alignment = Qt::AlignHCenter, .maxLines = 4}),
                     Qt::AlignHCenter),
               style);
}

// Each week takes 52 pt beside the 122 pt name column, so twelve weeks need 746 pt. The widths
// aren't adjusted to the number of weeks.
NodePtr resourceTable(const QList<QDate>& weeks, const QList<ResourcePlanPdfRow>& rows) {
    std::vector<Sizing> widths{Sizing::fixed(122)};
    TableRow header;
    header.cells.push_back(tableHeader(QStringLiteral("Person / weekly workload")));
    for (const QDate& week : weeks) {
        widths.push_back(Sizing::fixed(52));
        header.cells.push_back(tableHeader(planningDate(week, QStringLiteral("dd MMM")), true));
    }
    std::vector<TableRow> body;
    for (const ResourcePlanPdfRow& person : rows) {
        TableRow line;
        line.cells.push_back(textCell(MasterProgrammePdfService::value(person.personName), true));
        // Cells are placed by position and not matched to a date, so the caller has to give each
        // person one cell per week, in the order of the weeks.
        for (const ResourcePlanPdfCell& cell : person.cells) {
            line.cells.push_back(resourceCell(cell));
        }
        body.push_back(std::move(line));
    }
    return table(std::move(widths), std::move(header), std::move(body), planningTableStyle());
}

// Reads the application's clock, so the stamp follows whatever date that clock supplies.
QString printedToday() {
    return Clock::instance().today().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString MasterProgrammePdfService::pdfSafe(const QString& text) {
    // Replaces typographic dashes, the minus sign, bullets, no-break spaces and curly quotes by
    // plain characters; accented letters and currency signs stay. The replacements are themselves
    // plain, so cleaning a text twice changes nothing more, which masterTable relies on for job
    // numbers.
    QString result = text;
    result.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-').replace(QChar(0x2212), u'-');
    // One character becomes three, so the text can grow, and spaces that already stood around the
    // bullet are kept.
    result.replace(QChar(0x2022), QStringLiteral(" - "));
    result.replace(QChar(0x00A0), u' ');
    result.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    result.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
    return result;
}

// Text of nothing but spaces counts as missing. Use pdfSafe instead where an empty text should
// stay empty.
QString MasterProgrammePdfService::value(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Not assigned") : pdfSafe(trimmed);
}

// Tells missing from zero: no value prints "-", while 0 prints "0%". Values aren't limited to 100.
QString MasterProgrammePdfService::percentage(std::optional<int> percent) {
    return percent ? QString::number(*percent) + u'%' : QStringLiteral("-");
}

// One resource column leaves 262 pt and four leave 127. From seven columns on the result would be
// negative, so the caller has to split the columns first; buildMasterProgramme puts at most four
// on a sheet.
double MasterProgrammePdfService::ganttColumnWidth(qsizetype resourceColumnCount) {
    return resourceColumnCount == 0 ? 258.0 : 307.0 - 45.0 * double(resourceColumnCount);
}

// Gives the left edge of a day. In a 258 pt column day 0 is at 0, day 42 at 129 and day 84, the
// one after the window, at 258. Days outside are held at the nearest edge, so callers check for
// overlap themselves.
double MasterProgrammePdfService::dayPosition(const QDate& day, const QDate& start, double width) {
    const double days = double(start.daysTo(day));
    return std::clamp(days / kPlanningWindowDays * width, 0.0, width);
}

// Two spellings with the same person key count as one manager, and the spelling met first is the
// one printed. Blank names are left out.
QStringList MasterProgrammePdfService::managerKeyNames(const QList<MasterProgrammePdfRow>& rows) {
    QStringList names;
    QSet<QString> people;
    for (const MasterProgrammePdfRow& row : rows) {
        for (const MasterProgrammePdfPeriod& period : row.siteManagerPeriods) {
            const QString name = period.managerName.trimmed();
            if (!name.isEmpty() && !people.contains(personNameKey(name))) {
                people.insert(personNameKey(name));
                names << name;
            }
        }
    }
    // Sorts by character code, so capitals come before small letters. The order of rows has no
    // influence on the order in the key.
    std::sort(names.begin(), names.end());
    return names;
}

// Two periods are enough, even if both name the same manager, because their separate dates are
// what the cover schedule prints.
bool MasterProgrammePdfService::hasSplitManagerCover(const MasterProgrammePdfRow& row) {
    if (row.siteManagerPeriods.size() >= 2) {
        return true;
    }
    QSet<QString> names;
    for (const MasterProgrammePdfPeriod& period : row.siteManagerPeriods) {
        const QString key = personNameKey(period.managerName);
        if (!key.isEmpty()) {
            names.insert(key);
        }
    }
    return names.size() >= 2;
}

// The name depends only on the start date, so two programmes for the same window get the same file
// name.
QString MasterProgrammePdfService::masterProgrammeFileName(const QDate& timelineStart) {
    return QStringLiteral("master-programme-") + calendar::isoDate(timelineStart) + QStringLiteral(".pdf");
}

QString MasterProgrammePdfService::teamSheetFileName(const QDate& weekCommencing) {
    return QStringLiteral("team-plan-") + calendar::isoDate(weekCommencing) + QStringLiteral(".pdf");
}

// Makes one sheet for each pairing of a row group with a column group. With 23 projects and 6
// resource columns that is 3 x 2 = 6 sheets, and the first ten projects appear with both column
// groups before the next ten begin.
QByteArray MasterProgrammePdfService::buildMasterProgramme(const std::optional<QByteArray>& logoBytes,
                                                           const QString& companyName,
                                                           const QStringList& resourceColumns,
                                                           const QList<MasterProgrammePdfRow>& rows,
                                                           const QDate& timelineStart) const {
    const PdfTheme& theme = corvanePdfTheme();
    // The subtitle stays empty here and is filled in for each sheet.
    PlanningHeading heading{
        planningLogo(logoBytes), companyName, QStringLiteral("Master Programme"), {}, printedToday()};
    const QDate start = timelineStart;
    const QDate end = calendar::addDays(start, kPlanningWindowDays - 1);
    std::vector<QList<MasterProgrammePdfRow>> rowGroups = chunks(rows, 10);
    // Without projects there would be no group, no sheet and so no page. One empty group still
    // yields a sheet with header, key and table heading.
    if (rowGroups.empty()) {
        rowGroups.emplace_back();
    }
    // Four is the limit that leaves the bar chart 127 pt wide. As with the rows, an empty group
    // stands in when there are no resource columns, since the loop below runs over the groups.
    std::vector<QList<QString>> columnGroups = chunks(QList<QString>(resourceColumns), 4);
    if (columnGroups.empty()) {
        columnGroups.emplace_back();
    }
    // Built from all projects and not from the group, so each sheet carries the same full key.
    const QStringList keyNames = managerKeyNames(rows);
    const QString period = QStringLiteral("12-week company programme | ") +
                           planningDate(start, QStringLiteral("dd MMM yyyy")) + QStringLiteral(" - ") +
                           planningDate(end, QStringLiteral("dd MMM yyyy"));

    Document document(QStringLiteral("Master Programme"));
    // Each sheet is a flowing section of its own so that rows a large key and cover schedule
    // push off the sheet continue on the next page rather than being cut; page numbers count the
    // pages as laid out.
    for (const QList<MasterProgrammePdfRow>& group : rowGroups) {
        for (size_t columnIndex = 0; columnIndex < columnGroups.size(); ++columnIndex) {
            PlanningHeading sheet = heading;
            sheet.subtitle = period;
            // The column note appears only when the resource columns are spread over several
            // sheets, since the project rows are then repeated and need telling apart.
            if (columnGroups.size() >= 2) {
                sheet.subtitle += QStringLiteral(" | Resource columns %1 of %2")
                                      .arg(columnIndex + 1)
                                      .arg(columnGroups.size());
            }
            FlowSection section;
            section.format = PageFormat::a4().landscape().withMargins(22, 20, 22, 20);
            // The heading is captured by value: the callback runs when the document is built,
            // after this loop's variable has gone.
            section.header = [sheet](const PageInfo& page) {
                return planningHeader(sheet, page.pageNumber, page.pageCount);
            };
            section.footer = [](const PageInfo&) {
                return planningFooter(QStringLiteral("Master Programme"));
            };
            section.headerGap = 7;
            section.footerGap = 6;
            section.body.push_back(managerKey(keyNames));
            // Checked per group, so only sheets with such a project give up room for the schedule.
            if (std::any_of(group.begin(), group.end(), hasSplitManagerCover)) {
                section.body.push_back(spacer(5));
                section.body.push_back(managerCoverSchedule(group));
            }
            section.body.push_back(spacer(7));
            section.body.push_back(masterTable(columnGroups[columnIndex], group, start));
            document.addSection(std::move(section));
        }
    }
    return document.build(theme);
}

// Takes its arguments by value, so the coroutine owns them while it is suspended. The returned
// bytes are those that were built; they don't tell whether a file was written.
QCoro::Task<QByteArray> MasterProgrammePdfService::previewMasterProgramme(std::optional<QByteArray> logoBytes,
                                                                          QString companyName,
                                                                          QStringList resourceColumns,
                                                                          QList<MasterProgrammePdfRow> rows,
                                                                          QDate timelineStart) const {
    const QByteArray bytes =
        buildMasterProgramme(logoBytes, companyName, resourceColumns, rows, timelineStart);
    const QString fileName = masterProgrammeFileName(timelineStart);
    co_await PdfOutput::sharePdf(bytes, fileName);
    const QByteArray shared = bytes;
    co_return shared;
}

// Day and night patterns are told apart by comparing the sets. With days 1, 2, 3 and night 3 the
// label is "Days / nights"; with all three as nights it is "Nights". If only the night set has
// entries, the check over the empty day set holds and gives "Nights".
QString MasterProgrammePdfService::teamSheetShiftLabel(const TeamSheetPdfOperative& line) {
    if (line.nightDays.empty()) {
        return QStringLiteral("Days");
    }
    const bool everyNight = std::all_of(line.days.begin(), line.days.end(),
                                        [&line](int day) { return line.nightDays.count(day) > 0; });
    return everyNight ? QStringLiteral("Nights") : QStringLiteral("Days / nights");
}

// An estimate for the page-break check, not a height that is drawn: 4 lines give 39 + 52 = 91 pt.
// A site without people counts as one line because its table prints a placeholder row.
double MasterProgrammePdfService::teamSheetProjectMinimumHeight(const TeamSheetPdfProject& project) {
    const qsizetype lines = project.siteManagers.size() + project.operatives.size();
    return 39.0 + 13.0 * double(std::max<qsizetype>(1, lines));
}

// Names each kind of entry that has at least one day, in a fixed order, so leave and training
// together read "Training / Annual leave". With all four sets empty the person has "No free days".
QString MasterProgrammePdfService::teamSheetUnplacedStatus(const TeamSheetPdfUnplaced& person) {
    QStringList parts;
    if (!person.daysToPlace.empty()) {
        parts << QStringLiteral("To place");
    }
    if (!person.trainingDays.empty()) {
        parts << QStringLiteral("Training");
    }
    if (!person.annualLeaveDays.empty()) {
        parts << QStringLiteral("Annual leave");
    }
    if (!person.sickLeaveDays.empty()) {
        parts << QStringLiteral("Sick leave");
    }
    return parts.isEmpty() ? QStringLiteral("No free days") : parts.join(QStringLiteral(" / "));
}

// Merges names by person key over all sites and both lists, so a manager who also appears as an
// operative counts once. Lines whose name gives an empty key aren't counted.
int MasterProgrammePdfService::teamSheetPeopleDeployed(const QList<TeamSheetPdfProject>& projects) {
    QSet<QString> names;
    for (const TeamSheetPdfProject& project : projects) {
        for (const auto* lines : {&project.siteManagers, &project.operatives}) {
            for (const TeamSheetPdfOperative& line : *lines) {
                const QString key = personNameKey(line.name);
                if (!key.isEmpty()) {
                    names.insert(key);
                }
            }
        }
    }
    return int(names.size());
}

// One flowing section holds the whole plan: summary, sites in pairs, then the exceptions from a
// new page. Page numbers therefore run on through all of it.
QByteArray MasterProgrammePdfService::buildTeamSheet(const std::optional<QByteArray>& logoBytes,
                                                     const QString& companyName,
                                                     const QList<TeamSheetPdfProject>& projects,
                                                     const QString& dayHours, const QString& nightHours,
                                                     const QList<TeamSheetPdfUnplaced>& unplaced,
                                                     const QDate& weekCommencing) const {
    const PdfTheme& theme = corvanePdfTheme();
    const QDate start = weekCommencing;
    // Six days after the start, which makes seven days with both ends counted.
    const QDate end = calendar::addDays(start, 6);
    PlanningHeading heading{planningLogo(logoBytes), companyName, QStringLiteral("Team Plan"),
                            QStringLiteral("Weekly labour, shifts and availability | ") +
                                planningDate(start, QStringLiteral("dd MMM")) + QStringLiteral(" - ") +
                                planningDate(end, QStringLiteral("dd MMM yyyy")),
                            printedToday()};
    FlowSection section;
    section.format = PageFormat::a4().portrait().withMargins(16, 14, 16, 14);
    section.header = [heading](const PageInfo& page) {
        return planningHeader(heading, page.pageNumber, page.pageCount);
    };
    section.footer = [](const PageInfo&) {
        return planningFooter(QStringLiteral("Team Plan"));
    };
    section.headerGap = 6;
    section.footerGap = 6;

    // A reference into the section, so all content must be added before the section is moved into
    // the document near the end.
    Nodes& body = section.body;
    body.push_back(teamSheetPortfolioSummary(projects, dayHours, nightHours, unplaced.size()));
    body.push_back(spacer(6));
    body.push_back(teamSheetSectionTitle(
        QStringLiteral("PROJECT ALLOCATIONS"),
        projects.isEmpty() ? QStringLiteral("No sites scheduled this week")
                           : countNoun(projects.size(), QStringLiteral("site"), QStringLiteral("sites")) +
                                 QStringLiteral(" scheduled")));
    body.push_back(spacer(4));
    // Takes the sites two at a time; with three sites the last one stands alone on the left.
    for (qsizetype first = 0; first < projects.size(); first += 2) {
        const bool paired = first + 1 < projects.size();
        double minimum = teamSheetProjectMinimumHeight(projects.at(first));
        if (paired) {
            // The taller of the two decides the page break, as they stand side by side. Sites with
            // 2 and 5 lines need 65 and 104 pt, so 104 is asked for.
            minimum = std::max(minimum, teamSheetProjectMinimumHeight(projects.at(first + 1)));
        }
        body.push_back(breakIfLessThan(minimum));
        body.push_back(pairRow(teamSheetProject(projects.at(first)),
                               paired ? teamSheetProject(projects.at(first + 1)) : nullptr, 6));
        body.push_back(spacer(6));
    }
    // The summary and the section title are printed even in a week without sites, and this frame
    // takes the place of the tables.
    if (projects.isEmpty()) {
        BoxStyle frame;
        frame.border = kPlanningGrid;
        frame.borderWidth = 0.6;
        frame.radius = 5;
        frame.padding = QMarginsF(10, 12, 10, 12);
        body.push_back(box(
            planningLine(QStringLiteral("No live projects fall within this week."), planningStyle(10, true)),
            frame));
    }
    if (!unplaced.isEmpty()) {
        appendTeamSheetUnplaced(body, unplaced);
    }
    Document document(QStringLiteral("Team Plan"));
    document.addSection(std::move(section));
    return document.build(theme);
}

// Answers whether the file was written, unlike previewMasterProgramme, which returns the bytes.
// That is why it uses the download function directly and makes the PDF check itself.
QCoro::Task<bool> MasterProgrammePdfService::previewTeamSheet(
    std::optional<QByteArray> logoBytes, QString companyName, QList<TeamSheetPdfProject> projects,
    QString dayHours, QString nightHours, QList<TeamSheetPdfUnplaced> unplaced, QDate weekCommencing) const {
    const QByteArray bytes =
        buildTeamSheet(logoBytes, companyName, projects, dayHours, nightHours, unplaced, weekCommencing);
    // The same check sharePdf makes, which answers nothing about whether the file was written.
    if (bytes.size() <= 4 || !bytes.startsWith("%PDF-")) {
        // Thrown before the download starts, so bytes that aren't a PDF don't reach a file.
        throw InvalidPdfError();
    }
    const QString fileName = teamSheetFileName(weekCommencing);
    const QString mimeType = QStringLiteral("application/pdf");
    const bool written = co_await downloadBinaryFileWritten(bytes, fileName, mimeType);
    co_return written;
}

// Outside leave the label is returned as given, without cleaning. On leave the label is ignored:
// the text is "AL - no cover", or "AL" with the cover names on the next line, separated by commas.
QString MasterProgrammePdfService::resourceCellText(const ResourcePlanPdfCell& cell) {
    if (!cell.onLeave) {
        return cell.label;
    }
    if (cell.coverNames.isEmpty()) {
        return QStringLiteral("AL - no cover");
    }
    QStringList names;
    for (const QString& name : cell.coverNames) {
        names << pdfSafe(name);
    }
    return QStringLiteral("AL\nCover: ") + names.join(QStringLiteral(", "));
}

// Uses fixed pages, so the number of pages is known before anything is laid out and goes straight
// into the header. Content doesn't flow on from a fixed page, so the groups have to be small
// enough to fit.
QByteArray MasterProgrammePdfService::buildWeeklyResourcePlan(const std::optional<QByteArray>& logoBytes,
                                                              const QString& companyName, const QString& roleLabel,
                                                              const QList<ResourcePlanPdfRow>& rows,
                                                              const QList<QDate>& weeks) const {
    const PdfTheme& theme = corvanePdfTheme();
    const QString title = QStringLiteral("Weekly Resource Plan - ") + roleLabel;
    const QDate today = Clock::instance().today();
    // Without weeks the period shown is today to today, since first and last must not be called on
    // an empty list.
    const QDate from = weeks.isEmpty() ? today : weeks.first();
    // Each entry is the start of a week, so the period ends six days after the last one.
    const QDate to = weeks.isEmpty() ? today : calendar::addDays(weeks.last(), 6);
    const PlanningHeading heading{planningLogo(logoBytes), companyName, title,
                                  planningDate(from, QStringLiteral("dd MMM yyyy")) + QStringLiteral(" - ") +
                                      planningDate(to, QStringLiteral("dd MMM yyyy")),
                                  printedToday()};
    // Eleven rows of 34 pt and the 28 pt heading take 402 pt, which leaves room on a landscape A4
    // page for header, legend and footer. With 23 people there are three pages, holding 11, 11 and
    // 1.
    std::vector<QList<ResourcePlanPdfRow>> groups = chunks(rows, 11);
    // Keeps one page with legend and week headings when there is nobody to list.
    if (groups.empty()) {
        groups.emplace_back();
    }
    const int pageCount = int(groups.size());
    Document document(title);
    for (int index = 0; index < pageCount; ++index) {
        FixedPage page;
        page.format = PageFormat::a4().landscape().withMargins(22, 20, 22, 20);
        // The header is ordinary page content here, numbered from the loop index plus one.
        page.content = column({planningHeader(heading, index + 1, pageCount), spacer(8), resourceLegend(), spacer(8),
                               resourceTable(weeks, groups[size_t(index)])});
        page.footer = [title](const PageInfo&) { return planningFooter(title); };
        document.addPage(std::move(page));
    }
    return document.build(theme);
}

QCoro::Task<QByteArray> MasterProgrammePdfService::previewWeeklyResourcePlan(std::optional<QByteArray> logoBytes,
                                                                             QString companyName, QString roleLabel,
                                                                             QList<ResourcePlanPdfRow> rows,
                                                                             QList<QDate> weeks) const {
    const QByteArray bytes = buildWeeklyResourcePlan(logoBytes, companyName, roleLabel, rows, weeks);
    // The preview asks for its own page format; the plan is laid out for landscape A4 whatever it is.
    PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
    // The callback is a coroutine whose captured bytes live in the lambda object and not in its
    // own frame. Keeping it in a local of this coroutine keeps them alive until the preview has
    // been awaited.
    QCoro::Task<bool> previewing = PdfOutput::layoutPdf(layout);
    // The preview's answer isn't used, so the caller gets the built bytes whichever way it turns
    // out.
    co_await previewing;
    const QByteArray shown = bytes;
    co_return shown;
}

} // namespace corvane::programme
