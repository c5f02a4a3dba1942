/*
 * Turns the CVR on screen into an Excel workbook and saves it. The controller saves the page
 * first, loads the title defaults, gathers one data object from the record, statement and project,
 * then passes it to the writer and names the file from that same data. Each wait can outlive the
 * page, so the controller is checked again after it. A failure on the way is caught, kept and
 * reported at the end.
 */
#include "features/cvr/presentation/cvr_excel_download.h"

#include "core/files/download_file.h"
#include "core/time/clock.h"
#include "core/xlsx/workbook_package.h"
#include "features/cvr/domain/cvr_page_figures.h"
#include "features/cvr/domain/cvr_page_metrics.h"
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/cvr_page_controller.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include <exception>

namespace corvane::cvr {

namespace {

// An absent, empty or blank value gives "Not set"; " 1042 " comes out as "1042".
QString setOr(const std::optional<QString>& text) {
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Not set") : trimmed;
}

// Null and {} both count as empty; an empty array does not.
bool isEmptyDocument(const Json& json) {
    return json.is_null() || (json.is_object() && json.empty());
}

} // namespace

QString cvrFileSafe(const QString& text) {
    // Lower-casing runs before the pattern, which would otherwise turn capitals into dashes. "
    // Unit 4 (North) " becomes "unit-4-north-" here, and the loops below take off the last dash.
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString safe = text.trimmed().toLower().replace(others, QStringLiteral("-"));
    while (safe.startsWith(QLatin1Char('-'))) {
        safe.remove(0, 1);
    }
    while (safe.endsWith(QLatin1Char('-'))) {
        safe.chop(1);
    }
    return safe.isEmpty() ? QStringLiteral("corvane") : safe;
}

QString cvrWorkbookFileName(const QString& projectName, const QString& statementName, const CvrRecord& record) {
    // Each name is made safe on its own, so a blank one still fills its place: project "Mill Lane"
    // with a blank statement starts "mill-lane-corvane-".
    return cvrFileSafe(projectName) + QLatin1Char('-') + cvrFileSafe(statementName) + QLatin1Char('-') +
           record.periodEnding.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') +
           (record.closedAt ? QStringLiteral("closed") : QStringLiteral("live")) + QStringLiteral("-cvr.xlsx");
}

CvrXlsxData cvrWorkbookData(const CvrRecord& record, const Json& statementDocument, const projects::Project& project,
                            const programme::ProgrammeTitleDefaults& defaults, const CvrTradeProgress& tradeProgress,
                            const Json& labourModel, const DateTime& now) {
    const std::optional<Json> document = statementDocument;
    CvrXlsxData data;
    data.incomePosition = displayedFinancialPosition(record, document, project);
    // One source for a figure the page and the workbook both show under one label.
    data.pendingVariations = cvrPageFigures(project, document, record, tradeProgress).pendingVariations;
    data.companyName = defaults.companyName;
    data.projectName = project.projectName;
    // The download builds the file name from this value too, so the sheet and its name agree.
    data.statementName = data.incomePosition.statementName;
    data.clientName = setOr(project.clientName);
    data.jobNumber = setOr(project.jobNumber);
    data.generatedAt = now.toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    data.record = record;
    if (record.closedAt) {
        data.workCompletedByLine = record.snapshotProgrammeProgressByLineId;
    } else {
        // A line without programme progress gets no entry at all, rather than a 0.
        for (const CvrCostLine& line : record.lines) {
            if (const std::optional<double> progress = programmeProgressForLine(line, tradeProgress)) {
                data.workCompletedByLine.insert(line.id, *progress);
            }
        }
    }
    data.approvedClientVariationsByLine = approvedSourcesByLine(record, document);
    // The snapshot is used only when the record is closed and the snapshot holds something; a
    // closed record with null or {} takes the current model.
    data.labourModel = record.closedAt && !isEmptyDocument(record.snapshotLabourModel) ? record.snapshotLabourModel : labourModel;
    data.logo = defaults.companyLogoBytes();
    return data;
}

QCoro::Task<void> CvrPageController::downloadExcel(projects::Project project) {
    // Tested first in each check below: once the controller has gone, reading its members would
    // touch freed memory.
    QPointer<CvrPageController> alive(this);
    std::exception_ptr failure;
    bool written = false;
    bool closed = false;
    QDate periodEnding;
    try {
        co_await save();
        if (!alive || !m_open || !m_record || !m_payload) {
            co_return;
        }
        // Turns a save failure that was recorded, not thrown, into an exception, so the catch
        // below reports it and no workbook is built.
        if (openRecord() && m_lastSaveFailure) {
            throw std::runtime_error(m_lastSaveFailure->toStdString());
        }
        const programme::ProgrammeTitleDefaults defaults = co_await loadCvrDefaults(project.workspaceId);
        if (!alive || !m_open || !m_record || !m_payload) {
            co_return;
        }
        // No wait lies between the check above and this call, so the record and payload
        // dereferenced here are the ones just checked.
        const CvrXlsxData data = cvrWorkbookData(*m_record, m_payload->document, project, defaults, m_tradeProgress,
                                                 m_labourModel, Clock::instance().now());
        // Kept in locals for the closing message, as the page's record may be a different one once
        // the file is written.
        closed = data.record.closedAt.has_value();
        periodEnding = data.record.periodEnding;
        const QByteArray bytes = buildCvrXlsx(data);
        const QString fileName = cvrWorkbookFileName(data.projectName, data.statementName, data.record);
        written = co_await downloadBinaryFileWritten(bytes, fileName, xlsx::kWorkbookMimeType);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !m_open) {
        co_return;
    }
    if (failure) {
        emit messageRequested(QStringLiteral("CVR Excel could not be created. ") + cvrFailureText(failure));
        co_return;
    }
    if (!written) {
        co_return;
    }
    // The C locale keeps the month name English, such as "Mar", whatever language the machine
    // uses.
    const QString which =
        closed ? QStringLiteral("Closed ") +
                     QLocale::c().toString(periodEnding, QStringLiteral("dd MMM yyyy"))
               : QStringLiteral("Live");
    emit messageRequested(which + QStringLiteral(" CVR Excel downloaded."));
}

} // namespace corvane::cvr
