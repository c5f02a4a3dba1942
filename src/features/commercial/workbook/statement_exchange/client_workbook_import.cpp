/*
 * Brings a client's returned rows back to the statement's lines in two steps.
 * matchClientWorkbookResponses finds the line for each row by section and id and sets apart the
 * rows whose answer differs; applyClientWorkbookAnswers then writes the rows it is given into
 * their lines. The answers share their lines with the statement view, so applying them changes the
 * objects that view holds. Nothing here saves the statement.
 */
#include "features/commercial/workbook/statement_exchange/client_workbook_import.h"

#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_client_answers.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_export.h"

#include <QHash>

#include <stdexcept>

namespace corvane::commercial {

namespace {

// A date as written, without moving it between zones.
std::optional<QDate> writtenDate(const QString& text) {
    const std::optional<DateTime> at = DateTime::parse(text.trimmed());
    if (!at) {
        return std::nullopt;
    }
    // A UTC time keeps its UTC day: 23:30 UTC on 31 March stays 31 March even where the local date
    // is already 1 April.
    return at->isUtc() ? at->toQDateTime().toUTC().date() : at->date();
}

bool answerDiffers(const CommercialLine& line, const CommercialXlsxClientResponse& response) {
    // Both sides are reduced to the same six answers first, so a returned "agreed" does not differ
    // from a line already approved.
    if (excelClientApprovalStatus(line) != normaliseImportedExcelStatus(response.status)) {
        return true;
    }
    if (line.clientComment.trimmed() != response.comments.trimmed()) {
        return true;
    }
    const std::optional<QDate> returned = writtenDate(response.responseDate);
    // A blank or unreadable date tells nothing about the answer, so on its own it does not make
    // the row a change. A readable one does when the line has no readable date to set against it.
    if (!returned) {
        return false;
    }
    const std::optional<QDate> stored = writtenDate(line.clientRespondedAt);
    return !stored || *stored != *returned;
}

} // namespace

QString normaliseImportedExcelStatus(const QString& status) {
    const QString text = status.trimmed().toLower();
    // The first three answers need the whole text, so "Not approved" falls through to "Pending"
    // and is not taken for an approval. The two tests by content further down accept longer
    // wordings.
    if (text == QLatin1String("approved") || text == QLatin1String("agreed")) {
        return QStringLiteral("Approved");
    }
    if (text == QLatin1String("rejected") || text == QLatin1String("withdrawn")) {
        return QStringLiteral("Rejected");
    }
    if (text == QLatin1String("disputed")) {
        return QStringLiteral("Disputed");
    }
    if (text.contains(QLatin1String("clarification"))) {
        return QStringLiteral("Needs clarification");
    }
    if (text.contains(QLatin1String("breakdown"))) {
        return QStringLiteral("Breakdown requested");
    }
    return QStringLiteral("Pending");
}

QString clientWorkbookResponseKey(const CommercialXlsxClientResponse& response) {
    return response.section.isEmpty() ? response.lineId : response.section + u':' + response.lineId;
}

ClientWorkbookMatch matchClientWorkbookResponses(const CommercialStatement& view,
                                                 const CommercialFinancialXlsxImport& workbook) {
    QHash<QString, std::shared_ptr<CommercialLine>> index;
    // Counts how often an id occurs across both sections, since a provisional sum and a variation
    // may carry the same one.
    QHash<QString, int> idCounts;
    for (const std::shared_ptr<CommercialLine>& line : view.provisionalSums) {
        index.insert(QStringLiteral("provisional:") + QString::number(line->id), line);
        ++idCounts[QString::number(line->id)];
    }
    for (const std::shared_ptr<CommercialLine>& line : view.variations) {
        index.insert(QStringLiteral("variation:") + QString::number(line->id), line);
        ++idCounts[QString::number(line->id)];
    }
    for (const std::shared_ptr<CommercialLine>& line : view.allLines()) {
        const QString id = QString::number(line->id);
        // With id 7 in both sections the count is 2, so "provisional:7" and "variation:7" find
        // their lines but a bare "7" finds none and its row is passed over. With a count of 1 the
        // bare id is enough.
        if (idCounts.value(id) == 1) {
            index.insert(id, line);
        }
    }
    ClientWorkbookMatch match;
    for (const CommercialXlsxClientResponse& response : workbook.responses) {
        const std::shared_ptr<CommercialLine> line = index.value(clientWorkbookResponseKey(response));
        if (!line) {
            continue;
        }
        match.matched.push_back({response, line});
        // Compared with the line as it stands before any answer is applied. Two rows for one line
        // are therefore judged separately and can both be listed.
        if (answerDiffers(*line, response)) {
            match.changed.push_back({response, line});
        }
    }
    // Tests the matched rows, not the changed ones: a workbook returned with no new answers is
    // valid and gives an empty `changed`.
    if (match.matched.empty()) {
        throw std::runtime_error("No matching Corvane financial lines were found in this workbook.");
    }
    return match;
}

QString CommercialExcelImportTiming::storedValue() const {
    if (!time) {
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    // The time is rebuilt from hour and minute, which drops the seconds: 14:35:42 on 3 May 2024 is
    // stored as "2024-05-03T14:35:00".
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
           QTime(time->hour(), time->minute()).toString(QStringLiteral("HH:mm:ss"));
}

void applyClientWorkbookAnswers(const std::vector<ClientWorkbookAnswer>& changed, const QString& decidedAt) {
    // Works in list order, so when two answers share a line the later one's status and comments
    // remain.
    for (const ClientWorkbookAnswer& answer : changed) {
        CommercialLine& line = *answer.line;
        line.clientStatus = normaliseImportedExcelStatus(answer.response.status);
        // Derived from the normalised answer set just above, so that assignment has to come first.
        line.status = statusFromClientResponse(line.clientStatus);
        line.clientComment = answer.response.comments.trimmed();
        // The caller's decision time goes into each line; the date in the returned row serves the
        // comparison alone.
        line.clientRespondedAt = decidedAt;
        // The answer is the workbook's: it names no reviewer and carries no signature, so the
        // earlier reviewer's name and signature must not appear to have signed it.
        line.clientResponder = QStringLiteral("Client Excel import");
        line.clientSignature.clear();
        appendClientResponseEntry(line, decidedAt, line.clientResponder, QString());
    }
}

} // namespace corvane::commercial
