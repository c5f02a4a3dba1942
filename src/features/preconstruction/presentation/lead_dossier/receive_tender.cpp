/*
 * Turns a lead into a received tender, driven by one coroutine that fills a dialog from the lead,
 * waits for confirmation and stores the result. A lead that already has a tender skips the dialog
 * and opens that tender. After confirmation the data takes one of two paths: an in-memory record
 * when persistence is off, or repository calls when it is on. Both paths end by appending the
 * tender to the controller, opening it and moving the page address to it. Because page, controller
 * and provider container can go away during a wait, the coroutine holds guarded pointers and
 * checks them again after each repository call.
 */
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/lead_tender_rules.h"
#include "features/preconstruction/domain/tender_dialog_rules.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialog_form.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace corvane::preconstruction {
namespace {

// Without a navigator this does nothing, so the tender opened on the controller stays open and
// just the address is left unchanged.
void openReceivedTenderAddress(IntelligencePageController& controller, const QString& tenderId) {
    if (PageNavigator* navigator = controller.navigator()) {
        navigator->go(QStringLiteral("/pre-construction?tender=") + tenderId);
    }
}

// An absent date stays absent instead of turning into a default day, so optional start and
// handover dates reach the record or request as unset.
std::optional<DateTime> receivedDayOf(const std::optional<QDate>& date) {
    return date ? std::optional<DateTime>(DateTime::fromDate(*date)) : std::nullopt;
}

// Lives in the coroutine frame, so its destructor covers each way out, early returns and
// exceptions included, and the fields stay readable after the dialog is confirmed. The guarded
// pointer matters because the page is the dialog's parent and may delete it first; then nothing is
// scheduled.
struct ReceiveDialogHandle {
    QPointer<PreconstructionDialog> dialog;
    ~ReceiveDialogHandle() {
        // The fields go once the closing has finished drawing.
        if (dialog) {
            // The dialog is also the timer's context object, so if its parent destroys it within
            // the 350 ms the pending call is dropped rather than run on a dead object.
            QTimer::singleShot(350, dialog.data(), &QObject::deleteLater);
        }
    }
};

} // namespace

// The lead is taken by value so that the coroutine owns its copy across suspensions; a reference
// into the controller's lead list could dangle once that list changes.
QCoro::Task<void> receiveTenderFromOpportunity(QWidget* page, IntelligencePageController* controller,
                                               IntelligenceOpportunity lead) {
    // Raw pointers would not reveal that their objects died during a co_await; these become null
    // when that happens.
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    if (!host || !owner) {
        co_return;
    }
    // Keeps one lead from being received twice: the first tender carrying this lead's id is
    // opened, in the submitted or the tenders section according to its own state.
    for (const TenderRecord& tender : controller->tenders()) {
        if (tender.opportunityId == lead.id) {
            // The id is copied because it is needed again after openTender, when the reference
            // into the tender list should no longer be relied on.
            const QString tenderId = tender.id;
            controller->openTender(tenderId, sectionForTender(tender) == TenderSection::submitted
                                                 ? PreconstructionSection::submitted
                                                 : PreconstructionSection::tenders);
            openReceivedTenderAddress(*controller, tenderId);
            co_return;
        }
    }
    // One reading of the clock serves both the prefill and the local calendar day, so the two
    // cannot fall on different sides of midnight.
    const DateTime now = Clock::instance().now();
    const QDate today = now.toLocal().toQDateTime().date();
    const OpportunityDossier dossier = leadDossier(lead, controller->leadMaps());
    const LeadTenderPrefill prefill = leadTenderPrefill(lead, controller->leadMaps(), dossier, now);

    ReceiveDialogHandle handle{
        new PreconstructionDialog(page, QSize(680, 860), QStringLiteral("Tender received"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("tenderReceivedDialog"));
    // The widget that owns the body layout becomes the parent of the inputs, which ties their
    // lifetime to the dialog.
    QWidget* content = dialog->body()->parentWidget();
    auto* intro = new QLabel(
        QStringLiteral(
            "Enter the formal tender information. Saving it automatically moves this Lead into Tendering "
            "while retaining the existing record."),
        content);
    intro->setObjectName(QStringLiteral("tenderReceivedIntro"));
    intro->setWordWrap(true);
    intro->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 12px;"));
    dialog->body()->addWidget(intro);
    auto* name = tenderDialogField(QStringLiteral("receiveTenderName"), prefill.name, content);
    auto* client = tenderDialogField(QStringLiteral("receiveTenderClient"), prefill.client, content);
    dialog->body()->addWidget(
        tenderDialogSideBySide(dialog->labelledField(QStringLiteral("Tender / project name *"), name),
                               dialog->labelledField(QStringLiteral("Client *"), client), content));
    auto* workstream =
        tenderDialogField(QStringLiteral("receiveTenderWorkstream"), prefill.workstream, content);
    auto* projectType =
        tenderDialogField(QStringLiteral("receiveTenderProjectType"), prefill.projectType, content);
    dialog->body()->addWidget(
        tenderDialogSideBySide(dialog->labelledField(QStringLiteral("Workstream"), workstream),
                               dialog->labelledField(QStringLiteral("Project type"), projectType), content));
    auto* address = tenderDialogField(QStringLiteral("receiveTenderAddress"), prefill.address, content);
    auto* region = tenderDialogField(QStringLiteral("receiveTenderRegion"), prefill.region, content);
    dialog->body()->addWidget(
        tenderDialogSideBySide(dialog->labelledField(QStringLiteral("Project / site address"), address),
                               dialog->labelledField(QStringLiteral("Region"), region), content));
    // The pound sign is a separate label, so the text later parsed as the value does not include
    // it.
    auto* valueBox = new QWidget(content);
    auto* valueRow = new QHBoxLayout(valueBox);
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->setSpacing(6);
    auto* pound = new QLabel(QStringLiteral("\u00a3 "), valueBox);
    pound->setStyleSheet(QStringLiteral("color: #374151; font-weight: 700;"));
    valueRow->addWidget(pound);
    auto* value = tenderDialogField(QStringLiteral("receiveTenderValue"), prefill.value, valueBox);
    // This is a hint for on-screen keyboards and does not validate; other text can still be typed,
    // and the refusal check below deals with it.
    value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    valueRow->addWidget(value, 1);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Tender value"), valueBox));
    const TenderContactFields contactFields =
        addTenderContactFields(dialog, {QStringLiteral("receiveTenderContact"), prefill.contactName},
                               {QStringLiteral("receiveTenderPhone"), prefill.phone},
                               {QStringLiteral("receiveTenderEmail"), prefill.email});
    // Just the start date has a prefill; handover begins unset.
    const TenderWorkDates dates =
        addTenderWorkDates(dialog, prefill.start, QStringLiteral("receiveTenderSos"), std::nullopt,
                           QStringLiteral("receiveTenderHo"));
    OptionalTenderDateButton* start = dates.start;
    OptionalTenderDateButton* handover = dates.handover;
    auto* notes = new QPlainTextEdit(prefill.notes, content);
    notes->setObjectName(QStringLiteral("receiveTenderNotes"));
    // Tab moves on to the next field instead of inserting a tab character into the notes.
    notes->setTabChangesFocus(true);
    // Height follows the font: with a line spacing of 16 the box may range from 46 to 78 pixels.
    const int line = notes->fontMetrics().lineSpacing();
    notes->setMinimumHeight(line * 2 + 14);
    notes->setMaximumHeight(line * 4 + 14);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Project notes"), notes));
    // The last date passed is 1 January ten years ahead, so any day in 2030 gives 1 January 2040.
    // A fixed 1 January exists in every year, which the same day ten years on would not for 29
    // February.
    auto* returnRow =
        new TenderReturnDateTimeRow(prefill.returnAt, today, QDate(today.year() + 10, 1, 1), content);
    returnRow->setObjectName(QStringLiteral("receiveTenderReturn"));
    dialog->body()->addWidget(returnRow);
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("Save tender information"),
                                    QStringLiteral("receiveTenderSave"), QStringLiteral("receiveTenderCancel"));
    // A refusal keeps the dialog open on what was typed.
    const auto refusal = [name, client, value, start, handover]() -> QString {
        const std::optional<double> typedValue = parseLeadTenderValue(value->text());
        if (name->text().trimmed().isEmpty() || client->text().trimmed().isEmpty() || !typedValue || *typedValue <= 0) {
            return QStringLiteral("Enter the project name, client and tender value.");
        }
        return tenderWorkDatesRefusal(start->date(), handover->date());
    };
    dialog->setAcceptCheck(refusal);

    // The code after this wait uses the fields and the owner directly, so it depends on a true
    // answer being given only while dialog and controller still exist.
    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    // Everything typed is copied out here, before the repository calls suspend the coroutine, so
    // nothing later has to read widgets that may have gone with the page.
    const QString tenderName = name->text().trimmed();
    const QString clientName = client->text().trimmed();
    const QString workstreamText = workstream->text().trimmed();
    const QString projectTypeText = projectType->text().trimmed();
    const QString addressText = address->text().trimmed();
    const QString regionText = region->text().trimmed();
    const std::optional<double> parsed = parseLeadTenderValue(value->text());
    const TenderContact typedContact = contactFields.typed();
    const QString notesText = notes->toPlainText().trimmed();
    const std::optional<QDate> sos = start->date();
    const std::optional<QDate> ho = handover->date();
    const DateTime returnAt = returnRow->value();

    // Runs the same check on the final field contents. No suspension lies between parsing the
    // value and this test, so passing it guarantees that parsed holds a positive number, which the
    // dereferences below need.
    if (const QString refused = refusal(); !refused.isEmpty()) {
        sayOnTenderPage(owner, refused);
        co_return;
    }

    // Without persistence the tender is built and shown in memory, with no repository call and no
    // further wait.
    if (!owner->persistenceEnabled()) {
        TenderRecord record;
        // The id comes from the clock in microseconds, for example tender-1700000000000000.
        record.id =
            QStringLiteral("tender-") + QString::number(Clock::instance().now().microsecondsSinceEpoch());
        // This link is what the search at the top matches, so receiving the same lead again opens
        // this record.
        record.opportunityId = lead.id;
        record.name = tenderName;
        record.client = clientName;
        record.tenderValue = *parsed;
        record.returnDate = returnAt;
        record.status = TenderWorkStatus::received;
        record.bidDecision = BidGateDecision::notRequested;
        record.progress = 0.12;
        record.siteAddress = addressText;
        record.clientContactName = typedContact.name;
        record.clientPhone = typedContact.phone;
        record.clientEmail = typedContact.email;
        record.workstream = workstreamText;
        record.region = regionText;
        record.proposedStartDate = receivedDayOf(sos);
        record.proposedHandoverDate = receivedDayOf(ho);
        record.masterProgrammeStatus = QStringLiteral("excluded");
        record.teamMemberCount = 0;
        // Appended before it is opened, so the id handed to openTender already belongs to a tender
        // in the list.
        owner->appendTender(record);
        owner->openTender(record.id, PreconstructionSection::tenders);
        openReceivedTenderAddress(*owner, record.id);
        co_return;
    }
    // The workspace id is optional and must be present before it is dereferenced for the requests.
    if (!owner->workspaceId()) {
        sayOnTenderPage(owner, QStringLiteral("The company workspace is still loading. Please retry."));
        co_return;
    }
    const QString workspaceId = *owner->workspaceId();
    ProviderContainer& container = owner->container();
    // The container is held by plain reference, so this weak pointer is the means of telling,
    // after a wait, whether it may still be used.
    std::weak_ptr<ProviderContainer*> life = container.life();
    try {
        const std::shared_ptr<PreconstructionRepository> repository =
            container.read(preconstructionRepositoryProvider);
        QString leadId = lead.id;
        // The tender request needs a lead id the backend knows. A lead without one is first
        // created there from the typed values, with the next action taken from its summary and the
        // expected tender date from its dossier; a lead that has one goes straight to the tender
        // request.
        if (!isBackendLeadId(leadId)) {
            ManualLeadRequest created;
            created.clientName = clientName;
            created.clientEmail = typedContact.email;
            created.contactName = typedContact.name;
            created.contactPhone = typedContact.phone;
            created.nextAction = lead.summary;
            created.estimatedValue = *parsed;
            created.expectedStartDate = receivedDayOf(sos);
            created.expectedTenderDate = dossier.anticipatedTenderDate;
            created.address = addressText;
            created.name = tenderName;
            created.notes = notesText;
            created.projectType = projectTypeText;
            created.region = regionText;
            created.sector = workstreamText;
            created.workspaceId = workspaceId;
            created.origin = QStringLiteral("manual_other");
            auto creating = repository->createManualLead(created);
            const Json row = co_await std::move(creating);
            // Stops silently if controller, page or container has gone; the tender request is then
            // not sent.
            if (!owner || !host || life.expired()) {
                co_return;
            }
            // A missing id reads as empty text and is thrown to the handler below, so no tender is
            // requested against a blank lead.
            leadId = json::textOr(json::member(row, "id"));
            if (leadId.isEmpty()) {
                throw std::runtime_error("The backend returned no lead id.");
            }
        }
        TenderFromLeadRequest request;
        request.clientName = clientName;
        request.clientEmail = typedContact.email;
        request.contactName = typedContact.name;
        request.contactPhone = typedContact.phone;
        request.tenderName = tenderName;
        request.notes = notesText;
        request.leadId = leadId;
        request.projectType = projectTypeText;
        request.proposedHandoverDate = receivedDayOf(ho);
        request.proposedStartDate = receivedDayOf(sos);
        request.region = regionText;
        request.tenderReturnDate = returnAt;
        request.siteAddress = addressText;
        request.tenderValue = *parsed;
        request.workspaceId = workspaceId;
        request.sector = workstreamText;
        auto receiving = repository->receiveTenderFromLead(request);
        const Json row = co_await std::move(receiving);
        if (!owner || !host || life.expired()) {
            co_return;
        }
        const TenderRecord tender = tenderFromDatabase(row, Clock::instance().now());
        // The list is searched by the id the lead had at the start, not by leadId, which differs
        // when the lead was just created in the backend. If no entry matches, nothing is removed.
        const QString startedFrom = lead.id;
        owner->appendTender(tender);
        owner->changeLeads([&](QList<IntelligenceOpportunity>& leads, LeadMaps&) {
            leads.removeIf([&](const IntelligenceOpportunity& held) { return held.id == startedFrom; });
        });
        owner->openTender(tender.id, PreconstructionSection::tenders);
        // One provider covers tenders and the other leads; both are invalidated because this step
        // adds to the first and takes from the second.
        container.invalidate(workspacePreconstructionTendersProvider);
        container.invalidate(workspacePotentialLeadsProvider);
        openReceivedTenderAddress(*owner, tender.id);
    } catch (const std::exception& failure) {
        // The failure may arrive after a wait, so controller and container are checked before
        // reporting. The detail goes to the debug log, while the page shows a general message.
        if (owner && !life.expired()) {
            qDebug().noquote() << QStringLiteral("Tender from lead not saved: ") +
                                      QString::fromUtf8(failure.what());
            sayOnTenderPage(owner,
                            QStringLiteral("The tender information could not be saved. Please try again."));
        }
    }
}

} // namespace corvane::preconstruction
