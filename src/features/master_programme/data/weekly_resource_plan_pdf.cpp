/*
 * Lays out the weekly resource plan as landscape A4 pages and shows it in a preview. The builder
 * splits the people into page-sized groups, and each page repeats the heading, legend and week
 * columns above its own rows. Cell colour and cell text are chosen separately from the same flags,
 * so a change to how leave or clashes are treated has to be made in both. The preview builds the
 * bytes once, serves them to the layout callback and returns them to its caller.
 */
#include "features/master_programme/data/master_programme_pdf_service.h"

#include "features/master_programme/data/planning_pdf_layout.h"

#include "core/files/download_file.h"
#include "core/pdf/pdf_output.h"
#include "core/text/uk_format.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"

#include <algorithm>

namespace corvane::master_programme {

namespace {

using namespace planning_pdf;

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

// Clash and leave repeat the exact cell fills, while the other three squares use stronger shades
// than the cells they explain. The colours are written out here, so changing a cell constant
// leaves the legend as it was.
NodePtr resourceLegend() {
    return wrap({resourceLegendItem(QStringLiteral("Available"), QColor(0x94, 0xA3, 0xB8)),
                 resourceLegendItem(QStringLiteral("Allocated"), QColor(0x16, 0xA7, 0x66)),
                 resourceLegendItem(QStringLiteral("Multiple / busy"), QColor(0x69, 0x5C, 0xFF)),
                 resourceLegendItem(QStringLiteral("Clash"), QColor(0xEF, 0x44, 0x44)),
                 resourceLegendItem(QStringLiteral("AL - annual leave"), QColor(0xF5, 0x9E, 0x0B))},
                14, 4);
}

// The order of the tests sets the priority: clash, then leave, then the number of projects. A
// person on leave who also has a clash gets the clash colour, although the cell text still reads
// as leave.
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

NodePtr resourceCell(const ResourcePlanPdfCell& cell) {
    // White goes with the two strong fills, clash and leave; the pale fills need the dark ink.
    const QColor ink = cell.onLeave || cell.hasClash ? QColor(Qt::white) : kPlanningInk;
    BoxStyle style;
    style.fill = resourceCellFill(cell);
    // The fixed height goes with the limit of four text lines below, so a long list of cover names
    // can't stretch the row.
    style.height = 34;
    style.padding = QMarginsF(2, 2, 2, 2);
    style.alignment = Qt::AlignVCenter;
    return box(align(pdf::text(MasterProgrammePdfService::resourceCellText(cell), planningStyle(5.5, true, ink),
                               TextOptions{.alignment = Qt::AlignHCenter, .maxLines = 4}),
                     Qt::AlignHCenter),
               style);
}

// Widths and header cells grow together, one of each per week after the name column, and must stay
// equal in number. The widths are fixed, so 13 weeks take 122 + 13 × 52 = 798.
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
        // Cells are placed by position, not by date, so each person's cells must follow the order
        // and number of the weeks.
        for (const ResourcePlanPdfCell& cell : person.cells) {
            line.cells.push_back(resourceCell(cell));
        }
        body.push_back(std::move(line));
    }
    return table(std::move(widths), std::move(header), std::move(body), planningTableStyle());
}

} // namespace

// Leave replaces the cell's own label. Two covers, Ann and Raj, give "AL" on the first line and
// "Cover: Ann, Raj" on the second.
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

QByteArray MasterProgrammePdfService::buildWeeklyResourcePlan(const std::optional<QByteArray>& logoBytes,
                                                              const QString& companyName, const QString& roleLabel,
                                                              const QList<ResourcePlanPdfRow>& rows,
                                                              const QList<QDate>& weeks) const {
    const PdfTheme& theme = corvanePdfTheme();
    const QString title = QStringLiteral("Weekly Resource Plan - ") + roleLabel;
    const QDate today = Clock::instance().today();
    const QDate from = weeks.isEmpty() ? today : weeks.first();
    // Weeks are given by their first day and must be in ascending order for this range to be
    // right. Adding 6 reaches the last day of the final week: a start of 1 June ends the range on
    // 7 June. With no weeks both ends are today.
    const QDate to = weeks.isEmpty() ? today : calendar::addDays(weeks.last(), 6);
    const PlanningHeading heading{planningLogo(logoBytes), companyName, title,
                                  planningDate(from, QStringLiteral("dd MMM yyyy")) + QStringLiteral(" - ") +
                                      planningDate(to, QStringLiteral("dd MMM yyyy")),
                                  printedToday()};
    // Eleven people per page: 23 rows give pages of 11, 11 and 1. Eleven cells of height 34
    // already take 374 of the page, so raising either number eats into the room for the heading
    // and legend.
    std::vector<QList<ResourcePlanPdfRow>> groups = chunks(rows, 11);
    // With no people, one empty group still yields a page with the heading, legend and column
    // headers.
    if (groups.empty()) {
        groups.emplace_back();
    }
    const int pageCount = int(groups.size());
    Document document(title);
    for (int index = 0; index < pageCount; ++index) {
        FixedPage page;
        page.format = PageFormat::a4().landscape().withMargins(22, 20, 22, 20);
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
    // Built before the preview opens, so each layout request gets the same bytes, and the caller
    // receives exactly what was shown.
    const QByteArray bytes = buildWeeklyResourcePlan(logoBytes, companyName, roleLabel, rows, weeks);
    // The preview asks for its own page format; the plan is laid out for landscape A4 whatever it is.
    PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
    // A lambda coroutine reads its captures from its closure, so the closure being called must
    // outlive the call. As a named local, layout stays alive until the preview has finished.
    QCoro::Task<bool> previewing = PdfOutput::layoutPdf(layout);
    // The bool result isn't used: the bytes are returned whether it is true or false.
    co_await previewing;
    const QByteArray shown = bytes;
    co_return shown;
}

} // namespace corvane::master_programme
