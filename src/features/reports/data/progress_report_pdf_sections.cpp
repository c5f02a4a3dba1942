/*
 * Turns the data of a report pack into layout nodes for the body of the client progress report:
 * metric boxes, tables, note cards and photo runs. Each section function reads the pack, or a list
 * taken from it, formats the values as text, gathers them into rows or cards and returns one node
 * or an ordered run of nodes. The private helpers build the repeated boxes, and missing values
 * turn into placeholder text so that a row keeps its column count. No state is shared, so the
 * sections can be built in any order. Several functions leave the test for an empty list to the
 * caller, while notes and photos give way to a panel when a separate report covers them.
 */
#include "features/reports/data/progress_report_pdf_sections.h"

#include "core/text/number_text.h"
#include "features/reports/data/progress_report_pdf_blocks.h"
#include "features/reports/data/progress_report_pdf_texts.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace corvane::reports::progress_pdf {

using namespace corvane::pdf;

namespace {

// A4 portrait less the body's 34 pt side margins.
constexpr double kProgressPdfBodyWidth = 595.2756 - 2 * 34;
// The card's 7 pt padding on both sides leaves 242 - 14 = 228 pt, the width given to the picture
// and its placeholder, so a change here has to reach those two numbers too. It also sets how many
// cards share a run in photosSection.
constexpr double kProgressPdfPhotoCardWidth = 242;
constexpr double kProgressPdfRunGap = 8;

// The painter callback holds its own copy of the colour, because it can run after the caller's
// reference has gone.
NodePtr progressPdfColourBar(const QColor& colour, double width, double height) {
    return canvas(height, [colour](QPainter& painter, const QSizeF& size) { painter.fillRect(QRectF(QPointF(0, 0), size), colour); },
                  width);
}

// A width of 162 pt puts three boxes in a row: 3 * 162 + 2 * 8 = 502 pt fits the body's 527 pt,
// while a fourth would need 672 pt. The six metrics therefore form two rows of three.
NodePtr progressPdfMetric(const QString& label, const QString& value, const QColor& colour) {
    NodePtr texts = column({pdf::text(label, reportStyle(8, kMuted)), spacer(3), pdf::text(value, reportStyle(17, kInk, true))});
    // The bar and the gap have fixed widths, and the text column takes what remains, so a long
    // value cannot push the bar out of place.
    NodePtr content = row({{progressPdfColourBar(colour, 5, 30), Sizing::fixed(5)}, {spacer(0, 8), Sizing::fixed(8)}, {texts, Sizing::flex()}},
                          0, CrossAlignment::Center);
    return box(content, BoxStyle{.fill = QColor(Qt::white), .border = kBorder, .borderWidth = 1, .radius = 6,
                                 .padding = QMarginsF(11, 11, 11, 11), .width = 162});
}

QString progressPdfTaskDate(const std::optional<DateTime>& date) { return date ? dateText(*date) : QStringLiteral("Not set"); }

QString progressPdfPhotoLine(const ProgressReportPhoto& photo) {
    QString line = dateText(photo.date);
    // The test also guards the dereference below: a photo with no label keeps the plain date,
    // without a trailing separator.
    if (hasText(photo.label)) {
        line += QStringLiteral(" | ") + *photo.label;
    }
    return line;
}

// Builds one fixed-width card: the picture or a placeholder, then the caption, then the date line.
// A card with a placeholder is lower than one with a picture, since the two are 78 and 128 pt
// high.
NodePtr progressPdfPhotoCard(const ProgressReportPhoto& photo) {
    QImage picture;
    // Missing bytes, empty bytes and bytes that fail to decode all leave the image null, so the
    // single isNull test below covers the three cases.
    if (photo.imageBytes && !photo.imageBytes->isEmpty()) {
        picture.loadFromData(*photo.imageBytes);
    }
    NodePtr shown;
    if (!picture.isNull()) {
        // Cover fills the whole 228 by 128 frame and crops what sticks out, so portrait and
        // landscape photos give cards of the same picture size.
        shown = image(picture, ImageFit::Cover, 228, 128);
    } else {
        // No bytes, or bytes that are no picture: the photo is known by its reference only.
        shown = box(pdf::text(QStringLiteral("Photo reference recorded"), reportStyle(8, kMuted), TextOptions{.alignment = Qt::AlignCenter}),
                    BoxStyle{.fill = kSoftBlue, .width = 228, .height = 78, .alignment = Qt::AlignCenter});
    }
    NodePtr content = column({shown, spacer(6), pdf::text(photo.caption, reportStyle(9, kInk, true)),
                              pdf::text(progressPdfPhotoLine(photo), reportStyle(8, kMuted))});
    return box(content, BoxStyle{.border = kBorder, .borderWidth = 1, .radius = 5, .padding = QMarginsF(7, 7, 7, 7), .width = kProgressPdfPhotoCardWidth});
}

NodePtr progressPdfNoteCard(const QString& dateLine, const QString& body) {
    NodePtr content = column({pdf::text(dateLine, reportStyle(9, kInk, true)), spacer(3), pdf::text(body, reportStyle(9, Qt::black))});
    // The 7 pt gap sits inside the kept-together group, so callers add no spacer between cards and
    // the gap moves to the next page with its card.
    return keepTogether(column({box(content, BoxStyle{.border = kBorder, .borderWidth = 1, .radius = 5, .padding = QMarginsF(9, 9, 9, 9)}),
                                spacer(7)}));
}

} // namespace

// The counts and percentages come straight from the pack; the position is the one metric whose
// colour depends on its value.
NodePtr metricGrid(const ProgressReportPack& pack) {
    bool behind = false;
    // This call also sets behind, so it has to finish before the colour is chosen. Placed inside
    // the progressPdfMetric call below, it would be an argument beside the test of behind, and C++
    // does not fix the order in which arguments are evaluated.
    const QString position = positionMetric(pack, &behind);
    // Without verified weather the box reads "Pending" rather than 0, which a reader would take
    // for a period with no red rain days.
    const QString redRain = pack.hasVerifiedWeather() ? QString::number(pack.redRainDaysThisPeriod()) : QStringLiteral("Pending");
    return wrap({progressPdfMetric(QStringLiteral("Planned"), QString::number(pack.plannedProgress()) + u'%', kViolet),
                 progressPdfMetric(QStringLiteral("Actual"), QString::number(pack.actualProgress()) + u'%', kGreen),
                 progressPdfMetric(QStringLiteral("Position"), position, behind ? kRed : kGreen),
                 progressPdfMetric(QStringLiteral("Live Works"), QString::number(pack.liveTasks().size()), kBlue),
                 progressPdfMetric(QStringLiteral("Past Due"), QString::number(pack.pastDueTasks().size()), kOrange),
                 progressPdfMetric(QStringLiteral("Red Rain Days"), redRain, kRed)},
                kProgressPdfRunGap, kProgressPdfRunGap);
}

// The heading and its box are drawn even for an empty list, so the caller tests the list first.
NodePtr supportingReportsSection(const ProgressReportPack& pack) {
    Nodes content{pdf::text(QStringLiteral("Supporting reports supplied separately"), reportStyle(12, kInk, true)), spacer(8)};
    for (const ProgressReportSupportingReport& report : pack.fields().supportingReports) {
        QString first = report.title + QStringLiteral(" | ") + dateText(report.date);
        // The reference is left out when it has no text, which gives "title | date" instead of a
        // line ending in a separator.
        if (hasText(report.reference)) {
            first += QStringLiteral(" | ") + report.reference.trimmed();
        }
        Nodes card{pdf::text(first, reportStyle(9, kInk, true))};
        if (hasText(report.note)) {
            card.push_back(spacer(3));
            card.push_back(pdf::text(report.note->trimmed(), reportStyle(8, kMuted)));
        }
        content.push_back(box(column(std::move(card)), BoxStyle{.fill = QColor(Qt::white), .border = kBorder, .borderWidth = 1, .radius = 5,
                                                              .padding = QMarginsF(8, 8, 8, 8)}));
        // The gap follows the last card as well, so the foot of the panel shows 6 pt more than its
        // 12 pt padding.
        content.push_back(spacer(6));
    }
    return box(column(std::move(content)), BoxStyle{.fill = kSoftBlue, .border = kBorder, .borderWidth = 1, .radius = 6,
                                                   .padding = QMarginsF(12, 12, 12, 12)});
}

// Returns an empty list when there are no entries, no score and no visit dates, so the caller
// decides beforehand whether the section title is worth opening.
Nodes healthSafetySection(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    QList<QStringList> records;
    // Dated entries win over the single score text: with both present the score is not printed,
    // and with neither the table is left out.
    if (!fields.healthSafetyEntries.isEmpty()) {
        for (const ProgressReportHealthSafetyEntry& entry : fields.healthSafetyEntries) {
            // An entry without a date takes the end date of the report, so the Date column has no
            // blanks.
            records.append({dateText(entry.date.value_or(fields.reportEndDate)), entry.text});
        }
    } else if (hasText(fields.healthSafetyScore)) {
        records.append({dateText(fields.reportEndDate), fields.healthSafetyScore->trimmed()});
    }
    Nodes nodes;
    if (!records.isEmpty()) {
        nodes.push_back(reportTable({{0, 0.8}, {1, 3.6}}, {QStringLiteral("Date"), QStringLiteral("Health and Safety Record")}, records));
    }
    if (hasText(fields.siteVisitDates)) {
        // The gap is needed only below a records table; without one the visit dates follow the
        // section title directly.
        if (!records.isEmpty()) {
            nodes.push_back(spacer(8));
        }
        nodes.push_back(keyValueTable({{QStringLiteral("Visit Dates On Site"), fields.siteVisitDates->trimmed()}}));
    }
    return nodes;
}

NodePtr programmeOverview(const ProgressReportPack& pack) {
    const QList<programme::ProgrammeTask> rows = pack.taskRows();
    // Critical items are counted over all task rows, whatever their progress or dates, so this
    // figure can overlap the other four and the lines are not meant to add up to a total.
    const auto critical = std::count_if(rows.begin(), rows.end(), [](const programme::ProgrammeTask& task) { return task.isCritical; });
    return keyValueTable({{QStringLiteral("Completed this period"), QString::number(pack.completedThisPeriod().size())},
                          {QStringLiteral("Live works"), QString::number(pack.liveTasks().size())},
                          {QStringLiteral("Next 7 days"), QString::number(pack.nextSevenDays().size())},
                          {QStringLiteral("Past due / at risk"), QString::number(pack.pastDueTasks().size())},
                          {QStringLiteral("Critical path items"), QString::number(critical)}});
}

Nodes taskTable(const QString& title, const QList<programme::ProgrammeTask>& tasks) {
    QList<QStringList> rows;
    for (const programme::ProgrammeTask& task : tasks) {
        // The cells must stay in the order of the column headings below, since they are matched by
        // position alone. A task without a trade or a date shows "Not set" in that cell.
        rows.append({task.taskName, fallback(task.trade, QStringLiteral("Not set")), progressPdfTaskDate(task.startDate),
                     progressPdfTaskDate(task.endDate), QString::number(task.progressPercentage) + u'%'});
    }
    return {smallHeading(title),
            reportTable({{0, 2.4}, {1, 1.1}, {2, 0.9}, {3, 0.9}, {4, 0.7}},
                        {QStringLiteral("Item"), QStringLiteral("Trade"), QStringLiteral("Start"), QStringLiteral("Finish"), QStringLiteral("Actual")},
                        rows)};
}

// Prints one row for each recorded movement, in the order of the pack, so a task moved twice
// appears twice.
NodePtr programmeChangesSection(const ProgressReportPack& pack) {
    QList<QStringList> rows;
    for (const programme::ProgrammeMovement& movement : pack.fields().programmeMovements) {
        // Both date pairs are printed even if only one of them moved; the line break puts the
        // start pair above the finish pair within one cell.
        const QString change = QStringLiteral("Start ") + dateText(movement.oldStartDate) + QStringLiteral(" to ") +
                               dateText(movement.newStartDate) + QStringLiteral("\nFinish ") + dateText(movement.oldEndDate) +
                               QStringLiteral(" to ") + dateText(movement.newEndDate);
        rows.append({dateTimeText(movement.changedAt), movement.taskName, movement.movementLabel(), change,
                     fallback(movement.reason, QStringLiteral("Reason not recorded"))});
    }
    return reportTable({{0, 1.1}, {1, 1.5}, {2, 1.0}, {3, 2.1}, {4, 2.6}},
                       {QStringLiteral("Recorded"), QStringLiteral("Activity"), QStringLiteral("Movement"), QStringLiteral("Date Change"),
                        QStringLiteral("Reason")},
                       rows);
}

// Sorts a copy from oldest to newest, so the caller's list keeps its own order.
NodePtr progressUpdatesSection(const QList<ProgressReportUpdate>& updates) {
    QList<ProgressReportUpdate> sorted = updates;
    // Stands in for a missing creation time during the sort. Being far earlier than a real update,
    // it puts undated updates first, and it is never printed: their Recorded cell shows "-".
    const DateTime unrecorded = DateTime::fromDate(QDate(1900, 1, 1));
    // The stable sort keeps updates with equal times, and all undated ones, in the order in which
    // they came.
    std::stable_sort(sorted.begin(), sorted.end(), [&unrecorded](const ProgressReportUpdate& left, const ProgressReportUpdate& right) {
        return left.createdAt.value_or(unrecorded) < right.createdAt.value_or(unrecorded);
    });
    QList<QStringList> rows;
    for (const ProgressReportUpdate& update : sorted) {
        // Five source texts share two cells here: finished and current work go together, as do
        // upcoming work and risks, while the summary has a cell of its own.
        rows.append({update.createdAt ? dateTimeText(*update.createdAt) : QStringLiteral("-"),
                     QString::number(update.progressPercentage) + u'%', fallback(update.summary, QStringLiteral("-")),
                     joinLines({update.workCompleted, update.workInProgress}), joinLines({update.upcomingWork, update.issuesRisks})});
    }
    return reportTable({{0, 1.0}, {1, 0.55}, {2, 1.7}, {3, 2.1}, {4, 2.1}},
                       {QStringLiteral("Recorded"), QStringLiteral("Actual"), QStringLiteral("Summary"), QStringLiteral("Completed / Live"),
                        QStringLiteral("Next / Risk")},
                       rows);
}

// Lays out a source note, the thresholds with their day totals, one row for each weather day and a
// closing note that explains the row colours. The totals come from the pack, not from the rows
// marked below.
Nodes weatherSection(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    Nodes nodes;
    nodes.push_back(notePanel(QStringLiteral("This section contains the source-backed weather entries for the selected progress-report "
                                             "dates only. Weather Data Provided by Visual Crossing.")));
    nodes.push_back(spacer(8));
    nodes.push_back(keyValueTable({
        {QStringLiteral("Rainfall threshold"), formatMm(fields.rainThresholdMm)},
        {QStringLiteral("Wind / peak gust threshold"), text::fixedDecimalText(fields.windThresholdMph, 0) + QStringLiteral("mph")},
        {QStringLiteral("Cold-weather threshold"), text::fixedDecimalText(fields.coldThresholdC, 0) + QStringLiteral(" C or below")},
        {QStringLiteral("Rainfall threshold days"), QString::number(pack.redRainDaysThisPeriod())},
        {QStringLiteral("Wind / gust threshold days"), QString::number(pack.redWindDaysThisPeriod())},
        {QStringLiteral("Cold / frost threshold days"), QString::number(pack.redColdDaysThisPeriod())},
        {QStringLiteral("Total days highlighted red"), QString::number(pack.redWeatherDaysThisPeriod())},
    }));
    nodes.push_back(spacer(8));
    QList<QStringList> rows;
    // Both sets hold row numbers, which equal the day's index because the loop appends exactly one
    // row for each day. Skipping a day in the loop would shift the colours onto the wrong rows.
    QSet<int> grey;
    QSet<int> red;
    for (qsizetype index = 0; index < fields.weatherDays.size(); ++index) {
        const ProgressReportWeatherDay& day = fields.weatherDays[index];
        // The non-working test comes first, so a day is never in both sets: a non-working day with
        // rain above the threshold is grey, not red.
        if (day.isNonWorkingDay) {
            grey.insert(int(index));
        } else if (day.isRedWeatherDay(fields.coldThresholdC, fields.rainThresholdMm, fields.windThresholdMph)) {
            red.insert(int(index));
        }
        // Rainfall is tested for presence, not for size, so a measured 0 still prints as a figure
        // and "-" means that there is no value.
        rows.append({dateText(day.date), fallback(day.conditions, QStringLiteral("Awaiting import")),
                     day.rainfallMm ? text::fixedDecimalText(*day.rainfallMm, 1) + QStringLiteral("mm") : QStringLiteral("-"),
                     weatherTemperature(day), weatherWind(day), weatherStatus(day, pack), day.source});
    }
    nodes.push_back(reportTable({{0, 0.8}, {1, 1.25}, {2, 0.7}, {3, 1.0}, {4, 0.9}, {5, 1.0}, {6, 1.25}},
                                {QStringLiteral("Date"), QStringLiteral("Conditions"), QStringLiteral("Rainfall"), QStringLiteral("Temperature"),
                                 QStringLiteral("Wind / gust"), QStringLiteral("Status"), QStringLiteral("Source")},
                                rows, grey, red));
    nodes.push_back(spacer(7));
    nodes.push_back(notePanel(QStringLiteral(
        "Red rows are working days that reached at least one configured project threshold. Programme non-working days are grey, "
        "retain their factual weather values, and are excluded from every weather threshold total. A regenerated report uses the "
        "latest saved programme calendar. Actual site conditions, material specifications, protection measures, risk assessments "
        "and manufacturer limits remain decisive.")));
    return nodes;
}

// The note and the table use the same filtered list, so the number stated in the note always
// matches the rows under it.
Nodes outstandingVariationsSection(const ProgressReportPack& pack) {
    const QList<variations::VariationLog> outstanding = outstandingVariations(pack);
    QList<QStringList> rows;
    for (const variations::VariationLog& variation : outstanding) {
        rows.append({fallback(variation.reference, QStringLiteral("-")), variation.title,
                     variations::variationApprovalStatusDatabaseText(variation.approvalStatus)});
    }
    return {notePanel(outstandingVariationsNote(outstanding.size())), spacer(8),
            reportTable({{0, 0.7}, {1, 3.2}, {2, 1.0}}, {QStringLiteral("Ref"), QStringLiteral("Outstanding variation"), QStringLiteral("Status")},
                        rows)};
}

Nodes earlyWarningSection(const ProgressReportPack& pack) {
    QList<QStringList> rows;
    for (const ProgressReportTextItem& item : pack.fields().earlyWarnings) {
        // A warning without a reference or a logged time still gets its row, with "-" in the cell.
        // The description ends with the reference of this report, which ties the event to the
        // issue that announced it.
        rows.append({fallback(item.reference, QStringLiteral("-")), item.loggedAt ? dateTimeText(*item.loggedAt) : QStringLiteral("-"),
                     earlyWarningContact(item, pack),
                     earlyWarningDescription(item) + QStringLiteral("\nIncluded in Progress Report ") + pack.fields().reportReference +
                         u'.'});
    }
    return {notePanel(QStringLiteral("The potential events below are brought to the recipient's attention through this report. Where "
                                     "required by the applicable contract, separate formal notifications will be supplied and recorded "
                                     "within the Project Event Register.")),
            spacer(8),
            reportTable({{0, 0.7}, {1, 1.1}, {2, 1.1}, {3, 3.0}},
                        {QStringLiteral("Ref"), QStringLiteral("Logged"), QStringLiteral("Client / Contact"), QStringLiteral("Event / Risk")}, rows)};
}

// Serves both the RFIs and the actions; the caller supplies the heading, the list and the note.
Nodes textItemSection(const QString& heading, const QList<ProgressReportTextItem>& items, const ProgressReportPack& pack,
                      const QString& noteText) {
    Nodes nodes{smallHeading(heading)};
    // The spacer belongs to the note panel, so without a note the table follows the heading
    // directly.
    if (hasText(noteText)) {
        nodes.push_back(notePanel(noteText.trimmed()));
        nodes.push_back(spacer(7));
    }
    QList<QStringList> rows;
    for (const ProgressReportTextItem& item : items) {
        // The overdue cell is worked out against the end date of the report instead of the current
        // day, so the same pack does not give another figure when it is printed later. An item
        // without a status counts as "Open".
        rows.append({fallback(item.reference, QStringLiteral("-")), item.title, fallback(item.status, QStringLiteral("Open")),
                     item.dueDate ? dateText(*item.dueDate) : QStringLiteral("-"), overdueCell(item, pack.fields().reportEndDate),
                     handoverRisk(item)});
    }
    nodes.push_back(reportTable({{0, 0.7}, {1, 2.0}, {2, 0.9}, {3, 0.8}, {4, 0.8}, {5, 1.8}},
                                {QStringLiteral("Ref"), QStringLiteral("Item"), QStringLiteral("Status"), QStringLiteral("Due"),
                                 QStringLiteral("Overdue"), QStringLiteral("Handover Risk")},
                                rows));
    return nodes;
}

// Site visits are printed first and the free notes after them, each group in the order of the
// pack; the two are not merged by date.
Nodes siteNotesSection(const ProgressReportPack& pack) {
    const QString heading = QStringLiteral("Daily Diary Entries / Meeting Notes");
    // A separately supplied notes report replaces the whole section: its panel carries the heading
    // and none of the cards are built.
    if (const ProgressReportSupportingReport* report = supportingReportFor(pack, QStringLiteral("site_meeting_notes"))) {
        return {emptyPanel(heading, separateReportText(*report))};
    }
    Nodes nodes{breakIfLessThan(140), smallHeading(heading)};
    for (const site_visits::SiteVisit& visit : pack.fields().siteVisits) {
        // The break is tested again before each card, so a long diary moves on to new pages
        // between cards.
        nodes.push_back(breakIfLessThan(140));
        nodes.push_back(progressPdfNoteCard(siteVisitDateLine(visit), siteVisitBody(visit)));
    }
    for (const ProgressReportTextItem& note : pack.fields().siteNotes) {
        const QString dateLine = note.loggedAt ? dateText(*note.loggedAt) : QStringLiteral("Date not recorded");
        // Without note text the title alone is the body; otherwise it forms the first line above
        // the trimmed notes.
        const QString body = hasText(note.notes) ? note.title + u'\n' + note.notes->trimmed() : note.title;
        nodes.push_back(breakIfLessThan(140));
        nodes.push_back(progressPdfNoteCard(dateLine, body));
    }
    return nodes;
}

Nodes photosSection(const ProgressReportPack& pack) {
    const QString heading = QStringLiteral("Progress Photos");
    if (const ProgressReportSupportingReport* report = supportingReportFor(pack, QStringLiteral("photo_log"))) {
        return {emptyPanel(heading, separateReportText(*report))};
    }
    // Runs of cards go to the body one by one, so a long photo log flows over pages.
    const auto perRun = std::max<qsizetype>(1, qsizetype((kProgressPdfBodyWidth + kProgressPdfRunGap) / (kProgressPdfPhotoCardWidth + kProgressPdfRunGap)));
    const QList<ProgressReportPhoto>& photos = pack.fields().photos;
    // Past this point there is at least one photo, so the loop always has a first run to carry the
    // heading. An empty list prints the heading alone.
    if (photos.isEmpty()) {
        return {smallHeading(heading)};
    }
    Nodes nodes;
    // Steps by whole runs, which is why the run size is held at 1 or more: a step of 0 would never
    // end. Five photos give the runs 0-1, 2-3 and 4, and the inner bound stops the last one at the
    // end of the list.
    for (qsizetype first = 0; first < photos.size(); first += perRun) {
        Nodes cards;
        for (qsizetype index = first; index < std::min(first + perRun, photos.size()); ++index) {
            cards.push_back(progressPdfPhotoCard(photos[index]));
        }
        NodePtr run = wrap(std::move(cards), kProgressPdfRunGap, kProgressPdfRunGap);
        if (first == 0) {
            // The heading goes to the next page with the first photos rather than stay alone.
            nodes.push_back(keepTogether(column({smallHeading(heading), run})));
        } else {
            // The gap between runs is added by hand, because each run is a wrap of its own and its
            // spacing reaches no further than its own cards.
            nodes.push_back(spacer(kProgressPdfRunGap));
            nodes.push_back(run);
        }
    }
    return nodes;
}

// Prints the delays in the order given. An empty list would leave a table with headings only, so
// the caller tests for that.
NodePtr delaySection(const QList<delay_logs::DelayLog>& delays) {
    QList<QStringList> rows;
    for (const delay_logs::DelayLog& delay : delays) {
        rows.append({delayIssueCell(delay), fallback(delay.responsibleParty, QStringLiteral("-")),
                     delay.dueDate ? dateText(*delay.dueDate) : QStringLiteral("-"), delay_logs::delayStatusLabel(delay.status),
                     fallback(delay.impact, QStringLiteral("-"))});
    }
    return reportTable({{0, 1.8}, {1, 1.0}, {2, 0.8}, {3, 0.8}, {4, 1.6}},
                       {QStringLiteral("Issue / Logged"), QStringLiteral("Responsible"), QStringLiteral("Due"), QStringLiteral("Status"),
                        QStringLiteral("Impact")},
                       rows);
}

} // namespace corvane::reports::progress_pdf
