/*
 * Takes one lead from "update this action" to a stored journal entry, as a coroutine with several
 * waits. It gathers the lead's journal, asks for the new action, builds the entry on the device or
 * through the repository, then writes it into the journal provider and its store. The page and the
 * container may go away during a wait, so the page is followed by a QPointer and the container by
 * a weak token, tested after waits. Errors in the storing part are caught once and shown in a
 * snack bar; a failed journal read is not reported.
 */
#include "features/dashboard/presentation/lead_action/lead_action_update.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/lead_journal_store_format.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace corvane::dashboard {

namespace {

// An exception_ptr can't be inspected directly, so it is thrown again and sorted by type.
// `failure` must not be null, which the caller makes sure of by testing it first.
QString leadActionErrorText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

QCoro::Task<void> updatePotentialLeadAction(ProviderContainer& container, QWidget* page,
                                            preconstruction::PotentialLeadSummary lead, LeadActionAsker ask) {
    using namespace preconstruction;
    // Taken before the first wait, since the `container` reference can't tell later whether it
    // still refers to a living object.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    QPointer<QWidget> shown(page);
    const bool preview = lead.id.startsWith(QLatin1String("preview-"));
    // A lead without entries gives an empty list here, not an error.
    QList<LeadActionJournalEntry> journal = container.read(leadActionJournalProvider).value(lead.id);
    if (!preview) {
        const std::shared_ptr<PreconstructionRepository> repository =
            container.read(preconstructionRepositoryProvider);
        try {
            auto listing = repository->listLeadActionJournal(lead.id);
            QList<LeadActionJournalEntry> backend = co_await std::move(listing);
            // The backend's entries replace the device's, but entries made only here stay after them.
            for (const LeadActionJournalEntry& entry : journal) {
                // With a, local-1 on the device and b, c from the backend, where just local-1
                // counts as device-only, the result is b, c, local-1.
                if (isDeviceOnlyEntry(entry)) {
                    backend.append(entry);
                }
            }
            journal = backend;
        } catch (...) {
            // The device list stands.
        }
        // Reached after a failed read as well, because the catch above falls through to it.
        if (!shown || life.expired()) {
            co_return;
        }
    }
    if (!shown) {
        co_return;
    }
    // An empty std::function tests false, which picks the dialog. The callable is kept in a local
    // because a coroutine lambda reads its captures from it, so it must outlive the wait below.
    LeadActionAsker asker = ask ? ask : LeadActionAsker(askForLeadActionUpdate);
    auto asking = asker(shown, lead, journal);
    const std::optional<LeadActionUpdate> answer = co_await std::move(asking);
    if (!answer || !shown || life.expired()) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        LeadActionJournalEntry added;
        if (preview) {
            const DateTime now = Clock::instance().now();
            added.id = QStringLiteral("local-") + QString::number(now.microsecondsSinceEpoch());
            added.summary = answer->summary;
            added.recordedAt = now;
            added.nextFollowUpAt = answer->nextFollowUpAt;
            added.contacted = answer->contacted;
            added.contactName = answer->contactName;
        } else {
            std::optional<workspaces::Workspace> workspace;
            if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
                auto workspaceLoad = (**held).future(workspaces::activeWorkspaceProvider);
                workspace = co_await std::move(workspaceLoad);
            }
            // The block above has released its token by now; while one is held, the weak pointer
            // can't expire and this test would tell nothing.
            if (life.expired() || !shown) {
                co_return;
            }
            // Thrown rather than returned, so that a missing workspace takes the same way to the
            // snack bar as a failed store.
            if (!workspace) {
                throw std::runtime_error("No active company workspace is available.");
            }
            LeadActionJournalRequest request;
            request.contacted = answer->contacted;
            request.followUpDueAt = answer->nextFollowUpAt;
            request.leadId = lead.id;
            request.summary = answer->summary;
            request.workspaceId = workspace->id;
            request.contactName = answer->contactName;
            const std::shared_ptr<ProviderContainer*> held = life.lock();
            if (!held) {
                co_return;
            }
            const std::shared_ptr<PreconstructionRepository> repository =
                (**held).read(preconstructionRepositoryProvider);
            auto adding = repository->addLeadActionJournalEntry(request);
            // The journal gets the entry the repository answers with, not one built from the
            // request.
            added = co_await std::move(adding);
        }
        const std::shared_ptr<ProviderContainer*> held = life.lock();
        if (!held) {
            co_return;
        }
        ProviderContainer& sources = **held;
        // The map is read afresh after the waits, so entries that other leads gained meanwhile
        // stay. Just this lead's list is replaced, by `journal` plus the new entry: three entries
        // become four.
        LeadJournal stored = sources.read(leadActionJournalProvider);
        QList<LeadActionJournalEntry> list = journal;
        list.append(added);
        stored.insert(lead.id, list);
        sources.set(leadActionJournalProvider, stored);
        auto persisting = persistLeadActionJournal(stored);
        co_await std::move(persisting);
        if (const std::shared_ptr<ProviderContainer*> still = life.lock()) {
            (**still).invalidate(workspacePotentialLeadsProvider);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (shown) {
            showCorvaneSnackBar(shown, QStringLiteral("Lead action could not be saved: ") +
                                           leadActionErrorText(failure));
        }
        co_return;
    }
    if (shown) {
        showCorvaneSnackBar(shown, lead.name + QStringLiteral(" action journal updated."));
    }
}

} // namespace corvane::dashboard
