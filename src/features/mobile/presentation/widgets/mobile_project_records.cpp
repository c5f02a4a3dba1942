/*
 * Connects one project's records provider to the retained-records base class. The constructor
 * hands the base its panels and retry action, then listens to the current user, which sets the
 * key, and to the records, which supply the values. A change of layout form sends the current
 * value through the same path again.
 */
#include "features/mobile/presentation/widgets/mobile_project_records.h"

#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"

#include <QVBoxLayout>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// The builders keep a pointer to the container, so it must outlive them. The error panel ignores
// the exception it is given, and the held step is set only for LaidOver.
MobileRetainedRecords<ProjectActionItem>::Builders
projectRecordBuilders(ProviderContainer& container, const QString& projectId,
                      MobileProjectRecords::Build build, MobileProjectRecords::QueuedWrites queued) {
    ProviderContainer* owner = &container;
    MobileRetainedRecords<ProjectActionItem>::Builders builders;
    builders.loading = [] {
        return new MobileLoading();
    };
    builders.error = [owner](std::exception_ptr) {
        return new MobileError(*owner);
    };
    builders.data = std::move(build);
    if (queued == MobileProjectRecords::QueuedWrites::LaidOver) {
        builders.held = [owner, projectId](QList<ProjectActionItem> shown) {
            return actions::heldRecordsWithQueuedWrites(*owner, projectId, std::move(shown));
        };
    }
    return builders;
}

} // namespace

// The base is initialised before the members, so projectId is copied into the retry action and the
// builders first and moved into m_projectId last. The user is listened to ahead of the records, so
// that a key set by that call is in place before any value arrives.
MobileProjectRecords::MobileProjectRecords(ProviderContainer& container, QString projectId, Build build,
                                           QWidget* parent, QueuedWrites queued)
    : MobileRetainedRecords<ProjectActionItem>(
          {},
          [owner = &container, projectId] {
              owner->invalidate(actions::projectActionItemsProvider(projectId));
          },
          projectRecordBuilders(container, projectId, std::move(build), queued), parent)
    , m_container(container)
    , m_projectId(std::move(projectId)) {
    m_user = m_container.listen(
        auth::currentUserIdProvider,
        [this](const std::optional<QString>& user) {
            // No user becomes an empty id, which still gives a key of its own.
            m_userId = user.value_or(QString());
            refreshKey();
        },
        true);
    m_source = m_container.listen(
        actions::projectActionItemsProvider(m_projectId),
        [this](const AsyncValue<QList<ProjectActionItem>>& value) { setValue(value); }, true);
}

// The screen must not have a layout yet, as one is installed here. The screen becomes the parent
// of the records, and queued writes are laid over them by default.
MobileProjectRecords* MobileProjectRecords::fill(QWidget* screen, ProviderContainer& container,
                                                 QString projectId, Build build) {
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* records = new MobileProjectRecords(container, std::move(projectId), std::move(build), screen);
    layout->addWidget(records);
    new MobileLayoutWatcher(screen, [records] { records->rebuild(); });
    return records;
}

void MobileProjectRecords::rebuild() {
    setValue(m_container.read(actions::projectActionItemsProvider(m_projectId)));
}

void MobileProjectRecords::refreshKey() {
    // The control character keeps the two parts apart: without it, user "a" with project "bc" and
    // user "ab" with project "c" would share the key "abc".
    setKey(m_userId + QChar(0x1F) + m_projectId);
}

} // namespace corvane::mobile
