// Structure edits of the planner page State: adding summaries and rows, deleting, moving rows by
// position and sorting the rows by date.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/planner_summary_rows.h"
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/trade_style.h"

#include <QHash>

#include <algorithm>

namespace corvane::programme {

namespace {

// Returns -1 when no row has the id; callers test for that before using the index.
qsizetype structureIndexOfId(const QList<PlannerItem>& rows, int id) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).id() == id) {
            return i;
        }
    }
    return -1;
}

std::optional<PlannerItem> structureSectionWithId(const QList<PlannerItem>& sections, int id) {
    const qsizetype index = structureIndexOfId(sections, id);
    return index < 0 ? std::nullopt : std::optional<PlannerItem>(sections.at(index));
}

// Earlier start, then shorter working duration, then lower order: <0, 0 or >0.
int compareRowsForDateSort(const PlannerItem& a, const PlannerItem& b,
                           const PlannerCalendarSettings& settings) {
    if (a.startDate() != b.startDate()) {
        return a.startDate() < b.startDate() ? -1 : 1;
    }
    // Counted just for rows that start on the same day. Of two rows starting on one Monday, one of
    // 2 working days comes before one of 5.
    const auto duration = [&](const PlannerItem& row) {
        return programmeDurationFor(row, settings.workingWeekDays, settings.extraWorkingDates,
                                    settings.nonWorkingDates, settings.workBankHolidays);
    };
    const int durationA = duration(a);
    const int durationB = duration(b);
    if (durationA != durationB) {
        return durationA < durationB ? -1 : 1;
    }
    return a.order() == b.order() ? 0 : (a.order() < b.order() ? -1 : 1);
}

} // namespace

// Adds an empty summary after the last row, placed on the latest finish in the programme. Rows
// ending on 3 and 10 May put it on 10 May, as both start and end.
void ProgrammePlannerPageState::addSection() {
    const int id = m_document.nextId;
    ++m_document.nextId;
    const int order = nextOrder();
    QDate start;
    for (const PlannerItem& row : m_document.tasks) {
        // A default QDate is invalid, so the first row always sets the value. If it is still
        // invalid after the loop there were no rows, and the programme start is used.
        if (!start.isValid() || row.endDate() > start) {
            start = row.endDate();
        }
    }
    if (!start.isValid()) {
        start = programmeStartDate();
    }
    const QList<quint32>& palette = summaryPastelPalette();
    PlannerItem::Fields fields;
    fields.id = id;
    fields.trade = QStringLiteral("Summary");
    fields.type = ItemType::section;
    fields.startDate = start;
    fields.endDate = start;
    fields.order = order;
    // Colours repeat once the palette runs out: with 6 colours and 7 existing summaries, the new
    // one gets index 1.
    fields.color = palette.at(sections().size() % palette.size());
    const PlannerItem summary(fields);
    recordChange([&] {
        m_selectedItemId = id;
        m_document.selectedSummaryId = id;
        m_document.tasks.append(summary);
    });
}

// Picks the selected summary, or the first one if the selection is empty or names a summary that
// no longer exists, and adds below its last row. Without summaries, all ordinary rows are
// candidates.
void ProgrammePlannerPageState::addTask() {
    const QList<PlannerItem> summaries = sections();
    std::optional<PlannerItem> summary;
    if (m_document.selectedSummaryId) {
        summary = structureSectionWithId(summaries, *m_document.selectedSummaryId);
    }
    if (!summary && !summaries.isEmpty()) {
        summary = summaries.first();
    }
    QList<PlannerItem> candidates;
    for (const PlannerItem& row : m_document.tasks) {
        if (row.type() != ItemType::section && (!summary || row.sectionId() == summary->id())) {
            candidates.append(row);
        }
    }
    // Position is held in the order field, as new rows are appended to the list wherever they
    // belong, so the last candidate is known only after sorting.
    sortByOrder(candidates);
    // A summary without rows is passed itself, which addTaskBelow treats as adding inside it.
    addTaskBelow(candidates.isEmpty() ? summary : std::optional<PlannerItem>(candidates.last()));
}

// A summary row is its own answer. Otherwise the row's summary is used, then the selected one,
// then the first. An id that matches no summary gives an empty result, not the first summary, and
// the new task is then loose.
std::optional<PlannerItem>
ProgrammePlannerPageState::sectionForNewTask(const std::optional<PlannerItem>& row) const {
    if (row && row->type() == ItemType::section) {
        return row;
    }
    const QList<PlannerItem> summaries = sections();
    std::optional<int> id = row ? row->sectionId() : std::nullopt;
    if (!id) {
        id = m_document.selectedSummaryId;
    }
    if (!id) {
        return summaries.isEmpty() ? std::nullopt : std::optional<PlannerItem>(summaries.first());
    }
    return structureSectionWithId(summaries, *id);
}

// Below an ordinary row, the task starts on the next working day after that row's finish: a Friday
// finish gives Monday in a Monday to Friday week without holidays. Otherwise it starts with the
// summary, or on the start-on-site date if there is none, moved on to a working day if needed.
QDate ProgrammePlannerPageState::newTaskStartDate(const std::optional<PlannerItem>& row,
                                                  const std::optional<PlannerItem>& summary) const {
    const PlannerCalendarSettings settings = calendar();
    if (!row || row->type() == ItemType::section) {
        const QDate from = summary ? summary->startDate() : startOnSiteDate();
        return nextWorkingDate(from, settings.workingWeekDays, settings.extraWorkingDates,
                               settings.workBankHolidays, settings.nonWorkingDates);
    }
    return shiftWorkingDate(row->endDate(), 1, settings.workingWeekDays, settings.extraWorkingDates,
                            settings.nonWorkingDates, settings.workBankHolidays);
}

// Below a summary row the task goes to the end of that summary. Below an ordinary row of the same
// summary it goes directly underneath: order 4 gives 5, and addTaskBelow moves the row that held 5
// to 6. A row of another summary is no guide, so the end of the chosen summary is used.
int ProgrammePlannerPageState::insertOrderForNewTask(const std::optional<PlannerItem>& row,
                                                     const std::optional<PlannerItem>& summary) const {
    if (row && summary && row->type() == ItemType::section && row->id() == summary->id()) {
        return nextOrderWithinSummary(summary->id());
    }
    if (row && (!summary || row->sectionId() == summary->id())) {
        return row->order() + 1;
    }
    return summary ? nextOrderWithinSummary(summary->id()) : nextOrder();
}

// One above the highest order in use; gaps are not filled, so orders 0, 3 and 7 give 8.
int ProgrammePlannerPageState::nextOrder() const {
    if (m_document.tasks.isEmpty()) {
        return 0;
    }
    int highest = m_document.tasks.first().order();
    for (const PlannerItem& row : m_document.tasks) {
        highest = std::max(highest, row.order());
    }
    return highest + 1;
}

int ProgrammePlannerPageState::nextOrderWithinSummary(int summaryId) const {
    std::optional<int> highest;
    for (const PlannerItem& row : m_document.tasks) {
        // The summary's own order counts too, so an empty summary gives the place right below it.
        // A summary at 4 with members at 5 and 6 gives 7. If nothing matches, the end of the
        // programme is used.
        if (row.id() == summaryId || row.sectionId() == summaryId) {
            highest = std::max(highest.value_or(row.order()), row.order());
        }
    }
    return highest ? *highest + 1 : nextOrder();
}

// Opens a gap at the given order: 4, 5, 6 shifted from 5 become 4, 6, 7. Changes the document
// directly, so it belongs inside a recordChange.
void ProgrammePlannerPageState::shiftOrdersFrom(int order) {
    for (PlannerItem& row : m_document.tasks) {
        if (row.order() >= order) {
            row = row.copyWith({.order = row.order() + 1});
        }
    }
}

// Works out trade, start and order from the document as it stands, then inserts the task in one
// change. The task starts and ends on the same day.
void ProgrammePlannerPageState::addTaskBelow(const std::optional<PlannerItem>& row) {
    const std::optional<PlannerItem> summary = sectionForNewTask(row);
    const QList<TradeStyle>& trades = m_document.trades;
    const QString tradeName = m_document.selectedTrade == kAllTrades && !trades.isEmpty()
                                  ? trades.first().name
                                  : m_document.selectedTrade;
    // The key is never empty once a page holds it; a bare default style keeps an empty one safe.
    TradeStyle style = trades.isEmpty() ? TradeStyle{} : trades.first();
    // If the selected trade is not in the key, the first trade set above stays in use.
    for (const TradeStyle& candidate : trades) {
        if (candidate.name == tradeName) {
            style = candidate;
            break;
        }
    }
    const QDate start = newTaskStartDate(row, summary);
    const int order = insertOrderForNewTask(row, summary);
    const int id = m_document.nextId;
    ++m_document.nextId;

    PlannerItem::Fields fields;
    fields.id = id;
    fields.trade = style.name;
    fields.type = ItemType::task;
    fields.startDate = start;
    fields.endDate = start;
    fields.order = order;
    fields.color = style.color;
    fields.pattern = style.pattern;
    fields.sectionId = summary ? std::optional<int>(summary->id()) : std::nullopt;
    const PlannerItem added(fields);
    recordChange([&] {
        m_selectedItemId = id;
        if (summary) {
            m_document.selectedSummaryId = summary->id();
        }
        // Has to come before the append, or the new row would be shifted along with the others and
        // miss the gap.
        shiftOrdersFrom(order);
        m_document.tasks.append(added);
    });
}

// Removing a task also removes the links that name it as predecessor. Removing a summary keeps its
// rows, which become loose.
void ProgrammePlannerPageState::deleteTask(const PlannerItem& row) {
    // Copied first because row may refer to an element of the list edited below, and would no
    // longer be valid after removeAt.
    const int id = row.id();
    recordChange([&] {
        QList<PlannerItem>& rows = m_document.tasks;
        const qsizetype index = structureIndexOfId(rows, id);
        if (index < 0) {
            return;
        }
        const bool summary = rows.at(index).type() == ItemType::section;
        rows.removeAt(index);
        if (m_selectedItemId == id) {
            m_selectedItemId.reset();
        }
        if (!summary) {
            for (PlannerItem& other : rows) {
                QList<TaskDependency> links = other.dependencies();
                const qsizetype removed =
                    links.removeIf([id](const TaskDependency& link) { return link.predecessorId == id; });
                if (removed > 0) {
                    other = other.copyWith({.dependencies = links});
                }
            }
            return;
        }
        m_document.collapsedSummaryIds.remove(id);
        for (PlannerItem& member : rows) {
            if (member.sectionId() == id) {
                // The empty value is passed explicitly to clear the field; leaving it out of
                // copyWith would keep the old summary id.
                member = member.copyWith({.sectionId = std::optional<int>()});
            }
        }
        if (m_document.selectedSummaryId == id) {
            // The summary has already left the list, so the selection cannot fall back on the row
            // just deleted.
            const QList<PlannerItem> remaining = sections();
            m_document.selectedSummaryId =
                remaining.isEmpty() ? std::nullopt : std::optional<int>(remaining.first().id());
        }
        if (m_document.selectedSummaryFilterId == id) {
            m_document.selectedSummaryFilterId.reset();
        }
    });
}

// Finds the target among the visible rows, but moves the row within the full list, so that rows
// hidden by a collapsed summary keep their place. The stored rows are then renumbered from that
// list.
void ProgrammePlannerPageState::moveRowBy(const PlannerItem& row, int delta) {
    if (delta == 0) {
        return;
    }
    // Delta counts visible rows. With a filter on, the row would jump past hidden ones, so both
    // filters have to be cleared first.
    if (activeTradeFilter() != kAllTrades) {
        showMessage(QStringLiteral("Clear the trade filter before moving rows."));
        return;
    }
    if (m_document.selectedSummaryFilterId) {
        showMessage(QStringLiteral("Clear the section filter before moving rows between summaries."));
        return;
    }
    const QList<PlannerItem> visible = visibleItems();
    const qsizetype from = structureIndexOfId(visible, row.id());
    if (from < 0) {
        return;
    }
    // Too large a step stops at the edge: from index 3 of 5 rows, a delta of 4 gives index 4. A
    // row already at the edge ends up where it was, and nothing is recorded.
    const qsizetype to = std::clamp<qsizetype>(from + delta, 0, visible.size() - 1);
    if (to == from) {
        return;
    }
    const PlannerItem& target = visible.at(to);
    const bool movingUp = to < from;

    // The display order holds roll-up copies of the summaries; only ids are taken from it.
    QList<PlannerItem> full = filteredProgrammeItems(false);
    const bool movingSummary = row.type() == ItemType::section;
    QList<PlannerItem> block;
    // Lifts out the row, or a summary together with its members. The index advances only past rows
    // that stay, because removeAt slides the next row into the same position.
    for (qsizetype i = 0; i < full.size();) {
        const PlannerItem& candidate = full.at(i);
        const bool inBlock =
            candidate.id() == row.id() || (movingSummary && candidate.sectionId() == row.id());
        if (inBlock) {
            block.append(candidate);
            full.removeAt(i);
        } else {
            ++i;
        }
    }
    if (block.isEmpty()) {
        return;
    }

    // Places are looked up after the block has been taken out, so they need no correction. Moving
    // B down by 2 in A, B, C, D leaves A, C, D; D is at index 2, the insert goes to 3, and the
    // result is A, C, D, B.
    qsizetype insertAt = 0;
    if (movingSummary) {
        const std::optional<int> targetSummary =
            target.type() == ItemType::section ? std::optional<int>(target.id()) : target.sectionId();
        // The target is one of the summary's own rows, which travel with it, so it gives no new
        // place.
        if (targetSummary == row.id()) {
            return;
        }
        const qsizetype summaryIndex = targetSummary ? structureIndexOfId(full, *targetSummary) : -1;
        // The target belongs to no listed summary, so the block goes to the very top or the very
        // end.
        if (summaryIndex < 0) {
            insertAt = movingUp ? 0 : full.size();
        } else if (movingUp) {
            insertAt = summaryIndex;
        } else {
            // Steps over the target summary's members, so the moved block does not land between a
            // summary and its rows. A summary at index 4 with 2 members gives 7.
            insertAt = summaryIndex + 1;
            while (insertAt < full.size() && full.at(insertAt).sectionId() == targetSummary) {
                ++insertAt;
            }
        }
    } else {
        const qsizetype targetIndex = structureIndexOfId(full, target.id());
        if (targetIndex < 0) {
            insertAt = movingUp ? 0 : full.size();
        } else {
            insertAt = targetIndex + (movingUp ? 0 : 1);
        }
    }
    insertAt = std::clamp<qsizetype>(insertAt, 0, full.size());
    for (qsizetype i = 0; i < block.size(); ++i) {
        full.insert(insertAt + i, block.at(i));
    }
    std::optional<int> newSummary;
    // Searches upwards from the moved row itself, so a moved summary finds itself and a task finds
    // the summary it now sits under. Above the first summary the result stays empty.
    for (qsizetype i = insertAt; i >= 0; --i) {
        if (full.at(i).type() == ItemType::section) {
            newSummary = full.at(i).id();
            break;
        }
    }

    // Every listed row takes its place as its order and the summary above it as its own.
    QHash<int, std::pair<int, std::optional<int>>> placeById;
    // Listing S1, a, b, S2, c gives orders 0 to 4, with a and b under S1 and c under S2. Rows
    // before the first summary become loose.
    std::optional<int> currentSummary;
    int counter = 0;
    for (const PlannerItem& listed : full) {
        if (listed.type() == ItemType::section) {
            placeById.insert(listed.id(), {counter, std::nullopt});
            currentSummary = listed.id();
        } else {
            placeById.insert(listed.id(), {counter, currentSummary});
        }
        ++counter;
    }
    recordChange([&] {
        m_selectedItemId = row.id();
        for (PlannerItem& stored : m_document.tasks) {
            // Matched by id so that just order and summary change in the stored rows; rows that
            // were not listed keep both.
            const auto place = placeById.constFind(stored.id());
            if (place == placeById.constEnd()) {
                continue;
            }
            if (stored.type() == ItemType::section) {
                stored = stored.copyWith({.order = place->first});
            } else {
                stored = stored.copyWith({.order = place->first, .sectionId = place->second});
            }
        }
        // Opens the summary the row landed in; if it stayed collapsed, the moved row would vanish
        // from view.
        if (newSummary) {
            m_document.collapsedSummaryIds.remove(*newSummary);
            m_document.selectedSummaryId = newSummary;
        }
    });
}

int ProgrammePlannerPageState::compareProgrammeItems(const PlannerItem& a, const PlannerItem& b) const {
    return compareRowsForDateSort(a, b, calendar());
}

// Sorts rows within their summary. Summaries keep their sequence, even if a later one starts
// earlier, and loose rows follow after the last summary.
void ProgrammePlannerPageState::sortProgrammeByDate() {
    const PlannerCalendarSettings settings = calendar();
    const auto sortedByDate = [&settings](QList<PlannerItem> rows) {
        // A stable sort, so rows equal in start, duration and order keep the sequence they had in
        // the list.
        std::stable_sort(rows.begin(), rows.end(), [&settings](const PlannerItem& a, const PlannerItem& b) {
            return compareRowsForDateSort(a, b, settings) < 0;
        });
        return rows;
    };
    recordChange([&] {
        const QList<PlannerItem> summaries = sections();
        QSet<int> summaryIds;
        for (const PlannerItem& summary : summaries) {
            summaryIds.insert(summary.id());
        }
        QHash<int, QList<PlannerItem>> membersBySummary;
        QList<PlannerItem> loose;
        for (const PlannerItem& row : m_document.tasks) {
            if (row.type() == ItemType::section) {
                continue;
            }
            if (row.sectionId()) {
                membersBySummary[*row.sectionId()].append(row);
            } else if (!summaryIds.contains(row.id())) {
                loose.append(row);
            }
        }
        QHash<int, int> orderById;
        // One counter runs through all groups, so orders stay unique among the numbered rows. S1
        // with members starting on 9 and 2 May, then S2 and a loose row, gives S1 0, 2 May 1, 9
        // May 2, S2 3 and the loose row 4.
        int next = 0;
        for (const PlannerItem& summary : summaries) {
            orderById.insert(summary.id(), next++);
            for (const PlannerItem& member : sortedByDate(membersBySummary.value(summary.id()))) {
                orderById.insert(member.id(), next++);
            }
        }
        for (const PlannerItem& row : sortedByDate(loose)) {
            orderById.insert(row.id(), next++);
        }
        for (PlannerItem& row : m_document.tasks) {
            const auto order = orderById.constFind(row.id());
            // Rows already in place are not copied, and a row without a new number keeps its
            // order.
            if (order != orderById.constEnd() && *order != row.order()) {
                row = row.copyWith({.order = *order});
            }
        }
    });
    showMessage(QStringLiteral("Programme rows sorted by start date."));
}

} // namespace corvane::programme
