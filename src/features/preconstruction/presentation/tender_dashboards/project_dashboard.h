#pragma once

// The dashboard of a tender being prepared: its header with the two stage buttons, the
// procurement route card (none until the route settings join the page) and one numbered workflow
// row per step, the rows of a design-and-build tender and its design controls. Stores nothing:
// every tap is a page operation.

#include "features/design/domain/design_record.h"
#include "features/design/domain/procurement_route.h"
#include "features/preconstruction/domain/tender_record.h"

#include "core/state/async_value.h"
#include "core/state/subscription.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::design {
class TenderWorkflowRow;
}

namespace corvane::preconstruction {

// What the tender's route row says: its route, contractor design and planning project.
struct TenderRouteRow {
    std::optional<QString> procurementRoute;
    bool contractorDesign = false;
    std::optional<QString> planningProjectId;
};

struct ProjectDashboardActions {
    std::function<void()> tenderDocuments;
    std::function<void()> projectInformation;
    std::function<void()> programme;
    std::function<void()> labourModel;
    std::function<void()> initialSiteVisit;
    std::function<void()> team;
    std::function<void()> bidDecision;
    std::function<void()> estimating;
    std::function<void()> procurement;
    std::function<void()> advance;
    std::function<void()> submission;
    std::function<void()> award;
    std::function<void()> masterProgramme;
    std::function<void()> archive;
    std::function<void()> healthCheck;
    std::function<void()> designRegister;
};

// One row before the stored step status is applied.
struct TenderModuleDefinition {
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    bool completed = false;
    bool notRequired = false;
    std::optional<QString> statusLabel;
    std::function<void()> onTap;
};

struct ProjectDashboardLayout {
    bool designBuild = false;
    bool contractorDesign = false;
    // The rows with their numbers; with contractor design outside design and build, the design
    // steps block stands after the third row at number 4.
    QList<TenderModuleDefinition> rows;
    QList<int> numbers;
};

// `records`: none while the planning project's design records have no value.
ProjectDashboardLayout projectDashboardLayout(const TenderRecord& tender, const std::optional<TenderRouteRow>& route,
                                              const std::optional<QList<design::DesignRecord>>& records,
                                              const ProjectDashboardActions& actions);

class PreconstructionProjectDashboard : public QWidget {
    Q_OBJECT

public:
    // `container` must outlive the dashboard.
    PreconstructionProjectDashboard(ProviderContainer& container, TenderRecord tender, std::optional<TenderRouteRow> route,
                                    ProjectDashboardActions actions, QWidget* parent = nullptr);

    QList<design::TenderWorkflowRow*> rows() const;

private:
    void rebuild();

    ProviderContainer& m_container;
    TenderRecord m_tender;
    std::optional<TenderRouteRow> m_route;
    ProjectDashboardActions m_actions;
    AsyncValue<QList<design::DesignRecord>> m_records;
    QWidget* m_body = nullptr;
    Subscription m_recordsWatch;
};

} // namespace corvane::preconstruction
