#pragma once

#include "features/design/domain/procurement_route.h"

#include <QFrame>

#include <functional>

class QLabel;

namespace corvane::design {

// The card on a project's overview that leads into its Design Management Register: titled for
// the register where design management applies, else after the procurement route. A tap (or
// Enter) calls `onOpen`, whatever the route.
class DesignWorkspaceLink : public QFrame {
    Q_OBJECT

public:
    DesignWorkspaceLink(ProcurementRoute route, bool contractorDesign, std::function<void()> onOpen,
                        QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onOpen;
    QLabel* m_title;
    QLabel* m_subtitle;
};

} // namespace corvane::design
