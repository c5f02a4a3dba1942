#pragma once

// The header cell and the project-status band of every dashboard breakdown table.

#include "features/projects/domain/project_status.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace corvane::dashboard {

// One column's header text: black, 11 points, weight 900, one line cut with an ellipsis.
QWidget* breakdownHeaderCell(const QString& text, QWidget* parent = nullptr);

// The band opening one status group: the status colour at 8 % behind an 8-pixel dot in the colour,
// the status label and "1 project" / "n projects". Named "breakdownStatusHeader".
class BreakdownStatusHeader : public QWidget {
    Q_OBJECT

public:
    BreakdownStatusHeader(projects::ProjectStatus status, int count, QWidget* parent = nullptr);

    projects::ProjectStatus status() const { return m_status; }
    QString label() const;
    QString countText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    projects::ProjectStatus m_status;
    QLabel* m_label = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace corvane::dashboard
