#pragma once

#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_item.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace corvane::programme {

// The light blue strip under the chart's title bar while link mode is on: a link icon, the step
// the user is at, and "Cancel link mode".
class DependencyLinkModeBanner : public QWidget {
    Q_OBJECT

public:
    explicit DependencyLinkModeBanner(QWidget* parent = nullptr);

    void setLinkState(const QList<PlannerItem>& rows, const std::optional<DependencyLinkPoint>& firstPoint);
    QString instruction() const;
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void cancelDependencyLinkingRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_icon;
    QLabel* m_instruction;
    QPushButton* m_cancel;
};

} // namespace corvane::programme
