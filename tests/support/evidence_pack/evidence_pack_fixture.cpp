/*
 * Reads JSON files from a folder fixed at compile time and turns them into the inputs of the
 * evidence report. The files are opened by one reader that throws when it can't open one, so a
 * missing file stops the building of the inputs. Nothing is cached: a call reads its files again.
 * The statement and the programme state are handed on as text, which is what their parsers take.
 */
#include "support/evidence_pack/evidence_pack_fixture.h"

#include <QFile>

#include <stdexcept>

namespace corvane::testing {

namespace {
QByteArray fixtureBytes(const QString& name) {
    QFile file(evidencePackFixtureDir() + QLatin1Char('/') + name);
    // Throws with the file's name, so a missing file is not taken for an empty one.
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("evidence fixture not readable: " + name.toStdString());
    }
    return file.readAll();
}
} // namespace

// The macro must be a string literal for QStringLiteral to accept it; the reader adds the slash
// before the file name.
QString evidencePackFixtureDir() { return QStringLiteral(CORVANE_EVIDENCE_PACK_FIXTURE_DIR); }

Json evidencePackFixtureFile(const QString& name) { return json::parse(fixtureBytes(name)); }

QString evidencePackStatementText() { return QString::fromUtf8(fixtureBytes(QStringLiteral("statement.json"))); }

QString evidencePackProgrammeStateText() { return QString::fromUtf8(fixtureBytes(QStringLiteral("programme_state.json"))); }

reports::ProjectEvidenceReportInputs evidencePackFixtureInputs() {
    reports::ProjectEvidenceReportInputs inputs;
    inputs.project = projects::Project::fromJson(evidencePackFixtureFile(QStringLiteral("project.json")));
    for (const Json& row : evidencePackFixtureFile(QStringLiteral("site_records.json"))) {
        inputs.siteRecords.append(actions::ProjectActionItem::fromJson(row));
    }
    const QString state = evidencePackProgrammeStateText();
    inputs.programmeMovements = programme::programmeMovementsFromStateJson(state);
    inputs.workingCalendar = programme::ProgrammeWorkingCalendar::fromStateJson(state);
    for (const Json& row : evidencePackFixtureFile(QStringLiteral("programme_tasks.json"))) {
        inputs.programmeTasks.append(programme::ProgrammeTask::fromJson(row));
    }
    for (const Json& row : evidencePackFixtureFile(QStringLiteral("delay_logs.json"))) {
        inputs.delayLogs.append(delay_logs::DelayLog::fromJson(row));
    }
    for (const Json& row : evidencePackFixtureFile(QStringLiteral("weather_days.json"))) {
        inputs.weatherDays.append(project_weather::ProjectWeatherDay::fromJson(row));
    }
    for (const Json& row : evidencePackFixtureFile(QStringLiteral("register.json"))) {
        inputs.issuedDocuments.append(issued_documents::ReportExportLogEntry::fromJson(row));
    }
    // Held in a named value because the loops below go over parts of it: before C++23, a range-for
    // over an element of a temporary would outlive that temporary.
    const Json records = evidencePackFixtureFile(QStringLiteral("records.json"));
    for (const Json& row : records["progress_updates"]) {
        inputs.progressUpdates.append(progress::ProgressUpdate::fromJson(row));
    }
    for (const Json& row : records["site_visits"]) {
        inputs.siteVisits.append(site_visits::SiteVisit::fromJson(row));
    }
    for (const Json& row : records["variation_logs"]) {
        inputs.variationLogs.append(variations::VariationLog::fromJson(row));
    }
    inputs.variationSummary = variations::VariationFinancialSummary::fromJson(records["variation_summary"]);
    for (const Json& value : records["handover_documents"]) {
        // A value that converts to nothing is skipped without an error, so the list can be shorter
        // than the file's.
        if (auto document = projects::ProjectCompletionEvidence::fromJson(value)) {
            inputs.handoverDocuments.append(*document);
        }
    }
    const QString statement = evidencePackStatementText();
    inputs.variationEvidence = reports::adjudicationVariationEvidenceFromJson(statement);
    inputs.commercialIssueLog = reports::adjudicationCommercialIssueLogFromJson(statement);
    return inputs;
}

} // namespace corvane::testing
