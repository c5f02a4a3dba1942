/*
 * Lays out a project's evidence as one landscape A4 PDF: a fixed opening block, then the sections
 * the options and the data call for. The builder at the end reads the clock, resolves the logo and
 * groups the records once, then passes them on in a shared PackContext. Section functions turn a
 * group of records into rows of plain text, and the shared table helpers turn those rows into
 * nodes appended to one body list. Painting happens when the finished document is built, which is
 * also when the optional layout log fills up, so the log is copied out after that.
 */
#include "features/reports/data/project_evidence_report_pdf.h"

#include "core/pdf/pdf.h"
#include "core/time/clock.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/issued_documents/domain/report_revision_series.h"
#include "features/reports/domain/report_export_display_texts.h"

#include <QDateTime>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace corvane::reports {

namespace {

using namespace corvane::pdf;

// Text, header and grid colours of the whole report. The ink is also packStyle's default, so
// changing it recolours text that names no colour of its own.
const QColor kPackInk(0x11, 0x18, 0x27);
const QColor kPackMuted(0x47, 0x55, 0x69);
const QColor kPackHeaderFill(0x26, 0x32, 0x38);
const QColor kPackGrid(0xB0, 0xBE, 0xC5);
const QColor kPackAlternate(0xEC, 0xEF, 0xF1);
// The same value as kPackGrid, so the grid lines around a grey row merge with its fill.
const QColor kPackGreyRow(0xB0, 0xBE, 0xC5);
// Red rows use two colours: this pale fill and the darker kPackRedText for their words.
const QColor kPackRedRow(0xFF, 0xE4, 0xE6);
const QColor kPackRedText(0xC6, 0x28, 0x28);
const QColor kPackPanel(0xF8, 0xFA, 0xFC);
const QColor kPackPanelBorder(0xCF, 0xD8, 0xDC);
// The green pair is for a review position with nothing to report, the amber pair below for one
// with at least one phrase.
const QColor kPackGreenFill(0xEC, 0xFD, 0xF5);
const QColor kPackGreenBorder(0xA7, 0xF3, 0xD0);
const QColor kPackAmberFill(0xFF, 0xF7, 0xED);
const QColor kPackAmberBorder(0xFE, 0xD7, 0xAA);

// Used for the heading on the first page and as the document's own title. packFooter spells the
// same words itself, so a change here needs one there too.
const QString kPackTitle = QStringLiteral("Project Evidence Report");

TextStyle packStyle(double size, bool bold = false, QColor colour = kPackInk) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(colour);
}

// One column of a section table: its heading and its share of the width.
struct PackColumn {
    // Read as UTF-8 when the heading row is built. Cells are matched to headings by position
    // alone, so a column added or moved here needs the same change in the rows its section pushes.
    const char* heading;
    // A share, not a length: the delay table's 2.6 and 1.0 give its columns about 72% and 28% of
    // the width. The shares of a table need not add up to a round number.
    double width;
};

using PackRows = std::vector<QStringList>;

// Records where the row it heads was painted; a layout that runs twice keeps the last place.
class PackRowProbe final : public Node {
public:
    // Shares ownership of the log, because the probe lives in the node tree until the document has
    // been built. The index is the row's position in the section's rows, with the heading row not
    // counted.
    PackRowProbe(NodePtr child, std::shared_ptr<EvidencePackLayoutLog> log, int index)
        : m_child(std::move(child)), m_log(std::move(log)), m_index(index) {}
    // Measuring is left to the wrapped cell, so a probed table has the same layout as one without
    // probes.
    double heightFor(const LayoutContext& context, double width) const override { return m_child->heightFor(context, width); }
    double intrinsicWidth(const LayoutContext& context) const override { return m_child->intrinsicWidth(context); }
    void paint(PaintContext& context, const QRectF& rect) const override {
        // The rectangle is mapped through the painter's current transform, because the one passed
        // in is relative to whatever offset the painter has at that moment. Inserting under the
        // row index replaces an earlier entry for the same row.
        m_log->weatherRows.insert(m_index, {context.pageIndex, context.painter.transform().mapRect(rect)});
        m_child->paint(context, rect);
    }
    Split split(const LayoutContext& context, double width, double height) const override {
        // The pieces come straight from the child and are not wrapped again, so only a cell
        // painted whole through this node writes to the log.
        return m_child->split(context, width, height);
    }

private:
    NodePtr m_child;
    std::shared_ptr<EvidencePackLayoutLog> m_log;
    int m_index;
};

// A title never ends a page on its own: it starts a new one when its table's first rows would not
// follow it.
void addSectionTitle(Nodes& body, const QString& title) {
    // Has to come before the title: the break is decided on the room left at this point in the
    // flow, and once the title is placed it is too late to move it along with its table.
    body.push_back(breakIfLessThan(90));
    // The title and the gap below it are one node, so they are placed together.
    body.push_back(column({pdf::text(title, packStyle(13, true)), spacer(6)}));
}

// Stands in for the whole table, heading row included, when a section has no rows.
NodePtr emptyBox(const QString& emptyText) {
    return box(pdf::text(emptyText, packStyle(8.5, false, kPackMuted)),
               BoxStyle{.border = kPackGrid, .borderWidth = 0.6, .padding = QMarginsF(8, 7, 8, 7)});
}

// The section table: proportional columns, a thin grid, the dark header repeated on each page,
// every cell through the cell rule. Only a table given red or grey indexes is shaded.
NodePtr adjudicationTable(const std::vector<PackColumn>& columns, const PackRows& rows, const QString& emptyText,
                          const QSet<int>& redRows = {}, const QSet<int>& greyRows = {},
                          const std::shared_ptr<EvidencePackLayoutLog>& probe = nullptr) {
    // Sections that are added only when they have data pass an empty text, since they do not reach
    // this branch.
    if (rows.empty()) {
        return emptyBox(emptyText);
    }
    std::vector<Sizing> sizing;
    Nodes heading;
    for (const auto& column : columns) {
        // Widths and headings are filled in the same loop, so both have one entry per column in
        // the same order.
        sizing.push_back(Sizing::flex(column.width));
        heading.push_back(pdf::text(QString::fromUtf8(column.heading), packStyle(7.2, true, Qt::white)));
    }
    // Decided once for the whole table. With one red or grey index the other rows get the white
    // and light stripes as well; with none, all rows stay unfilled.
    const bool shaded = !redRows.isEmpty() || !greyRows.isEmpty();
    std::vector<TableRow> body;
    body.reserve(rows.size());
    for (size_t index = 0; index < rows.size(); ++index) {
        const int i = static_cast<int>(index);
        const bool grey = greyRows.contains(i);
        // Grey wins over red, so an index present in both sets is drawn as a grey row with normal
        // text.
        const bool red = !grey && redRows.contains(i);
        std::optional<QColor> fill;
        if (shaded) {
            // With row 3 red and row 4 grey, rows 0 and 2 are white, row 1 has the alternate fill,
            // 3 is pale red, 4 is grey and 5 has the alternate fill again. The stripe follows the
            // row's own index, so a coloured row does not shift the ones after it.
            fill = grey ? kPackGreyRow : red ? kPackRedRow : (i % 2 == 0 ? QColor(Qt::white) : kPackAlternate);
        }
        const TextStyle style = red ? packStyle(7, true, kPackRedText) : packStyle(7);
        Nodes cells;
        for (size_t c = 0; c < columns.size(); ++c) {
            // The loop runs over the columns, not the row's cells. A row with too few texts is
            // padded with empty ones, which still pass through adjudicationCellText, and texts
            // beyond the last column are not drawn.
            NodePtr cell = pdf::text(adjudicationCellText(c < size_t(rows[index].size()) ? rows[index][qsizetype(c)] : QString()), style);
            // Only the first cell is wrapped, which gives one log entry per row. The rectangle
            // logged is therefore that of the first cell, not the full width of the row.
            if (c == 0 && probe) {
                cell = std::make_shared<PackRowProbe>(std::move(cell), probe, i);
            }
            cells.push_back(std::move(cell));
        }
        body.push_back(TableRow{std::move(cells), fill, true});
    }
    const TableStyle style{.cellPadding = QMarginsF(3.5, 3, 3.5, 3),
                           .border = kPackGrid,
                           .borderWidth = 0.4,
                           .headerFill = kPackHeaderFill,
                           .repeatHeader = true};
    return table(std::move(sizing), TableRow{std::move(heading)}, std::move(body), style);
}

// A two-column table without a heading row, its widths shared 1.2 to 2.5, or about a third to two
// thirds. Unlike adjudicationTable, it prints the values as they come, without
// adjudicationCellText, so callers must pass finished text.
NodePtr adjudicationKeyValueRows(const QList<QPair<QString, QString>>& rows) {
    std::vector<TableRow> body;
    for (const auto& [key, value] : rows) {
        body.push_back(TableRow{{pdf::text(key, packStyle(8, true)), pdf::text(value, packStyle(8))}, std::nullopt, true});
    }
    return table({Sizing::flex(1.2), Sizing::flex(2.5)}, std::nullopt, std::move(body),
                 TableStyle{.cellPadding = QMarginsF(4, 3, 4, 3), .border = kPackGrid, .borderWidth = 0.4, .headerFill = std::nullopt});
}

// The two ends are formatted separately, so a baseline with only one date still shows that date on
// its side of the "to".
QString baselineRange(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
    return adjudicationDate(start) + QStringLiteral(" to ") + adjudicationDate(end);
}

// ---- frame ----------------------------------------------------------------------------------

NodePtr packHeader(const ProjectEvidenceReportInputs& inputs, const std::optional<QImage>& logo, const DateTime& generated) {
    // Up to three blocks side by side: logo, titles and the generated box. The outer two have
    // fixed widths and the titles take what is left, so without a logo the titles simply get
    // wider.
    std::vector<RowItem> items;
    if (logo) {
        // The sizes depend on each other: the box is 145 by 52 and its padding takes 10 across and
        // 8 down, which leaves exactly the 135 by 44 given to the image. The fixed column width
        // repeats the 145.
        items.push_back({box(image(*logo, ImageFit::Contain, 135, 44),
                             BoxStyle{.fill = QColor(Qt::white), .border = kPackPanelBorder, .borderWidth = 0.6,
                                      .padding = QMarginsF(5, 4, 5, 4), .width = 145, .height = 52,
                                      .alignment = Qt::AlignCenter}),
                         Sizing::fixed(145)});
    }
    const auto& project = inputs.project;
    Nodes title{pdf::text(kPackTitle, packStyle(19, true)), spacer(2), pdf::text(project.projectName, packStyle(11, true))};
    // A missing or blank client drops the line altogether, while the site address line below is
    // kept and says that none is recorded.
    if (const QString client = project.clientName.value_or(QString()).trimmed(); !client.isEmpty()) {
        title.push_back(pdf::text(QStringLiteral("Client: ") + client, packStyle(9, false, kPackMuted)));
    }
    const QString site = project.siteAddress.value_or(QString()).trimmed();
    title.push_back(pdf::text(site.isEmpty() ? QStringLiteral("No site address recorded") : site, packStyle(9, false, kPackMuted)));
    items.push_back({column(std::move(title), 2), Sizing::flex()});
    const QString company = inputs.titleDefaults.companyName.trimmed();
    // Local time, taken from the same clock reading that gives the sections their "today", so the
    // printed date and the lateness figures belong to the same day.
    const QString generatedText = generated.toQDateTime().toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    items.push_back({box(column({pdf::text(QStringLiteral("Generated"), packStyle(7.5, false, kPackMuted)),
                                 pdf::text(generatedText, packStyle(9, true)), spacer(4),
                                 pdf::text(QStringLiteral("Prepared by"), packStyle(7.5, false, kPackMuted)),
                                 pdf::text(company.isEmpty() ? QStringLiteral("Corvane") : company, packStyle(9, true))},
                                1),
                         BoxStyle{.fill = kPackPanel, .border = kPackPanelBorder, .borderWidth = 0.6, .padding = QMarginsF(8, 6, 8, 6),
                                  .width = 150}),
                     Sizing::fixed(150)});
    return row(std::move(items), 12, CrossAlignment::Start);
}

NodePtr packPurpose() {
    return box(column({pdf::text(QStringLiteral("Document purpose"), packStyle(9.5, true)),
                       pdf::text(QStringLiteral("A controlled factual record of the project information selected from Corvane. It supports "
                                                "project review and evidence retrieval; it is not a substitute for any notice required under "
                                                "the executed contract."),
                                 packStyle(8.7)),
                       pdf::text(QStringLiteral("Where required, separately issued correspondence is recorded in the Project Event Register "
                                                "and original source documents should be retained."),
                                 packStyle(8.7))},
                      3),
               BoxStyle{.fill = kPackPanel, .border = kPackPanelBorder, .borderWidth = 0.6, .padding = QMarginsF(10, 8, 10, 8)});
}

NodePtr packMetricBand(const QList<QPair<QString, QString>>& tiles) {
    // Lays out at most five tiles, starting at the given index, and stops early at the end of the
    // list. Tiles in a row share its width equally, so a row with fewer tiles has wider ones.
    const auto tileRow = [&tiles](qsizetype from) {
        std::vector<RowItem> items;
        for (qsizetype i = from; i < from + 5 && i < tiles.size(); ++i) {
            items.push_back({box(column({pdf::text(tiles[i].first, packStyle(7, true, kPackMuted)), spacer(3),
                                         pdf::text(tiles[i].second, packStyle(11, true))}),
                                 BoxStyle{.fill = kPackPanel, .border = kPackPanelBorder, .borderWidth = 0.6,
                                          .padding = QMarginsF(8, 6, 8, 6)}),
                             Sizing::flex()});
        }
        return row(std::move(items), 8, CrossAlignment::Stretch);
    };
    // Two rows are fixed here, so at most ten tiles are shown and an eleventh would need a further
    // row. With seven tiles the first row holds 0 to 4 and the second 5 and 6.
    return column({tileRow(0), tileRow(5)}, 8);
}

NodePtr packReviewPosition(const QStringList& phrases) {
    // No phrases means nothing to point out and picks the green box; a single phrase turns it
    // amber. The wording for both cases comes from evidenceReviewPositionText, so that function
    // must accept an empty list.
    const bool clear = phrases.isEmpty();
    return box(row({{pdf::text(QStringLiteral("Review position"), packStyle(9, true)), Sizing::fixed(100)},
                    {pdf::text(evidenceReviewPositionText(phrases), packStyle(8.5)), Sizing::flex()}},
                   10),
               BoxStyle{.fill = clear ? kPackGreenFill : kPackAmberFill, .border = clear ? kPackGreenBorder : kPackAmberBorder,
                        .borderWidth = 0.8, .padding = QMarginsF(10, 7, 10, 7)});
}

// Called with the page's number and the total count. The page number takes only the width it needs
// and the project name gets the rest.
NodePtr packFooter(const QString& projectName, const PageInfo& page) {
    return row({{pdf::text(projectName + QStringLiteral(" | Project Evidence Report"), packStyle(7, false, kPackMuted)), Sizing::flex()},
                {pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), packStyle(8, false, kPackMuted),
                           TextOptions{.alignment = Qt::AlignRight}),
                 Sizing::intrinsic()}},
               12);
}

// ---- sections ---------------------------------------------------------------------------------

struct PackContext {
    // Inputs and groups are held by reference, so a context must not outlive the build call that
    // owns them. The section functions only read from it.
    const ProjectEvidenceReportInputs& inputs;
    const EvidenceRecordGroups& groups;
    // The local calendar day of the build. Open RFIs and snags are measured against it, so the
    // same data can give different lateness figures on another day.
    QDate today;
    // Null unless the caller asked for a layout log. Only the weather table passes it on.
    std::shared_ptr<EvidencePackLayoutLog> probe;
};

void addDelayAttribution(Nodes& body, const PackContext& pack) {
    PackRows rows;
    // Days are printed with a "d" suffix, so 5 days reads "5d". The totals per party are already
    // worked out in the groups; nothing is added up here.
    for (const auto& entry : pack.groups.delayDaysByParty) {
        rows.push_back({entry.party, QString::number(entry.days) + QLatin1Char('d')});
    }
    addSectionTitle(body, QStringLiteral("Delay Attribution Summary"));
    body.push_back(adjudicationTable({{"Party / trade", 2.6}, {"Delay days evidenced", 1.0}}, rows,
                                     QStringLiteral("No attributed delay days have been recorded.")));
}

void addProgrammeRecord(Nodes& body, const PackContext& pack) {
    PackRows rows;
    for (const auto& task : pack.groups.programmeTasks) {
        // Ten texts for the ten columns below, in the same order. The planned dates have a column
        // each, while both baseline dates share one.
        rows.push_back({textOrDash(task.summarySection), task.taskName, textOrDash(task.trade), adjudicationDate(task.startDate),
                        adjudicationDate(task.endDate), baselineRange(task.baselineStartDate, task.baselineEndDate),
                        adjudicationTaskSlip(task), QString::number(task.progressPercentage) + QLatin1Char('%'),
                        adjudicationStatusLabel(task.status), textOrDash(task.notes)});
    }
    addSectionTitle(body, QStringLiteral("Programme Record"));
    body.push_back(adjudicationTable({{"Section", 1.05}, {"Activity", 1.65}, {"Trade", 0.9}, {"Start", 0.85}, {"Finish", 0.85},
                                      {"Baseline", 1.45}, {"Slip", 0.65}, {"Progress", 0.7}, {"Status", 0.85}, {"Notes", 2.05}},
                                     rows, QStringLiteral("No programme activities have been recorded.")));
}

void addMovements(Nodes& body, const PackContext& pack) {
    PackRows rows;
    // Read straight from the inputs, not from the groups, so the movements appear in the order the
    // caller supplied them.
    for (const auto& movement : pack.inputs.programmeMovements) {
        rows.push_back({adjudicationDateTime(movement.changedAt), movement.taskName, textOrDash(movement.trade),
                        adjudicationMovementResponsibility(movement),
                        adjudicationDate(movement.oldStartDate) + QStringLiteral(" to ") + adjudicationDate(movement.oldEndDate),
                        adjudicationDate(movement.newStartDate) + QStringLiteral(" to ") + adjudicationDate(movement.newEndDate),
                        adjudicationSignedDays(movement.startDeltaDays), adjudicationSignedDays(movement.finishDeltaDays),
                        textOrDash(movement.reason)});
    }
    addSectionTitle(body, QStringLiteral("Programme Movement / Change History"));
    // The empty text is blank because the builder leaves this section out when there are no
    // movements.
    body.push_back(adjudicationTable({{"Changed", 1.15}, {"Activity", 1.45}, {"Trade", 0.85}, {"Attributed party", 1.25}, {"Old dates", 1.5},
                                      {"New dates", 1.5}, {"Start move", 0.7}, {"Finish move", 0.7}, {"Reason", 2.1}},
                                     rows, QString()));
}

void addRfis(Nodes& body, const PackContext& pack) {
    PackRows rows;
    for (const auto& record : pack.groups.rfis) {
        // Worked out once and used for both the Supplied column and the days late, so the two
        // cannot contradict each other within a row.
        const auto supplied = adjudicationInformationSuppliedAt(record);
        rows.push_back({adjudicationDateTime(record.raisedAt), adjudicationDate(record.dueAt), adjudicationDateTime(supplied),
                        record.displayReference(), record.title, adjudicationStatusLabel(record.status),
                        adjudicationDaysLate(record.dueAt, record.isClosed(), supplied, pack.today), adjudicationActionOwner(record),
                        adjudicationJoin({adjudicationActionNotes(record), adjudicationJournalSummary(record)})});
    }
    addSectionTitle(body, QStringLiteral("RFI Schedule"));
    body.push_back(adjudicationTable({{"Raised", 1.1}, {"Required back", 1.0}, {"Supplied", 1.1}, {"Ref", 0.7}, {"RFI", 1.55}, {"Status", 0.8},
                                      {"Days late", 0.65}, {"Responsible", 1.15}, {"Response journal / evidence", 2.25}},
                                     rows, QStringLiteral("No RFIs have been recorded.")));
}

void addActions(Nodes& body, const PackContext& pack) {
    PackRows rows;
    for (const auto& record : pack.groups.actions) {
        // The owner, date, status and notes go through the same helpers as in the snag and
        // other-record tables, so these columns read alike across the report.
        rows.push_back({adjudicationDateTime(record.raisedAt), record.displayReference(), record.title, adjudicationActionOwner(record),
                        adjudicationDate(record.dueAt), adjudicationStatusLabel(record.status), record.riskAllocation,
                        adjudicationActionNotes(record)});
    }
    addSectionTitle(body, QStringLiteral("Action Tracker"));
    body.push_back(adjudicationTable({{"Raised", 1.05}, {"Ref", 0.75}, {"Action", 1.8}, {"Owner", 1.2}, {"Due", 0.9}, {"Status", 0.8},
                                      {"Risk", 0.8}, {"Evidence / notes", 2.5}},
                                     rows, QStringLiteral("No actions have been recorded.")));
}

void addSnags(Nodes& body, const PackContext& pack) {
    PackRows rows;
    for (const auto& record : pack.groups.snags) {
        // The last column is worked out against the build's date, so an unchanged snag can read
        // differently in a later report.
        rows.push_back({adjudicationDateTime(record.raisedAt), record.displayReference(), record.title, adjudicationActionOwner(record),
                        adjudicationDate(record.dueAt), adjudicationStatusLabel(record.status), adjudicationSnagCompletionEvidence(record),
                        adjudicationSnagCompletionPosition(record, pack.today)});
    }
    addSectionTitle(body, QStringLiteral("Snag / Completion Register"));
    // No text for an empty table, because the builder adds this section only when there is at
    // least one snag.
    body.push_back(adjudicationTable({{"Raised", 1.05}, {"Ref", 0.7}, {"Snag / action", 1.7}, {"Responsible", 1.15}, {"Complete by", 0.9},
                                      {"Status", 0.8}, {"Completion evidence", 1.7}, {"Late / outstanding position", 1.9}},
                                     rows, QString()));
}

void addPotentialEvents(Nodes& body, const PackContext& pack) {
    PackRows rows;
    for (const auto& record : pack.groups.potentialEvents) {
        rows.push_back({adjudicationDateTime(record.raisedAt), record.displayReference(), record.title, adjudicationActionOwner(record),
                        adjudicationActionNotes(record)});
    }
    addSectionTitle(body, QStringLiteral("Potential Events"));
    body.push_back(adjudicationTable({{"Logged", 1.05}, {"Reference", 0.8}, {"Title", 1.8}, {"Client / contact", 1.2},
                                      {"Event record / evidence", 3.15}},
                                     rows, QStringLiteral("No potential events have been recorded.")));
}

void addOtherRecords(Nodes& body, const PackContext& pack) {
    PackRows rows;
    // Several kinds of record share this table, which is why it has a Category column that the
    // RFI, action and snag tables do without.
    for (const auto& record : pack.groups.otherRecords) {
        rows.push_back({adjudicationDateTime(record.raisedAt), record.displayReference(), record.category, record.title,
                        adjudicationStatusLabel(record.status), adjudicationActionOwner(record), adjudicationDate(record.dueAt),
                        adjudicationActionNotes(record)});
    }
    addSectionTitle(body, QStringLiteral("Daily Diaries, Surveys And Other Project Records"));
    body.push_back(adjudicationTable({{"Raised", 1.05}, {"Ref", 0.7}, {"Category", 1.05}, {"Title", 1.7}, {"Status", 0.8}, {"Owner", 1.1},
                                      {"Due", 0.8}, {"Evidence / notes", 2.45}},
                                     rows, QStringLiteral("No other project records have been recorded.")));
}

void addProgress(Nodes& body, const PackContext& pack) {
    PackRows rows;
    for (const auto& update : pack.inputs.progressUpdates) {
        // The percentage is printed as stored with a "%" added, so 40 reads "40%". The remaining
        // columns are free text and go through textOrDash.
        rows.push_back({adjudicationDateTime(update.createdAt), QString::number(update.progressPercentage) + QLatin1Char('%'),
                        textOrDash(update.summary), textOrDash(update.workCompleted), textOrDash(update.workInProgress),
                        textOrDash(update.upcomingWork), textOrDash(update.issuesRisks)});
    }
    addSectionTitle(body, QStringLiteral("Progress Overview"));
    body.push_back(adjudicationTable({{"Logged", 1.05}, {"Progress", 0.65}, {"Summary", 1.4}, {"Completed", 1.65}, {"In progress", 1.65},
                                      {"Upcoming", 1.55}, {"Issues / risks", 1.85}},
                                     rows, QStringLiteral("No progress updates have been recorded.")));
}

void addSiteEvidence(Nodes& body, const PackContext& pack) {
    PackRows visits;
    for (const auto& visit : pack.groups.siteVisits) {
        // A visit without a visit date is listed under the day it was created, so the Date column
        // can hold either of the two.
        visits.push_back({adjudicationDate(visit.visitDate ? visit.visitDate : visit.createdAt), textOrDash(visit.requirements),
                          textOrDash(visit.materialsNotes), textOrDash(visit.labourNotes), textOrDash(visit.risksIssues),
                          textOrDash(visit.notes),
                          visit.photos.isEmpty() ? QStringLiteral("-") : QString::number(visit.photos.size()) + QStringLiteral(" photo(s) logged")});
    }
    PackRows photos;
    for (const auto& record : pack.groups.records) {
        // Only records with at least one photo are listed. The table gives the number of photos
        // and the record's notes; the pictures themselves are not drawn.
        if (record.photoUrls.isEmpty()) {
            continue;
        }
        photos.push_back({adjudicationDateTime(record.raisedAt), record.displayReference(), record.category, record.title,
                          QString::number(record.photoUrls.size()), adjudicationActionNotes(record)});
    }
    addSectionTitle(body, QStringLiteral("Site Visits And Photo Evidence"));
    body.push_back(adjudicationTable({{"Date", 1.05}, {"Requirements", 1.3}, {"Materials", 1.3}, {"Labour", 1.2}, {"Risks / issues", 1.5},
                                      {"Notes", 2.05}, {"Photos", 0.75}},
                                     visits, QStringLiteral("No site visits have been recorded.")));
    // Visits and photo records are two tables under one title. Each has its own empty text, so one
    // can be empty while the other is filled.
    body.push_back(spacer(8));
    body.push_back(adjudicationTable({{"Date", 1.05}, {"Ref", 0.7}, {"Record type", 1.05}, {"Record", 1.85}, {"Photos", 0.55},
                                      {"Evidence / notes", 2.65}},
                                     photos, QStringLiteral("No photo evidence is attached to mobile or desktop project records.")));
}

void addVariations(Nodes& body, const PackContext& pack) {
    const auto& inputs = pack.inputs;
    addSectionTitle(body, QStringLiteral("Variations And Commercial Position"));
    // The summary may be absent. Its spacer sits inside the branch too, so without a summary the
    // register follows the title directly.
    if (inputs.variationSummary) {
        body.push_back(adjudicationKeyValueRows(variationSummaryRows(*inputs.variationSummary)));
        body.push_back(spacer(8));
    }
    // The trailing underscore is needed because "register" is a reserved word in C++.
    PackRows register_;
    for (const auto& log : inputs.variationLogs) {
        // Trimmed first so that a blank method counts as none. The label "Approval method: " is
        // then left out of the joined evidence text instead of standing there without a value.
        const QString method = log.approvalMethod.value_or(QString()).trimmed();
        register_.push_back({adjudicationDate(log.submittedDate), textOrDash(log.reference), log.title,
                             adjudicationStatusLabel(variations::variationApprovalStatusDatabaseText(log.approvalStatus)),
                             adjudicationMoney(log.submittedNetValue()), adjudicationMoney(log.approvedNetValue()), textOrDash(log.approvedBy),
                             adjudicationDate(log.approvalDate),
                             adjudicationVariationOutstandingToHandover(log, inputs.project.proposedHandoverDate),
                             adjudicationJoin({log.description, method.isEmpty() ? std::nullopt : std::optional(QStringLiteral("Approval method: ") + method),
                                               log.approvalEvidenceNote, log.comments,
                                               adjudicationMatchingVariationEvidence(log, inputs.variationEvidence)})});
    }
    // Two columns are headed "Submitted": the first is the date and the second the net value
    // submitted. The cells must keep that order, since the headings do not tell them apart.
    body.push_back(adjudicationTable({{"Submitted", 0.9}, {"Reference", 0.7}, {"Title", 1.45}, {"Status", 0.8}, {"Submitted", 0.85},
                                      {"Approved", 0.85}, {"Approved by", 1.0}, {"Approval date", 0.9}, {"Outstanding to handover", 1.2},
                                      {"Evidence / comments", 2.2}},
                                     register_, QStringLiteral("No variation records have been recorded.")));
    // This table lists all the variation evidence, including entries already matched to a
    // variation in the register's last column. It is left out, title included, when there is none.
    if (!inputs.variationEvidence.isEmpty()) {
        PackRows evidence;
        for (const auto& record : inputs.variationEvidence) {
            evidence.push_back({textOrDash(record.reference), textOrDash(record.variation), textOrDash(record.breakdown),
                                textOrDash(record.approval), textOrDash(record.other)});
        }
        body.push_back(spacer(10));
        addSectionTitle(body, QStringLiteral("Variation Correspondence And Uploaded Evidence"));
        body.push_back(adjudicationTable({{"Reference", 0.8}, {"Variation", 1.5}, {"Breakdown / substantiation", 2.35},
                                          {"Client approval evidence", 2.35}, {"Other supporting evidence", 2.35}},
                                         evidence, QString()));
    }
    if (!pack.groups.siteVariations.isEmpty()) {
        PackRows site;
        for (const auto& record : pack.groups.siteVariations) {
            // The client's status takes precedence over the record's own. With a client status of
            // "approved" and a record status of "open" the row shows the approved label; with a
            // blank client status it shows the open one.
            const QString status = record.clientStatus.trimmed().isEmpty() ? record.status : record.clientStatus;
            site.push_back({adjudicationDateTime(record.raisedAt), record.displayReference(), record.title, adjudicationStatusLabel(status),
                            adjudicationMoney(record.costImpactValue()), textOrDash(record.clientResponder),
                            adjudicationDateTime(record.clientRespondedAt), adjudicationActionNotes(record)});
        }
        body.push_back(spacer(10));
        addSectionTitle(body, QStringLiteral("Site-Supplied Variation Records"));
        body.push_back(adjudicationTable({{"Raised", 1.05}, {"Reference", 0.75}, {"Variation", 1.55}, {"Status", 0.85}, {"Value impact", 0.9},
                                          {"Decision by", 1.15}, {"Decision date", 1.0}, {"Evidence / comments", 2.4}},
                                         site, QString()));
    }
    // Unlike the two optional tables above, this one is added even without entries, so the report
    // states that no links have been recorded. Blank parties are shown as "Contractor" for the
    // issuer and "Client" for the recipient.
    PackRows links;
    for (const auto& entry : inputs.commercialIssueLog) {
        links.push_back({adjudicationDateTime(entry.issuedAt), entry.linkLabel,
                         entry.issuedBy.trimmed().isEmpty() ? QStringLiteral("Contractor") : entry.issuedBy,
                         entry.issuedTo.trimmed().isEmpty() ? QStringLiteral("Client") : entry.issuedTo, entry.itemSummary(),
                         entry.clientResponseSummary(), entry.contractorResponseSummary()});
    }
    body.push_back(spacer(10));
    addSectionTitle(body, QStringLiteral("Commercial Links Sent"));
    body.push_back(adjudicationTable({{"Sent", 1.05}, {"Link / report", 1.2}, {"Issued by", 1.0}, {"Issued to", 1.0}, {"Captured items", 1.6},
                                      {"Client responses", 2.05}, {"Contractor approvals / comments", 2.25}},
                                     links, QStringLiteral("No commercial review links have been recorded.")));
}

void addWeather(Nodes& body, const PackContext& pack) {
    const auto& inputs = pack.inputs;
    const auto& groups = pack.groups;
    addSectionTitle(body, QStringLiteral("Weather Record"));
    body.push_back(adjudicationKeyValueRows(weatherRecordRows(inputs.project, groups, inputs.thresholds)));
    body.push_back(spacer(8));
    // A set of calendar dates, so each day in the window below can be checked by date without
    // searching the list of red days again.
    QSet<QDate> redDates;
    for (const auto& day : groups.redDays) {
        redDates.insert(day.weatherDate.date());
    }
    PackRows rows;
    QSet<int> red;
    QSet<int> grey;
    // One row is pushed per day of the window, which makes the loop index equal to the row index
    // the table uses for shading. Skipping a day here would move the colours onto the wrong rows.
    for (qsizetype i = 0; i < groups.weatherWindow.size(); ++i) {
        const auto& day = groups.weatherWindow[i];
        const bool nonWorking = isEvidenceNonWorkingDay(day, inputs.workingCalendar);
        // A non-working day is grey even if its date is among the red days. If the 7th and 8th are
        // both red dates and the calendar makes the 8th non-working, only the 7th is shown red.
        // This matches the note printed under the table.
        if (nonWorking) {
            grey.insert(int(i));
        } else if (redDates.contains(day.weatherDate.date())) {
            red.insert(int(i));
        }
        const QString conditions = day.conditions.value_or(QString()).trimmed();
        rows.push_back({adjudicationDate(day.weatherDate.date()), conditions.isEmpty() ? QStringLiteral("Not recorded") : conditions,
                        adjudicationWeatherRainfall(day), adjudicationWeatherTemperature(day), adjudicationWeatherWind(day),
                        adjudicationWeatherStatus(day, nonWorking, inputs.thresholds), day.sourceName});
    }
    // The only table that is given colour indexes and the probe, so the layout log describes
    // weather rows and nothing else.
    body.push_back(adjudicationTable({{"Date", 0.8}, {"Conditions", 1.35}, {"Rainfall", 0.7}, {"Temperature", 1.0}, {"Wind / peak gust", 0.9},
                                      {"Threshold", 1.0}, {"Source", 1.25}},
                                     rows, QStringLiteral("No weather records have been recorded."), red, grey, pack.probe));
    body.push_back(spacer(6));
    // This note explains the shading and the date window to the reader. A change to the colour
    // rules above or to the way the window is chosen needs a matching change in this wording.
    body.push_back(pdf::text(QStringLiteral("Every stored weather day from Start on Site through the Handover date is included. Records outside "
                                            "that inclusive evidence window are excluded. Programme non-working days are grey, state "
                                            "\"Non-working day\", retain the factual weather values, and are excluded from threshold totals. "
                                            "A regenerated report uses the latest saved programme calendar. Red rows are working days that "
                                            "reached at least one configured project threshold. Weather Data Provided by Visual Crossing."),
                             packStyle(7.5, false, kPackMuted)));
}

void addIssuedDocuments(Nodes& body, const PackContext& pack) {
    const auto& groups = pack.groups;
    PackRows issued;
    for (const auto& entry : groups.issuedDocuments) {
        // The cell has two or three lines: the reference, the revision label and, when this issue
        // replaced an earlier one, "Supersedes" with that revision's label.
        QString reference = entry.reference() + QLatin1Char('\n') + entry.revisionLabel();
        if (const auto superseded =
                issued_documents::supersededRevisionLabel(entry, groups.issuedDocuments, groups.issuedById)) {
            reference += QStringLiteral("\nSupersedes ") + *superseded;
        }
        // The file name comes first, and size, cloud copy and fingerprint each add a line only
        // when the entry has them. An entry with none of these shows just its name.
        QStringList file{entry.fileName()};
        if (const auto size = reportExportFileSize(entry)) {
            file.append(*size);
        }
        if (entry.hasRemotePdfCopy()) {
            file.append(QStringLiteral("Secure cloud copy"));
        }
        // The check has to stay in front of the dereference, which relies on a fingerprint being
        // present.
        if (entry.hasIntegrityFingerprint()) {
            file.append(QStringLiteral("SHA-256 ") + *entry.fileSha256());
        }
        // Current or superseded is decided by looking up the entry's id in the groups, not from
        // its issue status. The status is printed on the line above, so the cell shows both.
        issued.push_back({adjudicationDateTime(entry.generatedAt()),
                          entry.issueStatus() + QLatin1Char('\n') +
                              (groups.currentIssueIds.contains(entry.id()) ? QStringLiteral("Current issue") : QStringLiteral("Superseded")),
                          entry.reportType(), entry.title(), reference, reportExportPeriod(entry).value_or(QStringLiteral("-")),
                          QStringLiteral("By: ") + textOrDash(entry.issuedBy()) + QStringLiteral("\nTo: ") + textOrDash(entry.issuedTo()),
                          file.join(QLatin1Char('\n'))});
    }
    addSectionTitle(body, QStringLiteral("Issued PDF / Notice History"));
    body.push_back(adjudicationTable({{"Issued", 0.9}, {"Status", 0.65}, {"Type", 1.05}, {"Title", 1.4}, {"Reference / revision", 1.1},
                                      {"Report period", 1.15}, {"Issued by / to", 1.3}, {"File / size", 1.55}},
                                     issued, QStringLiteral("No issued PDF records have been logged.")));
    // A copy, because the inputs are const and sorting works in place. The stable sort keeps
    // documents that compare as equal in the order they were supplied.
    auto documents = pack.inputs.handoverDocuments;
    std::stable_sort(documents.begin(), documents.end(),
                     [](const auto& a, const auto& b) { return projects::compareProjectDocumentsChronologically(a, b) < 0; });
    PackRows handover;
    for (const auto& document : documents) {
        // The document's own date and the time it was uploaded are separate columns, so a
        // certificate added long after its date can be recognised as such.
        handover.push_back({adjudicationDate(document.certificateDate), adjudicationHandoverTypeLabel(document.type), textOrDash(document.reference),
                            adjudicationDateTime(document.uploadedAt), document.fileName});
    }
    body.push_back(spacer(10));
    addSectionTitle(body, QStringLiteral("Project Contract & Handover Documents"));
    body.push_back(adjudicationTable({{"Document date", 1.05}, {"Type", 1.8}, {"Reference", 1.1}, {"Uploaded", 1.1}, {"File", 2.2}}, handover,
                                     QStringLiteral("No pre-start, contract, completion or handover documents have been uploaded.")));
}

} // namespace

QByteArray buildAdjudicationEvidenceReportPdf(const ProjectEvidenceReportInputs& inputs, EvidencePackLayoutLog* layoutLog) {
    // Read once and used for both the header's time and the sections' "today". Separate readings
    // could fall on either side of midnight and disagree.
    const DateTime generated = Clock::instance().now();
    const std::optional<QImage> logo = actions::resolveActionLogo(inputs.titleDefaults);
    // Must stay alive until the sections are done, since the context below refers to it and does
    // not copy it.
    const EvidenceRecordGroups groups = buildEvidenceRecordGroups(inputs);
    // A log of its own, shared with the probes in the node tree, instead of the caller's pointer.
    // If building throws, the caller's log is left as it was.
    auto probe = layoutLog ? std::make_shared<EvidencePackLayoutLog>() : nullptr;
    const PackContext pack{inputs, groups, generated.toQDateTime().toLocalTime().date(), probe};
    const auto& options = inputs.options;

    FlowSection section;
    section.format = PageFormat::a4().landscape().withMargins(24, 24, 24, 24);
    const QString projectName = inputs.project.projectName;
    // The name is captured by value, so the footer function carries its own copy when the section
    // is moved into the document and pages are laid out later.
    section.footer = [projectName](const PageInfo& page) { return packFooter(projectName, page); };
    section.footerGap = 8;

    // Refers into the section, so all content must be added before the section is moved into the
    // document further down; after that this name must not be used.
    Nodes& body = section.body;
    body.push_back(packHeader(inputs, logo, generated));
    body.push_back(spacer(10));
    body.push_back(packPurpose());
    body.push_back(spacer(10));
    body.push_back(packMetricBand(evidenceMetricTiles(inputs, groups)));
    body.push_back(spacer(10));
    body.push_back(packReviewPosition(evidenceReviewPhrases(inputs, groups, pack.today)));
    body.push_back(spacer(12));

    // Adds one section and the gap after it, so the section functions need not know what follows
    // them. The calls below set the order of the report, and a section that is left out leaves no
    // gap behind.
    const auto section_ = [&body](auto add, const PackContext& context) {
        add(body, context);
        body.push_back(spacer(12));
    };
    if (options.includes(QStringLiteral("projectParticulars"))) {
        section_([](Nodes& nodes, const PackContext& context) {
            addSectionTitle(nodes, QStringLiteral("Project Particulars"));
            nodes.push_back(adjudicationKeyValueRows(projectParticularsRows(context.inputs.project)));
        }, pack);
    }
    if (options.includes(QStringLiteral("delayAttribution"))) {
        section_(addDelayAttribution, pack);
    }
    if (options.includes(QStringLiteral("programmeRecord"))) {
        section_(addProgrammeRecord, pack);
    }
    // Needs both the option and at least one movement. Most sections need only their option and
    // print an empty text when there is nothing to list.
    if (options.includes(QStringLiteral("programmeMovements")) && !inputs.programmeMovements.isEmpty()) {
        section_(addMovements, pack);
    }
    if (options.includes(QStringLiteral("rfiSchedule"))) {
        section_(addRfis, pack);
    }
    if (options.includes(QStringLiteral("actionTracker"))) {
        section_(addActions, pack);
    }
    // Depends on the data alone: no option turns it off, so a project with snags has them in its
    // report whatever was selected.
    if (!groups.snags.isEmpty()) {
        section_(addSnags, pack);
    }
    // This key controls the section titled "Potential Events". The keys are plain texts that must
    // match those held by the options, while the titles can be changed freely.
    if (options.includes(QStringLiteral("eotAndEwn"))) {
        section_(addPotentialEvents, pack);
    }
    if (options.includes(QStringLiteral("variations"))) {
        section_(addVariations, pack);
    }
    if (options.includes(QStringLiteral("projectRecords"))) {
        section_(addOtherRecords, pack);
    }
    if (options.includes(QStringLiteral("progressOverview"))) {
        section_(addProgress, pack);
    }
    if (options.includes(QStringLiteral("siteEvidence"))) {
        section_(addSiteEvidence, pack);
    }
    if (options.includes(QStringLiteral("weatherRecord"))) {
        section_(addWeather, pack);
    }
    if (options.includes(QStringLiteral("issuedPdfs"))) {
        section_(addIssuedDocuments, pack);
    }

    Document document(kPackTitle);
    document.addSection(std::move(section));
    QByteArray bytes = document.build(corvanePdfTheme());
    // The probes write while the pages are painted, so the log is complete only after the build.
    // Copying it replaces whatever the caller's log held, rather than adding to it.
    if (layoutLog && probe) {
        *layoutLog = *probe;
    }
    return bytes;
}

} // namespace corvane::reports
