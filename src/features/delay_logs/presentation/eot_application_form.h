#pragma once

// The formal submission form, top to bottom: the submission's details, the claimed position, the
// two optional sections (closed at first) and the issued correspondence. It edits nothing itself:
// every change goes through `updateEvent` to the dialog, which changes its event and calls
// refresh(). Typed text lives in the fields, so refreshing never resets what is being typed.

#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace corvane::delay_logs {

class OptionalSubmissionSection;

struct EotApplicationFormActions {
    std::function<void()> uploadCorrespondence;
    std::function<void(const ProjectEventAttachment&)> removeCorrespondence;
    std::function<void(const std::function<void(DelayEotEvent&)>&)> updateEvent;
};

class EotApplicationForm : public QWidget {
    Q_OBJECT

public:
    // `event` is the dialog's, read on every refresh; it outlives the form.
    EotApplicationForm(const DelayEotEvent* event, projects::Project project, EotApplicationFormActions actions,
                       QWidget* parent = nullptr);

    // Shows the event's current dates, labels and attachments, and the upload button's state.
    void refresh(bool uploading);

    OptionalSubmissionSection* assessmentSection() const { return m_assessment; }
    OptionalSubmissionSection* supportingSection() const { return m_supporting; }
    QPushButton* uploadButton() const { return m_upload; }

signals:
    // After every refresh: what the form shows may have grown or shrunk.
    void refreshed();

private:
    QWidget* buildDetailsCard();
    QWidget* buildClaimedPosition();
    QWidget* buildAssessmentFields();
    QWidget* buildSupportingFields();
    QWidget* buildCorrespondenceBox();
    QWidget* textField(const QString& suffix, const QString& label, const QString& text, const QString& hint, const QString& helper,
                       int lines, QString DelayEotEvent::*member);
    QWidget* wholeNumberField(const QString& suffix, const QString& label, qint64 DelayEotEvent::*member, const QString& hint);
    QWidget* amountField(const QString& suffix, const QString& label, double DelayEotEvent::*member, const QString& hint);
    QWidget* choiceField(const QString& name, const QString& label, const QString& value, const QStringList& choices,
                         QString DelayEotEvent::*member);
    QWidget* dateField(const QString& name, const QString& label, std::optional<QDate> DelayEotEvent::*member,
                       std::function<std::optional<QDate>(const DelayEotEvent&)> shown,
                       std::function<bool(const DelayEotEvent&)> highlighted = {});
    void showAttachments();
    void write(const std::function<void(DelayEotEvent&)>& change);

    const DelayEotEvent* m_event;
    projects::Project m_project;
    EotApplicationFormActions m_actions;
    // What refresh() updates; each answers false once its widget is gone (a closed section's).
    std::vector<std::function<bool()>> m_refreshers;
    OptionalSubmissionSection* m_assessment = nullptr;
    OptionalSubmissionSection* m_supporting = nullptr;
    QPushButton* m_upload = nullptr;
    QWidget* m_uploadSpinner = nullptr;
    QVBoxLayout* m_attachmentRows = nullptr;
    QList<ProjectEventAttachment> m_shownAttachments;
    bool m_attachmentsShown = false;
    bool m_uploading = false;
};

} // namespace corvane::delay_logs
