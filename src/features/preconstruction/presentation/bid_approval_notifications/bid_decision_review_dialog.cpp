/*
 * Builds the review window of one bid decision pack and, for an approver who still has to decide,
 * records the decision. The constructor lays out the header, then runs buildBody(), then
 * buildFooter(); the order matters because the body creates the choice widget that the footer
 * takes in. A click on a segment changes m_decision and the caption of the record button, whose
 * click starts save(). That coroutine checks the notes, locks the buttons, sends the decision to
 * the repository, refreshes the providers and accepts the dialog, or unlocks it again on failure.
 */
#include "features/preconstruction/presentation/bid_approval_notifications/bid_decision_review_dialog.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/bid_decision_review_values.h"

#include "core/async/tasks.h"
#include "core/state/family.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/progress_ring.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace corvane::preconstruction {
namespace {

const QString kReviewAccent = QStringLiteral("#4F46E5");

// The fixed width decides how many facts share a line: a panel at its full 940 leaves 886 after
// margins of 48 and 6, so four cards of 190 (760) fit and five (950) do not, which puts the six
// facts on two lines.
QWidget* reviewFact(const QString& label, const QString& value, QWidget* parent) {
    auto* fact = new QFrame(parent);
    fact->setObjectName(QStringLiteral("reviewFact"));
    fact->setFixedWidth(190);
    fact->setStyleSheet(QStringLiteral("#reviewFact { background: #F3F4F6; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(fact);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    layout->addWidget(styledPlainText(
        label.toUpper(), QStringLiteral("color: #4B5563; font-size: 10px; font-weight: 800;"), fact));
    layout->addWidget(styledPlainText(value,
                                      QStringLiteral("color: #111827; font-size: 13px; font-weight: 700;"),
                                      fact, QStringLiteral("reviewFactValue")));
    return fact;
}

} // namespace

// The container is kept by reference and used again after the reply in save(), so it must outlive
// the dialog. The notification is moved into the member, hence the code below reads m_notification
// and not the parameter.
BidDecisionReviewDialog::BidDecisionReviewDialog(ProviderContainer& container, QString workspaceId,
                                                 BidApprovalNotification notification, QWidget* host)
    : NotificationOverlayDialog(host, QSize(940, 780), 20)
    , m_container(container)
    , m_workspaceId(std::move(workspaceId))
    , m_notification(std::move(notification)) {
    setObjectName(QStringLiteral("bidDecisionReviewDialog"));
    panel()->setObjectName(QStringLiteral("reviewPanel"));
    panel()->setStyleSheet(QStringLiteral("#reviewPanel { background: #FFFFFF; border-radius: 18px; } "
                                          "QLabel { background: transparent; }"));
    const Json& snapshot = m_notification.decisionSnapshot;
    const QString notRecorded = QStringLiteral("Not recorded");

    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(styledPlainText(
        QStringLiteral("FORMAL BID / NO-BID DECISION PACK"),
        QStringLiteral("color: %1; font-size: 11px; font-weight: 900;").arg(kReviewAccent), panel()));
    titles->addWidget(styledPlainText(m_notification.tenderName,
                                      QStringLiteral("color: #111827; font-size: 24px; font-weight: 900;"),
                                      panel(), QStringLiteral("reviewTitle")));
    titles->addWidget(styledPlainText(m_notification.clientName + QStringLiteral(" \u00b7 Prepared by ") +
                                          reviewSnapshotText(snapshot, "prepared_by", notRecorded),
                                      QStringLiteral("color: #4B5563; font-size: 13px;"), panel(),
                                      QStringLiteral("reviewSubtitle")));
    header->addLayout(titles, 1);
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("reviewClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("color: #374151; font-size: 16px;"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* divider = new QFrame(panel());
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    layout->addWidget(divider);

    auto* scroll = new QScrollArea(panel());
    scroll->setObjectName(QStringLiteral("reviewBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The facts wrap onto further lines instead.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #reviewBodyContent { background: #FFFFFF; }"));
    // The body has no parent until setWidget(), which makes the scroll area its owner. Building it
    // ahead of the footer also fills m_choice and m_notes.
    scroll->setWidget(buildBody());
    layout->addWidget(scroll, 1);

    // Without a decision to take there is no footer, so m_cancel, m_record and m_savingRing stay
    // null; setSaving() and showDecisionOnButton() test for that.
    if (m_notification.requiresDecision()) {
        layout->addWidget(buildFooter());
    }
}

QWidget* BidDecisionReviewDialog::buildBody() {
    const Json& snapshot = m_notification.decisionSnapshot;
    // Value, return date and margin are read from the project part of the snapshot, the approver
    // from the snapshot itself, and client and recommendation from the notification.
    const Json project = reviewProjectSnapshot(snapshot);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("reviewBodyContent"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 4, 6, 4);
    layout->setSpacing(14);

    auto* facts = new QWidget(body);
    auto* flow = new FlowLayout(facts, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(reviewFact(QStringLiteral("Client"), m_notification.clientName, facts));
    flow->addWidget(reviewFact(QStringLiteral("Tender value"), reviewMoneyText(json::member(project, "tender_value")), facts));
    flow->addWidget(reviewFact(QStringLiteral("Return date"), reviewDateText(json::member(project, "tender_return_at")), facts));
    flow->addWidget(reviewFact(QStringLiteral("Proposed margin"), reviewMarginText(json::member(project, "proposed_margin")), facts));
    flow->addWidget(reviewFact(QStringLiteral("Recommendation"), recommendationLabel(m_notification.recommendation), facts));
    flow->addWidget(reviewFact(QStringLiteral("Approver"), reviewSnapshotText(snapshot, "approver", QStringLiteral("Not recorded")), facts));
    layout->addWidget(facts);

    // A snapshot that yields no sections leaves no gap or placeholder, since a block is created
    // per section found.
    for (const ReviewSection& section : reviewSections(snapshot)) {
        auto* block = new QWidget(body);
        block->setObjectName(QStringLiteral("reviewSection"));
        auto* blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(4);
        blockLayout->addWidget(styledPlainText(
            section.label.toUpper(),
            QStringLiteral("color: %1; font-size: 11px; font-weight: 900;").arg(kReviewAccent), block,
            QStringLiteral("reviewSectionLabel")));
        blockLayout->addWidget(
            styledPlainText(section.text, QStringLiteral("color: #1F2937; font-size: 13px;"), block));
        layout->addWidget(block);
    }

    // Three endings are possible: the decision controls while no outcome exists and one is
    // required, the outcome panel once a decision is recorded, and nothing at all for a
    // notification with neither, such as a copy that asks for no decision.
    if (!m_notification.decisionOutcome && m_notification.requiresDecision()) {
        auto* divider = new QFrame(body);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
        layout->addWidget(divider);
        // The choice sits in the footer beside the button that records it, so it is always in view
        // when that button is pressed.
        m_choice = new QWidget;
        // Created without a parent and not added to the body's layout: buildFooter() adopts it.
        // That is sure to happen, because this branch requires requiresDecision(), the same test
        // on which the constructor builds the footer.
        m_choice->setObjectName(QStringLiteral("decisionChoice"));
        auto* choiceColumn = new QVBoxLayout(m_choice);
        choiceColumn->setContentsMargins(0, 0, 0, 0);
        choiceColumn->setSpacing(6);
        choiceColumn->addWidget(
            styledPlainText(QStringLiteral("DIRECTOR DECISION"),
                            QStringLiteral("color: #111827; font-size: 12px; font-weight: 900;"), m_choice));
        auto* segments = new QHBoxLayout;
        segments->setSpacing(0);
        // The group belongs to the dialog while the segments belong to m_choice; it links them so
        // that checking one unchecks the others, and a click on the checked one leaves it checked.
        m_segments = new QButtonGroup(this);
        m_segments->setExclusive(true);
        // The value is what m_decision holds and what the repository receives, so it must stay in
        // step with the "bid" comparison in save() and with what decisionLabel() accepts; the
        // label is display text.
        const struct {
            const char* label;
            const char* value;
        } choices[] = {{"Bid", "bid"}, {"Conditional Bid", "conditional_bid"}, {"No Bid", "no_bid"}};
        for (const auto& choice : choices) {
            auto* segment = new QPushButton(QString::fromLatin1(choice.label), m_choice);
            segment->setObjectName(QStringLiteral("decisionSegment"));
            segment->setCheckable(true);
            // m_decision starts as "bid", so the Bid segment opens checked and the approver can
            // record without touching the segments.
            segment->setChecked(m_decision == QLatin1String(choice.value));
            segment->setProperty("decision", QString::fromLatin1(choice.value));
            segment->setStyleSheet(QStringLiteral(
                "QPushButton { background: #FFFFFF; color: #111827; border: 1px solid #C7CAD1; padding: 8px 16px; font-weight: 700; } "
                "QPushButton:checked { background: #E0E7FF; color: #3730A3; border-color: #6366F1; }"));
            m_segments->addButton(segment);
            segments->addWidget(segment);
        }
        segments->addStretch(1);
        // buttonClicked answers to clicks and not to setChecked(), so building the row does not
        // run this. The value comes back from the "decision" property, which spares a lookup by
        // label.
        connect(m_segments, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* segment) {
            m_decision = segment->property("decision").toString();
            showDecisionOnButton();
        });
        choiceColumn->addLayout(segments);
        layout->addWidget(
            styledPlainText(QStringLiteral("Director comments / approval conditions"),
                            QStringLiteral("color: #374151; font-size: 12px; font-weight: 700;"), body));
        m_notes = new QPlainTextEdit(body);
        m_notes->setObjectName(QStringLiteral("directorNotes"));
        m_notes->setPlaceholderText(QStringLiteral("Record the decision rationale, conditions or required controls\u2026"));
        m_notes->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFFF; color: #111827; border: 1px solid #C7CAD1; "
                                              "border-radius: 8px; padding: 6px; }"));
        // The field may take from three to six lines of its own font: with a line spacing of 16
        // that is 68 to 116 pixels, the extra 20 leaving room for padding and border.
        const int line = m_notes->fontMetrics().lineSpacing();
        m_notes->setMinimumHeight(3 * line + 20);
        m_notes->setMaximumHeight(6 * line + 20);
        layout->addWidget(m_notes);
    } else if (m_notification.decisionOutcome) {
        auto* outcome = new QFrame(body);
        outcome->setObjectName(QStringLiteral("outcomePanel"));
        outcome->setStyleSheet(QStringLiteral("#outcomePanel { background: #ECFDF5; border: 1px solid #34D399; border-radius: 12px; }"));
        auto* outcomeLayout = new QVBoxLayout(outcome);
        outcomeLayout->setContentsMargins(14, 12, 14, 12);
        outcomeLayout->addWidget(styledPlainText(
            decisionLabel(*m_notification.decisionOutcome) + QStringLiteral(" DECISION RECORDED"),
            QStringLiteral("color: #065F46; font-size: 13px; font-weight: 900;"), outcome,
            QStringLiteral("outcomeTitle")));
        // Absent and empty notes are treated alike, so the panel then shows the title alone.
        if (m_notification.responseNotes && !m_notification.responseNotes->isEmpty()) {
            outcomeLayout->addWidget(styledPlainText(*m_notification.responseNotes,
                                                     QStringLiteral("color: #064E3B; font-size: 13px;"),
                                                     outcome, QStringLiteral("outcomeNotes")));
        }
        layout->addWidget(outcome);
    }
    // Takes up the spare height, so a short pack stays at the top instead of spreading its blocks
    // over the scroll area.
    layout->addStretch(1);
    return body;
}

QWidget* BidDecisionReviewDialog::buildFooter() {
    auto* footer = new QWidget(panel());
    footer->setObjectName(QStringLiteral("reviewFooter"));
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(10);
    // m_choice is null when an outcome was already recorded; the footer then holds just the two
    // buttons.
    if (m_choice) {
        m_choice->setParent(footer);
        column->addWidget(m_choice);
    }
    auto* layout = new QHBoxLayout;
    column->addLayout(layout);
    layout->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    m_cancel->setFlat(true);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { color: #4338CA; background: transparent; font-weight: 700; padding: 8px 14px; border: none; } "
                                           "QPushButton:disabled { color: #9CA3AF; }"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_cancel);
    m_record = new QPushButton(QStringLiteral("Record director decision"), footer);
    m_record->setObjectName(QStringLiteral("recordDecision"));
    m_record->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_record->setStyleSheet(QStringLiteral("QPushButton { background: #4F46E5; color: #FFFFFF; font-weight: 800; padding: 9px 16px; "
                                           "border-radius: 10px; } QPushButton:disabled { background: #A5B4FC; }"));
    // A child of the button placed by hand at (14, 10), outside any layout, so showing or hiding
    // it does not change the button's size hint. setSaving() swaps it with the icon.
    m_savingRing = new ProgressRing(QColor(Qt::white), m_record);
    m_savingRing->setObjectName(QStringLiteral("savingRing"));
    m_savingRing->setFixedSize(16, 16);
    m_savingRing->move(14, 10);
    m_savingRing->hide();
    // The click handler cannot wait for a coroutine, so the task is handed to fireAndForget(),
    // which also receives the exception that save() rethrows.
    connect(m_record, &QPushButton::clicked, this, [this] { fireAndForget(save()); });
    layout->addWidget(m_record);
    // Replaces the caption given at creation straight away, so the button names the preselected
    // decision before any segment is clicked.
    showDecisionOnButton();
    return footer;
}

void BidDecisionReviewDialog::showDecisionOnButton() {
    if (m_record) {
        m_record->setText(QStringLiteral("Record decision: ") + decisionLabel(m_decision));
    }
}

// Locks or unlocks both footer buttons together. A disabled record button is what keeps a second
// click from sending the decision twice. The ring needs no null test of its own because
// buildFooter() creates it along with m_record.
void BidDecisionReviewDialog::setSaving(bool saving) {
    m_saving = saving;
    if (m_cancel) {
        m_cancel->setEnabled(!saving);
    }
    if (m_record) {
        m_record->setEnabled(!saving);
        m_record->setIcon(saving ? QIcon() : style()->standardIcon(QStyle::SP_DialogApplyButton));
        m_savingRing->setVisible(saving);
    }
}

QCoro::Task<void> BidDecisionReviewDialog::save() {
    // Decision and notes are copied first, because the segments and the notes field stay enabled
    // while the reply is awaited; what was checked here is what gets sent.
    const QString decision = m_decision;
    const QString notes = m_notes ? m_notes->toPlainText().trimmed() : QString();
    // Notes are optional for a plain bid and required otherwise. Since they are trimmed, "no_bid"
    // with two spaces as notes stops here, before anything is locked or sent.
    if (decision != QStringLiteral("bid") && notes.isEmpty()) {
        showCorvaneSnackBar(this, QStringLiteral("Add the director rationale or conditions first."), std::chrono::seconds(4));
        co_return;
    }
    // The dialog can be deleted while the coroutine is suspended. The pointer then turns null, and
    // members are touched after the wait only where it is tested.
    QPointer<BidDecisionReviewDialog> self(this);
    setSaving(true);
    const std::shared_ptr<PreconstructionRepository> repository = m_container.read(preconstructionRepositoryProvider);
    // This copy and the shared repository pointer live in the coroutine's frame, so both remain
    // valid during the request even if the dialog goes away.
    const BidApprovalNotification notification = m_notification;
    // The exception is carried out of the handler so that the buttons are unlocked on success and
    // failure alike before it travels on.
    std::exception_ptr failure;
    try {
        auto recording = repository->respondToBidApproval(decision, notes, notification);
        co_await std::move(recording);
        if (self) {
            // The lists are marked stale and the pulse is raised before accept(), so whoever waits
            // for the dialog to close finds them already refreshed or refreshing.
            m_container.invalidate(myBidApprovalNotificationsProvider(m_workspaceId));
            m_container.invalidate(workspacePreconstructionTendersProvider);
            // A counter rather than a flag: going from 0 to 1 and later from 1 to 2 gives a new
            // value for each recorded decision, so a watcher can tell a second one from the first.
            m_container.update(bidDecisionRecordedPulseProvider, [](int raised) { return raised + 1; });
            accept();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        setSaving(false);
    }
    if (failure) {
        // Shown nowhere: the choice and the notes stay for another try.
        std::rethrow_exception(failure);
    }
}

} // namespace corvane::preconstruction
