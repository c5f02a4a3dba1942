#pragma once

#include "core/time/date_time.h"

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::actions {

// What the page gives the quick-capture form: its current values and where each change goes.
struct QuickCaptureInputs {
    QString title;
    QString owner;
    QString category = QStringLiteral("Action");
    QString rag = QStringLiteral("Amber");
    DateTime dueDate;
    bool saving = false;
    std::function<void(const QString&)> onTitleEdited;
    std::function<void(const QString&)> onOwnerEdited;
    std::function<void(const QString&)> onCategoryChosen;
    std::function<void(const QString&)> onRagChosen;
    std::function<void()> onPickDue;
    std::function<void()> onAdd;
};

// The header bar's form for starting a record: title, owner, type, RAG, due date and the add
// button, worded for the open section and the chosen type. Holds nothing itself: typing and
// choices go straight to the page. Named "quickCaptureForm".
class QuickCaptureForm : public QWidget {
    Q_OBJECT

public:
    QuickCaptureForm(const QString& sectionLabel, const QuickCaptureInputs& inputs, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLineEdit* titleField() const { return m_title; }
    QLineEdit* ownerField() const { return m_owner; }
    QComboBox* typeChoice() const { return m_type; }
    QComboBox* ragChoice() const { return m_rag; }
    QPushButton* dueButton() const { return m_due; }
    QPushButton* addButton() const { return m_add; }

private:
    QLabel* m_titleLabel = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_owner = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_rag = nullptr;
    QPushButton* m_due = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace corvane::actions
