#pragma once

// A project's health check: its checks by stage, started from the route's standard or the
// company's template, added, reclassified, updated, completed, linked to a source and removed by
// those who may edit the project's actions, each with the project area it concerns, and the view
// exported as a PDF. Pushed by the pre-construction screens and the design cards with the stage
// to show first while the project is planned (1 lead, 2 tender, 3 submitted, 4 won).

#include "features/actions/domain/project_action_item.h"
#include "features/checklist_templates/presentation/company_checklist_templates_slot.h"
#include "features/design/domain/design_record.h"
#include "features/milestones/domain/health_standard.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"
#include "core/state/async_value.h"
#include "core/state/subscription.h"
#include "shared/widgets/dark_page_frame.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::design {
class DesignRegisterRow;
}

namespace corvane::milestones {

inline const QString kHealthCheckTitle = QStringLiteral("Project Health Check");
inline const QString kHealthCheckFileName = QStringLiteral("Corvane-project-health-check.pdf");
inline const QString kHealthStandardFailed = QStringLiteral("Could not load the standard. Please retry.");
inline const QString kHealthCheckSaveFailed =
    QStringLiteral("Could not save the check. Please refresh and retry.");
inline const QString kHealthNotSaved = QStringLiteral(
    "Not saved. Refresh if another person changed this record, or check your access and required fields.");
inline const QString kHealthRemoveFailed = QStringLiteral("Could not remove this check. Please retry.");
inline const QString kHealthLinkFailed = QStringLiteral("Could not link the source. Refresh and retry.");
inline const QString kHealthExportFailed = QStringLiteral("Could not export the health check. Please retry.");

class ProjectHealthCheckPage : public QWidget {
    Q_OBJECT

public:
    ProjectHealthCheckPage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                           int initialStage, QWidget* parent = nullptr);
    ~ProjectHealthCheckPage() override;

    const QString& projectId() const { return m_projectId; }
    int initialStage() const { return m_initialStage; }
    // 0: all stages.
    int currentStage() const;
    bool canEdit() const { return m_canEdit; }
    bool isBusy() const { return m_busy; }
    // The project's checks, in check order, and those the view shows.
    QList<actions::ProjectActionItem> checks() const;
    QList<actions::ProjectActionItem> visibleChecks() const;
    design::DesignRegisterRow* row(const QString& checkId) const;

    // Fetches the design records, the log and the site record lists again.
    void refresh();

    QCoro::Task<void> start();
    QCoro::Task<void> addCheck();
    QCoro::Task<void> exportView();

private:
    struct CheckRow {
        QWidget* holder = nullptr;
        design::DesignRegisterRow* row = nullptr;
        QPushButton* link = nullptr;
    };

    void onProject(const AsyncValue<projects::Project>& value);
    void onLog(const AsyncValue<QList<actions::ProjectActionItem>>& value);
    void showFrame();
    void updateContent();
    void updateTemplateControl(const QList<actions::ProjectActionItem>& all);
    void redrawList(const QList<actions::ProjectActionItem>& all,
                    const QList<actions::ProjectActionItem>& visible);
    CheckRow makeRow(const actions::ProjectActionItem& check);
    std::optional<design::DesignRecord> rowRecord(const actions::ProjectActionItem& check) const;
    QString rowMode(const actions::ProjectActionItem& check) const;
    std::optional<actions::ProjectActionItem> currentCheck(const QString& id) const;
    void chooseStage(int stage);
    void setBusy(bool busy);
    void message(const QString& text);

    QCoro::Task<void> apply(QList<HealthEntry> entries);
    QCoro::Task<void> edit(actions::ProjectActionItem check);
    QCoro::Task<bool> save(QString checkId, Json changes);
    QCoro::Task<void> remove(actions::ProjectActionItem check);
    QCoro::Task<void> link(actions::ProjectActionItem check);
    QCoro::Task<void> openArea(QString area);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    int m_initialStage;

    // Page state.
    bool m_busy = false;
    bool m_outstandingOnly = false;
    QString m_search;
    std::optional<int> m_selectedStage;

    // What the sources last gave.
    std::optional<projects::Project> m_project;
    bool m_projectFailed = false;
    std::optional<QList<actions::ProjectActionItem>> m_log;
    bool m_logFailed = false;
    bool m_canEdit = false;

    Subscription m_projectWatch;
    Subscription m_logWatch;
    Subscription m_editWatch;

    DarkRecordPageParts m_page;
    QWidget* m_content = nullptr;
    QLabel* m_projectName = nullptr;
    QLabel* m_summary = nullptr;
    QList<QPushButton*> m_stageChips;
    QPushButton* m_start = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_outstanding = nullptr;
    QLabel* m_unconfirmed = nullptr;
    checklist_templates::CompanyChecklistTemplatesSlot m_templates{QStringLiteral("healthCompanyTemplates")};
    QLineEdit* m_searchField = nullptr;
    QLabel* m_empty = nullptr;
    QVBoxLayout* m_list = nullptr;
    QMap<QString, CheckRow> m_rows;
    bool m_exporting = false;
};

} // namespace corvane::milestones
