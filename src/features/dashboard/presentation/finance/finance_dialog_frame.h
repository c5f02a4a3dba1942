#pragma once

#include "shared/widgets/shaded_page_ground.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <QWidget>

class QFrame;

namespace corvane::dashboard {

// The frame of the finance panels' dialogs: a card of at most `largest` centred over the opener's
// whole window, `margin` in from its edges, over a dimmed shade. A press beside the card closes
// it. Children go in card().
class FinanceDialogFrame : public QDialog {
    Q_OBJECT

public:
    FinanceDialogFrame(QSize largest, int margin, QWidget* parent);

    QFrame* card() const { return m_card; }
    QSize largestCardSize() const { return m_largest; }
    int windowMargin() const { return m_margin; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeCard();

    QSize m_largest;
    int m_margin;
    QFrame* m_card = nullptr;
    ShadedPageGround m_ground;
};

// A line of one project in a breakdown dialog: a press tells the dialog to open that project.
class FinanceDialogProjectRow : public QWidget {
    Q_OBJECT

public:
    FinanceDialogProjectRow(QString projectId, const QString& name, QWidget* parent);

    QString projectId() const { return m_projectId; }

signals:
    void opened(const QString& projectId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_projectId;
};

} // namespace corvane::dashboard
