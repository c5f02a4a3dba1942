#pragma once

// The button through which a user sets a tender's workflow step status by hand (completed, not
// applicable, reopened) with an optional note. It reads the tender's workflow map from
// tenderWorkflowProvider, shared with every other view of the tender, and saves through the
// backend's set_tender_workflow_step; a save reloads that map for all of them.

#include "core/state/subscription.h"
#include "features/design/domain/tender_workflow.h"

#include <QDialog>
#include <QToolButton>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::design {

// The dark dialog of one chosen status: fixed text, the note field (3 lines, at most 4000
// characters, with a counter), "Cancel" and "Save status". A save runs `save` with the trimmed
// note; while it runs everything is disabled; a failure keeps the dialog open with the note as
// typed and the error shown; success closes it.
class WorkflowStepStatusDialog : public QDialog {
    Q_OBJECT

public:
    using Save = std::function<QCoro::Task<void>(QString note)>;
    static constexpr int kNoteLimit = 4000;

    WorkflowStepStatusDialog(const QString& title, const QString& initialNote, Save save, QWidget* parent = nullptr);

    QString title() const;
    QPlainTextEdit* noteField() const { return m_note; }
    QString errorText() const;
    bool isSaving() const { return m_saving; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> runSave();
    void setSaving(bool saving);
    void setError(const QString& error);
    void keepNoteWithinLimit();

    Save m_save;
    bool m_saving = false;
    QLabel* m_title;
    QPlainTextEdit* m_note;
    QLabel* m_counter;
    QLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};

class WorkflowStepStatusButton : public QToolButton {
    Q_OBJECT

public:
    // `container` must outlive the button's subscription; saves and reloads already running when it
    // goes are dropped.
    WorkflowStepStatusButton(ProviderContainer& container, QString tenderId, QString stepKey, QString stepLabel,
                             bool compact, QWidget* parent = nullptr);

    const QString& tenderId() const { return m_tenderId; }
    const QString& stepKey() const { return m_stepKey; }
    const QString& stepLabel() const { return m_stepLabel; }
    bool isCompact() const { return m_compact; }

    // The current status as the labelled form reads it ("Set status" while none is known).
    QString statusText() const { return m_statusText; }

    // Runs the edit flow for a chosen stored status ("completed", "na" or "open"): reads the map
    // (the held one when there is one), then opens the dialog; finishes once the dialog is shown or
    // the read failed.
    QCoro::Task<void> edit(QString status);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMenu();
    void showMap(const TenderWorkflowMap& map);

    ProviderContainer* m_container;
    QString m_tenderId;
    QString m_stepKey;
    QString m_stepLabel;
    bool m_compact;
    QString m_statusText;
    Subscription m_watch;
};

} // namespace corvane::design
