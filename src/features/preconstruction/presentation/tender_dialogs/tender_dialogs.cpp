/*
 * Runs the tender steps that need an answer from the user: adding, editing, allocating, archiving
 * and recording an outcome. A step is a coroutine that builds a dialog on the page, suspends while
 * it is open, copies what was typed, deletes the dialog, and then hands the result to the
 * controller or the repository. The page and the controller can both be destroyed during a
 * suspension, so they are held in QPointers and tested again after an await before they are used.
 * With persistence on, adding and archiving wait for the repository before the page's own list
 * changes; with it off, they change that list directly.
 */
#include "features/preconstruction/presentation/tender_dialogs/tender_dialogs.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/domain/tender_dialog_rules.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialog_form.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::preconstruction {
namespace {

// The estimator dialog's "Open Team Access": closed without a result, then Team Access.
constexpr int kOpenTeamAccess = 2;

// Converts to local time before the date is taken, because the calendar day can differ between
// zones. For example, 23:30 UTC on 30 June is 1 July in a zone one hour ahead.
QDate localDate(const DateTime& value) {
    return value.toLocal().toQDateTime().date();
}

// An unrecorded value stays unrecorded, so the date buttons can be filled straight from a tender's
// optional dates.
std::optional<QDate> localDate(const std::optional<DateTime>& value) {
    return value ? std::optional<QDate>(localDate(*value)) : std::nullopt;
}

// Gives the date in database form, or a null value when there is none. The caller still writes the
// key, so clearing a date in the dialog is sent as a null and not left out of the update.
Json dateOrNull(const std::optional<QDate>& date) {
    return date ? Json(databaseDate(DateTime::fromDate(*date)).toStdString()) : Json();
}

// The object name is the box's identifier within the dialog; the parent owns the box, so it is
// destroyed with the dialog and must be read before that.
QComboBox* choiceBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// Builds the stage list with the enum value stored as item data. The caller has to read the data
// and not the index, since the index only reflects the order of this list. If the initial status
// is not one of the four offered, the box stays on its first entry, because Qt selects the first
// item added to an empty combo box.
QComboBox* stageChoice(TenderWorkStatus initial, QWidget* parent) {
    auto* stage = choiceBox(QStringLiteral("addTenderStage"), parent);
    for (const TenderWorkStatus status :
         {TenderWorkStatus::received, TenderWorkStatus::estimating, TenderWorkStatus::internalReview, TenderWorkStatus::submitted}) {
        stage->addItem(tenderWorkStatusLabel(status), int(status));
        if (status == initial) {
            // The item just added is the last one, so its index is the count less one. For
            // internalReview, the third entry, the count is 3 and the index becomes 2.
            stage->setCurrentIndex(stage->count() - 1);
        }
    }
    return stage;
}

} // namespace

// Collects the details of a tender that came from elsewhere, then either creates it through the
// repository or builds a record in memory, and finally shows the section it landed in. The raw
// page and controller pointers are used only before the first suspension; after that the code
// works through host and owner.
QCoro::Task<void> addIndependentTender(QWidget* page, IntelligencePageController* controller, TenderWorkStatus initialStatus) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    // Read once, before the dialog opens, so the suggested return time is based on the moment the
    // step began and not on when it is confirmed.
    const DateTime now = Clock::instance().now();
    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(640, 820), QStringLiteral("Add external tender"), {}, true)};
    // A plain pointer for building the form. It and the field pointers below are valid only until
    // the dialog is deleted, so nothing after that point may use them.
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("addExternalTenderDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNote(
        QStringLiteral("Add a tender received outside Corvane so every live bid is managed through "
                       "the same programme, ownership and review controls."),
        content));
    auto* name = tenderDialogField(QStringLiteral("addTenderName"), {}, content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Tender / project name"), name));
    auto* client = tenderDialogField(QStringLiteral("addTenderClient"), {}, content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Client"), client));
    auto* value = tenderDialogField(QStringLiteral("addTenderValue"), {}, content);
    // This only suggests a keyboard to the input method and does not stop other characters being
    // typed, which is why the text is still parsed and checked on confirmation.
    value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->body()->addWidget(dialog->labelledField(
        QStringLiteral("Tender value"), tenderDialogAffixed(value, QStringLiteral("\u00a3 "), {}, content)));
    auto* stage = stageChoice(initialStatus, content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Current workflow stage"), stage));
    auto* returnRow = new TenderReturnDateTimeRow(defaultTenderReturn(now), QDate(2026, 8, 29), QDate(2030, 1, 1), content);
    dialog->body()->addWidget(returnRow);
    // Both dates start unrecorded, as a new tender need not have either of them.
    const TenderWorkDates dates = addTenderWorkDates(dialog, std::nullopt, QStringLiteral("addTenderSos"),
                                                     std::nullopt, QStringLiteral("addTenderHo"));
    OptionalTenderDateButton* start = dates.start;
    OptionalTenderDateButton* handover = dates.handover;
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("+  Add to tender programme"),
                                    QStringLiteral("addTenderConfirm"));
    // A refusal keeps the dialog open on what was typed.
    dialog->setAcceptCheck([name, client, value, start, handover]() -> QString {
        // Runs when the user tries to confirm. A non-empty string is the refusal to show and an
        // empty one lets the dialog close. The captured fields are children of the dialog, so they
        // live as long as the check can be called.
        const std::optional<double> typedValue = parseAddedTenderValue(value->text());
        // The order matters: the test for a missing value comes before the dereference, so text
        // that does not parse is refused without reading an empty optional. Zero and negative
        // values are refused as well, and a name made only of spaces counts as empty.
        if (name->text().trimmed().isEmpty() || client->text().trimmed().isEmpty() || !typedValue || *typedValue <= 0) {
            return QStringLiteral("Enter a project name, client and valid tender value.");
        }
        // Reached only when the required fields are good, so the user sees one refusal at a time.
        // The result is empty while either date is unrecorded.
        return tenderWorkDatesRefusal(start->date(), handover->date());
    });

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    // False covers a cancelled dialog as well as a page or controller that has gone. Past this
    // point owner can be used without another test until the next suspension.
    if (!co_await std::move(confirming)) {
        co_return;
    }
    // Everything needed later is copied out of the widgets here, because deleting the dialog
    // destroys them too.
    const QString tenderName = name->text().trimmed();
    const QString clientName = client->text().trimmed();
    const std::optional<double> parsed = parseAddedTenderValue(value->text());
    // Turns the item data back into the enum; this relies on stageChoice having stored the status
    // as an int.
    const TenderWorkStatus chosen = TenderWorkStatus(stage->currentData().toInt());
    const DateTime returnAt = returnRow->value();
    const std::optional<QDate> sos = start->date();
    const std::optional<QDate> ho = handover->date();
    // Deletes the dialog and its child widgets now, before the save, which may take a while. The
    // QPointer in the handle becomes null by itself, so the handle no longer refers to a deleted
    // object.
    delete handle.dialog.data();

    // Applies the same rule as the accept check to the copied values, and guarantees that the
    // parsed value exists before it is dereferenced below. The dialog has gone by now, so a
    // refusal is shown on the page.
    if (tenderName.isEmpty() || clientName.isEmpty() || !parsed || *parsed <= 0) {
        sayOnTenderPage(owner, QStringLiteral("Enter a project name, client and valid tender value."));
        co_return;
    }
    if (refusedTenderWorkDates(owner, sos, ho)) {
        co_return;
    }
    // Progress is not asked for; it is worked out from the chosen stage, and both branches below
    // use the same figure.
    const double progress = newTenderProgress(chosen);
    // The request and the record hold points in time while the dialog gives calendar days, so a
    // recorded day is converted and an unrecorded one stays empty.
    const std::optional<DateTime> sosAt = sos ? std::optional<DateTime>(DateTime::fromDate(*sos)) : std::nullopt;
    const std::optional<DateTime> hoAt = ho ? std::optional<DateTime>(DateTime::fromDate(*ho)) : std::nullopt;
    if (owner->persistenceEnabled()) {
        // The request needs a workspace id, so without one nothing is sent. This test also
        // protects the dereference when the request is filled in.
        if (!owner->workspaceId()) {
            sayOnTenderPage(owner, QStringLiteral("The company workspace is still loading. Please retry."));
            co_return;
        }
        ExternalTenderRequest request;
        request.clientName = clientName;
        request.tenderName = tenderName;
        request.proposedHandoverDate = hoAt;
        request.proposedStartDate = sosAt;
        request.returnAt = returnAt;
        request.progress = progress;
        request.value = *parsed;
        request.status = tenderStatusDatabaseValue(chosen);
        request.workspaceId = *owner->workspaceId();
        // Taken before the await so that it can be tested afterwards. A weak pointer does not keep
        // anything alive; it only reveals whether the container went away during the wait.
        std::weak_ptr<ProviderContainer*> life = owner->container().life();
        try {
            // The local shared pointer keeps the repository alive for the whole call, even if the
            // container drops its own reference during the wait.
            const std::shared_ptr<PreconstructionRepository> repository = owner->container().read(preconstructionRepositoryProvider);
            auto creating = repository->createExternalTender(request);
            const Json row = co_await std::move(creating);
            // The tender has already been created at this point, so leaving here only skips the
            // update of a page that is no longer there.
            if (!owner || !host || life.expired()) {
                co_return;
            }
            // The list receives the record built from the returned row, so it shows what was
            // stored and not what was typed.
            owner->appendTender(tenderFromDatabase(row, Clock::instance().now()));
        } catch (const std::exception& error) {
            // The controller or the container may have gone before the failure arrived, so both
            // are tested before the message is shown. The detail goes to the debug log and the
            // user gets a general sentence.
            if (owner && !life.expired()) {
                qDebug().noquote() << QStringLiteral("External tender not saved: ") + QString::fromUtf8(error.what());
                sayOnTenderPage(owner, QStringLiteral("The tender could not be saved. Please try again."));
            }
            // Leaves before the section change and the success message, which would otherwise run
            // after a failed save.
            co_return;
        }
    } else {
        TenderRecord record;
        // Without a database the id is made from the clock, in milliseconds multiplied by 1000. A
        // reading of 1700000000000 gives "external-1700000000000000".
        record.id = QStringLiteral("external-") + QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
        // The tender has no separate opportunity behind it, so it carries its own id in both
        // places.
        record.opportunityId = record.id;
        record.name = tenderName;
        record.client = clientName;
        record.tenderValue = *parsed;
        record.returnDate = returnAt;
        record.status = chosen;
        record.progress = progress;
        record.proposedStartDate = sosAt;
        record.proposedHandoverDate = hoAt;
        // The decision and the programme status have no field in the dialog, so a record made in
        // memory is given fixed starting values for them.
        record.bidDecision = BidGateDecision::notRequested;
        record.masterProgrammeStatus = QStringLiteral("excluded");
        owner->appendTender(record);
    }
    // Both branches meet here with a live controller: the stored branch has tested it since its
    // await, and the other has not suspended since the dialog closed. A submitted tender opens the
    // submitted section, while the other three stages open the tenders section.
    owner->setSection(chosen == TenderWorkStatus::submitted ? PreconstructionSection::submitted : PreconstructionSection::tenders);
    sayOnTenderPage(owner, tenderName + QStringLiteral(" added to the central tender programme."));
}

// Edits the value, workstream, region, margin and return time of a tender. The tender is taken by
// value, so the coroutine holds its own copy and does not depend on the caller's list staying
// unchanged while the dialog is open.
QCoro::Task<void> editTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(640, 760), QStringLiteral("Update tender controls"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("updateTenderControlsDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(tender.name, content));
    // The 'f' format with no decimals writes the figure out in full, such as 1250000, where Qt's
    // default format would give 1.25e+06.
    auto* value = tenderDialogField(QStringLiteral("editTenderValue"),
                                    QString::number(tender.tenderValue, 'f', 0), content);
    value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->body()->addWidget(
        dialog->labelledField(QStringLiteral("Current tender value"),
                              tenderDialogAffixed(value, QStringLiteral("\u00a3 "), {}, content)));
    auto* workstream = tenderDialogField(QStringLiteral("editTenderWorkstream"),
                                         tender.workstream.value_or(QString()), content);
    workstream->setPlaceholderText(QStringLiteral("e.g. Fit-out, Hotel, Quick Serve"));
    auto* region =
        tenderDialogField(QStringLiteral("editTenderRegion"), tender.region.value_or(QString()), content);
    dialog->body()->addWidget(
        tenderDialogSideBySide(dialog->labelledField(QStringLiteral("Workstream"), workstream),
                               dialog->labelledField(QStringLiteral("Region"), region), content));
    // An unrecorded margin shows as an empty field, which keeps it apart from a margin of zero,
    // shown as 0.0.
    auto* margin = tenderDialogField(
        QStringLiteral("editTenderMargin"),
        tender.tenderMargin ? QString::number(*tender.tenderMargin, 'f', 1) : QString(), content);
    margin->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->body()->addWidget(dialog->labelledField(
        QStringLiteral("Tender margin"), tenderDialogAffixed(margin, {}, QStringLiteral("%"), content),
        QStringLiteral("Used for weighted margin and adjudication reporting.")));
    auto* returnRow = new TenderReturnDateTimeRow(tender.returnDate, QDate(2026, 8, 29), QDate(2028, 1, 1), content);
    dialog->body()->addWidget(returnRow);
    dialog->body()->addWidget(tenderDialogNote(
        QStringLiteral("Changes are recorded in the tender audit trail and reflected in workload and "
                       "pipeline forecasts."),
        content));
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("Save changes"), QStringLiteral("editTenderSave"));

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    // The value and the margin go through different parsers and are treated differently: without a
    // value nothing is saved, whereas without a margin the update goes ahead and clears it.
    const std::optional<double> parsed = parseEditedTenderValue(value->text());
    const std::optional<double> parsedMargin = parseTenderDecimal(margin->text());
    const QString workstreamText = workstream->text().trimmed();
    const QString regionText = region->text().trimmed();
    const DateTime returnAt = returnRow->value();
    delete handle.dialog.data();
    // Also protects the dereferences of the parsed value below.
    if (!parsed) {
        co_return;
    }
    // The edit is expressed twice: as a full record for the controller and as named database
    // values. A field added to one has to be added to the other, or the page and the stored tender
    // will disagree.
    TenderRecord record = tender;
    record.tenderValue = *parsed;
    record.returnDate = returnAt;
    // Set even when the text is empty, so clearing the field replaces the earlier workstream with
    // an empty string. The region works the same way.
    record.workstream = workstreamText;
    record.region = regionText;
    record.tenderMargin = parsedMargin;
    Json values = Json::object();
    values["tender_value"] = *parsed;
    // Sent as UTC text, so the stored moment does not depend on the time zone of the computer that
    // saved it.
    values["tender_return_at"] = returnAt.toUtcIsoString().toStdString();
    values["workstream"] = workstreamText.toStdString();
    values["region"] = regionText.toStdString();
    // A null is sent for an empty margin so that the earlier figure is cleared and not left in
    // place.
    values["tender_margin"] = parsedMargin ? Json(*parsedMargin) : Json();
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("tender_controls_updated"),
                                          QStringLiteral("Tender value and return controls updated."));
    const bool saved = co_await std::move(saving);
    // The save suspends, so the page and the controller are tested again before the message. The
    // tender's name comes from the coroutine's own copy and is still valid here.
    if (saved && owner && host) {
        sayOnTenderPage(owner, tender.name + QStringLiteral(" tender controls updated."));
    }
}

// Edits the site address, the client contact, the proposed project manager and the two work dates.
// It follows the same path as editTender but builds the new record through TenderChanges, so
// fields outside the dialog keep the values they had.
QCoro::Task<void> editPreconstructionInformation(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    TenderDialogHandle handle{new PreconstructionDialog(
        page, QSize(680, 820), QStringLiteral("Pre-construction project information"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("projectInformationDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(tender.name, content));
    dialog->body()->addWidget(tenderDialogNote(tender.client + QStringLiteral(" \u00b7 ") +
                                                   money(tender.tenderValue) +
                                                   QStringLiteral(" tender value"),
                                               content, QStringLiteral("projectInformationValue")));
    auto* address =
        tenderDialogField(QStringLiteral("infoSiteAddress"), tender.siteAddress.value_or(QString()), content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Project / site address"), address));
    const TenderContactFields contactFields = addTenderContactFields(
        dialog, {QStringLiteral("infoContactName"), tender.clientContactName.value_or(QString())},
        {QStringLiteral("infoClientPhone"), tender.clientPhone.value_or(QString())},
        {QStringLiteral("infoClientEmail"), tender.clientEmail.value_or(QString())});
    const QStringList managers = owner->projectManagerNames();
    auto* manager = choiceBox(QStringLiteral("infoProjectManager"), content);
    manager->addItems(managers);
    // Finds the stored name among the current managers, or gives -1 when there is no name or it is
    // not in the list. With three managers and the second one stored, the result is 1.
    const qsizetype chosenManager = tender.projectManager ? managers.indexOf(*tender.projectManager) : -1;
    // A result of -1 falls back to the first entry. If the list is empty the box has no selection,
    // and the name read from it later is an empty string.
    manager->setCurrentIndex(chosenManager >= 0 ? int(chosenManager) : 0);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Proposed project manager"), manager,
                                                    QStringLiteral("Active Project Managers are pulled from Team Access.")));
    // The stored moments are turned into local calendar days first, because the date buttons work
    // with days.
    const TenderWorkDates dates =
        addTenderWorkDates(dialog, localDate(tender.proposedStartDate), QStringLiteral("infoSos"),
                           localDate(tender.proposedHandoverDate), QStringLiteral("infoHo"));
    OptionalTenderDateButton* start = dates.start;
    OptionalTenderDateButton* handover = dates.handover;
    // The explanation depends on whether the programme has been prepared: the dates either came
    // from it already or are provisional until it is saved.
    dialog->body()->addWidget(tenderDialogNote(
        tender.programmePrepared
            ? QStringLiteral("These dates were updated from the Programme of Works: SOS uses its selected "
                             "Start on Site row and H/O uses its "
                             "final activity. You can correct either date here if the programme did not "
                             "identify the intended project "
                             "dates.")
            : QStringLiteral(
                  "These are provisional dates. Once the Programme of Works is saved, its selected Start on "
                  "Site and final "
                  "activity dates will replace them automatically. Both remain manually editable."),
        content, QStringLiteral("projectInformationExplanation")));
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("\U0001F4BE  Save project information"),
                                    QStringLiteral("projectInformationSave"));

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    const QString addressText = address->text().trimmed();
    // Reads the three contact fields, so it has to run before the dialog is deleted.
    const TenderContact typedContact = contactFields.typed();
    const QString managerName = manager->currentText();
    const std::optional<QDate> sos = start->date();
    const std::optional<QDate> ho = handover->date();
    delete handle.dialog.data();
    // This dialog has no accept check, so the order of the dates is tested here. A handover before
    // the start is reported on the page and nothing is saved; with either date unrecorded there is
    // nothing to compare and the save goes on.
    if (refusedTenderWorkDates(owner, sos, ho)) {
        co_return;
    }
    TenderChanges changes;
    changes.siteAddress = addressText;
    changes.clientContactName = typedContact.name;
    changes.clientPhone = typedContact.phone;
    changes.clientEmail = typedContact.email;
    changes.projectManager = managerName;
    // Goes through the helper because an unrecorded date has to clear the one the tender held, not
    // leave it unchanged.
    setTenderWorkDates(changes, sos, ho);
    const TenderRecord record = tender.copyWith(changes);
    Json values = Json::object();
    values["site_address"] = addressText.toStdString();
    values["client_contact_name"] = typedContact.name.toStdString();
    values["client_phone"] = typedContact.phone.toStdString();
    values["client_email"] = typedContact.email.toStdString();
    // The key is written even without a date, so the stored value is cleared in the same way as
    // the one in the record.
    values["proposed_start_date"] = dateOrNull(sos);
    values["proposed_handover_date"] = dateOrNull(ho);
    values["proposed_project_manager"] = managerName.toStdString();
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("project_information_updated"),
                                          QStringLiteral("Pre-construction project information updated."));
    const bool saved = co_await std::move(saving);
    if (saved && owner && host) {
        sayOnTenderPage(owner, tender.name + QStringLiteral(": pre-construction information saved."));
    }
}

// Explains that nobody can be allocated and offers the way to Team Access. It changes no data;
// allocateEstimator calls it when its list of candidates is empty.
QCoro::Task<void> manageEstimators(QWidget* page, IntelligencePageController* controller) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(560, 290), QStringLiteral("No estimator is available"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("noEstimatorDialog"));
    dialog->body()->addWidget(tenderDialogNote(
        QStringLiteral("Add or edit the person in Team Access and select Estimator under Project functions. "
                       "Tender allocation will then use that live team record."),
        dialog->body()->parentWidget()));
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("\u263A  Open Team Access"),
                                    QStringLiteral("noEstimatorOpenTeamAccess"));
    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    // Closing or cancelling the dialog ends the step here. The controller is tested before it is
    // asked for the navigator, as it may have gone while the dialog was open.
    if (!host || !owner || result != QDialog::Accepted) {
        co_return;
    }
    // The controller may have no navigator, in which case confirming simply closes the dialog.
    if (PageNavigator* navigator = owner->navigator()) {
        navigator->go(QStringLiteral("/team-access"));
    }
}

// Assigns a lead estimator, recording the name, the member id and a possible change of status in a
// single update. There are two waits before the save when persistence is on, one for the dialog
// and one for the stored workflow map, and the page is tested after both.
QCoro::Task<void> allocateEstimator(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    // Kept as a local copy for the whole step, so the index chosen in the dialog still points at
    // the same person if the team changes in the meantime.
    const QList<permissions::WorkspaceMember> candidates = owner->activeEstimatorMembers();
    if (candidates.isEmpty()) {
        // The raw pointers can be passed on here because this coroutine has not yet suspended.
        auto managing = manageEstimators(page, controller);
        co_await std::move(managing);
        co_return;
    }
    // Both lists are filled in the order of the candidates, so one index means the same person in
    // the ids, the names, the combo box and the candidates. Sorting or filtering only one of them
    // would assign the wrong person.
    QStringList ids;
    QStringList names;
    for (const permissions::WorkspaceMember& member : candidates) {
        ids << member.id;
        names << member.displayName();
    }
    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(600, 450), QStringLiteral("Assign lead estimator"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("assignEstimatorDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(tender.name, content));
    auto* choice = choiceBox(QStringLiteral("leadEstimator"), content);
    choice->addItems(names);
    choice->setCurrentIndex(preselectedEstimatorIndex(ids, names, tender));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Lead estimator"), choice,
                                                    QStringLiteral("Only active people marked Estimator in Team Access are available.")));
    auto* teamAccess = tenderDialogButton(QStringLiteral("\u263A  Open Team Access"),
                                          QStringLiteral("estimatorOpenTeamAccess"), "text", content);
    // Closes the dialog with a third result besides Qt's Rejected (0) and Accepted (1), so the
    // code after the await can tell this button from cancelling. Using the dialog as context ends
    // the connection when it is destroyed.
    QObject::connect(teamAccess, &QPushButton::clicked, dialog, [dialog] { dialog->done(kOpenTeamAccess); });
    auto* teamRow = new QHBoxLayout;
    teamRow->addWidget(teamAccess);
    teamRow->addStretch(1);
    dialog->body()->addLayout(teamRow);
    dialog->body()->addWidget(tenderDialogNote(
        QStringLiteral("The lead estimator owns the estimate, tender checklist and return-date workflow. "
                       "Delivery roles are recorded separately in Project information."),
        content));
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("Assign estimator"),
                                    QStringLiteral("assignEstimator"));

    // Shows the dialog directly and not through tenderDialogConfirmed, whose yes or no could not
    // carry the third result.
    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    // The dialog itself is tested too, because the chosen index is read from one of its children
    // next.
    if (!handle.dialog || !host || !owner) {
        co_return;
    }
    const int chosenIndex = choice->currentIndex();
    delete handle.dialog.data();
    // Has to come before the test for Accepted, which would treat this result as a cancelled
    // dialog and skip the navigation.
    if (result == kOpenTeamAccess) {
        if (PageNavigator* navigator = owner->navigator()) {
            navigator->go(QStringLiteral("/team-access"));
        }
        co_return;
    }
    // A combo box without a selection reports -1, and at() requires an index inside the list, so
    // both ends are checked first.
    if (result != QDialog::Accepted || chosenIndex < 0 || chosenIndex >= candidates.size()) {
        co_return;
    }
    const permissions::WorkspaceMember member = candidates.at(chosenIndex);
    // Read afresh: step statuses set since the page loaded must not be written back over.
    design::TenderWorkflowMap map = tender.workflowExceptions;
    // Without persistence there is nothing newer to read, and the map carried by the tender is
    // used as it is.
    if (owner->persistenceEnabled()) {
        std::weak_ptr<ProviderContainer*> life = owner->container().life();
        try {
            const std::shared_ptr<PreconstructionRepository> repository = owner->container().read(preconstructionRepositoryProvider);
            auto reading = repository->readWorkflowExceptions(tender.id);
            const Json stored = co_await std::move(reading);
            // Replaces the whole map and does not merge, so exceptions held only by the page's
            // copy are dropped in favour of the stored ones.
            map = workflowExceptionsFromJson(stored);
        } catch (const std::exception& error) {
            if (owner && !life.expired()) {
                qDebug().noquote() << QStringLiteral("Workflow map not read: ") + QString::fromUtf8(error.what());
                sayOnTenderPage(owner, IntelligencePageController::saveFailedMessage());
            }
            // Stopping here matters: going on with the older map would write it over whatever is
            // stored.
            co_return;
        }
        if (!owner || !host || life.expired()) {
            co_return;
        }
    }
    // Adds or replaces this one key and leaves the other entries alone. The id is kept beside the
    // display name because two people can share a name.
    map.insert(QStringLiteral("lead_estimator_member_id"), member.id);
    // The new status depends on the current status and the bid decision, and the same result goes
    // into the record and the database values.
    const TenderWorkStatus status = statusAfterEstimatorAllocation(tender.status, tender.bidDecision);
    TenderChanges changes;
    changes.estimator = member.displayName();
    changes.status = status;
    changes.workflowExceptions = map;
    const TenderRecord record = tender.copyWith(changes);
    Json written = Json::object();
    // The map is stored as one value, so all its entries are sent and not just the new one;
    // sending the estimator alone would lose the step statuses.
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        written[entry.key().toStdString()] = entry.value().toStdString();
    }
    Json values = Json::object();
    values["lead_estimator_name"] = member.displayName().toStdString();
    values["status"] = tenderStatusDatabaseValue(status).toStdString();
    values["workflow_exceptions"] = written;
    auto saving = owner->saveTenderUpdate(record, values, QStringLiteral("estimator_allocated"),
                                          member.displayName() + QStringLiteral(" allocated as lead estimator."));
    const bool saved = co_await std::move(saving);
    if (saved && owner && host) {
        sayOnTenderPage(owner, member.displayName() + QStringLiteral(" allocated to ") + tender.name +
                                   QStringLiteral("."));
    }
}

// Takes a tender out of the live list with an outcome and a reason. When persistence is on, the
// repository is updated first and the page only afterwards, so a failed archive leaves the tender
// visible.
QCoro::Task<void> archiveTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(600, 480), QStringLiteral("Remove from live tenders"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("archiveTenderDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(tender.name, content));
    auto* outcome = choiceBox(QStringLiteral("archiveOutcome"), content);
    // The first text is what the user sees and the second is the value passed to the repository,
    // so the wording can change without affecting what is stored.
    outcome->addItem(QStringLiteral("Tender lost"), QStringLiteral("lost"));
    outcome->addItem(QStringLiteral("Withdrawn / no longer proceeding"), QStringLiteral("withdrawn"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Outcome"), outcome));
    auto* note = new QPlainTextEdit(content);
    note->setObjectName(QStringLiteral("archiveReason"));
    note->setPlaceholderText(QStringLiteral("Client awarded to another contractor"));
    // Without this the tab key would type a tab into the note and the keyboard user could not move
    // on to the buttons.
    note->setTabChangesFocus(true);
    // The height follows the font: two to four lines plus 24 pixels. With a line spacing of 16
    // that gives a range of 56 to 88 pixels.
    note->setMinimumHeight(2 * note->fontMetrics().lineSpacing() + 24);
    note->setMaximumHeight(4 * note->fontMetrics().lineSpacing() + 24);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Reason / outcome note"), note));
    dialog->body()->addWidget(tenderDialogNote(
        QStringLiteral("The tender will leave all live views but remain in reporting and the audit history."),
        content));
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("Archive tender"),
                                    QStringLiteral("archiveTenderConfirm"));

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    const QString outcomeText = outcome->currentData().toString();
    // Passed on as typed; tenderArchiveReason combines it with the outcome to produce the reason
    // that is stored.
    const QString noteText = note->toPlainText();
    delete handle.dialog.data();
    if (owner->persistenceEnabled()) {
        std::weak_ptr<ProviderContainer*> life = owner->container().life();
        try {
            const std::shared_ptr<PreconstructionRepository> repository = owner->container().read(preconstructionRepositoryProvider);
            auto archiving = repository->archiveTender(outcomeText, tenderArchiveReason(outcomeText, noteText), tender.id);
            co_await std::move(archiving);
        } catch (const std::exception& error) {
            if (owner && !life.expired()) {
                qDebug().noquote() << QStringLiteral("Tender not archived: ") + QString::fromUtf8(error.what());
                sayOnTenderPage(owner, QStringLiteral("The tender could not be archived. Please try again."));
            }
            co_return;
        }
        // The tender is already archived here, so returning only skips the changes to a page or
        // container that has gone.
        if (!owner || !host || life.expired()) {
            co_return;
        }
    }
    // Reached after a successful archive, or directly when persistence is off.
    owner->removeTender(tender.id);
    // Invalidates the shared list of workspace tenders as well, since removing the tender from
    // this controller does not by itself change what that provider holds.
    owner->container().invalidate(workspacePreconstructionTendersProvider);
    sayOnTenderPage(owner,
                    tender.name + QStringLiteral(" removed from live tenders and retained in reporting."));
}

// Records how a lead ended and why. Unlike the steps above it makes no repository call and shows
// no message of its own; the controller is given the combined text and the new stage.
QCoro::Task<void> recordOutcome(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(560, 400), QStringLiteral("Record tender outcome"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("recordOutcomeDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(tenderDialogNameLine(lead.canonicalName, content));
    auto* outcome = choiceBox(QStringLiteral("leadOutcome"), content);
    // These items carry no separate data, so the visible text is both what gets recorded and what
    // is compared with "Won" below. Changing that label here means changing the comparison too.
    outcome->addItems({QStringLiteral("Won"), QStringLiteral("Lost"), QStringLiteral("Withdrawn")});
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Outcome"), outcome));
    auto* reason = choiceBox(QStringLiteral("leadOutcomeReason"), content);
    reason->addItems({QStringLiteral("Relationship and technical approach"), QStringLiteral("Price"), QStringLiteral("Programme"),
                      QStringLiteral("Capacity")});
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Primary reason"), reason));
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("Save outcome"),
                                    QStringLiteral("saveLeadOutcome"));

    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    const QString outcomeText = outcome->currentText();
    const QString reasonText = reason->currentText();
    delete handle.dialog.data();
    // Joins the outcome and the reason into one text, such as "Lost · Price". Only "Won" leads to
    // the won stage; "Lost" and "Withdrawn" both become lost, and the text is what still tells
    // them apart.
    owner->recordLeadOutcome(lead.id, outcomeText + QStringLiteral(" \u00b7 ") + reasonText,
                             outcomeText == QLatin1String("Won") ? OpportunityStage::won : OpportunityStage::lost);
}

} // namespace corvane::preconstruction
