/*
 * Holds the state behind the pre-construction page: leads, tenders, the chosen section, the open
 * tender and the search words. Depending on persistenceEnabled(), start() either fills it with
 * built-in records or queues loadPersistedTenders(), which sync pulses later repeat in the
 * background. A load builds its lists in locals, swaps them into the members in one go, and then
 * merges journals, planning projects and owners that arrive later. Changes are announced through
 * changed(), after which the page reads the filtered lists again. Coroutines here can outlive the
 * controller, so they test for that after waiting and before touching members.
 */
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/lead_dossier.h"
#include "features/preconstruction/domain/lead_journal_store_format.h"
#include "features/preconstruction/domain/lead_register_rules.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/backend/backend_error.h"
#include "core/backend/table_absence.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/time/clock.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

namespace corvane::preconstruction {
namespace {

// The date and time are taken in the device's local zone; leaving out the hour and minute gives
// midnight.
DateTime pageLocal(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// Rows are filled by position and most fields are plain character pointers, so swapping two
// columns still compiles. The texts are read with fromLatin1, so a character outside Latin-1 would
// come out garbled.
struct PreviewLeadText {
    const char* id;
    const char* name;
    double value;
    const char* sector;
    const char* projectType;
    const char* region;
    QDate start;
    QDate tenderExpected;
    const char* note;
    const char* client;
    const char* contact;
    const char* phone;
    const char* email;
    const char* owner;
};

// The ids also key the metadata, owner, note and date maps filled in start(), so they must stay
// unique.
const PreviewLeadText kPreviewLeads[] = {
    {"preview-quayside-offices-lead", "Quayside Offices Refresh", 1250000, "Commercial", "Refurbishment", "Northgate",
     QDate(2027, 1, 18), QDate(2026, 9, 19), "Tender enquiry expected next week", "Alder Estates", "Mira Holt", "01632 960101",
     "mira.holt@alder-estates.example", "Jon Reeve"},
    {"preview-market-arcade-lead", "Market Arcade Fit Out", 780000, "Retail", "Fit Out", "Eastbridge", QDate(2027, 2, 8),
     QDate(2026, 10, 2), "Design information under review", "Brightwell Retail", "Owen Pike", "01632 960202",
     "owen.pike@brightwell.example", "Ava Lund"},
    {"preview-lakeside-hotel-lead", "Lakeside Hotel Upgrade", 2100000, "Hospitality", "Refurbishment", "Westmere", QDate(2027, 3, 1),
     QDate(2026, 10, 14), "Client meeting arranged", "Fernside Hotels", "Nadia Cole", "01632 960303",
     "nadia.cole@fernside.example", "Jon Reeve"},
};

// Builds just the opportunity itself. The contact, owner and expected tender date of the same row
// go into m_maps in start(), where live leads keep theirs too. The region doubles as the address.
IntelligenceOpportunity previewManualLead(const PreviewLeadText& text) {
    IntelligenceOpportunity lead;
    lead.id = QString::fromLatin1(text.id);
    lead.canonicalName = QString::fromLatin1(text.name);
    lead.sector = QString::fromLatin1(text.sector);
    lead.projectType = QString::fromLatin1(text.projectType);
    lead.region = QString::fromLatin1(text.region);
    lead.address = lead.region;
    lead.estimatedValue = text.value;
    lead.stage = OpportunityStage::pursuing;
    lead.expectedStart = DateTime::fromDate(text.start);
    lead.summary = QString::fromLatin1(text.note);
    lead.fitReasons = {QStringLiteral("Known client opportunity")};
    lead.risks = {QStringLiteral("Formal tender information awaited")};
    // The six parts set here add up to 89.
    lead.fitBreakdown.sector = 20;
    lead.fitBreakdown.value = 18;
    lead.fitBreakdown.geography = 18;
    lead.fitBreakdown.projectType = 15;
    lead.fitBreakdown.relationships = 10;
    lead.fitBreakdown.capacity = 8;
    lead.relationshipSignals = {RelationshipSignal{QString::fromLatin1(text.client)}};
    lead.sourceLabel = QStringLiteral("Manually entered demonstration lead");
    lead.verifiedAt = DateTime::fromDate(QDate(2026, 9, 5));
    return lead;
}

// The return date carries a time of day while the start is a plain date. The contact and site
// details are the same for each demonstration tender. The lead id is UTF-16, unlike the other
// texts, and so needs its own conversion.
TenderRecord previewTender(const char16_t* leadId, const char* id, const char* name, const char* client, TenderWorkStatus status,
                           BidGateDecision gate, double progress, double value, DateTime returnDate, QDate start) {
    TenderRecord tender;
    tender.id = QString::fromLatin1(id);
    tender.opportunityId = QString::fromUtf16(leadId);
    tender.name = QString::fromLatin1(name);
    tender.client = QString::fromLatin1(client);
    tender.status = status;
    tender.bidDecision = gate;
    tender.progress = progress;
    tender.tenderValue = value;
    tender.returnDate = returnDate;
    tender.proposedStartDate = DateTime::fromDate(start);
    tender.clientContactName = QStringLiteral("Priya Shah");
    tender.clientPhone = QStringLiteral("01632 960404");
    tender.clientEmail = QStringLiteral("priya.shah@client.example");
    tender.siteAddress = QStringLiteral("12 Harbour Road, Northgate");
    return tender;
}

// Gives one tender in each of three working states: estimating, submitted and awaiting a decision.
// The submitted one alone carries follow-up and handover dates.
QList<TenderRecord> previewTenders() {
    TenderRecord estimating = previewTender(previewDossierLeadIdFirst, "tender-riverside-clinic", "Riverside Clinic Extension",
                                            "Harbour Health Trust", TenderWorkStatus::estimating, BidGateDecision::bid, 0.62, 1800000,
                                            pageLocal(2026, 10, 9, 12), QDate(2027, 1, 25));
    TenderRecord submitted = previewTender(previewDossierLeadIdSecond, "tender-harbour-yard", "Harbour Yard Workshops",
                                           "Quayline Developments", TenderWorkStatus::submitted, BidGateDecision::bid, 0.84, 1450000,
                                           pageLocal(2026, 10, 21, 12), QDate(2027, 2, 8));
    submitted.proposedHandoverDate = DateTime::fromDate(QDate(2027, 4, 2));
    submitted.followUpStatus = QStringLiteral("Client reviewing submitted tender");
    submitted.lastFollowUpAt = pageLocal(2026, 9, 5, 10, 15);
    submitted.nextFollowUpAt = DateTime::fromDate(QDate(2026, 9, 12));
    submitted.submittedAt = pageLocal(2026, 9, 5, 9, 30);
    TenderRecord deciding = previewTender(previewDossierLeadIdThird, "tender-millbrook-lodge", "Millbrook Lodge Care Home",
                                          "Millbrook Care Group", TenderWorkStatus::decisionRequired, BidGateDecision::notRequested,
                                          0.08, 2100000, pageLocal(2026, 11, 6, 12), QDate(2027, 1, 18));
    return {estimating, submitted, deciding};
}

// Case and surrounding spaces don't count, so " Active " passes; an empty status does not.
bool memberIsActive(const permissions::WorkspaceMember& member) {
    return member.status.trimmed().toLower() == QLatin1String("active");
}

// One journal that cannot be read counts as empty instead of failing the whole load. The
// parameters are taken by value because the coroutine keeps using them after the caller's loop has
// moved on.
QCoro::Task<QList<LeadActionJournalEntry>> leadJournalOrEmpty(std::shared_ptr<PreconstructionRepository> repository, QString leadId) {
    try {
        auto reading = repository->listLeadActionJournal(leadId);
        co_return co_await std::move(reading);
    } catch (const std::exception&) {
        co_return QList<LeadActionJournalEntry>();
    }
}

} // namespace

// Nothing is read here; the lists stay empty until start() is called.
IntelligencePageController::IntelligencePageController(ProviderContainer& container, PageNavigator* navigator, bool persistence,
                                                       QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_persistence(persistence) {}

IntelligencePageController::~IntelligencePageController() = default;

// Both conditions matter: a live page without backend settings makes no backend reads and starts
// with empty lists, while the demonstration page stays local even when settings exist.
bool IntelligencePageController::persistenceEnabled() const {
    return m_persistence && appConfig().hasSupabaseConfig();
}

// Meant to run once per controller: the demonstration leads are appended, so a second call would
// list them twice. The query is kept because the section, tender and add parameters are acted on
// later, after the records are there.
void IntelligencePageController::start(const QString& location) {
    m_query = QUrlQuery(QUrl(location).query());
    if (!m_persistence) {
        for (const PreviewLeadText& text : kPreviewLeads) {
            m_leads << previewManualLead(text);
        }
        m_tenders = previewTenders();
    }
    for (auto owner = m_container.read(leadOwnerAssignmentsProvider).cbegin();
         owner != m_container.read(leadOwnerAssignmentsProvider).cend(); ++owner) {
        m_maps.ownerNames.insert(owner.key(), owner.value());
    }
    QPointer<IntelligencePageController> self(this);
    if (!persistenceEnabled()) {
        if (!m_persistence) {
            for (const PreviewLeadText& text : kPreviewLeads) {
                const QString id = QString::fromLatin1(text.id);
                LeadMetadata details;
                details.clientName = QString::fromLatin1(text.client);
                details.contactName = QString::fromLatin1(text.contact);
                details.contactPhone = QString::fromLatin1(text.phone);
                details.contactEmail = QString::fromLatin1(text.email);
                details.expectedTenderAt = DateTime::fromDate(text.tenderExpected);
                details.expectedStart = DateTime::fromDate(text.start);
                details.notes = QString::fromLatin1(text.note);
                m_maps.metadataById.insert(id, details);
                m_maps.ownerNames.insert(id, QString::fromLatin1(text.owner));
                m_maps.statusNotes.insert(id, QString::fromLatin1(text.note));
            }
        }
        // On a live page without backend settings m_leads is empty, so this loop does nothing.
        for (const IntelligenceOpportunity& lead : m_leads) {
            m_maps.statusDates.insert(lead.id, DateTime::fromDate(QDate(2026, 9, 5)));
        }
        // Waits for the next turn of the event loop, so the caller can finish connecting before
        // changed() fires. With this as the context object, the timer is dropped if the controller
        // is destroyed first.
        QTimer::singleShot(0, this, [this] {
            applyRouteSection(m_query);
            actOnAddOnce(true);
            emit changed();
        });
        return;
    }
    // Set before the listeners are registered, so a pulse arriving ahead of the first load is
    // ignored and does not start a second one beside it.
    m_loading = true;
    m_pulse = m_container.listen(backgroundSyncPulseProvider, [self](const int&) {
        if (self) {
            self->onPulse();
        }
    });
    // A decision recorded from the inbox changes a tender this page may show.
    m_decisionPulse = m_container.listen(bidDecisionRecordedPulseProvider, [self](const int&) {
        // Unlike onPulse(), this doesn't ask whether the page is the current route, so a page
        // standing behind another one is brought up to date as well.
        if (self && !self->m_loading) {
            self->loadPersistedTenders(true);
        }
    });
    QTimer::singleShot(0, this, [this] { loadPersistedTenders(false); });
}

// With persistence an unknown or missing section leaves the present choice alone; without it the
// page falls back to the leads.
void IntelligencePageController::applyRouteSection(const QUrlQuery& query) {
    const QString section = query.queryItemValue(QStringLiteral("section"));
    if (section == QLatin1String("tenders")) {
        m_section = PreconstructionSection::tenders;
    } else if (section == QLatin1String("submitted")) {
        m_section = PreconstructionSection::submitted;
    } else if (!persistenceEnabled()) {
        m_section = PreconstructionSection::leads;
    }
}

// Turns an add parameter into a request to open the matching form, at most once per controller, so
// a retry after a failed load doesn't open it again. With leadOnly, add=tendering and
// add=submitted are ignored and not marked as handled.
void IntelligencePageController::actOnAddOnce(bool leadOnly) {
    if (m_routeActionHandled) {
        return;
    }
    const QString add = m_query.queryItemValue(QStringLiteral("add"));
    std::optional<PreconstructionAddRequest> request;
    if (add == QLatin1String("lead")) {
        request = PreconstructionAddRequest::lead;
    } else if (!leadOnly && add == QLatin1String("tendering")) {
        request = PreconstructionAddRequest::tendering;
    } else if (!leadOnly && add == QLatin1String("submitted")) {
        request = PreconstructionAddRequest::submitted;
    }
    if (!request) {
        return;
    }
    m_routeActionHandled = true;
    // For example add=submitted shows the submitted section first, and then asks for its form.
    m_section = *request == PreconstructionAddRequest::lead        ? PreconstructionSection::leads
                : *request == PreconstructionAddRequest::submitted ? PreconstructionSection::submitted
                                                                   : PreconstructionSection::tenders;
    emit changed();
    QPointer<IntelligencePageController> self(this);
    const PreconstructionAddRequest asked = *request;
    // The request goes out a turn later, after listeners of changed() have been told of the new
    // section. The callback is looked up when the timer fires, so it may be assigned after this
    // call, and the guard covers a controller that is gone by then.
    QTimer::singleShot(0, this, [self, asked] {
        if (self && self->onAddRequested) {
            self->onAddRequested(asked);
        }
    });
}

// Skips a pulse while a load is running or another route is in front. An unset routeIsCurrent
// counts as being in front.
void IntelligencePageController::onPulse() {
    if (!persistenceEnabled() || m_loading || m_backgroundRefreshing || (routeIsCurrent && !routeIsCurrent())) {
        return;
    }
    loadPersistedTenders(true);
}

// Chooses between two texts for the user: the tables are not there yet, or the records could not
// be reached. Rethrowing is the way to look inside an exception_ptr; something not derived from
// std::exception ends in the general text.
QString IntelligencePageController::persistenceMessage(const std::exception_ptr& failure) {
    // A request that got no answer names its table in its address too: that is the connection.
    bool absent = false;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        absent = backend::tableIsAbsent(error) || QString::fromUtf8(error.what()).contains(QLatin1String("schema cache"));
    } catch (...) {
    }
    if (absent && !backend::gotNoAnswer(failure)) {
        return QStringLiteral("The Pre-construction database update has not finished applying. Retry in a moment.");
    }
    return QStringLiteral("Pre-construction records could not be loaded. Check the connection and retry.");
}

// Must be called from inside a catch block, because std::current_exception() supplies the failure
// for the message. The type name and text go to the debug log, while the user sees just the
// general wording.
void IntelligencePageController::fail(const std::exception& failure, bool workspaceShown) {
    qDebug().noquote() << QStringLiteral("Pre-construction refresh failed (") + QString::fromLatin1(typeid(failure).name()) +
                              QStringLiteral("): ") + QString::fromUtf8(failure.what());
    m_loading = false;
    m_persistenceError = persistenceMessage(std::current_exception());
    // Records of the workspace that failed to refresh stay on screen beside the error. In other
    // cases they are cleared, so that one company's records don't remain under another's.
    if (!workspaceShown) {
        m_tenders.clear();
        m_leads.clear();
        m_selectedTenderId.reset();
    }
    emit changed();
}

// Loads the register in two stages. The first reads tenders, members, leads and discovered details
// and shows them; the second waits for planning projects and journals and merges those in. A
// foreground load also follows the page's address, which a background one leaves alone so the user
// isn't moved.
QCoro::Task<void> IntelligencePageController::loadPersistedTenders(bool background) {
    if (!persistenceEnabled()) {
        co_return;
    }
    QPointer<IntelligencePageController> self(this);
    // The controller and the container can each disappear during a wait. The weak pointer expires
    // with the container and the QPointer clears with the controller, so both are asked.
    std::weak_ptr<ProviderContainer*> life = m_container.life();
    const auto alive = [&] { return self && !life.expired(); };
    if (!background) {
        // The loading state is shown just when there is nothing to look at; a retry over existing
        // records keeps them visible.
        m_loading = m_tenders.isEmpty() && m_leads.isEmpty();
        m_persistenceError.reset();
        emit changed();
    }
    if (background) {
        m_backgroundRefreshing = true;
    }
    std::optional<QString> foundWorkspace;
    try {
        auto activeReading = m_container.future(workspaces::activeWorkspaceProvider);
        const std::optional<workspaces::Workspace> active = co_await std::move(activeReading);
        if (!alive()) {
            co_return;
        }
        // Thrown rather than returned, so the catch below ends the loading state. As
        // foundWorkspace is still empty then, fail() clears the lists.
        if (!active) {
            throw std::runtime_error("No active company workspace is available.");
        }
        const QString workspace = active->id;
        foundWorkspace = workspace;
        // The first load may use what the providers already hold. Later ones drop it, since
        // otherwise a refresh could get the same rows back.
        if (background || m_workspaceId) {
            m_container.invalidate(preconstructionRegisterTendersProvider(workspace));
            m_container.invalidate(preconstructionRegisterLeadsProvider(workspace));
        }
        // All three readings are requested before the first one is awaited, so they can overlap
        // instead of running one after another.
        auto tenderReading = m_container.future(preconstructionRegisterTendersProvider(workspace));
        auto memberReading = m_container.future(permissions::workspaceMembersProvider(workspace));
        auto leadReading = m_container.future(preconstructionRegisterLeadsProvider(workspace));
        const Json tenderRows = co_await std::move(tenderReading);
        const QList<permissions::WorkspaceMember> members = co_await std::move(memberReading);
        const Json leadRows = co_await std::move(leadReading);
        if (!alive()) {
            co_return;
        }
        const std::shared_ptr<PreconstructionRepository> repository = m_container.read(preconstructionRepositoryProvider);
        auto discoveredReading = repository->listDiscoveredLeadDetails(workspace);
        const Json discoveredRows = co_await std::move(discoveredReading);
        if (!alive()) {
            co_return;
        }
        // One instant is used to convert the leads and the tenders, so that they agree on what now
        // is.
        const DateTime now = Clock::instance().now();

        QHash<QString, DiscoveredLeadDetails> discovered;
        for (const Json& row : discoveredRows) {
            discovered.insert(json::textOr(json::member(row, "opportunity_id")), discoveredLeadDetailsFromDatabase(row));
        }
        QList<IntelligenceOpportunity> leads;
        // Starts from a copy of the present maps: entries the rows don't mention, such as owner
        // names kept on this device, survive, and a failure further down leaves the shown maps
        // untouched.
        LeadMaps maps = m_maps;
        for (const Json& row : leadRows) {
            ManualLead read = manualLeadFromDatabase(row, now);
            // An imported lead carries where it came from, and so opens as a dossier.
            const auto found = discovered.constFind(read.lead.id);
            if (found != discovered.cend()) {
                read.lead.sourceLabel = found->sourceLabel;
            }
            read.applyTo(maps);
            leads << read.lead;
        }
        maps.discoveredById = discovered;
        // A QCoro task starts running when it is created, so filling this list sets the journal
        // readings going together. They are awaited further down, after the records are on screen.
        std::vector<std::pair<QString, QCoro::Task<QList<LeadActionJournalEntry>>>> journals;
        for (const IntelligenceOpportunity& lead : leads) {
            journals.emplace_back(lead.id, leadJournalOrEmpty(repository, lead.id));
        }
        // A tender without a planning project gets one requested here. Unlike the journals, a
        // failure isn't swallowed: it surfaces at the await below and ends in fail(), with the
        // records still shown.
        std::vector<std::pair<QString, QCoro::Task<QString>>> planning;
        for (const Json& row : tenderRows) {
            if (json::textOr(json::member(row, "planning_project_id")).isEmpty()) {
                const QString tenderId = json::textOr(json::member(row, "id"));
                planning.emplace_back(tenderId, repository->ensurePlanningWorkspace(tenderId));
            }
        }

        QList<TenderRecord> tenders;
        QHash<QString, permissions::WorkspaceMember> estimators;
        QSet<QString> estimatorNames;
        for (const permissions::WorkspaceMember& member : members) {
            if (memberIsActive(member) && member.isEstimator()) {
                estimators.insert(member.id, member);
                estimatorNames.insert(member.displayName());
            }
        }
        for (const Json& row : tenderRows) {
            TenderRecord tender = tenderFromDatabase(row, now);
            // The member id stored with the tender wins over its written estimator name. Without a
            // valid id, a name that matches no active estimator is removed, and one that matches
            // is kept.
            const QString chosen = tender.workflowExceptions.value(QStringLiteral("lead_estimator_member_id"));
            TenderChanges changes;
            if (estimators.contains(chosen)) {
                changes.estimator = estimators.value(chosen).displayName();
                tender = tender.copyWith(changes);
            } else if (tender.estimator && !estimatorNames.contains(*tender.estimator)) {
                changes.clearEstimator = true;
                tender = tender.copyWith(changes);
            }
            tenders << tender;
        }

        // Gathers owner names for leads whose owner is found among the members. A lead with no
        // owner, or with an unknown one, gets no entry, so a name already held for it stays.
        LeadOwnerAssignments owners;
        for (const Json& row : leadRows) {
            const QString ownerId = json::textOr(json::member(row, "owner_member_id"));
            if (ownerId.isEmpty()) {
                continue;
            }
            for (const permissions::WorkspaceMember& member : members) {
                if (member.id != ownerId) {
                    continue;
                }
                QString name = member.displayName();
                // For a name beginning with "User " the email in the label is used instead. With
                // "User 4f2a · mail" the separator is at 9, so the text from 12 on, "mail",
                // becomes the name. A label without a separator keeps the name as it is.
                if (name.startsWith(QLatin1String("User "))) {
                    const QString label = leadOwnerOptionLabel(member);
                    const qsizetype cut = label.lastIndexOf(QStringLiteral(" \u00b7 "));
                    if (cut >= 0) {
                        name = label.mid(cut + 3);
                    }
                }
                owners.insert(json::textOr(json::member(row, "id")), name);
            }
        }

        // From here to the signal nothing waits, so listeners never see new tenders beside old
        // leads. With the workspace id stored, a later failure in this load keeps the records on
        // screen.
        m_workspaceId = workspace;
        m_persistenceError.reset();
        m_tenders = tenders;
        m_leads = leads;
        m_maps = maps;
        m_members = members;
        // Written after the maps are replaced, so an owner found among the members overrides the
        // name the maps brought along.
        for (auto owner = owners.cbegin(); owner != owners.cend(); ++owner) {
            m_maps.ownerNames.insert(owner.key(), owner.value());
        }
        // A tender named in the address opens if it was loaded, and its own status decides the
        // section. Otherwise the section parameter is used.
        if (!background) {
            const QString asked = m_query.queryItemValue(QStringLiteral("tender"));
            const auto found = std::find_if(m_tenders.cbegin(), m_tenders.cend(), [&](const TenderRecord& t) { return t.id == asked; });
            if (!asked.isEmpty() && found != m_tenders.cend()) {
                m_selectedTenderId = found->id;
                m_section = sectionForTender(*found) == TenderSection::submitted ? PreconstructionSection::submitted
                                                                                 : PreconstructionSection::tenders;
            } else {
                applyRouteSection(m_query);
            }
        }
        // The page is shown now; the planning projects and journals may take longer and are filled
        // in afterwards.
        m_loading = false;
        emit changed();

        QHash<QString, QString> planned;
        for (auto& [tenderId, ensuring] : planning) {
            planned.insert(tenderId, co_await std::move(ensuring));
        }
        LeadJournal remote;
        for (auto& [leadId, reading] : journals) {
            const QList<LeadActionJournalEntry> entries = co_await std::move(reading);
            if (!entries.isEmpty()) {
                remote.insert(leadId, entries);
            }
        }
        if (!alive()) {
            co_return;
        }
        // Goes through m_tenders as it stands now, not the local list, so edits made during the
        // waits are kept and a tender removed meanwhile is passed over.
        if (!planned.isEmpty()) {
            for (TenderRecord& tender : m_tenders) {
                if (planned.contains(tender.id)) {
                    TenderChanges changes;
                    changes.planningProjectId = planned.value(tender.id);
                    tender = tender.copyWith(changes);
                }
            }
            emit changed();
        }
        // Entries made only on this device stay: the backend's list comes first, then those.
        const MergedLeadJournal merged = mergeBackendLeadJournals(m_container.read(leadActionJournalProvider), remote);
        // An unchanged merge is neither published nor stored, so a quiet refresh doesn't wake the
        // journal's listeners.
        if (merged.changed) {
            m_container.set(leadActionJournalProvider, merged.journal);
            auto saving = persistLeadActionJournal(merged.journal);
            co_await std::move(saving);
        }
        // The found owners are laid over the stored assignments, so entries for other leads
        // remain. The liveness test is repeated because storing the journal may have waited.
        if (!owners.isEmpty() && alive()) {
            LeadOwnerAssignments kept = m_container.read(leadOwnerAssignmentsProvider);
            for (auto owner = owners.cbegin(); owner != owners.cend(); ++owner) {
                kept.insert(owner.key(), owner.value());
            }
            m_container.set(leadOwnerAssignmentsProvider, kept);
            auto saving = persistLeadOwnerAssignments(kept);
            co_await std::move(saving);
        }
        if (!alive()) {
            co_return;
        }
        // The flag is released at the very end, so onPulse() starts no second refresh while this
        // one is still merging. The add request waits until here so that its form opens over
        // loaded records.
        if (background) {
            m_backgroundRefreshing = false;
        } else {
            actOnAddOnce(false);
        }
    } catch (const std::exception& error) {
        if (!alive()) {
            co_return;
        }
        if (background) {
            m_backgroundRefreshing = false;
        }
        // True when the failed load concerned the workspace already on screen. It is false when no
        // workspace was found or none had been loaded yet, and the lists are then cleared.
        fail(error, foundWorkspace && m_workspaceId && *foundWorkspace == *m_workspaceId);
    }
}

// A lead with a tender of whatever status is left out, so removing that tender brings the lead
// back.
QList<IntelligenceOpportunity> IntelligencePageController::visibleLeads() const {
    QSet<QString> tendered;
    for (const TenderRecord& tender : m_tenders) {
        tendered.insert(tender.opportunityId);
    }
    QList<IntelligenceOpportunity> visible;
    for (const IntelligenceOpportunity& lead : m_leads) {
        if (!tendered.contains(lead.id)) {
            visible << lead;
        }
    }
    return visible;
}

QList<TenderRecord> IntelligencePageController::tenderingRecords() const {
    QList<TenderRecord> records;
    for (const TenderRecord& tender : m_tenders) {
        if (isTenderingRecord(tender)) {
            records << tender;
        }
    }
    return records;
}

QList<TenderRecord> IntelligencePageController::submittedRecords() const {
    QList<TenderRecord> records;
    for (const TenderRecord& tender : m_tenders) {
        if (isSubmittedRecord(tender)) {
            records << tender;
        }
    }
    return records;
}

// Searches the visible leads; each word must occur somewhere in the lead's search text, in
// whatever order.
QList<IntelligenceOpportunity> IntelligencePageController::matchingLeads(const DateTime& now) const {
    // "  Quay  ROAD " becomes "quay" and "road". An empty search gives no words, and std::all_of
    // over none is true, so all visible leads match.
    const QStringList words = m_leadSearchQuery.trimmed().toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const LeadJournal journal = m_container.read(leadActionJournalProvider);
    const LeadContext context{m_maps, journal, now};
    QList<IntelligenceOpportunity> matching;
    for (const IntelligenceOpportunity& lead : visibleLeads()) {
        const QString text = leadSearchText(lead, context);
        if (std::all_of(words.cbegin(), words.cend(), [&](const QString& word) { return text.contains(word); })) {
            matching << lead;
        }
    }
    // The stable sort leaves leads that compare equal in the order they were loaded.
    std::stable_sort(matching.begin(), matching.end(), [this](const IntelligenceOpportunity& a, const IntelligenceOpportunity& b) {
        return compareLeadsByTenderReceipt(a, b, m_maps) < 0;
    });
    return matching;
}

// The pointer leads into m_tenders and must not be kept past a change to that list. Null means
// either that nothing is selected or that the selected id is no longer in the list, for instance
// after a refresh.
const TenderRecord* IntelligencePageController::selectedTender() const {
    if (!m_selectedTenderId) {
        return nullptr;
    }
    for (const TenderRecord& tender : m_tenders) {
        if (tender.id == *m_selectedTenderId) {
            return &tender;
        }
    }
    return nullptr;
}

void IntelligencePageController::setSection(PreconstructionSection section) {
    m_section = section;
    emit changed();
}

void IntelligencePageController::setLeadSearchQuery(const QString& query) {
    m_leadSearchQuery = query;
    emit changed();
}

// The id isn't checked here; with an unknown one selectedTender() returns null.
void IntelligencePageController::openTender(const QString& tenderId, PreconstructionSection section) {
    m_section = section;
    m_selectedTenderId = tenderId;
    emit changed();
}

// The section is worked out again from the tender's present status, so one submitted while it was
// open returns to the submitted section. This has to happen before the selection is cleared.
void IntelligencePageController::closeTender() {
    if (const TenderRecord* tender = selectedTender()) {
        m_section = sectionForTender(*tender) == TenderSection::submitted ? PreconstructionSection::submitted
                                                                          : PreconstructionSection::tenders;
    }
    m_selectedTenderId.reset();
    emit changed();
}

// Matches by id. A record no longer in the list is dropped without a signal, so a late save
// doesn't bring back a removed tender.
void IntelligencePageController::replaceTender(const TenderRecord& record) {
    for (TenderRecord& tender : m_tenders) {
        if (tender.id == record.id) {
            tender = record;
            emit changed();
            return;
        }
    }
}

void IntelligencePageController::appendTender(const TenderRecord& record) {
    m_tenders << record;
    emit changed();
}

void IntelligencePageController::removeTender(const QString& tenderId) {
    m_tenders.removeIf([&](const TenderRecord& tender) { return tender.id == tenderId; });
    // Comparing against an empty selection is simply false, so no separate test is needed.
    if (m_selectedTenderId == tenderId) {
        m_selectedTenderId.reset();
    }
    emit changed();
}

QString IntelligencePageController::saveFailedMessage() {
    return QStringLiteral("The change could not be saved to the live pre-construction record. Please retry.");
}

// Saves first and shows the change afterwards, so a failed save leaves the displayed record as it
// was. The result tells the caller whether to go on. Without persistence nothing is sent, and the
// record is just replaced in memory.
QCoro::Task<bool> IntelligencePageController::saveTenderUpdate(TenderRecord record, Json values, QString eventType, QString summary) {
    QPointer<IntelligencePageController> self(this);
    std::weak_ptr<ProviderContainer*> life = m_container.life();
    if (persistenceEnabled()) {
        try {
            const std::shared_ptr<PreconstructionRepository> repository = m_container.read(preconstructionRepositoryProvider);
            // Empty texts: a change that records no event.
            const std::optional<QString> type = eventType.isEmpty() ? std::nullopt : std::optional<QString>(eventType);
            const std::optional<QString> line = summary.isEmpty() ? std::nullopt : std::optional<QString>(summary);
            auto updating = repository->updateTender(record.id, values, type, line);
            co_await std::move(updating);
        } catch (const std::exception& error) {
            if (self && !life.expired()) {
                qDebug().noquote() << QStringLiteral("Tender update failed: ") + QString::fromUtf8(error.what());
                if (self->showMessage) {
                    self->showMessage(saveFailedMessage());
                }
            }
            co_return false;
        }
    }
    // If the page was closed during the save there is nothing to update, but the result is still
    // true because the record was written.
    if (self && !life.expired()) {
        self->replaceTender(record);
    }
    co_return true;
}

// Changes memory alone and sends nothing to the backend. The note is kept apart from m_leads, so
// it outlasts a reload that replaces the leads and their stages.
void IntelligencePageController::recordLeadOutcome(const QString& leadId, const QString& note, OpportunityStage stage) {
    m_leadOutcomes.insert(leadId, note);
    for (IntelligenceOpportunity& lead : m_leads) {
        if (lead.id == leadId) {
            lead.stage = stage;
        }
    }
    emit changed();
}

// An empty decision withdraws the earlier one; the caller then passes the stage the lead should
// return to. Like recordLeadOutcome(), it writes nothing to the backend.
void IntelligencePageController::setLeadDecision(const QString& leadId, std::optional<OpportunityDecision> decision,
                                                 OpportunityStage stage) {
    if (decision) {
        m_leadDecisions.insert(leadId, *decision);
    } else {
        m_leadDecisions.remove(leadId);
    }
    for (IntelligenceOpportunity& lead : m_leads) {
        if (lead.id == leadId) {
            lead.stage = stage;
        }
    }
    emit changed();
}

QList<permissions::WorkspaceMember> IntelligencePageController::activeEstimatorMembers() const {
    QList<permissions::WorkspaceMember> estimators;
    for (const permissions::WorkspaceMember& member : activeTeamMembers()) {
        if (member.isEstimator()) {
            estimators << member;
        }
    }
    return estimators;
}

// Adds an email to the name so that members with the same name can be told apart. The invitation's
// email comes first; for the signed-in user the account's own email fills in when that is blank.
// An email equal to the name isn't repeated.
QString IntelligencePageController::leadOwnerOptionLabel(const permissions::WorkspaceMember& member) const {
    QString email = member.invitedEmail.value_or(QString()).trimmed();
    if (email.isEmpty() && persistenceEnabled()) {
        const std::shared_ptr<PreconstructionRepository> repository = m_container.read(preconstructionRepositoryProvider);
        if (repository && repository->currentUserId() == member.userId) {
            email = repository->currentUserEmail().value_or(QString()).trimmed();
        }
    }
    const QString name = member.displayName();
    return !email.isEmpty() && email != name ? name + QStringLiteral(" \u00b7 ") + email : name;
}

QString IntelligencePageController::leadOwnerDisplayName(const permissions::WorkspaceMember& member) const {
    // The namespace has to be spelled out, because inside the class the plain name finds this
    // method and hides the free function.
    return preconstruction::leadOwnerDisplayName(member.displayName(), leadOwnerOptionLabel(member));
}

// Lets a caller alter leads and maps together, with one signal once both agree.
void IntelligencePageController::changeLeads(const std::function<void(QList<IntelligenceOpportunity>&, LeadMaps&)>& change) {
    change(m_leads, m_maps);
    emit changed();
}

// Lists the active members once per id, sorted by label without regard to case. The order list
// remembers first appearance, which the map, sorted by id, would lose, and the stable sort then
// uses it for equal labels.
QList<permissions::WorkspaceMember> IntelligencePageController::activeTeamMembers() const {
    QMap<QString, permissions::WorkspaceMember> byId;
    QStringList order;
    const auto put = [&](const permissions::WorkspaceMember& member) {
        if (!byId.contains(member.id)) {
            order << member.id;
        }
        byId.insert(member.id, member);
    };
    for (const permissions::WorkspaceMember& member : m_members) {
        if (memberIsActive(member)) {
            put(member);
        }
    }
    if (persistenceEnabled()) {
        const AsyncValue<std::optional<permissions::WorkspaceMember>> current =
            m_container.read(permissions::currentWorkspaceMemberProvider);
        // Takes the signed-in member if already loaded, without waiting. That record replaces one
        // with the same id in its place, or joins the list when the id is new.
        if (const auto* held = current.valueIfAny(); held && *held) {
            put(**held);
        }
    }
    QList<permissions::WorkspaceMember> members;
    for (const QString& id : order) {
        members << byId.value(id);
    }
    std::stable_sort(members.begin(), members.end(), [this](const auto& a, const auto& b) {
        return leadOwnerOptionLabel(a).toLower() < leadOwnerOptionLabel(b).toLower();
    });
    return members;
}

// Names shared by several project managers appear once.
QStringList IntelligencePageController::projectManagerNames() const {
    QStringList names;
    for (const permissions::WorkspaceMember& member : activeTeamMembers()) {
        if (member.isProjectManager() && !names.contains(member.displayName())) {
            names << member.displayName();
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Added after sorting so that it stays first; the list is therefore never empty, even with no
    // project managers.
    names.prepend(QStringLiteral("To be confirmed"));
    return names;
}

} // namespace corvane::preconstruction
