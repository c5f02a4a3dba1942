/*
 * Saves one edited variation and supplies the checks and texts around that save. The editor's
 * values are first reduced to shared facts: whether the status is a decision, when it was made,
 * who requested it and which source key applies. saveMobileVariationStatus then passes those same
 * facts to each store the row belongs to, skipping a store whose precondition is not met. It does
 * not call mobileVariationSaveRefusal itself, so a caller asks that first, and it lets failures
 * escape for mobileVariationFailureText to word.
 */
#include "features/mobile/presentation/change_control/mobile_variation_status_save.h"

#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/auth/data/auth_providers.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/mobile/data/mobile_variations.h"
#include "features/mobile/domain/mobile_variation_status.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/variations/data/variation_resource_estimates_repository.h"

namespace corvane::mobile {
namespace {

bool isDecision(const QString& status) {
    return isMobileVariationDecisionStatus(status);
}

} // namespace

// With a sourceActionId of " a1 " the key is "a1"; with a blank one and a site record "r7" it is
// "r7". With neither it is a null string, which makes the save skip the estimate step.
QString mobileVariationSourceKey(const MobileVariationStatus& row) {
    const QString source = row.sourceActionId.trimmed();
    if (!source.isEmpty()) {
        return source;
    }
    return row.siteItem ? row.siteItem->id : QString();
}

// A name of spaces counts as missing, since it is trimmed before the test. A status that is not a
// decision passes without a name.
std::optional<QString> mobileVariationSaveRefusal(const MobileVariationEditorValues& values) {
    if (isDecision(values.status) && values.clientName.trimmed().isEmpty()) {
        return QStringLiteral("Enter the client name before approving or rejecting this variation.");
    }
    return std::nullopt;
}

// Rethrowing is how the stored exception's type is recovered, so the specific handlers stand
// before the catch-all. The pointer must not be null, because std::rethrow_exception has no
// defined behaviour for that.
QString mobileVariationFailureText(std::exception_ptr failure, const QString& general) {
    try {
        std::rethrow_exception(failure);
    } catch (const MobileVariationRefusal& refusal) {
        return QString::fromUtf8(refusal.what());
    } catch (const commercial::CommercialStatementConflict& conflict) {
        return QString::fromUtf8(conflict.what());
    } catch (...) {
        return general;
    }
}

// The project, row and values are taken by value so that they live in the coroutine frame across
// each co_await. The container is only referenced and must outlive the task.
QCoro::Task<void> saveMobileVariationStatus(ProviderContainer& container, projects::Project project,
                                            MobileVariationStatus row, MobileVariationEditorValues values) {
    ProviderContainer* owner = &container;
    const bool decision = isDecision(values.status);
    // Worked out once, so the site record and the statement line carry the same moment even when
    // the clock supplies it. For an undecided status a time left in the values is dropped.
    const std::optional<DateTime> decidedAt =
        decision ? std::optional<DateTime>(values.decidedAt.value_or(Clock::instance().now())) : std::nullopt;
    const QString clientName = values.clientName.trimmed();
    const QString requester = cleanVariationRequestedBy(values.requestedBy);
    const QString sourceKey = mobileVariationSourceKey(row);
    const std::shared_ptr<actions::ProjectActionItemsRepository> records =
        owner->read(actions::projectActionItemsRepositoryProvider);

    // Stays empty when the first step is skipped; otherwise it holds the record that the last step
    // builds on.
    std::optional<actions::ProjectActionItem> updated;
    if (row.siteItem && records) {
        const actions::ProjectActionItem& record = *row.siteItem;
        actions::ProjectActionItemChanges changes;
        changes.title = values.description.trimmed();
        changes.raisedBy = requester;
        changes.status = values.status;
        changes.clientStatus = values.status;
        changes.clientResponder = decision ? clientName : QString();
        // Stored as UTC: a local time without its offset would be read back as UTC.
        changes.clientRespondedAt = decidedAt ? std::optional<DateTime>(decidedAt->toUtc()) : std::nullopt;
        changes.photoUrls = values.photos;
        changes.clientJournal = variationDecisionJournal(record, decidedAt, clientName, values.status);
        changes.updatedAt = Clock::instance().nowUtc();
        QCoro::Task<actions::ProjectActionItem> updating = records->update(record.copyWith(changes));
        updated = co_await std::move(updating);
    }

    // A negative index marks a row with no statement line, so there is nothing to write here.
    if (row.statementIndex >= 0) {
        MobileVariationStatementUpdate update;
        update.statementIndex = row.statementIndex;
        update.decidedAt = decidedAt;
        update.clientName = clientName;
        update.loadedTitle = row.title;
        update.photos = values.photos;
        update.requester = requester;
        update.dateText = values.dateText;
        update.sourceActionKey = sourceKey;
        update.status = values.status;
        update.description = values.description;
        QCoro::Task<void> writing = updateMobileVariationStatus(project.id, update);
        co_await std::move(writing);
    }

    // An estimate is stored under a workspace and a source key, so the step is skipped when either
    // is absent.
    if (project.workspaceId && !sourceKey.isEmpty()) {
        const QList<variations::VariationResourceItem> items = values.lines.describedItems();
        backend::SupabaseClient* client = owner->read(auth::supabaseProvider);
        variations::VariationResourceEstimatesRepository estimates(*client);
        // One described item or non-blank notes is enough to store the estimate. With neither, the
        // estimate under this key is removed, so emptying the editor also clears what was saved
        // before.
        if (!items.isEmpty() || !values.lines.notes.trimmed().isEmpty()) {
            variations::VariationResourceEstimateUpsert upsert;
            upsert.projectId = project.id;
            upsert.workspaceId = *project.workspaceId;
            upsert.sourceActionKey = sourceKey;
            upsert.createdByName = requester;
            upsert.items = items;
            upsert.notes = values.lines.notes;
            QCoro::Task<void> storing = estimates.upsert(upsert);
            co_await std::move(storing);
        } else {
            QCoro::Task<void> removing = estimates.remove(project.id, sourceKey);
            co_await std::move(removing);
        }
        // Notes alone do not mark a breakdown as supplied; at least one described item is needed.
        if (!items.isEmpty() && row.siteItem && records) {
            // Over the first update's result: from the record as it opened, a field set back to its
            // opening value ("Open", "Pending") would read as unchanged and the first update's would stay.
            const actions::ProjectActionItem& record = updated ? *updated : *row.siteItem;
            // The requested tag is swapped for the supplied one and the others keep their order:
            // "x", "qs-resource-breakdown-requested" becomes "x",
            // "qs-resource-breakdown-supplied". The contains test keeps a repeated save from
            // adding the supplied tag twice.
            QStringList tags;
            for (const QString& tag : record.tags) {
                if (tag != u"qs-resource-breakdown-requested") {
                    tags << tag;
                }
            }
            if (!tags.contains(QStringLiteral("qs-resource-breakdown-supplied"))) {
                tags << QStringLiteral("qs-resource-breakdown-supplied");
            }
            actions::ProjectActionItemChanges changes;
            changes.title = values.description.trimmed();
            changes.raisedBy = requester;
            // A decision just recorded is kept: only an undecided variation goes back to review.
            changes.status = decision ? values.status : QStringLiteral("Open");
            changes.clientStatus = decision ? values.status : QStringLiteral("Pending");
            changes.clientComment = QStringLiteral("Resource breakdown supplied for QS review.");
            changes.clientResponder = decision ? clientName : QString();
            changes.clientRespondedAt =
                decision && decidedAt ? std::optional<DateTime>(decidedAt->toUtc()) : std::nullopt;
            changes.photoUrls = values.photos;
            changes.tags = tags;
            changes.updatedAt = Clock::instance().nowUtc();
            QCoro::Task<actions::ProjectActionItem> updating = records->update(record.copyWith(changes));
            co_await std::move(updating);
        }
    }
}

} // namespace corvane::mobile
