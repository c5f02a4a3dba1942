#include "features/programme/presentation/planner_dialogs/split_bars_controller.h"

#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/domain/planner_working_days.h"

#include <algorithm>

namespace corvane::programme {

namespace {

// A typed duration as a number; none unless it is all digits.
std::optional<int> typedDuration(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    return value;
}

} // namespace

SplitBarsController::SplitBarsController(const PlannerItem& row, PlannerCalendarSettings calendar)
    : m_calendar(std::move(calendar)), m_rowWasSplit(!row.segments().isEmpty()) {
    for (const TaskSegment& segment : row.segments()) {
        m_bars.append({segment.startDate, segment.endDate, {}, segment.label});
    }
    if (m_bars.isEmpty()) {
        m_bars.append({row.startDate(), row.endDate(), {}, {}});
    }
    for (SplitBarDraft& bar : m_bars) {
        bar.durationText = QString::number(durationOf(bar));
    }
}

QDate SplitBarsController::workingStart(const QDate& date) const {
    return nextWorkingDate(date, m_calendar.workingWeekDays, m_calendar.extraWorkingDates, m_calendar.workBankHolidays,
                           m_calendar.nonWorkingDates);
}

QDate SplitBarsController::finishFor(const QDate& start, int duration) const {
    return finishFromDuration(workingStart(start), duration, m_calendar.workingWeekDays, m_calendar.extraWorkingDates,
                              m_calendar.nonWorkingDates, m_calendar.workBankHolidays);
}

int SplitBarsController::durationOf(const SplitBarDraft& bar) const {
    return workingDurationBetween(bar.start, bar.finish, m_calendar.workingWeekDays, m_calendar.extraWorkingDates,
                                  m_calendar.nonWorkingDates, m_calendar.workBankHolidays);
}

void SplitBarsController::setStart(int index, const QDate& picked) {
    SplitBarDraft& bar = m_bars[index];
    const int duration = durationOf(bar);
    bar.start = workingStart(picked);
    bar.finish = finishFor(bar.start, duration);
    bar.durationText = QString::number(duration);
}

void SplitBarsController::setFinish(int index, const QDate& picked) {
    SplitBarDraft& bar = m_bars[index];
    bar.finish = picked;
    bar.durationText = QString::number(durationOf(bar));
}

void SplitBarsController::setDurationText(int index, const QString& text) {
    SplitBarDraft& bar = m_bars[index];
    bar.durationText = text;
    if (const std::optional<int> days = typedDuration(text); days && *days > 0) {
        bar.finish = finishFor(bar.start, *days);
    }
}

void SplitBarsController::setLabel(int index, const QString& text) {
    m_bars[index].label = text.left(80);
}

void SplitBarsController::addBar() {
    const SplitBarDraft& last = m_bars.last();
    const int duration = durationOf(last);
    SplitBarDraft next;
    next.start = workingStart(last.finish.addDays(1));
    next.finish = finishFor(next.start, duration);
    next.durationText = QString::number(duration);
    m_bars.append(next);
}

void SplitBarsController::removeBar(int index) {
    if (m_bars.size() >= 2 && index >= 0 && index < m_bars.size()) {
        m_bars.removeAt(index);
    }
}

void SplitBarsController::sortByDate() {
    std::stable_sort(m_bars.begin(), m_bars.end(),
                     [](const SplitBarDraft& a, const SplitBarDraft& b) { return a.start < b.start; });
}

std::optional<QString> SplitBarsController::validation() const {
    for (int index = 0; index < m_bars.size(); ++index) {
        const SplitBarDraft& bar = m_bars.at(index);
        const QString number = QString::number(index + 1);
        const std::optional<int> days = typedDuration(bar.durationText);
        if (!days || *days < 1 || *days > 999) {
            return QStringLiteral("Enter a duration from 1 to 999 working days for Bar ") + number + QStringLiteral(".");
        }
        if (bar.finish < bar.start) {
            return QStringLiteral("Bar ") + number + QStringLiteral(" must finish on or after its start date.");
        }
        if (index > 0 && bar.start <= m_bars.at(index - 1).finish) {
            return QStringLiteral("Bar ") + number + QStringLiteral(" overlaps Bar ") + QString::number(index) +
                   QStringLiteral(". Change its dates or use Sort by date.");
        }
    }
    return std::nullopt;
}

SplitTaskResult SplitBarsController::savedBars() const {
    SplitTaskResult result;
    for (const SplitBarDraft& bar : m_bars) {
        result.segments.append({bar.start, bar.finish, bar.label.trimmed()});
    }
    return result;
}

QString SplitBarsController::previewHeading() const {
    int total = 0;
    for (const SplitBarDraft& bar : m_bars) {
        total += durationOf(bar);
    }
    return QString::number(m_bars.size()) + (m_bars.size() == 1 ? QStringLiteral(" bar") : QStringLiteral(" bars")) +
           QStringLiteral(" \u00B7 ") + QString::number(total) +
           (total == 1 ? QStringLiteral(" working day") : QStringLiteral(" working days"));
}

namespace {

std::pair<QDate, QDate> windowOf(const QList<SplitBarDraft>& bars) {
    QDate first = bars.first().start;
    QDate last = bars.first().finish;
    for (const SplitBarDraft& bar : bars) {
        first = std::min(first, bar.start);
        last = std::max(last, bar.finish);
    }
    return {first, last};
}

} // namespace

QString SplitBarsController::previewRange() const {
    const auto [first, last] = windowOf(m_bars);
    return plannerHeaderDateText(first) + QStringLiteral(" \u2013 ") + plannerHeaderDateText(last);
}

QList<SplitBarBlock> SplitBarsController::previewBlocks(int stripWidth) const {
    const auto [first, last] = windowOf(m_bars);
    const double span = std::max<qint64>(1, first.daysTo(last) + 1);
    QList<SplitBarBlock> blocks;
    for (int index = 0; index < m_bars.size(); ++index) {
        const SplitBarDraft& bar = m_bars.at(index);
        SplitBarBlock block;
        block.left = std::clamp(int(first.daysTo(bar.start) / span * stripWidth), 0, std::max(0, stripWidth - 4));
        block.width = std::max(4, int((bar.start.daysTo(bar.finish) + 1) / span * stripWidth));
        block.tooltip = QStringLiteral("Bar %1: ").arg(index + 1) + plannerDateText(bar.start) + QStringLiteral(" \u2013 ") +
                        plannerDateText(bar.finish);
        blocks.append(block);
    }
    return blocks;
}

} // namespace corvane::programme
