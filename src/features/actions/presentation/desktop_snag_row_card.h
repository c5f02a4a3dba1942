#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/record_card_callbacks.h"
#include "features/actions/presentation/record_card_paint.h"

#include <QColor>
#include <QLayout>
#include <QWidget>

class QToolButton;

namespace corvane::actions {

class ActionStatusSelectField;
class CardText;
class DesktopSnagEvidenceStrip;
class DesktopSnagJournalBox;
class SmallPill;

// The small "Due" box of a snag card, tinted with the snag's due colour. Named
// "desktopSnagDueBlock".
class DesktopSnagDueBlock : public TintedBox {
    Q_OBJECT

public:
    DesktopSnagDueBlock(const QString& dueText, const QColor& colour, QWidget* parent = nullptr);

    CardText* dueText() const { return m_dueText; }

private:
    CardText* m_dueText;
};

// The snag card's edit icon above its delete icon; their tooltips show after 550 ms. Named
// "desktopSnagIconActions", the buttons "editSnagButton" and "deleteSnagButton".
class DesktopSnagIconActions : public QWidget {
    Q_OBJECT

public:
    DesktopSnagIconActions(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent = nullptr);

    QToolButton* editButton() const { return m_edit; }
    QToolButton* deleteButton() const { return m_delete; }

private:
    QToolButton* m_edit;
    QToolButton* m_delete;
};

// The snag card's third row: the activity log and the evidence side by side (three fifths and
// two fifths, or all of the width for one) when the row is 780 wide or more, else stacked, the
// log first.
class DesktopSnagThirdRowLayout : public QLayout {
public:
    static constexpr int kSideBySideWidth = 780;

    explicit DesktopSnagThirdRowLayout(QWidget* parent = nullptr);
    ~DesktopSnagThirdRowLayout() override;

    bool isSideBySide(int width) const { return width >= kSideBySideWidth; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QRect> arrange(const QRect& rect) const;
    QList<QLayoutItem*> shownItems() const;

    QList<QLayoutItem*> m_items;
};

// The card of one snag: reference badge; pills (category, RAG, area), title and details (3
// lines) beside the due block, the status field and the icon actions; a row of state pills; and
// the activity log and evidence. Its border tells the snag's state. Named "desktopSnagRowCard".
class DesktopSnagRowCard : public QWidget {
    Q_OBJECT

public:
    DesktopSnagRowCard(const ProjectActionItem& item, const QString& dateFormat, RecordCardAction onEdit,
                       RecordCardAction onDelete, RecordStatusChosen onStatusChosen, QWidget* parent = nullptr);

    const ProjectActionItem& item() const { return m_item; }
    QColor stateColour() const { return m_stateColour; }
    ActionStatusSelectField* statusField() const { return m_statusField; }
    DesktopSnagDueBlock* dueBlock() const { return m_dueBlock; }
    // The pills of the second row, in order.
    QList<SmallPill*> statePills() const { return m_statePills; }
    // The third row, or null when the snag has no log and no evidence.
    QWidget* thirdRow() const { return m_thirdRow; }
    DesktopSnagJournalBox* journalBox() const { return m_journalBox; }
    DesktopSnagEvidenceStrip* evidenceStrip() const { return m_evidenceStrip; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTopRow(const QString& dateFormat);

    ProjectActionItem m_item;
    RecordCardAction m_onEdit;
    RecordCardAction m_onDelete;
    RecordStatusChosen m_onStatusChosen;
    QColor m_stateColour;
    ActionStatusSelectField* m_statusField = nullptr;
    DesktopSnagDueBlock* m_dueBlock = nullptr;
    QList<SmallPill*> m_statePills;
    QWidget* m_thirdRow = nullptr;
    DesktopSnagJournalBox* m_journalBox = nullptr;
    DesktopSnagEvidenceStrip* m_evidenceStrip = nullptr;
};

} // namespace corvane::actions
