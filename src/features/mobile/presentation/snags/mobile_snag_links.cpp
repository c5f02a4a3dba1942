/*
 * Builds and shares the trade or client review link for one snag list. Both public functions
 * forward to a single coroutine that differs only by link kind. It first stores plan snapshots on
 * the snags that gain one, then asks for a token scoped to those snags and their plans, shares the
 * link and finally writes an issue entry to the snags' journals. Each stage works on the records
 * saved by the one before, so the order matters. The provider container is held weakly because it
 * may go while a call is awaited.
 */
#include "features/mobile/presentation/snags/mobile_snag_links.h"

#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/config/app_config.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/presentation/review_link_flows.h"
#include "features/mobile/domain/mobile_plan_snapshot.h"
#include "features/mobile/domain/mobile_snags.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/mobile/presentation/mobile_site_items_screen.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

const QString kSnagLinkListSection = QStringLiteral("Snag List");

// Serialises the journal to one string so that two journals can be compared as text. An empty
// journal gives "[]", not an empty string.
QString snagJournalText(const QList<Json>& journal) {
    Json array = Json::array();
    for (const Json& entry : journal) {
        array.push_back(entry);
    }
    return QString::fromStdString(array.dump());
}

// The repository while the screen's container lives.
std::shared_ptr<actions::ProjectActionItemsRepository> snagLinkRepository(const std::weak_ptr<ProviderContainer*>& life) {
    // The lock is taken anew for each repository read, so no container is kept alive across an
    // await. The throw ends up in the catch of copyMobileSnagLink, which stops the remaining
    // writes.
    const auto container = life.lock();
    if (!container) {
        throw std::runtime_error("The site app has closed.");
    }
    return (*container)->read(actions::projectActionItemsRepositoryProvider);
}

// The snags and the plans their pins stand on: what the backend lets the link open.
QStringList snagLinkRecordIds(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& records) {
    QStringList ids;
    // Two passes put all snag ids ahead of the plan ids, each id once. With snags s1 and s2 both
    // pinned to plan p1, the result is s1, s2, p1.
    for (const ProjectActionItem& snag : snags) {
        if (!ids.contains(snag.id)) {
            ids << snag.id;
        }
    }
    for (const ProjectActionItem& snag : snags) {
        // The linked reference wins; the drawing id in the snag's meta is read only when that
        // reference is absent or blank.
        QString drawingId = snag.linkedCommercialReference.value_or(QString()).trimmed();
        if (drawingId.isEmpty()) {
            drawingId = snagMetaFor(snag).drawingId.value_or(QString()).trimmed();
        }
        if (drawingId.isEmpty() || ids.contains(drawingId)) {
            continue;
        }
        // A plan id is added only if a record with that id was passed in, so a reference to a plan
        // not among the records is left out of the scope.
        for (const ProjectActionItem& record : records) {
            if (record.id == drawingId) {
                ids << drawingId;
                break;
            }
        }
    }
    return ids;
}

// The lists and the project are taken by value so that they live in the coroutine frame across the
// awaits. The container reference is used only before the first await; after that, go through the
// weak pointer.
QCoro::Task<void> copyMobileSnagLink(MobileSnagLinkKind kind, QList<ProjectActionItem> records, QWidget* context,
                                     MobileSnagListGroup list, projects::Project project, ProviderContainer& container) {
    const QPointer<QWidget> shown(context);
    if (list.items.isEmpty()) {
        if (shown) {
            showCorvaneSnackBar(shown, QStringLiteral("No snags are in this list yet."));
        }
        co_return;
    }
    const std::weak_ptr<ProviderContainer*> life = container.life();
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    // The connection, not the client: the client can be replaced while the insets are saved.
    const std::shared_ptr<backend::ClientCore> core = client ? client->core() : nullptr;
    const QString reportTitle = mobileSnagReportTitle(list);
    try {
        QList<ProjectActionItem> backFilled;
        for (const ProjectActionItem& snag : list.items) {
            const ProjectActionItem result = mobileSnagWithPlanSnapshot(snag, records, Clock::instance().now());
            // An unchanged journal means there is no snapshot to store, so the snag is kept as it
            // is and no update is sent. In a list of five where two gain a snapshot, only two
            // updates are made.
            if (snagJournalText(result.clientJournal) == snagJournalText(snag.clientJournal)) {
                backFilled << snag;
                continue;
            }
            const std::shared_ptr<actions::ProjectActionItemsRepository> repository = snagLinkRepository(life);
            const ProjectActionItem saved = co_await repository->update(result);
            // The saved record replaces the local one, so the later journal entry is added on top
            // of the stored snapshot.
            backFilled << saved;
        }
        if (!core) {
            throw std::runtime_error(mobileSnagLinkTokenMissingText(kind).toStdString());
        }
        actions::ReviewLinkScope scope;
        // The kind selects the backend's link type, while the record ids and the list key narrow
        // the link to this one list.
        scope.kind = kind == MobileSnagLinkKind::Trade ? actions::kTradeReviewLinkKind
                                                       : actions::clientReviewLinkKind(kSnagLinkListSection);
        scope.recordIds = snagLinkRecordIds(backFilled, records);
        scope.snagListKey = list.key;
        const std::optional<QString> token = co_await actions::getProjectActionReviewToken(core, project.id, scope);
        // A blank token counts as none. Throwing here means no link is shared and no issue is
        // noted on the snags.
        if (!token || token->trimmed().isEmpty()) {
            throw std::runtime_error(mobileSnagLinkTokenMissingText(kind).toStdString());
        }
        const QString link = mobileSnagLink(kind, appConfig().webOrigin, project.id, *token, list.key);
        if (!shown) {
            co_return;
        }
        const QString subject = mobileSnagLinkSubject(project.projectName, list.date);
        const bool copied = co_await shareMobileExternalReviewLink(shown, subject, mobileSnagLinkMessage(kind, subject, link));
        // The issue time and the entry are made once, so all snags in the list carry the same
        // entry for this link.
        const DateTime issuedAt = Clock::instance().now();
        const Json entry = mobileSnagLinkJournalEntry(kind, reportTitle, actions::reviewLinkIssuingParty(project),
                                                      issuedAt.toUtcIsoString());
        for (const ProjectActionItem& snag : backFilled) {
            // No value means there is nothing to write for this snag, and the loop moves on to the
            // next.
            const std::optional<ProjectActionItem> noted = mobileSnagWithLinkIssued(kind, snag, entry, Clock::instance().now());
            if (!noted) {
                continue;
            }
            const std::shared_ptr<actions::ProjectActionItemsRepository> repository = snagLinkRepository(life);
            co_await repository->update(*noted);
        }
        // Comes after the last update, so that the records read next include the new entries.
        if (const auto owner = life.lock()) {
            (*owner)->invalidate(actions::projectActionItemsProvider(project.id));
        }
        if (shown) {
            showCorvaneSnackBar(shown, mobileSnagLinkReadyText(kind, reportTitle, copied));
        }
    } catch (const std::exception& error) {
        // Failures from the updates, the token request and the closed container all arrive here,
        // and are dropped silently if the widget has gone.
        if (shown) {
            showCorvaneSnackBar(shown, mobileSnagLinkFailurePrefix(kind) + QString::fromUtf8(error.what()));
        }
    }
}

} // namespace

QCoro::Task<void> copyMobileSnagTradeLink(QList<ProjectActionItem> records, QWidget* context, MobileSnagListGroup list,
                                          projects::Project project, ProviderContainer& container) {
    co_await copyMobileSnagLink(MobileSnagLinkKind::Trade, std::move(records), context, std::move(list), std::move(project),
                                container);
}

QCoro::Task<void> copyMobileSnagClientLink(QList<ProjectActionItem> records, QWidget* context, MobileSnagListGroup list,
                                           projects::Project project, ProviderContainer& container) {
    co_await copyMobileSnagLink(MobileSnagLinkKind::Client, std::move(records), context, std::move(list), std::move(project),
                                container);
}

} // namespace corvane::mobile
