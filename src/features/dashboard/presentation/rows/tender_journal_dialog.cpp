/*
 * Builds the status journal of a submitted tender: a label table, a filter that also sorts, and
 * the dialog that shows the result. The table decides which event types count, and the filter
 * keeps just those, so the dialog finds a label for the events that come from it. Callers run
 * tenderJournalEvents first, since the dialog neither filters nor sorts what it is given. The
 * dialog builds its widgets in its constructor and keeps no state of its own.
 */
#include "features/dashboard/presentation/rows/tender_journal_dialog.h"

#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::dashboard {

std::optional<QString> tenderJournalEventLabel(const QString& eventType) {
    // Built once, on the first call, and shared by later ones. A type added here also passes the
    // filter in tenderJournalEvents, so it starts to appear in the journal.
    static const QList<std::pair<QString, QString>> labels = {
        {QStringLiteral("tender_submitted"), QStringLiteral("Tender submitted")},
        {QStringLiteral("submitted_tender_follow_up"), QStringLiteral("Client follow-up")},
        {QStringLiteral("tender_reopened_for_revision"), QStringLiteral("Revision requested")},
        {QStringLiteral("tender_won"), QStringLiteral("Secured outcome")},
        {QStringLiteral("tender_archived"), QStringLiteral("Outcome recorded")},
    };
    // The match is exact, including case: "tender_won" gives "Secured outcome", while "Tender_Won"
    // gives none.
    for (const auto& [type, label] : labels) {
        if (type == eventType) {
            return label;
        }
    }
    return std::nullopt;
}

QList<preconstruction::PreconstructionTenderEvent> tenderJournalEvents(
    QList<preconstruction::PreconstructionTenderEvent> events) {
    QList<preconstruction::PreconstructionTenderEvent> kept;
    for (auto& event : events) {
        if (tenderJournalEventLabel(event.eventType)) {
            // The list is the function's own copy, so a kept event can be moved out of it; nothing
            // reads the emptied one afterwards.
            kept.append(std::move(event));
        }
    }
    // Stable, so events with the same time keep the order they came in: A at 09:00, then B and C
    // both at 11:00, come out as B, C, A.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.recordedAt > b.recordedAt; });
    return kept;
}

TenderJournalDialog::TenderJournalDialog(const QString& tenderName,
                                         const QList<preconstruction::PreconstructionTenderEvent>& events,
                                         QWidget* parent)
    : QDialog(parent) {
    QVBoxLayout* column = addLightDialogHead(this, QStringLiteral("tenderJournalDialog"),
                                             tenderName + QStringLiteral(" · status journal"),
                                             QStringLiteral("tenderJournalTitle"));
    // Its content is of one size, so the whole dialog is, whatever the screen would allow.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget(this);
    content->setFixedSize(680, 440);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    if (events.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("No submitted-tender updates recorded yet."), content);
        empty->setObjectName(QStringLiteral("tenderJournalEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setProperty("corvaneRole", QStringLiteral("dialogContent"));
        contentLayout->addWidget(empty);
    } else {
        auto* scroll = new QScrollArea(content);
        scroll->setObjectName(QStringLiteral("tenderJournalList"));
        // The list takes the width of the viewport, so a long summary wraps instead of running off
        // to the side.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        auto* list = new QWidget(scroll);
        auto* entries = new QVBoxLayout(list);
        entries->setContentsMargins(0, 0, 8, 0);
        entries->setSpacing(0);
        for (qsizetype index = 0; index < events.size(); ++index) {
            const auto& event = events[index];
            // A divider goes before each entry but the first, so three entries get two. The
            // layout's spacing is 0, which makes the divider's 24 px height the whole gap between
            // entries.
            if (index > 0) {
                auto* divider = new QFrame(list);
                divider->setFrameShape(QFrame::HLine);
                divider->setFixedHeight(24);
                divider->setStyleSheet(QStringLiteral("color: #EAECF0;"));
                entries->addWidget(divider);
            }
            auto* entry = new QWidget(list);
            entry->setObjectName(QStringLiteral("tenderJournalEntry"));
            auto* line = new QHBoxLayout(entry);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(12);
            auto* icon = new QLabel(QStringLiteral("⟲"), entry);
            icon->setFont(rowFont(18, QFont::Bold));
            icon->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowMutedText)));
            line->addWidget(icon, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* summary = new QLabel(event.summary, entry);
            summary->setObjectName(QStringLiteral("tenderJournalSummary"));
            summary->setWordWrap(true);
            summary->setFont(rowFont(14, QFont::Bold));
            summary->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowDarkText)));
            // The time is turned to local before it is formatted: a win recorded at 14:07 local
            // time on 5 March 2024 reads "5 Mar 2024 · 14:07 · Secured outcome". An event of an
            // unlisted type would end after the second dot, with no label.
            auto* when = new QLabel(event.recordedAt.toLocal().toQDateTime().toString(QStringLiteral("d MMM yyyy · HH:mm")) +
                                        QStringLiteral(" · ") + tenderJournalEventLabel(event.eventType).value_or(QString()),
                                    entry);
            when->setObjectName(QStringLiteral("tenderJournalWhen"));
            when->setFont(rowFont(12, QFont::Normal));
            when->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowMutedText)));
            texts->addWidget(summary);
            texts->addWidget(when);
            line->addLayout(texts, 1);
            entries->addWidget(entry);
        }
        // Takes up the spare height, so a short journal stays at the top instead of spreading over
        // the 440 px.
        entries->addStretch(1);
        scroll->setWidget(list);
        contentLayout->addWidget(scroll);
    }
    column->addWidget(content);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("tenderJournalClose"));
    close->setProperty("buttonKind", QStringLiteral("text"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(close);
    column->addLayout(actions);
}

} // namespace corvane::dashboard
