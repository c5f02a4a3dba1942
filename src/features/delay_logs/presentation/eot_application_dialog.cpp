/*
 * Builds the submission dialog, stores and removes its PDF files while it is open, and hands the
 * result back to a waiting coroutine. The form edits m_event through a pointer, and its actions
 * come back to the dialog to upload, remove or change something and then refresh the form. Uploads
 * and removals are coroutines that may outlive the dialog, so after each wait they go through a
 * QPointer instead of this. m_finished marks the end of editing, on saving and on cancelling
 * alike, and late results check it before touching the form. The caller waits for the dialog to
 * close and for running removals to end before it reads outcome().
 */
#include "features/delay_logs/presentation/eot_application_dialog.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/platform/file_open_dialog.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/eot_application_fields.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/eot_application_form.h"
#include "features/delay_logs/presentation/eot_submission_texts.h"
#include "shared/widgets/typed_field_message.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace corvane::delay_logs {

namespace {

// A scroll area whose content is as high as it needs at the viewport's width: the form's rows wrap
// on narrow windows, which a plain scroll area would measure at the content's preferred width.
class WrappingFormScrollArea : public QScrollArea {
public:
    void setForm(QWidget* content) {
        setWidget(content);
        content->installEventFilter(this);
    }
    void fitContent() {
        QWidget* content = widget();
        // heightForWidth gives -1 when the content's height does not depend on its width, and the
        // check below then leaves the minimum alone.
        const int height = content ? content->heightForWidth(viewport()->width()) : -1;
        // Setting a minimum height asks for a new layout, which comes back here through
        // eventFilter; doing nothing when the height already matches ends that circle. The minimum
        // can also go down, so a closed section leaves no gap.
        if (height > 0 && content->minimumHeight() != height) {
            content->setMinimumHeight(height);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The content gets a LayoutRequest when something inside it changes its size needs, such
        // as a text field growing by a line.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            fitContent();
        }
        return QScrollArea::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        fitContent();
    }
};

} // namespace

EotApplicationDialog::EotApplicationDialog(DelayEotEvent event, bool isNew, projects::Project project, QWidget* parent)
    : QDialog(parent), m_event(std::move(event)), m_projectId(project.id) {
    setObjectName(QStringLiteral("eotApplicationDialog"));
    setWindowTitle(isNew ? QStringLiteral("Formal Submission Record") : QStringLiteral("Edit Formal Submission"));
    setModal(true);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    setStyleSheet(styleSheet() + QStringLiteral("#eotApplicationDialog { background: #F4F6FA; }"));
    setMaximumSize(kMaxWidth, kMaxHeight);
    const QWidget* window = parent ? parent->window() : nullptr;
    // The dialog stays 24 px inside each edge of the parent's window, between 320 px and its
    // maximum: a window 900 px wide gives 900 - 48 = 852, one of 1600 px gives 1040, and one of
    // 300 px still gives 320. Without a parent it takes the maximum size.
    resize(window ? std::clamp(window->width() - 2 * kWindowInset, 320, kMaxWidth) : kMaxWidth,
           window ? std::clamp(window->height() - 2 * kWindowInset, 320, kMaxHeight) : kMaxHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader(isNew));
    layout->addWidget(buildBody(std::move(project)), 1);
    layout->addWidget(buildFooter());
}

EotApplicationDialog::~EotApplicationDialog() = default;

QWidget* EotApplicationDialog::buildHeader(bool isNew) {
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("eotApplicationHeader"));
    header->setStyleSheet(QStringLiteral("#eotApplicationHeader { background: #FFFFFF; border-bottom: 1px solid %1; }")
                              .arg(delayDividerColour().name()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(22, 16, 14, 16);
    row->setSpacing(14);
    auto* icon = new QLabel;
    icon->setFixedSize(42, 42);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(delayIcon(QStringLiteral("scheduled-send"), QColor::fromRgba(kDelayViolet)).pixmap(24, 24));
    // HexArgb writes the alpha into the style sheet; plain name() would drop it and the tint would
    // turn solid.
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(delayTint(QColor::fromRgba(kDelayViolet), 0.12).name(QColor::HexArgb)));
    row->addWidget(icon);
    row->addLayout(delayHeading(QStringLiteral("eotApplicationTitle"),
                                isNew ? QStringLiteral("Formal Submission Record") : QStringLiteral("Edit Formal Submission"),
                                QStringLiteral("eotApplicationLine"),
                                QStringLiteral("Log a notice, application or claim prepared and issued outside Corvane.")),
                   1);
    auto* close = delayButton(QStringLiteral("eotApplicationClose"), QString(), QStringLiteral("close"), QStringLiteral("text"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

QWidget* EotApplicationDialog::buildBody(projects::Project project) {
    auto* scroll = new WrappingFormScrollArea;
    scroll->setObjectName(QStringLiteral("eotApplicationBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("eotApplicationContent"));
    content->setStyleSheet(QStringLiteral("#eotApplicationContent { background: #F4F6FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(22, 20, 22, 20);
    column->setSpacing(16);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("eotApplicationNotice"));
    panel->setStyleSheet(QStringLiteral("#eotApplicationNotice { background: %1; border: 1px solid %2; border-radius: 12px; }")
                             .arg(delayTint(QColor::fromRgba(kDelayViolet), 0.07).name(QColor::HexArgb),
                                  delayTint(QColor::fromRgba(kDelayViolet), 0.25).name(QColor::HexArgb)));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(14, 12, 14, 12);
    panelLayout->addWidget(delayText(QStringLiteral("eotApplicationNoticeText"),
                                     QStringLiteral("Corvane records the submission but does not create contractual wording. Upload the "
                                                    "PDF actually issued so the project audit trail remains complete."),
                                     13, false, delayBodyColour()));
    column->addWidget(panel);

    // The form keeps these actions as plain functions with no tie to the dialog's lifetime, so
    // they hold a guarded pointer and do nothing once the dialog is gone.
    QPointer<EotApplicationDialog> self(this);
    EotApplicationFormActions actions;
    actions.uploadCorrespondence = [self] {
        if (self) {
            fireAndForget(self->uploadCorrespondence());
        }
    };
    actions.removeCorrespondence = [self](const ProjectEventAttachment& attachment) {
        if (self) {
            fireAndForget(self->removeCorrespondence(attachment));
        }
    };
    actions.updateEvent = [self](const std::function<void(DelayEotEvent&)>& change) {
        if (self) {
            self->updateEvent(change);
        }
    };
    // The form works on the dialog's own event by pointer, so changes show in m_event without
    // copying back. Child widgets are destroyed after the dialog's members, so the form must not
    // read the event while it is being destroyed.
    m_form = new EotApplicationForm(&m_event, std::move(project), std::move(actions));
    column->addWidget(m_form);
    scroll->setForm(content);
    // An opened section or a new attachment row makes the form higher at once.
    connect(m_form, &EotApplicationForm::refreshed, scroll, [scroll] { scroll->fitContent(); });
    return scroll;
}

QWidget* EotApplicationDialog::buildFooter() {
    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("eotApplicationFooter"));
    footer->setStyleSheet(QStringLiteral("#eotApplicationFooter { background: #FFFFFF; border-top: 1px solid %1; }")
                              .arg(delayDividerColour().name()));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(22, 14, 22, 14);
    row->setSpacing(12);
    auto* cancel = delayButton(QStringLiteral("eotApplicationCancel"), QStringLiteral("Cancel"), QString(), QStringLiteral("outlined"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = delayButton(QStringLiteral("eotApplicationSave"), QStringLiteral("Save submission record"), QStringLiteral("save"),
                             QStringLiteral("filled"));
    // Save goes through the checks first and is not wired to accept(), so a refused save leaves
    // the dialog open with everything typed.
    connect(save, &QPushButton::clicked, this, [this] { saveSubmission(); });
    row->addWidget(cancel, 1);
    row->addWidget(save, 1);
    return footer;
}

void EotApplicationDialog::updateEvent(const std::function<void(DelayEotEvent&)>& change) {
    change(m_event);
    // Passing the current upload state keeps an edit made during an upload from showing the form
    // as idle.
    m_form->refresh(m_uploading);
}

// Checks run in order and stop at the first failure, which is shown in a snack bar: unreadable
// numbers, then the order of the dates, then missing fields. Nothing is marked as saved until they
// have passed.
void EotApplicationDialog::saveSubmission() {
    // A time or amount with letters in it is refused where it was typed; saving then would keep
    // whatever part of it last read ("12" of "12k").
    for (SubmissionNumberField* field : findChildren<SubmissionNumberField*>()) {
        // A field that names no kind is read as signed money. Only fields that exist now are
        // found: a closed OptionalSubmissionSection has deleted its content, so nothing inside it
        // is checked.
        const QVariant kind = field->property("typedFieldKind");
        const TypedFieldKind checked = kind.isValid() ? TypedFieldKind(kind.toInt()) : TypedFieldKind::SignedMoney;
        if (!typedFieldReads(field->lineEdit()->text(), checked)) {
            showCorvaneSnackBar(this, field->label() + QStringLiteral(": ") +
                                          QStringLiteral("enter it as a number before saving."));
            field->lineEdit()->setFocus();
            return;
        }
    }
    // A response due before the submission was sent would read "Response overdue" at once.
    if (m_event.responseDueDate && m_event.noticeDate && *m_event.responseDueDate < *m_event.noticeDate) {
        showCorvaneSnackBar(this, QStringLiteral("Response due: choose a date on or after the submission date."));
        return;
    }
    const QStringList missing = missingRequiredSubmissionFields(m_event);
    if (!missing.isEmpty()) {
        showCorvaneSnackBar(this, missingRequiredFieldsMessage(missing));
        return;
    }
    // Both flags are set before accept(), because closing wakes the waiting coroutine, which reads
    // outcome(), and uploads still running must see that the dialog has finished.
    m_saved = true;
    m_finished = true;
    accept();
}

void EotApplicationDialog::reject() {
    // The clean-up runs at most once, and not after a save. Files removed by hand have already
    // left m_uploadedHere, so they are not deleted a second time.
    if (!m_finished) {
        m_finished = true;
        if (!m_uploadedHere.isEmpty()) {
            fireAndForget(ProjectEventCorrespondenceRepository::deleteUnkeptFiles(m_uploadedHere));
        }
    }
    QDialog::reject();
}

SubmissionDialogOutcome EotApplicationDialog::outcome() const {
    SubmissionDialogOutcome outcome;
    if (m_saved) {
        outcome.saved = m_event;
    }
    // Reported after a cancel as well: cancelling undoes the edits, but it does not bring back a
    // file already removed from storage.
    outcome.removedPaths = m_removedHere;
    return outcome;
}

QCoro::Task<void> EotApplicationDialog::uploadCorrespondence() {
    if (m_uploading) {
        co_return;
    }
    QPointer<EotApplicationDialog> alive(this);
    // True while the dialog exists and is neither saved nor cancelled. A closed dialog can live on
    // for a while, so the pointer alone is not enough.
    auto shown = [&alive] { return alive && alive->isShowing(); };
    FileOpenRequest request;
    request.title = QStringLiteral("Upload PDF");
    request.extensions = {QStringLiteral("pdf")};
    request.allowMultiple = true;
    // Marked before the picker opens, so a second press meanwhile opens no second batch.
    m_uploading = true;
    std::vector<OpenedFile> files;
    try {
        files = co_await FileOpenDialog::current().chooseFiles(request);
    } catch (const std::exception& error) {
        if (shown()) {
            alive->m_uploading = false;
            showCorvaneSnackBar(alive, QStringLiteral("The PDF could not be uploaded. ") + QString::fromUtf8(error.what()));
        }
        co_return;
    }
    if (!alive) {
        co_return;
    }
    // No files means the picker was cancelled. The flag is cleared here too, or the next press
    // would be ignored.
    if (files.empty() || !shown()) {
        alive->m_uploading = false;
        co_return;
    }
    alive->m_form->refresh(true);
    // The ids are copied into the coroutine so that the upload does not depend on the dialog
    // staying alive.
    const QString eventId = alive->m_event.id;
    const QString projectId = alive->m_projectId;
    std::optional<QList<ProjectEventAttachment>> batch;
    QString failure;
    const ProjectEventCorrespondenceRepository store;
    // This copy still refers to alive in the coroutine's frame, so it may be called only while the
    // upload is being awaited.
    const std::function<bool()> stillShown = shown;
    try {
        batch = co_await store.uploadPdfBatch(std::move(files), eventId, projectId, stillShown);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!shown()) {
        if (alive) {
            alive->m_uploading = false;
        }
        co_return;
    }
    // Tested with isNull rather than isEmpty, so an exception with an empty message still counts
    // as a failure. With neither a failure nor a batch, nothing is added and the form just goes
    // back to idle.
    if (!failure.isNull()) {
        showCorvaneSnackBar(alive, QStringLiteral("The PDF could not be uploaded. ") + failure);
    } else if (batch) {
        alive->m_event.attachments.append(*batch);
        for (const ProjectEventAttachment& attachment : *batch) {
            // Remembered so that cancelling can delete the file again; saving leaves the list
            // unused.
            alive->m_uploadedHere.append(attachment.storagePath);
        }
    }
    alive->m_uploading = false;
    alive->m_form->refresh(false);
}

// The attachment is taken by value because the coroutine runs on after the caller's reference may
// have ended, for instance when a refresh rebuilds the rows.
QCoro::Task<void> EotApplicationDialog::removeCorrespondence(ProjectEventAttachment attachment) {
    QPointer<EotApplicationDialog> alive(this);
    const QString path = attachment.storagePath;
    // A count rather than a flag, since several removals can run at once. It stays above zero
    // until the last one ends, which keeps isRemoving() true for the caller waiting on the dialog.
    ++m_removalsRunning;
    QString failure;
    try {
        const ProjectEventCorrespondenceRepository store;
        const QStringList paths{path};
        co_await store.deleteFiles(paths);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!alive) {
        co_return;
    }
    --alive->m_removalsRunning;
    // A file gone from storage is reported even when the dialog closed meanwhile, so the page's
    // record stops listing it.
    if (failure.isNull()) {
        // Once gone from storage, the file must not be deleted again on cancel, so its path moves
        // from one list to the other. This comes before removalsSettled, after which the caller
        // reads outcome().
        alive->m_uploadedHere.removeAll(path);
        alive->m_removedHere.append(path);
    }
    if (alive->isShowing()) {
        if (!failure.isNull()) {
            showCorvaneSnackBar(alive, QStringLiteral("The PDF could not be removed. ") + failure);
        } else {
            // Only an open dialog changes its event. After closing, the saved copy may still list
            // the file, and removedPaths tells the caller to drop it.
            alive->m_event.attachments.removeIf([&path](const ProjectEventAttachment& held) { return held.storagePath == path; });
            alive->m_form->refresh(alive->m_uploading);
        }
    }
    // With two removals running, the first to end brings the count to 1 and stays silent; the
    // second brings it to 0 and reports.
    if (alive->m_removalsRunning == 0) {
        emit alive->removalsSettled();
    }
}

QCoro::Task<SubmissionDialogOutcome> showEotApplicationDialog(QWidget* context, DelayEotEvent event, bool isNew,
                                                              projects::Project project) {
    QPointer<EotApplicationDialog> dialog =
        new EotApplicationDialog(std::move(event), isNew, std::move(project), context ? context->window() : nullptr);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    dialog->open();
    co_await closed;
    // Waited for only while a removal is running, since otherwise removalsSettled would not come
    // and this would hang. Destruction ends the wait as well.
    if (!*gone && dialog && dialog->isRemoving()) {
        Completion<void> settled;
        QObject::connect(dialog, &EotApplicationDialog::removalsSettled, dialog, [settled] { settled.setValue(); });
        QObject::connect(dialog, &QObject::destroyed, [settled, gone]() {
            *gone = true;
            settled.setValue();
        });
        co_await settled;
    }
    // If the dialog was destroyed before it could be read, for instance along with its parent
    // window, the caller gets a default outcome.
    SubmissionDialogOutcome outcome;
    if (!*gone && dialog) {
        outcome = dialog->outcome();
        // Deleted later rather than here, because this may be running inside one of the dialog's
        // own signals.
        dialog->deleteLater();
    }
    co_return outcome;
}

} // namespace corvane::delay_logs
