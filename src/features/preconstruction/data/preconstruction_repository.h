#pragma once

// The pre-construction records (leads, tenders and their action journal) as the project form
// uses them. The real service is not built yet: the provider serves a stand-in whose every write
// fails with preconstructionNotBuiltText(), so nothing is written until it is replaced, and which
// finds no tender planned on any project.

#include "core/json/json.h"
#include "core/state/provider.h"
#include "core/time/date_time.h"
#include "features/design/domain/procurement_route.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane::preconstruction {

struct ManualLeadRequest {
    QString clientName;
    QString clientEmail;
    QString contactName;
    QString contactPhone;
    QString nextAction;
    double estimatedValue = 0;
    std::optional<DateTime> expectedStartDate;
    std::optional<DateTime> expectedTenderDate;
    QString address;
    QString name;
    QString notes;
    QString ownerMemberId;
    QString projectType;
    QString region;
    QString sector;
    QString workspaceId;
    bool contractorDesign = false;
    QString origin = QStringLiteral("manual_client");
    design::ProcurementRoute procurementRoute = design::ProcurementRoute::Unconfirmed;
};

struct TenderFromLeadRequest {
    QString clientName;
    QString clientEmail;
    QString contactName;
    QString contactPhone;
    QString tenderName;
    QString notes;
    QString leadId;
    QString projectType;
    std::optional<DateTime> proposedHandoverDate;
    std::optional<DateTime> proposedStartDate;
    QString region;
    std::optional<DateTime> tenderReturnDate;
    QString siteAddress;
    double tenderValue = 0;
    QString workspaceId;
    QString sector;
    bool reuseExisting = false;
};

struct LeadActionJournalRequest {
    bool contacted = false;
    std::optional<DateTime> followUpDueAt;
    QString leadId;
    QString summary;
    QString workspaceId;
    std::optional<QString> contactName;
    std::optional<DateTime> recordedAt;
};

struct LeadActionJournalEntry {
    QString id;
    QString leadId;
    QString summary;
};

class PreconstructionRepository {
public:
    virtual ~PreconstructionRepository() = default;

    // The inserted lead row; the caller uses its "id".
    virtual QCoro::Task<Json> createManualLead(ManualLeadRequest request) = 0;
    // The id of the most recently updated tender planned on the project; none when there is none.
    virtual QCoro::Task<std::optional<QString>> findTenderIdForProject(QString projectId) = 0;
    // The tender row with "planning_project_id" added.
    virtual QCoro::Task<Json> receiveTenderFromLead(TenderFromLeadRequest request) = 0;
    // A tender event is recorded only when both `eventType` and `summary` are given.
    virtual QCoro::Task<void> updateTender(QString tenderId, Json values,
                                           std::optional<QString> eventType = {},
                                           std::optional<QString> summary = {}) = 0;
    virtual QCoro::Task<LeadActionJournalEntry>
    addLeadActionJournalEntry(LeadActionJournalRequest request) = 0;
};

// What the stand-in's calls fail with.
QString preconstructionNotBuiltText();

class PreconstructionNotBuiltError : public std::runtime_error {
public:
    PreconstructionNotBuiltError();
};

extern const Provider<std::shared_ptr<PreconstructionRepository>> preconstructionRepositoryProvider;

} // namespace corvane::preconstruction
