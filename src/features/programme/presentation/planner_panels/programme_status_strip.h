#pragma once

#include "features/programme/domain/planner_displayed_rows.h"

#include <QDate>
#include <QString>
#include <QWidget>

class QLabel;

namespace corvane {
class FlowLayout;
}

namespace corvane::programme {

struct ProgrammeStatusStripInputs {
    PlannerStatusFigures figures;
    QDate asAt;
    QString projectName;
    QString revision;
};

// The read-only line at the top of the planner: the project, "As at dd/MM/yy | revision" and
// the five status tiles. It formats what the planner computed and reacts to nothing.
class ProgrammeStatusStrip : public QWidget {
    Q_OBJECT

public:
    explicit ProgrammeStatusStrip(QWidget* parent = nullptr);

    void setInputs(const ProgrammeStatusStripInputs& inputs);

private:
    QLabel* m_projectName;
    QLabel* m_asAtLine;
    QWidget* m_tiles;
    FlowLayout* m_tileLayout;
};

} // namespace corvane::programme
