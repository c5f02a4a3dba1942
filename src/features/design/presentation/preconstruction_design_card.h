#pragma once

// The procurement route card of a pre-construction lead or tender, its route source, and the
// opener of a tender's Design Management Register. The pages it opens and the planning and
// project sources belong to features above this one: the app fills preconstructionDesignOpeners().

#include "core/json/json.h"
#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "core/state/subscription.h"
#include "features/design/domain/procurement_route.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <tuple>

class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::design {

struct PreconstructionRouteKey {
    QString id;
    bool isLead = false;
    bool operator<(const PreconstructionRouteKey& other) const {
        return std::tie(id, isLead) < std::tie(other.id, other.isLead);
    }
};

struct PreconstructionRouteRow {
    QString id;
    ProcurementRoute route = ProcurementRoute::Unconfirmed;
    bool contractorDesign = false;
    // Tenders only.
    std::optional<QString> planningProjectId;
    std::optional<QString> status;

    bool designManaged() const { return designManagementApplies(route, contractorDesign); }
};

// True for an id of exactly 36 hexadecimal digits and hyphens, the only ids the backend is asked about.
bool isPreconstructionRecordId(const QString& id);
PreconstructionRouteRow preconstructionRouteRowFromJson(const Json& row);

// The lead's or tender's route; none for an id of the wrong shape (no backend call) or no row.
// Dropped when nothing watches it.
extern const Family<AsyncProvider<std::optional<PreconstructionRouteRow>>, PreconstructionRouteKey>
    preconstructionRouteProvider;

// Milestone the health check opens at: 1 for a lead; a tender's 3 submitted, 4 won, else 2.
int preconstructionHealthCheckMilestone(bool isLead, const std::optional<QString>& tenderStatus);

struct PreconstructionDesignOpeners {
    // The tender's planning project (made on the first call).
    std::function<QCoro::Task<QString>(ProviderContainer& container, QString tenderId)>
        ensurePlanningWorkspace;
    std::function<void(ProviderContainer& container, QString projectId)> reloadProject;
    std::function<void(ProviderContainer& container)> reloadProjects;
    // Each pushes its page and finishes once it has closed.
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator, QString projectId,
                                    int milestone)>
        healthCheck;
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator, QString projectId,
                                    std::optional<QString> tenderId, bool tenderMode, bool sectionMode)>
        designWorkspace;
};

PreconstructionDesignOpeners& preconstructionDesignOpeners();

class PreconstructionDesignCard : public QWidget {
    Q_OBJECT

public:
    PreconstructionDesignCard(ProviderContainer& container, PageNavigator* navigator, QString recordId,
                              bool isLead, bool showDesignSteps, bool compact, QWidget* parent = nullptr);

    QCoro::Task<void> changeRoute();
    QCoro::Task<void> openHealthCheck();
    QCoro::Task<void> openDesignRegister();

    const std::optional<PreconstructionRouteRow>& shownRow() const { return m_row; }

private:
    void show(const AsyncValue<std::optional<PreconstructionRouteRow>>& value);
    void say(const QString& text);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    PreconstructionRouteKey m_key;
    bool m_showDesignSteps;
    bool m_compact;
    std::optional<PreconstructionRouteRow> m_row;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    bool m_busy = false;
    Subscription m_watch;
    Subscription m_recordsWatch;
};

// Kept for the lead details: the lead's card (no design steps, not compact).
QWidget* createPreconstructionDesignCard(ProviderContainer& container, PageNavigator* navigator,
                                         const QString& recordId, bool isLead, QWidget* parent);

// Opens the tender's planning project register in tender mode over `context` and waits for it;
// then reloads the tender's route and the project's design records. Quiet once `context` has gone.
QCoro::Task<void> openTenderDesignRegister(QWidget* context, ProviderContainer& container,
                                           PageNavigator* navigator, QString tenderId);

} // namespace corvane::design
