/*
 * Builds the Project Close-Out Review as a landscape A4 PDF from lists already loaded by the
 * caller. The build step narrows those lists to one project, hands them to LessonsAnalysis for the
 * figures, then adds sections to one flowing page body in reading order. The free functions above
 * it each turn a piece of analysis into a layout node, and the service's formatting methods supply
 * the wording, signs, units and colours they share. One generated time is used for the issue date,
 * the header, the analysis and the elapsed days, so these agree within a document. Sections with
 * no data are mostly left out, while the glance metrics, close-out position, recommendations and
 * coverage counts are always printed.
 */
#include "features/reports/data/lessons_learned_pdf_service.h"

#include "core/pdf/pdf.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {

using namespace corvane::pdf;
using actions::ProjectActionItem;
using Service = LessonsLearnedPdfService;

// The document's colours, in one place.
struct LessonsPdfColours {
    // The darkest colour does three jobs: default text, the title block's background and the table
    // header fill. White text sits on the last two, so a lighter value here would cost contrast in
    // those places.
    QColor ink{0x09, 0x0D, 0x22};
    QColor muted{0x54, 0x6E, 0x7A};
    QColor line{0xCF, 0xD8, 0xDC};
    QColor accent{0x6C, 0x63, 0xFF};
    QColor headerRule{0xB0, 0xBE, 0xC5};
    QColor zebra{0xF7, 0xF9, 0xFC};
    QColor noteFill{0xFF, 0xF8, 0xE8};
    QColor panelFill{0xF6, 0xF8, 0xFB};
    QColor purposeFill{0xF2, 0xF5, 0xFF};
    QColor titleSoft{0xCF, 0xD8, 0xDC};
    QColor companyBox{0x17, 0x1A, 0x35};
};
// Must stay above the helpers, because lessonsStyle names it in a default argument.
const LessonsPdfColours kLessons;

// fromRgba keeps the alpha byte of the ARGB value, which the plain QColor constructor taking a
// QRgb would ignore.
QColor statusColour(LessonsStatusColour colour) {
    return QColor::fromRgba(lessonsStatusColourArgb(colour));
}

// Each call starts from a fresh TextStyle, so nothing carries over from one piece of text to the
// next. Size, weight and colour are the whole of the variation used in this report.
TextStyle lessonsStyle(double size, bool bold = false, const QColor& colour = kLessons.ink) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(colour);
}

// Headings, labels and tile values pass a line limit so that a long name cannot stretch their
// block. Table cells and narrative text leave it at 0, because cutting them short would lose
// recorded information.
NodePtr lessonsText(const QString& value, const TextStyle& style, int maxLines = 0,
                    Qt::Alignment alignment = Qt::AlignLeft) {
    return pdf::text(value, style, TextOptions{.alignment = alignment, .maxLines = maxLines});
}

// Fills whatever size the layout hands to the painter, so one helper serves both as the upright
// accent beside a title and as a thin rule. Rules pass width 0 and take their length from the
// flexible column or page width around them. The colour is captured by value because the parameter
// is a reference that may be gone when painting happens.
NodePtr bar(double width, double height, const QColor& colour) {
    return canvas(
        height,
        [colour](QPainter& painter, const QSizeF& size) {
            painter.fillRect(QRectF(QPointF(), size), colour);
        },
        width);
}

// The common frame for tiles, chips and notes. With no width given the box is left to its
// surroundings; the close-out and commercial tiles pass a fixed width so that they line up in a
// wrapping grid.
NodePtr panel(NodePtr child, const QColor& fill, QMarginsF padding = QMarginsF(10, 9, 10, 9),
              std::optional<double> width = std::nullopt) {
    BoxStyle style;
    style.fill = fill;
    style.border = kLessons.line;
    style.borderWidth = 0.7;
    style.radius = 5;
    style.padding = padding;
    style.width = width;
    return box(std::move(child), style);
}

// The fixed 4 matches the bar's own width, and the title takes the rest of the line. It is held to
// one line so that the accent bar and the text stay the same height.
NodePtr sectionTitle(const QString& title) {
    return row({{bar(4, 18, kLessons.accent), Sizing::fixed(4)},
                {lessonsText(title, lessonsStyle(15, true), 1), Sizing::flex()}},
               8, CrossAlignment::Center);
}

// A section: its title, a gap and its content, moved whole to a new page when less than
// `breakSpace` is left (0: no break).
void addSection(Nodes& body, double breakSpace, const QString& title, Nodes content) {
    // The gap goes in ahead of the break test, so those 14 points are already used up when the
    // remaining space is measured.
    body.push_back(spacer(14));
    // The test stands before the title, which keeps a heading from being left alone at the foot of
    // a page. The space asked for is enough for the title and the start of its content, not for
    // the whole of a long table.
    if (breakSpace > 0) {
        body.push_back(breakIfLessThan(breakSpace));
    }
    body.push_back(sectionTitle(title));
    body.push_back(spacer(8));
    for (NodePtr& node : content) {
        body.push_back(std::move(node));
    }
}

// Shared by all the report's tables. Widths, headers and the cells of each row must have the same
// count and order, since they are matched by position alone. Body cells pass through safe here, so
// callers hand over raw record text; headers are fixed wording and do not.
NodePtr lessonsTable(const std::vector<double>& widths, const QStringList& headers,
                     const QList<QStringList>& rows) {
    std::vector<Sizing> columns;
    // The widths are relative weights, not points. In the programme table they add up to 8.3, so
    // the activity column at 2.1 gets about a quarter of the table whatever the page width.
    for (double width : widths) {
        columns.push_back(Sizing::flex(width));
    }
    TableRow header;
    for (const QString& text : headers) {
        header.cells.push_back(lessonsText(text, lessonsStyle(7.2, true, Qt::white)));
    }
    std::vector<TableRow> body;
    for (const QStringList& cells : rows) {
        TableRow line;
        // Narrative cells such as impacts and visit notes have no length limit, so a row may need
        // to run over a page end.
        line.canSplit = true;
        for (const QString& cell : cells) {
            line.cells.push_back(lessonsText(Service::safe(cell), lessonsStyle(7.2)));
        }
        body.push_back(std::move(line));
    }
    TableStyle style;
    style.cellPadding = QMarginsF(4, 3, 4, 3);
    style.border = kLessons.line;
    style.borderWidth = 0.6;
    style.headerFill = kLessons.ink;
    style.alternateFill = kLessons.zebra;
    return table(std::move(columns), std::move(header), std::move(body), style);
}

// Adds a plain "s" for every count but 1, so 0 gives "0 days" and 1 gives "1 day". It suits only
// nouns with a regular plural; "party" would come out as "partys".
QString plural(qint64 count, const QString& noun) {
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

// Expects a figure already in percent, not a fraction: 12.34 prints as "12.3%", and 0.1234 would
// print as "0.1%".
QString percentOneDecimal(double value) {
    return QString::number(value, 'f', 1) + u'%';
}

// The first page's banner: logo, project details and company box in one row. The logo and company
// box have fixed widths, so the middle column takes whatever is left and grows when there is no
// logo.
NodePtr titleBlock(const projects::Project& project, const programme::ProgrammeTitleDefaults& defaults,
                   const DateTime& generatedAt) {
    std::vector<RowItem> items;
    // When no logo can be resolved no item is added at all, so no empty white box or gap is left
    // at the start of the row.
    if (const std::optional<QImage> logo = actions::resolveActionLogo(defaults)) {
        BoxStyle logoBox;
        logoBox.fill = Qt::white;
        logoBox.radius = 5;
        logoBox.width = 118;
        logoBox.height = 62;
        // The padding and the image size depend on each other: 118 less 6 on either side leaves
        // 106, and 62 less 12 leaves 50. Change one and the other must follow, or the logo will no
        // longer fill its box.
        logoBox.padding = QMarginsF(6, 6, 6, 6);
        items.push_back({box(image(*logo, ImageFit::Contain, 106, 50), logoBox), Sizing::fixed(118)});
    }
    Nodes middle{
        lessonsText(QStringLiteral("Project Close-Out Review"), lessonsStyle(25, true, Qt::white), 1),
        lessonsText(QStringLiteral("Performance analysis and lessons learned"),
                    lessonsStyle(10, false, kLessons.titleSoft), 1),
        lessonsText(Service::safe(project.projectName), lessonsStyle(16, true, Qt::white), 2)};
    // Blank optional details add no line to the banner, so the column closes up instead of showing
    // an empty row.
    if (const std::optional<QString> address = textOrNone(project.siteAddress)) {
        middle.push_back(lessonsText(Service::safe(*address), lessonsStyle(9, false, kLessons.titleSoft), 2));
    }
    const std::optional<QString> job = textOrNone(project.jobNumber);
    const std::optional<QString> client = textOrNone(project.clientName);
    // Tested before the join because join gives "-" when nothing is left, which would put a lone
    // dash in the banner. With only a job number of 1042 the line reads "Job 1042".
    if (job || client) {
        middle.push_back(
            lessonsText(Service::safe(Service::join(
                            {job ? std::optional(QStringLiteral("Job ") + *job) : std::nullopt,
                             client ? std::optional(QStringLiteral("Client: ") + *client) : std::nullopt})),
                        lessonsStyle(9, false, kLessons.titleSoft), 1));
    }
    items.push_back({column(std::move(middle), 3), Sizing::flex()});
    BoxStyle company;
    company.fill = kLessons.companyBox;
    company.border = kLessons.muted;
    company.borderWidth = 1;
    company.radius = 5;
    company.padding = QMarginsF(10, 8, 10, 8);
    items.push_back(
        {box(column({lessonsText(Service::safe(defaults.companyName), lessonsStyle(9, true, Qt::white), 2),
                     lessonsText(QStringLiteral("Issued ") + Service::date(generatedAt),
                                 lessonsStyle(8, false, kLessons.titleSoft), 1)},
                    3),
             company),
         Sizing::fixed(160)});
    BoxStyle frame;
    frame.fill = kLessons.ink;
    frame.radius = 8;
    frame.padding = QMarginsF(16, 14, 16, 14);
    return box(row(std::move(items), 16, CrossAlignment::Center), frame);
}

// Fixed wording that sets the report's scope. It mentions the commercial and labour parts as
// "where available" because build leaves those sections out when it has no data for them.
NodePtr purposePanel() {
    return panel(
        lessonsText(
            QStringLiteral(
                "A factual review of delivery performance and turnaround times recorded in Corvane. It "
                "highlights what affected the project, how quickly decisions were reached and the practical "
                "changes that could improve future projects. Where available, the close-out also records the "
                "CVR position and compares planned labour with actual labour used. The report supports a "
                "team "
                "review; it does not assign contractual liability."),
            lessonsStyle(9)),
        kLessons.purposeFill);
}

// One glance tile. The value is finished text rather than a number, since a tile may hold a count,
// a pair such as "3 / 1" or a phrase explaining why there is no figure.
struct Metric {
    QString label;
    QString value;
    LessonsStatusColour colour;
};

// The value is held to a single line, so its type size is chosen from its length before layout.
// The coloured bar carries the status; the text itself stays in the default ink.
NodePtr metricTile(const Metric& metric) {
    NodePtr texts =
        column({lessonsText(metric.label, lessonsStyle(7.4, false, kLessons.muted), 1),
                lessonsText(metric.value, lessonsStyle(Service::metricValueSize(metric.value), true), 1)},
               2);
    return panel(row({{bar(4, 28, statusColour(metric.colour)), Sizing::fixed(4)}, {texts, Sizing::flex()}},
                     8, CrossAlignment::Center),
                 Qt::white, QMarginsF(8, 7, 8, 7));
}

NodePtr metricRows(const std::vector<Metric>& metrics) {
    Nodes rows;
    // Takes the metrics four at a time in the order given. The inner loop stops at the end of the
    // list, so a last group of fewer than four is allowed and its flexible tiles simply become
    // wider.
    for (size_t first = 0; first < metrics.size(); first += 4) {
        std::vector<RowItem> items;
        for (size_t index = first; index < std::min(metrics.size(), first + 4); ++index) {
            items.push_back({metricTile(metrics[index]), Sizing::flex()});
        }
        // Stretching gives the tiles of a row one height, even where a smaller value size makes
        // one tile's text shorter.
        rows.push_back(row(std::move(items), 7, CrossAlignment::Stretch));
    }
    return column(std::move(rows), 7);
}

// Separates two reasons for a missing average: records exist but none is closed, or there are no
// records at all. With three open RFIs and none closed the tile says "No closed RFIs"; with an
// empty list it says "No RFIs recorded".
QString averageOr(std::optional<double> average, bool any, const QString& noneClosed,
                  const QString& noneAtAll) {
    if (average) {
        return Service::days(average);
    }
    return any ? noneClosed : noneAtAll;
}

// Produces the twelve glance tiles. Their order decides the layout, since metricRows cuts the list
// into fours and so makes three full rows; inserting a tile shifts all those after it. A missing
// average turns its tile Grey, while an empty list of RFIs or snags leaves the count tiles Green.
std::vector<Metric> lessonsMetrics(const LessonsAnalysis& analysis, const DiaryCoverage& coverage) {
    using C = LessonsStatusColour;
    const int behind = int(analysis.behindTasks().size());
    // Negative means behind plan, so a value below zero shows Red and a variance of exactly zero
    // counts as Green.
    const int variance = analysis.averageProgrammeVariance();
    const auto submission = analysis.averageVariationSubmissionDays();
    const auto approval = analysis.averageVariationApprovalDays();
    const auto rfiDays = analysis.averageRfiCloseDays();
    const auto actionDays = analysis.averageActionCloseDays();
    const auto snagDays = analysis.averageSnagCloseDays();
    const int snags = int(analysis.snags().size());
    // Compared with the snag total for the photo tile: 4 of 5 shows "4 / 5" in Amber, 5 of 5 is
    // Green. Several photos on one snag do not raise this figure, which counts snags and not
    // photos.
    const int evidenced = analysis.snagsWithCompletionEvidence();
    return {
        {QStringLiteral("Behind programme"), QString::number(behind), behind > 0 ? C::Red : C::Green},
        {QStringLiteral("Average task variance"), Service::signedPoints(variance),
         variance < 0 ? C::Red : C::Green},
        {QStringLiteral("Average cost submission"),
         submission ? Service::days(submission) : QStringLiteral("No linked records"),
         Service::turnaroundColour(submission)},
        {QStringLiteral("Average client approval"),
         approval ? Service::days(approval) : QStringLiteral("No dated decisions"),
         Service::turnaroundColour(approval)},
        {QStringLiteral("Average RFI close-out"),
         averageOr(rfiDays, !analysis.rfis().isEmpty(), QStringLiteral("No closed RFIs"),
                   QStringLiteral("No RFIs recorded")),
         Service::turnaroundColour(rfiDays)},
        {QStringLiteral("Open / overdue RFIs"),
         QString::number(analysis.openRfis()) + QStringLiteral(" / ") +
             QString::number(analysis.overdueRfis()),
         analysis.overdueRfis() > 0 ? C::Red : C::Green},
        {QStringLiteral("Average action close-out"),
         averageOr(actionDays, !analysis.actions().isEmpty(), QStringLiteral("No closed actions"),
                   QStringLiteral("No actions recorded")),
         Service::turnaroundColour(actionDays)},
        {QStringLiteral("Open delay records"), QString::number(analysis.openDelays()),
         analysis.openDelays() > 0 ? C::Amber : C::Green},
        {QStringLiteral("Snags open / overdue"),
         QString::number(analysis.openSnags()) + QStringLiteral(" / ") +
             QString::number(analysis.overdueSnags()),
         analysis.overdueSnags() > 0 ? C::Red
         : analysis.openSnags() > 0  ? C::Amber
                                     : C::Green},
        {QStringLiteral("Average snag close-out"),
         averageOr(snagDays, snags > 0, QStringLiteral("No closed snags"),
                   QStringLiteral("No snags recorded")),
         Service::turnaroundColour(snagDays)},
        {QStringLiteral("Completion photo coverage"),
         snags > 0 ? QString::number(evidenced) + QStringLiteral(" / ") + QString::number(snags)
                   : QStringLiteral("No snags recorded"),
         snags > 0 && evidenced < snags ? C::Amber : C::Green},
        {QStringLiteral("Diary weekday coverage"), coverage.text, coverage.colour},
    };
}

// The value passes through safe here because several tiles show text typed into project fields.
// The fixed width makes five tiles with their four gaps 723 points wide, which lets ten tiles sit
// in two even lines on the landscape page.
NodePtr positionTile(const QString& label, const QString& value) {
    return panel(column({lessonsText(label, lessonsStyle(7.2, false, kLessons.muted), 1),
                         lessonsText(Service::safe(value), lessonsStyle(9, true), 2)},
                        2),
                 Qt::white, QMarginsF(7, 6, 7, 6), 139);
}

// Gathers dates, status and open counts that come from the project record itself, with the
// analysis supplying only the generated time and the open and pending counts.
NodePtr closeOutPosition(const projects::Project& project, const LessonsAnalysis& analysis,
                         const QList<site_visits::SiteVisit>& visits) {
    const DateTime& now = analysis.generatedAt();
    QString period = QStringLiteral("Start not set");
    // Without a start date no period is shown, even if a handover date is known. With one, the end
    // is the forecast handover, then the proposed handover, then the report's own time, so an
    // unfinished project without handover dates reads as running up to today.
    if (project.projectStartDate) {
        const DateTime end = project.forecastHandoverDate   ? *project.forecastHandoverDate
                             : project.proposedHandoverDate ? *project.proposedHandoverDate
                                                            : now;
        period = Service::date(*project.projectStartDate) + QStringLiteral(" - ") + Service::date(end);
    }
    QString outlook = QStringLiteral("Forecast not set");
    // A variance needs both dates. With a forecast alone its date is shown instead, and with a
    // proposed date alone the tile keeps "Forecast not set", because the proposal is a target and
    // not an outlook.
    if (project.proposedHandoverDate && project.forecastHandoverDate) {
        outlook = Service::handoverVariance(*project.proposedHandoverDate, *project.forecastHandoverDate);
    } else if (project.forecastHandoverDate) {
        outlook = Service::date(*project.forecastHandoverDate);
    }
    // "Not recorded" is used only when both ends are missing. If one is known the other becomes a
    // dash, so a start of 1 March 2025 with no end reads "01 Mar 2025 - -".
    const QString defects = !project.defectsStartDate && !project.defectsEndDate
                                ? QStringLiteral("Not recorded")
                                : Service::dateOrDash(project.defectsStartDate) + QStringLiteral(" - ") +
                                      Service::dateOrDash(project.defectsEndDate);
    // Summed as a 64-bit count to match the parameter of plural, which writes it beside the number
    // of visits.
    qint64 photos = 0;
    for (const site_visits::SiteVisit& visit : visits) {
        photos += visit.photos.size();
    }
    const std::pair<QString, QString> tiles[] = {
        {QStringLiteral("Project period"), period},
        {QStringLiteral("Project status"), projects::projectStatusLabel(project.status)},
        {QStringLiteral("Handover outlook"), outlook},
        {QStringLiteral("Handover status"),
         Service::fallback(project.handoverStatus, QStringLiteral("Not recorded"))},
        {QStringLiteral("Defects period"), defects},
        {QStringLiteral("Defects inspection"), Service::dateOrDash(project.defectsInspectionDate)},
        {QStringLiteral("Defects liability"),
         project.defectsLiabilityMonths
             ? plural(*project.defectsLiabilityMonths, QStringLiteral("month"))
             : QStringLiteral("Not recorded")},
        {QStringLiteral("Open project records"),
         plural(analysis.openRfis(), QStringLiteral("RFI")) + QStringLiteral(" | ") +
             plural(analysis.openActions(), QStringLiteral("action"))},
        {QStringLiteral("Commercial decisions"),
         QString::number(analysis.pendingVariations()) + QStringLiteral(" pending")},
        {QStringLiteral("Evidence captured"),
         plural(visits.size(), QStringLiteral("visit")) + QStringLiteral(" | ") + plural(photos, QStringLiteral("photo"))},
    };
    Nodes items;
    for (const auto& [label, value] : tiles) {
        items.push_back(positionTile(label, value));
    }
    return panel(wrap(std::move(items), 7, 7), kLessons.panelFill);
}

// Shown as its own tinted panel without a section heading, directly below the close-out position
// it explains. There is no line limit, so the full note is printed.
NodePtr closeOutNote(const QString& notes) {
    return panel(
        column({lessonsText(QStringLiteral("Project delay / handover note"), lessonsStyle(8.5, true)),
                spacer(4), lessonsText(notes, lessonsStyle(8.2))}),
        kLessons.noteFill);
}

// Turns the position into tiles without any arithmetic of its own. Amounts that are balances are
// printed plainly, while variance and profit get an explicit plus or minus because their direction
// is the point.
NodePtr commercialCloseOut(const LessonsFinancialPosition& position) {
    std::vector<std::pair<QString, QString>> tiles = {
        {QStringLiteral("Original contract value"), Service::money(position.originalContractValue)},
        {QStringLiteral("Current contract value"), Service::money(position.currentContractValue)},
        {QStringLiteral("Pending client value"), Service::money(position.pendingClientValue)},
        {QStringLiteral("Original budget"), Service::money(position.originalBudget)},
        {QStringLiteral("Current budget"), Service::money(position.currentBudget)},
        {QStringLiteral("Cost to date"), Service::money(position.costToDate)},
        {QStringLiteral("Accruals"), Service::money(position.accruals)},
        {QStringLiteral("Forecast final cost"), Service::money(position.forecastFinalCost)},
        {QStringLiteral("Forecast variance"), Service::signedMoney(position.forecastVariance)},
        {QStringLiteral("Forecast profit"), Service::signedMoney(position.forecastProfit)},
        {QStringLiteral("Forecast margin"), percentOneDecimal(position.forecastMarginPercent)},
    };
    // The three optional figures are appended after the fixed eleven, so a missing one leaves no
    // hole and does not move the others. Zero is a real value here and gets a tile; only an absent
    // value is left out.
    if (position.currentValuation) {
        tiles.emplace_back(QStringLiteral("Current valuation"), Service::money(*position.currentValuation));
    }
    if (position.certifiedPercent) {
        tiles.emplace_back(QStringLiteral("Certified to date"),
                           percentOneDecimal(*position.certifiedPercent));
    }
    if (position.retentionPercent) {
        tiles.emplace_back(QStringLiteral("Retention"), percentOneDecimal(*position.retentionPercent));
    }
    Nodes items;
    for (const auto& [label, value] : tiles) {
        // At 122 points, six tiles and five gaps of 7 come to 767 points, close to the full inner
        // width of the panel on landscape A4. A slightly wider tile would drop a line to five.
        items.push_back(panel(column({lessonsText(label, lessonsStyle(7, false, kLessons.muted), 1),
                                      lessonsText(value, lessonsStyle(9, true), 1)},
                                     2),
                              Qt::white, QMarginsF(7, 6, 7, 6), 122));
    }
    return panel(wrap(std::move(items), 7, 7), kLessons.panelFill);
}

// One row for each labour type, closed by a total. The caller must not pass an empty list if it
// wants no table, since the total row is added regardless; build checks this before calling. Cost
// movement is used minus planned, so a plan of 500 against 620 spent shows "+GBP 120.00".
NodePtr labourComparisonTable(const std::vector<LessonsLabourComparison>& rows) {
    QList<QStringList> cells;
    LessonsLabourComparison total;
    for (const LessonsLabourComparison& row : rows) {
        cells << QStringList{row.labourType,
                             QString::number(row.originalDays),
                             Service::quantity(row.actualDays),
                             Service::quantity(row.originalHours),
                             Service::quantity(row.actualHours),
                             Service::money(row.originalCost),
                             Service::money(row.costsToDate),
                             Service::signedMoney(row.costsToDate - row.originalCost)};
        // Totals add the unrounded amounts, not the printed ones, so they can differ from the
        // visible column by a penny: two costs of 10.004 each print as 10.00 but total 20.01.
        total.originalDays += row.originalDays;
        total.actualDays += row.actualDays;
        total.originalHours += row.originalHours;
        total.actualHours += row.actualHours;
        total.originalCost += row.originalCost;
        total.costsToDate += row.costsToDate;
    }
    cells << QStringList{QStringLiteral("TOTAL"),
                         Service::quantity(total.originalDays),
                         Service::quantity(total.actualDays),
                         Service::quantity(total.originalHours),
                         Service::quantity(total.actualHours),
                         Service::money(total.originalCost),
                         Service::money(total.costsToDate),
                         Service::signedMoney(total.costsToDate - total.originalCost)};
    return lessonsTable({1.7, 0.85, 0.85, 0.95, 0.9, 1.1, 1.1, 1.1},
                        {QStringLiteral("Labour type"), QStringLiteral("Original days"),
                         QStringLiteral("Actual days"), QStringLiteral("Original hours"),
                         QStringLiteral("Actual hours"), QStringLiteral("Original cost"),
                         QStringLiteral("Costs to date"), QStringLiteral("Cost movement")},
                        cells);
}

// Numbers the texts from 1 in the order the analysis returns them, so the fixed order kept there
// is also the order of priority the reader sees.
NodePtr recommendationsPanel(const QStringList& texts) {
    Nodes items;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        // The divider goes before each item but the first, so no rule hangs above the list or
        // below it.
        if (index > 0) {
            items.push_back(spacer(6));
            // The 28 point indent is the 20 point disc plus the 8 point gap after it, which starts
            // the rule level with the recommendation text. Changing the disc size means changing
            // this too.
            items.push_back(
                row({{spacer(0, 28), Sizing::fixed(28)}, {bar(0, 0.6, kLessons.line), Sizing::flex()}}));
            items.push_back(spacer(6));
        }
        // A 20 pt box with 10 pt corners is the disc; its number stays text.
        BoxStyle disc;
        disc.fill = kLessons.accent;
        disc.radius = 10;
        disc.width = 20;
        disc.height = 20;
        disc.alignment = Qt::AlignVCenter;
        NodePtr numbered = box(
            lessonsText(QString::number(index + 1), lessonsStyle(8, true, Qt::white), 1, Qt::AlignHCenter),
            disc);
        items.push_back(
            row({{numbered, Sizing::fixed(20)},
                 {lessonsText(Service::safe(texts.at(index)), lessonsStyle(8.6)), Sizing::flex()}},
                8, CrossAlignment::Center));
    }
    return panel(column(std::move(items)), Qt::white);
}

// Zero counts as on plan, so only work that is truly behind gets the recovery wording.
QString learningPoint(int variance) {
    return variance < 0 ? QStringLiteral("Review constraints, ownership and the short-term recovery plan.")
                        : QStringLiteral("Retain the delivery approach and supporting controls.");
}

NodePtr programmeTable(const QList<ProgrammeLessonRow>& rows) {
    QList<QStringList> cells;
    for (const ProgrammeLessonRow& row : rows) {
        // Actual minus planned, the same direction as the glance tile: 60 planned and 45 done
        // gives "-15%" and the recovery wording. The result is a difference in percentage points,
        // though it is printed with a percent sign.
        const int variance = row.actualPercent - row.plannedPercent;
        cells << QStringList{row.task.taskName,
                             QString::number(row.plannedPercent) + u'%',
                             QString::number(row.actualPercent) + u'%',
                             Service::signedPercent(variance),
                             row.movementText,
                             learningPoint(variance)};
    }
    return lessonsTable({2.1, 0.65, 0.65, 0.7, 1.4, 2.8},
                        {QStringLiteral("Activity"), QStringLiteral("Planned"), QStringLiteral("Actual"),
                         QStringLiteral("Variance"), QStringLiteral("Forecast / movement"),
                         QStringLiteral("Learning point")},
                        cells);
}

// Follows a variation from the site record that raised it, through the costed submission, to the
// client's answer. The two day counts were worked out by the analysis; where a linked record or
// date was absent they read "Not measured" and not 0, which would look like a same-day reply.
NodePtr variationTable(const QList<VariationLessonRow>& rows) {
    QList<QStringList> cells;
    for (const VariationLessonRow& row : rows) {
        const variations::VariationLog& v = row.variation;
        // The decision date prefers the time the approval was received and falls back to the
        // approval date. The value is net, additions less omissions: 900 added and 250 omitted
        // gives "GBP 650.00", and a variation that mostly omits work comes out negative.
        cells << QStringList{
            Service::join({v.reference, v.title}),
            Service::dateOrDash(row.raisedAt),
            Service::dateOrDash(v.submittedDate),
            Service::days(row.submissionDays ? std::optional<double>(*row.submissionDays) : std::nullopt),
            Service::dateOrDash(v.approvalReceivedAt ? v.approvalReceivedAt : v.approvalDate),
            Service::days(row.approvalDays ? std::optional<double>(*row.approvalDays) : std::nullopt),
            variations::variationApprovalStatusDatabaseText(v.approvalStatus),
            Service::money(v.submittedAddValue - v.submittedOmitValue)};
    }
    return lessonsTable({2.2, 0.9, 0.9, 0.85, 0.9, 0.9, 1.05, 1.05},
                        {QStringLiteral("Variation"), QStringLiteral("Raised"), QStringLiteral("Cost sent"),
                         QStringLiteral("Days to cost"), QStringLiteral("Client decision"),
                         QStringLiteral("Approval days"), QStringLiteral("Status"),
                         QStringLiteral("Submitted value")},
                        cells);
}

// Serves RFIs and actions alike. It returns a list of nodes rather than one, so that heading, gap
// and table go into the page body separately and the table can still flow across pages; callers
// move the nodes into their own content.
Nodes recordTable(const QString& heading, const QList<ProjectActionItem>& records, const DateTime& now) {
    QList<QStringList> cells;
    for (const ProjectActionItem& record : records) {
        // Closed is tested first, so an item closed after its due date gets the closed wording and
        // is not reported as overdue. An open item is overdue by the current date, whereas its
        // elapsed days run to the report's generated time.
        const QString outcome =
            record.isClosed() ? QStringLiteral("Closed. Confirm the response was recorded and shared.")
            : record.isOverdue()
                ? QStringLiteral("Overdue: confirm an owner, decision route and recovery date.")
                : QStringLiteral("Open: monitor against the agreed response date.");
        cells << QStringList{record.displayReference(),
                             record.title,
                             Service::date(record.raisedAt),
                             Service::dateOrDash(record.dueAt),
                             Service::dateOrDash(record.closedAt),
                             Service::elapsed(record, now),
                             Service::join({record.ownerName, record.ownerCompany, record.ownerType}),
                             outcome};
    }
    return {lessonsText(heading, lessonsStyle(10, true), 1), spacer(5),
            lessonsTable({0.8, 2.0, 0.85, 0.85, 0.85, 0.75, 1.15, 2.5},
                         {QStringLiteral("Reference"), QStringLiteral("Item"), QStringLiteral("Raised"),
                          QStringLiteral("Due"), QStringLiteral("Closed"), QStringLiteral("Elapsed"),
                          QStringLiteral("Owner"), QStringLiteral("Outcome / learning")},
                         cells)};
}

// Like the record table, but the outcome is replaced by evidence and client sign-off, two separate
// facts: a snag can be closed with no photo, or have photos and still await the client.
NodePtr snagTable(const QList<ProjectActionItem>& snags, const DateTime& now) {
    QList<QStringList> cells;
    for (const ProjectActionItem& snag : snags) {
        // The sign-off status is free text, so it is compared trimmed and in lower case: " Signed
        // Off " matches. Anything else, blank included, reads "Not signed off".
        cells << QStringList{snag.displayReference(),
                             snag.title,
                             Service::date(snag.raisedAt),
                             Service::dateOrDash(snag.dueAt),
                             Service::dateOrDash(snag.closedAt),
                             Service::elapsed(snag, now),
                             Service::completionEvidence(snagCompletionPhotoCount(snag)),
                             snag.clientStatus.trimmed().toLower() == QStringLiteral("signed off")
                                 ? QStringLiteral("Signed off")
                                 : QStringLiteral("Not signed off")};
    }
    return lessonsTable({0.8, 2.3, 0.85, 0.85, 0.85, 0.95, 1.2, 1.15},
                        {QStringLiteral("Reference"), QStringLiteral("Snag"), QStringLiteral("Raised"),
                         QStringLiteral("Due"), QStringLiteral("Completed"), QStringLiteral("Close-out time"),
                         QStringLiteral("Completion evidence"), QStringLiteral("Client sign-off")},
                        cells);
}

// One chip for each recurring cause, highest count first as the analysis ordered them. An empty
// list would give an empty wrap, so build calls this only when there are themes.
NodePtr themeSummary(const QList<ThemeCount>& themes) {
    Nodes chips;
    for (const ThemeCount& theme : themes) {
        chips.push_back(panel(
            lessonsText(Service::safe(theme.label) + QStringLiteral(": ") + QString::number(theme.count),
                        lessonsStyle(8.2, true), 1),
            kLessons.noteFill, QMarginsF(8, 5, 8, 5)));
    }
    return wrap(std::move(chips), 7, 7);
}

// Missing text gets a neutral phrase instead of an empty cell. An unknown party reads "TBC / under
// review", so the table does not suggest that responsibility has been settled.
NodePtr delayTable(const QList<delay_logs::DelayLog>& delays) {
    QList<QStringList> cells;
    for (const delay_logs::DelayLog& delay : delays) {
        cells << QStringList{
            Service::dateOrDash(delay.createdAt),
            Service::fallback(delay.issue, QStringLiteral("Delay record")),
            Service::fallback(delay.responsibleParty, QStringLiteral("TBC / under review")),
            delay_logs::delayStatusLabel(delay.status),
            Service::dateOrDash(delay.dueDate),
            Service::fallback(delay.impact, QStringLiteral("No impact narrative recorded."))};
    }
    return lessonsTable({0.9, 2.1, 1.25, 0.8, 0.9, 2.8},
                        {QStringLiteral("Logged"), QStringLiteral("Issue"),
                         QStringLiteral("Responsible party"), QStringLiteral("Status"),
                         QStringLiteral("Target date"), QStringLiteral("Recorded impact")},
                        cells);
}

// Takes its list by value because it sorts it; the caller's list keeps its order.
Nodes progressUpdateTable(QList<progress::ProgressUpdate> updates) {
    // Stands in for a missing created time. Being earlier than real records, it sends undated
    // updates to the end of a newest-first list.
    const DateTime earliest = DateTime::fromDate(QDate(1900, 1, 1));
    // The comparison is strictly greater, as the sort requires; with "greater or equal" two equal
    // times would each come before the other. A stable sort leaves updates with the same time, and
    // the undated ones, in the order they arrived.
    std::stable_sort(updates.begin(), updates.end(), [&earliest](const auto& a, const auto& b) {
        return a.createdAt.value_or(earliest) > b.createdAt.value_or(earliest);
    });
    QList<QStringList> cells;
    // Each blank narrative gets its own phrase, so a reader can tell that nothing was recorded
    // from a cell that failed to print. In the combined column both parts are always present,
    // because the fallbacks are applied before the join.
    for (const progress::ProgressUpdate& update : updates) {
        cells << QStringList{
            Service::join({Service::dateOrDash(update.createdAt),
                           Service::fallback(update.createdBy, QStringLiteral("Recorder not identified"))}),
            QString::number(update.progressPercentage) + u'%',
            Service::fallback(update.summary, QStringLiteral("No summary recorded.")),
            Service::fallback(update.workCompleted, QStringLiteral("No completed-work narrative recorded.")),
            Service::join({Service::fallback(update.workInProgress,
                                             QStringLiteral("No work-in-progress narrative recorded.")),
                           Service::fallback(update.upcomingWork,
                                             QStringLiteral("No upcoming-work narrative recorded."))}),
            Service::fallback(update.issuesRisks, QStringLiteral("No issues or risks recorded."))};
    }
    return {lessonsText(QStringLiteral("Recorded progress updates"), lessonsStyle(10, true), 1), spacer(5),
            lessonsTable({1.15, 0.65, 1.7, 2.1, 2.2, 2.2},
                         {QStringLiteral("Recorded"), QStringLiteral("Progress"), QStringLiteral("Summary"),
                          QStringLiteral("Work completed"), QStringLiteral("In progress / upcoming"),
                          QStringLiteral("Issues / risks")},
                         cells)};
}

// Sorts its own copy newest first, in the same way as the progress updates, but with a choice of
// two dates for each visit.
Nodes siteVisitTable(QList<site_visits::SiteVisit> visits) {
    const DateTime earliest = DateTime::fromDate(QDate(1900, 1, 1));
    // The visit date wins over the created time because a visit may be written up days later. The
    // date printed in the first column makes the same choice; keep the two alike, or the rows will
    // look out of order.
    const auto when = [&earliest](const site_visits::SiteVisit& visit) {
        return visit.visitDate ? *visit.visitDate : visit.createdAt.value_or(earliest);
    };
    std::stable_sort(visits.begin(), visits.end(),
                     [&when](const auto& a, const auto& b) { return when(a) > when(b); });
    QList<QStringList> cells;
    for (const site_visits::SiteVisit& visit : visits) {
        // The evidence cell always shows a photo count, even "0 photos". The update date is an
        // absent value when unset, which join drops, leaving the count alone with no trailing
        // dash.
        cells << QStringList{
            Service::join({Service::dateOrDash(visit.visitDate ? visit.visitDate : visit.createdAt),
                           Service::fallback(visit.createdBy, QStringLiteral("Recorder not identified"))}),
            Service::fallback(visit.notes, QStringLiteral("No general notes recorded.")),
            Service::fallback(visit.requirements, QStringLiteral("No requirements recorded.")),
            Service::join(
                {Service::fallback(visit.materialsNotes, QStringLiteral("No materials note recorded.")),
                 Service::fallback(visit.labourNotes, QStringLiteral("No labour note recorded."))}),
            Service::fallback(visit.risksIssues, QStringLiteral("No risks or issues recorded.")),
            Service::join({plural(visit.photos.size(), QStringLiteral("photo")),
                           visit.updatedAt
                               ? std::optional(QStringLiteral("Updated ") + Service::date(*visit.updatedAt))
                               : std::nullopt})};
    }
    return {lessonsText(QStringLiteral("Site visit evidence"), lessonsStyle(10, true), 1), spacer(5),
            lessonsTable({1.25, 2.0, 1.8, 2.2, 2.0, 1.45},
                         {QStringLiteral("Visit / recorder"), QStringLiteral("General notes"),
                          QStringLiteral("Requirements"), QStringLiteral("Materials / labour"),
                          QStringLiteral("Risks / issues"), QStringLiteral("Evidence / update")},
                         cells)};
}

// Prints how much data stood behind the report, zeros included, together with the rules for
// reading its figures. The wording describes how dates and diary days are counted elsewhere, so a
// change to those rules must be made here as well.
NodePtr coveragePanel(const std::vector<std::pair<QString, qsizetype>>& counts) {
    Nodes chips;
    for (const auto& [label, count] : counts) {
        chips.push_back(
            panel(lessonsText(label + QStringLiteral(": ") + QString::number(count), lessonsStyle(8), 1),
                  Qt::white, QMarginsF(7, 4, 7, 4)));
    }
    return panel(
        column({lessonsText(QStringLiteral("Records analysed"), lessonsStyle(10, true), 1), spacer(7),
                wrap(std::move(chips), 7, 7), spacer(8),
                lessonsText(
                    QStringLiteral(
                        "Turnaround figures use calendar days between the dates recorded in Corvane. A dash "
                        "means the relevant date or link was not available. Daily diary coverage compares "
                        "distinct diary dates with elapsed Monday-to-Friday project days; weekends are "
                        "excluded. The report should be reviewed with the delivery team so that context, "
                        "causes and agreed actions can be confirmed."),
                    lessonsStyle(8, false, kLessons.muted))}),
        kLessons.panelFill);
}

// Copies the items the test accepts and keeps their order, which matters to the stable sorts later
// on. The source list is left untouched.
template <typename T, typename Keep> QList<T> narrowed(const QList<T>& items, Keep keep) {
    QList<T> kept;
    for (const T& item : items) {
        if (keep(item)) {
            kept << item;
        }
    }
    return kept;
}

} // namespace

// Replaces typographic quotes, dashes, the ellipsis and the no-break space with plain ASCII forms;
// other characters pass unchanged. An ellipsis becomes three characters, so the text can grow.
// Running it twice does no harm, since none of the replacements is itself replaced.
QString LessonsLearnedPdfService::safe(const QString& text) {
    QString result = text;
    result.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    result.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
    result.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    result.replace(QChar(0x2026), QStringLiteral("..."));
    result.replace(QChar(0x00A0), u' ');
    return result;
}

// Converts to local time before taking the day, so a stored UTC time falls on the day the site
// saw. In British Summer Time, 23:30 UTC on 30 June prints as 01 Jul.
QString LessonsLearnedPdfService::date(const DateTime& value) {
    return text::formatDate(value.toLocal().date(), QStringLiteral("dd MMM yyyy"));
}

QString LessonsLearnedPdfService::dateOrDash(const std::optional<DateTime>& value) {
    return value ? date(*value) : QStringLiteral("-");
}

// Whitespace counts as missing, because textOrNone trims first. Text that is present is therefore
// also returned trimmed.
QString LessonsLearnedPdfService::fallback(const std::optional<QString>& value, const QString& text) {
    return textOrNone(value).value_or(text);
}

// Drops missing and blank parts, so no doubled separators appear: "VO-3", blank and "Doors" give
// "VO-3 - Doors". When nothing is left the result is a single dash, never an empty string.
QString LessonsLearnedPdfService::join(const QList<std::optional<QString>>& values) {
    QStringList kept;
    for (const std::optional<QString>& value : values) {
        if (const std::optional<QString> text = textOrNone(value)) {
            kept << *text;
        }
    }
    return kept.isEmpty() ? QStringLiteral("-") : kept.join(QStringLiteral(" - "));
}

QString LessonsLearnedPdfService::money(double amount) {
    // Rounds to whole pennies before looking at the sign. An amount of -0.004 becomes zero, which
    // is not below zero, so it prints as "GBP 0.00" and not with a stray minus. An amount of -12.5
    // prints as "-GBP 12.50".
    const double rounded = std::round(amount * 100) / 100;
    const QString digits = text::ukLocale().toString(std::abs(rounded), 'f', 2);
    return (rounded < 0 ? QStringLiteral("-GBP ") : QStringLiteral("GBP ")) + digits;
}

QString LessonsLearnedPdfService::signedMoney(double amount) {
    // Uses the same rounding as money, so an amount that would print as 0.00 carries no sign.
    // Beyond that the sign is written here and money gets the absolute value, which keeps it from
    // adding a second minus: 250 gives "+GBP 250.00".
    if (std::round(amount * 100) == 0) {
        return money(0);
    }
    return (amount > 0 ? QStringLiteral("+") : QStringLiteral("-")) + money(std::abs(amount));
}

QString LessonsLearnedPdfService::days(std::optional<double> value) {
    if (!value) {
        return QStringLiteral("Not measured");
    }
    return plural(std::lround(*value), QStringLiteral("day"));
}

// Whole numbers print without decimals and the rest with one, so 8 gives "8" and 7.5 gives "7.5".
// The test is on the unrounded value, which is why 7.96 gives "8.0".
QString LessonsLearnedPdfService::quantity(double value) {
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value, 'f', 1);
}

// Adds a plus only from 1 upwards: 5 gives "+5 pts" and 0 gives "0 pts". Negative numbers already
// bring their own minus.
QString LessonsLearnedPdfService::signedPoints(int value) {
    return (value < 1 ? QString() : QStringLiteral("+")) + QString::number(value) + QStringLiteral(" pts");
}

QString LessonsLearnedPdfService::signedPercent(int value) {
    return (value < 1 ? QString() : QStringLiteral("+")) + QString::number(value) + u'%';
}

QString LessonsLearnedPdfService::handoverVariance(const DateTime& proposed, const DateTime& forecast) {
    // Compares local calendar dates, so times of day play no part. A proposal of 1 June and a
    // forecast of 15 June give 14, printed as "14 days later"; the direction is put into words,
    // which is why the count is made absolute.
    const qint64 days = proposed.toLocal().date().daysTo(forecast.toLocal().date());
    if (days == 0) {
        return QStringLiteral("On target");
    }
    return plural(std::abs(days), QStringLiteral("day")) +
           (days > 0 ? QStringLiteral(" later") : QStringLiteral(" earlier"));
}

// Both limits belong to the better colour: exactly 7 days is Green and exactly 14 is Amber. The
// unrounded mean is tested, so 7.4 is Amber although its tile reads "7 days". No average gives
// Grey, since missing data is neither good nor bad.
LessonsStatusColour LessonsLearnedPdfService::turnaroundColour(std::optional<double> averageDays) {
    if (!averageDays) {
        return LessonsStatusColour::Grey;
    }
    if (*averageDays <= 7) {
        return LessonsStatusColour::Green;
    }
    return *averageDays <= 14 ? LessonsStatusColour::Amber : LessonsStatusColour::Red;
}

// Shrinks long values so they fit the tile's single line. "No linked records" has 17 characters
// and keeps the large size; "No dated decisions" has 18 and gets the small one.
double LessonsLearnedPdfService::metricValueSize(const QString& value) {
    return value.size() >= 18 ? 10.5 : 13;
}

QString LessonsLearnedPdfService::completionEvidence(int photos) {
    return photos == 0 ? QStringLiteral("No completion photo") : plural(photos, QStringLiteral("photo"));
}

// A closed record is measured to its closing date and so no longer changes; an open one runs to
// the report's time and grows with each new report. calendarDays holds the result at 0 or more, so
// a closing date before the raised date gives "0 days".
QString LessonsLearnedPdfService::elapsed(const ProjectActionItem& record, const DateTime& now) {
    return plural(calendarDays(record.raisedAt, record.closedAt.value_or(now)), QStringLiteral("day"));
}

// Assembles the whole document and returns its bytes. The order matters: narrowing comes first,
// the analysis is made from the narrowed lists, diary coverage needs that analysis, and the
// section is given to the document once its body is complete.
QByteArray LessonsLearnedPdfService::build(const LessonsLearnedPdfInput& input) const {
    const PdfTheme& theme = corvanePdfTheme();
    // Read once and passed on, so a build that runs across midnight cannot show two different
    // issue dates or measure open items against different days.
    const DateTime generatedAt = Clock::instance().now();
    const projects::Project& project = input.project;
    const QString& id = project.id;
    const QList<ProjectActionItem> records =
        narrowed(input.siteRecords, [&id](const ProjectActionItem& r) { return r.projectId == id; });
    const QList<programme::ProgrammeTask> tasks =
        narrowed(input.tasks, [&id](const programme::ProgrammeTask& t) { return t.projectId == id; });
    const QList<progress::ProgressUpdate> updates = narrowed(
        input.progressUpdates, [&id](const progress::ProgressUpdate& u) { return u.projectId == id; });
    const QList<variations::VariationLog> variationLogs =
        narrowed(input.variations, [&id](const variations::VariationLog& v) { return v.projectId == id; });
    const QList<delay_logs::DelayLog> delays =
        narrowed(input.delays, [&id](const delay_logs::DelayLog& d) { return d.projectId == id; });
    // Site visits hold the project's id in jobId, unlike the other record types, which use
    // projectId.
    const QList<site_visits::SiteVisit> visits =
        narrowed(input.siteVisits, [&id](const site_visits::SiteVisit& v) { return v.jobId == id; });
    const LessonsAnalysis analysis(records, generatedAt, delays, input.movements, tasks, variationLogs);
    const DiaryCoverage coverage = diaryCoverage(project, analysis);

    FlowSection section;
    section.format = PageFormat::a4().landscape().withMargins(26, 26, 26, 34);
    const QString headerLeft = safe(project.projectName) + QStringLiteral(" | Project Close-Out Review");
    const QString headerRight = date(generatedAt);
    // The texts are captured by value because the function is stored in the section and called for
    // each page. The first page returns no node, since the title block already shows the project
    // and the date.
    section.header = [headerLeft, headerRight](const PageInfo& page) -> NodePtr {
        if (page.pageNumber == 1) {
            return nullptr;
        }
        const TextStyle style = lessonsStyle(8, false, kLessons.muted);
        return column({row({{lessonsText(headerLeft, style, 1), Sizing::flex()},
                            {lessonsText(headerRight, style, 1, Qt::AlignRight), Sizing::intrinsic()}},
                           8),
                       spacer(5), bar(0, 0.6, kLessons.headerRule), spacer(8)});
    };
    const QString footerLeft =
        safe(input.titleDefaults.companyName) + QStringLiteral(" | Internal project review");
    // Drawn on every page, the first included. The total number of pages depends on the finished
    // layout, so both numbers are read from the page information at drawing time.
    section.footer = [footerLeft](const PageInfo& page) -> NodePtr {
        const TextStyle style = lessonsStyle(7, false, kLessons.muted);
        return row({{lessonsText(footerLeft, style, 1), Sizing::flex()},
                    {lessonsText(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                                 style, 1, Qt::AlignRight),
                     Sizing::intrinsic()}},
                   8);
    };
    // The header node ends with its own 8 point spacer, so a gap here would be added to it. The
    // footer has no such spacer and gets its distance from this setting.
    section.headerGap = 0;
    section.footerGap = 8;

    // A reference into the section, so what is pushed here lands directly in it. It must not be
    // used once the section has been moved into the document at the end.
    Nodes& body = section.body;
    body.push_back(titleBlock(project, input.titleDefaults, generatedAt));
    body.push_back(spacer(14));
    body.push_back(purposePanel());
    // The first two sections ask for no page break and simply follow the title block. The later
    // ones name a minimum space, so they start on a new page when too little is left.
    addSection(body, 0, QStringLiteral("Performance at a glance"),
               {metricRows(lessonsMetrics(analysis, coverage))});
    addSection(body, 0, QStringLiteral("Close-out position"), {closeOutPosition(project, analysis, visits)});
    // The note is not a section of its own, so the usual 14 point gap is added by hand.
    if (const std::optional<QString> notes = textOrNone(project.delayNotes)) {
        body.push_back(spacer(14));
        body.push_back(closeOutNote(*notes));
    }
    // Tests presence and not amounts: a position made up of zeros is still printed, while an
    // unreadable or missing statement leaves the section out.
    if (input.financialPosition) {
        addSection(body, 175, QStringLiteral("Commercial close-out"),
                   {commercialCloseOut(*input.financialPosition)});
    }
    if (!input.labourComparison.empty()) {
        addSection(body, 180, QStringLiteral("Labour plan versus actual"),
                   {labourComparisonTable(input.labourComparison)});
    }
    // Has no emptiness check, because the analysis returns at least two recommendations for every
    // project.
    addSection(body, 170, QStringLiteral("Priority lessons and improvement actions"),
               {recommendationsPanel(analysis.recommendations())});
    if (!analysis.programmeRows().isEmpty()) {
        addSection(body, 160, QStringLiteral("Programme performance"),
                   {programmeTable(analysis.programmeRows())});
    }
    if (!analysis.variationRows().isEmpty()) {
        addSection(body, 180, QStringLiteral("Variation turnaround"),
                   {variationTable(analysis.variationRows())});
    }
    // Either list is enough to open the section, and each table is then added only if it has rows.
    if (!analysis.rfis().isEmpty() || !analysis.actions().isEmpty()) {
        Nodes content;
        if (!analysis.rfis().isEmpty()) {
            // The loop keeps the returned list alive until it ends, so its nodes can be moved out
            // one by one.
            for (NodePtr& node : recordTable(QStringLiteral("RFIs"), analysis.rfis(), generatedAt)) {
                content.push_back(std::move(node));
            }
        }
        if (!analysis.actions().isEmpty()) {
            // The gap is wanted only between two tables. Without RFIs the actions table comes
            // first and sits directly under the section title.
            if (!content.empty()) {
                content.push_back(spacer(10));
            }
            for (NodePtr& node : recordTable(QStringLiteral("Actions"), analysis.actions(), generatedAt)) {
                content.push_back(std::move(node));
            }
        }
        addSection(body, 170, QStringLiteral("RFI and action close-out"), std::move(content));
    }
    if (!analysis.snags().isEmpty()) {
        addSection(body, 170, QStringLiteral("Snagging and handover close-out"),
                   {snagTable(analysis.snags(), generatedAt)});
    }
    // Themes may exist without delay records, and the other way round, so the chips and the table
    // are each tested separately.
    if (!analysis.delays().isEmpty() || !analysis.themes().isEmpty()) {
        Nodes content;
        if (!analysis.themes().isEmpty()) {
            content.push_back(themeSummary(analysis.themes()));
        }
        if (!analysis.delays().isEmpty()) {
            if (!content.empty()) {
                content.push_back(spacer(10));
            }
            content.push_back(delayTable(analysis.delays()));
        }
        addSection(body, 160, QStringLiteral("Delay causes and recurring themes"), std::move(content));
    }
    // Uses the narrowed lists directly, because updates and visits are not part of the analysis.
    if (!updates.isEmpty() || !visits.isEmpty()) {
        Nodes content;
        if (!updates.isEmpty()) {
            for (NodePtr& node : progressUpdateTable(updates)) {
                content.push_back(std::move(node));
            }
        }
        if (!visits.isEmpty()) {
            if (!content.empty()) {
                content.push_back(spacer(12));
            }
            for (NodePtr& node : siteVisitTable(visits)) {
                content.push_back(std::move(node));
            }
        }
        addSection(body, 170, QStringLiteral("Progress and site evidence"), std::move(content));
    }
    // A set of local dates, so two diaries raised on the same day count as one diary day. Weekend
    // diaries are counted here too, which is why this number can be higher than the weekdays
    // covered in the glance tile.
    QSet<QDate> diaryDays;
    for (const ProjectActionItem& diary : analysis.diaries()) {
        diaryDays.insert(diary.raisedAt.toLocal().date());
    }
    addSection(body, 150, QStringLiteral("Data coverage and review notes"),
               {coveragePanel({{QStringLiteral("Programme activities"), tasks.size()},
                               {QStringLiteral("Programme changes"), input.movements.size()},
                               {QStringLiteral("Progress updates"), updates.size()},
                               {QStringLiteral("Project records"), records.size()},
                               {QStringLiteral("Daily diary days"), diaryDays.size()},
                               {QStringLiteral("Financial statement variations"), variationLogs.size()},
                               {QStringLiteral("Delay records"), delays.size()},
                               {QStringLiteral("Site visits"), visits.size()}})});

    Document document(QStringLiteral("Project Close-Out Review"));
    // Moving the section also ends the use of the body reference above, so any new content has to
    // be added before this point.
    document.addSection(std::move(section));
    return document.build(theme);
}

} // namespace corvane::reports
