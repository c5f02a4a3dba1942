#pragma once

// The health check page's dialogs: the standard's checklist to start from, a check's
// classification, and the source a check's completion follows. None of them writes; the page
// runs the writes with what they answer.

#include "features/milestones/domain/health_standard.h"

#include "core/input/checklist_selection.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvane::milestones {

// "<route> suggested checklist" or "<route> company standard": every entry ticked at first, by
// stage; entries of no stage 1 to 7 are not listed but stay ticked.
class HealthStandardDialog : public QDialog {
    Q_OBJECT

public:
    HealthStandardDialog(QString title, QList<HealthEntry> entries, QWidget* parent = nullptr);

    // The ticked entries in the order they were ticked.
    QList<HealthEntry> chosenEntries() const;

    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* addButton() const { return m_add; }
    // One box per listed entry, in list order.
    const QList<QCheckBox*>& entryBoxes() const { return m_boxes; }

private:
    void refresh();

    QList<HealthEntry> m_entries;
    ChecklistSelection m_selection;
    QList<QCheckBox*> m_boxes;
    QList<int> m_boxEntries;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_add = nullptr;
};

struct HealthClassification {
    QString title;
    int stage = 1;
    QString role = QStringLiteral("Project Manager");
    QString area = QStringLiteral("actions");
};

// "Add health check" (new) or "Edit check classification".
class HealthClassificationDialog : public QDialog {
    Q_OBJECT

public:
    HealthClassificationDialog(bool isNew, HealthClassification start, QWidget* parent = nullptr);

    HealthClassification classification() const;

    QLineEdit* titleField() const { return m_title; }
    QComboBox* stageChoice() const { return m_stage; }
    QLineEdit* roleField() const { return m_role; }
    QComboBox* areaChoice() const { return m_area; }
    QPushButton* saveButton() const { return m_save; }

private:
    QLineEdit* m_title = nullptr;
    QComboBox* m_stage = nullptr;
    QLineEdit* m_role = nullptr;
    QComboBox* m_area = nullptr;
    QPushButton* m_save = nullptr;
};

// Shows the classification dialog over `page`; none when it is cancelled, saved with a blank title
// or `page` closes meanwhile.
QCoro::Task<std::optional<HealthClassification>> askHealthClassification(QWidget* page, bool isNew,
                                                                         HealthClassification start);

// One choice of the link dialog: the tag it links by ("health-source-design:<id>" or
// "health-source-action:<id>"), or none to remove the link.
struct HealthSourceOption {
    QString label;
    QString tag;
};

// "Link completion to a source record": answers the chosen option's index, or -1 when dismissed.
class HealthSourceLinkDialog : public QDialog {
    Q_OBJECT

public:
    HealthSourceLinkDialog(QList<HealthSourceOption> options, QWidget* parent = nullptr);

    int chosen() const { return m_chosen; }
    const QList<QPushButton*>& optionButtons() const { return m_buttons; }

private:
    int m_chosen = -1;
    QList<QPushButton*> m_buttons;
};

} // namespace corvane::milestones
