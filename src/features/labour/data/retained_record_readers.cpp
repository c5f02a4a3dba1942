/*
 * Turns captured JSON into the plain lines of the retained tender record. Each reader parses with
 * the feature's own fromJson and copies out a few values; registration hands both over as a pair.
 * A std::exception during parsing becomes an empty result instead of reaching the caller.
 */
#include "features/labour/data/retained_record_readers.h"

#include "features/labour/domain/labour_model.h"
#include "features/preconstruction/domain/retained_preconstruction_record.h"
#include "features/programme/domain/programme_task.h"

#include <exception>

namespace corvane::labour {

namespace {

std::optional<preconstruction::RetainedProgrammeLine> retainedProgrammeLine(const Json& row) {
    try {
        const programme::ProgrammeTask task = programme::ProgrammeTask::fromJson(row);
        preconstruction::RetainedProgrammeLine line;
        line.name = task.taskName;
        const QString trade = task.trade.value_or(QString()).trimmed();
        // A missing or blank trade falls back to the task type.
        line.tradeOrType = trade.isEmpty() ? task.taskType : trade;
        if (task.startDate) {
            // Converted to local time before the day is taken, since an instant near midnight can
            // fall on another date.
            line.start = task.startDate->toLocal().date();
        }
        if (task.endDate) {
            line.end = task.endDate->toLocal().date();
        }
        return line;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QList<preconstruction::RetainedLabourLine>> retainedLabourLines(const Json& document) {
    try {
        const ProjectLabourModel model = ProjectLabourModel::fromJson(document);
        QList<preconstruction::RetainedLabourLine> lines;
        for (const LabourRolePlan& role : model.roles) {
            preconstruction::RetainedLabourLine line;
            line.name = role.name;
            for (const auto& [week, plan] : role.weeks) {
                // Weeks kept in the plan with no operatives don't count: quantities 3, 0 and 2
                // give two working weeks.
                if (plan.quantity > 0) {
                    ++line.workingWeeks;
                }
            }
            line.operativeDays = role.totalOperativeDays();
            line.weekendDays = role.totalWeekendOperativeDays();
            lines.append(line);
        }
        return lines;
    } catch (const std::exception&) {
        // None means unreadable; a readable model without roles gives an empty list.
        return std::nullopt;
    }
}

} // namespace

void registerRetainedRecordReaders() {
    preconstruction::setRetainedRecordReaders({retainedProgrammeLine, retainedLabourLines});
}

} // namespace corvane::labour
