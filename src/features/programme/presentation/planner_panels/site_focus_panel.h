#pragma once

#include "features/programme/domain/planner_item.h"
#include "features/programme/presentation/planner_panels/planner_status_texts.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace corvane::programme {

struct SiteFocusPanelInputs {
    QDate today;
    QList<PlannerItem> rows; // every row of the programme, unfiltered
    PlannedProgressFunction plannedProgress;
};

// "Past due", "Live now" and "Next 7 days" side by side: each column's count and its first three
// rows with their actual and planned progress. Read-only.
class SiteFocusPanel : public QWidget {
    Q_OBJECT

public:
    explicit SiteFocusPanel(QWidget* parent = nullptr);

    void setInputs(const SiteFocusPanelInputs& inputs);

private:
    QHBoxLayout* m_columns;
};

} // namespace corvane::programme
