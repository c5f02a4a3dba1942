#pragma once

#include "shared/widgets/shaded_page_ground.h"

#include <QDialog>
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace corvane::dashboard {

// The light card the status change's dialogs are drawn in, centred over a dimmed copy of the
// parent's window: a title, a body that scrolls when the window is too short, and a row of
// actions at the right. A press beside the card closes it without an answer only when
// `closesOnOutsidePress`.
class StatusChangeDialogFrame : public QDialog {
    Q_OBJECT

public:
    StatusChangeDialogFrame(QWidget* parent, const QString& objectName, const QString& title, int cardWidth,
                            bool closesOnOutsidePress);

    QFrame* card() const { return m_card; }
    QLabel* titleLabel() const { return m_title; }
    QScrollArea* bodyScroll() const { return m_scroll; }

protected:
    QVBoxLayout* bodyLayout() const { return m_body; }
    QHBoxLayout* actionsLayout() const { return m_actions; }
    // The body's content changed size: the card follows.
    void placeCard();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_cardWidth;
    bool m_closesOnOutsidePress;
    QFrame* m_card = nullptr;
    ShadedPageGround m_ground;
    QLabel* m_title = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_bodyWidget = nullptr;
    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_actions = nullptr;
};

} // namespace corvane::dashboard
