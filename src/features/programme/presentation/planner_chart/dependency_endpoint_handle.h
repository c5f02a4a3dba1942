#pragma once

#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_item.h"

#include <QAbstractButton>

class QVariantAnimation;

namespace corvane::programme {

// A link-mode handle on one end of a bar piece: a 20 px circle with "S" or "F", white with the
// accent until it is the chosen first point, then accent with white (the look changes over
// 140 ms). objectName is its key ("dependency-handle-<id>-<piece or row>-<start|finish>").
class DependencyEndpointHandle : public QAbstractButton {
    Q_OBJECT

public:
    DependencyEndpointHandle(const PlannerItem& row, const DependencyLinkPoint& point, QWidget* parent = nullptr);

    const DependencyLinkPoint& point() const { return m_point; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);
    // 0 for the plain look, 1 for the chosen look; in between while the look changes.
    double chosenProgress() const { return m_progress; }
    QSize sizeHint() const override;

signals:
    void selectDependencyLinkPointRequested(const DependencyLinkPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DependencyLinkPoint m_point;
    bool m_chosen = false;
    double m_progress = 0;
    QVariantAnimation* m_look;
};

} // namespace corvane::programme
