/*
 * Builds the record that a won project keeps of its tender, and formats its figures and dates for
 * display. A tender row and a baseline row are read into one record, with task rows rebuilt from
 * the captured state when the baseline has none of its own. Reading is lenient: a number of the
 * wrong kind is left out and a list entry that is not an object is skipped. Two reader functions
 * for programme and labour documents are held here and must be set before they are called.
 */
#include "features/preconstruction/domain/retained_preconstruction_record.h"

#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/record_text.h"

#include "core/text/uk_format.h"

#include <algorithm>
#include <cmath>

namespace corvane::preconstruction {
namespace {

// A number read leniently: a baseline holds copied documents, so a wrong kind is left out
// rather than failing the record.
std::optional<double> baselineNumber(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (value.is_number()) {
        const double number = value.get<double>();
        // Infinity and NaN count as missing, which keeps them out of the rounding of task
        // progress, where they have no integer result.
        if (std::isfinite(number)) {
            return number;
        }
    }
    return std::nullopt;
}

// Null stays null and a string is kept untrimmed; another kind is converted, and becomes an empty
// text when the conversion gives none.
Json taskText(const Json& value) {
    if (value.is_null()) {
        return nullptr;
    }
    if (value.is_string()) {
        return value;
    }
    return json::fromText(json::text(value).value_or(QString()));
}

// The fallback replaces only null. An empty string counts as a name or type that was given and
// stays empty.
Json taskTextOr(const Json& value, const char* fallback) {
    if (value.is_null()) {
        return fallback;
    }
    return taskText(value);
}

// Blank, unreadable and invalid dates all come back as none, which lets a caller try another
// column next.
std::optional<DateTime> localDateIn(const Json& row, const char* column) {
    const std::optional<QString> text = recordText(row, column);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parse(*text);
    if (!parsed || !parsed->isValid()) {
        return std::nullopt;
    }
    return parsed->toLocal();
}

} // namespace

// Maps the state's camelCase keys onto the snake_case columns, one row for each task that is an
// object, in the stored order. Dates and segment labels are copied as they stand, without
// checking.
Json programmeTasksFromCapturedState(const Json& state, const QString& projectId) {
    Json rows = Json::array();
    if (!state.is_object()) {
        return rows;
    }
    const Json& tasks = json::member(state, "tasks");
    if (!tasks.is_array()) {
        return rows;
    }
    for (const Json& task : tasks) {
        if (!task.is_object()) {
            continue;
        }
        Json row = Json::object();
        row["id"] = json::fromText(json::text(json::member(task, "id")).value_or(QString()));
        row["project_id"] = projectId.toStdString();
        row["task_name"] = taskTextOr(json::member(task, "name"), "Programme activity");
        row["task_type"] = taskTextOr(json::member(task, "type"), "task");
        row["trade"] = taskText(json::member(task, "trade"));
        row["start_date"] = json::member(task, "startDate");
        row["end_date"] = json::member(task, "endDate");
        row["baseline_start_date"] = json::member(task, "baselineStartDate");
        row["baseline_end_date"] = json::member(task, "baselineEndDate");
        Json segments = Json::array();
        const Json& stored = json::member(task, "segments");
        if (stored.is_array()) {
            for (const Json& segment : stored) {
                if (!segment.is_object()) {
                    continue;
                }
                segments.push_back(Json{{"start_date", json::member(segment, "startDate")},
                                        {"end_date", json::member(segment, "endDate")},
                                        {"label", json::member(segment, "label")}});
            }
        }
        row["segments"] = segments;
        const std::optional<double> actual = baselineNumber(task, "actual");
        // Progress is rounded before the status is chosen, so the two agree: 99.6 becomes 100 and
        // "complete", 0.5 becomes 1 and "in_progress", 0.4 becomes 0 and "not_started".
        const long long progress = actual ? std::llround(*actual) : 0;
        row["progress_percentage"] = progress;
        row["status"] = progress >= 100 ? "complete" : progress >= 1 ? "in_progress" : "not_started";
        const Json& critical = json::member(task, "critical");
        row["is_critical"] = critical.is_boolean() && critical.get<bool>();
        rows.push_back(std::move(row));
    }
    return rows;
}

RetainedPreconstructionRecord RetainedPreconstructionRecord::fromRows(const Json& tender, const Json& baseline) {
    RetainedPreconstructionRecord record;
    record.tenderName = recordTextOr(tender, "tender_name", QStringLiteral("Tender record"));
    record.clientName = recordTextOr(tender, "client_name", QStringLiteral("Client not recorded"));
    record.tenderValue = baselineNumber(tender, "tender_value");
    record.tenderMargin = baselineNumber(tender, "tender_margin");
    record.tenderReturnAt = recordTime(tender, "tender_return_at");
    record.leadEstimator = recordText(tender, "lead_estimator_name");

    const Json& rows = json::member(baseline, "programme_tasks");
    if (rows.is_array()) {
        for (const Json& row : rows) {
            if (row.is_object()) {
                record.programmeTasks.append(row);
            }
        }
    }
    // The captured state is used only when no row was taken above, which includes a list holding
    // nothing but non-objects. The two sources are never mixed, so a task is not taken from both.
    if (record.programmeTasks.isEmpty()) {
        const QString projectId = recordTextOr(baseline, "project_id", QString());
        for (const Json& row : programmeTasksFromCapturedState(json::member(baseline, "programme_state"), projectId)) {
            record.programmeTasks.append(row);
        }
    }
    const Json& model = json::member(baseline, "labour_model");
    if (model.is_object()) {
        record.labourModel = model;
    }
    record.capturedAt = recordTime(baseline, "captured_at");
    return record;
}

PlanningProjectDates PlanningProjectDates::fromRow(const Json& row) {
    PlanningProjectDates dates;
    if (!row.is_object()) {
        return dates;
    }
    dates.start = localDateIn(row, "project_start_date");
    dates.handover = localDateIn(row, "forecast_handover_date");
    if (!dates.handover) {
        dates.handover = localDateIn(row, "proposed_handover_date");
    }
    return dates;
}

bool canViewRetainedRecord(const permissions::WorkspaceMember& member) {
    if (member.companyRole == permissions::CompanyRole::Manager || member.isCompanyAdmin() || member.canViewCommercial) {
        return true;
    }
    const QString title = member.jobTitle.value_or(QString()).toLower();
    // The full title may sit inside a longer one, as in "Senior Quantity Surveyor", but the short
    // form must be the whole title: "QS" passes and "Assistant QS" does not.
    return title.contains(QLatin1String("quantity surveyor")) || title == QLatin1String("qs");
}

namespace {
const QString kRetainedNotRecorded = QStringLiteral("Not recorded");
}

QString retainedMoneyText(const std::optional<double>& pounds) {
    // llround has no defined result for infinity or NaN, so they are caught first. Zero is a
    // recorded value and is formatted.
    if (!pounds || !std::isfinite(*pounds)) {
        return kRetainedNotRecorded;
    }
    return QStringLiteral("GBP ") + text::formatGrouped(qint64(std::llround(*pounds)));
}

QString retainedDateText(const std::optional<QDate>& date) {
    if (!date || !date->isValid()) {
        return kRetainedNotRecorded;
    }
    return text::formatDate(*date, QStringLiteral("d MMM yyyy"));
}

QString retainedDateText(const std::optional<DateTime>& moment) {
    if (!moment || !moment->isValid()) {
        return kRetainedNotRecorded;
    }
    // The explicit optional picks the QDate overload; the local conversion comes first because
    // near midnight the UTC day can differ.
    return retainedDateText(std::optional<QDate>(moment->toLocal().date()));
}

QString retainedMarginText(const std::optional<double>& percent) {
    if (!percent || !std::isfinite(*percent)) {
        return kRetainedNotRecorded;
    }
    // The number is already a percentage and is not multiplied: 12 gives "12.0%".
    return QString::number(*percent, 'f', 1) + QLatin1Char('%');
}

QString retainedCapturedAtText(const DateTime& moment) {
    const QDateTime local = moment.toLocal().toQDateTime();
    return text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ") +
           local.time().toString(QStringLiteral("HH:mm"));
}

QList<RetainedProgrammeLine> orderedProgrammeLines(QList<RetainedProgrammeLine> lines) {
    static const QDate undated(2100, 1, 1);
    // Undated lines compare equal to each other, so the stable sort leaves them in their given
    // order, behind every start before 2100.
    std::stable_sort(lines.begin(), lines.end(), [](const RetainedProgrammeLine& a, const RetainedProgrammeLine& b) {
        return a.start.value_or(undated) < b.start.value_or(undated);
    });
    return lines;
}

namespace {
RetainedRecordReaders& readersHeld() {
    // Created on first use, so a setter running during static initialisation still finds it
    // constructed. Both functions are empty until set, and calling an empty std::function throws
    // std::bad_function_call.
    static RetainedRecordReaders readers;
    return readers;
}
} // namespace

void setRetainedRecordReaders(RetainedRecordReaders readers) { readersHeld() = std::move(readers); }

const RetainedRecordReaders& retainedRecordReaders() { return readersHeld(); }

} // namespace corvane::preconstruction
