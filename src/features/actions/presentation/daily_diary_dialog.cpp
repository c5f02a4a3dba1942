/*
 * Shows a modal form for one day's diary entry and hands the edited draft back through a
 * coroutine, or nothing. The day and the photos are held as members because awaited pickers change
 * them, while the prompt answers live only in their text fields. draft() joins both sources again,
 * and showDailyDiaryDialog() reads it after the dialog has finished as accepted and before the
 * widgets are deleted. With a typing key, text changes are also passed to a keeper, and answers it
 * held from before are offered in a bar at the top.
 */
#include "features/actions/presentation/daily_diary_dialog.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/storage/form_draft.h"
#include "features/actions/presentation/action_form_theme.h"
#include "features/actions/presentation/editor_form_pieces.h"
#include "features/actions/presentation/record_date_picker.h"
#include "shared/widgets/draft_offer_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr int kDiaryDialogMaxHeight = 820;
constexpr int kDiaryDialogInsetY = 24;

QString diaryDayText(const QDate& day) {
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(day, QStringLiteral("dddd dd MMMM yyyy"));
}

// For example, 0 gives "10. Add photos / evidence", 1 gives "10. 1 photo selected" and 3 gives
// "10. 3 photos selected".
QString diaryPhotoButtonText(qsizetype count) {
    if (count == 0) {
        return QStringLiteral("10. Add photos / evidence");
    }
    return QStringLiteral("10. %1 photo%2 selected").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// m_start is declared before m_day and m_photos, so it is initialised first and they copy from the
// stored draft. Reading `start` there instead would read an object already moved from.
DailyDiaryDialog::DailyDiaryDialog(DailyDiaryDraft start, bool editing, QWidget* parent, QString typingKey)
    : QDialog(parent), m_start(std::move(start)), m_day(m_start.day), m_photos(m_start.photos) {
    setObjectName(QStringLiteral("dailyDiaryDialog"));
    setModal(true);
    CorvaneTheme::apply(this, actionFormTheme(parent, true));
    setFixedWidth(kWidth);
    const QWidget* window = parent ? parent->window() : nullptr;
    // A parent window 700 px high gives 700 - 48 = 652; one of 1000 px is held to 820 and one of
    // 300 px is raised to 320. Without a parent the height is 820.
    const int height = window ? std::clamp(window->height() - 2 * kDiaryDialogInsetY, 320, kDiaryDialogMaxHeight) : kDiaryDialogMaxHeight;
    setMaximumHeight(height);
    resize(kWidth, height);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(14);
    auto* title = new QLabel(editing ? QStringLiteral("Edit Daily Site Diary entry") : QStringLiteral("Add Daily Site Diary entry"), this);
    title->setObjectName(QStringLiteral("dailyDiaryTitle"));
    title->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dailyDiaryScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body has to be built first: keepTyping() walks m_prompts, which buildBody() fills, and
    // inserts its bar into the body's column.
    QWidget* body = buildBody();
    if (!typingKey.isEmpty()) {
        keepTyping(qobject_cast<QVBoxLayout*>(body->layout()), typingKey);
    }
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    layout->addWidget(buildFooter());
}

DailyDiaryDialog::~DailyDiaryDialog() = default;

QWidget* DailyDiaryDialog::buildBody() {
    // Created without a parent, since QScrollArea::setWidget() takes ownership of it in the
    // constructor.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(12);

    m_reportName = new QLineEdit(m_start.reportName, body);
    m_reportName->setObjectName(QStringLiteral("dailyDiaryReportName"));
    m_reportName->setReadOnly(true);
    column->addWidget(labelledFormField(QStringLiteral("Report name"), m_reportName));

    m_dateButton = new DateButton(QStringLiteral("Diary date"), diaryDayText(m_day), body);
    m_dateButton->setObjectName(QStringLiteral("dailyDiaryDate"));
    connect(m_dateButton, &QPushButton::clicked, this, [this] { fireAndForget(pickDay()); });
    column->addWidget(m_dateButton);

    const QList<DailyDiaryPrompt>& prompts = dailyDiaryPrompts();
    // Captions count from 1, while the photo button below carries a literal 10, so its number
    // follows on only as long as the list holds nine prompts.
    for (int index = 0; index < prompts.size(); ++index) {
        const DailyDiaryPrompt& prompt = prompts[index];
        auto* field = new LinesTextEdit(m_start.fields.value(prompt.key), 1, 3, body);
        field->setObjectName(QStringLiteral("dailyDiaryPrompt_") + prompt.key);
        // A bar would take the place of the text; past three lines the text follows the caret.
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next field instead of putting a tab character into the answer.
        field->setTabChangesFocus(true);
        m_prompts.insert(prompt.key, field);
        column->addWidget(labelledFormField(QString::number(index + 1) + QStringLiteral(". ") + prompt.label, field));
    }

    // Made without a text; showPhotoCount() below sets it from m_photos, so an entry being edited
    // opens with its present count.
    m_photoButton = new QPushButton(body);
    m_photoButton->setObjectName(QStringLiteral("dailyDiaryPhotos"));
    m_photoButton->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(m_photoButton, &QPushButton::clicked, this, [this] { fireAndForget(addPhotos()); });
    column->addWidget(m_photoButton, 0, Qt::AlignLeft);
    showPhotoCount();
    column->addStretch(1);
    return body;
}

QWidget* DailyDiaryDialog::buildFooter() {
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    cancel->setObjectName(QStringLiteral("dailyDiaryCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    auto* save = new QPushButton(QStringLiteral("Save entry"), footer);
    save->setObjectName(QStringLiteral("dailyDiarySave"));
    save->setProperty("buttonKind", QStringLiteral("filled"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(save);
    return footer;
}

void DailyDiaryDialog::keepTyping(QVBoxLayout* column, const QString& key) {
    m_typing = new FormDraftKeeper(key, this);
    // Kept answers are not written into the fields here; the bar receives a callback that does so.
    // It matches them by prompt key and skips a key that has no field in this form.
    if (const std::optional<FormDraft> kept = FormDraftKeeper::read(key)) {
        const auto restore = [this, fields = kept->fields] {
            for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                if (LinesTextEdit* field = m_prompts.value(it.key())) {
                    field->setPlainText(it.value());
                }
            }
        };
        column->insertWidget(0, new DraftOfferBar(kept->keptAt, restore, [this] { m_typing->clear(); }, column->parentWidget()));
    }
    // Connected only after the fields hold their starting text, so filling the form does not count
    // as typing. A later restore does emit textChanged and is therefore kept again.
    for (auto it = m_prompts.cbegin(); it != m_prompts.cend(); ++it) {
        LinesTextEdit* field = it.value();
        // The keeper is the context object, so these connections end with it.
        connect(field, &QPlainTextEdit::textChanged, m_typing,
                [this, name = it.key(), field] { m_typing->setField(name, field->toPlainText()); });
    }
}

// Built from an empty draft rather than from m_start, so it carries the name, day, photos and
// answers of the prompts shown, blank ones included.
DailyDiaryDraft DailyDiaryDialog::draft() const {
    DailyDiaryDraft out;
    out.reportName = m_reportName->text();
    out.day = m_day;
    out.photos = m_photos;
    for (auto it = m_prompts.cbegin(); it != m_prompts.cend(); ++it) {
        out.fields.insert(it.key(), it.value()->toPlainText());
    }
    return out;
}

QCoro::Task<void> DailyDiaryDialog::pickDay() {
    ResumeGuard<DailyDiaryDialog> alive(this);
    const QDate initial = m_day;
    const std::optional<QDate> chosen = co_await pickRecordDate(this, initial);
    // The dialog may be gone once the picker answers, so the guard is tested before a member is
    // touched. Without a chosen date the old day stays.
    if (!alive || !chosen) {
        co_return;
    }
    m_day = *chosen;
    m_dateButton->setValueText(diaryDayText(m_day));
}

QCoro::Task<void> DailyDiaryDialog::addPhotos() {
    ResumeGuard<DailyDiaryDialog> alive(this);
    const QStringList picked = co_await pickSitePhotoDataUrls(this, true);
    // Photos that arrive after the dialog was closed are dropped, even if the object itself still
    // lives.
    if (!alive || !isVisible() || picked.isEmpty()) {
        co_return;
    }
    // Appends to what is held: two photos plus three picked ones read "10. 5 photos selected".
    m_photos += picked;
    showPhotoCount();
}

void DailyDiaryDialog::showPhotoCount() { m_photoButton->setText(diaryPhotoButtonText(m_photos.size())); }

QCoro::Task<std::optional<DailyDiaryDraft>> showDailyDiaryDialog(QWidget* context, DailyDiaryDraft start, bool editing,
                                                                 QString typingKey) {
    // Tracks the context across the wait. If it has been destroyed by then, an accepted dialog
    // yields no draft.
    QPointer<QWidget> mounted(context);
    QPointer<DailyDiaryDialog> dialog =
        new DailyDiaryDialog(std::move(start), editing, context ? context->window() : nullptr, std::move(typingKey));
    // Both handlers below capture a copy of this completion, so the wait ends on a normal close
    // and also when the dialog is destroyed without finishing, for instance along with its parent
    // window.
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    // open() returns at once, unlike exec(), so the coroutine can suspend while the event loop
    // runs on.
    dialog->open();
    co_await closed;
    std::optional<DailyDiaryDraft> draft;
    if (!*gone && dialog) {
        // The answers sit in the widgets, so they are read before the deletion is scheduled.
        if (mounted && dialog->result() == QDialog::Accepted) {
            draft = dialog->draft();
        }
        // Deferred because this code may be running inside the dialog's own finished signal, where
        // a direct delete would destroy the sender mid-call.
        dialog->deleteLater();
    }
    co_return draft;
}

} // namespace corvane::actions
