/*
 * Shows the weather report sheet and carries out its three jobs: choosing dates, importing weather
 * and issuing the PDF. The builders create the widgets once; afterwards refresh() redraws
 * everything from the member state, so each job changes the state first and then calls refresh().
 * Saved days are loaded for the whole project and filtered to the chosen period when needed. The
 * jobs are coroutines that may outlive the sheet, so after each wait they check that it still
 * exists and is open before touching a member.
 */
#include "features/reports/presentation/weather_report_sheet.h"

#include "core/async/tasks.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/text/number_text.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/readable_ink.h"
#include "core/time/clock.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/project_weather/data/project_weather_providers.h"
#include "features/project_weather/data/project_weather_repository.h"
#include "features/reports/data/weather_report_pdf_service.h"
#include "features/reports/domain/weather_report_rows.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_date_range_picker.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace corvane::reports {

namespace {

const QString kWeatherReportTitle = QStringLiteral("Weather and Rainfall Report");
const QColor kWeatherCardPurple(0x6C, 0x63, 0xFF);
const QColor kWeatherCardGreen(0x16, 0xA3, 0x4A);
const QColor kWeatherCardAmber(0xF5, 0x9E, 0x0B);
const QColor kWeatherCardBlue(0x02, 0x84, 0xC7);
const QColor kWeatherCardRed(0xDC, 0x26, 0x26);

// Adds a plain "s" for every count but one: 0 gives "0 wind days", 1 gives "1 wind day". It suits
// only words with a regular plural.
QString weatherPlural(qsizetype count, const QString& singular) {
    return QString::number(count) + u' ' + singular + (count == 1 ? QString() : QStringLiteral("s"));
}

// The bytes are a by-value parameter, so the coroutine holds its own copy. Making the layout
// lambda itself a coroutine would tie the bytes to the lambda's captures, which can be gone by the
// time the task resumes.
QCoro::Task<QByteArray> weatherPdfLayoutOf(QByteArray bytes) {
    co_return bytes;
}

QString weatherErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// For the blue card colour and an alpha of 0.10 this gives "rgba(2, 132, 199, 0.1)".
QString weatherCardRgba(const QColor& colour, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

// The drop is two mirrored curves, right side down and left side back up, with points given as
// shares of the side. At 26 px the tip lies at (13, 2.6) and the bottom at (13, 23.4).
QPixmap waterDropPixmap(const QColor& colour, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap has undefined contents, so it is cleared before the drop is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath drop;
    const double w = side;
    drop.moveTo(w / 2, w * 0.1);
    drop.cubicTo(w * 0.85, w * 0.5, w * 0.8, w * 0.9, w / 2, w * 0.9);
    drop.cubicTo(w * 0.2, w * 0.9, w * 0.15, w * 0.5, w / 2, w * 0.1);
    painter.fillPath(drop, colour);
    return pixmap;
}

// One summary card: its label in capitals, the value large and bold, an optional link below.
QFrame* weatherSummaryCard(const QString& label, const QString& value, const QColor& colour, QWidget* parent,
                           const QString& actionText = {}, std::function<void()> action = {}) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("weatherSummaryCard"));
    card->setProperty("label", label);
    // Kept as text such as "#0284C7", which lets the card's colour be read without parsing its
    // style sheet.
    card->setProperty("tint", colour.name(QColor::HexRgb).toUpper());
    card->setFixedWidth(250);
    card->setMinimumHeight(104);
    card->setStyleSheet(QStringLiteral("QFrame#weatherSummaryCard { background-color: %1; border: 1px solid %2; border-radius: 18px; }")
                            .arg(weatherCardRgba(colour, 0.10), weatherCardRgba(colour, 0.35)));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    auto* caption = new QLabel(label.toUpper(), card);
    caption->setObjectName(QStringLiteral("weatherSummaryCardLabel"));
    // The caption's ink is worked out against the same 10 percent tint that fills the card, so the
    // two values of 0.10 have to change together.
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 800; letter-spacing: 1px;").arg(readableInk(colour.darker(140), tintOver(colour, 0.10), 5.5).name()));
    layout->addWidget(caption);
    auto* shown = new QLabel(value, card);
    shown->setObjectName(QStringLiteral("weatherSummaryCardValue"));
    shown->setWordWrap(true);
    shown->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 22px; font-weight: 800;"));
    layout->addWidget(shown);
    // An empty function means a card without a link; actionText on its own adds nothing.
    if (action) {
        auto* link = new QPushButton(actionText.isEmpty() ? QStringLiteral("Change") : actionText, card);
        link->setObjectName(QStringLiteral("weatherSummaryCardAction"));
        link->setProperty("buttonKind", QStringLiteral("text"));
        link->setCursor(Qt::PointingHandCursor);
        // The card is the context of the connection, so the action can no longer run once
        // refreshCards() has had the card deleted.
        QObject::connect(link, &QPushButton::clicked, card, std::move(action));
        layout->addWidget(link, 0, Qt::AlignLeft);
    }
    // Takes up the spare room of the minimum height, keeping the texts at the top of a short card.
    layout->addStretch();
    return card;
}

QPushButton* weatherActionButton(const char* name, const QString& text, const QString& glyph, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    button->setIcon(glyphIcon(glyph, QColor(0x6C, 0x63, 0xFF)));
    // setBusy() removes the icon while a job runs and draws it again from this property, so a
    // button without it would come back with no glyph.
    button->setProperty("idleGlyph", glyph);
    return button;
}

} // namespace

// The period is worked out from m_inputs, not from the inputs parameter, which has been moved from
// by then. Members are initialised in the order the class declares them, whatever the order
// written here, so m_inputs must be declared before m_range.
WeatherReportSheet::WeatherReportSheet(QWidget* context, std::shared_ptr<project_weather::ProjectWeatherRepository> repository,
                                       WeatherReportSheetInputs inputs)
    : CorvaneModalSheet(context, CorvaneModalSheetOptions{.heightShare = 0.92, .dragRange = CorvaneSheetDragRange{0.62, 0.98}}),
      m_repository(std::move(repository)),
      m_inputs(std::move(inputs)),
      m_range(weatherReportDefaultPeriod(m_inputs.project, Clock::instance().today())) {
    setObjectName(QStringLiteral("weatherReportSheet"));
    CorvaneTheme::apply(this, CorvaneTheme::light());
    setHeader(buildHeading());
    setContent(buildContent());
    setFooter(buildActionBar());
    // Needs the widgets of both buildContent() and buildActionBar(), so it comes after the
    // builders. It gives the sheet its first state before the saved days are asked for.
    refresh();
    fireAndForget(load());
}

// Filters the loaded days afresh at each call, so a change of m_range takes effect without another
// load.
QList<project_weather::ProjectWeatherDay> WeatherReportSheet::selectedDays() const {
    return weatherReportRows(m_loadedDays, DateTime::fromDate(m_range.start), DateTime::fromDate(m_range.end), m_inputs.project.id);
}

// Counts the days of the period itself, whether or not they have a record. The coverage card
// compares this with the number of rows.
int WeatherReportSheet::selectedPeriodDayCount() const {
    return weatherInclusiveDayCount(DateTime::fromDate(m_range.start), DateTime::fromDate(m_range.end));
}

bool WeatherReportSheet::nonWorking(const DateTime& date) const { return m_inputs.calendar.isNonWorkingDay(date); }

QWidget* WeatherReportSheet::buildHeading() {
    auto* heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("weatherReportHeading"));
    auto* layout = new QHBoxLayout(heading);
    layout->setContentsMargins(24, 4, 16, 12);
    layout->setSpacing(14);
    auto* badge = new QLabel(heading);
    badge->setObjectName(QStringLiteral("weatherReportBadge"));
    badge->setFixedSize(48, 48);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(waterDropPixmap(Qt::white, 26));
    badge->setStyleSheet(QStringLiteral("background-color: #0284C7; border-radius: 14px;"));
    layout->addWidget(badge);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = new QLabel(kWeatherReportTitle, heading);
    title->setObjectName(QStringLiteral("weatherReportTitle"));
    title->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 22px; font-weight: 800;"));
    auto* subtitle = new QLabel(QStringLiteral("Review a date range, threshold exceedances and the branded PDF."), heading);
    subtitle->setObjectName(QStringLiteral("weatherReportSubtitle"));
    subtitle->setStyleSheet(QStringLiteral("color: #475569;"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    auto* close = new QPushButton(QStringLiteral("\u2715"), heading);
    close->setObjectName(QStringLiteral("weatherReportClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setProperty("buttonKind", QStringLiteral("text"));
    // Closing this way rejects the dialog. The one place in this class that accepts it is the end
    // of openPdf().
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignTop);
    return heading;
}

QWidget* WeatherReportSheet::buildContent() {
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("weatherReportContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 0, 24, 16);
    layout->setSpacing(16);

    auto* cards = new QWidget(content);
    cards->setObjectName(QStringLiteral("weatherSummaryCards"));
    // The layout is kept as a member because refreshCards() empties and refills it, and finds the
    // parent for new cards through it.
    m_cards = new FlowLayout(cards, 12);
    layout->addWidget(cards);

    m_banner = new QLabel(content);
    m_banner->setObjectName(QStringLiteral("weatherReportBanner"));
    m_banner->setWordWrap(true);
    m_banner->setStyleSheet(QStringLiteral("background-color: #FEE2E2; color: #991B1B; border: 1px solid #FCA5A5; border-radius: 12px;"
                                           " padding: 12px; font-weight: 600;"));
    layout->addWidget(m_banner);

    // Holds three pages, for loading, table and empty state, of which refresh() shows one at a
    // time.
    m_body = new QStackedWidget(content);
    m_body->setObjectName(QStringLiteral("weatherReportBody"));
    m_loadingPage = new QWidget(m_body);
    auto* loadingLayout = new QHBoxLayout(m_loadingPage);
    loadingLayout->addWidget(new ProgressRing(kWeatherCardPurple, m_loadingPage), 0, Qt::AlignCenter);
    m_loadingPage->setObjectName(QStringLiteral("weatherReportLoading"));
    m_body->addWidget(m_loadingPage);

    m_tablePage = new QWidget(m_body);
    auto* tableLayout = new QVBoxLayout(m_tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    // The model belongs to the sheet and the view to its page. The calendar and thresholds are
    // handed over once here, so later changes to m_inputs would not reach the table.
    m_tableModel = new WeatherDayTableModel(m_inputs.calendar, m_inputs.thresholds, this);
    tableLayout->addWidget(createWeatherDayTableView(m_tableModel, m_tablePage));
    m_body->addWidget(m_tablePage);

    m_emptyPage = new QFrame(m_body);
    m_emptyPage->setObjectName(QStringLiteral("weatherReportEmptyState"));
    m_emptyPage->setStyleSheet(QStringLiteral("QFrame#weatherReportEmptyState { background-color: #F8FAFC; border: 1px dashed #CBD5E1;"
                                              " border-radius: 18px; }"));
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(24, 24, 24, 24);
    emptyLayout->setSpacing(8);
    auto* picture = new QLabel(m_emptyPage);
    picture->setObjectName(QStringLiteral("weatherReportEmptyPicture"));
    picture->setPixmap(glyphPixmap(QStringLiteral("\u2601"), QColor(0x94, 0xA3, 0xB8), 44));
    emptyLayout->addWidget(picture, 0, Qt::AlignHCenter);
    auto* emptyTitle = new QLabel(QStringLiteral("No weather records are saved for these dates."), m_emptyPage);
    emptyTitle->setObjectName(QStringLiteral("weatherReportEmptyTitle"));
    emptyTitle->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 16px; font-weight: 800;"));
    emptyLayout->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    auto* emptyText = new QLabel(QStringLiteral("Refresh from the project site address or select another date range."), m_emptyPage);
    emptyText->setObjectName(QStringLiteral("weatherReportEmptyText"));
    emptyText->setStyleSheet(QStringLiteral("color: #475569;"));
    emptyLayout->addWidget(emptyText, 0, Qt::AlignHCenter);
    auto* emptyRefresh = new QPushButton(QStringLiteral("Refresh weather"), m_emptyPage);
    emptyRefresh->setObjectName(QStringLiteral("weatherReportEmptyRefresh"));
    emptyRefresh->setProperty("buttonKind", QStringLiteral("outlined"));
    // This button is not disabled during an import as the one in the action bar is. A second click
    // is stopped by the m_importing test in importWeather().
    connect(emptyRefresh, &QPushButton::clicked, this, [this] { fireAndForget(importWeather()); });
    emptyLayout->addWidget(emptyRefresh, 0, Qt::AlignHCenter);
    m_body->addWidget(m_emptyPage);
    layout->addWidget(m_body);

    m_sentence = new QLabel(content);
    m_sentence->setObjectName(QStringLiteral("weatherReportSentence"));
    m_sentence->setWordWrap(true);
    m_sentence->setStyleSheet(QStringLiteral("color: #334155;"));
    layout->addWidget(m_sentence);
    auto* note = new QLabel(QStringLiteral("Weather evidence is limited to the project Start on Site through Handover period. The calendar "
                                           "can narrow that lifecycle period when a shorter report is required."),
                            content);
    note->setObjectName(QStringLiteral("weatherReportNote"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    layout->addWidget(note);
    layout->addStretch();
    return content;
}

QWidget* WeatherReportSheet::buildActionBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("weatherReportActions"));
    bar->setStyleSheet(QStringLiteral("QFrame#weatherReportActions { border-top: 1px solid #E2E8F0; }"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(24, 12, 24, 16);
    layout->setSpacing(10);
    layout->addStretch();
    m_selectDates = weatherActionButton("weatherSelectDates", QStringLiteral("Select dates"), QStringLiteral("\u25A6"), "outlined", bar);
    m_refresh = weatherActionButton("weatherRefresh", QStringLiteral("Refresh weather"), QStringLiteral("\u21BB"), "outlined", bar);
    m_openPdf = weatherActionButton("weatherOpenPdf", QStringLiteral("Open branded PDF"), QStringLiteral("\u2630"), "filled", bar);
    // Replaces the purple icon from weatherActionButton() with a white one, as this is the filled
    // button. setBusy() makes the same choice when it restores the icon.
    m_openPdf->setIcon(glyphIcon(QStringLiteral("\u2630"), Qt::white));
    m_refreshRing = new ProgressRing(kWeatherCardPurple, m_refresh);
    m_pdfRing = new ProgressRing(Qt::white, m_openPdf);
    // The rings are children of their buttons but in no layout, so they are sized and placed by
    // hand over the spot of the icon. They stay hidden until setBusy() shows them.
    for (ProgressRing* ring : {m_refreshRing, m_pdfRing}) {
        ring->setFixedSize(16, 16);
        ring->move(12, 10);
        ring->hide();
    }
    connect(m_selectDates, &QPushButton::clicked, this, [this] { fireAndForget(chooseDates()); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { fireAndForget(importWeather()); });
    connect(m_openPdf, &QPushButton::clicked, this, [this] { fireAndForget(openPdf()); });
    layout->addWidget(m_selectDates);
    layout->addWidget(m_refresh);
    layout->addWidget(m_openPdf);
    return bar;
}

// Switches text, ring and icon together. Whether the button can be clicked is not decided here;
// refresh() sets that separately.
void WeatherReportSheet::setBusy(QPushButton* button, ProgressRing* ring, bool busy, const QString& idleText, const QString& busyText) {
    button->setText(busy ? busyText : idleText);
    // The ring stands where the icon was.
    ring->setVisible(busy);
    if (busy) {
        button->setIcon(QIcon());
    } else {
        // Must match the colours used when the buttons were built, or the icon would change colour
        // after its first busy spell.
        const QColor colour = button == m_openPdf ? QColor(Qt::white) : QColor(0x6C, 0x63, 0xFF);
        button->setIcon(glyphIcon(button->property("idleGlyph").toString(), colour));
    }
}

// Builds a text such as "1 rainfall day, 0 wind days and 2 cold/frost days reached a project
// threshold." The three counts are made separately over the same rows, so they need not add up to
// the number on the highlighted card.
QString WeatherReportSheet::thresholdSentence(const QList<project_weather::ProjectWeatherDay>& rows) const {
    // Hands the working calendar to the counting functions, which take the non-working test as an
    // argument.
    const auto isNonWorking = [this](const DateTime& date) { return nonWorking(date); };
    const WeatherThresholds& limits = m_inputs.thresholds;
    const QStringList sources = weatherSourceNames(rows);
    return weatherPlural(weatherRainfallExceedanceCount(rows, isNonWorking, limits.rainfallMm), QStringLiteral("rainfall day")) +
           QStringLiteral(", ") + weatherPlural(weatherWindExceedanceCount(rows, isNonWorking, limits.windMph), QStringLiteral("wind day")) +
           QStringLiteral(" and ") + weatherPlural(weatherColdExceedanceCount(rows, isNonWorking, limits.coldC), QStringLiteral("cold/frost day")) +
           QStringLiteral(" reached a project threshold. Weather data sources: ") +
           (sources.isEmpty() ? QStringLiteral("Source not recorded") : sources.join(QStringLiteral(", "))) +
           QStringLiteral(". Warnings require review against actual site conditions, the risk assessment, specification and "
                          "manufacturer limits.");
}

// Replaces the whole set of cards instead of updating them, since values, colours and the link's
// action are fixed when a card is made.
void WeatherReportSheet::refreshCards(const QList<project_weather::ProjectWeatherDay>& rows) {
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, so a card still handling a click is not
            // destroyed under it. Hiding it first keeps the old card from showing beside its
            // replacement until then.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the item over to the caller. Deleting it frees the layout entry only, not
        // the widget.
        delete item;
    }
    QWidget* parent = m_cards->parentWidget();
    const WeatherThresholds& limits = m_inputs.thresholds;
    const auto isNonWorking = [this](const DateTime& date) { return nonWorking(date); };
    const int highlighted = weatherHighlightedDayCount(rows, isNonWorking, limits.coldC, limits.rainfallMm, limits.windMph);
    const int periodDays = selectedPeriodDayCount();
    m_cards->addWidget(weatherSummaryCard(QStringLiteral("Selected dates"),
                                          weatherLongDate(m_range.start) + QStringLiteral(" – ") + weatherLongDate(m_range.end),
                                          kWeatherCardPurple, parent, QStringLiteral("Change dates"),
                                          [this] { fireAndForget(chooseDates()); }));
    // Green needs a row count equal to the days of the period: 7 of 7 is green, 5 of 7 is amber.
    m_cards->addWidget(weatherSummaryCard(QStringLiteral("Weather record coverage"), QStringLiteral("%1 of %2 days").arg(rows.size()).arg(periodDays),
                                          rows.size() == periodDays ? kWeatherCardGreen : kWeatherCardAmber, parent));
    m_cards->addWidget(weatherSummaryCard(QStringLiteral("Total recorded rainfall"),
                                          text::fixedDecimalText(weatherTotalRainfall(rows), 1) + QStringLiteral(" mm"), kWeatherCardBlue, parent));
    m_cards->addWidget(weatherSummaryCard(QStringLiteral("Project rainfall threshold"),
                                          text::fixedDecimalText(limits.rainfallMm, 1) + QStringLiteral(" mm"), kWeatherCardAmber, parent));
    // Wind and cold limits are shown without decimals, rainfall with one, so a wind limit of 23
    // reads "23 mph" and a rainfall limit of 3 reads "3.0 mm".
    m_cards->addWidget(weatherSummaryCard(QStringLiteral("Wind review threshold"),
                                          text::fixedDecimalText(limits.windMph, 0) + QStringLiteral(" mph"), kWeatherCardAmber, parent));
    m_cards->addWidget(weatherSummaryCard(QStringLiteral("Cold-weather threshold"),
                                          text::fixedDecimalText(limits.coldC, 0) + QStringLiteral("°C or below"), kWeatherCardBlue, parent));
    m_cards->addWidget(weatherSummaryCard(QStringLiteral("Days highlighted red"), QString::number(highlighted),
                                          highlighted > 0 ? kWeatherCardRed : kWeatherCardGreen, parent));
    // Cards replacing others on an open sheet show at once, placed with all of their row.
    for (int index = 0; index < m_cards->count(); ++index) {
        m_cards->itemAt(index)->widget()->show();
    }
}

// Changes no state of its own beyond the widgets, so it can be called again at will once they are
// built. The rows are taken once and given to cards, table and sentence, which keeps the three in
// agreement.
void WeatherReportSheet::refresh() {
    const QList<project_weather::ProjectWeatherDay> rows = selectedDays();
    refreshCards(rows);
    m_banner->setText(m_errorText.value_or(QString()));
    m_banner->setVisible(m_errorText.has_value());
    m_tableModel->setRows(rows);
    // Loading is tested before emptiness. Otherwise the sheet would say that no records are saved
    // before it had looked.
    m_body->setCurrentWidget(m_loading ? m_loadingPage : rows.isEmpty() ? m_emptyPage : m_tablePage);
    m_sentence->setText(thresholdSentence(rows));
    // Both buttons rest during an import, which works on the dates that were selected when it
    // began.
    m_selectDates->setEnabled(!m_importing);
    m_refresh->setEnabled(!m_importing);
    setBusy(m_refresh, m_refreshRing, m_importing, QStringLiteral("Refresh weather"), QStringLiteral("Refreshing..."));
    // A PDF made before the first load has ended would be built from an empty list, so the button
    // waits for it.
    m_openPdf->setEnabled(!m_creatingPdf && !m_loading);
    setBusy(m_openPdf, m_pdfRing, m_creatingPdf, QStringLiteral("Open branded PDF"), QStringLiteral("Creating PDF..."));
}

// Reads all saved days of the project. It does not set m_loading to true, so a reload after an
// import leaves the present table in view until the new rows arrive.
QCoro::Task<void> WeatherReportSheet::load() {
    QPointer<WeatherReportSheet> self(this);
    // The coroutine holds its own share of the repository and its own project id, so neither
    // depends on the sheet while the list is awaited.
    const std::shared_ptr<project_weather::ProjectWeatherRepository> repository = m_repository;
    const QString projectId = m_inputs.project.id;
    std::optional<QString> failure;
    // Tells a failed load, which leaves this unset, from a successful one that found no days.
    std::optional<QList<project_weather::ProjectWeatherDay>> days;
    try {
        days = co_await repository->list(projectId);
    } catch (const std::exception& error) {
        failure = QStringLiteral("Weather records could not be loaded. ") + weatherErrorText(error);
    }
    // The sheet may have been closed or destroyed during the wait, so no member may be touched
    // before this test.
    if (!self || !self->isOpen()) {
        co_return;
    }
    // After a failure the days loaded earlier stay, and the banner appears above them.
    if (days) {
        m_loadedDays = *days;
    }
    // A success leaves failure unset, so this line also clears an older message.
    m_errorText = failure;
    m_loading = false;
    refresh();
}

// Changes the period only. The loaded days already cover the whole project, so a refresh is enough
// and nothing is fetched.
QCoro::Task<void> WeatherReportSheet::chooseDates() {
    QPointer<WeatherReportSheet> self(this);
    // Worked out at each click, so the selectable dates follow today's date on a sheet that has
    // been left open.
    const WeatherReportPeriod bounds = weatherReportSelectableDates(m_inputs.project, Clock::instance().today());
    CorvaneDateRangePickerOptions options{.firstDate = bounds.start,
                                          .lastDate = bounds.end,
                                          .initialRange = CorvaneDateRange{m_range.start, m_range.end},
                                          .helpText = QStringLiteral("Select weather report dates"),
                                          .confirmText = QStringLiteral("Use dates")};
    QCoro::Task<std::optional<CorvaneDateRange>> picking = showCorvaneDateRangePicker(this, std::move(options));
    const std::optional<CorvaneDateRange> picked = co_await std::move(picking);
    // A cancelled picker returns nothing and leaves the period as it was.
    if (!picked || !self || !self->isOpen()) {
        co_return;
    }
    m_range = WeatherReportPeriod{picked->start, picked->end};
    refresh();
}

// Fetches weather for the selected period into the repository, then reloads the list, because the
// import returns a count and a source name but no days.
QCoro::Task<void> WeatherReportSheet::importWeather() {
    if (m_importing) {
        co_return;
    }
    // A null address and one made of blanks are treated alike, and the busy state is not entered
    // for either.
    if (m_inputs.project.siteAddress.value_or(QString()).trimmed().isEmpty()) {
        showCorvaneSnackBar(this, QStringLiteral("Add the project site address before importing weather data."));
        co_return;
    }
    QPointer<WeatherReportSheet> self(this);
    // Set before the first wait, so that a further click finds the flag and returns. The old error
    // is dropped at the same time, which hides the banner during the new attempt.
    m_importing = true;
    m_errorText.reset();
    refresh();
    const std::shared_ptr<project_weather::ProjectWeatherRepository> repository = m_repository;
    const QString projectId = m_inputs.project.id;
    // The period is copied before waiting, so the request keeps its dates whatever happens to
    // m_range.
    const DateTime from = DateTime::fromDate(m_range.start);
    const DateTime to = DateTime::fromDate(m_range.end);
    std::optional<QString> failure;
    try {
        const project_weather::WeatherImportResult result = co_await repository->importFromProjectAddress(projectId, from, to);
        if (!self || !self->isOpen()) {
            co_return;
        }
        // load() catches its own errors and puts them in m_errorText, so they do not reach the
        // handler below. It also refreshes while m_importing is still true, which keeps the button
        // busy until the end of this method.
        co_await load();
        // Tested again because the sheet may have closed during the reload; load() then returns
        // quietly without saying so.
        if (!self || !self->isOpen()) {
            co_return;
        }
        showCorvaneSnackBar(this, weatherPlural(result.imported, QStringLiteral("weather day")) + QStringLiteral(" refreshed from ") +
                                      result.sourceName + QStringLiteral("."));
    } catch (const std::exception& error) {
        failure = QStringLiteral("Weather could not be refreshed. Check that the weather service is configured. ") + weatherErrorText(error);
    }
    if (!self || !self->isOpen()) {
        co_return;
    }
    // Assigned only when set, because load() may have left a message of its own in m_errorText,
    // and an empty failure would wipe it.
    if (failure) {
        m_errorText = failure;
    }
    m_importing = false;
    refresh();
}

// Builds the PDF, records it in the register, shows the preview and then closes the sheet. A
// failure on the way keeps the sheet open for another try.
QCoro::Task<void> WeatherReportSheet::openPdf() {
    if (m_creatingPdf) {
        co_return;
    }
    QPointer<WeatherReportSheet> self(this);
    m_creatingPdf = true;
    refresh();
    const WeatherReportSheetInputs inputs = m_inputs;
    const WeatherReportPeriod period = m_range;
    std::optional<QString> failure;
    try {
        const DateTime start = DateTime::fromDate(period.start);
        const DateTime end = DateTime::fromDate(period.end);
        const WeatherThresholds& limits = inputs.thresholds;
        // selectedDays() reads m_range directly. Nothing has been awaited since period was copied
        // from it, so the rows, the file name and the register entry describe the same dates. A
        // wait placed in between could let them drift apart.
        const QByteArray bytes = WeatherReportPdfService::build(start, end, inputs.titleDefaults, inputs.project, selectedDays(),
                                                                limits.coldC, limits.rainfallMm, limits.windMph, inputs.calendar);
        issued_documents::PdfReportExport issue{
            .bytes = bytes,
            .fileName = weatherReportFileName(inputs.project.projectName, period),
            .issuedTo = inputs.project.clientName,
            .projectId = inputs.project.id,
            .reference =
                weatherShortDate(period.start) + QStringLiteral(" - ") + weatherShortDate(period.end),
            .reportType = kWeatherReportTitle,
            .title = kWeatherReportTitle,
            .workspaceId = inputs.project.workspaceId,
            .issuedBy = inputs.titleDefaults.companyName,
            .periodStart = start,
            .periodEnd = end};
        // The entry is recorded before the preview opens, so it exists however the preview ends.
        // The issue is moved away, while bytes remains for the preview.
        QCoro::Task<std::optional<QString>> registering =
            issued_documents::recordPdfReportExportTelling(std::move(issue));
        const std::optional<QString> notice = co_await std::move(registering);
        if (!self || !self->isOpen()) {
            co_return;
        }
        // The page format asked for is ignored, because the document is already laid out. What is
        // previewed is the same data that was registered.
        const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) { return weatherPdfLayoutOf(bytes); };
        QCoro::Task<bool> previewing = PdfOutput::layoutPdf(layout);
        // The result of the preview is not used: the sheet closes either way, and only an
        // exception leads to the failure text.
        co_await std::move(previewing);
        if (!self || !self->isOpen()) {
            co_return;
        }
        // The sheet closes now, so a word about the register goes to the screen it was opened from.
        const QPointer<QWidget> opener = parentWidget();
        // The opener was fetched first because the sheet may not outlast its closing. From here on
        // no member is used, and m_creatingPdf stays set since a closed sheet needs no button
        // again.
        accept();
        if (notice && opener) {
            showCorvaneSnackBar(opener.data(), *notice);
        }
        co_return;
    } catch (const std::exception& error) {
        failure = QStringLiteral("The weather PDF could not be created. ") + weatherErrorText(error);
    }
    if (!self || !self->isOpen()) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(this, *failure);
    }
    // Reached after a failure only, as success has already returned. It makes the button usable
    // again.
    m_creatingPdf = false;
    refresh();
}

QCoro::Task<bool> showWeatherReportSheet(QWidget* context, ProviderContainer& container, programme::ProgrammeTitleDefaults titleDefaults,
                                         projects::Project project, programme::ProgrammeWorkingCalendar calendar, double coldC,
                                         double rainfallMm, double windMph) {
    // The three limits fill WeatherThresholds by position, in the order cold, rainfall, wind. All
    // are doubles, so a swapped pair would still compile. The container is a reference and is read
    // before the first wait, so the sheet itself does not keep it.
    auto* sheet = new WeatherReportSheet(context, container.read(project_weather::projectWeatherRepositoryProvider),
                                         WeatherReportSheetInputs{.project = std::move(project),
                                                                  .titleDefaults = std::move(titleDefaults),
                                                                  .thresholds = {coldC, rainfallMm, windMph},
                                                                  .calendar = std::move(calendar)});
    // Waits until the sheet closes. openWeatherReport() uses the result to decide whether the
    // register is read again.
    const bool issued = co_await openCorvaneModalSheet(sheet);
    co_return issued;
}

} // namespace corvane::reports
