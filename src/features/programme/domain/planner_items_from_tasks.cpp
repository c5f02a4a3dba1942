/*
 * Turns stored tasks into planner rows and shifts finished rows onto a new start date. The tasks
 * are sorted first, because the order in which section names then appear fixes the summary rows,
 * their ids and their colours. Ids run without a gap: the summaries take 1 to n and the other
 * tasks follow from n+1. Predecessor links are translated through a map from task id to planner
 * id, which must be complete before the first task row is built. Rebasing comes last, since it
 * reads its reference date from the finished rows.
 */
#include "features/programme/domain/planner_items_from_tasks.h"

#include "features/programme/domain/blank_programme.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_state_document.h"
#include "features/programme/domain/start_on_site_anchor.h"
#include "features/programme/domain/trade_style.h"

#include <QHash>

#include <algorithm>

namespace corvane::programme {

namespace {

// Shared by the lookup of a task's section and by the list of sections, so a task without a
// section still finds a summary row.
const QString kLooseTasksSection = QStringLiteral("Programme");

bool isSectionTask(const ProgrammeTask& task) {
    return task.taskType.trimmed().toLower() == QStringLiteral("section");
}

// The section a task that is not itself a section belongs to.
QString sectionNameOfTask(const ProgrammeTask& task) {
    // A section made only of spaces counts as missing.
    const QString section = task.summarySection.value_or(QString()).trimmed();
    return section.isEmpty() ? kLooseTasksSection : section;
}

// The name a task files under: a section its own name, any other task its section.
QString sectionKeyOfTask(const ProgrammeTask& task) {
    // A section task with a blank name gives an empty key, the one case where the key can be
    // empty; sectionNamesInOrder skips it, so no nameless summary appears.
    return isSectionTask(task) ? task.taskName.trimmed() : sectionNameOfTask(task);
}

// Tasks without a section order or a start go last.
QList<ProgrammeTask> tasksBySectionThenStart(QList<ProgrammeTask> tasks) {
    // Used for comparing only: the task keeps its unset start, and its row takes the fallback date
    // later.
    const DateTime undatedStart = DateTime::fromDate(QDate(2100, 1, 1));
    // Stability matters: tasks with equal section order and start keep their incoming order, which
    // in turn settles the ids they receive.
    std::stable_sort(tasks.begin(), tasks.end(), [&](const ProgrammeTask& a, const ProgrammeTask& b) {
        const int orderA = a.sectionOrder.value_or(9999);
        const int orderB = b.sectionOrder.value_or(9999);
        if (orderA != orderB) {
            return orderA < orderB;
        }
        return a.startDate.value_or(undatedStart) < b.startDate.value_or(undatedStart);
    });
    return tasks;
}

// Names keep the order of their first appearance and are compared exactly, so two spellings that
// differ in case make two sections. The list is empty only when the tasks are all sections with
// blank names; the default name then keeps at least one summary row.
QStringList sectionNamesInOrder(const QList<ProgrammeTask>& tasks) {
    QStringList names;
    for (const ProgrammeTask& task : tasks) {
        const QString name = sectionKeyOfTask(task);
        if (!name.isEmpty() && !names.contains(name)) {
            names.append(name);
        }
    }
    return names.isEmpty() ? QStringList{kLooseTasksSection} : names;
}

// Section tasks count towards the span under their own name, so a section dated wider than its
// tasks widens the summary.
PlannerItem summaryRowFor(const QString& name, int index, const QList<ProgrammeTask>& tasks,
                          const QDate& fallbackStart) {
    std::optional<DateTime> earliest;
    std::optional<DateTime> latest;
    for (const ProgrammeTask& task : tasks) {
        if (sectionKeyOfTask(task) != name) {
            continue;
        }
        // Start and end are sought separately and may come from different tasks: 3 to 7 March and
        // 5 to 20 March give a summary of 3 to 20 March.
        if (task.startDate && (!earliest || *task.startDate < *earliest)) {
            earliest = task.startDate;
        }
        if (task.endDate && (!latest || *task.endDate > *latest)) {
            latest = task.endDate;
        }
    }
    const QDate start = earliest ? earliest->date() : fallbackStart;
    const QList<quint32>& palette = summaryPastelPalette();
    // The id is the index plus one, and plannerItemsFromProgrammeTasks relies on that when it
    // fills its section map. Colours repeat once the palette is used up, so the palette must hold
    // at least one entry for the remainder to be defined.
    return PlannerItem({.id = index + 1,
                        .name = name,
                        .trade = QStringLiteral("Summary"),
                        .type = ItemType::section,
                        .startDate = start,
                        .endDate = latest ? latest->date() : start,
                        .actual = 0,
                        .order = index,
                        .color = palette.at(index % palette.size())});
}

// Case is ignored here, unlike in applyTradeStyle, which wants the exact name; the first match
// wins.
std::optional<TradeStyle> builtInStyleOfTrade(const QString& trade) {
    for (const TradeStyle& style : defaultTradeKey()) {
        if (style.name.compare(trade, Qt::CaseInsensitive) == 0) {
            return style;
        }
    }
    return std::nullopt;
}

// The task's links by the planner ids of its predecessors; links to unknown tasks are dropped.
QList<TaskDependency> plannerLinksOfTask(const ProgrammeTask& task, const QHash<QString, int>& plannerIds) {
    QList<ProgrammeTaskDependency> links = task.dependencies;
    // The plain predecessor ids serve only when the task has no detailed links; each then becomes
    // a link with the default type and lag of ProgrammeTaskDependency.
    if (links.isEmpty()) {
        for (const QString& predecessor : task.predecessorIds) {
            links.append(ProgrammeTaskDependency{.predecessorId = predecessor});
        }
    }
    QList<TaskDependency> converted;
    for (const ProgrammeTaskDependency& link : links) {
        // Section tasks are never entered in the map, so a link to one is dropped like a link to
        // an unknown id.
        const auto predecessor = plannerIds.constFind(link.predecessorId);
        if (predecessor == plannerIds.cend()) {
            continue;
        }
        // The bar indexes can be carried over as they are because taskRowFor keeps a task's bars
        // in their order and number.
        converted.append({.predecessorId = *predecessor,
                          .type = dependencyTypeFromName(link.type),
                          .lagDays = link.lagDays,
                          .predecessorSegmentIndex = link.predecessorSegmentIndex,
                          .successorSegmentIndex = link.successorSegmentIndex});
    }
    return converted;
}

// The caller chooses id, order and section; they must agree with the ids in `plannerIds`, or links
// would point at the wrong rows.
PlannerItem taskRowFor(const ProgrammeTask& task, int id, int order, int sectionId, const QDate& fallbackStart,
                       const QHash<QString, int>& plannerIds) {
    const QString trade = task.trade.value_or(QString()).trimmed();
    const std::optional<TradeStyle> style = builtInStyleOfTrade(trade);
    const QDate start = task.startDate ? task.startDate->date() : fallbackStart;
    // A task without an end becomes a one-day row on its start date.
    const QDate finish = task.endDate ? task.endDate->date() : start;
    const QString barPattern = task.barPattern.value_or(QString());
    const bool milestone = task.taskType.trimmed().toLower() == QStringLiteral("milestone") ||
                           trade.toLower() == QStringLiteral("milestone");
    QList<TaskSegment> segments;
    for (const ProgrammeTaskSegment& segment : task.segments) {
        segments.append({segment.startDate.date(), segment.endDate.date(), segment.label.value_or(QString())});
    }
    // A bar colour that cannot be read is treated like a missing one and falls through to the
    // trade's style, then to the unassigned colour. Baselines are filled from the task's own dates
    // here, so fitting a split row to its bars afterwards leaves them alone.
    return PlannerItem(
        {.id = id,
         .name = task.taskName,
         .trade = trade,
         .type = milestone ? ItemType::milestone : ItemType::task,
         .startDate = start,
         .endDate = finish,
         .actual = 0,
         .order = order,
         .color = colourFromHex(task.barColor).value_or(style ? style->color : kUnassignedTradeColor),
         .pattern = !barPattern.trimmed().isEmpty() ? patternFromName(barPattern)
                                                    : (style ? style->pattern : BarPattern::solid),
         .sectionId = sectionId,
         .segments = segments,
         .critical = task.isCritical,
         .baselineStartDate = task.baselineStartDate ? task.baselineStartDate->date() : start,
         .baselineEndDate = task.baselineEndDate ? task.baselineEndDate->date() : finish,
         .dependencies = plannerLinksOfTask(task, plannerIds)});
}

} // namespace

QList<PlannerItem> plannerItemsFromProgrammeTasks(const QList<ProgrammeTask>& tasks,
                                                  const std::optional<QDate>& anchor, const QDate& today) {
    const QDate fallbackStart = anchor.value_or(today);
    if (tasks.isEmpty()) {
        return blankProgrammeItems(fallbackStart);
    }
    // The list must stay alive and unmodified until the rows are built, because `activities` holds
    // pointers into it.
    const QList<ProgrammeTask> sorted = tasksBySectionThenStart(tasks);
    const QStringList sections = sectionNamesInOrder(sorted);

    QList<PlannerItem> rows;
    QHash<QString, int> sectionIds;
    for (int index = 0; index < sections.size(); ++index) {
        rows.append(normalisePlannerItemSegmentBounds(summaryRowFor(sections.at(index), index, sorted, fallbackStart)));
        sectionIds.insert(sections.at(index), index + 1);
    }

    // Every task's planner id first, so a link may point at a task placed after it.
    QList<const ProgrammeTask*> activities;
    QHash<QString, int> plannerIds;
    for (const ProgrammeTask& task : sorted) {
        if (!isSectionTask(task)) {
            activities.append(&task);
            // The task has just been appended, so the size already counts it: with 3 sections the
            // first activity gets 3 + 1 = 4, the same id the loop below computes. If two tasks
            // share an id, links go to the later one, though both get a row.
            plannerIds.insert(task.id, int(sections.size() + activities.size()));
        }
    }
    for (int index = 0; index < activities.size(); ++index) {
        const ProgrammeTask& task = *activities.at(index);
        const int id = int(sections.size()) + index + 1;
        const int order = int(sections.size()) + index;
        // The section lookup finds an entry for each activity, since sectionNamesInOrder collected
        // its names by the same rule from the same tasks.
        rows.append(normalisePlannerItemSegmentBounds(
            taskRowFor(task, id, order, sectionIds.value(sectionNameOfTask(task)), fallbackStart, plannerIds)));
    }
    if (anchor) {
        rebasePlannerItems(rows, *anchor);
    }
    return rows;
}

// With a reference of 10 March and an anchor of 17 March the rows move 7 days later; an earlier
// anchor gives a negative count and moves them back.
void rebasePlannerItems(QList<PlannerItem>& rows, const QDate& anchor) {
    // The start-on-site date, else the earliest activity start; none when every row is a summary.
    const std::optional<QDate> reference = programmeAnchorDate(rows);
    if (!reference) {
        return;
    }
    const int days = programmeCalendarDayDifference(anchor, *reference);
    if (days == 0) {
        return;
    }
    // One calendar-day offset for all dates keeps the gaps between rows and the length of each
    // bar; working days are not considered, so a weekday may land on a weekend.
    const auto moved = [days](const QDate& date) { return addProgrammeCalendarDays(date, days); };
    for (PlannerItem& row : rows) {
        // Rows are immutable, so a copy of the bars is shifted and handed to copyWith. The bars
        // have to move with the row's dates, or the two would no longer match.
        QList<TaskSegment> segments = row.segments();
        for (TaskSegment& segment : segments) {
            segment.startDate = moved(segment.startDate);
            segment.endDate = moved(segment.endDate);
        }
        row = row.copyWith({.startDate = moved(row.startDate()),
                            .endDate = moved(row.endDate()),
                            .baselineStartDate = moved(row.baselineStartDate()),
                            .baselineEndDate = moved(row.baselineEndDate()),
                            .segments = segments});
    }
}

std::optional<quint32> colourFromHex(const std::optional<QString>& text) {
    QString digits = text.value_or(QString()).trimmed();
    if (digits.startsWith(QLatin1Char('#'))) {
        digits.remove(0, 1);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    // Six digits carry no alpha, so full opacity is put in front: "#336699" becomes "FF336699" and
    // is returned as 0xFF336699.
    if (digits.size() == 6) {
        digits.prepend(QStringLiteral("FF"));
    }
    // Checking each character first means that signs, prefixes and inner spaces are refused
    // whatever the number parser accepts. Characters outside Latin-1 convert to 0 and fail the
    // test too.
    const bool allHex = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        const char ascii = c.toLatin1();
        return (ascii >= '0' && ascii <= '9') || (ascii >= 'a' && ascii <= 'f') || (ascii >= 'A' && ascii <= 'F');
    });
    bool parsed = false;
    const qulonglong value = allHex ? digits.toULongLong(&parsed, 16) : 0;
    if (!parsed) {
        return std::nullopt;
    }
    return quint32(value & 0xFFFFFFFFu);
}

} // namespace corvane::programme
