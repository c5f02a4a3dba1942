/*
 * Lays out the master programme as a landscape A4 PDF and hands the finished bytes to the share
 * step. Projects are cut into groups of ten and resource columns into groups of four, and each
 * pairing of the two becomes one section with the manager colour key, the cover dates where a
 * project of the group needs them, and the table. The table is built from nodes that measure and
 * paint themselves later, during the document's build, so they own copies of what they draw. The
 * cells of one row share a height object that has to be filled before layout begins. Bars, key and
 * cover dates take a manager's colour from the same function, so a name looks alike in all three.
 */
#include "features/master_programme/data/master_programme_pdf_service.h"

#include "features/master_programme/data/planning_pdf_layout.h"
#include "features/master_programme/domain/master_programme_display.h"
#include "features/master_programme/domain/master_programme_timeline.h"
#include "features/programme/domain/person_name_key.h"

#include "core/files/download_file.h"
#include "core/pdf/pdf_output.h"
#include "core/text/uk_format.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace corvane::master_programme {

namespace {

using namespace planning_pdf;

// ---- Master programme ----

// One body row of the master programme: as tall as its fullest cell needs, at least the standard
// row, so a long name, its job number and long resource values print whole. Every cell of the row
// takes that height, the bar chart's strips included.
class MasterRowHeight {
public:
    // Takes the full column width, padding included, because `of` subtracts the padding itself.
    // Add a row's text cells before layout starts, since a cell added later would change the
    // height between two measurements.
    void add(NodePtr content, double cellWidth) { m_cells.push_back({std::move(content), cellWidth}); }
    double of(const LayoutContext& context) const {
        double height = kPlanningBodyRow;
        for (const auto& [content, width] : m_cells) {
            // The 8 and the 4 are the paddings MasterRowCell removes when painting, 4 pt left and
            // right, 2 pt above and below, so both places must change together. The 94 pt project
            // column is therefore measured at 86 pt. The lower limit of 1 keeps the measured width
            // positive for a very narrow column.
            height = std::max(height, content->heightFor(context, std::max(1.0, width - 8)) + 4);
        }
        return height;
    }

private:
    std::vector<std::pair<NodePtr, double>> m_cells;
};

// A text cell of a body row: padded 4 and 2, the text centred in the row's height.
class MasterRowCell final : public Node {
public:
    MasterRowCell(NodePtr content, std::shared_ptr<const MasterRowHeight> row)
        : m_content(std::move(content))
        , m_row(std::move(row)) {}
    // The offered width is ignored: the answer comes from the widths registered with the row, so
    // that neighbouring cells report the same height.
    double heightFor(const LayoutContext& context, double) const override { return m_row->of(context); }
    double intrinsicWidth(const LayoutContext& context) const override { return m_content->intrinsicWidth(context) + 8; }
    void paint(PaintContext& context, const QRectF& rect) const override {
        const QRectF inner = rect.marginsRemoved(QMarginsF(4, 2, 4, 2));
        // Content taller than the padded area gets the area's height, which keeps the centring
        // offset below from turning negative.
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

// The one place where a manager's name becomes a colour for bars, key and cover dates. Callers
// pass the name as stored, before pdfSafe changes any character of it.
QColor managerColor(const QString& name) {
    return QColor::fromRgba(siteManagerGanttColor(name));
}

// Grey means that at least one of the two figures is missing. Equal figures count as on plan:
// planned 40 with actual 40 gives green, actual 39 gives red.
QColor progressColor(const MasterProgrammePdfRow& row) {
    if (!row.plannedProgress || !row.actualProgress) {
        return kPlanningGrey;
    }
    return *row.actualProgress < *row.plannedProgress ? kPlanningRed : kPlanningGreen;
}

// Covered needs unbroken colour under the whole label; a gap between two segments or a bare end
// already makes it Mixed.
enum class LabelGround { Bare, Covered, Mixed };

// What lies under a label running from `left` to `right`: the bare bar, managers' colours only,
// or both. `covers` are the managers' segments, each its left and right.
LabelGround labelGround(QList<std::pair<double, double>> covers, double left, double right) {
    // Sorting by left edge lets one pass follow the covered stretch. For a label from 10 to 50,
    // segments 0-30 and 30-60 move `reached` to 30 and then 60, which is Covered. With 0-30 and
    // 35-60 the second starts beyond `reached`, which stays at 30, so the result is Mixed.
    std::sort(covers.begin(), covers.end());
    double reached = left; // the label is covered up to here
    bool touched = false;
    for (const auto& [from, to] : covers) {
        // A segment that only meets the label's edge does not count as lying under it.
        if (to <= left || from >= right) {
            continue;
        }
        touched = true;
        // The 0.01 pt tolerance joins segments whose common edge differs slightly after
        // floating-point arithmetic; without it, adjoining periods could look like a gap.
        if (from <= reached + 0.01) {
            reached = std::max(reached, to);
        }
    }
    if (!touched) {
        return LabelGround::Bare;
    }
    return reached >= right - 0.01 ? LabelGround::Covered : LabelGround::Mixed;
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
    double heightFor(const LayoutContext& context, double) const override { return m_rowHeight->of(context); }
    double intrinsicWidth(const LayoutContext&) const override { return m_width; }

    // Works in layers: strips, bar and manager segments in cell coordinates, then the label in
    // page coordinates, then the progress outline on top. Each save needs its restore on every way
    // out, or the translation and clip would leak into the cells painted next.
    void paint(PaintContext& context, const QRectF& rect) const override {
        QPainter& painter = context.painter;
        const double width = rect.width();
        const double height = rect.height();
        painter.save();
        painter.translate(rect.topLeft());
        for (int strip = 0; strip < 12; ++strip) {
            const QRectF area(strip * width / 12, 0, width / 12, height);
            painter.fillRect(area, strip % 2 == 1 ? kPlanningStrip : QColor(Qt::white));
            painter.setPen(QPen(kPlanningGrid, 0.4));
            painter.drawLine(area.topLeft(), area.bottomLeft());
        }
        const QDate end = calendar::addDays(m_start, kPlanningWindowDays - 1);
        // Cuts the project down to the visible window, both end days included. A project that
        // finished before the window gets a `last` earlier than its `first`, as does one that
        // starts after it, and only the strips are drawn.
        const QDate first = std::max(m_row.startDate, m_start);
        const QDate last = std::min(m_row.completionDate, end);
        if (!m_row.startDate.isValid() || !m_row.completionDate.isValid() || last < first) {
            painter.restore();
            return;
        }
        using Service = MasterProgrammePdfService;
        const double left = Service::dayPosition(first, m_start, width);
        // Measures to the day after the last one so that the last day takes up its full width.
        // Measured to the last day itself, a one-day project would have no span at all.
        const double span = Service::dayPosition(calendar::addDays(last, 1), m_start, width) - left;
        // Near the window's end the column's edge wins over the 4 pt minimum.
        const double barWidth = std::max(0.0, std::min(std::max(span, 4.0), width - left));
        // The bar is 17 pt high and centred, so in a row made taller by long text it stays in the
        // middle instead of growing.
        const QRectF bar(left, (height - 17) / 2, barWidth, 17);
        QPainterPath outline;
        outline.addRoundedRect(bar, 4, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPlanningBarFill);
        painter.drawPath(outline);
        painter.save();
        // The manager segments are plain rectangles; this clip gives them the bar's rounded
        // corners and cuts off whatever runs past its end.
        painter.setClipPath(outline, Qt::IntersectClip);
        QList<std::pair<double, double>> covers; // left and right of each manager's segment
        // Only periods that touch the visible part of the bar are drawn, with both end dates
        // inclusive. Where periods overlap, the later one in the list paints over the earlier.
        for (const MasterProgrammePdfPeriod& period : m_row.siteManagerPeriods) {
            if (period.startDate > last || period.endDate < first) {
                continue;
            }
            const QDate segmentStart = std::max(period.startDate, first);
            const QDate segmentEnd = calendar::addDays(std::min(period.endDate, last), 1);
            const double from = Service::dayPosition(segmentStart, m_start, width);
            // At least 2 pt keeps a very short cover period visible, and the bar's width is the
            // upper limit.
            const double segment =
                std::min(std::max(Service::dayPosition(segmentEnd, m_start, width) - from, 2.0), barWidth);
            painter.fillRect(QRectF(from, bar.top(), segment, bar.height()),
                             managerColor(period.managerName));
            // Stored in page coordinates by adding the cell's left edge, because the label they
            // are compared with is placed on the page and not in the translated cell.
            covers.append({from + rect.left(), from + segment + rect.left()});
        }
        painter.restore();
        painter.restore();
        // The label is a text node so its glyphs are embedded and readable like any other text.
        context.painter.save();
        QPainterPath clip;
        // The cell's translation ended with the restores above, so the bar's shape is moved onto
        // the page here before it can clip the label.
        clip.addRoundedRect(bar.translated(rect.topLeft()), 4, 4);
        context.painter.setClipPath(clip, Qt::IntersectClip);
        const QRectF barOnPage = bar.translated(rect.topLeft()).adjusted(2, 0, -2, 0);
        // One line without wrapping or ellipsis: a name longer than its bar is simply cut by the
        // clip, and the row does not grow for it.
        const TextOptions options{.alignment = Qt::AlignHCenter, .maxLines = 1, .ellipsis = false, .wrap = false};
        const QString name = Service::pdfSafe(m_row.projectName);
        // The name is measured before its colour is known, since the colour depends on what lies
        // under the text. The width is capped at the bar, so a long name is judged only on the
        // part that can show.
        const double textWidth =
            std::min(pdf::text(name, planningStyle(6, true), options)->intrinsicWidth(context.layout), barOnPage.width());
        const double textLeft = barOnPage.center().x() - textWidth / 2;
        const LabelGround ground = labelGround(covers, textLeft, textLeft + textWidth);
        // White reads on every manager's colour and the ink on the bare pale bar; a label across
        // both stands on a pale patch of its own, as neither colour reads on the other ground.
        const NodePtr label =
            pdf::text(name, planningStyle(6, true, ground == LabelGround::Covered ? QColor(Qt::white) : kPlanningInk), options);
        // A bar at the 4 pt minimum has nothing left after the 2 pt inset on each side, so 1 pt
        // stands in as the layout width.
        const double labelHeight = label->heightFor(context.layout, std::max(1.0, barOnPage.width()));
        const QRectF labelArea(barOnPage.left(), barOnPage.center().y() - labelHeight / 2,
                               std::max(1.0, barOnPage.width()), labelHeight);
        if (ground == LabelGround::Mixed) {
            // Painted before the text, with 1.5 pt to spare on either side, and still inside the
            // rounded clip.
            context.painter.fillRect(QRectF(textLeft - 1.5, labelArea.top(), textWidth + 3, labelHeight), kPlanningBarFill);
        }
        label->paint(context, labelArea);
        context.painter.restore();
        context.painter.save();
        context.painter.translate(rect.topLeft());
        context.painter.setBrush(Qt::NoBrush);
        // Drawn after the label's clip is lifted: the 1.2 pt line is centred on the outline, and
        // the clip would cut away its outer half.
        context.painter.setPen(QPen(progressColor(m_row), 1.2));
        context.painter.drawPath(outline);
        context.painter.restore();
    }

private:
    MasterProgrammePdfRow m_row;
    QDate m_start;
    // Only reported as the preferred width; painting goes by the rectangle the table hands over.
    double m_width;
    std::shared_ptr<const MasterRowHeight> m_rowHeight;
};

// The bar chart's header: twelve week parts, each with its Monday and a thin line at its left.
class MasterProgrammeGanttHeader final : public Node {
public:
    MasterProgrammeGanttHeader(QDate start, double width)
        : m_start(start)
        , m_width(width) {}
    double heightFor(const LayoutContext&, double) const override { return kPlanningHeaderRow; }
    double intrinsicWidth(const LayoutContext&) const override { return m_width; }

    // Divides the width into twelve equal parts exactly as the chart cells do, which keeps the
    // week lines of header and body in one line.
    void paint(PaintContext& context, const QRectF& rect) const override {
        const double part = rect.width() / 12;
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
            // With four resource columns a part is 127 / 12, about 10.6 pt, so the label gets
            // about 12.6 pt, starting 1 pt left of the part.
            const double width = part + 2;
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

// Expects names that are already unique and sorted, as managerKeyNames returns them. Each square
// and its name form one item, so wrapping never separates a colour from its name.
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

// Lists the periods of projects with split cover and skips the others. Called for a group without
// any such project it would print a frame holding just the title, so the caller checks first.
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
        BoxStyle nameBox;
        // Must equal the fixed 120 pt of the row's first column below, so that the entries of all
        // projects start at the same left edge.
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

// Gives each manager once, in order of first appearance: periods of A, B and A print as "A / B".
// Names are compared exactly as written, and a project without periods prints "Not assigned".
QString siteManagerColumnText(const MasterProgrammePdfRow& row) {
    QStringList names;
    for (const MasterProgrammePdfPeriod& period : row.siteManagerPeriods) {
        if (!names.contains(period.managerName)) {
            names << period.managerName;
        }
    }
    return MasterProgrammePdfService::value(names.isEmpty() ? QString() : names.join(QStringLiteral(" / ")));
}

// `widths`, the header cells and each row's cells are three parallel lists, so a column added,
// removed or moved in one has to change in all of them. The chart stays last, because the height
// loop pairs text cells with widths by index.
NodePtr masterTable(const QStringList& columns, const QList<MasterProgrammePdfRow>& rows,
                    const QDate& start) {
    using Service = MasterProgrammePdfService;
    // The other fixed columns add up to 490 pt. With one to four resource columns, these and the
    // chart share 307 pt, so the table stays 797 pt wide; with none it is 748 pt.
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
        // The first cell joins name and job number with a line break, which survives because
        // `value` trims only the ends. If the project name is blank, the leading break is trimmed
        // too and the cell starts with "Job no.".
        std::vector<NodePtr> texts{
            masterRowText(Service::value(project.projectName + QStringLiteral("\nJob no. ") +
                                         (job.isEmpty() ? QStringLiteral("Not assigned") : Service::pdfSafe(job))),
                          true),
            masterRowText(Service::value(project.poStatus)), masterRowText(Service::value(project.accountManager)),
            masterRowText(Service::value(project.projectManager)),
            masterRowText(Service::value(project.quantitySurveyor))};
        for (const QString& name : columns) {
            // Looks the value up by the column's original name, not the pdfSafe form shown in the
            // header, which might not match the key. A project without an entry for the column
            // prints "Not assigned".
            texts.push_back(masterRowText(Service::value(project.resourceValues.value(name).trimmed())));
        }
        texts.push_back(masterRowText(siteManagerColumnText(project)));
        texts.push_back(masterRowText(planningDate(project.startDate, datePattern)));
        texts.push_back(masterRowText(planningDate(project.completionDate, datePattern)));
        texts.push_back(masterRowText(Service::percentage(project.plannedProgress), false, true));
        texts.push_back(masterRowText(Service::percentage(project.actualProgress), false, true));
        // One height object per row, filled from all text cells before any cell node is made. The
        // chart adds nothing to it and only adopts the result.
        auto rowHeight = std::make_shared<MasterRowHeight>();
        for (size_t index = 0; index < texts.size(); ++index) {
            rowHeight->add(texts[index], widths[index].value);
        }
        TableRow line;
        for (const NodePtr& text : texts) {
            line.cells.push_back(std::make_shared<MasterRowCell>(text, rowHeight));
        }
        line.cells.push_back(std::make_shared<MasterProgrammeGanttCell>(project, start, ganttWidth, rowHeight));
        body.push_back(std::move(line));
    }
    return table(std::move(widths), std::move(header), std::move(body), planningTableStyle());
}

} // namespace

// Swaps typographic characters for plain ones: en dash, em dash and minus sign become a hyphen,
// curly quotes become straight, a no-break space becomes a space. A bullet grows to three
// characters, so "A•B" becomes "A - B". Running it twice changes nothing more, and unlike `value`
// it does not trim.
QString MasterProgrammePdfService::pdfSafe(const QString& text) {
    QString result = text;
    result.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-').replace(QChar(0x2212), u'-');
    result.replace(QChar(0x2022), QStringLiteral(" - "));
    result.replace(QChar(0x00A0), u' ');
    result.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    result.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
    return result;
}

// Trims before testing, so text made only of spaces also prints "Not assigned" instead of an empty
// cell.
QString MasterProgrammePdfService::value(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Not assigned") : pdfSafe(trimmed);
}

// Zero is a real figure and prints "0%"; only a missing one prints "-".
QString MasterProgrammePdfService::percentage(std::optional<int> percent) {
    return percent ? QString::number(*percent) + u'%' : QStringLiteral("-");
}

// Each resource column takes its 45 pt from the chart: one leaves 262 pt, four leave 127 pt. Seven
// would make the width negative, so the count has to stay small; buildMasterProgramme passes at
// most four.
double MasterProgrammePdfService::ganttColumnWidth(qsizetype resourceColumnCount) {
    return resourceColumnCount == 0 ? 258.0 : 307.0 - 45.0 * double(resourceColumnCount);
}

double MasterProgrammePdfService::dayPosition(const QDate& day, const QDate& start, double width) {
    // The table's own window, so the printed bars fall where the screen draws them.
    const TimelineWindow window{start, calendar::addDays(start, kPlanningWindowDays - 1)};
    return window.position(day, width);
}

// Spellings that share a person key count as one manager, and the first spelling met is the one
// printed. Blank names are left out. The sort compares character codes, so capitals come before
// small letters.
QStringList MasterProgrammePdfService::managerKeyNames(const QList<MasterProgrammePdfRow>& rows) {
    QStringList names;
    QSet<QString> people;
    for (const MasterProgrammePdfRow& row : rows) {
        for (const MasterProgrammePdfPeriod& period : row.siteManagerPeriods) {
            const QString name = period.managerName.trimmed();
            if (!name.isEmpty() && !people.contains(programme::personNameKey(name))) {
                people.insert(programme::personNameKey(name));
                names << name;
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Two periods are enough even if both name the same manager, because their separate dates cannot
// be read from the table's manager column.
bool MasterProgrammePdfService::hasSplitManagerCover(const MasterProgrammePdfRow& row) {
    if (row.siteManagerPeriods.size() >= 2) {
        return true;
    }
    QSet<QString> names;
    for (const MasterProgrammePdfPeriod& period : row.siteManagerPeriods) {
        const QString key = programme::personNameKey(period.managerName);
        if (!key.isEmpty()) {
            names.insert(key);
        }
    }
    return names.size() >= 2;
}

// Named after the first day of the window, not the day of printing, so exports of the same window
// get the same name.
QString MasterProgrammePdfService::masterProgrammeFileName(const QDate& timelineStart) {
    return QStringLiteral("master-programme-") + calendar::isoDate(timelineStart) + QStringLiteral(".pdf");
}

QString MasterProgrammePdfService::teamSheetFileName(const QDate& weekCommencing) {
    return QStringLiteral("team-plan-") + calendar::isoDate(weekCommencing) + QStringLiteral(".pdf");
}

// Sections run through all column groups of the first ten projects before the next ten begin. With
// 23 projects and 6 resource columns there are three row groups (10, 10, 3) and two column groups
// (4, 2), so six sections.
QByteArray MasterProgrammePdfService::buildMasterProgramme(const std::optional<QByteArray>& logoBytes,
                                                           const QString& companyName,
                                                           const QStringList& resourceColumns,
                                                           const QList<MasterProgrammePdfRow>& rows,
                                                           const QDate& timelineStart) const {
    const PdfTheme& theme = corvanePdfTheme();
    PlanningHeading heading{
        planningLogo(logoBytes), companyName, QStringLiteral("Master Programme"), {}, printedToday()};
    const QDate start = timelineStart;
    const QDate end = calendar::addDays(start, kPlanningWindowDays - 1);
    std::vector<QList<MasterProgrammePdfRow>> rowGroups = chunks(rows, 10);
    // An empty group keeps the loops below running once. Without it, a programme without projects,
    // or one without resource columns, would produce no section at all.
    if (rowGroups.empty()) {
        rowGroups.emplace_back();
    }
    std::vector<QList<QString>> columnGroups = chunks(QList<QString>(resourceColumns), 4);
    if (columnGroups.empty()) {
        columnGroups.emplace_back();
    }
    // Taken from all projects and not from the group, so every section carries the same key.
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
            // The numbers count groups of columns, not columns: six resource columns give "1 of 2"
            // and "2 of 2". A single group needs no such note.
            if (columnGroups.size() >= 2) {
                sheet.subtitle += QStringLiteral(" | Resource columns %1 of %2")
                                      .arg(columnIndex + 1)
                                      .arg(columnGroups.size());
            }
            FlowSection section;
            section.format = PageFormat::a4().landscape().withMargins(22, 20, 22, 20);
            // Captures `sheet` by value because the header is called with final page numbers
            // during the build, after this loop's variables are gone.
            section.header = [sheet](const PageInfo& page) {
                return planningHeader(sheet, page.pageNumber, page.pageCount);
            };
            section.footer = [](const PageInfo&) {
                return planningFooter(QStringLiteral("Master Programme"));
            };
            section.headerGap = 7;
            section.footerGap = 6;
            section.body.push_back(managerKey(keyNames));
            // Checked for this group alone, so a section whose projects have no split cover saves
            // the space.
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

// Takes its arguments by value because a coroutine can outlive the caller's variables while it
// waits. The document is complete before sharing starts, and the bytes are returned only after
// sharing ends; an exception from sharing reaches the caller in their place.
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

} // namespace corvane::master_programme
