#pragma once

// The rules of the project form, without its widgets: what each field starts with, how picked
// dates, the status, the defects period and the order-received status change the rest, the known
// clients, the company default route, and the checks a save must pass. The sheet lays this out
// and forwards the user's input; saving the checked values is the saver's work.

#include "features/design/domain/procurement_route.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_client_profile.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::projects {

// How the form was opened; fixed for its lifetime.
struct ProjectFormOptions {
    // The project to edit; none opens the form to add one.
    std::optional<Project> project;
    std::optional<QString> workspaceId;
    std::optional<ProjectStatus> initialStatus;
    bool mobile = false;
    std::optional<QString> creationStage;
};

enum class ProjectFormField {
    Name,
    JobNumber,
    SiteAddress,
    ClientName,
    ClientContactName,
    ClientPhone,
    ClientEmail,
    ClientAddress,
    ContractValue,
    RetentionPercentage,
    DefectsLiabilityMonths,
    RainfallThreshold,
    WindThreshold,
    ColdThreshold,
    Sector,
    ProjectType,
    Region,
    NextAction,
    Notes,
    Duration,
};

enum class ProjectFormDate {
    Start,
    Handover,
    DefectsStart,
    DefectsEnd,
    DefectsInspection,
    Tender,
    FollowUp,
    LastContact
};

// The defects period dropdown's values.
inline constexpr int kNoDefectsPeriod = -1;
inline constexpr int kCustomDefectsPeriod = 0;

// What an LOI or PO prompt is asked with.
struct OrderValuePrompt {
    bool purchaseOrder = false;
    // The value held before the prompt: what it starts with.
    std::optional<ProjectNumber> held;
    // The LOI value held, for the PO prompt's message.
    std::optional<ProjectNumber> letterOfIntent;
};
// Asks the user for a value; none when cancelled.
using OrderValueRequester = std::function<QCoro::Task<std::optional<ProjectNumber>>(OrderValuePrompt)>;

class ProjectFormController : public QObject {
    Q_OBJECT

public:
    // `container` must outlive the controller.
    ProjectFormController(ProviderContainer& container, ProjectFormOptions options,
                          QObject* parent = nullptr);
    ~ProjectFormController() override;

    // Starts the reads the opening needs: the company default route (create mode), the contract
    // settings (edit mode) and the known clients.
    void startReads();

    const ProjectFormOptions& options() const { return m_options; }
    bool isEditing() const { return m_options.project.has_value(); }
    bool isMobile() const { return m_options.mobile; }
    // Opened on "Lead", "Tendering" or "Tender Submitted".
    bool isPipeline() const;

    static QString label(ProjectFormField field);
    static QStringList setupDetailKeys();

    QString text(ProjectFormField field) const;
    // What the user typed; runs the field's rules (client match, defects dates, handover).
    void setText(ProjectFormField field, const QString& text);

    std::optional<QDate> date(ProjectFormDate which) const;
    // The date a picker for `which` opens on, and the span it offers.
    QDate pickerOpeningDate(ProjectFormDate which) const;
    QDate pickerFirstDate(ProjectFormDate which) const;
    QDate pickerLastDate(ProjectFormDate which) const;
    // A date the user picked.
    void pickDate(ProjectFormDate which, const QDate& picked);
    // "Select Start Date" / "2025-03-01", "Tender Return Date: 1 Mar 2025" and so on.
    QString dateButtonText(ProjectFormDate which) const;

    bool calculateHandoverFromDuration() const { return m_calculateHandoverFromDuration; }
    bool durationInWeeks() const { return m_durationInWeeks; }
    void setCalculateHandoverFromDuration(bool on);
    void setDurationInWeeks(bool weeks);

    ProjectStatus status() const { return m_status; }
    void chooseStatus(ProjectStatus status);

    // -1 none, 0 custom, 6 or 12 months.
    int defectsPeriodChoice() const;
    void chooseDefectsPeriod(int choice);
    bool customDefectsPeriodSelected() const { return m_customDefectsPeriodSelected; }

    const QString& orderReceivedStatus() const { return m_orderReceivedStatus; }
    const std::optional<ProjectNumber>& letterOfIntentValue() const { return m_letterOfIntentValue; }
    const std::optional<ProjectNumber>& purchaseOrderValue() const { return m_purchaseOrderValue; }
    const std::optional<ProjectNumber>& authorisationBaseline() const { return m_authorisationBaseline; }
    // While an LOI or PO value is held the contract value is their sum and cannot be typed.
    bool contractValueAuthorised() const;
    QString contractValueLabel() const;
    // Asks through `requester` for LOI and PO statuses; a cancelled prompt changes nothing.
    QCoro::Task<void> chooseOrderReceivedStatus(QString status, OrderValueRequester requester);

    design::ProcurementRoute procurementRoute() const { return m_procurementRoute; }
    bool contractorDesign() const { return m_contractorDesign; }
    void chooseProcurementRoute(design::ProcurementRoute route);
    void chooseContractorDesign(bool contractorDesign);
    bool loadingProcurementDefault() const { return m_loadingProcurementDefault; }
    const std::optional<QString>& procurementDefaultError() const { return m_procurementDefaultError; }
    void retryProcurementDefault();

    const QList<ProjectClientProfile>& knownClients() const { return m_knownClients; }
    const std::optional<QString>& selectedKnownClientKey() const { return m_selectedKnownClientKey; }
    void applyKnownClient(const ProjectClientProfile& profile);
    // The line under the client name while known clients exist; empty without them.
    QString knownClientHint() const;

    // Whether the background section shows: always on mobile, on the desktop once a setup
    // detail holds text.
    bool showsBackground() const;

    bool isSaving() const { return m_saving; }
    // Set by the saver for the whole write.
    void setSaving(bool saving);

    // Runs the save checks in their order: the first refusal's message, or none when the values
    // may be saved.
    QCoro::Task<std::optional<QString>> saveRefusal();

    // The defects end and inspection dates from the basis date and the period, when both are known
    // (a save runs it too, so hand-picked dates last until then).
    void recalculateDefectsDates();
    // Fills a missing defects start (handover, else today) and a blank period ("12"), then
    // recalculates; run when the defects status is chosen and by a save in that status.
    void ensureDefectsDefaults();

signals:
    // A field's text changed other than by the user typing into it.
    void textChanged(ProjectFormField field, const QString& text);
    // Anything else the sheet shows changed.
    void stateChanged();

private:
    QCoro::Task<void> readProcurementDefault();
    QCoro::Task<void> readContractSettings();
    QCoro::Task<void> loadKnownClients();
    void writeText(ProjectFormField field, const QString& text);
    void updateHandoverFromDuration();
    void applyExactKnownClientMatch();
    void updateContractFieldFromAuthorisation();
    QDate today() const;

    ProviderContainer& m_container;
    ProjectFormOptions m_options;
    std::map<ProjectFormField, QString> m_texts;
    std::map<ProjectFormDate, QDate> m_dates;
    bool m_calculateHandoverFromDuration = false;
    bool m_durationInWeeks = true;
    ProjectStatus m_status = ProjectStatus::Planned;
    QString m_orderReceivedStatus;
    std::optional<ProjectNumber> m_letterOfIntentValue;
    std::optional<ProjectNumber> m_purchaseOrderValue;
    std::optional<ProjectNumber> m_authorisationBaseline;
    bool m_customDefectsPeriodSelected = false;
    design::ProcurementRoute m_procurementRoute = design::ProcurementRoute::Unconfirmed;
    bool m_contractorDesign = false;
    bool m_procurementRouteTouched = false;
    bool m_loadingProcurementDefault = true;
    std::optional<QString> m_procurementDefaultError;
    QList<ProjectClientProfile> m_knownClients;
    std::optional<QString> m_selectedKnownClientKey;
    bool m_applyingKnownClient = false;
    bool m_saving = false;
};

} // namespace corvane::projects
