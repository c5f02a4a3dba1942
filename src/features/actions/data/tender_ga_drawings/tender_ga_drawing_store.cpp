/*
 * Connects the tender team dialog's store callbacks to the project action items, so that GA
 * drawings are listed and created there as records. Titles are found by filtering a project's
 * records by tag; a new drawing is built as a complete item, given its baseline and passed to the
 * repository. Refreshing is left to separate callbacks, which invalidate the providers the lists
 * are read from.
 */
#include "features/actions/data/tender_ga_drawings/tender_ga_drawing_store.h"

#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/action_baseline.h"
#include "features/actions/domain/action_drawing_record.h"
#include "features/preconstruction/presentation/tender_team/tender_ga_drawings.h"
#include "features/preconstruction/presentation/tender_team/tender_team_rules.h"
#include "features/projects/data/projects_providers.h"

#include "core/state/provider_container.h"

namespace corvane::actions {

namespace {

// `container` is used only before the first await and the project id is held by value, so the
// coroutine needs neither from its caller once suspended. Titles come in listing order, repeats
// included.
QCoro::Task<QStringList> tenderGaDrawingTitles(ProviderContainer& container, QString projectId) {
    const std::shared_ptr<ProjectActionItemsRepository> repository =
        container.read(projectActionItemsRepositoryProvider);
    auto listing = repository->listForProject(projectId);
    const QList<ProjectActionItem> records = co_await std::move(listing);
    QStringList titles;
    for (const ProjectActionItem& record : records) {
        if (record.tags.contains(QStringLiteral("ga-drawing"))) {
            titles << record.title;
        }
    }
    co_return titles;
}

// The baseline is taken last, once the fields are final: a field set after it would differ from
// its hash and count as a local change when the record is rebased.
ProjectActionItem tenderGaDrawingItem(const preconstruction::TenderGaDrawingRecord& record) {
    ProjectActionItem item =
        newActionDrawingRecord(ActionDrawingKind::SiteSurvey, record.projectId, record.workspaceId, {},
                               record.title, record.imageDataUrl, record.now);
    item.id = record.id;
    item.reference = record.reference;
    item.title = record.title;
    item.source = QStringLiteral("Pre-construction GA drawings");
    item.details = preconstruction::tenderGaDetails(record.fileName);
    item.tags = preconstruction::tenderGaTags();
    // The plan name is kept as typed: the store tidies only what changed since this baseline.
    item.baseFieldHashes = captureActionBaseline(item.toDatabaseJson());
    return item;
}

QCoro::Task<void> createTenderGaDrawing(ProviderContainer& container,
                                        preconstruction::TenderGaDrawingRecord record) {
    const std::shared_ptr<ProjectActionItemsRepository> repository =
        container.read(projectActionItemsRepositoryProvider);
    const ProjectActionItem item = tenderGaDrawingItem(record);
    auto creating = repository->create(item);
    co_await std::move(creating);
}

} // namespace

void registerTenderGaDrawingStore() {
    preconstruction::TenderTeamStores& stores = preconstruction::tenderTeamStores();
    stores.gaDrawingTitles = tenderGaDrawingTitles;
    stores.createGaDrawing = createTenderGaDrawing;
    // Only the given project's list is invalidated.
    stores.gaDrawingsChanged = [](ProviderContainer& container, QString projectId) {
        container.invalidate(projectActionItemsProvider(projectId));
    };
    stores.projectsChanged = [](ProviderContainer& container) {
        container.invalidate(projects::projectsProvider);
    };
}

} // namespace corvane::actions
