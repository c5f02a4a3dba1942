/*
 * Shows account deletion requests as rows and carries an operator's status choice through a
 * confirmation to the repository. The panel splits the summary's requests into open and closed
 * once, when it is built, and works from those copies afterwards. A row only emits the chosen
 * status key; the panel pairs it with that row's request and starts a coroutine that asks, writes,
 * invalidates the summary provider and reports. That coroutine holds nothing of the panel, so it
 * can outlast it, and it checks the page and the container again after it has waited.
 */
#include "features/admin/presentation/deletion_requests_panel.h"

#include "features/admin/data/admin_providers.h"
#include "features/admin/domain/deletion_request_workflow.h"
#include "features/admin/presentation/admin_dashboard_page.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "shared/widgets/confirmation_dialog.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace corvane::admin {
namespace {

const QString kPersonRemoveGlyph = QStringLiteral("\U0001F464");

const QString kStatusChipStyle = QStringLiteral(
    "QToolButton { color: #EF4444; background: rgba(239,68,68,0.14); border: 1px solid rgba(239,68,68,0.55);"
    " border-radius: 12px; padding: 4px 12px; font-weight: 700; }"
    "QToolButton:hover { background: rgba(239,68,68,0.24); }");

// Has no hover rule, unlike the red style, because a closed chip does nothing when clicked.
const QString kClosedChipStyle = QStringLiteral(
    "QToolButton { color: #AEB4D6; background: rgba(174,180,214,0.12); border: 1px solid rgba(174,180,214,0.45);"
    " border-radius: 12px; padding: 4px 12px; font-weight: 700; }");

// An exception_ptr can only be looked into by throwing it again, so the type is found by the catch
// that takes it. The pointer must not be null; the caller tests that first.
QString statusChangeFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

// The console page holding `widget`, so messages outlive a panel rebuilt by the reload; the
// window when it stands alone.
QWidget* consolePageOf(QWidget* widget) {
    // The walk starts at the widget itself, so a page passed in is its own answer. The widget must
    // not be null, since the fallback calls window() on it.
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (qobject_cast<AdminDashboardPage*>(at)) {
            return at;
        }
    }
    return widget->window();
}

} // namespace

QString deletionRequestTimeText(const std::optional<DateTime>& requestedAt) {
    if (!requestedAt || !requestedAt->isValid()) {
        return QStringLiteral("Date unavailable");
    }
    // The C locale keeps the month names English whatever the system language, as in "05 Mar 2025,
    // 14:07".
    return QLocale::c().toString(requestedAt->toLocal().toQDateTime(), QStringLiteral("dd MMM yyyy, HH:mm"));
}

// The base class gets the texts and a new tool button, which the body fetches back through
// trailing(). A closed request leaves the constructor early, so its menu stays null and it never
// emits statusChosen.
DeletionRequestRow::DeletionRequestRow(const AdminDeletionRequest& request, QWidget* parent)
    : ListLine(request.requesterEmail,
               deletionScopeLabel(request.requestScope) + QStringLiteral(" \u00B7 ") +
                   deletionRequestTimeText(request.requestedAt),
               new QToolButton, parent)
    , m_request(request) {
    setObjectName(QStringLiteral("deletionRequestRow"));
    QFont heavy = titleLabel()->font();
    heavy.setWeight(QFont::Black);
    titleLabel()->setFont(heavy);
    QFont small = subtitleLabel()->font();
    // One point smaller but never below 7. A font sized in pixels reports -1 here, which also ends
    // at 7.
    small.setPointSizeF(qMax(7.0, small.pointSizeF() - 1));
    subtitleLabel()->setFont(small);
    // A note of nothing but spaces counts as no note, and m_note stays null.
    if (!request.note.trimmed().isEmpty()) {
        m_note = addDetail(QStringLiteral("Note: ") + request.note.trimmed(), QStringLiteral("deletionRequestNote"));
    }

    // Relies on trailing() giving back the QToolButton passed to the base; the result is used
    // without a null test.
    m_chip = qobject_cast<QToolButton*>(trailing());
    m_chip->setObjectName(QStringLiteral("deletionRequestStatusChip"));
    m_chip->setText(deletionStatusLabel(request.status));
    if (!request.isOpen()) {
        // A closed request cannot be reopened from the console: the chip only names its status.
        m_chip->setStyleSheet(kClosedChipStyle);
        m_chip->setFocusPolicy(Qt::NoFocus);
        // Without a valid closing time the line says just "Closed", so the "Date unavailable" text
        // never appears here.
        const QString closedAt = request.resolvedAt && request.resolvedAt->isValid()
                                     ? QStringLiteral("Closed ") + deletionRequestTimeText(request.resolvedAt)
                                     : QStringLiteral("Closed");
        const QString outcome = request.resolutionNote.trimmed();
        m_outcome = addDetail(outcome.isEmpty() ? closedAt + QStringLiteral(" \u00B7 No outcome note")
                                                : closedAt + QStringLiteral(" \u00B7 Outcome: ") + outcome,
                              QStringLiteral("deletionRequestOutcome"));
        return;
    }
    m_chip->setToolTip(QStringLiteral("Update deletion workflow"));
    m_chip->setCursor(Qt::PointingHandCursor);
    m_chip->setStyleSheet(kStatusChipStyle);
    m_menu = new QMenu(m_chip);
    m_menu->setObjectName(QStringLiteral("deletionRequestStatusMenu"));
    // No status is filtered out. Choosing the one the request already has is harmless, because
    // changeDeletionRequestStatus returns at once for it.
    for (const DeletionRequestStatus& status : deletionRequestStatuses()) {
        QAction* action = m_menu->addAction(status.label);
        // The handler keeps its own copy of the key, as it runs long after the loop's reference is
        // gone.
        const QString key = status.key;
        connect(action, &QAction::triggered, this, [this, key] { emit statusChosen(key); });
    }
    // The point is the chip's lower left corner. popup() returns at once, where exec() would run a
    // nested event loop inside the click.
    connect(m_chip, &QToolButton::clicked, this,
            [this] { m_menu->popup(m_chip->mapToGlobal(QPoint(0, m_chip->height()))); });
}

// Zero takes the plural: 0 and 2 give "0 open requests · 2 closed", while 1 and 0 give "1 open
// request".
QString deletionRequestsCountText(qsizetype open, qsizetype closed) {
    QString text = QString::number(open) + (open == 1 ? QStringLiteral(" open request") : QStringLiteral(" open requests"));
    if (closed > 0) {
        text += QStringLiteral(" \u00B7 ") + QString::number(closed) + QStringLiteral(" closed");
    }
    return text;
}

DeletionRequestsPanel::DeletionRequestsPanel(ProviderContainer& container,
                                             const AdminDashboardSummary& summary, QWidget* parent)
    : QWidget(parent)
    , m_container(&container) {
    setObjectName(QStringLiteral("deletionRequestsPanel"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Both lists keep the summary's order. A request that is neither open nor of a known status
    // lands in neither, so it is also missing from the counts.
    for (const AdminDeletionRequest& request : summary.deletionRequests) {
        if (request.isOpen()) {
            m_open.append(request);
        } else if (isKnownDeletionStatus(request.status)) {
            m_closed.append(request);
        }
    }
    if (!m_open.isEmpty() || !m_closed.isEmpty()) {
        m_count = new QLabel(deletionRequestsCountText(m_open.size(), m_closed.size()), body);
        m_count->setObjectName(QStringLiteral("deletionRequestsCount"));
        m_count->setStyleSheet(QStringLiteral("color: #AEB4D6; background: transparent; font-weight: 700;"));
        layout->addWidget(m_count);
    }
    // This line can stand together with the count and the closed button, when closed requests are
    // all there is.
    if (m_open.isEmpty()) {
        m_empty = new EmptyLine(QStringLiteral("No open account deletion requests."), body);
        layout->addWidget(m_empty);
    }
    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    // The list must join the body's layout before any row is made: addOpenRows takes the rows'
    // parent from m_list->parentWidget(), which is null for a layout not yet installed.
    layout->addLayout(m_list);
    addOpenRows(0, qMin<qsizetype>(kShownRequests, m_open.size()));
    if (m_open.size() > kShownRequests) {
        m_showAll = new QPushButton(QStringLiteral("Show all %1 open requests").arg(m_open.size()), body);
        m_showAll->setObjectName(QStringLiteral("deletionRequestsShowAll"));
        m_showAll->setProperty("buttonKind", QStringLiteral("text"));
        connect(m_showAll, &QPushButton::clicked, this, [this] {
            // The number of rows built is also the first index not yet shown: with 11 open
            // requests, 0 to 7 are there already and this adds 8 to 10.
            addOpenRows(m_rows.size(), m_open.size());
            m_showAll->hide();
        });
        layout->addWidget(m_showAll, 0, Qt::AlignLeft);
    }
    if (!m_closed.isEmpty()) {
        m_showClosed = new QPushButton(QStringLiteral("Show closed requests (%1)").arg(m_closed.size()), body);
        m_showClosed->setObjectName(QStringLiteral("deletionRequestsShowClosed"));
        m_showClosed->setProperty("buttonKind", QStringLiteral("text"));
        connect(m_showClosed, &QPushButton::clicked, this, [this] { toggleClosed(); });
        layout->addWidget(m_showClosed, 0, Qt::AlignLeft);
        m_closedList = new QVBoxLayout;
        m_closedList->setSpacing(8);
        layout->addLayout(m_closedList);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AdminPanel(
        kPersonRemoveGlyph, QStringLiteral("Account deletion requests"),
        QStringLiteral("Verify the requester, complete the deletion and record the outcome within 30 days."),
        body, kAdminRed, this));
}

// Appends rows for the indexes from `from` up to but not including `to`. Both callers start at the
// current row count, which keeps m_rows[i] the row of m_open[i].
void DeletionRequestsPanel::addOpenRows(qsizetype from, qsizetype to) {
    ProviderContainer* shared = m_container;
    for (qsizetype index = from; index < to; ++index) {
        const AdminDeletionRequest request = m_open.at(index);
        auto* row = new DeletionRequestRow(request, m_list->parentWidget());
        // The handler holds the request by value and looks up the page only when a status is
        // chosen. Nothing waits here for the outcome; the coroutine catches a failed update and
        // shows it itself.
        connect(row, &DeletionRequestRow::statusChosen, this, [this, shared, request](const QString& status) {
            fireAndForget(changeDeletionRequestStatus(*shared, consolePageOf(this), request, status));
        });
        m_list->addWidget(row);
        m_rows.append(row);
    }
}

// m_closedRows is also the state: rows in it mean the list is showing. The button exists only when
// m_closed has entries, so showing always leaves rows for the next press to remove.
void DeletionRequestsPanel::toggleClosed() {
    if (!m_closedRows.isEmpty()) {
        for (DeletionRequestRow* row : m_closedRows) {
            // The rows are deleted later, from the event loop, so the list is cleared now to keep
            // no pointers to them.
            row->deleteLater();
        }
        m_closedRows.clear();
        m_showClosed->setText(QStringLiteral("Show closed requests (%1)").arg(m_closed.size()));
        return;
    }
    for (const AdminDeletionRequest& request : m_closed) {
        // No connection to statusChosen is needed, since a closed row has no menu.
        auto* row = new DeletionRequestRow(request, m_closedList->parentWidget());
        m_closedList->addWidget(row);
        m_closedRows.append(row);
    }
    m_showClosed->setText(QStringLiteral("Hide closed requests"));
}

QWidget* buildDeletionRequestsPanel(ProviderContainer& container, const AdminDashboardSummary& summary,
                                    QWidget* parent) {
    return new DeletionRequestsPanel(container, summary, parent);
}

// The request and status are taken by value because the caller's objects may be gone after the
// first suspension. The container is a reference, so it is used directly only before the first
// wait and through `life` after it.
QCoro::Task<void> changeDeletionRequestStatus(ProviderContainer& container, QWidget* page,
                                              AdminDeletionRequest request, QString status) {
    if (status == request.status) {
        co_return;
    }
    const std::weak_ptr<ProviderContainer*> life = container.life();
    // The shared pointer keeps the repository alive until the update ends, even if the container
    // goes first.
    const std::shared_ptr<AdminDashboardRepository> repository =
        container.read(adminDashboardRepositoryProvider);
    QPointer<QWidget> shownOn(page);
    // Asked again before each message, since the page may be destroyed or hidden during a wait.
    // The QPointer turns null when the page is destroyed.
    const auto stillShown = [&shownOn] {
        return shownOn && shownOn->isVisible();
    };

    ConfirmationDialogOptions question;
    question.objectName = QStringLiteral("deletionRequestStatus");
    question.confirmLabel = QStringLiteral("Confirm");
    if (status == QLatin1String("completed")) {
        question.title = QStringLiteral("Confirm deletion completed");
        question.message = QStringLiteral(
            "Only mark this completed after the authentication account and applicable personal data have "
            "actually been "
            "deleted, while retaining only records required by law or shared project obligations.");
    } else {
        question.title = QStringLiteral("Update request");
        question.message =
            QStringLiteral("Change this request to ") + deletionStatusLabel(status) + QStringLiteral("?");
    }
    // The operator must see whose request the step records.
    question.message += QStringLiteral("\n\nRequest from ") + request.requesterEmail + QStringLiteral(" (") +
                        deletionScopeLabel(request.requestScope) + QStringLiteral(")");
    if (closesDeletionRequest(status)) {
        question.notePlaceholder = QStringLiteral("Outcome note (optional)");
    }
    question.windowTitle = question.title;
    QCoro::Task<std::optional<QString>> asking = askForConfirmationWithNote(page, question);
    const std::optional<QString> answer = co_await std::move(asking);
    // No value means the operator did not confirm. An empty string is a confirmation without a
    // note and goes on.
    if (!answer) {
        co_return;
    }
    const QString outcomeNote = *answer;

    // Catches both a throw from the call itself and one that arrives through the wait.
    std::exception_ptr failure;
    try {
        auto updating = repository->updateAccountDeletionRequestStatus(request.id, status, outcomeNote);
        co_await std::move(updating);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed update leaves the summary provider as it is, so nothing is reloaded.
    if (failure) {
        if (stillShown()) {
            showCorvaneSnackBar(shownOn, QStringLiteral("Could not update request: ") +
                                             statusChangeFailureText(failure));
        }
        co_return;
    }
    // Does not depend on the page being shown: the stored status has changed, so the cached
    // summary is dropped whenever the container still lives.
    if (const std::shared_ptr<ProviderContainer*> alive = life.lock()) {
        (*alive)->invalidate(adminDashboardSummaryProvider);
    }
    if (stillShown()) {
        showCorvaneSnackBar(shownOn, QStringLiteral("Deletion request updated."));
    }
}

} // namespace corvane::admin
