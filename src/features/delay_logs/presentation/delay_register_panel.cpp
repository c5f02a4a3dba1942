/*
 * Builds the register of formal submissions: a header with the export and log buttons, then a
 * loading state, an empty state or one tile per event. The panel and its tiles are built once from
 * their inputs and have no way to take new data, so a change means building a new panel. Each tile
 * keeps its own copy of its event and passes a copy to the handlers. A handler may tear down the
 * register while it runs, which is why the click paths work on copies rather than on members.
 */
#include "features/delay_logs/presentation/delay_register_panel.h"

#include "features/delay_logs/domain/delay_eot_readers.h"
#include "features/delay_logs/domain/delay_eot_vocabulary.h"
#include "features/delay_logs/domain/delay_log_edits.h"
#include "features/delay_logs/presentation/clamped_text.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/delay_pills.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::delay_logs {

namespace {

// The order matters: EditableStatusPill shows the first entry when the status it is given is not
// in the list.
QStringList offeredSubmissionStatuses() {
    QStringList statuses;
    for (QLatin1StringView status : kSubmissionStatuses) {
        statuses.append(QString(status));
    }
    return statuses;
}

// Connects `button` to `handler` for `event`, or shows it disabled when there is none.
void connectEventButton(QPushButton* button, const std::function<void(const DelayEotEvent&)>& handler, const DelayEotEvent& event) {
    button->setEnabled(static_cast<bool>(handler));
    if (handler) {
        // The connection holds its own copies of the handler and the event, so it does not depend
        // on the tile's members. With the button as context, it ends when the button is destroyed.
        QObject::connect(button, &QPushButton::clicked, button, [handler, event] { handler(event); });
    }
}

// Takes the place of the tiles only. The header above it stays, so a submission can be logged
// during loading if a handler was given.
QWidget* registerLoadingState() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("delayLoadingState"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(10);
    auto* ring = new ProgressRing(QColor::fromRgba(kDelayViolet));
    ring->setObjectName(QStringLiteral("delayLoadingRing"));
    ring->setFixedSize(34, 34);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    auto* title = delayText(QStringLiteral("delayLoadingTitle"), QStringLiteral("Opening formal submissions"), 15, true, delayTitleColour());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* line = delayLine(QStringLiteral("delayLoadingLine"),
                           QStringLiteral("You can log a formal submission while saved project data finishes loading."));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    return box;
}

// Shown only when there are no events and loading is over, so the register does not report itself
// empty while data may still arrive.
QWidget* registerEmptyState() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("emptyDelayState"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(10);
    auto* square = new QLabel(delayGlyph(QStringLiteral("event-note")));
    square->setObjectName(QStringLiteral("emptyDelayIcon"));
    square->setAlignment(Qt::AlignCenter);
    square->setFixedSize(48, 48);
    const QColor amber = QColor::fromRgba(kDelayAmber);
    square->setStyleSheet(QStringLiteral("background: rgba(255, 160, 0, 0.14); color: %1; border-radius: 12px; font-size: 22px;")
                              .arg(amber.darker(200).name()));
    column->addWidget(square, 0, Qt::AlignHCenter);
    auto* title = delayText(QStringLiteral("emptyDelayTitle"), QStringLiteral("No formal submissions yet"), 15, true, delayTitleColour());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* line = delayLine(QStringLiteral("emptyDelayLine"),
                           QStringLiteral("Log the first independently prepared notice, application or claim and attach the PDF actually issued."));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    return box;
}

// The count appears only when there is something to count: three attachments give "Source PDFs
// (3)", none gives "Source PDFs" rather than "(0)".
QString sourcePdfsLabel(const DelayEotEvent& event) {
    return event.attachments.isEmpty() ? QStringLiteral("Source PDFs")
                                       : QStringLiteral("Source PDFs (%1)").arg(event.attachments.size());
}

} // namespace

// Tapping the tile does the same as its Edit button, as both use handlers.onEdit. The `event`
// argument is moved into m_event first, so the body must read m_event and not the emptied
// parameter.
DelayEventTile::DelayEventTile(DelayEotEvent event, bool selected, const QDate& today, DelayEventHandlers handlers, QWidget* parent)
    : QFrame(parent), m_event(std::move(event)), m_selected(selected), m_onTap(handlers.onEdit) {
    setObjectName(QStringLiteral("delayEventTile"));
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
    }
    auto* column = new QVBoxLayout(this);
    // A selected tile gets 23 px on the left: the usual 18 plus the 5 px stripe that paintEvent
    // draws there, so its text keeps the same distance from the stripe as from a plain edge.
    column->setContentsMargins(selected ? 23 : 18, 14, 18, 14);
    column->setSpacing(8);

    // Created without a parent because delayWrappingBox gives the layout its own widget further
    // down.
    auto* top = new FlowLayout(nullptr, 8);
    // Only the text shown is normalised; m_event.status keeps its stored value, and that value
    // also picks the chip's colour. If the normalised text is not an offered status, the pill
    // falls back to the first one.
    const QString shownStatus = normaliseSubmissionStatus(Json(m_event.status.toStdString()));
    top->addWidget(new ColourChip(m_event.reference, delayStatusColour(m_event.status)));
    auto onStatus = handlers.onStatusChanged;
    // Captured by value in the status and delete callbacks, so the event they hand over does not
    // live in the tile.
    const DelayEotEvent tileEvent = m_event;
    auto* pill = new EditableStatusPill(shownStatus, offeredSubmissionStatuses(), [onStatus, tileEvent](const QString& chosen) {
        // The check is still needed with the pill disabled below, because openList() can be called
        // from code and does not look at the enabled state.
        if (onStatus) {
            onStatus(tileEvent, chosen);
        }
    });
    pill->setEnabled(static_cast<bool>(onStatus));
    top->addWidget(pill);
    auto* edit = delayButton(QStringLiteral("delayTileEdit"), QStringLiteral("Edit"), QStringLiteral("edit"), QStringLiteral("outlined"));
    connectEventButton(edit, handlers.onEdit, m_event);
    top->addWidget(edit);
    auto* record = delayButton(QStringLiteral("delayTileRecordPdf"), QStringLiteral("Record PDF"), QStringLiteral("pdf"),
                               QStringLiteral("outlined"));
    connectEventButton(record, handlers.onRecordPdf, m_event);
    top->addWidget(record);
    auto* sources = delayButton(QStringLiteral("delayTileSourcePdfs"), sourcePdfsLabel(m_event), QStringLiteral("folder"),
                                QStringLiteral("outlined"));
    connectEventButton(sources, handlers.onSourcePdfs, m_event);
    top->addWidget(sources);
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("delayTileDelete"));
    remove->setIcon(delayIcon(QStringLiteral("delete"), QColor::fromRgba(kDelayRed)));
    remove->setToolTip(QStringLiteral("Delete formal submission"));
    remove->setAutoRaise(true);
    remove->setEnabled(static_cast<bool>(handlers.onDelete));
    // Wired by hand because connectEventButton takes a QPushButton and this is a QToolButton. The
    // rule is the same: no handler, no connection, and the button is disabled.
    if (handlers.onDelete) {
        connect(remove, &QToolButton::clicked, this, [onDelete = handlers.onDelete, tileEvent] { onDelete(tileEvent); });
    }
    top->addWidget(remove);
    column->addWidget(delayWrappingBox(top));

    auto* title = new ClampedText(m_event.title, 2, 15, true, delayTitleColour());
    title->setObjectName(QStringLiteral("delayTileTitle"));
    column->addWidget(title);
    auto* activity = new ClampedText(m_event.affectedActivity, 1, 13, false, delayMutedColour());
    activity->setObjectName(QStringLiteral("delayTileActivity"));
    column->addWidget(activity);

    auto* pills = new FlowLayout(nullptr, 6);
    pills->addWidget(new MiniPill(QStringLiteral("Owner"), m_event.responsibleParty));
    pills->addWidget(new MiniPill(QStringLiteral("Risk"), m_event.riskAllocation));
    // Claimed and agreed time share the event's one unit, so 12 with the unit "days" reads "12
    // days".
    pills->addWidget(new MiniPill(QStringLiteral("Time claimed"), QStringLiteral("%1 %2").arg(m_event.daysClaimed).arg(m_event.timeUnit)));
    pills->addWidget(new MiniPill(QStringLiteral("Time agreed"), QStringLiteral("%1 %2").arg(m_event.daysAgreed).arg(m_event.timeUnit)));
    pills->addWidget(new MiniPill(QStringLiteral("Amount claimed"), delayMoneyText(m_event.potentialCost)));
    // The date comes from the caller, not from the clock, so a tile left open past midnight does
    // not become overdue until the register is rebuilt with a new `today`. The warning is a
    // second, red pill beside the ordinary risk pill, not a replacement for it.
    if (m_event.isResponseOverdue(today)) {
        pills->addWidget(new MiniPill(QStringLiteral("Risk"), QStringLiteral("Response overdue"), true));
    }
    column->addWidget(delayWrappingBox(pills));
}

// Counts as a tap only when the left button is released inside the tile, so pressing and then
// dragging off it cancels. Other releases go to the base class.
void DelayEventTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        // The handler may rebuild the register, this tile with it.
        const auto onTap = m_onTap;
        // A copy, because a reference to m_event would dangle if the handler deletes the tile.
        const DelayEotEvent tapped = m_event;
        onTap(tapped);
        // Nothing after the call may touch a member or the base class, as the tile may be gone by
        // now.
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// Paints in layers: for a selected tile a pale wash and then the 5 px stripe over it, and for
// every tile the divider last, so it crosses both. In a tile 120 px high the divider is the pixel
// row at y = 119.
void DelayEventTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor violet = QColor::fromRgba(kDelayViolet);
    if (m_selected) {
        painter.fillRect(rect(), delayTint(violet, 0.06));
        painter.fillRect(QRect(0, 0, 5, height()), violet);
    }
    painter.fillRect(QRect(0, height() - 1, width(), 1), delayDividerColour());
}

// Runs straight through once. `inputs` ends with the constructor, so whatever is needed later is
// copied into the tiles or the click lambdas.
DelayRegisterPanel::DelayRegisterPanel(DelayRegisterInputs inputs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("delayRegisterPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 18, 20, 16);
    headerRow->setSpacing(10);
    // The stretch of 1 gives the heading the spare width and keeps both buttons at the right edge.
    headerRow->addLayout(delayHeading(QStringLiteral("delayRegisterTitle"), QStringLiteral("Formal submissions"),
                                      QStringLiteral("delayRegisterLine"),
                                      QStringLiteral("Notices, applications and claims are logged here with the PDF correspondence "
                                                     "actually sent or received.")),
                         1);
    auto* csv = delayButton(QStringLiteral("delayExportCsv"), QStringLiteral("Export CSV"), QStringLiteral("table"), QStringLiteral("outlined"));
    csv->setEnabled(static_cast<bool>(inputs.onExportCsv));
    if (inputs.onExportCsv) {
        connect(csv, &QPushButton::clicked, this, [handler = inputs.onExportCsv] { handler(); });
    }
    headerRow->addWidget(csv, 0, Qt::AlignTop);
    auto* log = delayButton(QStringLiteral("delayLogSubmission"), QStringLiteral("Log submission"), QStringLiteral("add"),
                            QStringLiteral("filled"));
    log->setEnabled(static_cast<bool>(inputs.onLogSubmission));
    if (inputs.onLogSubmission) {
        connect(log, &QPushButton::clicked, this, [handler = inputs.onLogSubmission] { handler(); });
    }
    headerRow->addWidget(log, 0, Qt::AlignTop);
    column->addWidget(header);
    column->addWidget(delayDivider());

    // Events take precedence over the loading flag: with two events and loading still set, two
    // tiles are shown and no ring. The flag matters only for an empty list.
    if (inputs.events.isEmpty()) {
        column->addWidget(inputs.loading ? registerLoadingState() : registerEmptyState());
        return;
    }
    for (const DelayEotEvent& event : inputs.events) {
        // The optional is tested before it is read; without a selected id no tile is marked.
        const bool selected = inputs.selectedEventId && *inputs.selectedEventId == event.id;
        column->addWidget(new DelayEventTile(event, selected, inputs.today, inputs.tileHandlers));
    }
}

// Looks the tiles up among the child widgets instead of keeping a list. It is empty while the
// loading or empty state is shown.
QList<DelayEventTile*> DelayRegisterPanel::tiles() const {
    return findChildren<DelayEventTile*>();
}

} // namespace corvane::delay_logs
