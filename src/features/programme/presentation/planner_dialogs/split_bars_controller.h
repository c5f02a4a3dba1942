#pragma once

// The rules of "Edit row bars": the bars being edited, their working-day lengths under the
// programme's calendar, the first problem that stops a save, and the preview strip. No window.

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::programme {

// One bar being edited; the duration is the typed text.
struct SplitBarDraft {
    QDate start;
    QDate finish;
    QString durationText;
    QString label;
};

// Where a bar's block stands in the preview strip.
struct SplitBarBlock {
    int left = 0;
    int width = 0;
    QString tooltip;
};

class SplitBarsController {
public:
    SplitBarsController(const PlannerItem& row, PlannerCalendarSettings calendar);

    const QList<SplitBarDraft>& bars() const { return m_bars; }
    // The row had bars, so "Use one continuous bar" is offered.
    bool canClearSplit() const { return m_rowWasSplit; }

    // A picked start keeps the bar's working-day length and moves the finish with it.
    void setStart(int index, const QDate& picked);
    // A picked finish stands as picked, even on a non-working day.
    void setFinish(int index, const QDate& picked);
    // A whole number above 0 moves the finish; anything else moves no date.
    void setDurationText(int index, const QString& text);
    void setLabel(int index, const QString& text);
    // A bar of the last bar's length from the first working day after it.
    void addBar();
    // Only while at least two bars are left after it.
    void removeBar(int index);
    void sortByDate();

    // The first problem, bars in list order; none when the bars can be saved.
    std::optional<QString> validation() const;
    // The bars to store, in list order, labels trimmed.
    SplitTaskResult savedBars() const;

    // "2 bars · 8 working days".
    QString previewHeading() const;
    // "2 Mar – 13 Mar".
    QString previewRange() const;
    QList<SplitBarBlock> previewBlocks(int stripWidth) const;

    int durationOf(const SplitBarDraft& bar) const;

private:
    QDate workingStart(const QDate& date) const;
    QDate finishFor(const QDate& start, int duration) const;

    PlannerCalendarSettings m_calendar;
    QList<SplitBarDraft> m_bars;
    bool m_rowWasSplit = false;
};

} // namespace corvane::programme
