#pragma once

#include "features/programme/presentation/planner_chart/programme_status.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"

#include <QToolButton>
#include <QWidget>

namespace corvane::programme {

// A fixed caption in a grid cell: 12 px heavy, one line cut with an ellipsis, 10 px clear.
class MutedCell : public QWidget {
    Q_OBJECT

public:
    explicit MutedCell(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// The status label on a rounded pill of its colour; shrunk to fit its cell, never grown.
class StatusPill : public QWidget {
    Q_OBJECT

public:
    explicit StatusPill(QWidget* parent = nullptr);

    void setStatus(const ProgrammeStatus& status);
    const ProgrammeStatus& status() const { return m_status; }
    // The scale the pill is drawn at in its cell: at most 1.
    double scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF naturalSize() const;

    ProgrammeStatus m_status;
};

// A compact icon button, 22 × 30 with a 15 px icon; disabled it ignores presses. The lag stepper
// of the dependency editor uses it too.
class TinyButton : public QToolButton {
    Q_OBJECT

public:
    TinyButton(RowToolIcon icon, const QColor& ink, QWidget* parent = nullptr);
};

// Progress as "actual/planned%" over a bar of both, between a minus and a plus of 5 points. A
// step is reported even when holding the value in 0..100 leaves it unchanged.
class ProgressControls : public QWidget {
    Q_OBJECT

public:
    explicit ProgressControls(QWidget* parent = nullptr);

    void setProgress(int actualPercent, int plannedPercent);
    QString text() const;
    TinyButton* minus() const { return m_minus; }
    TinyButton* plus() const { return m_plus; }

signals:
    void progressChanged(int actualPercent);

private:
    class Middle;

    TinyButton* m_minus;
    TinyButton* m_plus;
    Middle* m_middle;
    int m_actual = 0;
    int m_planned = 0;
};

} // namespace corvane::programme
