#pragma once

#include "features/dashboard/domain/feature_breakdown/feature_breakdown.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace corvane::dashboard {

// The header band's content: "Project", the columns' header cells at their flex, and a 28-pixel
// spacer over the rows' chevrons. Named "featureBreakdownHeader".
class FeatureBreakdownHeader : public QWidget {
    Q_OBJECT

public:
    explicit FeatureBreakdownHeader(const QList<FeatureBreakdownColumn>& columns, QWidget* parent = nullptr);
};

// One project of a breakdown: its name, one cell per column and a chevron; a tap anywhere but the
// stage button runs `onTap`. With `onChangeStage` the "Current stage" cell is a button named
// "defects-stage-<project id>" that runs it instead. Named "featureBreakdownRow-<project id>".
class FeatureBreakdownRow : public QWidget {
    Q_OBJECT

public:
    FeatureBreakdownRow(const DashboardFeatureProjectRow& row, const QList<FeatureBreakdownColumn>& columns,
                        std::function<void()> onTap, std::function<void(QWidget* row)> onChangeStage,
                        QWidget* parent = nullptr);

    QString projectId() const { return m_projectId; }
    // The cells' texts, left to right, after the name.
    QStringList cellTexts() const { return m_cellTexts; }
    QAbstractButton* stageButton() const { return m_stageButton; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_projectId;
    QStringList m_cellTexts;
    std::function<void()> m_onTap;
    QAbstractButton* m_stageButton = nullptr;
};

} // namespace corvane::dashboard
