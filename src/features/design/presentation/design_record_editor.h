#pragma once

// The dialog in which one design record is created or edited in full, with the review rules:
// a record that was approved, issued or withdrawn starts again from open, and only a reviewer
// may choose those statuses.

#include "features/design/domain/design_record.h"

#include "core/state/subscription.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::design {

struct DesignRecordEditorInputs {
    QString projectId;
    // The record's kind, else the kind chosen to add, else team.
    DesignRecordKind kind = DesignRecordKind::Team;
    std::optional<DesignRecord> record;
    bool canApprove = false;
};

inline const QString kDesignEditorSaveFailedText =
    QStringLiteral("Save failed. Check your connection and access, then retry. Your entries are still here.");

// The editor's entries and its save, without a window.
class DesignRecordEditorController : public QObject {
    Q_OBJECT

public:
    using Saver = std::function<QCoro::Task<void>(DesignRecord)>;

    DesignRecordEditorController(DesignRecordEditorInputs inputs, Saver saver, QObject* parent = nullptr);

    const DesignRecordEditorInputs& inputs() const { return m_inputs; }
    bool isNew() const { return !m_inputs.record; }
    // The stored status was approved, issued or withdrawn: editing starts a fresh review.
    bool needsFreshReview() const;
    QString title() const;

    // The seven texts, as typed.
    QString titleText, package, owner, reference, revision, notes, evidence;
    std::optional<QDate> dueDate;
    std::optional<DesignStage> stage;
    std::optional<QString> responsibilityId;
    QString responsibilityTitle;

    DesignRecordStatus status() const { return m_status; }
    void setStatus(DesignRecordStatus status) { m_status = status; }
    // The kind's choices, without the review statuses unless the user may approve.
    QList<DesignRecordStatus> statusChoices() const;
    // Links a responsibility (its title copied, its owner taken while the owner is blank) or,
    // with none, clears the link.
    void linkResponsibility(const std::optional<DesignRecord>& team);

    bool saving() const { return m_saving; }
    std::optional<QString> error() const { return m_error; }
    // The record as it would be saved; a new record takes `newId`.
    DesignRecord assemble(const QString& newId) const;
    // Validates and saves; true once saved. A refusal leaves every entry as it is.
    QCoro::Task<bool> save();

signals:
    void changed();

private:
    DesignRecordEditorInputs m_inputs;
    Saver m_saver;
    DesignRecordStatus m_status = DesignRecordStatus::Open;
    bool m_saving = false;
    std::optional<QString> m_error;
};

// The dialog, in the dark theme of the register it opens over. It closes with Accepted once saved;
// Cancel, Escape and the window's close do nothing while a save runs.
class DesignRecordEditor : public QDialog {
    Q_OBJECT

public:
    DesignRecordEditor(ProviderContainer& container, DesignRecordEditorInputs inputs, QWidget* parent = nullptr);
    ~DesignRecordEditor() override;

    DesignRecordEditorController* controller() const { return m_controller; }
    QLineEdit* textInput(const QString& column) const;
    QPlainTextEdit* notesInput() const { return m_notes; }
    QComboBox* stageChoice() const { return m_stage; }
    QComboBox* responsibilityChoice() const { return m_responsibility; }
    QComboBox* statusChoice() const { return m_status; }
    QLabel* dateLabel() const { return m_date; }
    QPushButton* clearDateButton() const { return m_clearDate; }
    QPushButton* chooseDateButton() const { return m_chooseDate; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* errorLabel() const { return m_error; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showResponsibilities();
    void refresh();
    QCoro::Task<void> chooseDate();
    QCoro::Task<void> saveRequested();

    ProviderContainer* m_container;
    DesignRecordEditorController* m_controller;
    Subscription m_recordsWatch;
    QList<DesignRecord> m_teams;
    QList<QLineEdit*> m_texts;
    QPlainTextEdit* m_notes = nullptr;
    QComboBox* m_stage = nullptr;
    QProgressBar* m_loading = nullptr;
    QLabel* m_responsibilityFailed = nullptr;
    QComboBox* m_responsibility = nullptr;
    QLabel* m_date = nullptr;
    QPushButton* m_clearDate = nullptr;
    QPushButton* m_chooseDate = nullptr;
    QComboBox* m_status = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Opens the editor over `page` and waits for it; true when the record was saved. False at once
// when `page` closes meanwhile.
QCoro::Task<bool> editDesignRecord(ProviderContainer& container, DesignRecordEditorInputs inputs, QWidget* page);

} // namespace corvane::design
