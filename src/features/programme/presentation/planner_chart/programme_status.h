#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane::programme {

// A row's progress against its plan, as its bar outline and the grid's status pill show it.
struct ProgrammeStatus {
    QString label;
    quint32 colour = 0;

    friend bool operator==(const ProgrammeStatus&, const ProgrammeStatus&) = default;
};

// "Behind" more than 5 points behind plan (any row); otherwise "Live" for a summary, "On plan"
// below 6 points ahead and "Ahead" from 6 points.
ProgrammeStatus programmeStatus(int actualPercent, int plannedPercent, bool summary);

} // namespace corvane::programme
