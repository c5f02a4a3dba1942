/*
 * Moves a tender through its stages: advancing it, asking for and answering the Bid decision,
 * submitting it, reopening it and logging client follow-up. An operation with a dialog reads the
 * fields once confirmed, then hands the controller a changed copy of the record together with the
 * matching column values to store. The page, the controller or the container may go while a
 * co_await is suspended, so they are held through guards and tested again before use. The Bid
 * decision keeps its details in the tender's workflow map, which is read afresh and written back
 * whole. The page reaches these operations through the table filled at the end.
 */
#include "features/preconstruction/presentation/tender_stage/tender_stage_operations.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/bid_decision_pack.h"
#include "features/preconstruction/domain/tender_dialog_rules.h"
#include "features/preconstruction/domain/tender_stage_rules.h"
#include "features/preconstruction/presentation/bid_dialogs/bid_decision_pack_dialog.h"
#include "features/preconstruction/presentation/bid_dialogs/bid_gate_dialog.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialog_form.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/named_controls.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::preconstruction {
namespace {

// Shown when advancing is refused. The submission message below differs only in its last word, so
// the reader learns which action was stopped.
const QString kNoBidProgressMessage =
    QStringLiteral("This pursuit has a director No-bid objection. Resolve or override the dispute before progressing.");
const QString kNoBidSubmitMessage =
    QStringLiteral("This pursuit has a director No-bid objection. Resolve or override the dispute before submitting.");
const QString kNotificationsFailedMessage =
    QStringLiteral("The pack was saved, but notifications could not be delivered. Reissue it after checking Team Access.");

// Shows the local calendar day of the instant. In British Summer Time, 23:30 UTC on 3 June is
// already the next day, so it reads as 4 June.
QString stageDate(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

// Stored times go out as UTC text, whatever zone the value was picked or read in; the local form
// is for display only.
Json stageUtc(const DateTime& value) {
    return Json(value.toUtcIsoString().toStdString());
}

// Writes out the complete map, not just the changed key. The caller must therefore start from a
// current map, as currentWorkflowMap provides, or keys set elsewhere would be lost.
Json stageMapJson(const design::TenderWorkflowMap& map) {
    Json written = Json::object();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        written[entry.key().toStdString()] = entry.value().toStdString();
    }
    return written;
}

// Changes the stage on the page's own list of leads and makes no repository call itself. When no
// lead has this id, the list stays as it was, so tenders without a lead need no check beforehand.
void setLeadStage(IntelligencePageController* controller, const QString& leadId, OpportunityStage stage) {
    controller->changeLeads([&](QList<IntelligenceOpportunity>& leads, LeadMaps&) {
        for (IntelligenceOpportunity& lead : leads) {
            if (lead.id == leadId) {
                lead.stage = stage;
            }
        }
    });
}

// The tender's workflow map as stored now, so that a key set since the page loaded is not written
// back over; the page's copy when the page does not persist. None (the common message shown when
// the read failed) when it cannot be read or the page went meanwhile.
QCoro::Task<std::optional<design::TenderWorkflowMap>> currentWorkflowMap(QPointer<QWidget> host, QPointer<IntelligencePageController> owner,
                                                                         TenderRecord tender) {
    if (!owner->persistenceEnabled()) {
        co_return std::optional<design::TenderWorkflowMap>(tender.workflowExceptions);
    }
    // The two QPointers tell whether the page and the controller still exist, but not whether the
    // container does. This weak pointer covers that, and must be taken before the first co_await,
    // while the container is known to be alive.
    std::weak_ptr<ProviderContainer*> life = owner->container().life();
    try {
        const std::shared_ptr<PreconstructionRepository> repository = owner->container().read(preconstructionRepositoryProvider);
        auto reading = repository->readWorkflowExceptions(tender.id);
        const Json stored = co_await std::move(reading);
        // Tested before the stored JSON is used, since the page may have closed during the read.
        // The caller gets no map and stops, with no message because there is nowhere to show it.
        if (!owner || !host || life.expired()) {
            co_return std::nullopt;
        }
        co_return std::optional<design::TenderWorkflowMap>(workflowExceptionsFromJson(stored));
    } catch (const std::exception& error) {
        // Reached when the read fails and also when the stored JSON cannot be turned into a map.
        // In both cases the caller gets none, so it cannot save a map built from nothing over the
        // stored keys.
        if (owner && host && !life.expired()) {
            qDebug().noquote() << QStringLiteral("Workflow map not read: ") + QString::fromUtf8(error.what());
            sayOnTenderPage(owner, IntelligencePageController::saveFailedMessage());
        }
    }
    co_return std::nullopt;
}

// "Contacted · <date>" / "Set next follow-up": a date kept beside its button, replaced by the date
// picked in the picker (that day at midnight).
struct FollowUpDates {
    // There is always a last contact date, because the dialog fills it before use. An empty next
    // follow-up means that none is set, and it is saved as null.
    DateTime lastContact;
    std::optional<DateTime> nextFollowUp;
};

// Opens the picker without making the click handler wait. The button, options and callback are
// passed to the lambda as parameters, not captured: a coroutine keeps copies of its parameters in
// its frame, while captures would die with the temporary lambda at the first suspension.
void pickFollowUpDate(QPushButton* button, CorvaneDatePickerOptions options, std::function<void(QDate)> apply) {
    fireAndForget([](QPointer<QPushButton> opener, CorvaneDatePickerOptions chosen, std::function<void(QDate)> then) -> QCoro::Task<void> {
        auto picking = showCorvaneDatePicker(opener, chosen);
        const std::optional<QDate> picked = co_await std::move(picking);
        // The opener becomes null if the follow-up dialog is destroyed while the picker is open.
        // The callback rewrites the text of that dialog's buttons, so it must not run then. A
        // dismissed picker gives no date and changes nothing.
        if (opener && picked) {
            then(*picked);
        }
    }(QPointer<QPushButton>(button), std::move(options), std::move(apply)));
}

} // namespace

// Sends the tender to the one step its state calls for, and the order of the tests matters. A
// No-bid decision stops everything first; internal review goes on to submission; a tender whose
// approval was never requested goes to the approval pack. What remains, approved or awaiting
// approval, moves one stage by tenderAdvance.
QCoro::Task<void> advanceTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    if (tender.bidDecision == BidGateDecision::noBid) {
        sayOnTenderPage(owner, kNoBidProgressMessage);
        co_return;
    }
    // Leaving internal review means submitting, which needs an actual date, a value and a note
    // from the user. The stage is therefore not simply set here but saved by submitTender.
    if (tender.status == TenderWorkStatus::internalReview) {
        auto submitting = submitTender(page, controller, tender);
        co_await std::move(submitting);
        co_return;
    }
    if (tender.bidDecision == BidGateDecision::notRequested) {
        auto requesting = requestBidApproval(page, controller, tender);
        co_await std::move(requesting);
        co_return;
    }
    // The next stage depends on both the status and the progress, so both results are written
    // together; saving one without the other would leave the pair out of step.
    const TenderAdvance advance = tenderAdvance(tender.status, tender.progress);
    TenderChanges changes;
    changes.status = advance.status;
    changes.progress = advance.progress;
    // The record is what the page will hold and the values are the columns to store. Both must
    // describe the same change, so a field added to one needs its counterpart in the other.
    const TenderRecord record = tender.copyWith(changes);
    Json values = Json::object();
    values["status"] = tenderStatusDatabaseValue(advance.status).toStdString();
    values["progress"] = advance.progress;
    // Sent only when the stage rule asks for it. For other moves the key is absent from the
    // update, so a received time stored earlier is not touched.
    if (advance.stampsReceivedAt) {
        values["received_at"] = stageUtc(Clock::instance().now());
    }
    const QString label = tenderWorkStatusLabel(advance.status);
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("workflow_stage_changed"),
                                          QStringLiteral("Tender moved to ") + label + QStringLiteral("."));
    const bool saved = co_await std::move(saving);
    // Success is announced only after the save has returned true and the page is still there. The
    // label was worked out before the wait and does not depend on either.
    if (saved && owner && host) {
        sayOnTenderPage(owner, tender.name + QStringLiteral(" moved to ") + label + QStringLiteral("."));
    }
}

// The entry point for submitting directly from the page. It makes the No-bid check because
// submitTender does not; any new caller of submitTender must make that check first, as
// advanceTender does.
QCoro::Task<void> openTenderSubmission(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    if (tender.bidDecision == BidGateDecision::noBid) {
        sayOnTenderPage(QPointer<IntelligencePageController>(controller), kNoBidSubmitMessage);
        co_return;
    }
    auto submitting = submitTender(page, controller, tender);
    co_await std::move(submitting);
}

// Asks for the final position, checks it, saves it as one update and only then moves the lead.
// Expects the caller to have ruled out a No-bid decision.
QCoro::Task<void> submitTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    // Read once, so the time first proposed and the last day offered come from the same instant
    // even if building the dialog runs across midnight.
    const DateTime opened = Clock::instance().now();
    TenderDialogHandle handle{new PreconstructionDialog(
        page, QSize(640, 820), QStringLiteral("Confirm tender submitted"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("submitTenderDialog"));
    // The widget that carries the body layout. The fields are created with it as parent, so they
    // belong to the dialog and are destroyed with it.
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(tender.name, content));
    dialog->body()->addWidget(tenderDialogNote(
        QStringLiteral("Confirm the actual issue date and final returned position. The original tender "
                       "deadline remains unchanged so Corvane can report whether the submission was "
                       "early, on time or late."),
        content));
    auto* deadline = new QFrame(content);
    deadline->setObjectName(QStringLiteral("submitTenderDeadlineFrame"));
    // The rule is limited to the frame's object name. A plain QFrame rule would also match the
    // label inside, since QLabel derives from QFrame, and draw a second border around the text.
    deadline->setStyleSheet(QStringLiteral("#submitTenderDeadlineFrame { background: #F5F3FF; border: 1px solid #DDD6FE; border-radius: 10px; }"));
    auto* deadlineRow = new QHBoxLayout(deadline);
    deadlineRow->setContentsMargins(12, 10, 12, 10);
    deadlineRow->addWidget(styledPlainText(
        QStringLiteral("Tender return deadline \u00b7 ") + bidPackDateTimeText(tender.returnDate),
        QStringLiteral("color: #4C1D95; font-weight: 700; background: transparent; border: none;"), deadline,
        QStringLiteral("submitTenderDeadline")));
    dialog->body()->addWidget(deadline);
    // A tender submitted before opens on its earlier submission time, any other on the moment of
    // opening. The last day offered is the day of opening, but a later hour on that day can still
    // be chosen, which is why the time is checked again after confirming.
    auto* submittedRow = new TenderReturnDateTimeRow(tender.submittedAt.value_or(opened), QDate(2020, 1, 1), opened.date(), content,
                                                     QStringLiteral("Actual submission date"), QStringLiteral("Actual submission time *"));
    dialog->body()->addWidget(submittedRow);
    // Fixed notation with no decimals keeps large sums readable: 1250000 stays 1250000, where the
    // default format of QString::number would give 1.25e+06.
    auto* value = tenderDialogField(QStringLiteral("submitTenderValue"),
                                    QString::number(tender.tenderValue, 'f', 0), content);
    value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->body()->addWidget(
        dialog->labelledField(QStringLiteral("Submitted tender value"),
                              tenderDialogAffixed(value, QStringLiteral("\u00a3 "), {}, content)));
    auto* workstream = tenderDialogField(QStringLiteral("submitTenderWorkstream"),
                                         tender.workstream.value_or(QString()), content);
    auto* region =
        tenderDialogField(QStringLiteral("submitTenderRegion"), tender.region.value_or(QString()), content);
    dialog->body()->addWidget(
        tenderDialogSideBySide(dialog->labelledField(QStringLiteral("Workstream"), workstream),
                               dialog->labelledField(QStringLiteral("Region"), region), content));
    // A tender without a margin opens with an empty field, so that no margin is not mistaken for a
    // margin of 0.0.
    auto* margin = tenderDialogField(
        QStringLiteral("submitTenderMargin"),
        tender.tenderMargin ? QString::number(*tender.tenderMargin, 'f', 1) : QString(), content);
    margin->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->body()->addWidget(dialog->labelledField(
        QStringLiteral("Submitted margin"), tenderDialogAffixed(margin, {}, QStringLiteral("%"), content)));
    // The last text is already in the field, so the user can confirm without typing. If they clear
    // it, the empty note is refused below.
    auto* note = tenderDialogNoteField(
        QStringLiteral("submitTenderNote"), QStringLiteral("Submitted to client \u00b7 awaiting decision"),
        QStringLiteral("Tender submitted \u00b7 awaiting client decision"), content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Initial client status / submission note"), note));
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("\u27A4  Save and mark submitted"),
                                    QStringLiteral("submitTenderConfirm"));

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    // The fields are children of the dialog, so all their values are copied out before it is
    // deleted; reading a field after that would touch freed memory.
    const std::optional<double> parsed = parseAddedTenderValue(value->text());
    const std::optional<double> parsedMargin = parseTenderDecimal(margin->text());
    const QString workstreamText = workstream->text().trimmed();
    const QString regionText = region->text().trimmed();
    const QString noteText = note->toPlainText().trimmed();
    const DateTime submittedAt = submittedRow->value();
    delete handle.dialog.data();

    // A missing, zero or negative value, or a blank note, ends the operation with nothing saved.
    // The margin is not part of this test: it is optional and is stored as null when it does not
    // parse.
    if (!parsed || *parsed <= 0 || noteText.isEmpty()) {
        sayOnTenderPage(owner, QStringLiteral("Enter a valid submitted value and current status."));
        co_return;
    }
    // Read again, since the dialog may have stood open for a while. If it opened at 10:00 and was
    // confirmed at 10:20, a submission time of 10:15 lies in the past and is judged against 10:20,
    // not 10:00.
    const DateTime now = Clock::instance().now();
    if (!submissionTimeAccepted(submittedAt, now)) {
        sayOnTenderPage(owner, QStringLiteral("The actual submission time cannot be in the future."));
        co_return;
    }
    TenderChanges changes;
    changes.tenderValue = *parsed;
    changes.submittedAt = submittedAt;
    changes.workstream = workstreamText;
    changes.region = regionText;
    changes.status = TenderWorkStatus::submitted;
    changes.progress = 1.0;
    changes.followUpStatus = noteText;
    changes.lastFollowUpAt = now;
    // Changes left unset keep the tender's own values. The margin is therefore assigned directly
    // on the copy afterwards, so that an emptied field clears the old margin instead of keeping
    // it.
    TenderRecord record = tender.copyWith(changes);
    // The deadline set before submission stays, so the submission can be judged early or late.
    record.tenderMargin = parsedMargin;
    Json values = Json::object();
    values["tender_value"] = *parsed;
    values["workstream"] = workstreamText.toStdString();
    values["region"] = regionText.toStdString();
    // An explicit null clears the stored margin, in step with the record. Leaving the key out
    // would leave the old figure stored while the page showed none.
    values["tender_margin"] = parsedMargin ? Json(*parsedMargin) : Json();
    values["status"] = "submitted";
    values["progress"] = 1;
    values["submitted_at"] = stageUtc(submittedAt);
    values["follow_up_status"] = noteText.toStdString();
    values["last_follow_up_at"] = stageUtc(now);
    // The note serves twice: as the tender's current follow-up status and as the summary of the
    // recorded event.
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("tender_submitted"), noteText);
    const bool saved = co_await std::move(saving);
    if (!saved || !owner || !host) {
        co_return;
    }
    // Done only after the save has succeeded, so a failed save leaves the lead in its former stage
    // and the two cannot disagree on the page.
    setLeadStage(owner, tender.opportunityId, OpportunityStage::submitted);
    // Drops the cached tender list, so whoever reads it next gets the saved state.
    owner->container().invalidate(workspacePreconstructionTendersProvider);
    sayOnTenderPage(owner,
                    tender.name + QStringLiteral(" marked as submitted and moved to Tender Submitted."));
}

// Reopens a submitted tender with a new deadline and a reason. The submission time is left out of
// the update, so when the tender is submitted again submitTender opens on the earlier one.
QCoro::Task<void> returnSubmittedTenderToTendering(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    const DateTime opened = Clock::instance().now();
    const QDate today = opened.toLocal().toQDateTime().date();
    // The proposal takes both the old deadline and the present moment into account, because the
    // old deadline of a submitted tender may already have passed, while the row below offers dates
    // from today on.
    const DateTime proposed = proposedResubmissionDeadline(tender.returnDate, opened);
    TenderDialogHandle handle{new PreconstructionDialog(
        page, QSize(620, 500), QStringLiteral("Return submitted tender for revision"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("reviseTenderDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(tender.name, content));
    dialog->body()->addWidget(tenderDialogNote(
        QStringLiteral("Use this when the client requests value engineering, a revised cost or a formal "
                       "resubmission. The original submission and journal history will be retained."),
        content));
    auto* reason = tenderDialogNoteField(
        QStringLiteral("reviseTenderReason"),
        QStringLiteral("For example: Client requested VE exercise and revised cost submission"), {}, content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Reason for revision *"), reason));
    auto* returnRow = new TenderReturnDateTimeRow(proposed, today, QDate(2035, 1, 1), content);
    dialog->body()->addWidget(returnRow);
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("\u21BA  Return to Tendering"),
                                    QStringLiteral("reviseTenderConfirm"));

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    const QString reasonText = reason->toPlainText().trimmed();
    const DateTime deadline = returnRow->value();
    delete handle.dialog.data();
    // The reason is the only entry checked here; the date row always supplies a deadline. Blank
    // text, spaces included, stops the operation before anything is saved.
    if (reasonText.isEmpty()) {
        sayOnTenderPage(owner, QStringLiteral("Record why the client requested a revised tender."));
        co_return;
    }
    // Uses the deadline from the tender as passed in, which still holds the old date; the new
    // record below already carries the new one. The same text becomes the follow-up status and the
    // event summary.
    const QString revision = tenderRevisionText(reasonText, deadline, tender.returnDate);
    const DateTime now = Clock::instance().now();
    TenderChanges changes;
    changes.status = TenderWorkStatus::estimating;
    // Submission set progress to 1; reopening takes it back to 0.9. The column value below must
    // carry the same number.
    changes.progress = 0.9;
    changes.returnDate = deadline;
    changes.followUpStatus = revision;
    changes.lastFollowUpAt = now;
    const TenderRecord record = tender.copyWith(changes);
    Json values = Json::object();
    values["status"] = "estimating";
    values["progress"] = 0.9;
    values["tender_return_at"] = stageUtc(deadline);
    values["follow_up_status"] = revision.toStdString();
    values["last_follow_up_at"] = stageUtc(now);
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("tender_reopened_for_revision"), revision);
    const bool saved = co_await std::move(saving);
    if (!saved || !owner || !host) {
        co_return;
    }
    // The reverse of the move made on submission, and likewise made only once the save has
    // succeeded.
    setLeadStage(owner, tender.opportunityId, OpportunityStage::tendering);
    owner->container().invalidate(workspacePreconstructionTendersProvider);
    sayOnTenderPage(
        owner,
        tender.name +
            QStringLiteral(
                " returned to Tendering for revision. The original submission remains in its history."));
}

// Adds a journal entry to a submitted tender: a status text, a likelihood and two dates. The
// status and progress are not changed, so the lead's stage is left alone too.
QCoro::Task<void> updateSubmittedTenderFollowUp(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    const DateTime opened = Clock::instance().now();
    // Shared by the label function, both click handlers and the picker callbacks, which hold
    // copies of the pointer. A date picked in any of them is thus the one shown and the one saved,
    // and the dates outlive the dialog.
    auto dates = std::make_shared<FollowUpDates>();
    // Falls back to the moment of opening, so saving without touching the button still records a
    // contact date.
    dates->lastContact = tender.lastFollowUpAt.value_or(opened);
    dates->nextFollowUp = tender.nextFollowUpAt;

    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(620, 580), QStringLiteral("Add client follow-up"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("tenderFollowUpDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(tender.name, content));
    if (tender.followUpStatus && !tender.followUpStatus->trimmed().isEmpty()) {
        dialog->body()->addWidget(
            tenderDialogNote(QStringLiteral("Latest recorded status: ") + *tender.followUpStatus, content,
                             QStringLiteral("followUpLatestStatus")));
    }
    auto* update = tenderDialogNoteField(
        QStringLiteral("followUpUpdate"),
        QStringLiteral("For example: Chased client for an update \u00b7 awaiting response"), {}, content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Write a new status update"), update));
    auto* likelihood = tenderDialogField(
        QStringLiteral("followUpLikelihood"),
        tender.masterProgrammeProbability ? QString::number(*tender.masterProgrammeProbability) : QString(),
        content);
    likelihood->setPlaceholderText(QStringLiteral("Enter a percentage"));
    likelihood->setInputMethodHints(Qt::ImhDigitsOnly);
    dialog->body()->addWidget(
        dialog->labelledField(QStringLiteral("Likelihood of securing"),
                              tenderDialogAffixed(likelihood, {}, QStringLiteral("%"), content)));
    auto* contacted = tenderDialogButton({}, QStringLiteral("followUpContacted"), "outlined", content);
    auto* next = tenderDialogButton({}, QStringLiteral("followUpNext"), "outlined", content);
    // Both labels are rebuilt from the shared dates, once now, as the buttons are created without
    // text, and again after each pick.
    const auto showDates = [contacted, next, dates] {
        contacted->setText(QStringLiteral("\u23F2  Contacted \u00b7 ") + stageDate(dates->lastContact));
        next->setText(dates->nextFollowUp ? QStringLiteral("\U0001F514  Next follow-up \u00b7 ") + stageDate(*dates->nextFollowUp)
                                          : QStringLiteral("\U0001F514  Set next follow-up"));
    };
    showDates();
    // The button is also the context object, so the connection ends when the button is destroyed
    // and the captured pointer is never used after that.
    QObject::connect(contacted, &QPushButton::clicked, contacted, [contacted, dates, showDates] {
        CorvaneDatePickerOptions options;
        options.firstDate = QDate(2020, 1, 1);
        options.lastDate = QDate(2035, 1, 1);
        options.initialDate = dates->lastContact.toLocal().toQDateTime().date();
        pickFollowUpDate(contacted, options, [dates, showDates](QDate picked) {
            dates->lastContact = DateTime::fromDate(picked);
            showDates();
        });
    });
    QObject::connect(next, &QPushButton::clicked, next, [next, dates, showDates] {
        // Read at the click and not taken from the opening time, so a dialog left open overnight
        // does not offer yesterday.
        const DateTime now = Clock::instance().now();
        CorvaneDatePickerOptions options;
        options.firstDate = now.toLocal().toQDateTime().date();
        options.lastDate = QDate(2035, 1, 1);
        // A follow-up date already passed opens on today, the first date offered.
        const DateTime start = dates->nextFollowUp.value_or(now.addSeconds(7LL * 24 * 3600));
        // With today as 10 June: no date set starts at 17 June, seven days on; a stored 20 June
        // starts at 20 June; a stored 3 June is raised to 10 June.
        options.initialDate = std::max(start.toLocal().toQDateTime().date(), options.firstDate);
        pickFollowUpDate(next, options, [dates, showDates](QDate picked) {
            dates->nextFollowUp = DateTime::fromDate(picked);
            showDates();
        });
    });
    // One height for both, whatever their glyphs need.
    auto* dateButtons = new QWidget(content);
    auto* dateRow = new QHBoxLayout(dateButtons);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->setSpacing(12);
    // A push button has a fixed vertical policy by default and would keep its own height.
    // Preferred lets both fill the height of the row, and the equal stretch shares its width.
    for (QPushButton* button : {contacted, next}) {
        button->setParent(dateButtons);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        dateRow->addWidget(button, 1);
    }
    dialog->body()->addWidget(dateButtons);
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("Save journal entry"),
                                    QStringLiteral("followUpSave"));

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    const QString updateText = update->toPlainText().trimmed();
    const FollowUpLikelihood parsed = parseFollowUpLikelihood(likelihood->text());
    // A copy of both dates as they stood at confirmation; the record and the column values below
    // are built from this one copy.
    const FollowUpDates chosen = *dates;
    delete handle.dialog.data();
    // Without a text there is no journal entry, so changed dates or a changed likelihood are not
    // saved either, and no message is shown.
    if (updateText.isEmpty()) {
        co_return;
    }
    // Only an entry outside the range is refused. One that gives no number is accepted and clears
    // the stored likelihood.
    if (parsed.outOfRange) {
        sayOnTenderPage(owner, QStringLiteral("Enter a likelihood between 0% and 100%."));
        co_return;
    }
    TenderChanges changes;
    changes.followUpStatus = updateText;
    changes.lastFollowUpAt = chosen.lastContact;
    TenderRecord record = tender.copyWith(changes);
    // Set directly on the copy, like the likelihood below, because either may be empty and an
    // empty value has to replace the old one.
    record.nextFollowUpAt = chosen.nextFollowUp;
    record.masterProgrammeProbability = parsed.value;
    Json values = Json::object();
    values["follow_up_status"] = updateText.toStdString();
    values["last_follow_up_at"] = stageUtc(chosen.lastContact);
    // Null says plainly that no follow-up is planned, matching the empty date in the record.
    values["next_follow_up_at"] = chosen.nextFollowUp ? stageUtc(*chosen.nextFollowUp) : Json();
    values["master_programme_probability"] = parsed.value ? Json(*parsed.value) : Json();
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("submitted_tender_follow_up"), updateText);
    const bool saved = co_await std::move(saving);
    if (!saved || !owner || !host) {
        co_return;
    }
    owner->container().invalidate(workspacePreconstructionTendersProvider);
    sayOnTenderPage(owner, QStringLiteral("Client follow-up added to ") + tender.name + QStringLiteral("."));
}

// Chooses the action from the decision reached so far: ask for it, report that it is already
// given, or open the review. An approved tender is only reported on; nothing is saved.
QCoro::Task<void> handleBidApproval(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    switch (tender.bidDecision) {
    case BidGateDecision::notRequested: {
        auto requesting = requestBidApproval(page, controller, tender);
        co_await std::move(requesting);
        break;
    }
    case BidGateDecision::bid:
        sayOnTenderPage(QPointer<IntelligencePageController>(controller),
                        tender.name + QStringLiteral(" already has approval to Bid."));
        break;
    // A No-bid is not final here: it opens the same review as a pending request, which is how the
    // objection that blocks advancing and submitting can be answered again.
    case BidGateDecision::awaitingApproval:
    case BidGateDecision::noBid: {
        auto reviewing = showDirectorBidReview(page, controller, tender);
        co_await std::move(reviewing);
        break;
    }
    }
}

// Loads the people who can be asked, collects the pack, saves it with the gate set to awaiting
// approval, then sends the notices. If the notices fail, the gate alone is set back, so the pack
// can be issued again.
QCoro::Task<void> requestBidApproval(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    // The tender's own workspace comes first and the page's is used when the tender has none. An
    // empty id is refused in either case, since members and notices are looked up by it.
    const std::optional<QString> workspace = tender.workspaceId ? tender.workspaceId : owner->workspaceId();
    if (!workspace || workspace->isEmpty()) {
        sayOnTenderPage(owner, QStringLiteral("The company workspace is still loading. Please retry."));
        co_return;
    }
    std::weak_ptr<ProviderContainer*> life = owner->container().life();
    QList<permissions::WorkspaceMember> members;
    try {
        // Afresh: a member who left since the page loaded is not offered.
        owner->container().invalidate(permissions::workspaceMembersProvider(*workspace));
        auto loading = owner->container().future(permissions::workspaceMembersProvider(*workspace));
        members = co_await std::move(loading);
    } catch (const std::exception& error) {
        if (owner && host && !life.expired()) {
            qDebug().noquote() << QStringLiteral("Approval recipients not loaded: ") + QString::fromUtf8(error.what());
            sayOnTenderPage(owner, QStringLiteral("The approval recipients could not be loaded."));
        }
        co_return;
    }
    if (!owner || !host || life.expired()) {
        co_return;
    }
    QList<permissions::WorkspaceMember> active;
    for (const permissions::WorkspaceMember& member : members) {
        if (member.isActive()) {
            active << member;
        }
    }
    // Having no active member is caught before the dialog opens, because a pack needs someone to
    // approve it.
    if (active.isEmpty()) {
        sayOnTenderPage(
            owner,
            QStringLiteral("Add an active team member in Team Access before issuing this decision pack."));
        co_return;
    }
    auto asking = requestBidDecisionPack(page, tender, active, active);
    const std::optional<BidDecisionPack> pack = co_await std::move(asking);
    // No pack means that the user left the dialog without issuing one; nothing has been saved up
    // to this point, so there is nothing to undo.
    if (!pack || !owner || !host || life.expired()) {
        co_return;
    }
    // Worked out once and used for the snapshot, the event summary and the notices, so that all
    // three name the same people.
    const QList<BidPackRecipient> copies = bidCopyRecipients(*pack);
    const Json snapshot = bidDecisionSnapshot(*pack, tender, copies);
    // Read after the dialog and not before it, since the user may take minutes over the pack. This
    // keeps short the time in which a key set by somebody else could be overwritten.
    auto mapReading = currentWorkflowMap(host, owner, tender);
    std::optional<design::TenderWorkflowMap> map = co_await std::move(mapReading);
    if (!map || !owner || !host || life.expired()) {
        co_return;
    }
    // Map values are text, so the snapshot is stored as a JSON string. Inserting replaces the pack
    // of an earlier request and leaves the other keys alone.
    map->insert(QStringLiteral("bid_decision_pack"), json::dump(snapshot));
    TenderChanges changes;
    changes.bidDecision = BidGateDecision::awaitingApproval;
    changes.approver = pack->approver;
    changes.workflowExceptions = *map;
    const TenderRecord record = tender.copyWith(changes);
    Json values = Json::object();
    values["bid_gate_status"] = "awaiting_approval";
    values["approver_name"] = pack->approver.toStdString();
    values["workflow_exceptions"] = stageMapJson(*map);
    // The pack is stored before anyone is told of it. A failed save returns here with no notice
    // sent, so nobody is asked to decide on a pack that does not exist.
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("bid_notice_sent"), bidNoticeSummary(pack->approver, copies));
    const bool saved = co_await std::move(saving);
    if (!saved || !owner || !host || life.expired()) {
        co_return;
    }
    // A page that does not persist has no stored tender to send notices about, so it goes straight
    // to the closing message.
    if (owner->persistenceEnabled()) {
        BidApprovalIssueRequest request;
        request.approverName = pack->approver;
        request.approverUserId = pack->approverUserId;
        for (const BidPackRecipient& copy : copies) {
            request.copyRecipients.append({copy.userId, copy.name});
        }
        request.decisionSnapshot = snapshot;
        // An id such as external-12 does not name a lead, so leadId stays unset for it; any other
        // id is passed on.
        if (!tender.opportunityId.startsWith(QStringLiteral("external-"))) {
            request.leadId = tender.opportunityId;
        }
        request.recommendation = bidPackRecommendationName(pack->recommendation);
        request.tenderId = tender.id;
        request.workspaceId = *workspace;
        // Recorded in a flag because C++ does not allow co_await inside a catch handler, and
        // setting the gate back needs one.
        bool delivered = true;
        try {
            const std::shared_ptr<PreconstructionRepository> repository = owner->container().read(preconstructionRepositoryProvider);
            auto issuing = repository->issueBidApproval(request);
            co_await std::move(issuing);
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("Bid approval notifications not sent: ") + QString::fromUtf8(error.what());
            delivered = false;
        }
        if (!owner || !host || life.expired()) {
            co_return;
        }
        if (!delivered) {
            // Nobody was told, so the gate must offer the pack again rather than wait for an answer
            // that cannot come; the pack stays stored for the reissue.
            TenderChanges reopened;
            reopened.bidDecision = BidGateDecision::notRequested;
            // Copied from the saved record and not from the original tender, so the page keeps the
            // new pack and approver and only the decision goes back.
            const TenderRecord reverted = record.copyWith(reopened);
            // Only the gate column is sent. The stored approver and workflow map are left as the
            // first save wrote them.
            Json gate = Json::object();
            gate["bid_gate_status"] = "not_requested";
            auto reverting = owner->saveTenderUpdate(reverted, gate, {}, {});
            co_await std::move(reverting);
            if (owner && host && !life.expired()) {
                sayOnTenderPage(owner, kNotificationsFailedMessage);
            }
            co_return;
        }
    }
    // The members offered are not filtered by who is asking, so the new notices may include one
    // for this user; the cached list has to be read again.
    owner->container().invalidate(myBidApprovalNotificationsProvider(*workspace));
    sayOnTenderPage(owner, QStringLiteral("Formal Bid/No-Bid pack issued to ") + pack->approver +
                               QStringLiteral("."));
}

// Records the answer to a Bid request. The response is added to the workflow map, and the
// decision, stage and map are saved in a single update, so that a decision is never stored without
// its notes.
QCoro::Task<void> showDirectorBidReview(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    std::weak_ptr<ProviderContainer*> life = owner->container().life();
    auto asking = requestBidGateResponse(page, owner->container(), tender);
    const std::optional<BidGateResponse> response = co_await std::move(asking);
    if (!response || !owner || !host || life.expired()) {
        co_return;
    }
    // As when the pack is issued, the map is read only after the answer is given, so keys set
    // while the review was open are kept.
    auto mapReading = currentWorkflowMap(host, owner, tender);
    std::optional<design::TenderWorkflowMap> map = co_await std::move(mapReading);
    if (!map || !owner || !host || life.expired()) {
        co_return;
    }
    const DateTime now = Clock::instance().now();
    // Stored under its own key beside the pack it answers, which stays in the map. A later answer
    // replaces an earlier one, while the recorded events are separate.
    map->insert(QStringLiteral("bid_director_response"), json::dump(bidDirectorResponse(response->decision, response->notes, now)));
    // The decision can also move the stage, judged from the tender's current status and progress.
    // Both results are written in any case, so record and columns agree even when the stage stays
    // the same.
    const DirectorResponseOutcome outcome = directorResponseOutcome(response->decision, tender.status, tender.progress);
    TenderChanges changes;
    changes.bidDecision = response->decision;
    changes.status = outcome.status;
    changes.progress = outcome.progress;
    changes.workflowExceptions = *map;
    const TenderRecord record = tender.copyWith(changes);
    Json values = Json::object();
    values["bid_gate_status"] = bidDecisionDatabaseValue(response->decision).toStdString();
    values["status"] = tenderStatusDatabaseValue(outcome.status).toStdString();
    values["progress"] = outcome.progress;
    values["workflow_exceptions"] = stageMapJson(*map);
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("bid_decision_recorded"),
                                          bidDecisionEventSummary(response->decision, response->notes));
    const bool saved = co_await std::move(saving);
    if (saved && owner && host) {
        sayOnTenderPage(owner, tender.name + QStringLiteral(": ") + bidGateDecisionLabel(response->decision) +
                                   QStringLiteral(" recorded."));
    }
}

// Fills the shared table through which the page calls these operations, so it must run before the
// page uses them. Submitting, requesting approval and the review itself are not entered; they are
// reached through the entries that test the bid decision first.
void registerTenderStageOperations() {
    TenderStageOperations& operations = tenderStageOperations();
    operations.advance = &advanceTender;
    operations.submission = &openTenderSubmission;
    operations.bidDecision = &handleBidApproval;
    operations.revise = &returnSubmittedTenderToTendering;
    operations.followUp = &updateSubmittedTenderFollowUp;
}

} // namespace corvane::preconstruction
