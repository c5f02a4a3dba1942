#pragma once

// The two tabs of the delay workspace: "Potential events" and "Formal submissions", side by side
// from 720 px of width, else stacked, 8 px apart.

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QVariantAnimation;

namespace corvane::delay_logs {

enum class EotEwnTab { Ewn, Eot };

QString eotEwnTabLabel(EotEwnTab tab);
QColor eotEwnTabColour(EotEwnTab tab);

// One tab: its icon and label on one line, its label as a tooltip after 550 ms; tinted and
// outlined in its colour when selected, the change shown over 160 ms.
class EotEwnTabButton : public QFrame {
    Q_OBJECT

public:
    static constexpr int kSelectionAnimationMs = 160;
    static constexpr int kToolTipDelayMs = 550;

    EotEwnTabButton(EotEwnTab tab, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    EotEwnTab tab() const { return m_tab; }
    bool isSelected() const { return m_selected; }
    // 0 the unselected look, 1 the selected one; between while the change runs.
    double selectionLook() const { return m_look; }
    // The label as shown, cut with an ellipsis when the tab is too narrow.
    QString shownLabel() const;
    void setSelected(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook(double look);

    EotEwnTab m_tab;
    bool m_selected;
    double m_look;
    std::function<void()> m_onTap;
    QLabel* m_icon = nullptr;
    QLabel* m_label = nullptr;
    QVariantAnimation* m_animation = nullptr;
};

class EotEwnTabBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideBySideWidth = 720;

    EotEwnTabBar(EotEwnTab selected, std::function<void(EotEwnTab)> onChosen, QWidget* parent = nullptr);

    void setSelected(EotEwnTab tab);
    QList<EotEwnTabButton*> buttons() const { return m_buttons; }

private:
    QList<EotEwnTabButton*> m_buttons;
};

} // namespace corvane::delay_logs
