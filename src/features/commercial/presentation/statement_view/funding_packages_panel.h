/*
 * Declares a collapsible panel of cards, one for each funding package, that reports presses
 * through callbacks instead of acting on them. The panel is given its operations once, at
 * construction, and receives fresh data through update. Each card holds its own figures and two
 * callbacks, one for selecting and one for editing.
 */
#pragma once

#include "features/commercial/presentation/statement_view/statement_view_model.h"

#include <QFrame>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace corvane::commercial {

// One funding package's card: authorised, net invoiced and agreed outstanding; pressing it
// selects the package (the combined card selects none).
class WorkPackageStatusCard : public QFrame {
    Q_OBJECT

public:
    // The two callbacks are fixed for the card's lifetime; setFigures changes just what is
    // displayed.
    WorkPackageStatusCard(std::function<void()> onSelect, std::function<void()> onEdit, QWidget* parent = nullptr);
    void setFigures(const WorkPackageCardFigures& figures);
    const WorkPackageCardFigures& figures() const { return m_figures; }
    QPushButton* editButton() const { return m_edit; }
    QLabel* figureValue(const QString& label) const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onSelect;
    // Held by value, so the reference from figures() stays valid as long as the card does.
    WorkPackageCardFigures m_figures;
    QLabel* m_dot;
    QLabel* m_name;
    QPushButton* m_edit;
    std::vector<std::pair<QString, QLabel*>> m_values;
};

// The collapsible panel of the document's funding packages, collapsed when first shown.
class FundingPackagesPanel : public QWidget {
    Q_OBJECT

public:
    struct Operations {
        // An empty optional stands for the combined card, which selects no single package.
        std::function<void(std::optional<QString>)> selectStatement;
        std::function<void()> addFinancialStatement;
        std::function<void(const ProjectFinancialStatement&)> editFinancialStatement;
    };

    explicit FundingPackagesPanel(Operations operations, QWidget* parent = nullptr);
    void update(const StatementViewModel& model, const CommercialStatement& statement);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QPushButton* toggleButton() const { return m_toggle; }
    QPushButton* addButton() const { return m_add; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    const std::vector<WorkPackageStatusCard*>& cards() const { return m_cards; }

private:
    Operations m_operations;
    QPushButton* m_toggle;
    QPushButton* m_add;
    QLabel* m_subtitle;
    QWidget* m_body;
    QWidget* m_cardArea;
    std::vector<WorkPackageStatusCard*> m_cards;
    // Shared ownership keeps these statements alive for as long as the panel lists them.
    std::vector<std::shared_ptr<ProjectFinancialStatement>> m_statements;
};

} // namespace corvane::commercial
