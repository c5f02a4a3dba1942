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
    return QLocale::c().toString(requestedAt->toLocal().toQDateTime(), QStringLiteral("dd MMM yyyy, HH:mm"));
}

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
    small.setPointSizeF(qMax(7.0, small.pointSizeF() - 1));
    subtitleLabel()->setFont(small);

    m_chip = qobject_cast<QToolButton*>(trailing());
    m_chip->setObjectName(QStringLiteral("deletionRequestStatusChip"));
    m_chip->setText(deletionStatusLabel(request.status));
    m_chip->setToolTip(QStringLiteral("Update deletion workflow"));
    m_chip->setCursor(Qt::PointingHandCursor);
    m_chip->setStyleSheet(kStatusChipStyle);
    m_menu = new QMenu(m_chip);
    m_menu->setObjectName(QStringLiteral("deletionRequestStatusMenu"));
    for (const DeletionRequestStatus& status : deletionRequestStatuses()) {
        QAction* action = m_menu->addAction(status.label);
        const QString key = status.key;
        connect(action, &QAction::triggered, this, [this, key] { emit statusChosen(key); });
    }
    connect(m_chip, &QToolButton::clicked, this,
            [this] { m_menu->popup(m_chip->mapToGlobal(QPoint(0, m_chip->height()))); });
}

DeletionRequestsPanel::DeletionRequestsPanel(ProviderContainer& container,
                                             const AdminDashboardSummary& summary, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("deletionRequestsPanel"));
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    QList<AdminDeletionRequest> open;
    std::copy_if(summary.deletionRequests.cbegin(), summary.deletionRequests.cend(), std::back_inserter(open),
                 [](const AdminDeletionRequest& request) { return request.isOpen(); });
    if (open.isEmpty()) {
        m_empty = new EmptyLine(QStringLiteral("No open account deletion requests."), body);
        list->addWidget(m_empty);
    }
    ProviderContainer* shared = &container;
    for (const AdminDeletionRequest& request : open.mid(0, kShownRequests)) {
        auto* row = new DeletionRequestRow(request, body);
        connect(row, &DeletionRequestRow::statusChosen, this, [this, shared, request](const QString& status) {
            fireAndForget(changeDeletionRequestStatus(*shared, consolePageOf(this), request, status));
        });
        list->addWidget(row);
        m_rows.append(row);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AdminPanel(
        kPersonRemoveGlyph, QStringLiteral("Account deletion requests"),
        QStringLiteral("Verify the requester, complete the deletion and record the outcome within 30 days."),
        body, kAdminRed, this));
}

QWidget* buildDeletionRequestsPanel(ProviderContainer& container, const AdminDashboardSummary& summary,
                                    QWidget* parent) {
    return new DeletionRequestsPanel(container, summary, parent);
}

QCoro::Task<void> changeDeletionRequestStatus(ProviderContainer& container, QWidget* page,
                                              AdminDeletionRequest request, QString status) {
    if (status == request.status) {
        co_return;
    }
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const std::shared_ptr<AdminDashboardRepository> repository =
        container.read(adminDashboardRepositoryProvider);
    QPointer<QWidget> shownOn(page);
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
    question.windowTitle = question.title;
    const bool confirmed = co_await askForConfirmation(page, question);
    if (!confirmed) {
        co_return;
    }

    std::exception_ptr failure;
    try {
        auto updating = repository->updateAccountDeletionRequestStatus(request.id, status);
        co_await std::move(updating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (stillShown()) {
            showCorvaneSnackBar(shownOn, QStringLiteral("Could not update request: ") +
                                             statusChangeFailureText(failure));
        }
        co_return;
    }
    if (const std::shared_ptr<ProviderContainer*> alive = life.lock()) {
        (*alive)->invalidate(adminDashboardSummaryProvider);
    }
    if (stillShown()) {
        showCorvaneSnackBar(shownOn, QStringLiteral("Deletion request updated."));
    }
}

} // namespace corvane::admin
