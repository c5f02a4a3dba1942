#pragma once

#include "features/dashboard/domain/portfolio_panel_lists.h"
#include "features/projects/domain/project.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace corvane::dashboard {

// One filter chip: a coloured dot, then the label and the count. Painted, so the bar can scale
// it down as a whole when the chips do not fit beside the heading. Named "dashboardStatusChip".
class DashboardStatusChip : public QWidget {
    Q_OBJECT

public:
    DashboardStatusChip(QString label, int count, bool selected, std::function<void()> onTap, QColor colour,
                        QWidget* parent = nullptr);

    // "Active 3".
    QString text() const;
    bool isSelected() const { return m_selected; }
    QColor colour() const { return m_colour; }
    void setScale(double scale);
    // The chip's size at `scale`, its own or another.
    QSize sizeAt(double scale) const;
    QSize sizeHint() const override { return sizeAt(m_scale); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont chipFont(double scale) const;

    QString m_label;
    int m_count = 0;
    bool m_selected = false;
    std::function<void()> m_onTap;
    QColor m_colour;
    double m_scale = 1;
    bool m_pressed = false;
};

struct DashboardStatusFilterBarInputs {
    std::optional<PortfolioPipeline> pipeline;
    std::optional<projects::ProjectStatus> statusFilter;
    bool mayManagePreconstruction = false;
    PortfolioChipCounts counts;
    // "All projects" (none) and the status chips.
    std::function<void(std::optional<projects::ProjectStatus>)> onStatus;
    std::function<void(PortfolioPipeline)> onPipeline;
};

// The heading and the chips above the Projects panel's lists: from 860 pixels the heading at the
// left and the chips at the right within two thirds of the width, scaled down to fit; below, the
// chips wrap onto as many rows under the heading as they need, each whole in view. Named
// "dashboardStatusFilterBar".
class DashboardStatusFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit DashboardStatusFilterBar(DashboardStatusFilterBarInputs inputs, QWidget* parent = nullptr);

    QString heading() const;
    QList<DashboardStatusChip*> chips() const { return m_chips; }
    bool isWide() const { return m_wide; }
    // The scale of the chips in the wide layout (1 when they fit).
    double chipScale() const { return m_scale; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    // Places the chips at `scale` in rows no wider than `room` (one row when `room` is 0) and
    // gives the chip row their size; returns it.
    QSize placeChips(double scale, int room);
    // The size the chips take at `scale` wrapped into `room` (one row when `room` is 0).
    QSize chipsSize(double scale, int room) const;

    QLabel* m_heading = nullptr;
    QWidget* m_chipRow = nullptr;
    QList<DashboardStatusChip*> m_chips;
    bool m_wide = false;
    double m_scale = 1;
};

} // namespace corvane::dashboard
