#pragma once

#include "features/mobile/domain/mobile_project_hub.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

namespace corvane::mobile {

// One workflow tile: tinted in its accent colour, its icon and a chevron at the top; compact: the
// title, regular: a badge, the title and the subtitle, wide: the title at the foot (22 px roomy,
// else 19). Titles end with an ellipsis after four lines.
class MobileWorkflowCard : public QAbstractButton {
    Q_OBJECT

public:
    enum class Presentation { Compact, Regular, Wide };
    MobileWorkflowCard(MobileWorkflowAction action, Presentation presentation, bool roomy, double textScale,
                       QWidget* parent = nullptr);

    const MobileWorkflowAction& action() const { return m_action; }
    Presentation presentation() const { return m_presentation; }
    bool isRoomy() const { return m_roomy; }
    void setRoomy(bool roomy);
    // The title's pixel size as drawn (shrunk to fit for the two-line programme title).
    int titlePixelSize() const;
    QStringList titleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    MobileWorkflowAction m_action;
    Presentation m_presentation;
    bool m_roomy;
    double m_scale;
};

// The hub's workflow cards in the presentation its layout gives: compact rows of two (stretched to
// a given height when the hub asks), regular cards wrapping by the window's width, or wide columns
// by the available width.
class MobileSiteWorkflow : public QWidget {
    Q_OBJECT

public:
    struct Options {
        bool compact = false;
        bool wide = false;
        double textScale = 1;
        // Compact only: the rows share whatever height the block is given.
        bool stretch = false;
    };
    MobileSiteWorkflow(const projects::Project& project, std::function<void(MobileSiteScreen)> open, Options options,
                       QWidget* parent = nullptr);

    QList<MobileWorkflowCard*> cards() const { return m_cards; }
    MobileWorkflowCard::Presentation presentation() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();
    QList<QRect> cardRects(int width, int height) const;
    int regularWindowWidth() const;

    Options m_options;
    QList<MobileWorkflowCard*> m_cards;
};

} // namespace corvane::mobile
