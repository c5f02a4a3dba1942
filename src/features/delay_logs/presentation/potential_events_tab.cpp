/*
 * Builds the potential events tab in one go, in the constructor, from a snapshot of inputs: an
 * introduction with the log button, then a panel with an error line, a loading line or the record
 * rows. Nothing here updates a tab afterwards; a changed state is shown by building another one.
 * Record buttons copy their handler and their record, so a click works on the record as it was
 * when the row was drawn. The two public functions sort records into pending and logged and turn
 * journal entries into attachments, and use no widgets.
 */
#include "features/delay_logs/presentation/potential_events_tab.h"

#include "core/backend/backend_error.h"
#include "core/time/clock.h"
#include "features/delay_logs/domain/delay_log_edits.h"
#include "features/delay_logs/domain/early_warning_notice.h"
#include "features/delay_logs/presentation/clamped_text.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/delay_pills.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::delay_logs {

namespace {

using actions::ProjectActionItem;

// Counts by the same two tests as potentialEventCorrespondence, so that the number on the button
// equals the length of the list it opens; change both together. Three correspondence entries, one
// of them with only spaces as its path, count as 2.
int potentialEventAttachmentCount(const ProjectActionItem& item) {
    return static_cast<int>(std::count_if(item.clientJournal.begin(), item.clientJournal.end(), [](const Json& entry) {
        return isEventCorrespondenceEntry(entry) && !journalEntryText(entry, "storage_path").trimmed().isEmpty();
    }));
}

// Four parts joined by bars: reference, status, day raised and recipient. The time is turned to
// local before formatting, so the day is the user's and can differ from the stored one near
// midnight.
QString potentialEventLine(const ProjectActionItem& item) {
    return QStringList{item.displayReference(), normalisePotentialEventCommunicationStatus(item.status),
                       item.raisedAt.toLocal().toQDateTime().toString(QStringLiteral("dd MMM yyyy")),
                       QStringLiteral("To ") + earlyWarningRecipient(item)}
        .join(QStringLiteral(" | "));
}

// The pill hands back the chosen text, not an index, and that text goes on to onStatusChanged.
// Rewording an entry therefore changes the value the controller receives, not just the label.
const QStringList kCommunicationStatusChoices = {QStringLiteral("Logged only"), QStringLiteral("Sent to client"),
                                                 QStringLiteral("Acknowledged"), QStringLiteral("Closed")};

QLabel* countPill(const QString& name, const QString& label, qsizetype count) {
    auto* pill = new MiniPill(label, QString::number(count));
    pill->setObjectName(name);
    return pill;
}

// The name serves as object name and as style selector. Without the #name part the rule would also
// match the labels inside, since QLabel is a QFrame, and each would get its own border and bar.
QFrame* amberBarBox(const QString& name, bool tinted) {
    auto* box = new QFrame;
    box->setObjectName(name);
    const QColor amber = QColor::fromRgba(kDelayAmber);
    // A factor of 190 multiplies the brightness by 1.9, and what goes beyond the maximum is taken
    // off the saturation, which gives a pale tint of the amber. Untinted boxes get a fixed
    // near-white.
    QColor fill = tinted ? amber.lighter(190) : QColor(0xFA, 0xFA, 0xFC);
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-left: 4px solid %4; "
                                      "border-radius: 10px; }")
                           .arg(name, fill.name(), amber.lighter(160).name(), amber.name()));
    return box;
}

// Takes QAbstractButton so that push buttons and the delete tool button can share it. The button
// is also the connection's context, so the copied handler and record go when the button does.
void connectRecordButton(QAbstractButton* button, const std::function<void(const ProjectActionItem&)>& handler,
                         const ProjectActionItem& item, bool enabled = true) {
    // Both conditions must hold: an empty handler disables the button whatever the caller asks,
    // and a caller can disable a button that has a handler, as during a rebuild.
    button->setEnabled(enabled && static_cast<bool>(handler));
    if (handler) {
        QObject::connect(button, &QAbstractButton::clicked, button, [handler, item] { handler(item); });
    }
}

} // namespace

// Each candidate goes into exactly one list, and both keep the order they arrive in. Candidates A,
// B, C with only B issued give pending A, C and logged B.
PotentialEventLists potentialEventLists(const QList<ProjectActionItem>& siteRecords) {
    PotentialEventLists lists;
    for (const ProjectActionItem& item : earlyWarningCandidatesNewestFirst(siteRecords)) {
        (isIssuedEarlyWarningNotice(item) ? lists.logged : lists.pending).append(item);
    }
    return lists;
}

QList<ProjectEventAttachment> potentialEventCorrespondence(const ProjectActionItem& item) {
    QList<ProjectEventAttachment> attachments;
    for (const Json& entry : item.clientJournal) {
        if (!isEventCorrespondenceEntry(entry)) {
            continue;
        }
        ProjectEventAttachment attachment;
        // Trimmed before the test and stored trimmed, so a path of spaces counts as none and
        // surrounding blanks don't reach the attachment.
        attachment.storagePath = journalEntryText(entry, "storage_path").trimmed();
        if (attachment.storagePath.isEmpty()) {
            continue;
        }
        // A blank name is not written, which leaves the attachment's default file name in place.
        const QString name = journalEntryText(entry, "file_name").trimmed();
        if (!name.isEmpty()) {
            attachment.fileName = name;
        }
        // Parsing can fail in two ways, no value or a value that isn't valid; both fall back to
        // the current time.
        const std::optional<DateTime> uploaded = DateTime::parse(journalEntryText(entry, "uploaded_at"));
        attachment.uploadedAt = uploaded && uploaded->isValid() ? *uploaded : Clock::instance().now();
        attachments.append(attachment);
    }
    return attachments;
}

// The inputs are moved into m_inputs before the body runs. Both panels read the member, so from
// here on the parameter must not be used.
PotentialEventsTab::PotentialEventsTab(PotentialEventsTabInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("potentialEventsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(introPanel());
    column->addWidget(listPanel());
}

QWidget* PotentialEventsTab::introPanel() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* tile = new QLabel;
    tile->setPixmap(delayIcon(QStringLiteral("notification"), QColor::fromRgba(kDelayAmber)).pixmap(26, 26));
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(QColor::fromRgba(kDelayAmber).lighter(185).name()));
    row->addWidget(tile, 0, Qt::AlignTop);
    row->addLayout(delayHeading(QStringLiteral("potentialEventsIntroTitle"), QStringLiteral("Log a potential event"),
                                QStringLiteral("potentialEventsIntroLine"),
                                QStringLiteral("Log a potential event, record the contract framework and keep the client "
                                               "communication status visible.")),
                   1);
    // The caption depends on opening alone. With no handler the button keeps its normal wording
    // and is only disabled.
    auto* log = delayButton(QStringLiteral("potentialEventsLog"),
                            m_inputs.opening ? QStringLiteral("Opening...") : QStringLiteral("Log potential event"),
                            QStringLiteral("add"), QStringLiteral("filled"));
    log->setEnabled(!m_inputs.opening && static_cast<bool>(m_inputs.onNew));
    if (m_inputs.onNew) {
        // Keeps its own copy of the handler and drops the checked flag that clicked sends, because
        // onNew takes no arguments.
        connect(log, &QPushButton::clicked, log, [handler = m_inputs.onNew] { handler(); });
    }
    row->addWidget(log, 0, Qt::AlignTop);
    return new PortalPanel(content, QMargins(20, 18, 20, 18));
}

QWidget* PotentialEventsTab::listPanel() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const AsyncValue<QList<ProjectActionItem>>& records = m_inputs.siteRecords;
    // The error is tested first, so a value that carries both an error and older data shows the
    // error line and no rows.
    if (records.hasError()) {
        // Offline is recognised by comparing the user-facing text with the known offline text.
        // Other errors get one fixed line, so their own wording is not shown here.
        const bool offline = backend::userFacingFailureText(records.error()) == backend::offlineFailureText();
        column->addWidget(delayLine(QStringLiteral("potentialEventsFailed"),
                                    offline ? backend::offlineFailureText() : QStringLiteral("Potential events could not be loaded.")));
    } else if (!records.hasData()) {
        auto* row = new QHBoxLayout;
        row->addWidget(new ProgressRing, 0);
        row->addWidget(delayLine(QStringLiteral("potentialEventsLoading"), QStringLiteral("Loading potential events...")), 1);
        column->addLayout(row);
    } else {
        const PotentialEventLists lists = potentialEventLists(records.value());
        // The pending section vanishes when it is empty, while the logged heading and its count
        // are shown regardless. Two pending and none logged give a count of 2, two rows, a count
        // of 0 and the line saying that nothing has been logged.
        if (!lists.pending.isEmpty()) {
            auto* heading = new QHBoxLayout;
            heading->addWidget(delayTitle(QStringLiteral("potentialEventsPendingHeading"), QStringLiteral("Potential events requiring review")), 1);
            heading->addWidget(countPill(QStringLiteral("potentialEventsPendingCount"), QStringLiteral("Pending"), lists.pending.size()));
            column->addLayout(heading);
            for (const ProjectActionItem& item : lists.pending) {
                column->addWidget(pendingRow(item));
            }
        }
        auto* heading = new QHBoxLayout;
        heading->addWidget(delayTitle(QStringLiteral("potentialEventsLoggedHeading"), QStringLiteral("Logged potential events")), 1);
        heading->addWidget(countPill(QStringLiteral("potentialEventsLoggedCount"), QStringLiteral("Logged"), lists.logged.size()));
        column->addLayout(heading);
        for (const ProjectActionItem& item : lists.logged) {
            column->addWidget(loggedRow(item));
        }
        if (lists.logged.isEmpty()) {
            column->addWidget(delayLine(QStringLiteral("potentialEventsNoneLogged"), QStringLiteral("No potential events have been logged yet.")));
        }
    }
    auto* panel = new PortalPanel(content, QMargins(20, 18, 20, 18));
    panel->setObjectName(QStringLiteral("potentialEventsList"));
    return panel;
}

// The part shared by both kinds of row. The caller picks the note and its object name: details for
// a pending record, the evidence note for a logged one.
QWidget* PotentialEventsTab::recordLines(const ProjectActionItem& item, const std::optional<QString>& note, const char* noteName) {
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(delayTitle(QStringLiteral("potentialEventTitle"), item.title));
    column->addWidget(delayLine(QStringLiteral("potentialEventLine"), potentialEventLine(item)));
    // The trimmed text is only used for the test; a note that has content is shown as it was
    // stored, and a missing or blank one adds no widget.
    if (note && !note->trimmed().isEmpty()) {
        auto* text = new ClampedText(*note, 2, 13, false, QColor(0x5A, 0x62, 0x78));
        text->setObjectName(QLatin1String(noteName));
        column->addWidget(text);
    }
    return lines;
}

// Appends to the caller's flow of buttons, so the place of the call decides the order: first in a
// pending row, after the record PDF button in a logged one.
void PotentialEventsTab::addStatusAndCorrespondence(QLayout* controls, const ProjectActionItem& item, const QString& correspondenceLabel) {
    // Copied so that the pill's callback holds the function itself and not a pointer to this tab.
    auto onStatus = m_inputs.onStatusChanged;
    auto* pill = new EditableStatusPill(normalisePotentialEventCommunicationStatus(item.status), kCommunicationStatusChoices,
                                        [onStatus, item](const QString& chosen) {
                                            if (onStatus) {
                                                onStatus(item, chosen);
                                            }
                                        });
    pill->setObjectName(QStringLiteral("potentialEventStatus"));
    pill->setEnabled(static_cast<bool>(onStatus));
    controls->addWidget(pill);
    // The button exists only when there is at least one file to show. The label must contain %1:
    // "PDFs (%1)" with a count of 3 becomes "PDFs (3)".
    if (const int count = potentialEventAttachmentCount(item); count > 0) {
        auto* files = delayButton(QStringLiteral("potentialEventCorrespondence"), correspondenceLabel.arg(count),
                                  QStringLiteral("folder"), QStringLiteral("outlined"));
        connectRecordButton(files, m_inputs.onShowCorrespondence, item);
        controls->addWidget(files);
    }
}

QWidget* PotentialEventsTab::pendingRow(const ProjectActionItem& item) {
    QFrame* box = amberBarBox(QStringLiteral("potentialEventPendingRow"), true);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 14, 12);
    row->addWidget(recordLines(item, item.details, "potentialEventDetails"), 1);
    // Created without a parent, because delayWrappingBox below receives it and makes the widget
    // for it.
    auto* controls = new FlowLayout(nullptr, 8);
    addStatusAndCorrespondence(controls, item, QStringLiteral("PDFs (%1)"));
    auto* log = delayButton(QStringLiteral("potentialEventLogRecord"),
                            m_inputs.opening ? QStringLiteral("Opening...") : QStringLiteral("Log potential event"),
                            QStringLiteral("event-note"), QStringLiteral("filled"));
    // Passes the pending record itself, so the dialog starts from it. While a dialog is being
    // opened all pending rows are held back, as the flag isn't tied to a record.
    connectRecordButton(log, m_inputs.onOpen, item, !m_inputs.opening);
    controls->addWidget(log);
    row->addWidget(delayWrappingBox(controls), 1);
    return box;
}

QWidget* PotentialEventsTab::loggedRow(const ProjectActionItem& item) {
    QFrame* box = amberBarBox(QStringLiteral("potentialEventLoggedRow"), false);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 14, 12);
    row->addWidget(recordLines(item, item.evidenceNote, "potentialEventEvidence"), 1);
    auto* controls = new FlowLayout(nullptr, 8);
    auto* edit = delayButton(QStringLiteral("potentialEventEdit"), QStringLiteral("Edit"), QStringLiteral("edit"), QStringLiteral("outlined"));
    // Edit is not disabled while a dialog is opening; such a click is dropped by the busy test in
    // openPotentialEvent.
    connectRecordButton(edit, m_inputs.onOpen, item);
    controls->addWidget(edit);
    // An empty optional never equals an id, so with no rebuild running no row matches. Otherwise
    // just the row with that id changes its caption and is disabled.
    const bool reprinting = m_inputs.reprintingId == item.id;
    auto* record = delayButton(QStringLiteral("potentialEventRecordPdf"),
                               reprinting ? QStringLiteral("Creating...") : QStringLiteral("Record PDF"), QStringLiteral("pdf"),
                               QStringLiteral("outlined"));
    connectRecordButton(record, m_inputs.onReprint, item, !reprinting);
    controls->addWidget(record);
    addStatusAndCorrespondence(controls, item, QStringLiteral("Source PDFs (%1)"));
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("potentialEventDelete"));
    remove->setIcon(delayIcon(QStringLiteral("delete"), QColor::fromRgba(kDelayRed)));
    remove->setToolTip(QStringLiteral("Delete potential event"));
    remove->setAutoRaise(true);
    // The question to the user isn't asked here; the handler has to do that before it deletes.
    connectRecordButton(remove, m_inputs.onDelete, item);
    controls->addWidget(remove);
    auto* reference = new MiniPill(QStringLiteral("Event"), item.displayReference());
    reference->setObjectName(QStringLiteral("potentialEventReference"));
    controls->addWidget(reference);
    row->addWidget(delayWrappingBox(controls), 1);
    return box;
}

} // namespace corvane::delay_logs
