#pragma once

#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_photo_log.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;

namespace corvane::mobile {

// How many of a project's newest photo log records the screen asks for; dropped (and so back to
// the first page) once no screen watches it.
extern const Family<StateProvider<int>, QString> mobilePhotoLogLimitProvider;

// "Photo Log": every photo of the project's site records by day, each opening its detail sheet,
// "Add Photos" for a new batch, and the photo log PDF of one visit or one day.
class MobilePhotoLogScreen : public QWidget {
    Q_OBJECT

public:
    MobilePhotoLogScreen(ProviderContainer& container, projects::Project project, std::function<void()> back,
                         QWidget* parent = nullptr);
    ~MobilePhotoLogScreen() override;

    // Registers it as the site app's photo log screen.
    static void registerAsPhotoLogScreen();

    int limit() const { return m_limit; }
    // The records shown (the source's value, kept while a reload runs or fails).
    QList<actions::ProjectActionItem> records() const;
    bool isDayExpanded(const QString& key) const { return m_expanded.contains(key); }
    void toggleDay(const QString& key);
    void loadOlder();
    void retry();

    QCoro::Task<void> addPhotos();
    QCoro::Task<void> printPhotoLog();

private:
    void watchSource();
    void scheduleRebuild();
    void rebuild();
    bool isLoading() const;
    bool isFailed() const;
    QWidget* buildBody(const QList<MobilePhotoLogEntry>& entries, QWidget* parent);
    QWidget* buildDay(const QString& key, const QList<MobilePhotoLogEntry>& entries, QWidget* parent);

    ProviderContainer& m_container;
    projects::Project m_project;
    std::function<void()> m_back;
    int m_limit = 200;
    AsyncValue<QList<actions::ProjectActionItem>> m_value;
    std::optional<QList<actions::ProjectActionItem>> m_retained;
    QSet<QString> m_expanded;
    bool m_rebuildQueued = false;
    QWidget* m_page = nullptr;
    QScrollArea* m_scroll = nullptr;
    Subscription m_limitWatch;
    Subscription m_source;
};

// The photo log PDF: "No photos have been logged yet." without photos, the one group's PDF at once,
// else "Choose site visit" and the chosen group's.
QCoro::Task<void> showPhotoLogVisitPicker(QWidget* context, projects::Project project,
                                          QList<actions::ProjectActionItem> reports,
                                          QList<MobilePhotoLogEntry> entries);

// The chooser of groups alone: the chosen group, or none when closed.
QCoro::Task<std::optional<MobilePhotoReportGroup>>
chooseMobilePhotoLogGroup(QWidget* context, QList<MobilePhotoReportGroup> groups);

} // namespace corvane::mobile
