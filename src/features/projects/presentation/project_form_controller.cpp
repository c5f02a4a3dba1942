/*
 * Holds the state behind the project form and keeps dependent values in step: handover follows
 * duration, defects dates follow the months, and the contract value follows the orders received.
 * setText takes what the user typed, while writeText also emits textChanged so that a view can
 * follow values set by the controller. The constructor only fills in values; startReads launches
 * the reads, which write their results back and emit stateChanged. The coroutines hold a QPointer
 * to the controller and check it after waiting, since the form may have closed meanwhile.
 * saveRefusal gives the first reason not to save.
 */
#include "features/projects/presentation/project_form_controller.h"

#include "features/projects/presentation/project_workspace_resolution.h"

#include "features/auth/data/auth_providers.h"
#include "features/design/data/design_repository.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/project_client_suggestions.h"
#include "features/projects/domain/project_form_dates.h"
#include "features/projects/domain/project_form_parsers.h"
#include "features/projects/domain/project_order_received.h"

#include "core/state/provider_container.h"
#include "core/text/number_text.h"
#include "core/time/clock.h"

#include <QPointer>

#include <limits>
#include <stdexcept>

namespace corvane::projects {

namespace {

const QString kProcurementDefaultErrorText =
    QStringLiteral("Could not load company default. Retry before saving.");

std::optional<QDate> dateOfProject(const std::optional<DateTime>& value) {
    if (!value) {
        return std::nullopt;
    }
    return value->date();
}

// The date of an ISO-8601 setup detail; none when missing or unreadable.
std::optional<QDate> setupDetailDate(const Json& details, const char* key) {
    // The key must be known to exist before a const object is indexed, and the string check keeps
    // get from throwing on a number or null.
    if (!details.is_object() || !details.contains(key) || !details[key].is_string()) {
        return std::nullopt;
    }
    const auto parsed = DateTime::parse(QString::fromStdString(details[key].get<std::string>()));
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->date();
}

// Values that are not strings come out as their JSON text, so 12 reads "12" and true reads "true".
// Null and missing keys give empty text.
QString setupDetailText(const Json& details, const QString& key) {
    const std::string name = key.toStdString();
    if (!details.is_object() || !details.contains(name)) {
        return {};
    }
    const Json& value = details[name];
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

// The index must be 0 to 4, as there is no bounds check. The loops over the setup details count to
// 5 by hand, so a field added here needs those loops changed too.
ProjectFormField setupDetailField(int index) {
    static const ProjectFormField fields[] = {ProjectFormField::Sector, ProjectFormField::ProjectType,
                                              ProjectFormField::Region, ProjectFormField::NextAction,
                                              ProjectFormField::Notes};
    return fields[index];
}

} // namespace

ProjectFormController::ProjectFormController(ProviderContainer& container, ProjectFormOptions options,
                                             QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_options(std::move(options)) {
    // Refers to the member, because the options parameter has already been moved from.
    const std::optional<Project>& project = m_options.project;
    if (project) {
        m_procurementRoute = project->procurementRoute;
        m_contractorDesign = project->contractorDesign;
        // startReads does not fetch the company default when editing, so none of its reads would
        // clear this flag, and saveRefusal refuses while it is set.
        m_loadingProcurementDefault = false;
    }

    // Walks the enum by number from Name to Duration, so it gives an entry to each field declared
    // between those two. A field declared outside that range would not get one here.
    for (int field = int(ProjectFormField::Name); field <= int(ProjectFormField::Duration); ++field) {
        m_texts[ProjectFormField(field)] = QString();
    }
    if (project) {
        m_texts[ProjectFormField::Name] = project->projectName;
        m_texts[ProjectFormField::JobNumber] = project->jobNumber.value_or(QString());
        m_texts[ProjectFormField::SiteAddress] = project->siteAddress.value_or(QString());
        m_texts[ProjectFormField::ClientName] = project->clientName.value_or(QString());
        m_texts[ProjectFormField::ClientContactName] = project->clientContactName.value_or(QString());
        m_texts[ProjectFormField::ClientPhone] = project->clientPhone.value_or(QString());
        m_texts[ProjectFormField::ClientEmail] = project->clientEmail.value_or(QString());
        m_texts[ProjectFormField::ClientAddress] = project->clientAddress.value_or(QString());
        m_texts[ProjectFormField::RetentionPercentage] = numberText(project->retentionPercentage);
        m_texts[ProjectFormField::DefectsLiabilityMonths] =
            project->defectsLiabilityMonths ? QString::number(*project->defectsLiabilityMonths) : QString();
    } else {
        // The constructor writes m_texts directly and not through writeText, so no signals go out
        // and the stored defects dates are not recalculated while the form is being filled.
        m_texts[ProjectFormField::DefectsLiabilityMonths] = QStringLiteral("12");
    }
    // Starting values for the weather thresholds. For an existing project readContractSettings
    // later replaces them with the stored ones.
    m_texts[ProjectFormField::RainfallThreshold] = QStringLiteral("3");
    m_texts[ProjectFormField::WindThreshold] = QStringLiteral("23");
    m_texts[ProjectFormField::ColdThreshold] = QStringLiteral("3");

    m_texts[ProjectFormField::ContractValue] = numberText(currentAuthorisedValue(project));
    // The baseline is the contract value from before the orders. If there is none yet,
    // chooseOrderReceivedStatus takes it from the field when an order is first chosen.
    m_authorisationBaseline = projects::authorisationBaseline(project);
    m_orderReceivedStatus = initialOrderReceivedStatus(project);
    if (project) {
        m_letterOfIntentValue = project->letterOfIntentValue;
        m_purchaseOrderValue = project->purchaseOrderValue;
    }

    if (project) {
        const std::pair<ProjectFormDate, std::optional<DateTime>> stored[] = {
            {ProjectFormDate::Start, project->projectStartDate},
            {ProjectFormDate::Handover, project->proposedHandoverDate},
            {ProjectFormDate::DefectsStart, project->defectsStartDate},
            {ProjectFormDate::DefectsEnd, project->defectsEndDate},
            {ProjectFormDate::DefectsInspection, project->defectsInspectionDate},
        };
        for (const auto& [which, value] : stored) {
            // A date that is not set has no entry in m_dates, which is how date() tells unset from
            // set; an empty date is not stored.
            if (const auto day = dateOfProject(value)) {
                m_dates[which] = *day;
            }
        }
        m_status = project->status;
    } else {
        m_status = m_options.initialStatus.value_or(ProjectStatus::Planned);
    }

    // Only a stored period other than the two presets opens as custom: 18 months does, while 6, 12
    // and a missing period do not.
    m_customDefectsPeriodSelected = project && project->defectsLiabilityMonths &&
                                    *project->defectsLiabilityMonths != 6 &&
                                    *project->defectsLiabilityMonths != 12;
}

ProjectFormController::~ProjectFormController() = default;

// Called separately from the constructor, so signals can be connected before the first result
// arrives. QCoro tasks start at once and carry on when the returned object is dropped, so the
// reads overlap and may finish in either order.
void ProjectFormController::startReads() {
    if (!isEditing()) {
        readProcurementDefault();
    } else {
        readContractSettings();
    }
    loadKnownClients();
}

// The stage is matched exactly, including case, and a form without a creation stage is not
// pipeline. saveRefusal uses this to skip the defects check.
bool ProjectFormController::isPipeline() const {
    static const QStringList stages{QStringLiteral("Lead"), QStringLiteral("Tendering"),
                                    QStringLiteral("Tender Submitted")};
    return m_options.creationStage && stages.contains(*m_options.creationStage);
}

QString ProjectFormController::label(ProjectFormField field) {
    switch (field) {
    case ProjectFormField::Name:
        return QStringLiteral("Project Name");
    case ProjectFormField::JobNumber:
        return QStringLiteral("Job Number");
    case ProjectFormField::SiteAddress:
        return QStringLiteral("Site Address");
    case ProjectFormField::ClientName:
        return QStringLiteral("Client Company / Name");
    case ProjectFormField::ClientContactName:
        return QStringLiteral("Client Contact");
    case ProjectFormField::ClientPhone:
        return QStringLiteral("Client Phone");
    case ProjectFormField::ClientEmail:
        return QStringLiteral("Client Email");
    case ProjectFormField::ClientAddress:
        return QStringLiteral("Client Address");
    case ProjectFormField::ContractValue:
        return QStringLiteral("Anticipated Contract / Tender Value");
    case ProjectFormField::RetentionPercentage:
        return QStringLiteral("Retention held");
    case ProjectFormField::DefectsLiabilityMonths:
        return QStringLiteral("Custom defects / retention period");
    case ProjectFormField::RainfallThreshold:
        return QStringLiteral("Inclement weather rainfall threshold");
    case ProjectFormField::WindThreshold:
        return QStringLiteral("Wind safety review threshold");
    case ProjectFormField::ColdThreshold:
        return QStringLiteral("Cold-weather review threshold");
    // The labels from here to Notes double as keys: readContractSettings looks up the stored setup
    // details by them. Changing one of these texts would leave the details stored under the old
    // text unread.
    case ProjectFormField::Sector:
        return QStringLiteral("Sector");
    case ProjectFormField::ProjectType:
        return QStringLiteral("Project Type");
    case ProjectFormField::Region:
        return QStringLiteral("Region");
    case ProjectFormField::NextAction:
        return QStringLiteral("Current Status / Next Action");
    case ProjectFormField::Notes:
        return QStringLiteral("Notes");
    case ProjectFormField::Duration:
        return QStringLiteral("Duration");
    }
    return {};
}

QStringList ProjectFormController::setupDetailKeys() {
    QStringList keys;
    for (int index = 0; index < 5; ++index) {
        keys.append(label(setupDetailField(index)));
    }
    return keys;
}

QString ProjectFormController::text(ProjectFormField field) const {
    const auto found = m_texts.find(field);
    return found == m_texts.end() ? QString() : found->second;
}

// Takes text that the field already shows, so textChanged is not emitted. Unchanged text returns
// early, which also ends the loop when a view answers textChanged by passing the same text back.
void ProjectFormController::setText(ProjectFormField field, const QString& text) {
    if (m_texts[field] == text) {
        return;
    }
    m_texts[field] = text;
    switch (field) {
    case ProjectFormField::ClientName:
        // May fill the other client fields as well, through applyKnownClient and writeText.
        applyExactKnownClientMatch();
        break;
    case ProjectFormField::DefectsLiabilityMonths:
        recalculateDefectsDates();
        break;
    case ProjectFormField::Duration:
        updateHandoverFromDuration();
        break;
    default:
        break;
    }
    emit stateChanged();
}

void ProjectFormController::writeText(ProjectFormField field, const QString& text) {
    if (m_texts[field] == text) {
        return;
    }
    // Stored before textChanged goes out, so that a listener calling text() sees the new value.
    // Changing the client name or the defects months has the same knock-on effects as typing them,
    // but a duration written this way would not move the handover date.
    m_texts[field] = text;
    emit textChanged(field, text);
    switch (field) {
    case ProjectFormField::ClientName:
        applyExactKnownClientMatch();
        break;
    case ProjectFormField::DefectsLiabilityMonths:
        recalculateDefectsDates();
        break;
    default:
        break;
    }
    emit stateChanged();
}

std::optional<QDate> ProjectFormController::date(ProjectFormDate which) const {
    const auto found = m_dates.find(which);
    if (found == m_dates.end()) {
        return std::nullopt;
    }
    return found->second;
}

QDate ProjectFormController::today() const {
    return Clock::instance().today();
}

QDate ProjectFormController::pickerOpeningDate(ProjectFormDate which) const {
    // Gives the first date in the list that is set, or today. With no handover but a start of 3
    // March 2025, the handover picker opens on 3 March 2025.
    const auto first = [this](std::initializer_list<ProjectFormDate> order) {
        for (ProjectFormDate candidate : order) {
            if (const auto value = date(candidate)) {
                return *value;
            }
        }
        return today();
    };
    switch (which) {
    case ProjectFormDate::Start:
        return first({ProjectFormDate::Start});
    case ProjectFormDate::Handover:
        return first({ProjectFormDate::Handover, ProjectFormDate::Start});
    case ProjectFormDate::DefectsStart:
        return first({ProjectFormDate::DefectsStart, ProjectFormDate::Handover});
    case ProjectFormDate::DefectsEnd:
        return first({ProjectFormDate::DefectsEnd, ProjectFormDate::DefectsStart});
    case ProjectFormDate::DefectsInspection:
        return first({ProjectFormDate::DefectsInspection, ProjectFormDate::DefectsEnd});
    default:
        return first({which});
    }
}

QDate ProjectFormController::pickerFirstDate(ProjectFormDate) const {
    return QDate(2020, 1, 1);
}

// These bound what the picker offers. Defects dates reach five years past the handover limit
// because they follow the handover.
QDate ProjectFormController::pickerLastDate(ProjectFormDate which) const {
    switch (which) {
    case ProjectFormDate::Start:
    case ProjectFormDate::Handover:
        return QDate(2040, 1, 1);
    case ProjectFormDate::DefectsStart:
    case ProjectFormDate::DefectsEnd:
    case ProjectFormDate::DefectsInspection:
        return QDate(2045, 1, 1);
    default:
        return QDate(2100, 1, 1);
    }
}

void ProjectFormController::pickDate(ProjectFormDate which, const QDate& picked) {
    // A null or impossible date is dropped without a signal, so the earlier date stays.
    if (!picked.isValid()) {
        return;
    }
    m_dates[which] = picked;
    switch (which) {
    case ProjectFormDate::Start:
        updateHandoverFromDuration();
        break;
    case ProjectFormDate::Handover:
        // A handover picked by hand ends the calculation; otherwise the next change to the start
        // or the duration would overwrite it. updateHandoverFromDuration writes to m_dates
        // directly and so does not pass through here.
        m_calculateHandoverFromDuration = false;
        // A project already in its defects period but without a defects start takes the picked
        // handover as that start. A start that is already set is left alone.
        if (m_status == ProjectStatus::DefectsPeriod && !date(ProjectFormDate::DefectsStart)) {
            m_dates[ProjectFormDate::DefectsStart] = picked;
            recalculateDefectsDates();
        }
        break;
    case ProjectFormDate::DefectsStart:
        recalculateDefectsDates();
        break;
    default:
        break;
    }
    emit stateChanged();
}

QString ProjectFormController::dateButtonText(ProjectFormDate which) const {
    const std::optional<QDate> value = date(which);
    // The prefix is used only with a date. An unset defects start reads "Defects start date", and
    // a set one "Defects start: " followed by the date.
    const auto iso = [&](const QString& unset, const QString& prefix) {
        return value ? prefix + dateLabel(*value) : unset;
    };
    const auto background = [&](const QString& title) {
        return title + QStringLiteral(": ") +
               (value ? value->toString(QStringLiteral("d MMM yyyy")) : QStringLiteral("Select date"));
    };
    switch (which) {
    case ProjectFormDate::Start:
        return iso(QStringLiteral("Select Start Date"), QString());
    case ProjectFormDate::Handover:
        return iso(QStringLiteral("Select Handover Date"), QString());
    case ProjectFormDate::DefectsStart:
        return iso(QStringLiteral("Defects start date"), QStringLiteral("Defects start: "));
    case ProjectFormDate::DefectsEnd:
        return iso(QStringLiteral("Defects end date"), QStringLiteral("Defects end: "));
    case ProjectFormDate::DefectsInspection:
        return iso(QStringLiteral("Inspection date"), QStringLiteral("Inspection: "));
    case ProjectFormDate::Tender:
        // Without a creation stage the comparison is false, so the button reads "Tender Return
        // Date".
        return background(m_options.creationStage == QStringLiteral("Lead")
                              ? QStringLiteral("Expected Tender Date")
                              : QStringLiteral("Tender Return Date"));
    case ProjectFormDate::FollowUp:
        return background(QStringLiteral("Next Follow-up Date"));
    case ProjectFormDate::LastContact:
        return background(QStringLiteral("Last Contact Date"));
    }
    return {};
}

// Switching the calculation off leaves the present handover in place; switching it on replaces the
// handover if a start and a usable duration are there.
void ProjectFormController::setCalculateHandoverFromDuration(bool on) {
    m_calculateHandoverFromDuration = on;
    updateHandoverFromDuration();
    emit stateChanged();
}

void ProjectFormController::setDurationInWeeks(bool weeks) {
    m_durationInWeeks = weeks;
    updateHandoverFromDuration();
    emit stateChanged();
}

// Leaves the handover as it is unless the calculation is on and both the start and a positive
// whole duration are present. It emits nothing itself, so callers emit stateChanged afterwards.
void ProjectFormController::updateHandoverFromDuration() {
    const auto duration = text::parseWholeNumber(text(ProjectFormField::Duration).trimmed());
    const auto start = date(ProjectFormDate::Start);
    if (!m_calculateHandoverFromDuration || !start || !duration || *duration <= 0 ||
        *duration > std::numeric_limits<int>::max() / 7) {
        return;
    }
    const QDate handover = calculateProjectHandover(*start, int(*duration), m_durationInWeeks);
    if (handover.isValid()) {
        m_dates[ProjectFormDate::Handover] = handover;
    }
}

void ProjectFormController::chooseStatus(ProjectStatus status) {
    m_status = status;
    // Entering the defects period fills in its gaps. Moving to another status keeps the defects
    // dates and months.
    if (status == ProjectStatus::DefectsPeriod) {
        ensureDefectsDefaults();
    }
    emit stateChanged();
}

int ProjectFormController::defectsPeriodChoice() const {
    // The custom flag is looked at first, so typing 12 into the custom field does not flip the
    // choice over to the 12-month preset.
    if (m_customDefectsPeriodSelected) {
        return kCustomDefectsPeriod;
    }
    const auto months = parsePositiveInt(text(ProjectFormField::DefectsLiabilityMonths));
    if (months == 6 || months == 12) {
        return int(*months);
    }
    return kNoDefectsPeriod;
}

void ProjectFormController::chooseDefectsPeriod(int choice) {
    // Set before writeText, whose textChanged may lead a listener to ask for defectsPeriodChoice.
    m_customDefectsPeriodSelected = choice == kCustomDefectsPeriod;
    if (choice == kNoDefectsPeriod) {
        m_dates.erase(ProjectFormDate::DefectsStart);
        m_dates.erase(ProjectFormDate::DefectsEnd);
        m_dates.erase(ProjectFormDate::DefectsInspection);
    }
    // A preset writes its own number, so 6 gives "6", and a changed text makes writeText
    // recalculate the defects dates. A choice below 1 empties the field.
    writeText(ProjectFormField::DefectsLiabilityMonths, choice < 1 ? QString() : QString::number(choice));
    emit stateChanged();
}

// Sets the end and the inspection to the same target date, replacing dates picked by hand. Without
// a basis date or a period of months, both stay as they are. The forecast handover comes from the
// stored project and not from the form, so a new project has none.
void ProjectFormController::recalculateDefectsDates() {
    const std::optional<QDate> forecast =
        m_options.project ? dateOfProject(m_options.project->forecastHandoverDate) : std::nullopt;
    const auto basis = defectsReleaseBasisDate(date(ProjectFormDate::DefectsStart), forecast,
                                               date(ProjectFormDate::Handover));
    const auto months = parsePositiveInt(text(ProjectFormField::DefectsLiabilityMonths));
    if (!basis || !months) {
        return;
    }
    const QDate target = defectsTargetDate(*basis, *months);
    if (!target.isValid()) {
        return;
    }
    // Nothing to change, so no signal is sent from here; the methods that call this emit their
    // own.
    if (date(ProjectFormDate::DefectsEnd) == target && date(ProjectFormDate::DefectsInspection) == target) {
        return;
    }
    m_dates[ProjectFormDate::DefectsEnd] = target;
    m_dates[ProjectFormDate::DefectsInspection] = target;
    emit stateChanged();
}

// Fills gaps only. The start is set before the months because writeText recalculates at once and
// should find the start in place. The explicit recalculation afterwards covers the case where the
// months were already filled in and writeText did not run.
void ProjectFormController::ensureDefectsDefaults() {
    if (!date(ProjectFormDate::DefectsStart)) {
        m_dates[ProjectFormDate::DefectsStart] = date(ProjectFormDate::Handover).value_or(today());
    }
    if (text(ProjectFormField::DefectsLiabilityMonths).trimmed().isEmpty()) {
        writeText(ProjectFormField::DefectsLiabilityMonths, QStringLiteral("12"));
    }
    recalculateDefectsDates();
    emit stateChanged();
}

// Tests that an order value is present, not its size. Once one is, the contract field carries the
// authorised sum under a different label.
bool ProjectFormController::contractValueAuthorised() const {
    return m_letterOfIntentValue.has_value() || m_purchaseOrderValue.has_value();
}

QString ProjectFormController::contractValueLabel() const {
    return contractValueAuthorised() ? QStringLiteral("Current Authorised Contract Sum")
                                     : label(ProjectFormField::ContractValue);
}

QCoro::Task<void> ProjectFormController::chooseOrderReceivedStatus(QString status,
                                                                   OrderValueRequester requester) {
    QPointer<ProjectFormController> self(this);
    // Works on copies so that cancelling the prompt leaves the status and both order values as
    // they were.
    std::optional<ProjectNumber> letterOfIntent = m_letterOfIntentValue;
    std::optional<ProjectNumber> purchaseOrder = m_purchaseOrderValue;
    if (status == kLoiReceived || status == kPoReceived) {
        // Must be read before updateContractFieldFromAuthorisation replaces the field's text with
        // the authorised sum. Once set it is kept, so a later order does not take an authorised
        // sum for the baseline.
        if (!m_authorisationBaseline) {
            m_authorisationBaseline = parseMoney(text(ProjectFormField::ContractValue));
        }
        const bool forPurchaseOrder = status == kPoReceived;
        // The second value prefills the prompt with what is held for the order being entered. The
        // third lets a PO prompt mention the existing LOI.
        const OrderValuePrompt prompt{forPurchaseOrder, forPurchaseOrder ? purchaseOrder : letterOfIntent,
                                      letterOfIntent};
        auto asking = requester(prompt);
        const std::optional<ProjectNumber> entered = co_await std::move(asking);
        // self is tested first because the form may have closed while the prompt was open. None
        // means the prompt was cancelled.
        if (!self || !entered) {
            co_return;
        }
        (forPurchaseOrder ? purchaseOrder : letterOfIntent) = entered;
    }
    // A status other than the two order ones arrives here without a prompt and keeps the order
    // values already entered.
    m_orderReceivedStatus = status;
    m_letterOfIntentValue = letterOfIntent;
    m_purchaseOrderValue = purchaseOrder;
    updateContractFieldFromAuthorisation();
    emit stateChanged();
}

// An LOI of 20,000 followed by a PO of 80,000 puts 100,000 in the contract field. When the sum is
// not above zero the text is left alone, so a typed estimate survives.
void ProjectFormController::updateContractFieldFromAuthorisation() {
    const ProjectNumber sum = addProjectNumbers(m_letterOfIntentValue, m_purchaseOrderValue);
    if (numberValue(sum) > 0) {
        writeText(ProjectFormField::ContractValue, numberText(std::optional<ProjectNumber>(sum)));
    }
}

void ProjectFormController::chooseProcurementRoute(design::ProcurementRoute route) {
    m_procurementRoute = route;
    // Marks the route as the user's own, so that a company default arriving later does not replace
    // it.
    m_procurementRouteTouched = true;
    emit stateChanged();
}

void ProjectFormController::chooseContractorDesign(bool contractorDesign) {
    m_contractorDesign = contractorDesign;
    emit stateChanged();
}

// The earlier error stays set until a read succeeds, so saveRefusal goes on refusing during the
// retry.
void ProjectFormController::retryProcurementDefault() {
    readProcurementDefault();
}

// Reads the company's procurement mode to preselect a route. No workspace, no client and a failed
// read all end in the catch block with mode empty, and so in one error text; the text of the
// exceptions is not shown.
QCoro::Task<void> ProjectFormController::readProcurementDefault() {
    QPointer<ProjectFormController> self(this);
    std::optional<design::CompanyProcurementMode> mode;
    try {
        auto resolving = resolveProjectWorkspaceId(&m_container, m_options.workspaceId);
        const std::optional<QString> workspaceId = co_await std::move(resolving);
        // m_container and m_options belong to the controller, so they must not be touched after
        // the wait until this has been checked.
        if (!self) {
            co_return;
        }
        if (!workspaceId) {
            throw std::runtime_error("No company selected.");
        }
        backend::SupabaseClient* client = m_container.read(auth::supabaseProvider);
        if (!client) {
            throw std::runtime_error("No company selected.");
        }
        const design::DesignRepository repository(*client);
        auto reading = repository.companyMode(*workspaceId);
        mode = co_await std::move(reading);
    } catch (...) {
        mode.reset();
    }
    // Checked after the catch block, because a read can also fail after the form has closed.
    if (!self) {
        co_return;
    }
    // Cleared on failure too: from then on the error, and not the loading flag, is what holds back
    // a save.
    m_loadingProcurementDefault = false;
    if (!mode) {
        m_procurementDefaultError = kProcurementDefaultErrorText;
        emit stateChanged();
        co_return;
    }
    // A route the user chose while the read was running wins over the default.
    if (!m_procurementRouteTouched) {
        switch (*mode) {
        case design::CompanyProcurementMode::Traditional:
            m_procurementRoute = design::ProcurementRoute::Traditional;
            break;
        case design::CompanyProcurementMode::DesignBuild:
            m_procurementRoute = design::ProcurementRoute::DesignBuild;
            break;
        case design::CompanyProcurementMode::Both:
            // A company that uses both routes gives no single default, so the route is left
            // unconfirmed.
            m_procurementRoute = design::ProcurementRoute::Unconfirmed;
            break;
        }
    }
    m_procurementDefaultError.reset();
    emit stateChanged();
}

// Needs m_options.project, which is dereferenced below, so startReads calls it only when editing.
// Without a client or readable settings the form keeps its present values and shows no error.
QCoro::Task<void> ProjectFormController::readContractSettings() {
    QPointer<ProjectFormController> self(this);
    backend::SupabaseClient* client = m_container.read(auth::supabaseProvider);
    if (!client) {
        co_return;
    }
    std::optional<ProjectContractSettings> settings;
    try {
        auto loading = loadProjectContractSettings(*client, m_options.project->id);
        settings = co_await std::move(loading);
    } catch (...) {
        settings.reset();
    }
    if (!self || !settings) {
        co_return;
    }
    for (int index = 0; index < 5; ++index) {
        const ProjectFormField field = setupDetailField(index);
        // Goes through writeText so that fields already on screen are updated. A detail missing
        // from the settings empties its field.
        writeText(field, setupDetailText(settings->projectSetupDetails, label(field)));
    }
    const std::pair<ProjectFormDate, const char*> backgroundDates[] = {
        {ProjectFormDate::Tender, "tender_date"},
        {ProjectFormDate::FollowUp, "follow_up_date"},
        {ProjectFormDate::LastContact, "last_contact_date"},
    };
    for (const auto& [which, key] : backgroundDates) {
        if (const auto value = setupDetailDate(settings->projectSetupDetails, key)) {
            m_dates[which] = *value;
        } else {
            // A date missing from the stored details or unreadable there becomes unset.
            m_dates.erase(which);
        }
    }
    const WeatherReviewThresholds thresholds = settings->weatherReviewThresholds();
    writeText(ProjectFormField::RainfallThreshold, thresholdText(thresholds.rainfallMm));
    writeText(ProjectFormField::WindThreshold, thresholdText(thresholds.windMph));
    writeText(ProjectFormField::ColdThreshold, thresholdText(thresholds.coldC));
    emit stateChanged();
}

QCoro::Task<void> ProjectFormController::loadKnownClients() {
    QPointer<ProjectFormController> self(this);
    // Read before the wait: the form can be closed while the projects load.
    const std::optional<QString> editedId =
        m_options.project ? std::optional<QString>(m_options.project->id) : std::nullopt;
    QList<ProjectClientProfile> known;
    try {
        auto loading = m_container.future(projectsProvider);
        const QList<Project> projects = co_await std::move(loading);
        known = knownClientsOf(projects, editedId);
    } catch (...) {
        // Suggestions are optional: on failure the list stays as it was and the form remains
        // usable.
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_knownClients = known;
    emit stateChanged();
    // The name may have been typed before the list arrived, so the match is tried again now.
    applyExactKnownClientMatch();
}

void ProjectFormController::applyKnownClient(const ProjectClientProfile& profile) {
    // Writing the client name calls applyExactKnownClientMatch, which returns at once while this
    // flag is set. Without the flag the match would run again in the middle of the copying.
    m_applyingKnownClient = true;
    m_selectedKnownClientKey = profile.matchKey();
    writeText(ProjectFormField::ClientName, profile.clientName);
    // A detail the profile lacks is written as empty, so nothing from a previously chosen client
    // is left behind.
    writeText(ProjectFormField::ClientContactName, profile.contactName.value_or(QString()));
    writeText(ProjectFormField::ClientPhone, profile.phone.value_or(QString()));
    writeText(ProjectFormField::ClientEmail, profile.email.value_or(QString()));
    writeText(ProjectFormField::ClientAddress, profile.address.value_or(QString()));
    m_applyingKnownClient = false;
    emit stateChanged();
}

void ProjectFormController::applyExactKnownClientMatch() {
    // An existing project keeps its own client details even when its client name matches a known
    // client.
    if (m_applyingKnownClient || isEditing()) {
        return;
    }
    const QString typedKey = normaliseProjectClientName(text(ProjectFormField::ClientName));
    if (typedKey.isEmpty()) {
        m_selectedKnownClientKey.reset();
        return;
    }
    const std::optional<ProjectClientProfile> match = exactKnownClient(m_knownClients, typedKey);
    if (!match) {
        // Forgets the match but leaves the filled fields alone. Typing the known name again later
        // applies its details afresh.
        m_selectedKnownClientKey.reset();
        return;
    }
    // Applies a client once per match, so details amended afterwards survive edits that leave the
    // normalised name the same. This relies on matchKey giving the same normalised form as
    // typedKey; if they differed, the details would be applied again.
    if (m_selectedKnownClientKey != typedKey) {
        applyKnownClient(*match);
    }
}

QString ProjectFormController::knownClientHint() const {
    if (m_knownClients.isEmpty()) {
        return {};
    }
    return m_selectedKnownClientKey
               ? QStringLiteral("Saved client details added. You can amend any field for this project.")
               : QStringLiteral("Start typing or select a previous client to reuse its saved details.");
}

// Mobile always shows the background section. Elsewhere one filled setup detail is enough, so the
// section can appear once readContractSettings has written its texts; the dates alone do not bring
// it up.
bool ProjectFormController::showsBackground() const {
    if (m_options.mobile) {
        return true;
    }
    for (int index = 0; index < 5; ++index) {
        if (!text(setupDetailField(index)).isEmpty()) {
            return true;
        }
    }
    return false;
}

void ProjectFormController::setSaving(bool saving) {
    m_saving = saving;
    emit stateChanged();
}

// Runs the checks in order and gives the first message that applies, or none when the save may go
// ahead. None is also returned if the controller went away during the wait, so a caller must check
// for that itself.
QCoro::Task<std::optional<QString>> ProjectFormController::saveRefusal() {
    QPointer<ProjectFormController> self(this);
    if (m_options.mobile) {
        std::optional<permissions::WorkspaceMember> member;
        try {
            auto reading = m_container.future(permissions::currentWorkspaceMemberProvider);
            member = co_await std::move(reading);
        } catch (...) {
            // A failed read counts as no member, which leads to the refusal below.
            member.reset();
        }
        if (!self) {
            co_return std::nullopt;
        }
        // The member must be an active admin or manager of the very workspace the form was opened
        // for. A form without a workspace id never matches and is refused.
        const bool mayAdd = member &&
                            (member->companyRole == permissions::CompanyRole::CompanyAdmin ||
                             member->companyRole == permissions::CompanyRole::Manager) &&
                            member->status == QLatin1String("active") &&
                            m_options.workspaceId == std::optional<QString>(member->workspaceId);
        if (!mayAdd) {
            co_return QStringLiteral("Only Admins and Managers can add projects.");
        }
    }
    if (m_loadingProcurementDefault || m_procurementDefaultError) {
        co_return QStringLiteral("Wait for the procurement preference to load, or retry.");
    }
    if (text(ProjectFormField::Name).trimmed().isEmpty()) {
        co_return QStringLiteral("Project name is required.");
    }
    const auto start = date(ProjectFormDate::Start);
    const auto handover = date(ProjectFormDate::Handover);
    // Handover on the start day is allowed, and the check is skipped when either date is missing.
    if (start && handover && *handover < *start) {
        co_return QStringLiteral("Handover date cannot be before start.");
    }
    // Once an LOI or PO value is held, the contract text is no longer checked here, since the sum
    // comes from the order values.
    if (!contractValueAuthorised() && moneyTextRefused(text(ProjectFormField::ContractValue))) {
        co_return QString::fromLatin1(kMoneyFieldMessage);
    }
    // Pipeline projects stop here and need no defects period, whatever their status.
    if (isPipeline()) {
        co_return std::nullopt;
    }
    // A project in its defects period needs a positive number of months, so an emptied period
    // field is refused here.
    if (m_status == ProjectStatus::DefectsPeriod &&
        !parsePositiveInt(text(ProjectFormField::DefectsLiabilityMonths))) {
        co_return QStringLiteral(
            "Choose a defects and retention period before moving the project into defects.");
    }
    co_return std::nullopt;
}

} // namespace corvane::projects
