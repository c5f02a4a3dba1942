#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

// The two-row header of a section's figures: group bands over the column labels.
namespace corvane::cvr {

// The fourteen column labels, left to right.
const QStringList& cvrColumnLabels();

class GroupHeaderCell : public QWidget {
    Q_OBJECT

public:
    GroupHeaderCell(const QString& label, int width, const QColor& tint, QWidget* parent = nullptr);
    void setCellWidth(int width);
};

// A column label; with a column guide explanation it carries an info icon and a hover text.
class HeaderCell : public QWidget {
    Q_OBJECT

public:
    HeaderCell(const QString& label, int width, QWidget* parent = nullptr);
    void setCellWidth(int width);
    bool hasInfoIcon() const { return m_info != nullptr; }

private:
    QLabel* m_info = nullptr;
};

class CvrTableHeader : public QWidget {
    Q_OBJECT

public:
    // `columnWidth` is W, the width of each figure column.
    explicit CvrTableHeader(int columnWidth, QWidget* parent = nullptr);
    void setColumnWidth(int columnWidth);

private:
    QList<GroupHeaderCell*> m_groups;
    QList<HeaderCell*> m_cells;
};

} // namespace corvane::cvr
