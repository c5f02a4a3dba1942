/*
 * Issues review links for a project's records to the client or to trades, and notes the issue in
 * the client journal of the records. Both flows run in the same order: embed plan snapshots in the
 * snags, ask for a token scoped to the record ids, build and share the link, then append the
 * journal entries and refresh the project's records. The embedding must come first, because the
 * journal entries are appended to the rows those saves return. Across awaits the flows hold a weak
 * handle to the container and a guarded pointer to the widget, as either may go away meanwhile.
 */
#include "features/actions/presentation/review_link_flows.h"

#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/domain/client_review_links.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/media/snag_plan_inset.h"
#include "features/projects/domain/project_team_display.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace corvane::actions {

namespace {

// Holds the replacement share function. It starts empty, and an empty std::function tests false,
// so shareReviewLink then takes the real share.
ReviewLinkShare& reviewLinkShareOverride() {
    static ReviewLinkShare share;
    return share;
}

QCoro::Task<ExternalReviewLinkShareResult> shareReviewLink(QWidget* context, QString subject, QString message) {
    // Copied rather than referenced, so that setting another override during the await does not
    // destroy the callable that is running.
    const ReviewLinkShare share = reviewLinkShareOverride();
    if (share) {
        co_return co_await share(context, std::move(subject), std::move(message));
    }
    co_return co_await shareExternalReviewLink(context, std::move(subject), std::move(message));
}

// Matched by exact text to switch on the snag handling below: the list key filter, plan embedding
// and status changes.
const QString kSnagListSection = QStringLiteral("Snag List");
const QString kClientTokenMissing =
    QStringLiteral("The client action review link could not be created. Please apply the action review Supabase update and try again.");
const QString kTradeTokenMissing =
    QStringLiteral("The trade snagging link could not be created. Please apply the action review Supabase update and try again.");

// A refusal the user reads after the flow's prefix.
class ReviewLinkRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads what() as UTF-8, the encoding in which QString::toStdString writes the refusal texts.
QString failureText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Looks the repository up afresh through the weak handle, so a flow that resumes after the
// container has closed gets an exception instead of using a dangling reference.
std::shared_ptr<ProjectActionItemsRepository> reviewLinkRepository(const std::weak_ptr<ProviderContainer*>& life) {
    const auto container = life.lock();
    if (!container) {
        throw std::runtime_error("The records workspace has closed.");
    }
    return (*container)->read(projectActionItemsRepositoryProvider);
}

void refreshProjectRecords(const std::weak_ptr<ProviderContainer*>& life, const QString& projectId) {
    // Unlike reviewLinkRepository, a closed container is passed over quietly here: by this point
    // the saves are done.
    if (const auto container = life.lock()) {
        (*container)->invalidate(projectActionItemsProvider(projectId));
    }
}

// Answers null when there is no client, which reviewTokenOrRefuse later turns into the flow's
// refusal.
std::shared_ptr<backend::ClientCore> clientCoreOf(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    return client ? client->core() : nullptr;
}

// The token of the link for `scope`, asked anew each time; a missing or blank one is refused.
QCoro::Task<QString> reviewTokenOrRefuse(std::shared_ptr<backend::ClientCore> core, QString projectId,
                                         ReviewLinkScope scope, QString refusal) {
    if (!core) {
        throw ReviewLinkRefusal(refusal.toStdString());
    }
    const std::optional<QString> token =
        co_await getProjectActionReviewToken(std::move(core), std::move(projectId), std::move(scope));
    // A token made of spaces counts as missing, but an accepted token is returned untrimmed.
    if (!token || token->trimmed().isEmpty()) {
        throw ReviewLinkRefusal(refusal.toStdString());
    }
    const QString found = *token;
    co_return found;
}

// The ids a link holds: its records, and the plans the snags among them are pinned on, so the
// reviewer's page can draw the pins.
QStringList linkRecordIds(const QList<ProjectActionItem>& held, const QList<ProjectActionItem>& all) {
    // Two passes keep the held records first and in their order, with the drawings after them and
    // no id twice. Snags S1 and S2 pinned on the same drawing D1 give S1, S2, D1.
    QStringList ids;
    for (const ProjectActionItem& record : held) {
        if (!ids.contains(record.id)) {
            ids << record.id;
        }
    }
    for (const ProjectActionItem& record : held) {
        if (!isSnagItem(record)) {
            continue;
        }
        const std::optional<QString> drawingLink = snagDrawingLink(record);
        if (!drawingLink) {
            continue;
        }
        // The drawing is looked up among the wider record list, since the held list is just the
        // selection being sent. A link that matches no record adds no id.
        const std::optional<ProjectActionItem> drawing = snagDrawingForLink(*drawingLink, all);
        if (drawing && !ids.contains(drawing->id)) {
            ids << drawing->id;
        }
    }
    return ids;
}

void showReviewLinkMessage(const QPointer<QWidget>& context, const QString& text) {
    if (context) {
        showCorvaneSnackBar(context, text);
    }
}

} // namespace

// Passing an empty function brings the real share back.
void setReviewLinkShareForTesting(ReviewLinkShare share) { reviewLinkShareOverride() = std::move(share); }

// Tries the project manager, then the quantity surveyor, then the company, moving on whenever a
// name comes back empty. The last step is a fixed word, so the result is never empty: with no
// usable manager or surveyor, a company of " Builder " answers "Builder" and a blank one answers
// "Contractor".
QString reviewLinkIssuingParty(const projects::Project& project, const QString& companyName) {
    const QString manager = projects::externalProjectTeamValue(project.projectManagerName);
    if (!manager.isEmpty()) {
        return manager;
    }
    const QString surveyor = projects::externalProjectTeamValue(project.quantitySurveyorName);
    if (!surveyor.isEmpty()) {
        return surveyor;
    }
    // The project's creator is held as a user id, which names nobody a client knows.
    const QString company = companyName.trimmed();
    return company.isEmpty() ? QStringLiteral("Contractor") : company;
}

namespace {

// The signed-in company's name when the session has it at hand; empty otherwise.
QString issuingCompanyName(const std::weak_ptr<ProviderContainer*>& life) {
    const auto container = life.lock();
    if (!container) {
        return {};
    }
    // Takes the value the provider holds now instead of awaiting it, so a link is not held up by a
    // workspace that is still loading.
    const AsyncValue<std::optional<workspaces::Workspace>> active = (*container)->read(workspaces::activeWorkspaceProvider);
    const std::optional<workspaces::Workspace>* loaded = active.valueIfAny();
    // A null pointer means no value is held, and an empty optional means there is no active
    // workspace. Both give an empty name, for which reviewLinkIssuingParty has its fallback.
    return loaded && *loaded ? (*loaded)->name : QString();
}

} // namespace

namespace {

// Serialises a journal so that two of them can be compared as text.
QString journalText(const QList<Json>& journal) {
    Json array = Json::array();
    for (const Json& entry : journal) {
        array.push_back(entry);
    }
    return QString::fromStdString(array.dump());
}

// Each save answers the row as stored, which later saves of the same link start from.
QCoro::Task<QList<ProjectActionItem>> embedPlanSnapshots(std::weak_ptr<ProviderContainer*> life, QList<ProjectActionItem> records,
                                                         QList<ProjectActionItem> snags, QString projectId) {
    QList<ProjectActionItem> embedded;
    bool anySaved = false;
    for (const ProjectActionItem& snag : snags) {
        const ProjectActionItem result = snagWithEmbeddedPlanSnapshot(snag, records);
        // An unchanged journal means the snapshot step added nothing, so the snag is carried over
        // without a save. Both branches append one entry, which keeps the result in the order of
        // the snags.
        if (journalText(result.clientJournal) == journalText(snag.clientJournal)) {
            embedded << result;
            continue;
        }
        // Resolved again for each save, because the container may close during the previous await.
        const std::shared_ptr<ProjectActionItemsRepository> repository = reviewLinkRepository(life);
        const ProjectActionItem saved = co_await repository->update(result);
        embedded << saved;
        anySaved = true;
    }
    // One refresh after the last save covers the whole batch; if nothing was saved there is none.
    if (anySaved) {
        refreshProjectRecords(life, projectId);
    }
    co_return embedded;
}

QCoro::Task<void> recordClientLinkIssued(std::weak_ptr<ProviderContainer*> life, QList<ProjectActionItem> records, QString linkLabel,
                                         projects::Project project, QString section, std::optional<QString> snagListTitle) {
    if (records.isEmpty()) {
        co_return;
    }
    // Time, scope and responder are worked out once before the loop, so the records of one link
    // carry the same values.
    const QString issuedAt = Clock::instance().nowUtc().toUtcIsoString();
    const QString scope = clientReviewScopeLabel(section, snagListTitle);
    const QString responder = reviewLinkIssuingParty(project, issuingCompanyName(life));
    const bool snagList = section == kSnagListSection;
    for (const ProjectActionItem& record : records) {
        // The entry goes on the end of a copy of the existing journal. The change replaces the
        // whole field, so starting from an empty list would lose the earlier entries.
        QList<Json> journal = record.clientJournal;
        journal << clientLinkJournalEntry(section, linkLabel, scope, responder, issuedAt);
        ProjectActionItemChanges changes;
        changes.clientJournal = journal;
        // In the snag section the status also moves on, through snagStatusForClientReview. A snag
        // the client has signed off keeps its status but still gets the journal entry.
        // copyClientReviewLink filters such snags out beforehand, so this check matters for
        // callers of recordClientReviewLinkIssued.
        if (snagList && !clientSignedOffSnag(record)) {
            changes.status = snagStatusForClientReview(record.status);
        }
        const ProjectActionItem updated = record.copyWith(changes);
        const std::shared_ptr<ProjectActionItemsRepository> repository = reviewLinkRepository(life);
        co_await repository->update(updated);
    }
    refreshProjectRecords(life, project.id);
}

} // namespace

QCoro::Task<QList<ProjectActionItem>> embedSnagPlanSnapshotsForClientLink(ProviderContainer& container, QList<ProjectActionItem> records,
                                                                          QList<ProjectActionItem> snags, projects::Project project) {
    // The container is reduced to its life handle here, so the reference is not needed once the
    // work suspends.
    co_return co_await embedPlanSnapshots(container.life(), std::move(records), std::move(snags), project.id);
}

QCoro::Task<void> recordClientReviewLinkIssued(ProviderContainer& container, QList<ProjectActionItem> records, QString linkLabel,
                                               projects::Project project, QString section, std::optional<QString> snagListTitle) {
    co_await recordClientLinkIssued(container.life(), std::move(records), std::move(linkLabel), std::move(project), std::move(section),
                                    std::move(snagListTitle));
}

// Problems inside the try, from a refused token to a failed save, end as one "Client link failed:
// " message, so the caller sees no standard exception from there. An empty selection is reported
// earlier, before a connection or token is asked for.
QCoro::Task<void> copyClientReviewLink(QWidget* context, ProviderContainer& container, projects::Project project,
                                       QList<ProjectActionItem> records, QString section, std::optional<QString> snagListTitle,
                                       std::optional<QString> snagListKey) {
    // Both handles are taken before the first co_await; after it, neither the raw widget pointer
    // nor the container reference can be relied on.
    const QPointer<QWidget> shown(context);
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const bool snagList = section == kSnagListSection;
    // Outside the snag section a given key is dropped here, so it filters nothing and reaches
    // neither the token's scope nor the link.
    const std::optional<QString> listKey = snagList ? snagListKey : std::nullopt;
    QList<ProjectActionItem> candidates;
    for (const ProjectActionItem& item : clientReviewItems(records, section)) {
        if (listKey && !snagMatchesListKey(item, *listKey)) {
            continue;
        }
        // Closed records are left out except in the snag section. If clientReviewItems answers
        // three records and one is closed, "RFIs" keeps two, while "Snag List" without a list key
        // keeps three.
        if (snagList || !item.isClosed()) {
            candidates << item;
        }
    }
    if (candidates.isEmpty()) {
        QString what = QStringLiteral("records");
        if (section == u"RFIs") {
            what = QStringLiteral("RFIs");
        } else if (section == u"Actions") {
            what = QStringLiteral("actions");
        } else if (snagList) {
            what = QStringLiteral("snags");
        }
        showReviewLinkMessage(shown, QStringLiteral("There are no open ") + what + QStringLiteral(" to send to the client."));
        co_return;
    }
    // The connection, not the client: the client can be replaced while the plans are embedded.
    const std::shared_ptr<backend::ClientCore> core = clientCoreOf(container);
    // Built once, so that the subject, message, journal and snack bar agree even if the date
    // changes during the awaits.
    const QString linkLabel = clientActionLinkLabel(section, snagListTitle, Clock::instance().today());
    const QString scope = clientReviewScopeLabel(section, snagListTitle);
    try {
        // For snags this becomes the rows as stored after embedding. The journal saves further
        // down must start from these: starting from the candidates would write back a journal
        // without the plan snapshots.
        QList<ProjectActionItem> sent = candidates;
        if (snagList) {
            sent = co_await embedPlanSnapshots(life, records, candidates, project.id);
        }
        ReviewLinkScope linkScope;
        linkScope.kind = clientReviewLinkKind(section);
        linkScope.recordIds = linkRecordIds(sent, records);
        linkScope.snagListKey = listKey;
        const QString token = co_await reviewTokenOrRefuse(core, project.id, std::move(linkScope), kClientTokenMissing);
        // With the page gone there is nothing to show the share on, so the flow ends without
        // sharing or adding a link entry to the journals.
        if (!shown) {
            co_return;
        }
        const QString link = clientReviewLink(appConfig().webOrigin, project.id, token, section, listKey);
        const QString subject = project.projectName + QStringLiteral(" - ") + linkLabel;
        const QString message = linkLabel + QLatin1Char('\n') + link;
        const ExternalReviewLinkShareResult shared = co_await shareReviewLink(shown, subject, message);
        // A snag the client has signed off is still part of the link, but gets no new journal
        // entry and no status change.
        QList<ProjectActionItem> toRecord;
        for (const ProjectActionItem& item : sent) {
            if (!snagList || !clientSignedOffSnag(item)) {
                toRecord << item;
            }
        }
        // Runs after the share has returned, so an exception while sharing leaves no entry saying
        // a link was issued.
        co_await recordClientLinkIssued(life, toRecord, linkLabel, project, section, snagListTitle);
        showReviewLinkMessage(shown, shared.copiedToClipboard
                                         ? linkLabel + QStringLiteral(" is ready to send and has also been copied.")
                                         : linkLabel + QStringLiteral(" is ready to send for ") + scope + QStringLiteral(" review."));
    } catch (const std::exception& error) {
        showReviewLinkMessage(shown, QStringLiteral("Client link failed: ") + failureText(error));
    }
}

// Differs from the client flow in what it sends and saves: the group goes out whole, closed and
// signed-off snags included, and their statuses are left alone.
QCoro::Task<void> copyTradeSnagLink(QWidget* context, ProviderContainer& container, projects::Project project,
                                    QList<ProjectActionItem> records, DesktopSnagListGroup group) {
    const QPointer<QWidget> shown(context);
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const std::shared_ptr<backend::ClientCore> core = clientCoreOf(container);
    try {
        if (group.snags.isEmpty()) {
            // Thrown inside the try so that it takes the common path: the user reads "Trade link
            // failed: There are no snags in this list to send to trades."
            throw ReviewLinkRefusal("There are no snags in this list to send to trades.");
        }
        const QList<ProjectActionItem> sent = co_await embedPlanSnapshots(life, records, group.snags, project.id);
        ReviewLinkScope linkScope;
        linkScope.kind = kTradeReviewLinkKind;
        linkScope.recordIds = linkRecordIds(sent, records);
        linkScope.snagListKey = group.key;
        const QString token = co_await reviewTokenOrRefuse(core, project.id, std::move(linkScope), kTradeTokenMissing);
        if (!shown) {
            co_return;
        }
        const QString link = tradeSnagListLink(appConfig().webOrigin, project.id, token, group.key);
        const QString listLabel = snagListDisplayLabel(group.title, group.date);
        const QString subject = project.projectName + QStringLiteral(" - ") + listLabel + QStringLiteral(" trade snagging");
        const QString message = listLabel + QStringLiteral(" Trade Snagging\n") + link;
        const ExternalReviewLinkShareResult shared = co_await shareReviewLink(shown, subject, message);
        const QString issuedAt = Clock::instance().nowUtc().toUtcIsoString();
        const QString responder = reviewLinkIssuingParty(project, issuingCompanyName(life));
        for (const ProjectActionItem& snag : sent) {
            // Starts from the row that embedPlanSnapshots returned, so the embedded plan stays in
            // the journal beside the new entry.
            QList<Json> journal = snag.clientJournal;
            journal << tradeLinkJournalEntry(listLabel, responder, issuedAt);
            ProjectActionItemChanges changes;
            changes.clientJournal = journal;
            // The row's own time comes from now(), while the journal entry holds the UTC string
            // taken once before the loop.
            changes.updatedAt = Clock::instance().now();
            const ProjectActionItem updated = snag.copyWith(changes);
            const std::shared_ptr<ProjectActionItemsRepository> repository = reviewLinkRepository(life);
            co_await repository->update(updated);
        }
        // Reached after the last save, so the list reloads once with the new entries in place.
        refreshProjectRecords(life, project.id);
        showReviewLinkMessage(shown, listLabel + (shared.copiedToClipboard ? QStringLiteral(" trade link is ready to send and has also been copied.")
                                                                           : QStringLiteral(" trade link is ready to send to the trades.")));
    } catch (const std::exception& error) {
        showReviewLinkMessage(shown, QStringLiteral("Trade link failed: ") + failureText(error));
    }
}

} // namespace corvane::actions
