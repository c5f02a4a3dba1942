#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QFrame>

class QLabel;

namespace corvane::actions {

class CardText;

// A narrow box tinted with the record's category colour holding the category icon above the
// record's display reference. Named "referenceBadge".
class ReferenceBadge : public QFrame {
    Q_OBJECT

public:
    explicit ReferenceBadge(const ProjectActionItem& item, QWidget* parent = nullptr);

    QString reference() const;
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    CardText* m_reference;
};

} // namespace corvane::actions
