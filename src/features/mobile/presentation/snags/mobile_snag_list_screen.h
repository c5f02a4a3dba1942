#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_snag_lists.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::mobile {

class MobileProjectRecords;

// "Snag List": the project's snags grouped into lists with their counts, or one list with its
// snags, links, PDF and deletion.
class MobileSnagListScreen : public QWidget {
    Q_OBJECT

public:
    MobileSnagListScreen(ProviderContainer& container, projects::Project project, std::function<void()> back,
                         QWidget* parent = nullptr);
    ~MobileSnagListScreen() override;

    // Registers it as the site app's snag list screen.
    static void registerAsSnagListScreen();

private:
    QWidget* buildContent(const QList<actions::ProjectActionItem>& records);
    QWidget* buildOverview(const QList<MobileSnagListGroup>& lists, const QList<actions::ProjectActionItem>& snags,
                           const QList<actions::ProjectActionItem>& records);
    QWidget* buildList(const MobileSnagListGroup& list, const QList<actions::ProjectActionItem>& records);
    void select(std::optional<QString> key);
    QCoro::Task<void> addSnagList(QList<actions::ProjectActionItem> records);
    QCoro::Task<void> deleteList(MobileSnagListGroup list);
    QCoro::Task<void> print(MobileSnagListGroup list, QList<actions::ProjectActionItem> records);

    ProviderContainer& m_container;
    projects::Project m_project;
    std::function<void()> m_back;
    std::optional<QString> m_selectedKey;
    MobileProjectRecords* m_records = nullptr;
};

// Builds one list's PDF on the project's drawings and hands it to the preview and the register.
QCoro::Task<void> printMobileSnagListReport(backend::SupabaseClient* client, projects::Project project, QList<actions::ProjectActionItem> snags,
                                            QList<actions::ProjectActionItem> drawings, QString reportTitle);

} // namespace corvane::mobile
