#pragma once

#include "features/dashboard/domain/feature_breakdown/project_controls_cards.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace corvane::dashboard {

class RowText;

// One Project Controls card: its title icon, title and chevron, the headline and caption in a
// box tinted with the accent, and four dotted detail lines, all in the card's own accent. The
// whole card is one tap target. Named "featureSummaryCard-<kind>".
class FeatureSummaryCard : public QWidget {
    Q_OBJECT

public:
    FeatureSummaryCard(ProjectControlsCard card, const QString& glyph, const QColor& accent, std::function<void()> onTap,
                       QWidget* parent = nullptr);

    const ProjectControlsCard& card() const { return m_card; }
    QColor accent() const { return m_accent; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColours();

    ProjectControlsCard m_card;
    QColor m_accent;
    std::function<void()> m_onTap;
    QList<RowText*> m_titleTexts;
    QList<RowText*> m_bodyTexts;
    QLabel* m_chevron = nullptr;
};

} // namespace corvane::dashboard
