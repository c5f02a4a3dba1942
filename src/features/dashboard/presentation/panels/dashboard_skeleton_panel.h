#pragma once

#include <QWidget>

namespace corvane::dashboard {

// One still placeholder box of the dashboard's loading state: two bars at the top left and, in a
// box taller than 100, a block filling the rest.
class DashboardSkeletonPanel : public QWidget {
    Q_OBJECT

public:
    explicit DashboardSkeletonPanel(int height, QWidget* parent = nullptr);

    int panelHeight() const { return m_height; }
    void setPanelHeight(int height);
    bool hasBlock() const { return m_height > 100; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_height;
};

} // namespace corvane::dashboard
