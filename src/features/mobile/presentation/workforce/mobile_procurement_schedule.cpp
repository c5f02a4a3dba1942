/*
 * Shows a project's procurement packages in a scrolling list, with today's planned trades, order
 * counts, a search and a filter for outstanding orders. Data comes in through refresh(), which the
 * constructor, sync pulses, a changed reload signal, the buttons and a pull at the top lead to; it
 * stores data or an error and calls redraw(). redraw() rebuilds the content from the stored data,
 * error, filters and expanded cards, so filtering and expanding need no load. Loading and opening
 * a contact are coroutines that can outlast the widget, so they check that it still exists before
 * using it.
 */
#include "features/mobile/presentation/workforce/mobile_procurement_schedule.h"

#include "core/async/timeout.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/commercial/procurement/procurement_schedule.h"
#include "features/mobile/data/procurement/mobile_procurement_load.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_tap_targets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <chrono>

namespace corvane::mobile {

using namespace std::chrono_literals;
using commercial::ProcurementQuoteStatus;
using commercial::ProcurementScheduleRow;

namespace {

const QString kProcurementText = QStringLiteral("color: #FFFFFF; background: transparent;");
const QString kProcurementMuted = QStringLiteral("color: rgba(255,255,255,0.62); background: transparent;");

// The name serves as both object name and style selector. Selecting by "#name" keeps the border
// and background on the card itself; a rule without a selector would also reach the labels inside
// it. The name must therefore be usable as a style sheet identifier.
QWidget* procurementCard(QWidget* parent, const QString& name) {
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: rgba(255,255,255,0.05); border: 1px solid rgba(255,255,255,0.12); "
                       "border-radius: 16px; }")
            .arg(name));
    return card;
}

// Text and background come from one colour, the background at 12 % opacity: kOrderedGreen gives
// "#4ade80" on rgba(74,222,128,0.12).
QLabel* procurementBadge(const QString& text, const QColor& colour, QWidget* parent) {
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(QStringLiteral("procurement-badge"));
    badge->setStyleSheet(
        QStringLiteral("color: %1; background: rgba(%2,%3,%4,0.12); border-radius: 8px; padding: 3px 8px; "
                       "font-size: 12px; font-weight: 800;")
            .arg(colour.name())
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue()));
    return badge;
}

// The green and amber are repeated as hex strings for the "Ordered" and "To order" figures in
// redraw(), and the amber again in the checked style of the outstanding button. Change them
// together to keep badges, figures and filter matching.
const QColor kOrderedGreen(0x4A, 0xDE, 0x80);
const QColor kToOrderAmber(0xFB, 0xBF, 0x24);
const QColor kSiteTeal(0x2D, 0xD4, 0xBF);

} // namespace

// Builds the lasting widgets, subscribes to sync pulses, then draws and loads once. The initial
// signal is only stored, since the constructor starts the first load itself; setReloadSignal()
// reacts to later changes.
MobileProcurementSchedule::MobileProcurementSchedule(ProviderContainer& container, QString projectId,
                                                     int reloadSignal, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_projectId(std::move(projectId))
    , m_reloadSignal(reloadSignal) {
    setObjectName(QStringLiteral("mobile-procurement"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* title = new QHBoxLayout;
    title->addWidget(createMobileSizedLabel(QStringLiteral("Procurement"), kProcurementText, 20, true, this),
                     1);
    auto* refreshButton = new QToolButton(this);
    refreshButton->setObjectName(QStringLiteral("procurement-refresh"));
    refreshButton->setText(QStringLiteral("⟳"));
    refreshButton->setToolTip(QStringLiteral("Refresh procurement"));
    refreshButton->setAccessibleName(QStringLiteral("Refresh procurement"));
    refreshButton->setStyleSheet(
        QStringLiteral("QToolButton { color: #FFFFFF; background: rgba(255,255,255,0.08); border: none; "
                       "border-radius: 16px; min-width: 32px; min-height: 32px; font-size: 16px; }"));
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    title->addWidget(refreshButton);
    layout->addLayout(title);
    m_subtitle = createMobileSizedLabel(QString(), kProcurementMuted, 13, false, this);
    m_subtitle->setObjectName(QStringLiteral("procurement-subtitle"));
    layout->addWidget(m_subtitle);
    // Sits in the outer layout above the scroll area, so rebuilding the list doesn't touch it.
    // pullToRefresh() shows it and the end of refresh() hides it.
    m_pullIndicator =
        createMobileSizedLabel(QStringLiteral("Refreshing…"), kProcurementMuted, 12, false, this);
    m_pullIndicator->setObjectName(QStringLiteral("procurement-pull-indicator"));
    m_pullIndicator->setAlignment(Qt::AlignCenter);
    m_pullIndicator->hide();
    layout->addWidget(m_pullIndicator);

    m_scroll = createMobileClearScroll(this);
    m_scroll->setObjectName(QStringLiteral("procurement-scroll"));
    // Wheel and mouse events of a scroll area arrive at its viewport, so the pull gesture is
    // watched there.
    m_scroll->viewport()->installEventFilter(this);
    // Only the fixed parts are built here; redraw() builds the list around them.
    QWidget* content = this;
    // These parts start as children of this widget, in no layout. The first redraw() moves them
    // into the scrolled content, and each later one carries them over to the next content.
    m_progress = new QProgressBar(content);
    m_progress->setObjectName(QStringLiteral("procurement-loading"));
    // An equal minimum and maximum of 0 makes QProgressBar show a busy animation instead of a
    // percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_errorBox = new QWidget(content);
    auto* errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(0, 0, 0, 0);
    m_errorText = createMobileSizedLabel(
        QString(), QStringLiteral("color: #FFC107; background: transparent;"), 13, true, m_errorBox);
    m_errorText->setObjectName(QStringLiteral("procurement-error"));
    errorRow->addWidget(m_errorText, 1);
    auto* retry = new QPushButton(QStringLiteral("Retry"), m_errorBox);
    retry->setObjectName(QStringLiteral("procurement-retry"));
    retry->setStyleSheet(QStringLiteral(
        "QPushButton { color: #0B1228; background: #FFC107; border: none; border-radius: 10px; "
        "padding: 6px 14px; font-weight: 800; min-height: 0; }"));
    connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
    errorRow->addWidget(retry);
    m_filters = new QWidget(content);
    auto* filters = new QVBoxLayout(m_filters);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(8);
    m_search = new QLineEdit(m_filters);
    m_search->setObjectName(QStringLiteral("procurement-search"));
    m_search->setPlaceholderText(QStringLiteral("Search trade, company or contact"));
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { color: #FFFFFF; background: rgba(255,255,255,0.06); border: 1px solid "
                       "rgba(255,255,255,0.16); border-radius: 12px; padding: 8px 12px; font-size: 14px; }"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The query is kept trimmed and in lower case for mobileProcurementRowShown(). Each text
        // change filters the data already in memory; nothing is loaded.
        m_query = text.trimmed().toLower();
        redraw();
    });
    filters->addWidget(m_search);
    m_outstanding = new QPushButton(QStringLiteral("Orders outstanding"), m_filters);
    m_outstanding->setObjectName(QStringLiteral("procurement-outstanding"));
    m_outstanding->setCheckable(true);
    m_outstanding->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgba(255,255,255,0.75); background: rgba(255,255,255,0.06); border: 1px solid "
        "rgba(255,255,255,0.14); "
        "border-radius: 12px; padding: 8px 12px; font-size: 13px; font-weight: 800; min-height: 0; }"
        "QPushButton:checked { color: #FFFFFF; background: rgba(251,191,36,0.22); border-color: #FBBF24; }"));
    connect(m_outstanding, &QPushButton::toggled, this, [this](bool on) {
        m_outstandingOnly = on;
        redraw();
    });
    filters->addWidget(m_outstanding, 0, Qt::AlignLeft);
    // Hidden until redraw() decides which of them fit the current state.
    m_progress->hide();
    m_errorBox->hide();
    m_filters->hide();
    layout->addWidget(m_scroll, 1);

    // The callback holds a guarded pointer, so a pulse that arrives after the widget is gone does
    // nothing.
    QPointer<MobileProcurementSchedule> self(this);
    m_pulse = m_container.listen(
        backgroundSyncPulseProvider,
        [self](const int&) {
            // Pulses are ignored while the widget is hidden, so background syncs don't start loads
            // for a list nobody sees.
            if (self && self->isVisible()) {
                self->refresh();
            }
        },
        false);
    // The order matters: redraw() first puts the busy bar on screen, as there is neither data nor
    // error yet, and refresh() then replaces it with a result. Both need the widgets created
    // above.
    redraw();
    refresh();
}

// Tells a refresh() still waiting for its load that the members are gone. The flag is shared, so
// it outlives this object for as long as such a coroutine holds a copy.
MobileProcurementSchedule::~MobileProcurementSchedule() {
    *m_alive = false;
}

// The number itself has no meaning here; only a change from the last one starts a load, so a
// parent can pass the same value again at no cost.
void MobileProcurementSchedule::setReloadSignal(int signal) {
    if (signal == m_reloadSignal) {
        return;
    }
    m_reloadSignal = signal;
    refresh();
}

// Loads the schedule, keeps either the data or an error, and redraws. Callers drop the returned
// task: a QCoro task starts at once and runs on to its end without being awaited. One load runs at
// a time, guarded by m_loading, which is set before the first suspension.
QCoro::Task<void> MobileProcurementSchedule::refresh() {
    if (m_loading) {
        co_return;
    }
    m_loading = true;
    ++m_refreshesRun;
    // Copied into the coroutine before it suspends. After the wait this object may be destroyed,
    // so the flag can't be read through the member then.
    const std::shared_ptr<bool> alive = m_alive;
    // A local copy lives in the coroutine frame, so the id stays valid for the load even if the
    // widget is destroyed meanwhile.
    const QString projectId = m_projectId;
    std::optional<MobileProcurementData> loaded;
    try {
        QCoro::Task<MobileProcurementData> loading = loadMobileProcurement(projectId);
        // The wait is limited to 8 s, so a load that hangs can't keep m_loading set and block
        // later refreshes.
        loaded = co_await withTimeout(std::move(loading), 8s, QStringLiteral("Procurement"));
    } catch (...) {
        // Any exception counts as a failed load; an empty optional carries that past the check
        // below.
        loaded.reset();
    }
    // Must come before any member is used, including m_loading, as the widget may have been
    // destroyed during the wait.
    if (!*alive) {
        co_return;
    }
    if (loaded) {
        m_data = *loaded;
        m_error.reset();
    } else {
        // m_data is left as it was, so after a failed reload the error box appears above the last
        // loaded list instead of replacing it.
        m_error = QStringLiteral("Could not refresh procurement. Pull down or tap Retry.");
    }
    // Cleared on success and failure alike, otherwise no further refresh could start.
    m_loading = false;
    m_pullIndicator->hide();
    redraw();
}

void MobileProcurementSchedule::pullToRefresh() {
    if (m_loading) {
        // One is running: the indicator ends at once.
        m_pullIndicator->hide();
        return;
    }
    // Shown before refresh() is called, because refresh() hides it when it ends; the other way
    // round, a load that finished without suspending would leave it on screen.
    m_pullIndicator->show();
    refresh();
}

// Recognises a pull from the viewport's events: a wheel turn upwards at the top, or a drag that
// starts at the top and moves down. It only observes; events go on to the base class, so normal
// scrolling and clicks still work.
bool MobileProcurementSchedule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport()) {
        const bool atTop = m_scroll->verticalScrollBar()->value() == m_scroll->verticalScrollBar()->minimum();
        switch (event->type()) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            if (atTop && wheel->angleDelta().y() > 0) {
                pullToRefresh();
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // -1 marks a press that began further down the list, so dragging from there never
            // counts as a pull, even if the list reaches the top on the way.
            m_dragStartY = atTop ? int(static_cast<QMouseEvent*>(event)->position().y()) : -1;
            m_pullArmed = true;
            break;
        case QEvent::MouseMove:
            // A press at y = 100 pulls once the pointer passes y = 160. Disarming then limits each
            // press to one pull, however far the drag goes on; the next press arms it again.
            if (m_dragStartY >= 0 && m_pullArmed &&
                static_cast<QMouseEvent*>(event)->position().y() - m_dragStartY > 60) {
                m_pullArmed = false;
                pullToRefresh();
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragStartY = -1;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Opens a phone or mail address in an external app and shows a message if that fails, throws or
// isn't done within 4 s.
void MobileProcurementSchedule::openContact(const QString& address) {
    QPointer<MobileProcurementSchedule> self(this);
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine frame, whereas captures would vanish with the temporary lambda at the first
    // suspension.
    [](QPointer<MobileProcurementSchedule> self, QString address) -> QCoro::Task<void> {
        bool opened = false;
        try {
            QCoro::Task<bool> opening = openExternalUrl(address);
            opened = co_await withTimeout(std::move(opening), 4s, QStringLiteral("Opening a contact"));
        } catch (...) {
            opened = false;
        }
        // The guarded pointer is null if the widget was destroyed during the wait; there is then
        // nowhere to show the message.
        if (!opened && self) {
            showCorvaneSnackBar(self, QStringLiteral("No suitable app is available to open this contact."),
                                4s);
        }
    }(self, address);
}

// Builds one package's card: a header that can be tapped, and the details only when its identity
// is in m_expanded. The card keeps no state of its own, so it can be thrown away at the next
// redraw.
QWidget* MobileProcurementSchedule::packageCard(const ProcurementScheduleRow& row, QWidget* parent) {
    // Built from the row's id rather than its position, so a card stays open when filtering or a
    // reload moves it. Rows with the same id would open and close together.
    const QString identity = QStringLiteral("procurement:") + row.id;
    const bool expanded = m_expanded.contains(identity);
    QWidget* card = procurementCard(parent, QStringLiteral("procurement-card"));
    card->setProperty("identity", identity);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    QPointer<MobileProcurementSchedule> self(this);
    auto* header = new MobileTapHeader(
        [self, identity] {
            if (!self) {
                return;
            }
            // remove() reports whether the identity was there: if so the card is now closed, if
            // not it gets opened.
            if (!self->m_expanded.remove(identity)) {
                self->m_expanded.insert(identity);
            }
            // After the tap has been handled: the redraw replaces this header.
            QTimer::singleShot(0, self, [self] {
                if (self) {
                    self->redraw();
                }
            });
        },
        card);
    header->setObjectName(QStringLiteral("procurement-card-header"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(4);
    QLabel* trade = createMobileSizedLabel(row.trade, kProcurementText, 16, true, header);
    trade->setObjectName(QStringLiteral("procurement-trade"));
    headerColumn->addWidget(trade);
    headerColumn->addWidget(createMobileSizedLabel(
        row.companyName.trimmed().isEmpty() ? QStringLiteral("Company not assigned") : row.companyName,
        kProcurementMuted, 13, false, header));
    auto* badges = new QHBoxLayout;
    // Only orderPlaced counts as ordered; any other status gets the amber badge and, when
    // expanded, the "Order needed by" line. redraw() uses the same test for its counts.
    const bool ordered = row.status == ProcurementQuoteStatus::orderPlaced;
    badges->addWidget(procurementBadge(commercial::procurementQuoteStatusLabel(row.status),
                                       ordered ? kOrderedGreen : kToOrderAmber, header));
    badges->addWidget(procurementBadge(row.programmeStartDate
                                           ? QStringLiteral("On site ") +
                                                 mobileCDate(row.programmeStartDate->date(), "d MMM yyyy")
                                           : QStringLiteral("Site date not set"),
                                       kSiteTeal, header));
    badges->addStretch(1);
    headerColumn->addLayout(badges);
    column->addWidget(header);
    if (!expanded) {
        return card;
    }
    // Adds a muted caption with its value below. The caption is also the value's accessible name,
    // as the value labels share one object name.
    const auto detail = [card, column](const QString& label, const QString& value) {
        column->addWidget(createMobileSizedLabel(label, kProcurementMuted, 11, true, card));
        QLabel* shown = createMobileSizedLabel(value, kProcurementText, 14, false, card);
        shown->setObjectName(QStringLiteral("procurement-detail"));
        shown->setAccessibleName(label);
        column->addWidget(shown);
    };
    if (!ordered) {
        // Empty when no order date can be worked out; the text then says which entries are needed.
        const std::optional<QDate> needed = row.criticalOrderDate();
        detail(QStringLiteral("Order needed by"),
               needed ? mobileCDate(*needed, "d MMM yyyy")
                      : QStringLiteral("Set site date and lead time on desktop"));
    }
    detail(QStringLiteral("Order reference"),
           row.orderNumber.trimmed().isEmpty() ? QStringLiteral("Not recorded") : row.orderNumber);
    // A lead time of 0 or less leaves the line out, unlike the order reference and contact, which
    // say "Not recorded".
    if (row.leadTime > 0) {
        detail(QStringLiteral("Lead time"),
               QString::number(row.leadTime) + QLatin1Char(' ') +
                   commercial::procurementLeadTimeUnitLabel(row.leadTimeUnit).toLower());
    }
    detail(QStringLiteral("Contact"),
           row.contactName.trimmed().isEmpty() ? QStringLiteral("Not recorded") : row.contactName);
    // Adds a button that hands its address to openContact(). The click captures the address as
    // text and not the row, which a later refresh may replace.
    const auto contactButton = [this, card, column](const QString& text, const QString& name,
                                                    const QUrl& url) {
        auto* button = new QPushButton(text, card);
        button->setObjectName(name);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: #20C7F4; background: rgba(32,199,244,0.10); border: none; "
            "border-radius: 10px; padding: 8px 12px; text-align: left; font-weight: 700; min-height: 0; }"));
        const QString address = url.toString(QUrl::FullyEncoded);
        connect(button, &QPushButton::clicked, this, [this, address] { openContact(address); });
        column->addWidget(button);
    };
    // A blank number, email or note adds nothing to the card, so no button is made without
    // something to open.
    if (!row.contactNumber.trimmed().isEmpty()) {
        contactButton(row.contactNumber, QStringLiteral("procurement-phone"),
                      mobileProcurementPhoneUrl(row.contactNumber));
    }
    if (!row.contactEmail.trimmed().isEmpty()) {
        contactButton(row.contactEmail, QStringLiteral("procurement-email"),
                      mobileProcurementEmailUrl(row.contactEmail));
    }
    if (!row.notes.trimmed().isEmpty()) {
        detail(QStringLiteral("QS notes"), row.notes);
    }
    column->addWidget(createMobileSizedLabel(
        QStringLiteral("Site dates are planned programme dates. Confirm attendance with the subcontractor."),
        kProcurementMuted, 12, false, card));
    return card;
}

// Rebuilds the scrolled content from the current state and swaps it in at the end. It must run on
// fully built lasting widgets, and it replaces the cards, so a card's own handler has to defer the
// call.
void MobileProcurementSchedule::redraw() {
    const bool offline = m_data && m_data->isOfflineCopy;
    m_subtitle->setText(offline ? QStringLiteral("Offline copy — order status may have changed.")
                                : QStringLiteral("QS schedule • planned site dates from the programme"));
    // Setting a style sheet replaces the label's whole sheet, so size and weight are given again
    // along with the colour.
    m_subtitle->setStyleSheet(
        (offline ? QStringLiteral("color: #FFC107; background: transparent;") : kProcurementMuted) +
        QStringLiteral("font-size: 13px; font-weight: 500;"));
    // A fresh list each time, around the lasting parts (the search keeps its text and focus).
    const bool typing = m_search->hasFocus();
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("procurement-content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    // Adding a lasting part to this layout makes the new content its parent and takes it out of
    // the old one. That has to happen before setWidget(), which deletes the old content with
    // everything still inside.
    column->addWidget(m_progress);
    column->addWidget(m_errorBox);
    // m_summary and m_list are made anew each time; the previous ones go with the old content, so
    // pointers to them mustn't be kept between redraws.
    m_summary = new QWidget(content);
    m_summary->setLayout(new QVBoxLayout);
    m_summary->layout()->setContentsMargins(0, 0, 0, 0);
    m_summary->layout()->setSpacing(12);
    column->addWidget(m_summary);
    column->addWidget(m_filters);
    m_list = new QWidget(content);
    m_list->setLayout(new QVBoxLayout);
    m_list->layout()->setContentsMargins(0, 0, 0, 0);
    m_list->layout()->setSpacing(10);
    column->addWidget(m_list);
    column->addStretch(1);
    // The busy bar belongs to the first load only. Later loads leave the existing list or error on
    // screen until they finish.
    m_progress->setVisible(!m_data && !m_error);
    m_errorBox->setVisible(m_error.has_value());
    m_errorText->setText(m_error.value_or(QString()));
    m_summary->setVisible(m_data.has_value());
    m_filters->setVisible(m_data.has_value());
    m_list->setVisible(m_data.has_value());
    const auto place = [this, content, typing, scrolled] {
        // The scroll area takes ownership of the content. The scroll value is set afterwards, when
        // the range belongs to the new content, and focus goes back last, once the field is in its
        // new place.
        m_scroll->setWidget(content);
        m_scroll->verticalScrollBar()->setValue(scrolled);
        if (typing) {
            m_search->setFocus();
        }
    };
    // Without data the content holds just the busy bar or the error box, and it still has to be
    // put in place.
    if (!m_data) {
        place();
        return;
    }
    const MobileProcurementData& data = *m_data;
    QWidget* today = procurementCard(m_summary, QStringLiteral("procurement-today"));
    auto* todayColumn = new QVBoxLayout(today);
    todayColumn->setContentsMargins(14, 12, 14, 12);
    todayColumn->setSpacing(4);
    todayColumn->addWidget(
        createMobileSizedLabel(QStringLiteral("Planned on Site Today"), kProcurementText, 16, true, today));
    QLabel* date = createMobileSizedLabel(mobileCDate(Clock::instance().today(), "dddd d MMMM"),
                                          kProcurementMuted, 13, false, today);
    date->setObjectName(QStringLiteral("procurement-today-date"));
    todayColumn->addWidget(date);
    // An empty list has two meanings: the programme is there but has nothing for today, or its
    // dates aren't available.
    if (data.plannedTradesToday.isEmpty()) {
        QLabel* none = createMobileSizedLabel(
            data.programmeAvailable ? QStringLiteral("No trades are scheduled in the programme for today.")
                                    : QStringLiteral("Programme dates are not available yet."),
            kProcurementMuted, 13, false, today);
        none->setObjectName(QStringLiteral("procurement-today-none"));
        todayColumn->addWidget(none);
    }
    for (const QString& trade : data.plannedTradesToday) {
        QLabel* name = createMobileSizedLabel(trade, kProcurementText, 14, true, today);
        name->setObjectName(QStringLiteral("procurement-today-trade"));
        todayColumn->addWidget(name);
        // Companies are looked up in all loaded rows, so the filters don't affect this card. A
        // trade without a company shows its name alone.
        const QStringList companies = mobileProcurementCompanies(data.rows, trade);
        if (!companies.isEmpty()) {
            QLabel* line = createMobileSizedLabel(companies.join(QStringLiteral(" • ")), kProcurementMuted,
                                                  13, false, today);
            line->setObjectName(QStringLiteral("procurement-today-companies"));
            todayColumn->addWidget(line);
        }
    }
    m_summary->layout()->addWidget(today);

    QWidget* figures = procurementCard(m_summary, QStringLiteral("procurement-figures"));
    auto* figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(14, 12, 14, 12);
    // Counts cover every loaded package, not just those the filters show: 12 packages with 5
    // ordered leave 7 to order.
    int ordered = 0;
    for (const ProcurementScheduleRow& row : data.rows) {
        ordered += row.status == ProcurementQuoteStatus::orderPlaced;
    }
    const auto figure = [figures, figureRow](const QString& label, int value, const QString& colour) {
        auto* cell = new QVBoxLayout;
        QLabel* number = createMobileSizedLabel(
            QString::number(value), QStringLiteral("color: %1; background: transparent;").arg(colour), 22,
            true, figures);
        number->setObjectName(QStringLiteral("procurement-figure"));
        number->setAccessibleName(label);
        cell->addWidget(number);
        cell->addWidget(createMobileSizedLabel(label, kProcurementMuted, 12, true, figures));
        figureRow->addLayout(cell, 1);
    };
    figure(QStringLiteral("Packages"), int(data.rows.size()), QStringLiteral("#FFFFFF"));
    figure(QStringLiteral("Ordered"), ordered, QStringLiteral("#4ADE80"));
    figure(QStringLiteral("To order"), int(data.rows.size()) - ordered, QStringLiteral("#FBBF24"));
    m_summary->layout()->addWidget(figures);

    int shown = 0;
    for (const ProcurementScheduleRow& row : data.rows) {
        if (mobileProcurementRowShown(row, m_query, m_outstandingOnly)) {
            m_list->layout()->addWidget(packageCard(row, m_list));
            ++shown;
        }
    }
    // Tells an empty schedule apart from filters that hide every package, so the user knows
    // whether changing the filters can help.
    if (shown == 0) {
        QLabel* empty = createMobileSizedLabel(
            data.rows.isEmpty()
                ? QStringLiteral(
                      "No procurement packages yet. Packages and contacts appear here when added to the "
                      "desktop schedule or programme.")
                : QStringLiteral("No packages match these filters."),
            kProcurementMuted, 14, false, m_list);
        empty->setObjectName(QStringLiteral("procurement-empty"));
        m_list->layout()->addWidget(empty);
    }
    place();
}

} // namespace corvane::mobile
