#pragma once

#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/planner_item.h"

#include <QComboBox>
#include <QHash>
#include <QList>

#include <optional>

namespace corvane::programme {

// The grid's dense drop-down: a 34 px box, 12 px bold text, a dark menu with white entries. The
// closed control may read differently from the chosen entry (shownText). Only a choice reports:
// closing the menu without one reports nothing.
class PlannerCellSelect : public QComboBox {
    Q_OBJECT

public:
    explicit PlannerCellSelect(QWidget* parent = nullptr);

    // What the closed control reads.
    virtual QString shownText() const { return currentText(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Sets the entries and the current one without reporting a choice.
    void showEntries(const QList<std::pair<QString, int>>& entries, int currentValue);
};

// "Task", "Milestone", "Section"; a section reads "Summary" when closed.
class TypeSelect : public PlannerCellSelect {
    Q_OBJECT

public:
    explicit TypeSelect(QWidget* parent = nullptr);

    void setType(ItemType type);
    QString shownText() const override;

signals:
    void typeChosen(ItemType type);
};

// "No summary", then each summary's name; a row whose summary is gone reads "No summary".
class SectionSelect : public PlannerCellSelect {
    Q_OBJECT

public:
    explicit SectionSelect(QWidget* parent = nullptr);

    void setSections(const QList<PlannerItem>& sections, const std::optional<int>& sectionId);

signals:
    // None for "No summary".
    void sectionChosen(const std::optional<int>& sectionId);

private:
    QList<PlannerItem> m_sections;
    QHash<int, int> m_indexOfSummary;
};

// The "Link" type of a dependency: "FS", "SS", "FF", "SF" on a white menu; disabled while the
// candidate is not linked.
class DependencyTypeSelect : public QComboBox {
    Q_OBJECT

public:
    explicit DependencyTypeSelect(QWidget* parent = nullptr);

    void setType(DependencyType type, bool enabled);

signals:
    void typeChosen(DependencyType type);
};

} // namespace corvane::programme
