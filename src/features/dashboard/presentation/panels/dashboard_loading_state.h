#pragma once

#include <QWidget>

class QBoxLayout;
class QVBoxLayout;

namespace corvane::dashboard {

class DashboardSkeletonPanel;

// The dashboard's placeholder while its base data loads: skeleton panels of 84 and 260, then two
// of 210 side by side from 760 of width, or two of 180 one above the other when narrower.
// Announced to assistive technology as "Loading dashboard".
class DashboardLoadingState : public QWidget {
    Q_OBJECT

public:
    explicit DashboardLoadingState(QWidget* parent = nullptr);

    static constexpr int kSideBySideWidth = 760;

    bool isSideBySide() const { return m_sideBySide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangePair(bool sideBySide);

    QBoxLayout* m_pair;
    DashboardSkeletonPanel* m_first;
    DashboardSkeletonPanel* m_second;
    bool m_sideBySide = true;
};

} // namespace corvane::dashboard
