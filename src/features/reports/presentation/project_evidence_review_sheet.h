#pragma once

// The review sheet of the project evidence report: what the pack will hold, one switch per
// section with the number of records it covers. Resolves to the chosen sections, or none.
//
//     auto* sheet = new ProjectEvidenceReviewSheet(page, inputs);
//     std::optional<AdjudicationReportOptions> chosen = co_await showProjectEvidenceReviewSheet(sheet);

#include "features/reports/data/project_evidence_rules.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane::reports {

// What the sheet is given, all loaded already; the sheet never changes or reloads it.
struct ProjectEvidenceReviewInputs {
    projects::Project project;
    QList<programme::ProgrammeTask> programmeTasks;
    QList<programme::ProgrammeMovement> programmeMovements;
    QList<progress::ProgressUpdate> progressUpdates;
    QList<site_visits::SiteVisit> siteVisits;
    QList<delay_logs::DelayLog> delayLogs;
    QList<variations::VariationLog> variationLogs;
    QList<project_weather::ProjectWeatherDay> weatherDays;
    QList<actions::ProjectActionItem> siteRecords;
    QList<issued_documents::ReportExportLogEntry> issuedDocuments;
    EvidenceWeatherThresholds thresholds;
};

// The live numbers of the sheet, by section key, and of its preview.
struct EvidenceReviewCounts {
    QMap<QString, qsizetype> sections;
    QList<EvidencePartyDays> delayDaysByParty;
    qsizetype thresholdDays = 0;
    qsizetype rfis = 0;
    qsizetype variations = 0;
};
// Threshold days count without the programme calendar; the other records count snags too.
EvidenceReviewCounts evidenceReviewCounts(const ProjectEvidenceReviewInputs& inputs);

class ProjectEvidenceReviewSheet final : public CorvaneModalSheet {
    Q_OBJECT

public:
    ProjectEvidenceReviewSheet(QWidget* context, ProjectEvidenceReviewInputs inputs);

    const QStringList& includedSections() const { return m_included; }
    // The chosen sections once "Create PDF bundle" was pressed; none otherwise.
    const std::optional<AdjudicationReportOptions>& result() const { return m_result; }

private:
    QWidget* buildHeader();
    QWidget* buildContent();
    QWidget* buildFooter();
    QWidget* previewSummary();
    QWidget* sectionRow(const QString& key, const QString& label, const QString& description, qsizetype count);
    void toggle(const QString& key, bool on);

    ProjectEvidenceReviewInputs m_inputs;
    EvidenceReviewCounts m_counts;
    QStringList m_included;
    std::optional<AdjudicationReportOptions> m_result;
    QPushButton* m_create = nullptr;
};

// Opens the sheet and resolves once it closes: the chosen sections, or none when it was closed,
// cancelled or dismissed. The sheet is deleted afterwards.
QCoro::Task<std::optional<AdjudicationReportOptions>> showProjectEvidenceReviewSheet(ProjectEvidenceReviewSheet* sheet);

} // namespace corvane::reports
