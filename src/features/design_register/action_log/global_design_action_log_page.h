#pragma once

// The review and actions log: follow-up actions of the company's projects and leads (portfolio
// mode) or of one project, filtered by date, discipline, project, owner and stage, one card per
// project under phase headings, with the PDF of the view. Rows carry their controls only with
// the right to edit their source.

#include "features/design_register/action_log/action_log_view_rules.h"
#include "features/design_review/domain/action_log_types.h"

#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"

#include "core/state/async_value.h"
#include "core/state/subscription.h"
#include "core/time/date_time.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::design {

class ActionLogOperations;

inline const QString kPortfolioLogTitle = QStringLiteral("Portfolio Review & Actions");
inline const QString kProjectLogTitle = QStringLiteral("Project Review & Actions");
inline const QString kActionLogAccessText =
    QStringLiteral("Portfolio Review & Actions is available to company admins and managers.");
inline const QString kActionLogLoadFailed = QStringLiteral("Could not load the action log. Retry");
inline const QString kActionLogExportFailed = QStringLiteral("Could not export this view. Please retry.");

class GlobalDesignActionLogPage : public QWidget {
    Q_OBJECT

public:
    GlobalDesignActionLogPage(ProviderContainer& container, PageNavigator* navigator,
                              std::optional<QString> projectId, QWidget* parent = nullptr);
    ~GlobalDesignActionLogPage() override;

    const std::optional<QString>& projectId() const { return m_projectId; }
    const ActionLogFilters& filters() const { return m_filters; }
    const QList<DesignActionGroup>& shownGroups() const { return m_shown; }
    const QSet<QString>& expandedProjects() const { return m_expanded; }
    bool exporting() const { return m_exporting; }

    void refresh();
    QCoro::Task<void> exportView();
    ActionLogOperations& operations() { return *m_operations; }
    // "Add action": the dialog over the open projects and leads among `groups`; an undated action
    // stored switches "Include undated" on so the log lists it.
    QCoro::Task<void> addAction(QList<DesignActionGroup> groups);
    const ActionLogLookups& lookups() const { return m_lookups; }

private:
    void watchAccess();
    void watchGroups();
    void onGroups(const AsyncValue<QList<DesignActionGroup>>& value);
    void showGate();
    void showBody();
    void rebuildView();
    void fillLists();
    void drawGroups();
    QWidget* projectCard(const DesignActionGroup& group, QWidget* parent);
    QWidget* actionRow(const DesignActionGroup& group, const DesignRecord& row, QWidget* parent);
    QWidget* rowDetails(const DesignActionGroup& group, const DesignRecord& row, QWidget* parent);
    void toggleCard(const QString& projectId);
    void back();
    void push(const QString& location);
    QCoro::Task<void> openProject(DesignActionGroup group);
    // The watched right of `key` (e.g. "design-edit:" + project id); true only for a loaded true.
    bool right(const QString& key);
    void scheduleRedraw();

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    std::optional<QString> m_projectId;

    ActionLogFilters m_filters;
    bool m_includeByPerson = true;
    bool m_exporting = false;
    QSet<QString> m_expanded;
    bool m_firstOpened = false;

    bool m_access = false;
    bool m_memberLoading = true;
    std::optional<QList<DesignActionGroup>> m_groups;
    bool m_failed = false;
    ActionLogLookups m_lookups;
    QList<DesignActionGroup> m_shown;

    Subscription m_accessWatch;
    Subscription m_memberWatch;
    Subscription m_groupsWatch;
    std::map<QString, Subscription> m_rightWatches;
    QMap<QString, bool> m_rights;
    bool m_drawing = false;
    bool m_redrawPending = false;
    std::unique_ptr<ActionLogOperations> m_operations;
    std::optional<bool> m_watchedKey;

    QStackedWidget* m_gate = nullptr;
    QWidget* m_gateLoading = nullptr;
    QLabel* m_gateText = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_loading = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_offline = nullptr;
    QWidget* m_view = nullptr;
    QLabel* m_reviewed = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_filtersToggle = nullptr;
    QWidget* m_filtersPanel = nullptr;
    QComboBox* m_dueList = nullptr;
    QComboBox* m_disciplineList = nullptr;
    QComboBox* m_projectList = nullptr;
    QComboBox* m_ownerList = nullptr;
    QComboBox* m_stageList = nullptr;
    QPushButton* m_undatedChip = nullptr;
    QPushButton* m_unassignedChip = nullptr;
    QPushButton* m_olderChip = nullptr;
    QPushButton* m_byPersonChip = nullptr;
    QPushButton* m_exportButton = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_noActions = nullptr;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_listHost = nullptr;
};

} // namespace corvane::design
