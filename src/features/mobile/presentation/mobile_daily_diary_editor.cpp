/*
 * Builds the bottom-sheet form for one day's site diary, either blank for a new entry or filled
 * from an existing record. The form reads its text fields back by position, so their order has to
 * match the prompt list, while photos live in a separate list that redraws its row after each
 * change. Typed text is also kept as a draft, which is offered back when the form opens and
 * cleared once a save or delete succeeds. Saving, deleting, picking and marking up photos are
 * coroutines that may outlast the widget, so after each wait they check a guard before touching
 * it. The entry function at the end joins form, save button and sheet, waits for the sheet, then
 * refreshes the project's records.
 */
#include "features/mobile/presentation/mobile_daily_diary_editor.h"

#include "core/async/resume_guard.h"
#include "core/async/timeout.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/storage/form_draft.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/mobile/presentation/markup/mobile_photo_markup_sheet.h"
#include "features/mobile/presentation/markup/mobile_snag_photo_row.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/widgets/draft_offer_bar.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/question_dialog.h"

#include <QDebug>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// The sheet's body: owns the answers and photos while it is open.
class DiaryEditorBody : public QWidget {
public:
    DiaryEditorBody(ProviderContainer& container, projects::Project project, QList<ProjectActionItem> records,
                    MobileDailyDiaryReportPreset preset, std::optional<ProjectActionItem> existing)
        : m_container(container), m_project(std::move(project)), m_records(std::move(records)), m_preset(std::move(preset)),
          m_existing(std::move(existing)) {
        setObjectName(QStringLiteral("diary-editor"));
        // An edit starts from the stored answers and photos, a new entry from empty ones. A kept
        // draft is not merged in here; it reaches the fields only through the offer bar below.
        const MobileDiaryAnswers answers = m_existing ? dailyDiaryMetaFor(*m_existing).answers : MobileDiaryAnswers{};
        if (m_existing) {
            m_photos = m_existing->photoUrls;
        }
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* datePanel = new MobilePanel(mobilePanelDecoration(QColor(0xFF151B33)), this);
        auto* dateColumn = new QVBoxLayout(datePanel);
        dateColumn->setContentsMargins(16, 12, 16, 12);
        // The English locale is fixed so that day and month names do not follow the device's
        // language. The date comes from the preset even when an existing record is edited.
        dateColumn->addWidget(styledPlainText(
            QLocale(QLocale::English).toString(m_preset.date, QStringLiteral("dddd d MMMM yyyy")),
            QStringLiteral("color:white;font-size:16px;font-weight:800;"), datePanel,
            QStringLiteral("diary-editor-date")));
        column->addWidget(datePanel);
        const std::optional<FormDraft> draft = FormDraftKeeper::read(draftKey());
        if (draft) {
            // The draft is copied into the first callback because the local optional ends with
            // this constructor, while the bar can be used long afterwards.
            column->addWidget(new DraftOfferBar(
                draft->keptAt, [this, kept = *draft] { restoreDraft(kept); }, [this] { m_draft->clear(); }, this));
        }
        const QList<MobileDailyDiaryPrompt>& prompts = dailyDiaryPrompts();
        for (qsizetype i = 0; i < prompts.size(); ++i) {
            const MobileDailyDiaryPrompt& prompt = prompts.at(i);
            // Headings hang on fixed positions: prompts 0 to 3 fall under the first, 4 to 8 under
            // the second and 9 onwards under the third. Adding or reordering prompts means
            // revisiting these numbers and the photo check on 9 below.
            if (i == 0 || i == 4 || i == 9) {
                column->addWidget(createMobileSectionLabel(
                    i == 0 ? QStringLiteral("Work & Progress") : i == 4 ? QStringLiteral("Deliveries & Site Issues")
                                                                        : QStringLiteral("Photo Evidence"),
                    this));
            }
            column->addWidget(
                styledPlainText(mobileDailyDiaryPromptGlyph(prompt) + QStringLiteral("  ") + prompt.title,
                                QStringLiteral("color:white;font-size:13px;font-weight:700;"), this));
            // The photo row sits between the tenth prompt's title and its text field. It gets a
            // layout of its own so that a rebuilt row lands in the same place instead of at the
            // bottom of the column, and the slot must exist before rebuildPhotos() adds to it.
            if (i == 9) {
                m_photoSlot = new QVBoxLayout();
                m_photoSlot->setContentsMargins(0, 0, 0, 0);
                column->addLayout(m_photoSlot);
                rebuildPhotos();
            }
            auto* field = new MobileSnagTextField(prompt.hint, 5, 1, this);
            field->setObjectName(QStringLiteral("diary-field-") + prompt.key);
            field->setText(answers.value(prompt.key));
            // Connected after the initial setText, so filling in stored answers does not count as
            // an edit and is not written to the draft.
            connect(field, &MobileTextField::textChanged, this,
                    [this, key = prompt.key](const QString& text) { m_draft->setField(key, text); });
            column->addWidget(field);
            // Appended in prompt order; save() and restoreDraft() both match fields to prompts by
            // index.
            m_fields << field;
        }
        if (m_existing) {
            m_delete = new QPushButton(QStringLiteral("\U0001F5D1  Delete Diary Report"), this);
            m_delete->setObjectName(QStringLiteral("diary-delete"));
            m_delete->setFixedHeight(44);
            m_delete->setCursor(Qt::PointingHandCursor);
            m_delete->setStyleSheet(QStringLiteral("QPushButton{color:#FCA5A5;background:transparent;border:1px solid #EF4444;"
                                                   "border-radius:14px;font-size:14px;font-weight:700;}"
                                                   "QPushButton:disabled{color:#6B7280;border-color:#6B7280;}"));
            QObject::connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
            column->addWidget(m_delete);
        }
    }

    // The button is created after the body, because its click handler needs the body, so it is
    // handed over here. Until then m_save is null and setSaving() skips it.
    void setSaveButton(MobilePrimaryButton* save) { m_save = save; }

    // Takes the texts in prompt order, turns them into answers and writes one record. The body may
    // be destroyed during the write, so everything needed afterwards is either a local in the
    // coroutine frame or reached through the guard.
    QCoro::Task<void> save() {
        ResumeGuard<DiaryEditorBody> guard(this);
        QStringList texts;
        for (MobileTextField* field : m_fields) {
            texts << field->text();
        }
        const MobileDiaryAnswers answers = mobileDailyDiaryAnswers(texts);
        // One photo without any answer is enough to save, and so is one answer without photos.
        // Returning before setSaving(true) leaves the buttons usable.
        if (answers.isEmpty() && m_photos.isEmpty()) {
            showCorvaneSnackBar(this, QStringLiteral("Answer at least one prompt or add evidence."));
            co_return;
        }
        setSaving(true);
        const DateTime now = Clock::instance().now();
        const ProjectActionItem record =
            buildMobileDailyDiaryRecord(m_project, m_records, m_preset, m_existing, answers, m_photos, now);
        // The shared pointer stays in the coroutine frame and keeps the repository alive until the
        // write has ended, even if the sheet closes first.
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            m_container.read(actions::projectActionItemsRepositoryProvider);
        // Copied out of the members because the invalidation after the wait runs even when this
        // widget no longer exists. The container itself must outlive the write.
        ProviderContainer* container = &m_container;
        const QString projectId = m_project.id;
        const bool isNew = !m_existing;
        bool saved = false;
        try {
            QCoro::Task<void> write = isNew ? repository->createWithoutResponse(record) : repository->updateWithoutResponse(record);
            co_await withTimeout(std::move(write), std::chrono::seconds(30), QStringLiteral("Saving the diary entry"));
            // Reached only when the wait ended without an exception. The follow-up work stands
            // outside the try block, so an error there is not reported as a failed write.
            saved = true;
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("Mobile diary save failed: ") + QString::fromUtf8(error.what());
        }
        if (saved) {
            // Done before the guard check: a write that finishes after the sheet was closed must
            // still refresh the lists.
            container->invalidate(actions::projectActionItemsProvider(projectId));
            container->invalidate(actions::projectActionItemSummariesProvider(projectId));
            if (guard) {
                // The draft goes only after a successful write; on failure it stays, together with
                // the open form. The buttons are not enabled again here because the sheet is
                // closing.
                guard->m_draft->clear();
                finishMobileBottomSheet(guard, true);
            }
            co_return;
        }
        if (guard) {
            showCorvaneSnackBar(guard, QStringLiteral("The diary entry could not be saved. Try again."));
            guard->setSaving(false);
        }
    }

private:
    // One draft per day being written and per record being edited.
    QString draftKey() const {
        // Project "p7" with record "r12" gives "mobile-diary:p7:r12"; a new entry has "new:" and
        // the ISO date in place of the record id. Changing this format makes drafts kept under the
        // old keys unreachable.
        return QStringLiteral("mobile-diary:") + m_project.id + QLatin1Char(':') +
               (m_existing ? m_existing->id : QStringLiteral("new:") + m_preset.date.toString(Qt::ISODate));
    }

    void restoreDraft(const FormDraft& draft) {
        const QList<MobileDailyDiaryPrompt>& prompts = dailyDiaryPrompts();
        for (qsizetype i = 0; i < prompts.size() && i < m_fields.size(); ++i) {
            // A key missing from the draft leaves the field as it is, whereas a key kept with
            // empty text clears the field.
            if (draft.fields.contains(prompts.at(i).key)) {
                m_fields.at(i)->setText(draft.fields.value(prompts.at(i).key));
            }
        }
    }

    // Either button may be absent: m_delete exists only when editing, and m_save only once it has
    // been handed over.
    void setSaving(bool saving) {
        m_saving = saving;
        if (m_save) {
            m_save->setText(saving ? QStringLiteral("Saving...") : QStringLiteral("Save Diary Report"));
            m_save->setEnabled(!saving);
        }
        if (m_delete) {
            m_delete->setEnabled(!saving);
        }
    }

    // Replaces the whole row, which shows the photo list as it was when the row was built. Call it
    // after every change to m_photos, or the indexes the row reports no longer match the list.
    void rebuildPhotos() {
        if (m_photoRow) {
            // Deletion is deferred because this often runs inside a callback of that same row;
            // deleting it at once would destroy an object whose code is still running.
            m_photoRow->deleteLater();
        }
        ResumeGuard<DiaryEditorBody> guard(this);
        MobileSnagPhotoRow::Actions actions;
        actions.add = [guard] {
            if (guard) {
                guard->pickPhotos();
            }
        };
        actions.remove = [guard](int index) {
            // The index comes from the row, so it is checked against the current list before use.
            if (guard && index >= 0 && index < guard->m_photos.size()) {
                guard->m_photos.removeAt(index);
                guard->rebuildPhotos();
            }
        };
        actions.markUp = [guard](int index) {
            if (guard) {
                guard->markUp(index);
            }
        };
        m_photoRow = new MobileSnagPhotoRow(QStringLiteral("Photo Evidence"), m_photos, actions, false, this);
        m_photoRow->setObjectName(QStringLiteral("diary-photo-row"));
        m_photoSlot->addWidget(m_photoRow);
    }

    QCoro::Task<void> pickPhotos() {
        ResumeGuard<DiaryEditorBody> guard(this);
        const QStringList picked = co_await pickSitePhotoDataUrls(this);
        // An empty pick changes nothing. Otherwise the photos are appended to the list as it
        // stands after the wait, without looking for duplicates.
        if (guard && !picked.isEmpty()) {
            guard->m_photos << picked;
            guard->rebuildPhotos();
        }
    }

    // With photos A, B, C and index 1, the source is B. If A is removed while the markup sheet is
    // open, index 1 holds C, the comparison fails and the marked-up picture is dropped instead of
    // overwriting C.
    QCoro::Task<void> markUp(int index) {
        if (index < 0 || index >= m_photos.size()) {
            co_return;
        }
        ResumeGuard<DiaryEditorBody> guard(this);
        const QString source = m_photos.at(index);
        const std::optional<QString> marked = co_await showMobilePhotoMarkupSheet(this, source);
        // The list may have changed meanwhile: replace only the photo that was marked up.
        if (guard && marked && index < guard->m_photos.size() && guard->m_photos.at(index) == source) {
            guard->m_photos[index] = *marked;
            guard->rebuildPhotos();
        }
    }

    QCoro::Task<void> remove() {
        if (!m_existing) {
            co_return;
        }
        ResumeGuard<DiaryEditorBody> guard(this);
        // Copied into the coroutine frame, so the id stays valid for the delete even if the widget
        // goes away.
        const ProjectActionItem record = *m_existing;
        QuestionOptions question;
        question.objectName = QStringLiteral("diaryDeleteQuestion");
        question.title = QStringLiteral("Delete diary entry?");
        question.message = QStringLiteral("This removes ") + record.displayReference() + QStringLiteral(" from the report.");
        QuestionButton cancel;
        cancel.text = QStringLiteral("Cancel");
        cancel.objectName = QStringLiteral("diaryDeleteCancel");
        QuestionButton confirm;
        confirm.text = QStringLiteral("Delete");
        confirm.objectName = QStringLiteral("diaryDeleteConfirm");
        question.buttons = {cancel, confirm};
        const std::optional<int> answer = co_await askQuestion(this, question);
        // Button 1 is Delete, as the second entry in the list above. An empty answer also differs
        // from 1, so dismissing the question deletes nothing. The guard is tested before
        // m_container is read below.
        if (!guard || answer != 1) {
            co_return;
        }
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            m_container.read(actions::projectActionItemsRepositoryProvider);
        ProviderContainer* container = &m_container;
        const QString projectId = m_project.id;
        bool deleted = false;
        try {
            co_await repository->deleteRecord(record.id);
            deleted = true;
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("Mobile diary delete failed: ") + QString::fromUtf8(error.what());
        }
        if (deleted) {
            container->invalidate(actions::projectActionItemsProvider(projectId));
            if (guard) {
                guard->m_draft->clear();
                finishMobileBottomSheet(guard, true);
            }
        } else if (guard) {
            showCorvaneSnackBar(guard,
                                QStringLiteral("The diary entry could not be deleted. Check your connection and try again."));
        }
    }

    ProviderContainer& m_container;
    projects::Project m_project;
    QList<ProjectActionItem> m_records;
    MobileDailyDiaryReportPreset m_preset;
    std::optional<ProjectActionItem> m_existing;
    // This initializer calls draftKey(), which reads m_project, m_preset and m_existing. Members
    // are initialized in declaration order, so those three must stay declared above this one.
    FormDraftKeeper* m_draft = new FormDraftKeeper(draftKey(), this);
    QStringList m_photos;
    QList<MobileTextField*> m_fields;
    QVBoxLayout* m_photoSlot = nullptr;
    // A QPointer turns null when the row is destroyed, so rebuildPhotos() never calls
    // deleteLater() on a dead row.
    QPointer<MobileSnagPhotoRow> m_photoRow;
    QPushButton* m_delete = nullptr;
    MobilePrimaryButton* m_save = nullptr;
    bool m_saving = false;
};

} // namespace

// The table is built once, on the first call. An icon name that is not in it gives a bullet, so a
// new prompt still shows a mark.
QString mobileDailyDiaryPromptGlyph(const MobileDailyDiaryPrompt& prompt) {
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("construction"), QStringLiteral("\U0001F6E0")}, {QStringLiteral("meeting_room"), QStringLiteral("\U0001F6AA")},
        {QStringLiteral("groups"), QStringLiteral("\U0001F465")},       {QStringLiteral("task_alt"), QStringLiteral("\u2714")},
        {QStringLiteral("local_shipping"), QStringLiteral("\U0001F69A")}, {QStringLiteral("person_off"), QStringLiteral("\U0001F6B7")},
        {QStringLiteral("water_drop"), QStringLiteral("\U0001F4A7")},   {QStringLiteral("warning"), QStringLiteral("\u26A0")},
        {QStringLiteral("record_voice_over"), QStringLiteral("\U0001F5E3")}, {QStringLiteral("photo_camera"), QStringLiteral("\U0001F4F7")},
    };
    return glyphs.value(prompt.icon, QStringLiteral("\u2022"));
}

// The arguments taken by value live in the coroutine frame while the sheet is open; the container
// is only referenced and must outlive the wait.
QCoro::Task<void> showMobileDailyDiaryEditor(QWidget* context, ProviderContainer& container, projects::Project project,
                                             QList<ProjectActionItem> records, MobileDailyDiaryReportPreset preset,
                                             std::optional<ProjectActionItem> existing) {
    ProviderContainer* owner = &container;
    const QString projectId = project.id;
    const bool editing = existing.has_value();
    // Captures copies and passes copies on, so each call builds a complete sheet from the same
    // starting data.
    const std::function<MobileBottomSheetShell*()> build = [owner, project, records, preset, existing, editing]() {
        auto* body = new DiaryEditorBody(*owner, project, records, preset, existing);
        MobilePrimaryButton::Options options;
        // QColor built from a plain RGB number ignores the alpha byte, so six digits still give an
        // opaque colour.
        options.colour = QColor(0x2DD4BF);
        QPointer<DiaryEditorBody> guard(body);
        auto* save = new MobilePrimaryButton(QStringLiteral("Save Diary Report"), QStringLiteral("\U0001F4BE"), [guard] {
            if (guard) {
                // The returned task is dropped on purpose of the click: a QCoro task starts at
                // once and runs on without its handle, and save() reports its own failures.
                guard->save();
            }
        }, options);
        save->setObjectName(QStringLiteral("diary-save"));
        body->setSaveButton(save);
        return new MobileBottomSheetShell(QStringLiteral("\U0001F4D6"), QColor(0x5B7CFA),
                                          editing ? QStringLiteral("Edit Diary Report") : QStringLiteral("Add Diary Report"), body,
                                          save);
    };
    co_await showMobileBottomSheet(context, build);
    // Runs however the sheet was closed, including without a save, and uses only the copied id and
    // the container, not the context widget.
    owner->invalidate(actions::projectActionItemsProvider(projectId));
}

} // namespace corvane::mobile
