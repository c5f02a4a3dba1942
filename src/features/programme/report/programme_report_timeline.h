#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The dated headings of the programme timeline: which scale fits, its labelled spans and the
// project week labels counted from the start on site.
namespace corvane::reports {

// From finest to coarsest.
enum class ProgrammeTimelineScale { day, week, fortnight, month, quarter, year };

struct ProgrammeTimelineSegment {
    QString label;
    double left = 0;
    double width = 0;
};

// The finest scale whose spans are wide enough for `days` days over `width` points.
ProgrammeTimelineScale programmeTimelineScale(int days, double width);
// Months over day to month spans, years over quarters and years.
ProgrammeTimelineScale programmeMajorTimelineScale(ProgrammeTimelineScale minor);

// The spans of the scale over first..last, each cut to the window and labelled after the
// boundary it started from.
QList<ProgrammeTimelineSegment> programmeTimelineSegments(bool compact, const QDate& first, const QDate& last,
                                                          ProgrammeTimelineScale scale,
                                                          const QDate& startOnSite, double width);

QString programmeTimelineLabel(bool compact, const QDate& boundary, ProgrammeTimelineScale scale,
                               const QDate& startOnSite);

// Where today's line stands from the timeline's left edge; none outside the window.
std::optional<double> programmeTodayLineX(int days, const QDate& first, const QDate& today, double width);

// The Monday of the date's week.
QDate programmeWeekStart(const QDate& date);
// "W1" for the start-on-site week, "W2" after it, "W-1" before it; there is no W0.
QString programmeProjectWeekLabel(const QDate& date, const QDate& startOnSite);

} // namespace corvane::reports
