#pragma once

// The formal submission dialog: one notice, application or claim issued outside the system, with
// the PDFs actually sent. It edits its own copy of the event and writes nothing to the log; the
// only backend work while it is open is storing and removing correspondence files. Light with
// dark text whatever the theme; the barrier does not close it.
//
// Files stored but not kept are deleted again: a batch that fails part-way, a batch finishing after
// the dialog closed, and on cancelling every file uploaded in it. Clean-up failures are ignored.

#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/delay_logs/presentation/delay_log_controller.h"
#include "features/projects/domain/project.h"

#include <QDialog>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::delay_logs {

class EotApplicationForm;

class EotApplicationDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 1040;
    static constexpr int kMaxHeight = 860;
    static constexpr int kWindowInset = 24;

    EotApplicationDialog(DelayEotEvent event, bool isNew, projects::Project project, QWidget* parent = nullptr);
    ~EotApplicationDialog() override;

    const DelayEotEvent& event() const { return m_event; }
    bool isUploading() const { return m_uploading; }

protected:
    // The accessor above would hide the event handler of the dialog.
    using QDialog::event;

public:
    EotApplicationForm* form() const { return m_form; }
    // Complete once no removal runs: the paths removed from storage, even after the dialog closed.
    SubmissionDialogOutcome outcome() const;
    bool isRemoving() const { return m_removalsRunning > 0; }

    // Cancel, the close button and Escape: no result, and the files uploaded here deleted again.
    void reject() override;

signals:
    void removalsSettled();

private:
    void updateEvent(const std::function<void(DelayEotEvent&)>& change);
    void saveSubmission();
    QCoro::Task<void> uploadCorrespondence();
    QCoro::Task<void> removeCorrespondence(ProjectEventAttachment attachment);
    QWidget* buildHeader(bool isNew);
    QWidget* buildBody(projects::Project project);
    QWidget* buildFooter();
    bool isShowing() const { return !m_finished; }

    DelayEotEvent m_event;
    QString m_projectId;
    bool m_uploading = false;
    bool m_finished = false;
    bool m_saved = false;
    int m_removalsRunning = 0;
    // Paths stored by this dialog and still listed; paths removed from storage by it.
    QStringList m_uploadedHere;
    QStringList m_removedHere;
    EotApplicationForm* m_form = nullptr;
};

// Opens the dialog over `context`'s window and waits until it closes.
QCoro::Task<SubmissionDialogOutcome> showEotApplicationDialog(QWidget* context, DelayEotEvent event, bool isNew,
                                                              projects::Project project);

} // namespace corvane::delay_logs
