#pragma once

// The Potential Event Record dialog: logs a potential event and how the client was told of it, as
// an internal record (never a contractual notice), with the PDFs actually sent. It builds one site
// record and hands it to its caller's callback, which stores it; the dialog itself only stores and
// deletes correspondence files.
//
// Files are kept in step with what is stored: "Remove PDF" only takes a file off the list, and
// the files taken off are deleted once the callback has stored the record, never otherwise. Files
// this dialog stored that no saved record lists (a close without saving, a pick failing part-way,
// a pick finishing after the dialog closed) are deleted best effort, silently.

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/early_warning_notice.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class ProgressRing;
}

namespace corvane::reports {

// Stores the built record; a throw keeps the dialog open with the error's text shown.
using EarlyWarningNoticeSaved = std::function<QCoro::Task<void>(actions::ProjectActionItem record)>;

struct EarlyWarningNoticeInputs {
    projects::Project project;
    QList<actions::ProjectActionItem> siteRecords; // only for the next reference
    programme::ProgrammeTitleDefaults defaults;
    std::optional<actions::ProjectActionItem> record; // none for a new record
    EarlyWarningNoticeSaved onSaved;
};

// The dialog's state and what it does: the form, the saving and uploading flags, and which files
// it stored and took off the list. Emits `changed` after every change the view must show.
class EarlyWarningNoticeController : public QObject {
    Q_OBJECT

public:
    explicit EarlyWarningNoticeController(EarlyWarningNoticeInputs inputs, QObject* parent = nullptr);

    const EarlyWarningNoticeForm& form() const { return m_form; }
    const projects::Project& project() const { return m_inputs.project; }
    bool isSaving() const { return m_saving; }
    bool isUploading() const { return m_uploading; }

    // Text edits of the view; the brief also moves a subject still generated from it.
    void setText(QString EarlyWarningNoticeForm::*field, const QString& text);
    void setFramework(const QString& value);
    void setStatus(const QString& value);
    void setPurpose(const QString& value);
    void setAffects(const PotentialEventAffects& affects);
    // A picked day; the time of day stays.
    void setNoticeDay(const QDate& day);

    // Each resolves when its work ends; a message for the user goes to `messageTo`.
    QCoro::Task<void> upload(QPointer<QWidget> messageTo);
    void remove(const QString& storagePath);
    // True when the record was stored (the dialog then closes).
    QCoro::Task<bool> save(QPointer<QWidget> messageTo, QPointer<QWidget> afterCloseTo);
    // The dialog closed without saving: the files stored here are deleted.
    void discard();
    bool isClosed() const { return m_closed; }

signals:
    void changed();
    // The subject field follows the brief.
    void subjectGenerated(const QString& subject);

private:
    EarlyWarningNoticeInputs m_inputs;
    EarlyWarningNoticeForm m_form;
    bool m_saving = false;
    bool m_uploading = false;
    bool m_closed = false;
    QStringList m_storedHere;
    QStringList m_removed;
};

class EarlyWarningNoticeDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 980;
    static constexpr int kMaxHeight = 820;
    static constexpr int kWindowInset = 24;

    EarlyWarningNoticeDialog(EarlyWarningNoticeInputs inputs, QWidget* parent = nullptr);

    EarlyWarningNoticeController* controller() const { return m_controller; }

    // Cancel, the close button and Escape: nothing saved; ignored while saving.
    void reject() override;

private:
    QWidget* buildHeader();
    QWidget* buildBody();
    QWidget* buildFooter();
    QWidget* textField(const QString& name, const QString& label, const QString& hint, QString EarlyWarningNoticeForm::*field,
                       int minLines, int maxLines);
    QWidget* choiceField(const QString& name, const QString& label, const QStringList& options, const QString& value,
                         void (EarlyWarningNoticeController::*set)(const QString&));
    QWidget* affectsPanel();
    QWidget* correspondencePanel();
    void refresh();
    void showAttachments();
    QCoro::Task<void> pickNoticeDate();
    QCoro::Task<void> saveRecord();

    EarlyWarningNoticeController* m_controller = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    ProgressRing* m_saveSpinner = nullptr;
    QPushButton* m_date = nullptr;
    QPushButton* m_upload = nullptr;
    ProgressRing* m_uploadSpinner = nullptr;
    QLineEdit* m_subject = nullptr;
    QVBoxLayout* m_attachmentRows = nullptr;
    QList<QComboBox*> m_choices;
    // The four texts a record needs, each with its input and the word under it when left blank.
    struct RequiredText {
        QString EarlyWarningNoticeForm::*field;
        QWidget* input;
        QLabel* message;
    };
    QList<RequiredText> m_required;
    QScrollArea* m_body = nullptr;
    // Marks each required text left blank and brings the first into view; false when one is.
    bool markBlankRequiredTexts();
    QList<QPushButton*> m_chips;
    QList<PotentialEventAttachment> m_shownAttachments;
    bool m_attachmentsShown = false;
};

// Opens the dialog over `context`'s window and completes when it closes.
QCoro::Task<void> showEarlyWarningNoticeSheet(QWidget* context, EarlyWarningNoticeInputs inputs);

// The en_GB medium date: "Tue 14 Apr".
QString noticeMediumDate(const DateTime& at);

// Gives the delay log its Potential Event Record dialog, its other hooks kept.
void registerEarlyWarningNoticeSheet();

} // namespace corvane::reports
