#pragma once

// One entry of a project's design revision history: what happened, when and by whom, and field
// by field what changed. Before and after stand side by side from 500 wide.

#include "core/json/json.h"

#include <QFrame>
#include <QList>

class QBoxLayout;
class QLabel;

namespace corvane::design {

class DesignHistoryCard : public QFrame {
    Q_OBJECT

public:
    static constexpr int kSideBySideWidth = 500;

    // `row`: a project_design_history row (changed_at, changed_by, previous, current).
    DesignHistoryCard(const Json& row, const QString& changerName, QWidget* parent = nullptr);

    QLabel* badge() const { return m_badge; }
    bool isSideBySide() const { return m_sideBySide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setSideBySide(bool sideBySide);

    QLabel* m_badge = nullptr;
    QList<QBoxLayout*> m_pairs;
    bool m_sideBySide = true;
};

} // namespace corvane::design
