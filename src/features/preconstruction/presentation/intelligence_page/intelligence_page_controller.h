#pragma once

// The pre-construction page's state without its window: the company's tenders and leads with the
// per-lead maps, which section or tender is shown, and their loading from the backend (or the
// built-in demonstration records when the page does not persist). The page draws it and forwards
// the user's choices; the dialogs of the page change it only through it.

#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/lead_record.h"
#include "features/preconstruction/domain/tender_record.h"

#include "core/navigation/page_navigator.h"
#include "core/state/subscription.h"

#include "core/json/json.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrlQuery>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::preconstruction {

enum class PreconstructionSection { leads, tenders, submitted };

// What the route's "add" asks the page to open once.
enum class PreconstructionAddRequest { lead, tendering, submitted };

class IntelligencePageController : public QObject {
    Q_OBJECT

public:
    // `persistence` is the route's flag ("/pre-construction" on, "/pre-construction-preview" off);
    // the page saves only with it and a backend configuration. `navigator` may be none.
    IntelligencePageController(ProviderContainer& container, PageNavigator* navigator, bool persistence,
                               QObject* parent = nullptr);
    ~IntelligencePageController() override;

    // Fills the state and, after the first frame, loads (live) or reads the route (preview).
    // `location` is the page's own address with its query.
    void start(const QString& location);

    bool persistenceEnabled() const;
    const QList<TenderRecord>& tenders() const { return m_tenders; }
    const QList<IntelligenceOpportunity>& leads() const { return m_leads; }
    const LeadMaps& leadMaps() const { return m_maps; }
    const QList<permissions::WorkspaceMember>& workspaceMembers() const { return m_members; }
    PreconstructionSection section() const { return m_section; }
    const std::optional<QString>& selectedTenderId() const { return m_selectedTenderId; }
    const std::optional<QString>& workspaceId() const { return m_workspaceId; }
    bool isLoading() const { return m_loading; }
    bool isBackgroundRefreshing() const { return m_backgroundRefreshing; }
    const std::optional<QString>& persistenceError() const { return m_persistenceError; }
    const QString& leadSearchQuery() const { return m_leadSearchQuery; }

    // Leads not yet tenders; tenders being prepared; submitted (or won) tenders.
    QList<IntelligenceOpportunity> visibleLeads() const;
    QList<TenderRecord> tenderingRecords() const;
    QList<TenderRecord> submittedRecords() const;
    // The visible leads holding every word of the search, in tender-receipt order.
    QList<IntelligenceOpportunity> matchingLeads(const DateTime& now) const;
    const TenderRecord* selectedTender() const;

    void setSection(PreconstructionSection section);
    void setLeadSearchQuery(const QString& query);
    void openTender(const QString& tenderId, PreconstructionSection section);
    // "All pre-construction": back to the list the selected tender belongs to.
    void closeTender();
    // Replaces the tender of the same id, keeping the order; an unknown id adds nothing.
    void replaceTender(const TenderRecord& record);
    void appendTender(const TenderRecord& record);
    // Takes the tender off the page; the open tender is cleared when it was that one.
    void removeTender(const QString& tenderId);

    // The one path of every change to an existing tender: the backend update (with its event)
    // when the page persists, then the page's copy. False, with the common message shown and the
    // page's copy unchanged, when the backend refuses.
    QCoro::Task<bool> saveTenderUpdate(TenderRecord record, Json values, QString eventType, QString summary);
    static QString saveFailedMessage();

    // A lead's pursuit outcome ("<outcome> · <reason>"), kept in the page's memory only.
    const QHash<QString, QString>& leadOutcomes() const { return m_leadOutcomes; }
    void recordLeadOutcome(const QString& leadId, const QString& note, OpportunityStage stage);

    // The go decisions recorded since the page opened, in its memory only.
    const QHash<QString, OpportunityDecision>& leadDecisions() const { return m_leadDecisions; }
    // Records (or, with none, withdraws) a lead's decision and sets the stage of every copy of the
    // lead, in one change.
    void setLeadDecision(const QString& leadId, std::optional<OpportunityDecision> decision, OpportunityStage stage);

    QList<permissions::WorkspaceMember> activeTeamMembers() const;
    QStringList projectManagerNames() const;
    // The active team members whose job title marks an estimator, in the page's order.
    QList<permissions::WorkspaceMember> activeEstimatorMembers() const;
    QString leadOwnerOptionLabel(const permissions::WorkspaceMember& member) const;
    // The name stored and shown as a lead's owner.
    QString leadOwnerDisplayName(const permissions::WorkspaceMember& member) const;
    // Changes the page's leads and their maps in one step, then redraws.
    void changeLeads(const std::function<void(QList<IntelligenceOpportunity>&, LeadMaps&)>& change);

    // Loads or refreshes everything from the backend; never throws for a backend failure.
    QCoro::Task<void> loadPersistedTenders(bool background = false);
    // The words shown for a failed load: a table not there yet, else the connection.
    static QString persistenceMessage(const std::exception_ptr& failure);

    // Asked to open an add dialog by the route, at most once per page.
    std::function<void(PreconstructionAddRequest)> onAddRequested;
    // Whether the page's route is the one shown (no dialog over it); none: always.
    std::function<bool()> routeIsCurrent;
    // The page's message line; none: messages are dropped.
    std::function<void(const QString&)> showMessage;

    ProviderContainer& container() const { return m_container; }
    PageNavigator* navigator() const { return m_navigator.data(); }

signals:
    void changed();

private:
    void applyRouteSection(const QUrlQuery& query);
    void actOnAddOnce(bool leadOnly);
    void onPulse();
    // Called inside the catch of `failure`.
    void fail(const std::exception& failure, bool workspaceShown);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    bool m_persistence;
    QUrlQuery m_query;
    QList<TenderRecord> m_tenders;
    QList<IntelligenceOpportunity> m_leads;
    LeadMaps m_maps;
    QList<permissions::WorkspaceMember> m_members;
    QString m_leadSearchQuery;
    QHash<QString, QString> m_leadOutcomes;
    QHash<QString, OpportunityDecision> m_leadDecisions;
    std::optional<QString> m_selectedTenderId;
    PreconstructionSection m_section = PreconstructionSection::leads;
    std::optional<QString> m_workspaceId;
    bool m_loading = false;
    bool m_routeActionHandled = false;
    std::optional<QString> m_persistenceError;
    bool m_backgroundRefreshing = false;
    Subscription m_pulse;
    Subscription m_decisionPulse;
};

} // namespace corvane::preconstruction
