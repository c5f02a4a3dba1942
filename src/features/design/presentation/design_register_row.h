#pragma once

// One design record as a line of a register: status chip and menu, title block, assignee and
// due date, reference, current update with its save button, row actions and a details panel.
// From 1100 wide the columns stand on one line; below it they wrap under the title.

#include "features/design/presentation/design_register_row_controller.h"

#include <QFrame>
#include <QList>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace corvane::design {

class DesignRegisterRow : public QFrame {
    Q_OBJECT

public:
    static constexpr int kOneLineWidth = 1100;

    explicit DesignRegisterRow(DesignRegisterRowOptions options, QWidget* parent = nullptr);
    ~DesignRegisterRow() override;

    DesignRegisterRowController* controller() const { return m_controller; }
    // The host's reloaded copy of the record (see DesignRegisterRowController::setRecord).
    void setRecord(DesignRecord record);

    bool isOneLine() const { return m_oneLine; }
    QToolButton* statusChip() const { return m_chip; }
    QToolButton* editButton() const { return m_edit; }
    QToolButton* deleteButton() const { return m_delete; }
    QToolButton* detailsButton() const { return m_details; }
    QPlainTextEdit* updateInput() const { return m_updateInput; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* noteLabel() const { return m_note; }
    QWidget* detailsPanel() const { return m_detailsPanel; }
    // The inline input of a column (title, package, owner, reference, revision), if shown.
    QPlainTextEdit* columnInput(const QString& column) const;
    QComboBox* stageChoice() const { return m_stage; }
    QPushButton* dueButton() const { return m_dueButton; }
    QToolButton* clearDueButton() const { return m_clearDue; }
    QPushButton* ownerButton() const { return m_ownerButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct EditCell {
        QString column;
        QPlainTextEdit* input = nullptr;
    };

    QWidget* buildTitleBlock();
    QWidget* buildAssigneeCell();
    QWidget* buildDueCell();
    QWidget* buildReferenceCell(QWidget* parent, bool forDetails);
    QWidget* buildUpdateCell();
    QWidget* buildActions();
    void buildChip();
    QWidget* editCell(const QString& caption, const QString& column, QWidget* parent);
    void arrange(bool oneLine);
    void refresh();
    void refreshDetails();
    void recordReplaced(const DesignRecord& previous);
    QCoro::Task<void> pickDueDate();

    DesignRegisterRowController* m_controller;
    bool m_oneLine = false;
    bool m_arranged = false;
    QWidget* m_body = nullptr;
    QWidget* m_titleBlock = nullptr;
    QWidget* m_assigneeCell = nullptr;
    QWidget* m_referenceCell = nullptr;
    QWidget* m_dueCell = nullptr;
    QWidget* m_updateCell = nullptr;
    QWidget* m_actions = nullptr;
    QLabel* m_sectionLine = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_stageLine = nullptr;
    QLabel* m_package = nullptr;
    QComboBox* m_stage = nullptr;
    QLabel* m_ownerValue = nullptr;
    QPushButton* m_ownerButton = nullptr;
    QLabel* m_dueValue = nullptr;
    QPushButton* m_dueButton = nullptr;
    QToolButton* m_clearDue = nullptr;
    QList<QLabel*> m_referenceValues;
    QLabel* m_updateText = nullptr;
    QPlainTextEdit* m_updateInput = nullptr;
    QLabel* m_counter = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_note = nullptr;
    QToolButton* m_chip = nullptr;
    QWidget* m_chipSpinner = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_delete = nullptr;
    QToolButton* m_details = nullptr;
    QWidget* m_detailsPanel = nullptr;
    QVBoxLayout* m_detailsText = nullptr;
    QWidget* m_detailsBlock = nullptr;
    QList<EditCell> m_editCells;
    std::optional<DesignRecord> m_detailsShown;
    bool m_detailsBuilt = false;
    QString m_baseStyle;
    QString m_rowStyle;
};

} // namespace corvane::design
