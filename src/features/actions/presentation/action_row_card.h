#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/record_card_callbacks.h"

#include <QColor>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace corvane::actions {

class ActionPhotoStrip;
class ActionStatusSelectField;
class CardText;
class DesktopSnagRowCard;

// The register's card of one record (not daily diary entries). A snag is shown by the snag card
// instead (snagCard()). Otherwise: reference badge; category, title, details (2 lines), the
// client activity box, the meta items; an evidence column of up to two photos; and, on the right,
// the due date with its lateness, the status field, the delay and cost line, "Edit record" and
// delete (a site survey has only the two buttons). Named "actionRowCard".
class ActionRowCard : public QWidget {
    Q_OBJECT

public:
    ActionRowCard(const ProjectActionItem& item, const QString& dateFormat, RecordMoneyFormat money, RecordCardAction onEdit,
                  RecordCardAction onDelete, RecordStatusChosen onStatusChosen, QWidget* parent = nullptr);

    const ProjectActionItem& item() const { return m_item; }
    // The snag card this card shows, or null for other records.
    DesktopSnagRowCard* snagCard() const { return m_snagCard; }
    // The card's fill: faint red overdue, faint amber due soon, else the theme's soft surface.
    QColor fillColour() const;
    // Null for snags and site surveys.
    CardText* dueText() const { return m_dueText; }
    ActionStatusSelectField* statusField() const { return m_statusField; }
    // Null when no photo is an inline image.
    QWidget* evidenceColumn() const { return m_evidenceColumn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildMainColumn();
    QWidget* buildEvidenceColumn();
    QWidget* buildRightSide();
    QWidget* buildButtons();

    ProjectActionItem m_item;
    QString m_dateFormat;
    RecordMoneyFormat m_money;
    RecordCardAction m_onEdit;
    RecordCardAction m_onDelete;
    RecordStatusChosen m_onStatusChosen;
    DesktopSnagRowCard* m_snagCard = nullptr;
    CardText* m_dueText = nullptr;
    ActionStatusSelectField* m_statusField = nullptr;
    QWidget* m_evidenceColumn = nullptr;
};

} // namespace corvane::actions
