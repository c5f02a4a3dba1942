/*
 * Asks for the client's name, comment and a confirming tick, sends them to the repository and
 * reports to the caller whether the sign-off was recorded. Ticking the box enables the save
 * button; saving then checks the texts, locks the controls and waits for the repository. Success
 * accepts the dialog, and the finished signal carries the answer to the coroutine that opened it.
 * A failure unlocks the controls and leaves the dialog open for another attempt. The saving flag
 * ties this together: it disables the controls, blocks closing and stops a second save.
 */
#include "features/projects/presentation/verbal_completion_dialog.h"

#include "core/async/completion.h"
#include "core/state/provider_container.h"
#include "features/projects/data/projects_providers.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

namespace corvane::projects {
namespace {

const QString kVerbalErrorColour = QStringLiteral("#DC2626");

// The label starts hidden and takes no room in the layout until there is something to say.
QLabel* verbalFieldError(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: ") + kVerbalErrorColour +
                         QStringLiteral("; font-size: 12px;"));
    label->hide();
    return label;
}

// An empty text hides the label, so the same call both reports an error and clears an earlier one.
void showVerbalFieldError(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

VerbalCompletionDialog::VerbalCompletionDialog(std::shared_ptr<ProjectsRepository> repository,
                                               QString projectId, QWidget* parent)
    : QDialog(parent)
    , m_repository(std::move(repository))
    , m_projectId(std::move(projectId))
    , m_requestId(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QVBoxLayout* outer = addLightDialogHead(this, QStringLiteral("verbalCompletionDialog"),
                                            QStringLiteral("Corvane \u00B7 Verbal client sign-off"), QStringLiteral("dialogTitle"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setObjectName(QStringLiteral("verbalCompletionScroll"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("verbalCompletionContent"));
    // The content is 520 wide and the scroll area at least 540, which leaves 20 pixels for the
    // vertical scroll bar. The horizontal bar is switched off, so content wider than the view
    // would be cut off.
    content->setFixedWidth(520);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(lightDialogText(QStringLiteral("Record the client\u2019s verbal approval of all outstanding snags and complete "
                                                     "this project. The client name, comment, time and your identity will be "
                                                     "retained as the completion record."),
                                      QStringLiteral("verbalCompletionIntro"), content));

    auto* nameLabel = new QLabel(QStringLiteral("Client name"), content);
    nameLabel->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    m_clientName = new QLineEdit(content);
    m_clientName->setObjectName(QStringLiteral("verbalCompletionClientName"));
    // The visible caption is a separate label, so its text is also given to the field for screen
    // readers.
    m_clientName->setAccessibleName(nameLabel->text());
    nameLabel->setBuddy(m_clientName);
    m_clientNameError = verbalFieldError(content, "verbalCompletionClientNameError");
    layout->addWidget(nameLabel);
    layout->addWidget(m_clientName);
    layout->addWidget(m_clientNameError);

    auto* commentLabel = new QLabel(QStringLiteral("Client comment / verbal approval"), content);
    commentLabel->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    m_clientComment = new QPlainTextEdit(content);
    m_clientComment->setObjectName(QStringLiteral("verbalCompletionClientComment"));
    m_clientComment->setAccessibleName(commentLabel->text());
    // Without this the Tab key would insert a tab into the comment instead of moving on to the
    // tick box.
    m_clientComment->setTabChangesFocus(true);
    // Three to five lines tall.
    const int line = QFontMetrics(m_clientComment->font()).lineSpacing();
    // With a line spacing of 17 pixels the field may be 67 to 101 pixels high; longer comments
    // scroll inside it.
    m_clientComment->setMinimumHeight(line * 3 + 16);
    m_clientComment->setMaximumHeight(line * 5 + 16);
    commentLabel->setBuddy(m_clientComment);
    m_clientCommentError = verbalFieldError(content, "verbalCompletionClientCommentError");
    layout->addWidget(commentLabel);
    layout->addWidget(m_clientComment);
    layout->addWidget(m_clientCommentError);

    m_confirmed =
        new QCheckBox(QStringLiteral("The client has verbally signed off all outstanding snags."), content);
    m_confirmed->setObjectName(QStringLiteral("verbalCompletionConfirmed"));
    layout->addWidget(m_confirmed);

    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("verbalCompletionError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: ") + kVerbalErrorColour +
                           QStringLiteral("; font-weight: 700;"));
    m_error->hide();
    layout->addWidget(m_error);
    layout->addStretch();
    scroll->setWidget(content);
    scroll->setMinimumWidth(540);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea#verbalCompletionScroll, QWidget#verbalCompletionContent { background: "
                       "transparent; border: none; }"));
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("verbalCompletionCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    // The doubled ampersand shows as one; a single one would be read as the mark of a keyboard
    // shortcut. The same text is set again in updateControls().
    m_save = new QPushButton(QStringLiteral("Record sign-off && complete"), this);
    m_save->setObjectName(QStringLiteral("verbalCompletionSave"));
    m_save->setProperty("buttonKind", QStringLiteral("filled"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    outer->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &VerbalCompletionDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // The tick is one of the two conditions for saving, so each change of it has to refresh the
    // save button.
    connect(m_confirmed, &QCheckBox::toggled, this, &VerbalCompletionDialog::updateControls);
    // Brings the controls into their first state: the box starts unticked, so the save button
    // starts disabled.
    updateControls();
    resize(600, 520);
}

void VerbalCompletionDialog::reject() {
    // Neither Cancel, Escape nor the window's close button leaves while the sign-off is sent.
    if (m_saving) {
        // The dialog stays visible, and that makes QDialog ignore the close event when the call
        // came from the window's close button.
        return;
    }
    QDialog::reject();
}

// Both checks run before either message is set, so two bad fields are reported together and a
// corrected one loses its message. Lengths count after trimming: " A " has 1 character and fails
// as a name, and "OK" has 2 and fails as a comment, which needs 3.
bool VerbalCompletionDialog::validate() {
    const bool nameOk = m_clientName->text().trimmed().size() >= 2;
    const bool commentOk = m_clientComment->toPlainText().trimmed().size() >= 3;
    showVerbalFieldError(m_clientNameError, nameOk ? QString() : QStringLiteral("Enter the client name."));
    showVerbalFieldError(m_clientCommentError,
                         commentOk ? QString() : QStringLiteral("Describe the verbal approval."));
    return nameOk && commentOk;
}

// Works out the whole state from m_saving and the tick box. It has to run after either changes, or
// the dialog would stay locked after a failed attempt.
void VerbalCompletionDialog::updateControls() {
    m_clientName->setEnabled(!m_saving);
    m_clientComment->setEnabled(!m_saving);
    m_confirmed->setEnabled(!m_saving);
    m_cancel->setEnabled(!m_saving);
    m_save->setEnabled(!m_saving && m_confirmed->isChecked());
    m_save->setText(m_saving ? QStringLiteral("Saving sign-off\u2026")
                             : QStringLiteral("Record sign-off && complete"));
}

QCoro::Task<void> VerbalCompletionDialog::save() {
    // The order matters: validate() writes to the error labels, so it runs last and a call without
    // the tick shows no field messages. The tick is tested here as well because save() is public
    // and can be called without the button.
    if (m_saving || !m_confirmed->isChecked() || !validate()) {
        co_return;
    }
    m_saving = true;
    m_error->clear();
    m_error->hide();
    updateControls();
    // The dialog can be deleted with its parent during the wait. From here to the check of this
    // guard the code works on local copies and its own share of the repository, not on members.
    QPointer<VerbalCompletionDialog> self(this);
    const std::shared_ptr<ProjectsRepository> repository = m_repository;
    // Trimming serves the length check alone; the texts are sent as they were typed.
    const QString clientName = m_clientName->text();
    const QString clientComment = m_clientComment->toPlainText();
    const QString projectId = m_projectId;
    const QString requestId = m_requestId;
    QString failure;
    // A flag of its own, because a refusal may come with an empty message and must still count as
    // a failure.
    bool failed = false;
    try {
        co_await repository->completeWithVerbalClientSignoff(clientName, clientComment, projectId, requestId);
    } catch (const ProjectCompletionException& refusal) {
        failed = true;
        failure = refusal.message();
    } catch (...) {
        failed = true;
        failure = QStringLiteral("The sign-off could not be saved. Check your connection and try again.");
    }
    // The caller needs no word from here: the destroyed signal has already ended its wait.
    if (!self) {
        co_return;
    }
    m_saving = false;
    if (!failed) {
        // The controls are not enabled again on this path, so the form stays locked while the
        // dialog closes.
        accept();
        co_return;
    }
    // The typed texts and the tick are left alone, so the user can press save again at once.
    m_error->setText(failure);
    m_error->show();
    updateControls();
}

QCoro::Task<bool> showVerbalCompletionDialog(QWidget* context, ProviderContainer& container,
                                             QString projectId) {
    const std::shared_ptr<ProjectsRepository> repository = container.read(projectsRepositoryProvider);
    QPointer<VerbalCompletionDialog> dialog = new VerbalCompletionDialog(repository, projectId, context);
    Completion<bool> answered;
    // Accepted is reached through a successful save() and gives true; Cancel, Escape and the close
    // button go through reject() and give false.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // A dialog deleted before it finished answers false, so the caller's wait ends in that case
    // too.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(false);
    });
    // open() returns at once and blocks just the parent window; the wait below lets the event loop
    // run on.
    dialog->open();
    const bool recorded = co_await answered;
    if (!*gone && dialog) {
        // The answer may arrive from within the dialog's own signal, so the dialog is deleted
        // later from the event loop and not while its code is still running.
        dialog->deleteLater();
    }
    co_return recorded;
}

} // namespace corvane::projects
