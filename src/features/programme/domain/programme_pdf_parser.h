#pragma once

#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Turns the text of a printed programme of works into draft programme tasks: one line per
// activity with an optional outline number, its name, a duration, start and finish dates and
// sometimes predecessors. Only the text is read, never the drawn bars.
namespace corvane::programme::pdf_import {

// A duration written before a start date ("10 days Mon 03/03/25").
struct PdfDuration {
    int days = 0;       // working days, 0 to 9999
    int startIndex = 0; // where the duration's number begins in the text
    friend bool operator==(const PdfDuration&, const PdfDuration&) = default;
};

// A link named on a line ("Predecessors: 3FS+2d").
struct PdfDependencyReference {
    QString reference; // an outline number as written, such as 12 or 3.2
    QString type;      // "finish_start", "start_start", "finish_finish" or "start_finish"
    int lagDays = 0;   // working days, may be negative
    friend bool operator==(const PdfDependencyReference&, const PdfDependencyReference&) = default;
};

// The draft tasks of the text, in the order printed, repeated lines dropped and links resolved
// through the outline numbers.
QList<ProgrammeTask> parseExtractedText(const QString& text, const QString& projectId);

// Day-first numeric dates (03/04/25 is 3 April 2025) and dates with month names (3 Mar 2025);
// two-digit years below 70 are this century's. None for dates that do not exist.
std::optional<QDate> parseDate(const QString& text);
std::optional<QDate> safeDate(int year, int month, int day);

// The duration that ends the text together with the start date's weekday, if any.
std::optional<PdfDuration> durationInfo(const QString& text);

// The activity name of a line's text before its dates: no duration, percentage, outline number or
// activity code.
QString cleanDescription(const QString& text);

bool looksLikeActivityName(const QString& text);
// A section heading such as "Construction Phase" or "Fit Out Works".
bool looksLikeSummaryRow(const QString& name);
QString inferTrade(const QString& name, bool isMilestone, const std::optional<QString>& section);
bool containsAny(const QString& text, const QStringList& keywords);

QList<PdfDependencyReference> dependencyReferences(const QString& line);
ProgrammeTask withDependencies(const ProgrammeTask& task, const QList<ProgrammeTaskDependency>& dependencies);

} // namespace corvane::programme::pdf_import
