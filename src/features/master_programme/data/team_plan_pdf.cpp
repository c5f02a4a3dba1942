/*
 * Lays out the weekly Team Plan as an A4 portrait PDF and offers it as a download. buildTeamSheet
 * puts a summary strip first, then project cards two to a row, then, if anyone is left unplaced, a
 * new page with a code key and availability cards. The small node builders above it work only from
 * their arguments, and the shared look comes from planning_pdf. Days are numbers from 1 for Monday
 * to 7 for Sunday throughout, and the day sets, column order and weekend tints all rely on that.
 */
#include "features/master_programme/data/master_programme_pdf_service.h"

#include "features/master_programme/data/planning_pdf_layout.h"
#include "features/programme/domain/person_name_key.h"

#include "core/files/download_file.h"
#include "core/pdf/pdf_output.h"
#include "core/text/uk_format.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"

#include <QPainter>
#include <QSet>

#include <algorithm>

namespace corvane::master_programme {

namespace {

using namespace planning_pdf;

// Shared by the text, header and day cells of a project table, so that the cells of one row line
// up.
constexpr double kTeamCellHeight = 14;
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

// ---- Team Plan ----

QString countNoun(qsizetype count, const QString& one, const QString& many) {
    // Only exactly 1 takes the singular: 0 gives "0 people", 1 gives "1 person".
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

NodePtr teamSheetSectionTitle(const QString& title, const QString& note) {
    NodePtr bar = canvas(
        13,
        [](QPainter& painter, const QSizeF& size) { painter.fillRect(QRectF(QPointF(), size), kTeamViolet); },
        3);
    // The empty flexible item between title and note takes the spare width and pushes the note to
    // the right edge.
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
    // The card width is repeated in teamSheetPortfolioSummary, both as the fixed column size and
    // in kCardsWidth; change them together.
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

NodePtr teamSheetPortfolioSummary(const QList<TeamSheetPdfProject>& projects, const QString& dayHours,
                                  const QString& nightHours, qsizetype unplaced) {
    // Shifts are counted per line and day. A line with days 1 to 5 and nights 4 and 5 adds 5
    // shifts and 2 nights, so the night figure is not taken off the shift figure. A day with an
    // allocation count of 2 still adds one.
    int shifts = 0;
    int nights = 0;
    for (const TeamSheetPdfProject& project : projects) {
        for (const auto* lines : {&project.siteManagers, &project.operatives}) {
            for (const TeamSheetPdfOperative& line : *lines) {
                shifts += int(line.days.size());
                nights += int(line.nightDays.size());
            }
        }
    }
    std::vector<RowItem> cards;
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
    // Five cards of 64 and four gaps of 5 make 340. Adding or removing a metric needs this sum
    // changed too, or the cards no longer fit their fixed column.
    constexpr double kCardsWidth = 5 * 64 + 4 * 5;
    return framedLightBox(
        row({{row(std::move(cards), 5), Sizing::fixed(kCardsWidth)}, {standards, Sizing::flex()}}, 7,
            CrossAlignment::Center));
}

// Cleans the text through pdfSafe itself, so callers pass job and person names as they are. This
// differs from the shared textCell, which expects cleaned text.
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

// Without a fill the cell box stays unpainted and the table's header fill shows; weekend headings
// pass their own tint to cover it.
NodePtr teamSheetHeaderCell(const QString& value, bool centred, std::optional<QColor> fill = std::nullopt) {
    BoxStyle style;
    style.height = kTeamCellHeight;
    style.fill = fill;
    style.padding = QMarginsF(3, 0, 3, 0);
    style.alignment = Qt::AlignVCenter;
    return box(planningLine(value, planningStyle(5, true), centred ? Qt::AlignHCenter : Qt::AlignLeft),
               style);
}

NodePtr teamSheetChip(const QString& code, const QColor& fill, const QColor& ink, double size) {
    BoxStyle chip;
    chip.fill = fill;
    chip.radius = 2;
    chip.padding = QMarginsF(1.5, 0.8, 1.5, 0.8);
    // The outer align keeps the chip centred as a whole, while the alignment on the line only
    // centres the code within the chip.
    return align(box(planningLine(code, planningStyle(size, true, ink), Qt::AlignHCenter), chip),
                 Qt::AlignHCenter);
}

// Tests run from strongest to weakest: an unallocated day prints "-" whatever the other arguments
// say, then a count above 1 wins over the plain day or night chip. A count of 2 on a night gives
// "SP N2", and a count of 1 on a night gives "N".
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
    // Site managers come first, then operatives, each in the order given. The joined list also
    // feeds the badge, which counts lines and not distinct names.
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
    // The last value is the alpha: 0x33 is 51 of 255, so the badge is white at 20 percent over the
    // navy bar.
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

    // Three text columns and seven days make ten columns, and the header, the body rows and the
    // placeholder row must each supply ten cells in this order. The weights add up to 7.31, so a
    // day column gets 0.52 / 7.31, about 7 percent of the card.
    std::vector<Sizing> widths{Sizing::flex(1.15), Sizing::flex(1.8), Sizing::flex(0.72)};
    for (int day = 0; day < 7; ++day) {
        widths.push_back(Sizing::flex(0.52));
    }
    TableRow header;
    header.cells = {teamSheetHeaderCell(QStringLiteral("Job / trade"), false),
                    teamSheetHeaderCell(QStringLiteral("Name"), false),
                    teamSheetHeaderCell(QStringLiteral("Pattern"), false)};
    // Counts along with the day names so that 6 and 7, Saturday and Sunday, get the weekend
    // heading tint; the body loop applies the same test to its cells.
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
            // A day without a recorded count is treated as 1. Whether anything is printed is
            // decided by the days set, so a count for a day outside that set shows only "-".
            const auto count = line.allocationCounts.find(day);
            cells.cells.push_back(teamSheetDayCell(count == line.allocationCounts.end() ? 1 : count->second,
                                                   line.nightDays.count(day) > 0, day >= 6,
                                                   line.days.count(day) > 0));
        }
        body.push_back(std::move(cells));
    }
    // A site without people still gets one row, which is why teamSheetProjectMinimumHeight never
    // reckons with fewer than one line.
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
    // Starts from the shared planning table style, then swaps the dark header for a pale one,
    // because teamSheetHeaderCell writes in the default dark ink.
    TableStyle style = planningTableStyle(0.45);
    style.headerFill = kTeamHeadingFill;
    style.repeatHeader = false;
    BoxStyle frame;
    frame.border = kPlanningGrid;
    frame.borderWidth = 0.6;
    return box(column({title, table(std::move(widths), std::move(header), std::move(body), style)}), frame);
}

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

NodePtr teamSheetAvailabilityLegend() {
    std::vector<RowItem> items{
        {planningLine(QStringLiteral("CODE KEY"), planningStyle(6, true)), Sizing::intrinsic()}};
    // The codes and colours repeat those in teamSheetAvailabilityCell by hand. A change to one has
    // to be made in the other, or the key no longer explains the cards.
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
        // The row below is built with zero spacing, so this spacer supplies the 9 pt gap before
        // each entry.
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

// One day can carry several flags but shows one code. Annual leave wins, then sick leave, training
// and to place, so a day flagged both annual and to place prints "AL". With no flag the cell
// prints "-" and keeps the weekend tint if it has one.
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
        // The ink is left at the dark default here because the fill is pale; the other three codes
        // switch to white.
        code = QStringLiteral("TP"), fill = kTeamToPlace;
    }
    BoxStyle chip;
    chip.fill = fill;
    chip.radius = 2;
    // The cell is 10 high with 1.4 padding above and below, which leaves 7.2 for the chip to fill
    // exactly.
    chip.height = 10 - 2 * 1.4;
    chip.alignment = Qt::AlignVCenter;
    BoxStyle cell;
    cell.height = 10;
    cell.fill = weekend ? kTeamWeekendTint : QColor(Qt::white);
    cell.padding = QMarginsF(1.4, 1.4, 1.4, 1.4);
    return box(box(planningLine(code, planningStyle(5, true, ink), Qt::AlignHCenter), chip), cell);
}

NodePtr teamSheetAvailabilityCard(const TeamSheetPdfUnplaced& person) {
    using Service = MasterProgrammePdfService;
    std::vector<RowItem> items{{column({planningLine(Service::pdfSafe(person.name), planningStyle(5.8, true)),
                                        planningLine(Service::teamSheetUnplacedStatus(person),
                                                     planningStyle(4.7, false, kPlanningMuted))},
                                       1),
                                Sizing::flex()}};
    const char* letters[] = {"M", "T", "W", "T", "F", "S", "S"};
    // Each day takes a 1.5 gap and a fixed 16 column, 122.5 for the week, and the name column gets
    // the rest. Fixed widths keep the days aligned from card to card however long the names are.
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
    card.height = 24;
    card.padding = QMarginsF(5, 2, 4, 2);
    card.alignment = Qt::AlignVCenter;
    return box(row(std::move(items), 0, CrossAlignment::Center), card);
}

NodePtr pairRow(NodePtr left, NodePtr right, double spacing) {
    // A null right side becomes an empty flexible item, so the last card of an odd list keeps half
    // the width instead of stretching across the page.
    return row({{std::move(left), Sizing::flex()}, {right ? std::move(right) : spacer(0), Sizing::flex()}},
               spacing);
}

void appendTeamSheetUnplaced(Nodes& body, const QList<TeamSheetPdfUnplaced>& unplaced) {
    // Availability starts on a fresh page, so callers add this section only when there is somebody
    // to list.
    body.push_back(pageBreak());
    body.push_back(
        teamSheetSectionTitle(QStringLiteral("AVAILABILITY AND EXCEPTIONS"),
                              countNoun(unplaced.size(), QStringLiteral("person"), QStringLiteral("people")) +
                                  QStringLiteral(" requiring review")));
    body.push_back(spacer(4));
    body.push_back(teamSheetAvailabilityLegend());
    body.push_back(spacer(4));
    for (const QList<TeamSheetPdfUnplaced>& group : MasterProgrammePdfService::chunks(unplaced, 36)) {
        // Reserves room for the group before its first row. Two cards share a row, so the count is
        // rounded up, and a row takes 27: a 24 card plus the 3 spacer. Five people need 3 * 27 +
        // 20 = 101, and a full group of 36 needs 18 * 27 + 20 = 506.
        body.push_back(breakIfLessThan(double((group.size() + 1) / 2) * 27 + 20));
        for (qsizetype first = 0; first < group.size(); first += 2) {
            // The right card is built only when the index exists; QList::at must not be called
            // past the end.
            body.push_back(pairRow(
                teamSheetAvailabilityCard(group.at(first)),
                first + 1 < group.size() ? teamSheetAvailabilityCard(group.at(first + 1)) : nullptr, 5));
            body.push_back(spacer(3));
        }
        body.push_back(spacer(5));
    }
}

} // namespace

QString MasterProgrammePdfService::teamSheetShiftLabel(const TeamSheetPdfOperative& line) {
    if (line.nightDays.empty()) {
        return QStringLiteral("Days");
    }
    // Compares the two day sets. Days 1, 2, 3 with nights 2, 3 give "Days / nights", and nights 1,
    // 2, 3 give "Nights". An empty days set passes all_of, so a line that has only night days also
    // reads "Nights".
    const bool everyNight = std::all_of(line.days.begin(), line.days.end(),
                                        [&line](int day) { return line.nightDays.count(day) > 0; });
    return everyNight ? QStringLiteral("Nights") : QStringLiteral("Days / nights");
}

double MasterProgrammePdfService::teamSheetProjectMinimumHeight(const TeamSheetPdfProject& project) {
    // An estimate for the page break, not the drawn height: a fixed 39 plus 13 for each line. Four
    // lines give 39 + 52 = 91, and an empty project gives 52 because of its placeholder row.
    const qsizetype lines = project.siteManagers.size() + project.operatives.size();
    return 39.0 + 13.0 * double(std::max<qsizetype>(1, lines));
}

QString MasterProgrammePdfService::teamSheetUnplacedStatus(const TeamSheetPdfUnplaced& person) {
    // Lists each kind that occurs anywhere in the week, in this fixed order, so a person with
    // training and sick leave reads "Training / Sick leave". Unlike the day cells, nothing is
    // hidden by precedence here.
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

int MasterProgrammePdfService::teamSheetPeopleDeployed(const QList<TeamSheetPdfProject>& projects) {
    QSet<QString> names;
    for (const TeamSheetPdfProject& project : projects) {
        for (const auto* lines : {&project.siteManagers, &project.operatives}) {
            for (const TeamSheetPdfOperative& line : *lines) {
                // Names are compared by their key rather than their raw text, and the set spans
                // all projects and both lists. Lines whose name gives an empty key are left out of
                // the figure.
                const QString key = programme::personNameKey(line.name);
                if (!key.isEmpty()) {
                    names.insert(key);
                }
            }
        }
    }
    return int(names.size());
}

QByteArray MasterProgrammePdfService::buildTeamSheet(const std::optional<QByteArray>& logoBytes,
                                                     const QString& companyName,
                                                     const QList<TeamSheetPdfProject>& projects,
                                                     const QString& dayHours, const QString& nightHours,
                                                     const QList<TeamSheetPdfUnplaced>& unplaced,
                                                     const QDate& weekCommencing) const {
    const PdfTheme& theme = corvanePdfTheme();
    const QDate start = weekCommencing;
    // Six days on gives an inclusive week: a start on the 2nd ends on the 8th. The start is used
    // as given, so the caller must pass a Monday for the day columns to match the printed range.
    const QDate end = calendar::addDays(start, 6);
    PlanningHeading heading{planningLogo(logoBytes), companyName, QStringLiteral("Team Plan"),
                            QStringLiteral("Weekly labour, shifts and availability | ") +
                                planningDate(start, QStringLiteral("dd MMM")) + QStringLiteral(" - ") +
                                planningDate(end, QStringLiteral("dd MMM yyyy")),
                            printedToday()};
    FlowSection section;
    section.format = PageFormat::a4().portrait().withMargins(16, 14, 16, 14);
    // A callback, because the page number and page count exist only once the pages are laid out.
    // The heading is captured by value so the section carries its own copy into the document.
    section.header = [heading](const PageInfo& page) {
        return planningHeader(heading, page.pageNumber, page.pageCount);
    };
    section.footer = [](const PageInfo&) {
        return planningFooter(QStringLiteral("Team Plan"));
    };
    section.headerGap = 6;
    section.footerGap = 6;

    // A reference into section, so everything must be appended before section is moved into the
    // document further down.
    Nodes& body = section.body;
    body.push_back(teamSheetPortfolioSummary(projects, dayHours, nightHours, unplaced.size()));
    body.push_back(spacer(6));
    body.push_back(teamSheetSectionTitle(
        QStringLiteral("PROJECT ALLOCATIONS"),
        projects.isEmpty() ? QStringLiteral("No sites scheduled this week")
                           : countNoun(projects.size(), QStringLiteral("site"), QStringLiteral("sites")) +
                                 QStringLiteral(" scheduled")));
    body.push_back(spacer(4));
    for (qsizetype first = 0; first < projects.size(); first += 2) {
        const bool paired = first + 1 < projects.size();
        // The two cards sit side by side, so the taller one sets the room the row needs. With 3
        // and 6 lines the estimates are 78 and 117, and 117 is requested.
        double minimum = teamSheetProjectMinimumHeight(projects.at(first));
        if (paired) {
            minimum = std::max(minimum, teamSheetProjectMinimumHeight(projects.at(first + 1)));
        }
        body.push_back(breakIfLessThan(minimum));
        body.push_back(pairRow(teamSheetProject(projects.at(first)),
                               paired ? teamSheetProject(projects.at(first + 1)) : nullptr, 6));
        body.push_back(spacer(6));
    }
    // The summary strip and section title are still printed for an empty week, with this box in
    // place of the cards.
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
    // Skipped when nobody is unplaced, since the section opens with a page break and would add a
    // page with nothing to review.
    if (!unplaced.isEmpty()) {
        appendTeamSheetUnplaced(body, unplaced);
    }
    Document document(QStringLiteral("Team Plan"));
    document.addSection(std::move(section));
    return document.build(theme);
}

// Arguments are taken by value so that the coroutine frame owns them while the download is
// awaited. The PDF is built in full before that await, and the result tells whether the file was
// written.
QCoro::Task<bool> MasterProgrammePdfService::previewTeamSheet(
    std::optional<QByteArray> logoBytes, QString companyName, QList<TeamSheetPdfProject> projects,
    QString dayHours, QString nightHours, QList<TeamSheetPdfUnplaced> unplaced, QDate weekCommencing) const {
    const QByteArray bytes =
        buildTeamSheet(logoBytes, companyName, projects, dayHours, nightHours, unplaced, weekCommencing);
    // The same check sharePdf makes, which answers nothing about whether the file was written.
    if (bytes.size() <= 4 || !bytes.startsWith("%PDF-")) {
        // Thrown before the download starts, so bytes that are not a PDF never reach the file
        // step; the exception surfaces where the caller awaits the task.
        throw InvalidPdfError();
    }
    const QString fileName = teamSheetFileName(weekCommencing);
    const QString mimeType = QStringLiteral("application/pdf");
    const bool written = co_await downloadBinaryFileWritten(bytes, fileName, mimeType);
    co_return written;
}

} // namespace corvane::master_programme
