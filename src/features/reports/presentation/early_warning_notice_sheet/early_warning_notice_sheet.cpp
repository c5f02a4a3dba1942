/*
 * Shows a modal form for recording a potential project event, keeps its PDFs in step with the
 * saved record, and lets the delay log open it through a hook. The dialog builds the widgets and
 * writes what the user enters into the controller's form; the controller answers with `changed`,
 * which redraws buttons and attachment rows, or with `subjectGenerated`, which fills the subject
 * line. Uploading and saving are coroutines, so after a `co_await` the code checks that its object
 * still exists and whether the form has been closed. Saving stores the record first and deletes
 * removed files afterwards, while cancelling deletes the files uploaded in this session.
 */
#include "features/reports/presentation/early_warning_notice_sheet/early_warning_notice_sheet.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/platform/file_open_dialog.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/event_record_hooks.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/progress_ring.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <vector>

namespace corvane::reports {

namespace {

using actions::ProjectActionItem;
using delay_logs::delayButton;
using delay_logs::delayIcon;
using delay_logs::delayText;

// Compared with the viewport's width less the content's side margins of 22 each, so the pairs
// stand side by side from a viewport of 764: 764 - 22 - 22 = 720.
constexpr int kNoticeWideFrom = 720;
constexpr int kNoticePairGapWide = 14;
constexpr int kNoticePairGapStacked = 16;

QColor noticeViolet() { return QColor::fromRgba(delay_logs::kDelayViolet); }

// Two controls side by side when the body offers 720 of width or more, else one above the other.
// The body's width decides, not the row's own: side by side the row could not be narrower.
class NoticePairRow : public QWidget {
public:
    // Takes both controls into its layout, which makes them children of the row. The equal stretch
    // factors share the width evenly, and the row starts side by side until the first width is
    // reported.
    NoticePairRow(QWidget* first, QWidget* second) {
        setObjectName(QStringLiteral("noticePairRow"));
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(kNoticePairGapWide);
        m_layout->addWidget(first, 1);
        m_layout->addWidget(second, 1);
    }
    void setAvailableWidth(int width) {
        const bool wide = width >= kNoticeWideFrom;
        // True exactly when the current direction is the wrong one for the width. At 700 `wide` is
        // false and a side-by-side row is not TopToBottom, so false == false and the row is
        // stacked; at 800 the same row gives true == false and nothing is laid out again.
        if (wide == (m_layout->direction() == QBoxLayout::TopToBottom)) {
            m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
            m_layout->setSpacing(wide ? kNoticePairGapWide : kNoticePairGapStacked);
        }
    }

private:
    QBoxLayout* m_layout = nullptr;
};

// Between `minLines` and `maxLines` lines high as its text grows.
class NoticeTextEdit : public QPlainTextEdit {
public:
    NoticeTextEdit(const QString& text, int minLines, int maxLines) : QPlainTextEdit(text), m_min(minLines), m_max(maxLines) {
        // Tab moves on to the next field of the form instead of typing a tab character into the
        // text.
        setTabChangesFocus(true);
        // Follows the document's laid-out size rather than the text, so a line that merely wraps
        // also makes the field grow.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fitHeight(); });
        fitHeight();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base class goes first so the text is wrapped at the new width before its lines are
        // counted.
        QPlainTextEdit::resizeEvent(event);
        fitHeight();
    }

private:
    // Counts lines as displayed, not paragraphs, and fixes the height to that count within the
    // limits. With limits 4 and 7, three paragraphs wrapping to 1, 3 and 1 lines give a field 5
    // lines high; 9 lines give 7, and the rest is reached by scrolling.
    void fitHeight() {
        int lines = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            // A block that has not been laid out yet reports no lines, and an empty paragraph
            // still takes up one, so a block counts for at least 1.
            lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
        }
        const int shown = std::clamp(lines, m_min, m_max);
        const int height = shown * fontMetrics().lineSpacing() + int(document()->documentMargin() * 2) + frameWidth() * 2 + 8;
        // Setting the height causes another resize event, which comes back here. Skipping an
        // unchanged height is what ends that round trip.
        if (height != this->height()) {
            setFixedHeight(height);
        }
    }

    int m_min;
    int m_max;
};

// A scroll area whose content is as high as it needs at the viewport's width.
class NoticeScrollArea : public QScrollArea {
public:
    // Told the body's width (inside its margins) before the content is fitted.
    std::function<void(int)> onWidth;

    // The scroll area takes ownership of `content`. Watching its events is how growth inside it,
    // such as a longer text or an error message appearing, leads to a new fit.
    void setContent(QWidget* content) {
        setWidget(content);
        content->installEventFilter(this);
    }
    // Raises the content's minimum height to what its layout needs at the viewport's width, so
    // wrapped text is scrolled to rather than squeezed. A result of -1, for no content or a layout
    // whose height does not depend on width, leaves the minimum alone.
    void fitContent() {
        QWidget* content = widget();
        const int height = content ? content->heightForWidth(viewport()->width()) : -1;
        // A new minimum height posts another layout request, which leads back here through the
        // event filter; the comparison stops it from repeating.
        if (height > 0 && content->minimumHeight() != height) {
            content->setMinimumHeight(height);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A layout request is sent when something inside the content changes the size it asks for.
        // The event is passed on afterwards, so the scroll area's own handling still happens.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            fitContent();
        }
        return QScrollArea::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        // The pair rows must take their direction before the height is worked out, because stacked
        // rows need more height than rows side by side. In the other order the fit would use the
        // height of the old arrangement.
        if (onWidth) {
            onWidth(viewport()->width());
        }
        fitContent();
    }
};

QLabel* noticeFieldLabel(const QString& text) {
    auto* label = delayText(QStringLiteral("noticeFieldLabel"), text, 13, true, delay_logs::delayTitleColour());
    label->setWordWrap(false);
    return label;
}

// Returns a box without a parent, to be placed in a layout by the caller. The layout order
// matters: label at index 0, input at 1, stretch at 2, and `textField` inserts its error message
// at index 2, directly below the input. The stretch keeps a short field at the top when its
// neighbour in a pair is taller.
QWidget* labelled(const QString& name, const QString& label, QWidget* input) {
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(noticeFieldLabel(label));
    column->addWidget(input);
    column->addStretch(1);
    return box;
}

QFrame* noticePanel(const QString& name, const QColor& background, const QColor& border) {
    auto* panel = new QFrame;
    panel->setObjectName(name);
    // The rule is tied to the object name so the border and background do not spread to the
    // widgets inside the panel. The colours are written with their alpha, which the tinted panels
    // rely on.
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                             .arg(name, background.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    return panel;
}

// A spinner drawn where the button's icon stands while `busy`.
void showBusy(QPushButton* button, ProgressRing* spinner, bool busy, const QString& icon) {
    // While busy, an empty icon of the same size holds the place of the real one, so the button's
    // text does not shift when the spinner appears.
    QPixmap clear(button->iconSize());
    clear.fill(Qt::transparent);
    button->setIcon(busy ? QIcon(clear) : delayIcon(icon, button->property("buttonKind") == QLatin1String("filled") ? QColor(Qt::white)
                                                                                                                      : noticeViolet()));
    // Puts the spinner at the left edge of the centred icon and text. A button 160 wide with a 16
    // icon and text 100 wide has 16 + 4 + 100 = 120 of content, so the spinner goes to x = 20. The
    // text is measured here, so it must be set before this is called, as `refresh` does.
    const int contentWidth = button->iconSize().width() + 4 + button->fontMetrics().horizontalAdvance(button->text());
    spinner->move(std::max(0, (button->width() - contentWidth) / 2), std::max(0, (button->height() - spinner->height()) / 2));
    spinner->setVisible(busy);
}

ProgressRing* buttonSpinner(QPushButton* button, const QString& name, const QColor& colour) {
    auto* spinner = new ProgressRing(colour, button);
    spinner->setObjectName(name);
    spinner->setFixedSize(16, 16);
    // The spinner is a child lying on top of the button; letting mouse events through keeps that
    // spot part of the button.
    spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner->hide();
    return spinner;
}

QStringList pathsOf(const QList<PotentialEventAttachment>& attachments) {
    QStringList paths;
    for (const PotentialEventAttachment& attachment : attachments) {
        paths.append(attachment.storagePath);
    }
    return paths;
}

// Returns the entries of `paths` missing from `kept`, in their first order and without duplicates.
// For example [a, b, a, c] against [b] gives [a, c]. Saving uses it to decide which files to
// delete, so a path is not handed over twice in one list.
QStringList notIn(const QStringList& paths, const QStringList& kept) {
    QStringList left;
    for (const QString& path : paths) {
        if (!kept.contains(path) && !left.contains(path)) {
            left.append(path);
        }
    }
    return left;
}

// Both parameters are taken by value because the coroutine keeps them across its suspension, when
// the caller's own copies may be gone.
QCoro::Task<void> storeThroughDelayLog(delay_logs::DelayLogEventRecordHooks::SaveRecord save, ProjectActionItem record) {
    co_await save(std::move(record));
}

// Adapts the delay log's argument list to the inputs struct used here. An `initialItem` means an
// existing record is opened; without one `inputs.record` stays empty.
QCoro::Task<void> showNoticeSheetForDelayLog(QWidget* context, QList<ProjectActionItem> siteRecords, programme::ProgrammeTitleDefaults defaults,
                                             std::optional<ProjectActionItem> initialItem,
                                             delay_logs::DelayLogEventRecordHooks::SaveRecord save, projects::Project project) {
    EarlyWarningNoticeInputs inputs;
    inputs.project = std::move(project);
    inputs.siteRecords = std::move(siteRecords);
    inputs.defaults = std::move(defaults);
    inputs.record = std::move(initialItem);
    // The lambda is not a coroutine itself: it hands a copy of `save` to one. The running save
    // therefore does not depend on this lambda staying alive.
    inputs.onSaved = [save](ProjectActionItem record) { return storeThroughDelayLog(save, std::move(record)); };
    co_await showEarlyWarningNoticeSheet(context, std::move(inputs));
}

} // namespace

// Gives weekday, day and month with no year, so a Friday the 5th of September reads "Fri 5 Sep".
// The time is converted to local first, because the same moment can fall on different days in
// different zones.
QString noticeMediumDate(const DateTime& at) {
    static const QLocale english = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    return english.toString(at.toLocal().toQDateTime().date(), QStringLiteral("ddd d MMM"));
}

EarlyWarningNoticeController::EarlyWarningNoticeController(EarlyWarningNoticeInputs inputs, QObject* parent)
    : QObject(parent), m_inputs(std::move(inputs)) {
    // Reads from `m_inputs`, since `inputs` has already been moved from at this point.
    m_form = openingForm(m_inputs.project, m_inputs.siteRecords, m_inputs.defaults, m_inputs.record);
}

// One setter for all the text fields, with the member pointer naming the one to write. It does not
// emit `changed`, so typing does not redraw the buttons and attachment rows. An edit of the brief
// can also bring a new subject.
void EarlyWarningNoticeController::setText(QString EarlyWarningNoticeForm::*field, const QString& text) {
    m_form.*field = text;
    if (field == &EarlyWarningNoticeForm::brief) {
        if (const std::optional<QString> subject = syncedSubject(m_form.subject, m_form.autoSubject, m_inputs.project.projectName, text)) {
            // The generated text is kept next to the subject itself, so the next edit of the brief
            // passes both to `syncedSubject`. Both are written before the signal, because the
            // dialog's line edit calls back into `setText` with the same subject; that call is not
            // for the brief, so it ends there.
            m_form.autoSubject = *subject;
            m_form.subject = *subject;
            emit subjectGenerated(*subject);
        }
    }
}

// This and the next two setters emit nothing: the combo box already shows the pick, and nothing
// else in the dialog is drawn from these choices.
void EarlyWarningNoticeController::setFramework(const QString& value) {
    m_form.choices.framework = value;
}

void EarlyWarningNoticeController::setStatus(const QString& value) {
    m_form.choices.status = value;
}

void EarlyWarningNoticeController::setPurpose(const QString& value) {
    m_form.choices.purpose = value;
}

void EarlyWarningNoticeController::setAffects(const PotentialEventAffects& affects) {
    m_form.affects = affects;
    emit changed();
}

// Replaces the day and keeps the local time of day: a notice at 14:30 on the 3rd, moved to the
// 10th, stands at 14:30 on the 10th. The date button gets its new text through `changed`.
void EarlyWarningNoticeController::setNoticeDay(const QDate& day) {
    QDateTime local = m_form.noticeDate.toLocal().toQDateTime();
    local.setDate(day);
    m_form.noticeDate = DateTime::fromQDateTime(local);
    emit changed();
}

// Lets the user pick PDFs, stores them, then lists them in the form. It can resume after the
// dialog has closed or the controller has been destroyed, so after the first `co_await` it goes
// through `alive` instead of `this`. Messages are dropped when `messageTo` no longer exists.
QCoro::Task<void> EarlyWarningNoticeController::upload(QPointer<QWidget> messageTo) {
    if (m_uploading || m_closed) {
        co_return;
    }
    QPointer<EarlyWarningNoticeController> alive(this);
    FileOpenRequest request;
    request.title = QStringLiteral("Upload PDF");
    request.extensions = {QStringLiteral("pdf")};
    request.allowMultiple = true;
    // Marked while the picker is open too, so a second press opens no second picker.
    m_uploading = true;
    std::vector<OpenedFile> files;
    QString failure;
    try {
        files = co_await FileOpenDialog::current().chooseFiles(request);
    } catch (const std::exception& error) {
        // The error is kept as text and shown further down, after the check that the controller
        // still exists.
        failure = QString::fromUtf8(error.what());
    }
    if (!alive) {
        co_return;
    }
    // No files means the picker was left without a choice or threw. A null `failure` tells the two
    // apart, so only a thrown error brings a message.
    if (files.empty() || alive->m_closed) {
        alive->m_uploading = false;
        if (!failure.isNull() && messageTo) {
            showCorvaneSnackBar(messageTo, QStringLiteral("The PDF could not be uploaded. ") + failure);
        }
        emit alive->changed();
        co_return;
    }
    // The button shows its busy state from here, once there are files to upload. While the picker
    // was open the flag alone held off a second press.
    emit alive->changed();
    // Copied into the coroutine before the upload, so nothing has to be read from the controller
    // while it runs.
    const QString segment = alive->m_form.recordId;
    const QString projectId = alive->m_inputs.project.id;
    // Handed to the upload as its test for going on: it turns false once the controller is
    // destroyed or the form is saved or discarded.
    const std::function<bool()> keepGoing = [alive] { return alive && !alive->m_closed; };
    const delay_logs::ProjectEventCorrespondenceRepository store;
    std::optional<QList<delay_logs::ProjectEventAttachment>> batch;
    try {
        batch = co_await store.uploadPdfBatch(std::move(files), segment, projectId, keepGoing);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Collected before the check below because both outcomes need the paths: to delete the files,
    // or to remember them as uploaded here. With no batch the list stays empty.
    QStringList stored;
    for (const delay_logs::ProjectEventAttachment& attachment : batch.value_or(QList<delay_logs::ProjectEventAttachment>())) {
        stored.append(attachment.storagePath);
    }
    if (!alive || alive->m_closed) {
        // Finished after the dialog closed: no record will list these.
        fireAndForget(delay_logs::ProjectEventCorrespondenceRepository::deleteUnkeptFiles(stored));
        if (alive) {
            alive->m_uploading = false;
        }
        co_return;
    }
    alive->m_uploading = false;
    // `isNull` rather than `isEmpty`, so an exception whose text is empty still counts as a
    // failure. In that case nothing is added to the form.
    if (!failure.isNull()) {
        if (messageTo) {
            showCorvaneSnackBar(messageTo, QStringLiteral("The PDF could not be uploaded. ") + failure);
        }
    } else if (batch) {
        for (const delay_logs::ProjectEventAttachment& attachment : *batch) {
            // The form's list is what the record will show, while `m_storedHere` remembers which
            // files this session created. The second list is what `discard` deletes and what
            // `save` checks for leftovers.
            alive->m_form.attachments.append({attachment.fileName, attachment.storagePath, attachment.uploadedAt});
        }
        alive->m_storedHere.append(stored);
    }
    emit alive->changed();
}

// Takes the PDF off the form and only notes its path. The stored file is deleted after a
// successful save, so cancelling leaves an existing record with its files intact.
void EarlyWarningNoticeController::remove(const QString& storagePath) {
    m_form.attachments.removeIf([&storagePath](const PotentialEventAttachment& held) { return held.storagePath == storagePath; });
    if (!m_removed.contains(storagePath)) {
        m_removed.append(storagePath);
    }
    emit changed();
}

// Returns true once the record is stored, even if deleting files fails afterwards. `messageTo`
// gets the messages that belong to the open form; `afterCloseTo` gets the one about deletion,
// which should outlast the dialog.
QCoro::Task<bool> EarlyWarningNoticeController::save(QPointer<QWidget> messageTo, QPointer<QWidget> afterCloseTo) {
    if (m_saving || m_closed) {
        co_return false;
    }
    // Checked before any state changes, so a form with missing texts stays editable and can be
    // saved again straight away.
    if (!hasRequiredNoticeTexts(m_form)) {
        if (messageTo) {
            showCorvaneSnackBar(messageTo, QString::fromLatin1(kRequiredNoticeTextsMessage), std::chrono::seconds(4));
        }
        co_return false;
    }
    QPointer<EarlyWarningNoticeController> alive(this);
    m_saving = true;
    emit changed();
    // The record and the list of its files are taken together, before the wait. Uploads and
    // removals that land while the save is running change the form but not this record, so the
    // clean-up below goes by `listed` and not by the form.
    const ProjectActionItem record = registerItem(m_form, notice(m_form, m_inputs.project, m_inputs.defaults), m_inputs.record);
    const QStringList listed = pathsOf(m_form.attachments);
    // The callback is copied into the coroutine because the controller, and `m_inputs` with it,
    // may be destroyed while the save is awaited.
    const EarlyWarningNoticeSaved onSaved = m_inputs.onSaved;
    QString failure;
    try {
        co_await onSaved(record);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!alive) {
        co_return false;
    }
    // The form stays open with its contents, and clearing `m_saving` lets the user try again. No
    // files have been touched yet.
    if (!failure.isNull()) {
        alive->m_saving = false;
        if (messageTo) {
            showCorvaneSnackBar(messageTo, QStringLiteral("The event record could not be saved. ") + failure);
        }
        emit alive->changed();
        co_return false;
    }
    // Stored: from here on nothing this dialog does reaches the record.
    alive->m_closed = true;
    // Files the stored record lists are left out of both lists. With listed [a, b], uploaded here
    // [b, c, e] and removed [c, d], `removed` is [c, d] and `unkept` is [e]: e arrived during the
    // save. Leaving `removed` out of `unkept` keeps c from being deleted twice.
    const QStringList removed = notIn(alive->m_removed, listed);
    const QStringList unkept = notIn(alive->m_storedHere, listed + removed);
    fireAndForget(delay_logs::ProjectEventCorrespondenceRepository::deleteUnkeptFiles(unkept));
    try {
        const delay_logs::ProjectEventCorrespondenceRepository store;
        // Awaited, unlike the clean-up above, so that a failure can be shown. The user asked for
        // these files to go, whereas the unkept ones were not listed in the saved record.
        co_await store.deleteFiles(removed);
    } catch (const std::exception& error) {
        if (afterCloseTo) {
            showCorvaneSnackBar(afterCloseTo, QStringLiteral("The PDF could not be removed. ") + QString::fromUtf8(error.what()));
        }
    }
    // The controller may have been destroyed during the deletion. Until this point `m_saving`
    // stays set, which keeps the dialog from being cancelled.
    if (alive) {
        alive->m_saving = false;
    }
    co_return true;
}

// Gives up the form and deletes the files uploaded in this session. Files merely marked as removed
// are left, since the old record still lists them. An upload still running is not in
// `m_storedHere` yet; it finds `m_closed` set when it resumes and deletes its own files. After a
// stored save this does nothing.
void EarlyWarningNoticeController::discard() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    fireAndForget(delay_logs::ProjectEventCorrespondenceRepository::deleteUnkeptFiles(m_storedHere));
}

EarlyWarningNoticeDialog::EarlyWarningNoticeDialog(EarlyWarningNoticeInputs inputs, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("earlyWarningNoticeDialog"));
    setWindowTitle(QStringLiteral("Potential Event Record"));
    setModal(true);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // Appended to the style sheet already on the dialog, so the theme's rules set just before are
    // kept.
    setStyleSheet(styleSheet() + QStringLiteral("#earlyWarningNoticeDialog { background: #F4F6FA; }"));
    // Must exist before the build methods run, because they read the opening form from it and
    // connect to it.
    m_controller = new EarlyWarningNoticeController(std::move(inputs), this);
    setMaximumSize(kMaxWidth, kMaxHeight);
    const QWidget* window = parent ? parent->window() : nullptr;
    // Fits the dialog inside the parent window with an inset on both sides. If the window less its
    // insets leaves 200, the dialog still gets 320. `std::clamp` needs both maximums to be at
    // least 320. Without a parent the maximum size is used.
    resize(window ? std::clamp(window->width() - 2 * kWindowInset, 320, kMaxWidth) : kMaxWidth,
           window ? std::clamp(window->height() - 2 * kWindowInset, 320, kMaxHeight) : kMaxHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildBody(), 1);
    layout->addWidget(buildFooter());
    // Connected after the three parts are built, since `refresh` uses buttons from the header, the
    // body and the footer.
    connect(m_controller, &EarlyWarningNoticeController::changed, this, [this] { refresh(); });
    connect(m_controller, &EarlyWarningNoticeController::subjectGenerated, this, [this](const QString& subject) {
        // Writing the same text again would move the cursor in the line for nothing, so an
        // unchanged subject is skipped.
        if (m_subject->text() != subject) {
            m_subject->setText(subject);
        }
    });
    // Nothing has emitted `changed` yet, so this first call writes the date on its button, which
    // was made without text, and lists the attachments the form opened with.
    refresh();
}

QWidget* EarlyWarningNoticeDialog::buildHeader() {
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("noticeHeader"));
    header->setStyleSheet(
        QStringLiteral("#noticeHeader { background: #FFFFFF; border-bottom: 1px solid %1; }").arg(delay_logs::delayDividerColour().name()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(22, 16, 14, 16);
    row->setSpacing(14);
    auto* icon = new QLabel;
    icon->setFixedSize(42, 42);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(delayIcon(QStringLiteral("notification"), noticeViolet()).pixmap(24, 24));
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px;").arg(delay_logs::delayTint(noticeViolet(), 0.12).name(QColor::HexArgb)));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(delay_logs::delayHeading(QStringLiteral("noticeTitle"), QStringLiteral("Potential Event Record"), QStringLiteral("noticeLine"),
                                            QStringLiteral("Log a potential event and how the client was informed. Where required, separately "
                                                           "prepared formal correspondence can be recorded in the Formal Submissions tab.")),
                   1);
    m_close = delayButton(QStringLiteral("noticeClose"), QString(), QStringLiteral("close"), QStringLiteral("text"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    // Goes through `reject`, the same way as Cancel, so closing here also discards uploaded files
    // and is refused during a save.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_close, 0, Qt::AlignTop);
    return header;
}

// Builds a labelled input tied to one text of the form: a plain line when `maxLines` is 1 or less,
// otherwise a field growing between the two limits. Required texts also get a hidden error message
// that `markBlankRequiredTexts` shows. The initial text is set before connecting, so opening the
// form writes nothing back.
QWidget* EarlyWarningNoticeDialog::textField(const QString& name, const QString& label, const QString& hint,
                                             QString EarlyWarningNoticeForm::*field, int minLines, int maxLines) {
    const QString text = m_controller->form().*field;
    QWidget* input = nullptr;
    if (maxLines <= 1) {
        auto* line = new QLineEdit(text);
        line->setPlaceholderText(hint);
        connect(line, &QLineEdit::textChanged, this, [this, field](const QString& typed) { m_controller->setText(field, typed); });
        input = line;
        if (field == &EarlyWarningNoticeForm::subject) {
            // Remembered because the controller can replace this one text while the user is typing
            // in the brief.
            m_subject = line;
        }
    } else {
        auto* lines = new NoticeTextEdit(text, minLines, maxLines);
        lines->setPlaceholderText(hint);
        connect(lines, &QPlainTextEdit::textChanged, this, [this, field, lines] { m_controller->setText(field, lines->toPlainText()); });
        input = lines;
    }
    input->setObjectName(name + QStringLiteral("Input"));
    QWidget* box = labelled(name, label, input);
    // These are the four texts the dialog marks. The controller makes its own decision with
    // `hasRequiredNoticeTexts`, so a change to what is required has to be made in both.
    const bool required = field == &EarlyWarningNoticeForm::brief || field == &EarlyWarningNoticeForm::description ||
                          field == &EarlyWarningNoticeForm::impact || field == &EarlyWarningNoticeForm::mitigation;
    if (required) {
        // The label becomes the message: "Brief description" gives "Enter the brief description."
        auto* message = new QLabel(QStringLiteral("Enter the ") + label.toLower() + QLatin1Char('.'), box);
        message->setObjectName(name + QStringLiteral("Error"));
        message->setWordWrap(true);
        message->setStyleSheet(QStringLiteral("color: #B42318; font-size: 12px; font-weight: 700;"));
        message->hide();
        // Index 2 lies between the input and the closing stretch added by `labelled`.
        static_cast<QVBoxLayout*>(box->layout())->insertWidget(2, message);
        // The unmarked style is kept on the input, so the red border can be added and taken off
        // again without losing it.
        input->setProperty("restingStyle", input->styleSheet());
        m_required.append({field, input, message});
        // The mark goes as soon as the text is filled in.
        const auto clear = [this, field, input, message] {
            // `isVisibleTo` asks whether the message itself is switched on, regardless of whether
            // the whole dialog is on screen. Spaces alone do not clear the mark.
            if (message->isVisibleTo(message->parentWidget()) && !(m_controller->form().*field).trimmed().isEmpty()) {
                message->hide();
                input->setProperty("invalid", false);
                input->setStyleSheet(input->property("restingStyle").toString());
            }
        };
        // This must be connected after the slot that writes the text to the form. Slots run in the
        // order they were connected, and `clear` reads the form, so the other way round it would
        // judge the text as it was one edit earlier.
        if (auto* line = qobject_cast<QLineEdit*>(input)) {
            connect(line, &QLineEdit::textChanged, this, clear);
        } else if (auto* lines = qobject_cast<QPlainTextEdit*>(input)) {
            connect(lines, &QPlainTextEdit::textChanged, this, clear);
        }
    }
    return box;
}

// Marks blank required texts, unmarks filled ones, and returns true when none is blank. Focus goes
// to the first blank one in the order the fields were built, which is also their order from top to
// bottom.
bool EarlyWarningNoticeDialog::markBlankRequiredTexts() {
    QWidget* first = nullptr;
    for (const RequiredText& required : std::as_const(m_required)) {
        const bool blank = (m_controller->form().*required.field).trimmed().isEmpty();
        required.message->setVisible(blank);
        required.input->setProperty("invalid", blank);
        const QString resting = required.input->property("restingStyle").toString();
        // Starts from the resting style each time, so pressing save repeatedly does not pile up
        // border rules. The rule finds the input by its object name, for example
        // "noticeBriefInput".
        required.input->setStyleSheet(blank ? resting + QStringLiteral(" #%1 { border: 1.5px solid #D92D20; }").arg(required.input->objectName())
                                            : resting);
        if (blank && !first) {
            first = required.input;
        }
    }
    if (first) {
        if (m_body) {
            // Scrolls to the whole box rather than the input alone, so the label and the message
            // come into view too, with 80 to spare above or below.
            m_body->ensureWidgetVisible(first->parentWidget(), 0, 80);
        }
        first->setFocus(Qt::OtherFocusReason);
    }
    return first == nullptr;
}

QWidget* EarlyWarningNoticeDialog::choiceField(const QString& name, const QString& label, const QStringList& options, const QString& value,
                                               void (EarlyWarningNoticeController::*set)(const QString&)) {
    auto* combo = new QComboBox;
    combo->setObjectName(name + QStringLiteral("Choice"));
    combo->addItems(options);
    // The width asked for follows a minimum of 8 characters instead of the longest option, so long
    // options do not force a pair of combo boxes wider than the body.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    const qsizetype held = options.indexOf(value);
    // A held value missing from the options gives -1 and shows the first option, while the form
    // keeps what it held.
    combo->setCurrentIndex(held >= 0 ? int(held) : 0);
    // Only a pick writes: a held choice outside the options stays until the user picks one.
    connect(combo, &QComboBox::activated, this, [this, combo, set](int index) { (m_controller->*set)(combo->itemText(index)); });
    // Collected so `refresh` can switch the choices off while saving.
    m_choices.append(combo);
    return labelled(name, label, combo);
}

QWidget* EarlyWarningNoticeDialog::affectsPanel() {
    QFrame* panel = noticePanel(QStringLiteral("noticeAffects"), QColor(0xFF, 0xFF, 0xFF), delay_logs::delayDividerColour());
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    column->addWidget(noticeFieldLabel(QStringLiteral("This matter may affect")));
    auto* chips = new FlowLayout(nullptr, 8);
    // One row a flag, joining a chip's object name, its label and the member it sets. A further
    // effect needs a row here and a member in the struct.
    const struct {
        const char* name;
        const char* label;
        bool PotentialEventAffects::*flag;
    } flags[] = {
        {"noticeAffectPrices", "Prices", &PotentialEventAffects::prices},
        {"noticeAffectCompletion", "Completion Date", &PotentialEventAffects::completionDate},
        {"noticeAffectKeyDates", "Key Dates", &PotentialEventAffects::keyDates},
        {"noticeAffectQuality", "Quality / performance", &PotentialEventAffects::qualityPerformance},
        {"noticeAffectSequencing", "Sequencing / access / procurement", &PotentialEventAffects::sequencing},
    };
    const QColor violet = noticeViolet();
    for (const auto& flag : flags) {
        auto* chip = new QPushButton(QString::fromLatin1(flag.label));
        chip->setObjectName(QString::fromLatin1(flag.name));
        chip->setCheckable(true);
        // Set before the connection below, so showing the opening state does not count as a change
        // by the user.
        chip->setChecked(m_controller->form().affects.*(flag.flag));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton { background: #FFFFFF; color: %1; border: 1px solid %2; border-radius: 15px;"
                                           " padding: 5px 12px; font-size: 12px; }"
                                           "QPushButton:checked { background: %3; color: %4; border-color: %4; font-weight: 600; }"
                                           "QPushButton:disabled { color: #98A2B3; }")
                                .arg(delay_logs::delayBodyColour().name(), delay_logs::delayDividerColour().name(),
                                     delay_logs::delayTint(violet, 0.12).name(QColor::HexArgb), violet.darker(115).name()));
        // The table is local to this method, so the member pointer is copied for the lambda, which
        // runs long afterwards.
        const auto member = flag.flag;
        connect(chip, &QPushButton::toggled, this, [this, member](bool on) {
            // Takes the flags as they stand at the moment of the click and changes one. A copy
            // made while building would undo the other chips: with Prices switched on earlier,
            // switching on Key Dates must keep both.
            PotentialEventAffects affects = m_controller->form().affects;
            affects.*member = on;
            m_controller->setAffects(affects);
        });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(delay_logs::delayWrappingBox(chips));
    return panel;
}

QWidget* EarlyWarningNoticeDialog::correspondencePanel() {
    QFrame* box = noticePanel(QStringLiteral("noticeCorrespondence"), QColor(0xF8, 0xFA, 0xFC), delay_logs::delayDividerColour());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addLayout(delay_logs::delayHeading(QStringLiteral("noticeCorrespondenceTitle"), QStringLiteral("Issued correspondence"),
                                            QStringLiteral("noticeCorrespondenceLine"),
                                            QStringLiteral("Attach the PDF letter or notice actually sent to the client. It will remain against "
                                                           "this event as evidence.")),
                   1);
    m_upload = delayButton(QStringLiteral("noticeUploadPdf"), QStringLiteral("Upload PDF"), QStringLiteral("upload"), QStringLiteral("outlined"));
    m_uploadSpinner = buttonSpinner(m_upload, QStringLiteral("noticeUploadSpinner"), noticeViolet());
    QPointer<EarlyWarningNoticeDialog> self(this);
    connect(m_upload, &QPushButton::clicked, this, [self] {
        if (self) {
            // The dialog itself is passed as the place for messages, as a guarded pointer, because
            // the upload can outlast it.
            fireAndForget(self->m_controller->upload(QPointer<QWidget>(self.data())));
        }
    });
    top->addWidget(m_upload, 0, Qt::AlignTop);
    column->addLayout(top);
    // Starts empty; `showAttachments` fills it and is the one to rebuild it.
    m_attachmentRows = new QVBoxLayout;
    m_attachmentRows->setSpacing(8);
    column->addLayout(m_attachmentRows);
    return box;
}

QWidget* EarlyWarningNoticeDialog::buildBody() {
    auto* scroll = new NoticeScrollArea;
    m_body = scroll;
    scroll->setObjectName(QStringLiteral("noticeBody"));
    // The content follows the viewport's width, and with no horizontal bar everything has to wrap
    // or stack to fit.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("noticeContent"));
    content->setStyleSheet(QStringLiteral("#noticeContent { background: #F4F6FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(22, 20, 22, 20);
    column->setSpacing(16);

    const QColor violet = noticeViolet();
    QFrame* info = noticePanel(QStringLiteral("noticeInformation"), delay_logs::delayTint(violet, 0.07), delay_logs::delayTint(violet, 0.25));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(14, 12, 14, 12);
    infoLayout->addWidget(delayText(QStringLiteral("noticeInformationText"),
                                    QStringLiteral("This is an internal project record, not a contractual notice. Prepare and issue any required "
                                                   "notice separately under the executed contract, then upload the issued PDF below as supporting "
                                                   "correspondence."),
                                    13, false, delay_logs::delayBodyColour()));
    column->addWidget(info);

    const EarlyWarningNoticeForm& form = m_controller->form();
    // Shared because the width callback set at the end still needs the rows after this method
    // returns. The row pointers do not own anything: the rows belong to the content, which belongs
    // to the scroll area.
    auto pairs = std::make_shared<std::vector<NoticePairRow*>>();
    // Captures `pairs` by reference, which holds because the lambda is used within this method and
    // not stored.
    const auto pair = [&pairs](QWidget* first, QWidget* second) {
        auto* row = new NoticePairRow(first, second);
        pairs->push_back(row);
        return row;
    };
    column->addWidget(pair(
        choiceField(QStringLiteral("noticeFramework"), QStringLiteral("Contract framework"), contractFrameworkOptions(), form.choices.framework,
                    &EarlyWarningNoticeController::setFramework),
        choiceField(QStringLiteral("noticeStatus"), QStringLiteral("Communication status"), communicationStatusOptions(), form.choices.status,
                    &EarlyWarningNoticeController::setStatus)));
    column->addWidget(choiceField(QStringLiteral("noticePurpose"), QStringLiteral("Communication purpose"), communicationPurposeOptions(),
                                  form.choices.purpose, &EarlyWarningNoticeController::setPurpose));

    m_date = delayButton(QStringLiteral("noticeDate"), QString(), QStringLiteral("calendar"), QStringLiteral("outlined"));
    QPointer<EarlyWarningNoticeDialog> self(this);
    connect(m_date, &QPushButton::clicked, this, [self] {
        if (self) {
            fireAndForget(self->pickNoticeDate());
        }
    });
    auto* dateColumn = new QWidget;
    auto* dateLayout = new QVBoxLayout(dateColumn);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch above pushes the button down so that it lines up with the reference input beside
    // it rather than with that input's label.
    dateLayout->addStretch(1);
    dateLayout->addWidget(m_date);
    column->addWidget(pair(textField(QStringLiteral("noticeReference"), QStringLiteral("Reference"), QString(),
                                                  &EarlyWarningNoticeForm::reference, 1, 1),
                                        dateColumn));
    column->addWidget(textField(QStringLiteral("noticeSubject"), QStringLiteral("Subject"), QStringLiteral("Potential Event - Project - Issue"),
                                &EarlyWarningNoticeForm::subject, 1, 1));
    column->addWidget(pair(
        textField(QStringLiteral("noticeIssuedTo"), QStringLiteral("Client / contract contact informed"),
                  QStringLiteral("Client-side Contract Administrator, Employer Agent or named recipient."), &EarlyWarningNoticeForm::issuedTo, 1,
                  1),
        textField(QStringLiteral("noticeRaisedBy"), QStringLiteral("Recorded by"), QStringLiteral("Name of the person recording the event."),
                  &EarlyWarningNoticeForm::raisedBy, 1, 1)));
    column->addWidget(pair(
        textField(QStringLiteral("noticeCompany"), QStringLiteral("Company"), QString(), &EarlyWarningNoticeForm::company, 1, 1),
        textField(QStringLiteral("noticePosition"), QStringLiteral("Signatory role"), QStringLiteral("Quantity Surveyor"),
                  &EarlyWarningNoticeForm::position, 1, 1)));
    column->addWidget(
        textField(QStringLiteral("noticeContact"), QStringLiteral("Contact details"), QString(), &EarlyWarningNoticeForm::contact, 1, 1));
    column->addWidget(textField(QStringLiteral("noticeBrief"), QStringLiteral("Brief description"), QStringLiteral("Short issue summary for the notice log."),
                                &EarlyWarningNoticeForm::brief, 1, 2));
    column->addWidget(textField(QStringLiteral("noticeDescription"), QStringLiteral("Description of matter / risk"),
                                QStringLiteral("Set out the issue clearly, including the information, decision, access, procurement or site "
                                               "matter that may affect the works."),
                                &EarlyWarningNoticeForm::description, 4, 7));
    column->addWidget(affectsPanel());
    column->addWidget(textField(QStringLiteral("noticeImpact"), QStringLiteral("Potential impact"),
                                QStringLiteral("Explain the likely effect on procurement, sequencing, cost, programme, quality or delivery if "
                                               "the matter is not resolved."),
                                &EarlyWarningNoticeForm::impact, 3, 6));
    column->addWidget(textField(QStringLiteral("noticeMitigation"), QStringLiteral("Proposed mitigation / action required"),
                                QStringLiteral("Set out what needs to happen, by when, and how the matter should be reviewed or closed out."),
                                &EarlyWarningNoticeForm::mitigation, 3, 6));
    column->addWidget(correspondencePanel());
    column->addStretch(1);
    const QMargins margins = column->contentsMargins();
    // The callback gets the full viewport width and takes off the content's margins, since that is
    // what a row can really use. It keeps its own copies of the margins and the shared list.
    scroll->onWidth = [pairs, margins](int width) {
        for (NoticePairRow* row : *pairs) {
            row->setAvailableWidth(width - margins.left() - margins.right());
        }
    };
    // Comes last, when the layout is complete and the width callback is in place, so the first
    // resize already arranges the pairs.
    scroll->setContent(content);
    return scroll;
}

QWidget* EarlyWarningNoticeDialog::buildFooter() {
    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("noticeFooter"));
    footer->setStyleSheet(
        QStringLiteral("#noticeFooter { background: #FFFFFF; border-top: 1px solid %1; }").arg(delay_logs::delayDividerColour().name()));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(22, 14, 22, 14);
    row->setSpacing(12);
    m_cancel = delayButton(QStringLiteral("noticeCancel"), QStringLiteral("Cancel"), QString(), QStringLiteral("outlined"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = delayButton(QStringLiteral("noticeSave"), QStringLiteral("Save event record"), QStringLiteral("save"), QStringLiteral("filled"));
    m_saveSpinner = buttonSpinner(m_save, QStringLiteral("noticeSaveSpinner"), QColor(Qt::white));
    QPointer<EarlyWarningNoticeDialog> self(this);
    connect(m_save, &QPushButton::clicked, this, [self] {
        if (self) {
            // Starts the coroutine and returns to the event loop, so the dialog keeps painting its
            // spinner during the save.
            fireAndForget(self->saveRecord());
        }
    });
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    return footer;
}

// Brings the buttons, choices and attachment rows in line with the controller. It can run at any
// time after building and as often as needed, because it sets everything from the current state
// rather than from what changed.
void EarlyWarningNoticeDialog::refresh() {
    const bool saving = m_controller->isSaving();
    const bool uploading = m_controller->isUploading();
    for (QComboBox* combo : m_choices) {
        combo->setEnabled(!saving);
    }
    for (QPushButton* chip : m_chips) {
        chip->setEnabled(!saving);
    }
    m_date->setEnabled(!saving);
    m_date->setText(QStringLiteral("Event / notification date: ") + noticeMediumDate(m_controller->form().noticeDate));
    m_cancel->setEnabled(!saving);
    m_close->setEnabled(!saving);
    m_save->setEnabled(!saving);
    // The text is set before `showBusy`, which measures it to place the spinner.
    m_save->setText(saving ? QStringLiteral("Saving record...") : QStringLiteral("Save event record"));
    showBusy(m_save, m_saveSpinner, saving, QStringLiteral("save"));
    // Depends on uploading alone, so a PDF can still be sent during a save. If it arrives too late
    // for the record, the controller deletes it.
    m_upload->setEnabled(!uploading);
    m_upload->setText(uploading ? QStringLiteral("Uploading...") : QStringLiteral("Upload PDF"));
    showBusy(m_upload, m_uploadSpinner, uploading, QStringLiteral("upload"));
    showAttachments();
}

void EarlyWarningNoticeDialog::showAttachments() {
    const QList<PotentialEventAttachment>& attachments = m_controller->form().attachments;
    // `refresh` also runs for changes such as a chip or the date, and the rows are left as they
    // are then. The separate flag makes sure the first call goes through.
    if (m_attachmentsShown && m_shownAttachments == attachments) {
        return;
    }
    m_attachmentsShown = true;
    m_shownAttachments = attachments;
    // `takeAt` hands over the layout item but does not delete its widget, so both are deleted
    // here. Deleting a row also deletes its remove button.
    while (QLayoutItem* item = m_attachmentRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const PotentialEventAttachment& attachment : m_shownAttachments) {
        auto* row = new QFrame;
        row->setObjectName(QStringLiteral("noticeAttachmentRow"));
        row->setStyleSheet(QStringLiteral("#noticeAttachmentRow { background: #FFFFFF; border: 1px solid %1; border-radius: 10px; }")
                               .arg(delay_logs::delayDividerColour().name()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 8, 8);
        line->setSpacing(10);
        auto* icon = new QLabel;
        icon->setPixmap(delayIcon(QStringLiteral("pdf"), QColor::fromRgba(delay_logs::kDelayRed)).pixmap(20, 20));
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(delayText(QStringLiteral("noticeAttachmentName"), attachment.fileName, 13, true, delay_logs::delayTitleColour()));
        texts->addWidget(delayText(QStringLiteral("noticeAttachmentUploaded"), QStringLiteral("Uploaded ") + noticeMediumDate(attachment.uploadedAt),
                                   12, false, delay_logs::delayMutedColour()));
        line->addLayout(texts, 1);
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("noticeRemoveAttachment"));
        remove->setToolTip(QStringLiteral("Remove PDF"));
        remove->setAccessibleName(QStringLiteral("Remove PDF"));
        remove->setIcon(delayIcon(QStringLiteral("delete"), QColor::fromRgba(delay_logs::kDelayRed)));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        const QString path = attachment.storagePath;
        // Queued because removing a PDF rebuilds the rows and deletes this very button. The click
        // has to be finished first, or the button would be destroyed inside its own signal. The
        // path is a copy for the same reason: the list it came from is replaced.
        connect(remove, &QToolButton::clicked, this, [this, path] { m_controller->remove(path); }, Qt::QueuedConnection);
        line->addWidget(remove, 0, Qt::AlignVCenter);
        m_attachmentRows->addWidget(row);
        // A row added to a dialog already on screen is shown at once. During construction the
        // dialog is not visible yet, and its rows appear together with it.
        if (isVisible()) {
            row->show();
        }
    }
}

// Opens the date picker on the notice's local day and writes the chosen day back. Nothing is
// written when no day was picked, when the dialog is gone, or when the form was saved or discarded
// in the meantime.
QCoro::Task<void> EarlyWarningNoticeDialog::pickNoticeDate() {
    ResumeGuard<EarlyWarningNoticeDialog> self(this);
    CorvaneDatePickerOptions options;
    options.initialDate = m_controller->form().noticeDate.toLocal().date();
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
    if (self && picked && !self->m_controller->isClosed()) {
        self->m_controller->setNoticeDay(*picked);
    }
}

QCoro::Task<void> EarlyWarningNoticeDialog::saveRecord() {
    QPointer<EarlyWarningNoticeDialog> self(this);
    const QPointer<QWidget> messageTo(this);
    // The deletion message goes to the parent because the dialog closes right after a stored save.
    // Without a parent the dialog has to serve.
    const QPointer<QWidget> afterCloseTo(parentWidget() ? parentWidget() : this);
    // Shows the messages at the fields; its result is not needed, since `save` checks the texts
    // itself and refuses with a message of its own. A press during a running save leaves the marks
    // alone.
    if (!m_controller->isSaving()) {
        markBlankRequiredTexts();
    }
    const bool stored = co_await m_controller->save(messageTo, afterCloseTo);
    // A refused or failed save leaves the dialog open. `accept` does not go through `reject`, so
    // nothing is discarded on this path.
    if (self && stored) {
        self->accept();
    }
}

// Cancel, the close button, Escape and closing the window all end up here. During a save the
// dialog stays open, so the files the record is about to list are not deleted from under it.
void EarlyWarningNoticeDialog::reject() {
    if (m_controller->isSaving()) {
        return;
    }
    m_controller->discard();
    QDialog::reject();
}

// Opens the dialog and finishes once it has closed, whether the record was saved or not. The
// outcome reaches the caller through `onSaved`, not through this task.
QCoro::Task<void> showEarlyWarningNoticeSheet(QWidget* context, EarlyWarningNoticeInputs inputs) {
    QPointer<EarlyWarningNoticeDialog> dialog = new EarlyWarningNoticeDialog(std::move(inputs), context ? context->window() : nullptr);
    Completion<void> closed;
    // Covers the normal ends, saving and cancelling. The connection below covers the dialog being
    // destroyed while open, for instance along with its parent window; without it the wait would
    // not end.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    // `open` returns at once, unlike `exec`, so no nested event loop runs and the waiting is left
    // to the `co_await`.
    dialog->open();
    co_await closed;
    // Deleted later rather than directly, because this can resume from inside the dialog's own
    // `finished` signal.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
}

// Reads the current hooks, replaces one and writes them all back, so hooks registered elsewhere
// are kept. It has to run before the delay log is asked to open this sheet.
void registerEarlyWarningNoticeSheet() {
    delay_logs::DelayLogEventRecordHooks hooks = delay_logs::delayLogEventRecordHooks();
    hooks.showEarlyWarningNoticeSheet = showNoticeSheetForDelayLog;
    delay_logs::setDelayLogEventRecordHooks(std::move(hooks));
}

} // namespace corvane::reports
