#pragma once

#include "features/labour/presentation/commercial_labour_weekly_plan/commercial_labour_plan_figures.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace corvane::labour {

// A one-line text that shrinks its font to fit its width instead of wrapping or cutting.
class CommercialPlanFitText : public QLabel {
    Q_OBJECT
public:
    CommercialPlanFitText(const QString& text, double pixelSize, QFont::Weight weight, const QColor& colour,
                          QWidget* parent = nullptr);
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

// One role's week: the six lines of its figures; a click anywhere opens the week.
class CommercialPlanWeekCell : public QFrame {
    Q_OBJECT
public:
    CommercialPlanWeekCell(const CommercialPlanCell& cell, double scale, std::function<void()> open, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_open;
};

struct CommercialLabourWeeklyPlanActions {
    std::function<void(const QString& roleId, const QDate& week)> editWeek;
    std::function<void(const QString& roleId)> editRates;
    std::function<void()> addRole;
};

// The commercial weekly plan of one statement: a frozen column of labour types and their budget
// rates beside the weeks (204 px each, scrolling sideways), each cell the week's allowance, its
// bookings and its cost status, and the baseline total of the week under them. Built from the
// model as it is; the page builds it again after every change.
class CommercialLabourWeeklyPlan : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrozenWidth = 280;
    static constexpr int kWeekWidth = 204;
    static constexpr int kRoleRowHeight = 164;
    static constexpr int kEdgeRowHeight = 64;

    using Actions = CommercialLabourWeeklyPlanActions;

    CommercialLabourWeeklyPlan(const ProjectLabourModel& model, const QString& statementId,
                               const std::vector<QDate>& weeks,
                               const QList<team_sheet::TeamSheetAssignment>& assignments, Actions actions,
                               QWidget* parent = nullptr);

    const CommercialLabourPlanFigures& figures() const { return m_figures; }
    // The user's text scale, kept between 1 and 2.
    static double rowScale();

private:
    QWidget* frozenColumn(double scale);
    QWidget* weekArea(double scale);

    CommercialLabourPlanFigures m_figures;
    Actions m_actions;
};

} // namespace corvane::labour
