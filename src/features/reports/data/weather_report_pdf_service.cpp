/*
 * Lays out one project's recorded weather over a selected period as an A4 portrait PDF and returns
 * its bytes. WeatherReportPdfService::build first narrows the given days to the rows of that
 * project and period, and the figures, tiles, table and closing note are all worked out from those
 * rows. The helpers above it turn values into layout nodes and keep no state beyond the shared
 * colour and text constants. The working calendar decides twice whether a day may count as
 * reaching a threshold, once in the tallies and once in the table, so the two have to follow the
 * same rule.
 */
#include "features/reports/data/weather_report_pdf_service.h"

#include "core/pdf/pdf.h"
#include "core/text/number_text.h"
#include "core/time/clock.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/weather_report_rows.h"
#include "features/reports/domain/weather_report_texts.h"

#include <QPainter>

#include <optional>

namespace corvane::reports {

namespace {

using namespace corvane::pdf;

const QColor kWeatherPdfInk(0x09, 0x0D, 0x22);
const QColor kWeatherPdfSlate(0x45, 0x5A, 0x64);
const QColor kWeatherPdfMuted(0x54, 0x6E, 0x7A);
const QColor kWeatherPdfFooterGrey(0x60, 0x7D, 0x8B);
// Serves both as the colour of rules and borders and as the fill of non-working rows in the table,
// so a change here shows in both.
const QColor kWeatherPdfRuleGrey(0xB0, 0xBE, 0xC5);
// Shared by the tiles, every second table row and the box shown when there are no records.
const QColor kWeatherPdfPanel(0xEC, 0xEF, 0xF1);
const QColor kWeatherPdfLogoFrame(0xCF, 0xD8, 0xDC);
const QColor kWeatherPdfPeriod(0x6C, 0x63, 0xFF);
const QColor kWeatherPdfAmber(0xF5, 0x9E, 0x0B);
const QColor kWeatherPdfBlue(0x02, 0x84, 0xC7);
const QColor kWeatherPdfGreen(0x22, 0xC5, 0x5E);
const QColor kWeatherPdfRed(0xDC, 0x26, 0x26);
// Row background of a working day that reaches a threshold; the value that reached it is printed
// in kWeatherPdfRed on top.
const QColor kWeatherPdfHighlight(0xFF, 0xE4, 0xE6);

const QString kWeatherPdfTitle = QStringLiteral("Weather and Rainfall Report");
const QString kWeatherPdfMissing = QStringLiteral("-");

TextStyle weatherPdfStyle(double size, const QColor& colour, bool bold = false) {
    return TextStyle{}.withSize(size).withColor(colour).withBold(bold);
}

// A tile of the summary rows: a panel with a 3 pt rule of its colour along the top and 1 pt grey
// rules on the other sides, its content 10 pt inside.
class WeatherPdfTile final : public Node {
public:
    WeatherPdfTile(NodePtr content, QColor colour) : m_content(std::move(content)), m_colour(colour) {}

    // The height is fixed whatever the width or text, which keeps the tiles of a row level.
    // Content gets 48 pt, 68 less 10 at top and bottom, and a value that wraps onto more lines
    // does not make the tile grow.
    double heightFor(const LayoutContext&, double) const override { return kHeight; }
    double intrinsicWidth(const LayoutContext& context) const override { return m_content->intrinsicWidth(context) + 2 * kInset; }
    void paint(PaintContext& context, const QRectF& rect) const override {
        QPainter& painter = context.painter;
        // Paints to the tile's own height, not the height of the rectangle handed in, so that the
        // panel agrees with heightFor.
        const QRectF tile(rect.topLeft(), QSizeF(rect.width(), kHeight));
        painter.save();
        painter.fillRect(tile, kWeatherPdfPanel);
        painter.setPen(QPen(kWeatherPdfRuleGrey, 1));
        // A 1 pt pen is centred on its line, so moving the line in by half a point keeps the whole
        // stroke inside the tile.
        const double half = 0.5;
        painter.drawLine(QPointF(tile.left() + half, tile.top()), QPointF(tile.left() + half, tile.bottom() - half));
        painter.drawLine(QPointF(tile.right() - half, tile.top()), QPointF(tile.right() - half, tile.bottom() - half));
        painter.drawLine(QPointF(tile.left(), tile.bottom() - half), QPointF(tile.right(), tile.bottom() - half));
        // Drawn after the side rules so that the coloured band covers their top ends.
        painter.fillRect(QRectF(tile.topLeft(), QSizeF(tile.width(), 3)), m_colour);
        // The painter goes back to its earlier state before the content is painted, so the grey
        // pen does not carry over into the text.
        painter.restore();
        m_content->paint(context, tile.adjusted(kInset, kInset, -kInset, -kInset));
    }

private:
    static constexpr double kHeight = 68;
    static constexpr double kInset = 10;
    NodePtr m_content;
    QColor m_colour;
};

// Label above value, wrapped in a tile. Every metric has the same flex sizing, so the tiles of one
// row share its width equally.
RowItem weatherPdfMetric(const QString& label, const QString& value, const QColor& colour) {
    NodePtr content = column({pdf::text(label, weatherPdfStyle(7, kWeatherPdfMuted)), spacer(6),
                              pdf::text(value, weatherPdfStyle(11, kWeatherPdfInk, true))});
    return {std::make_shared<WeatherPdfTile>(std::move(content), colour), Sizing::flex()};
}

NodePtr weatherPdfTileRow(std::vector<RowItem> tiles) { return row(std::move(tiles), 10); }

QColor weatherPdfCountColour(int count) { return count > 0 ? kWeatherPdfRed : kWeatherPdfGreen; }

NodePtr weatherPdfRule(double thickness) {
    // The thickness is captured by value because the drawing runs during layout, after this
    // function has returned.
    return canvas(thickness, [thickness](QPainter& painter, const QSizeF& size) {
        painter.fillRect(QRectF(0, 0, size.width(), thickness), kWeatherPdfRuleGrey);
    });
}

NodePtr weatherPdfHeader(const std::optional<QImage>& logo, const QString& companyName, const QDate& issued) {
    std::vector<RowItem> items;
    if (logo) {
        // The 92 by 36 frame less 4 pt of padding on each side leaves exactly the 84 by 28 given
        // to the image; change these numbers together.
        BoxStyle frame{.border = kWeatherPdfLogoFrame, .borderWidth = 1, .padding = QMarginsF(4, 4, 4, 4), .width = 92, .height = 36};
        items.push_back({box(image(*logo, ImageFit::Contain, 84, 28), frame), Sizing::fixed(92)});
        // The gap is added only with a logo, so without one the company name starts at the left
        // margin.
        items.push_back({spacer(0, 12), Sizing::fixed(12)});
    }
    // Takes the width the other items leave, which pushes the issue date to the right edge.
    items.push_back({column({pdf::text(companyName, weatherPdfStyle(12, kWeatherPdfInk, true)),
                             pdf::text(kWeatherPdfTitle, weatherPdfStyle(8, kWeatherPdfMuted))}),
                     Sizing::flex()});
    items.push_back({pdf::text(QStringLiteral("Issued ") + weatherLongDate(issued), weatherPdfStyle(8, kWeatherPdfMuted),
                          TextOptions{.alignment = Qt::AlignRight}),
                     Sizing::intrinsic()});
    return column({row(std::move(items), 0, CrossAlignment::Center), spacer(12), weatherPdfRule(0.7)});
}

NodePtr weatherPdfFooter(const QString& sources, const PageInfo& page) {
    const TextStyle style = weatherPdfStyle(7, kWeatherPdfFooterGrey);
    // The source text takes the flexible width and the page number keeps its natural one, so a
    // long list of sources cannot squeeze the numbering.
    return row({{pdf::text(sources, style), Sizing::flex()},
                {spacer(0, 12), Sizing::fixed(12)},
                {pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), style), Sizing::intrinsic()}});
}

NodePtr weatherPdfCell(const QString& value, bool bold = false, std::optional<QColor> colour = std::nullopt) {
    return paddingBox(pdf::text(value, weatherPdfStyle(7.5, colour.value_or(kWeatherPdfInk), bold)), QMarginsF(6, 6, 6, 6));
}

NodePtr weatherPdfReachedCell(const QString& value, bool reached) {
    return reached ? weatherPdfCell(value, true, kWeatherPdfRed) : weatherPdfCell(value);
}

// Blank text counts as missing: empty conditions give a fixed phrase, while an empty note adds no
// line at all. Conditions "Rain" with the note "Crane stood down" give two lines, "Rain" and "Site
// note: Crane stood down".
QString weatherPdfConditionsAndNotes(const project_weather::ProjectWeatherDay& day) {
    const QString conditions = day.conditions.value_or(QString()).trimmed();
    QString shown = conditions.isEmpty() ? QStringLiteral("Conditions not recorded") : conditions;
    const QString note = day.notes.value_or(QString()).trimmed();
    if (!note.isEmpty()) {
        shown += QStringLiteral("\nSite note: ") + note;
    }
    return shown;
}

QString weatherPdfSourceAndStation(const project_weather::ProjectWeatherDay& day) {
    const QString source = day.sourceName.trimmed();
    QStringList lines{source.isEmpty() ? QStringLiteral("Source not recorded") : source};
    const QString station = day.stationName.value_or(QString()).trimmed();
    if (!station.isEmpty()) {
        lines.append(QStringLiteral("Station: ") + station);
    }
    // The time of the last update wins over the time of creation, and with neither the line is
    // left out. It is converted to local time before it is printed.
    if (const std::optional<DateTime> recorded = day.updatedAt ? day.updatedAt : day.createdAt) {
        lines.append(QStringLiteral("Recorded: ") + recorded->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    return lines.join(u'\n');
}

// Filled by position from build, in the order cold, rainfall, wind. All three are doubles, so a
// changed order would still compile and compare values with the wrong limits.
struct WeatherPdfThresholds {
    double coldC;
    double rainfallMm;
    double windMph;
};

NodePtr weatherPdfTable(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherPdfThresholds& limits,
                        const programme::ProgrammeWorkingCalendar& calendar) {
    Nodes heading;
    for (const char* label : {"Date", "Conditions", "Rainfall", "Temperature", "Wind / peak gust", "Source"}) {
        heading.push_back(paddingBox(pdf::text(QString::fromLatin1(label), weatherPdfStyle(7.5, Qt::white, true)), QMarginsF(7, 7, 7, 7)));
    }
    std::vector<TableRow> body;
    body.reserve(size_t(rows.size()));
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const project_weather::ProjectWeatherDay& day = rows[index];
        const bool nonWorking = calendar.isNonWorkingDay(day.weatherDate);
        const bool working = !nonWorking;
        // Rows alternate by position, white for index 0 and panel grey for index 1; the checks
        // below may replace this fill.
        QColor fill = index % 2 == 0 ? QColor(Qt::white) : kWeatherPdfPanel;
        // Tested before the thresholds so that a non-working day stays grey whatever its weather:
        // 12 mm of rain against a limit of 3 mm neither highlights the row nor turns the value
        // red.
        if (nonWorking) {
            fill = kWeatherPdfRuleGrey;
        } else if (day.isWeatherThresholdReached(limits.coldC, limits.rainfallMm, limits.windMph)) {
            fill = kWeatherPdfHighlight;
        }
        // A non-working day carries its calendar label on a line above the conditions, and the
        // whole cell is bold.
        const QString conditions = nonWorking ? weatherNonWorkingLabel(calendar, day.weatherDate) + u'\n' + weatherPdfConditionsAndNotes(day)
                                              : weatherPdfConditionsAndNotes(day);
        // Each measured cell is tested by itself, so a highlighted row shows which limit was
        // reached. Rainfall equal to the limit counts, 3.0 mm against 3.0 mm, and a missing
        // rainfall is ruled out before its value is read.
        body.push_back(TableRow{
            {weatherPdfCell(weatherShortDate(day.weatherDate.date())), weatherPdfCell(conditions, nonWorking),
             weatherPdfReachedCell(weatherRainfallText(day.rainfallMm, kWeatherPdfMissing),
                                   working && day.rainfallMm && *day.rainfallMm >= limits.rainfallMm),
             weatherPdfReachedCell(weatherTemperatureText(day, kWeatherPdfMissing, kWeatherPdfMissing),
                                   working && day.isColdWeatherThresholdReached(limits.coldC)),
             weatherPdfReachedCell(weatherWindText(day, kWeatherPdfMissing), working && weatherWindReached(day, limits.windMph)),
             weatherPdfCell(weatherPdfSourceAndStation(day))},
            fill});
    }
    // Table padding is zero because each cell already brings its own, 6 pt in the body and 7 pt in
    // the heading. The heading row is not repeated on later pages.
    const TableStyle style{.cellPadding = QMarginsF(0, 0, 0, 0),
                           .border = kWeatherPdfRuleGrey,
                           .borderWidth = 0.55,
                           .headerFill = kWeatherPdfInk,
                           .repeatHeader = false};
    // Six weights for six headings and six cells per row; a new column needs an entry in all
    // three. They add up to 7.25, so the conditions column gets 2.0 of that, a little over a
    // quarter of the width.
    return table({Sizing::flex(1.05), Sizing::flex(2.0), Sizing::flex(0.85), Sizing::flex(1.0), Sizing::flex(0.8), Sizing::flex(1.55)},
                 TableRow{std::move(heading)}, std::move(body), style);
}

// Each arg call fills the lowest marker still open, so the calls must stay in the order count,
// plural ending, period. One row in a week reads "1 recorded day across a 7-day selected period".
// The wording describes the row colours and the tallies, so it must change with them.
QString weatherPdfClosingNote(qsizetype rowCount, int periodDays) {
    return QStringLiteral("The report contains %1 recorded day%2 across a %3-day selected period. Working days reaching any project "
                          "threshold are highlighted in red. Programme non-working days are grey, retain the factual weather record "
                          "and any saved site note, and are excluded from all threshold totals. If the programme is later amended, a "
                          "regenerated report uses the latest working calendar. The wind and cold-weather defaults are review prompts, "
                          "not universal legal limits or permission to work. A competent person must apply actual site conditions, "
                          "the risk assessment and manufacturer limits.")
        .arg(rowCount)
        .arg(rowCount == 1 ? QString() : QStringLiteral("s"))
        .arg(periodDays);
}

// The separator appears only when both parts are present. With neither, the result is empty and
// build drops the line together with its gap.
QString weatherPdfJobAndClient(const projects::Project& project) {
    QStringList parts;
    if (const QString job = project.jobNumber.value_or(QString()).trimmed(); !job.isEmpty()) {
        parts.append(QStringLiteral("Job ") + job);
    }
    if (const QString client = project.clientName.value_or(QString()).trimmed(); !client.isEmpty()) {
        parts.append(QStringLiteral("Client: ") + client);
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

QByteArray WeatherReportPdfService::build(const DateTime& start, const DateTime& end,
                                          const programme::ProgrammeTitleDefaults& titleDefaults, const projects::Project& project,
                                          const QList<project_weather::ProjectWeatherDay>& days, double coldC, double rainfallMm, double windMph,
                                          const programme::ProgrammeWorkingCalendar& calendar) {
    // From here on only rows is read, not days, so the tiles, the tallies and the table describe
    // the same set of records.
    const QList<project_weather::ProjectWeatherDay> rows = weatherReportRows(days, start, end, project.id);
    const int periodDays = weatherInclusiveDayCount(start, end);
    const double totalRainfall = weatherTotalRainfall(rows);
    QList<double> lows;
    QList<double> winds;
    // Missing readings are skipped rather than taken as zero, which would distort the lowest
    // temperature. Sustained wind and gust go into one list, so a day with 18 mph and a gust of 31
    // mph gives a peak of 31. Non-working days are included here, unlike in the threshold tallies
    // below.
    for (const project_weather::ProjectWeatherDay& day : rows) {
        if (day.temperatureMinC) {
            lows.append(*day.temperatureMinC);
        }
        for (const std::optional<double>& wind : {day.windSpeedMph, day.windGustMph}) {
            if (wind) {
                winds.append(*wind);
            }
        }
    }
    // Both results are optional; without a value their tiles read "Not recorded".
    const std::optional<double> lowest = weatherMinimum(lows);
    const std::optional<double> peakWind = weatherMaximum(winds);
    const QStringList sources = weatherSourceNames(rows);
    // Holds the calendar by reference, which is enough because it is used only by the tallies in
    // this function.
    const auto isNonWorking = [&calendar](const DateTime& date) { return calendar.isNonWorkingDay(date); };
    const int rainfallDays = weatherRainfallExceedanceCount(rows, isNonWorking, rainfallMm);
    const int windDays = weatherWindExceedanceCount(rows, isNonWorking, windMph);
    const int coldDays = weatherColdExceedanceCount(rows, isNonWorking, coldC);
    // Counted separately instead of adding up the three tallies, since one day can reach several
    // limits: a day both wet and windy would be added twice.
    const int highlighted = weatherHighlightedDayCount(rows, isNonWorking, coldC, rainfallMm, windMph);
    // A logo that does not decode is left out rather than failing every weather report of the company.
    const std::optional<QImage> logo = actions::resolveActionLogo(titleDefaults);

    // A blank company name falls back to the product name, so the header is never left without
    // one.
    const QString companyName = titleDefaults.companyName.trimmed().isEmpty() ? QStringLiteral("Corvane") : titleDefaults.companyName.trimmed();
    // Read once and captured by the header, so every page carries the same issue date even if
    // midnight passes during the build.
    const QDate issued = Clock::instance().today();
    const QString sourceLine = sources.isEmpty() ? QStringLiteral("Weather data source not recorded")
                                                 : QStringLiteral("Weather data sources: ") + sources.join(QStringLiteral(", "));

    FlowSection section;
    section.format = PageFormat::a4().portrait().withMargins(34, 34, 34, 38);
    // Both callbacks copy what they need, because they are called by the layout for its pages.
    // Only the footer uses the page information, for its numbering.
    section.header = [logo, companyName, issued](const PageInfo&) { return weatherPdfHeader(logo, companyName, issued); };
    section.headerGap = 18;
    section.footer = [sourceLine](const PageInfo& page) { return weatherPdfFooter(sourceLine, page); };

    // Refers into section, so everything must be added before section is moved into the document
    // below.
    Nodes& body = section.body;
    body.push_back(pdf::text(project.projectName, weatherPdfStyle(24, kWeatherPdfInk, true)));
    // The gap belongs to the address: a blank one leaves out both, and no hole remains under the
    // project name.
    if (const QString address = project.siteAddress.value_or(QString()).trimmed(); !address.isEmpty()) {
        body.push_back(spacer(5));
        body.push_back(pdf::text(address, weatherPdfStyle(10, kWeatherPdfSlate)));
    }
    if (const QString jobAndClient = weatherPdfJobAndClient(project); !jobAndClient.isEmpty()) {
        body.push_back(spacer(5));
        body.push_back(pdf::text(jobAndClient, weatherPdfStyle(9, kWeatherPdfSlate)));
    }
    body.push_back(spacer(14));
    const QString notRecorded = QStringLiteral("Not recorded");
    // First row of tiles: the period and the limits the report was asked for, independent of the
    // records.
    body.push_back(weatherPdfTileRow({
        weatherPdfMetric(QStringLiteral("Selected period"),
                         weatherLongDate(start.date()) + QStringLiteral(" - ") + weatherLongDate(end.date()), kWeatherPdfPeriod),
        weatherPdfMetric(QStringLiteral("Rainfall threshold"), text::fixedDecimalText(rainfallMm, 1) + QStringLiteral(" mm"),
                         kWeatherPdfAmber),
        weatherPdfMetric(QStringLiteral("Wind review threshold"), text::fixedDecimalText(windMph, 0) + QStringLiteral(" mph"),
                         kWeatherPdfAmber),
        weatherPdfMetric(QStringLiteral("Cold-weather threshold"), text::fixedDecimalText(coldC, 0) + QStringLiteral(" C or below"),
                         kWeatherPdfBlue),
    }));
    body.push_back(spacer(10));
    // Second row: what was recorded. Coverage is green only when there are as many rows as days in
    // the period; 5 of 7 days is amber.
    body.push_back(weatherPdfTileRow({
        weatherPdfMetric(QStringLiteral("Weather record coverage"), QStringLiteral("%1 of %2 days").arg(rows.size()).arg(periodDays),
                         rows.size() == periodDays ? kWeatherPdfGreen : kWeatherPdfAmber),
        weatherPdfMetric(QStringLiteral("Total recorded rainfall"), text::fixedDecimalText(totalRainfall, 1) + QStringLiteral(" mm"),
                         kWeatherPdfBlue),
        weatherPdfMetric(QStringLiteral("Lowest recorded temperature"),
                         lowest ? text::fixedDecimalText(*lowest, 1) + QStringLiteral(" C") : notRecorded, kWeatherPdfBlue),
        weatherPdfMetric(QStringLiteral("Peak recorded wind / gust"),
                         peakWind ? text::fixedDecimalText(*peakWind, 1) + QStringLiteral(" mph") : notRecorded, kWeatherPdfBlue),
    }));
    body.push_back(spacer(10));
    // Third row: the tallies of working days, green at zero and red from one upwards.
    body.push_back(weatherPdfTileRow({
        weatherPdfMetric(QStringLiteral("Rainfall threshold days"), QString::number(rainfallDays), weatherPdfCountColour(rainfallDays)),
        weatherPdfMetric(QStringLiteral("Wind threshold days"), QString::number(windDays), weatherPdfCountColour(windDays)),
        weatherPdfMetric(QStringLiteral("Cold/frost threshold days"), QString::number(coldDays), weatherPdfCountColour(coldDays)),
        weatherPdfMetric(QStringLiteral("Total days highlighted red"), QString::number(highlighted), weatherPdfCountColour(highlighted)),
    }));
    body.push_back(spacer(18));
    // Without rows a message box takes the place of a table that would have headings only; the
    // tiles above and the closing note are still printed.
    if (rows.isEmpty()) {
        body.push_back(box(pdf::text(QStringLiteral("No weather records are available for the selected dates."), weatherPdfStyle(10, kWeatherPdfSlate)),
                           BoxStyle{.fill = kWeatherPdfPanel, .padding = QMarginsF(18, 18, 18, 18)}));
    } else {
        body.push_back(weatherPdfTable(rows, {coldC, rainfallMm, windMph}, calendar));
    }
    body.push_back(spacer(12));
    body.push_back(pdf::text(weatherPdfClosingNote(rows.size(), periodDays), weatherPdfStyle(7.5, kWeatherPdfMuted)));

    Document document(kWeatherPdfTitle);
    document.addSection(std::move(section));
    return document.build(corvanePdfTheme());
}

} // namespace corvane::reports
