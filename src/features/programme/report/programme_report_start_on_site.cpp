/*
 * Infers the start-on-site date by trying ever wider groups of rows: those named as a start, those
 * in a construction-phase section, then all with a start date. Rows without a start are dropped
 * first, and the later steps depend on that because they read the date unchecked. Name checks
 * compare normalised text, so letter-for-letter spelling of the raw name is not what decides.
 */
#include "features/programme/report/programme_report_start_on_site.h"

#include "features/programme/domain/start_on_site_anchor.h"

#include <QSet>

#include <algorithm>

namespace corvane::reports {

using programme::ProgrammeTask;

namespace {

// Built once, on the first call, and shared by reference afterwards. The lookup is exact, so a new
// entry must be written as normaliseAnchorText returns it, and spelling variants such as
// "mobilisation" and "mobilization" each have their own.
const QSet<QString>& programmeConstructionStartPhrases() {
    static const QSet<QString> kPhrases{
        QStringLiteral("start on site"),     QStringLiteral("sos"),
        QStringLiteral("site setup"),        QStringLiteral("site set up"),
        QStringLiteral("setup site"),        QStringLiteral("site establishment"),
        QStringLiteral("site mobilisation"), QStringLiteral("site mobilization"),
        QStringLiteral("mobilisation"),      QStringLiteral("mobilization"),
        QStringLiteral("commencement"),      QStringLiteral("site commencement"),
        QStringLiteral("commence on site"),  QStringLiteral("start works"),
        QStringLiteral("works commence"),    QStringLiteral("construction start"),
        QStringLiteral("construction commencement"), QStringLiteral("take possession"),
        QStringLiteral("possession"),
    };
    return kPhrases;
}

// The row must have a start date; the optional is read without a check.
QDate programmeRowStart(const ProgrammeTask& row) {
    return row.startDate->date();
}

} // namespace

bool isProgrammeConstructionStartName(const QString& text) {
    return programmeConstructionStartPhrases().contains(programme::normaliseAnchorText(text));
}

// The planner names a construction phase the same way, so both read one list.
bool isProgrammeConstructionPhaseName(const QString& text) {
    return programme::isConstructionPhaseName(text);
}

QDate inferProgrammeStartOnSiteDate(const QList<ProgrammeTask>& rows, const DateTime& now) {
    QList<ProgrammeTask> candidates;
    for (const ProgrammeTask& row : rows) {
        // A start alone is enough here; a row without an end date still counts.
        if (row.startDate)
            candidates.append(row);
    }
    if (candidates.isEmpty())
        return now.date();

    QList<ProgrammeTask> startRows;
    QList<ProgrammeTask> phaseRows;
    // A row may enter both lists, and section rows are not excluded; the start rows win because
    // they are consulted first.
    for (const ProgrammeTask& row : candidates) {
        if (isProgrammeConstructionStartName(row.taskName))
            startRows.append(row);
        if (isProgrammeConstructionPhaseName(row.summarySection.value_or(QString())))
            phaseRows.append(row);
    }
    if (!startRows.isEmpty()) {
        const auto first = std::min_element(startRows.begin(), startRows.end(),
                                            [](const ProgrammeTask& a, const ProgrammeTask& b) {
                                                // Rows without a section order count as 9999 and so
                                                // sort behind lower orders. Order outranks date: a
                                                // row in section 2 starting 10 June beats one in
                                                // section 3 starting 1 June, so the result need not
                                                // be the earliest start.
                                                const int left = a.sectionOrder.value_or(9999);
                                                const int right = b.sectionOrder.value_or(9999);
                                                if (left != right)
                                                    return left < right;
                                                return programmeRowStart(a) < programmeRowStart(b);
                                            });
        return programmeRowStart(*first);
    }
    const auto byStart = [](const ProgrammeTask& a, const ProgrammeTask& b) {
        return programmeRowStart(a) < programmeRowStart(b);
    };
    // Within phase rows only the date counts; section order plays no part.
    if (!phaseRows.isEmpty())
        return programmeRowStart(*std::min_element(phaseRows.begin(), phaseRows.end(), byStart));
    // The early return above guarantees at least one candidate, so the iterator can be
    // dereferenced.
    return programmeRowStart(*std::min_element(candidates.begin(), candidates.end(), byStart));
}

} // namespace corvane::reports
