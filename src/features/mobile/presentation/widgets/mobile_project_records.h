#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/presentation/widgets/mobile_retained_records.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace corvane::mobile {

// A project's records as the site app's record screens show them: loading and error panels from
// the kit, the list retained through a failed refresh (with the writes waiting on the device laid
// over it, unless told otherwise), and nothing retained across a change of user or project.
class MobileProjectRecords : public MobileRetainedRecords<actions::ProjectActionItem> {
public:
    using Build = std::function<QWidget*(const QList<actions::ProjectActionItem>&)>;

    enum class QueuedWrites { LaidOver, Left };

    MobileProjectRecords(ProviderContainer& container, QString projectId, Build build,
                         QWidget* parent = nullptr, QueuedWrites queued = QueuedWrites::LaidOver);

    // Fills `screen` with the records, built again whenever the screen's layout changes form.
    static MobileProjectRecords* fill(QWidget* screen, ProviderContainer& container, QString projectId,
                                      Build build);

    // Builds the content again from the records as they are now.
    void rebuild();

private:
    void refreshKey();

    ProviderContainer& m_container;
    QString m_projectId;
    QString m_userId;
    Subscription m_user;
    Subscription m_source;
};

} // namespace corvane::mobile
