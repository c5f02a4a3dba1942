/*
 * Lays out the register report as a flat list of nodes for a flowing page section. First come the
 * metric tiles and a short table of open records by due date; then the records are split into open
 * and closed, and each part is grouped by day with one card per record. Closed records appear only
 * when the caller asks for them. Two helpers append to the same body list, so the order of the
 * calls is the order on the page, and a page-break request has to precede the heading it protects.
 */
#include "features/actions/presentation/pdf/action_register_pdf_body.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_table.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_texts.h"
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/domain/record_sections.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_report_card.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <algorithm>

namespace corvane::actions {

namespace {

// Stands in for a missing due date when sorting, so undated records come after those due before
// 2099. It is used only for comparing and is not printed.
const QDate kRegisterNoDueDate(2099, 1, 1);
// A day heading starts the next page rather than stand alone at the foot of one: cards are kept
// whole, so a heading with less room than this below it would be left without its records.
constexpr double kRegisterHeadingRoom = 120;

// Only a count of exactly one drops the plural ending: "0 items", "1 item", "2 items".
QString registerItemCount(qsizetype count) {
    return QStringLiteral("%1 item%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

// The box has no child, so its size comes only from the fixed width and height; without them
// nothing would give the bar an extent.
pdf::NodePtr registerAccentBar(const QColor& colour, double height) {
    pdf::BoxStyle bar;
    bar.fill = colour;
    bar.width = 4;
    bar.height = height;
    return pdf::box(nullptr, bar);
}

// The heading takes the width left between the accent bar and the count, which pushes the count to
// the right edge. Without a fill the light default is used.
pdf::NodePtr registerSectionHeader(const QColor& accent, std::optional<QColor> fill, const QString& heading, qsizetype count) {
    pdf::BoxStyle style;
    style.fill = fill.value_or(kActionPdfLightFill);
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.5;
    style.radius = 3;
    style.padding = QMarginsF(9, 7, 9, 7);
    const pdf::NodePtr content = pdf::row({{registerAccentBar(accent, 18), pdf::Sizing::fixed(4)},
                                           {pdf::text(heading, pdfBold(13)), pdf::Sizing::flex()},
                                           {pdf::text(registerItemCount(count), pdfText(8, kActionPdfLabelColour)), pdf::Sizing::intrinsic()}},
                                          8, pdf::CrossAlignment::Center);
    return pdf::keepTogether(pdf::box(content, style));
}

pdf::NodePtr registerMetricBand(const QList<ProjectActionItem>& records, const QDate& today) {
    const ActionMetrics metrics = ActionMetrics::fromItems(records, today);
    std::vector<pdf::RowItem> tiles{
        pdf::RowItem{actionPdfMetric(QStringLiteral("Open"), QString::number(metrics.open), QColor(0x00, 0xAC, 0xC1))},
        pdf::RowItem{actionPdfMetric(QStringLiteral("Overdue"), QString::number(metrics.overdue), QColor(0xE5, 0x39, 0x35))},
        pdf::RowItem{
            actionPdfMetric(QStringLiteral("Due next 7 days"), QString::number(metrics.dueSoon), QColor(0xF5, 0x7C, 0x00))},
        pdf::RowItem{actionPdfMetric(QStringLiteral("RFIs"), QString::number(metrics.rfis), QColor(0x43, 0xA0, 0x47))}};
    return pdf::row(std::move(tiles), 8);
}

pdf::NodePtr registerQuickActionList(const QList<ProjectActionItem>& records, const QDate& today) {
    const pdf::NodePtr heading = pdf::row({{registerAccentBar(QColor(0xF5, 0x7C, 0x00), 16), pdf::Sizing::fixed(4)},
                                           {pdf::text(QStringLiteral("Quick Action List"), pdfBold(14)), pdf::Sizing::flex()}},
                                          8, pdf::CrossAlignment::Center);
    // Takes the full report list, since quickActionRecords drops closed records itself. The
    // heading is built before this, so it stands above the message as well as above the table.
    const QList<ProjectActionItem> quick = quickActionRecords(records);
    if (quick.isEmpty()) {
        return pdf::column({heading, pdf::spacer(6), actionPdfEmptyState(QStringLiteral("No open actions at issue date."))});
    }
    pdf::TableRow header;
    header.cells = {actionPdfHeaderCell(QStringLiteral("Ref")), actionPdfHeaderCell(QStringLiteral("Action Required")),
                    actionPdfHeaderCell(QStringLiteral("By Whom")), actionPdfHeaderCell(QStringLiteral("Due")),
                    actionPdfHeaderCell(QStringLiteral("RAG"))};
    header.fill = kActionPdfInkColour;
    std::vector<pdf::TableRow> rows;
    for (const ProjectActionItem& item : quick) {
        pdf::TableRow row;
        row.cells = {pdf::text(item.displayReference(), pdfText(8)), pdf::text(item.title, pdfText(8)),
                     pdf::text(fallback(item.ownerName, item.ownerType), pdfText(8)),
                     pdf::text(actionPdfDueText(item, today), pdfText(8)), pdf::text(normalisedRag(item.priority), pdfText(8))};
        rows.push_back(std::move(row));
    }
    pdf::TableStyle style;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.5;
    style.headerFill = kActionPdfInkColour;
    // The three fixed columns take 168 pt, and the title and owner columns share the rest 2.4 to
    // 1.1: if 630 pt are left, that is 432 and 198.
    const pdf::NodePtr table = pdf::table({pdf::Sizing::fixed(58), pdf::Sizing::flex(2.4), pdf::Sizing::flex(1.1),
                                           pdf::Sizing::fixed(58), pdf::Sizing::fixed(52)},
                                          header, std::move(rows), style);
    return pdf::column({heading, pdf::spacer(6), table});
}

void appendOpenDays(pdf::Nodes& body, const QList<ProjectActionItem>& open, const QList<ProjectActionItem>& context,
                    const QDate& today) {
    for (const ProjectRecordDateGroup& group : recordDateGroups(open)) {
        // Has to come before the heading; placed after it, the break could part the heading from
        // its first card.
        body.push_back(pdf::breakIfLessThan(kRegisterHeadingRoom));
        // The heading shows the raised date of the group's first record, so each group must hold
        // at least one record.
        body.push_back(registerSectionHeader(kActionPdfAccent, std::nullopt, recordDateHeading(group.items.first().raisedAt),
                                             group.items.size()));
        body.push_back(pdf::spacer(6));
        for (const ProjectActionItem& item : group.items) {
            body.push_back(actionPdfReportCard(item, context, today));
        }
        body.push_back(pdf::spacer(10));
    }
}

// Works like the open days, but under one section header that carries the count for all days
// together; the day headings below it are plain bold text without counts.
void appendCompletedSection(pdf::Nodes& body, const QList<ProjectActionItem>& closed, const QList<ProjectActionItem>& context,
                            const QDate& today) {
    body.push_back(pdf::spacer(4));
    body.push_back(pdf::breakIfLessThan(kRegisterHeadingRoom));
    body.push_back(registerSectionHeader(QColor(0x60, 0x7D, 0x8B), QColor(0xEC, 0xEF, 0xF1),
                                         QStringLiteral("Completed / closed records"), closed.size()));
    body.push_back(pdf::spacer(6));
    for (const ProjectRecordDateGroup& group : recordDateGroups(closed)) {
        body.push_back(pdf::breakIfLessThan(kRegisterHeadingRoom));
        body.push_back(pdf::text(recordDateHeading(group.items.first().raisedAt), pdfBold(10)));
        body.push_back(pdf::spacer(5));
        for (const ProjectActionItem& item : group.items) {
            body.push_back(actionPdfReportCard(item, context, today));
        }
        body.push_back(pdf::spacer(6));
    }
}

} // namespace

// Filters first, then sorts, then cuts, so the limit keeps the records due soonest and closed ones
// do not use up places. When fewer records are open than the limit, all of them are returned.
QList<ProjectActionItem> quickActionRecords(const QList<ProjectActionItem>& reportRecords, qsizetype limit) {
    QList<ProjectActionItem> open;
    for (const ProjectActionItem& item : reportRecords) {
        if (!item.isClosed()) {
            open.append(item);
        }
    }
    const auto dueDay = [](const ProjectActionItem& item) { return item.dueAt ? item.dueAt->date() : kRegisterNoDueDate; };
    // Two dated records compare by date and time, so 09:00 comes before 15:00 on the same day; if
    // either has no date, only days are compared. The sort is stable, so undated records keep
    // their order from the report.
    std::stable_sort(open.begin(), open.end(), [&](const ProjectActionItem& a, const ProjectActionItem& b) {
        if (a.dueAt && b.dueAt) {
            return *a.dueAt < *b.dueAt;
        }
        return dueDay(a) < dueDay(b);
    });
    return open.mid(0, limit);
}

pdf::Nodes actionRegisterPdfBody(const QList<ProjectActionItem>& reportRecords, const QList<ProjectActionItem>& contextRecords,
                                 bool includeCompleted, const QDate& today) {
    pdf::Nodes body{registerMetricBand(reportRecords, today), pdf::spacer(12), registerQuickActionList(reportRecords, today),
                    pdf::spacer(12)};
    // The tiles and the quick list are already in the body here, so an empty report shows them
    // too, with the quick list's own message above this one.
    if (reportRecords.isEmpty()) {
        body.push_back(actionPdfEmptyState(QStringLiteral("No actions, RFIs or site notes have been recorded.")));
        return body;
    }
    // Both lists keep the report's order, and each record lands in exactly one of them.
    QList<ProjectActionItem> open;
    QList<ProjectActionItem> closed;
    for (const ProjectActionItem& item : reportRecords) {
        (item.isClosed() ? closed : open).append(item);
    }
    // The message speaks only of open records, and closed ones may still follow: three closed
    // records give this message and then, if asked for, a completed section of "3 items".
    if (open.isEmpty()) {
        body.push_back(actionPdfEmptyState(QStringLiteral("No live actions at issue date.")));
    } else {
        appendOpenDays(body, open, contextRecords, today);
    }
    // Tested for emptiness here because appendCompletedSection writes its header in any case and
    // would otherwise leave a section of "0 items".
    if (includeCompleted && !closed.isEmpty()) {
        appendCompletedSection(body, closed, contextRecords, today);
    }
    return body;
}

} // namespace corvane::actions
