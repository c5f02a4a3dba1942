/*
 * Builds and drives the two phone sheets for snags: one chooses the type and date of a new snag
 * list, the other adds, edits or deletes a single snag. The start sheet yields a preset of title,
 * type and date, and the editor turns its preset, or an existing record, into one entry that its
 * body owns. Pickers, markup, plan and date sheets are awaited in coroutines that write their
 * result into that entry and redraw the part showing it. Typed text stays in its boxes until it is
 * collected, which has to happen before the entry is saved. A sheet can close while a coroutine
 * waits, so the body is touched again only through a guard. Saving works on copies and then
 * invalidates the project's record providers.
 */
#include "features/mobile/presentation/snags/mobile_snag_editor.h"

#include "core/async/resume_guard.h"
#include "core/async/run_on_worker.h"
#include "core/async/timeout.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/delete_project_records.h"
#include "features/mobile/data/mobile_drawing_import.h"
#include "features/mobile/domain/mobile_plan_snapshot.h"
#include "features/mobile/presentation/drawings/mobile_snag_location_sheet.h"
#include "features/mobile/presentation/markup/mobile_photo_markup_sheet.h"
#include "features/mobile/presentation/markup/mobile_snag_photo_row.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/width_switched_row.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// Takes the exception text of a failed save or a failed record load at debug level; on a failed
// save the sheet itself shows one of the fixed messages below.
Q_LOGGING_CATEGORY(lcMobileSnags, "corvane.mobile.snags")

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// The style sheets of the chips and of the plan buttons repeat this colour as #FBBF24, so a change
// here needs the same change there.
const QColor kSnagAccent(0xFB, 0xBF, 0x24);
// Chosen for a TimeoutError. The promise about the entries holds because a failed save leaves both
// the text boxes and the entry as they were.
const QString kSnagTimeoutMessage =
    QStringLiteral("Saving took too long. Your entries are still here. Check your connection before trying again.");
// Chosen for every other std::exception in the save, including one thrown while the plan snapshot
// or the record is built, before the repository is called.
const QString kSnagSaveFailedMessage = QStringLiteral("The snag could not be saved. Check your connection and try again.");

// The locale is fixed to English so that month names don't follow the device language: 5 March
// 2025 gives "05 Mar 25".
QString snagShortDate(const QDate& date) { return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM yy")); }

// A single-choice chip: white text on the panel, the accent when chosen.
QPushButton* snagChip(const QString& text, bool selected, QWidget* parent) {
    // The tick is part of the text and is fixed at creation, while a click flips only the checked
    // state. The click handlers therefore lead to a rebuild that makes new chips from the stored
    // choice, which brings tick and colour together again.
    auto* chip = new QPushButton(selected ? QStringLiteral("\u2713 ") + text : text, parent);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setMinimumHeight(38);
    chip->setStyleSheet(QStringLiteral("QPushButton{color:white;background:rgba(255,255,255,0.06);border:1px solid rgba(255,255,255,0.16);"
                                       "border-radius:19px;padding:6px 14px;font-size:14px;font-weight:700;min-height:0;}"
                                       "QPushButton:checked{color:#0B1228;background:#FBBF24;border-color:#FBBF24;}"));
    return chip;
}

// The width from which the room and the trade fields stand side by side, each hint whole.
constexpr int kSnagPairRowWidth = 420;

// A tappable white box: a caption above its value.
QPushButton* snagValueButton(const QString& caption, const QString& value, QWidget* parent) {
    // Caption and value are one button text split by a line break, so both take the same font and
    // a new value means a new button or a new full text.
    auto* button = new QPushButton(caption + QLatin1Char('\n') + value, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(58);
    button->setStyleSheet(QStringLiteral("QPushButton{background:white;color:#111827;border:none;border-radius:16px;"
                                         "text-align:left;padding:8px 14px;font-size:15px;font-weight:800;min-height:0;}"));
    return button;
}

// Comes without a layout as used here: each caller installs its own on the returned panel.
MobilePanel* snagSectionPanel(QWidget* parent) {
    return new MobilePanel(mobilePanelDecoration(), parent);
}

// Turns a 0xAARRGGBB number into the "#rrggbb" form a style sheet takes; alpha is dropped, so
// 0xFF2563EB gives "#2563eb".
QString snagColourName(quint32 argb) { return QColor::fromRgba(argb).name(); }

// The sheet's body: owns every entry while the editor is open.
class SnagEditorBody : public QWidget {
public:
    // Lays out the column once. Text boxes are permanent; everything that depends on changing
    // choices goes into empty slots that keep their place in the column and are refilled by the
    // rebuild methods. The arguments are taken by value, so the editor works on its own copies.
    SnagEditorBody(ProviderContainer& container, projects::Project project, QList<ProjectActionItem> records,
                   MobileSnagListPreset preset, std::optional<ProjectActionItem> existing)
        : m_container(container), m_project(std::move(project)), m_records(std::move(records)), m_preset(std::move(preset)),
          m_existing(std::move(existing)) {
        setObjectName(QStringLiteral("snag-editor"));
        // Has to precede the entry, which is worked out with this list of drawings as one of its
        // inputs.
        m_drawings = mobileSelectableSnagDrawings(m_records);
        m_entry = mobileSnagEntryFor(m_existing, m_preset, m_drawings, Clock::instance().now());
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        // A snag that isn't stored yet has nothing to delete, so the button exists only in edit
        // mode and m_delete stays null otherwise.
        if (m_existing) {
            m_delete = new QPushButton(QStringLiteral("\U0001F5D1  Delete snag"), this);
            m_delete->setObjectName(QStringLiteral("snag-delete"));
            m_delete->setCursor(Qt::PointingHandCursor);
            m_delete->setStyleSheet(QStringLiteral("QPushButton{color:#FF8A9B;background:transparent;border:none;font-size:14px;"
                                                   "font-weight:800;text-align:right;min-height:0;padding:4px;}"
                                                   "QPushButton:disabled{color:#6B7280;}"));
            QObject::connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
            column->addWidget(m_delete, 0, Qt::AlignRight);
        }
        // The plan panel has two possible places, above the photos or below the details;
        // rebuildPlan fills one of them.
        m_planTop = slot(column);
        m_photoSlot = slot(column);
        m_sketchSlot = slot(column);

        auto* details = snagSectionPanel(this);
        details->setObjectName(QStringLiteral("snag-details-panel"));
        auto* detailColumn = new QVBoxLayout(details);
        detailColumn->setContentsMargins(14, 14, 14, 14);
        detailColumn->setSpacing(10);
        detailColumn->addWidget(createMobileSectionLabel(QStringLiteral("Snag Details"), details));
        // The text boxes are made here once and no rebuild replaces them, so what the user has
        // typed survives a new photo, plan or status.
        m_title = field(QStringLiteral("Snag title"), 1, 1, QStringLiteral("snag-title"), m_entry.title, details);
        detailColumn->addWidget(m_title);
        m_note = field(QStringLiteral("Instruction / note"), 4, 1, QStringLiteral("snag-note"), m_entry.note, details);
        detailColumn->addWidget(m_note);
        // Side by side where both hints fit whole, one under the other on a phone.
        auto* pair = new WidthSwitchedRow(kSnagPairRowWidth, details);
        pair->box()->setContentsMargins(0, 0, 0, 0);
        pair->box()->setSpacing(10);
        m_area = field(QStringLiteral("Room / area"), 1, 1, QStringLiteral("snag-area"), m_entry.area, pair);
        m_owner = field(QStringLiteral("Trade / owner"), 1, 1, QStringLiteral("snag-owner"), m_entry.owner, pair);
        pair->box()->addWidget(m_area, 1);
        pair->box()->addWidget(m_owner, 1);
        detailColumn->addWidget(pair);
        column->addWidget(details);

        // For a new snag m_completionSlot and m_comment stay null, and the methods that use them
        // test for that.
        if (m_existing) {
            m_completionSlot = slot(column);
            m_comment = field(QStringLiteral("Completion comment / reason not completed"), 3, 2, QStringLiteral("snag-completion-comment"),
                              m_entry.completionComment, this);
            column->addWidget(m_comment);
        }
        m_planBottom = slot(column);
        m_statusSlot = slot(column);
        m_messageSlot = slot(column);
        // Comes last because the rebuilds write into the slots and read m_existing and m_entry.
        // The save button isn't attached yet at this point, so they must cope with a null m_save.
        rebuildAll();
    }

    // Called after construction because the button's click handler needs the finished body. The
    // body keeps the pointer to change text and enabled state but doesn't own the button.
    void setSaveButton(MobilePrimaryButton* save) { m_save = save; }

    // Checks the required photo, freezes the entry, draws the plan snapshot on a worker, then
    // creates or updates the record. Success closes the sheet; failure shows a message and frees
    // the buttons for another try. A second tap during a running save returns at once.
    QCoro::Task<void> save() {
        if (m_saving) {
            co_return;
        }
        ResumeGuard<SnagEditorBody> guard(this);
        // Stands before setSaving, so a refused save leaves the buttons as they are. The photo is
        // the one entry checked here; an empty title, for example, isn't stopped at this point.
        if (m_entry.photos.isEmpty()) {
            setMessage(QStringLiteral("Add the required snag photo before saving."));
            co_return;
        }
        setSaving(true);
        setMessage(std::nullopt);
        // Read before the waits, so the record builder gets the moment of the tap and not the
        // moment the snapshot was ready.
        const DateTime now = Clock::instance().now();
        // Without this the copy below would hold the texts of the last collection instead of what
        // stands in the boxes now.
        collectTexts();
        // From here to the end of the write the coroutine works on local copies. The body may be
        // destroyed during either wait, and changes made in the sheet meanwhile must not leak into
        // a half-built record.
        const MobileSnagEntry entry = m_entry;
        const projects::Project project = m_project;
        const QList<ProjectActionItem> records = m_records;
        const std::optional<ProjectActionItem> existing = m_existing;
        std::optional<ProjectActionItem> drawing;
        // If the chosen id matches none of the listed drawings, drawing stays empty and the record
        // is built with neither a plan title nor a snapshot.
        for (const MobileSnagDrawing& candidate : m_drawings) {
            if (entry.drawingId && candidate.id() == *entry.drawingId) {
                drawing = candidate.record;
                break;
            }
        }
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            m_container.read(actions::projectActionItemsRepositoryProvider);
        // Kept as a local pointer because m_container can't be reached through the body once the
        // body is gone.
        ProviderContainer* container = &m_container;
        std::optional<QString> failure;
        try {
            std::optional<MobileSnagPlanSnapshot> snapshot;
            // A snapshot needs both a plan and a marked point; a snag with a plan but no point is
            // saved with the plan's title alone.
            if (drawing && entry.location) {
                // The worker gets its own copy of record and point through the lambda, so it reads
                // nothing that belongs to the widget while the interface goes on running.
                const std::pair<ProjectActionItem, std::optional<QPointF>> input{*drawing, entry.location};
                snapshot = co_await runOnWorker([input] { return prepareMobileSnagPlanSnapshot(input); });
            }
            const std::optional<QString> drawingTitle = drawing ? std::optional<QString>(drawing->title) : std::nullopt;
            const ProjectActionItem record = buildMobileSnagRecord(project, records, existing, entry, drawingTitle, snapshot, now);
            // Edit mode updates and add mode creates; both give the same kind of task, so the time
            // limit and the error handling below serve either.
            QCoro::Task<void> write = existing ? repository->updateWithoutResponse(record) : repository->createWithoutResponse(record);
            // The 30 seconds cover the repository write alone, not the snapshot made before it.
            co_await withTimeout(std::move(write), std::chrono::seconds(30), QStringLiteral("Saving the snag"));
        } catch (const TimeoutError& error) {
            qCDebug(lcMobileSnags).noquote() << QStringLiteral("Mobile snag save failed: ") + QString::fromUtf8(error.what());
            failure = kSnagTimeoutMessage;
        } catch (const std::exception& error) {
            qCDebug(lcMobileSnags).noquote() << QStringLiteral("Mobile snag save failed: ") + QString::fromUtf8(error.what());
            failure = kSnagSaveFailedMessage;
        }
        // On success m_saving is left true on purpose of the flow: the buttons stay disabled until
        // the sheet is gone, so a tap during closing can't write a second time.
        if (!failure) {
            // Done whether or not the editor still exists, because the write has gone through and
            // other screens showing this project's records or summaries would keep the old data.
            container->invalidate(actions::projectActionItemsProvider(project.id));
            container->invalidate(actions::projectActionItemSummariesProvider(project.id));
            if (guard) {
                finishMobileBottomSheet(guard, true);
            }
            co_return;
        }
        // With the body gone there is nobody to tell, so the failure remains in the debug log
        // only.
        if (guard) {
            guard->setMessage(failure);
            guard->setSaving(false);
        }
    }

private:
    // Adds an empty nested layout that marks a position in the column. The column owns it, and the
    // returned pointer stays valid for the life of the body.
    QVBoxLayout* slot(QVBoxLayout* column) {
        auto* holder = new QVBoxLayout();
        holder->setContentsMargins(0, 0, 0, 0);
        holder->setSpacing(0);
        column->addLayout(holder);
        return holder;
    }

    // The object name and the starting text are set here so that every box begins with the value
    // from the entry; later changes flow back through collectTexts.
    static MobileSnagTextField* field(const QString& label, int maxLines, int minLines, const QString& name, const QString& text,
                                      QWidget* parent) {
        auto* box = new MobileSnagTextField(label, maxLines, minLines, parent);
        box->setObjectName(name);
        box->setText(text);
        return box;
    }

    // Empties a slot but keeps the slot itself, so the next content appears at the same place in
    // the column.
    static void clear(QVBoxLayout* holder) {
        while (QLayoutItem* item = holder->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                // Hidden at once because deleteLater leaves the widget alive until control is back
                // in the event loop, where it would show beside its replacement. A direct delete
                // is no option: a rebuild can run inside the click of a button in this very slot.
                widget->hide();
                widget->deleteLater();
            }
            // takeAt hands the layout item to the caller. Deleting it frees only that wrapper and
            // not the widget it held.
            delete item;
        }
    }

    // Between calls the texts in m_entry lag behind the boxes, so this has to run before anything
    // reads them from the entry.
    void collectTexts() {
        m_entry.title = m_title->text();
        m_entry.note = m_note->text();
        m_entry.area = m_area->text();
        m_entry.owner = m_owner->text();
        if (m_comment) {
            m_entry.completionComment = m_comment->text();
        }
    }

    void rebuildAll() {
        rebuildPlan();
        rebuildPhotos();
        rebuildStatus();
    }

    void rebuildPlan() {
        // Both places are cleared because the panel may move: with no drawings it sits at the
        // bottom, and the first uploaded plan brings it to the top.
        clear(m_planTop);
        clear(m_planBottom);
        ResumeGuard<SnagEditorBody> guard(this);
        MobileSnagDrawingCompactPanel::Actions actions;
        actions.upload = [guard] {
            if (guard) {
                guard->uploadDrawing();
            }
        };
        actions.select = [guard](const QString& id) {
            if (guard) {
                guard->m_entry.drawingId = id;
                // A location is a point on one particular plan and would mark an unrelated spot on
                // another, so it goes when the plan is chosen.
                guard->m_entry.location.reset();
                guard->rebuildPlan();
            }
        };
        actions.mark = [guard] {
            if (guard) {
                guard->markLocation();
            }
        };
        auto* panel = new MobileSnagDrawingCompactPanel(m_drawings, m_entry.drawingId, m_entry.location.has_value(), actions, this);
        (m_drawings.isEmpty() ? m_planBottom : m_planTop)->addWidget(panel);
    }

    // Serves the required photos, the completion photos and the sketch alike. The photos pointer
    // has to refer to a member of this body, since the remove action uses it long after this call
    // has returned.
    MobileSnagPhotoRow* photoRow(const QString& label, QStringList* photos, std::function<void()> add, bool sketch,
                                 const QString& name, std::function<void(int)> markUp) {
        ResumeGuard<SnagEditorBody> guard(this);
        MobileSnagPhotoRow::Actions actions;
        actions.add = std::move(add);
        // The guard is tested before photos is followed, because the list dies with the body. An
        // index outside the list is ignored.
        actions.remove = [guard, photos, sketch](int index) {
            if (!guard || index < 0 || index >= photos->size()) {
                return;
            }
            if (sketch) {
                // For the sketch the list is only a display copy, so the entry is cleared and
                // rebuildPhotos derives an empty list from it.
                guard->m_entry.sketch.reset();
            } else {
                photos->removeOne(photos->at(index));
            }
            guard->rebuildPhotos();
        };
        actions.markUp = std::move(markUp);
        auto* row = new MobileSnagPhotoRow(label, *photos, actions, sketch, this);
        row->setObjectName(name);
        return row;
    }

    // Redraws all photo rows from the entry, whichever of them changed. Text boxes aren't touched.
    void rebuildPhotos() {
        clear(m_photoSlot);
        clear(m_sketchSlot);
        if (m_completionSlot) {
            clear(m_completionSlot);
        }
        ResumeGuard<SnagEditorBody> guard(this);
        m_photoSlot->addWidget(photoRow(QStringLiteral("Photo (required)"), &m_entry.photos, [guard] {
            if (guard) {
                guard->pickPhotos(false);
            }
        }, false, QStringLiteral("snag-photo-row"), [guard](int index) {
            if (guard && index < guard->m_entry.photos.size()) {
                guard->markUpPhoto(false, guard->m_entry.photos.at(index));
            }
        }));
        // Kept in a member and not in a local, because the row's remove action holds a pointer to
        // it after this method ends. It has one element when there is a sketch and none otherwise.
        m_sketchList = m_entry.sketch ? QStringList{*m_entry.sketch} : QStringList{};
        const auto sketch = [guard] {
            if (guard) {
                guard->editSketch();
            }
        };
        // Adding and marking up lead to the same editor: editSketch opens the present sketch if
        // there is one and a blank sheet if not.
        m_sketchSlot->addWidget(photoRow(QStringLiteral("Sketch (optional)"), &m_sketchList, sketch, true,
                                         QStringLiteral("snag-sketch-row"), [sketch](int) { sketch(); }));
        if (m_completionSlot) {
            m_completionSlot->addWidget(photoRow(QStringLiteral("Completion photo"), &m_entry.completionPhotos, [guard] {
                if (guard) {
                    guard->pickPhotos(true);
                }
            }, false, QStringLiteral("snag-completion-row"), [guard](int index) {
                if (guard && index < guard->m_entry.completionPhotos.size()) {
                    guard->markUpPhoto(true, guard->m_entry.completionPhotos.at(index));
                }
            }));
        }
        // The contractor status reads the completion photos.
        rebuildStatus();
    }

    // Rebuilds the due date button and, in edit mode, the contractor and client buttons from the
    // entry. The handlers follow one pattern: change the entry, then call this again, so the
    // buttons keep no state of their own.
    void rebuildStatus() {
        if (!m_statusSlot) {
            return;
        }
        clear(m_statusSlot);
        // All buttons hang under this one widget, which is the receiver of their connections too,
        // so clearing the slot removes them and their handlers together.
        auto* holder = new QWidget(this);
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        // The date is taken in local time, so the day shown matches the day picked near midnight
        // as well.
        auto* due = snagValueButton(QStringLiteral("Due"), snagShortDate(m_entry.dueDate.toLocal().date()), holder);
        due->setObjectName(QStringLiteral("snag-due"));
        ResumeGuard<SnagEditorBody> guard(this);
        QObject::connect(due, &QPushButton::clicked, holder, [guard] {
            if (guard) {
                guard->pickDueDate();
            }
        });
        row->addWidget(due, 1);
        // The caption follows two facts. Not completed gives "Open"; completed with a completion
        // photo gives "Ready for sign-off"; completed with none gives "Complete - photo needed".
        // Removing the last completion photo of a completed snag thus turns blue back to yellow.
        if (m_existing) {
            QString text = QStringLiteral("Open");
            QString colour = QStringLiteral("#B8BED2");
            QString textColour = QStringLiteral("white");
            if (m_entry.completed && !m_entry.completionPhotos.isEmpty()) {
                text = QStringLiteral("Ready for sign-off");
                colour = textColour = snagColourName(0xFF2563EB);
            } else if (m_entry.completed) {
                text = QStringLiteral("Complete - photo needed");
                colour = textColour = snagColourName(0xFFFACC15);
            }
            auto* status = statusButton(QStringLiteral("Contractor status"), text, colour, textColour, holder);
            status->setObjectName(QStringLiteral("snag-contractor-status"));
            QObject::connect(status, &QPushButton::clicked, holder, [guard] {
                if (guard) {
                    guard->collectTexts();
                    // Changes the entry only; nothing is stored until the user saves.
                    guard->m_entry.completed = !guard->m_entry.completed;
                    guard->rebuildStatus();
                }
            });
            row->addWidget(status, 1);
        }
        column->addLayout(row);
        if (m_existing) {
            const bool signedOff = m_entry.clientSignedOff;
            const QString colour = signedOff ? snagColourName(0xFF22C55E) : QStringLiteral("#B8BED2");
            auto* signOff = statusButton(QStringLiteral("Client sign-off"),
                                         signedOff ? QStringLiteral("Client signed off") : QStringLiteral("Not signed off"), colour,
                                         signedOff ? colour : QStringLiteral("white"), holder);
            signOff->setObjectName(QStringLiteral("snag-client-sign-off"));
            QObject::connect(signOff, &QPushButton::clicked, holder, [guard] {
                if (guard) {
                    guard->m_entry.clientSignedOff = !guard->m_entry.clientSignedOff;
                    // A client sign-off implies that the work is done, so turning it on also sets
                    // completed. Turning it off leaves completed as it stands.
                    if (guard->m_entry.clientSignedOff) {
                        guard->m_entry.completed = true;
                    }
                    guard->rebuildStatus();
                }
            });
            column->addWidget(signOff);
        }
        // Keeps both buttons in line with a running save when a status change redraws this part
        // during the wait. m_save is null on the first call from the constructor.
        if (m_save) {
            m_save->setEnabled(!m_saving);
        }
        if (m_delete) {
            m_delete->setEnabled(!m_saving);
        }
        m_statusSlot->addWidget(holder);
    }

    // Builds a two-line button out of labels, since a button's own text can't give the dot, the
    // caption and the value separate colours and sizes.
    static QPushButton* statusButton(const QString& caption, const QString& text, const QString& iconColour,
                                     const QString& textColour, QWidget* parent) {
        auto* button = new QPushButton(parent);
        button->setCursor(Qt::PointingHandCursor);
        // The labels lie in a layout the button does not measure: its height is set here.
        button->setFixedHeight(74);
        button->setStyleSheet(QStringLiteral("QPushButton{background:rgba(255,255,255,0.06);border:1px solid rgba(255,255,255,0.14);"
                                             "border-radius:16px;min-height:0;padding:0;}"));
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->setSpacing(10);
        auto* icon = styledPlainText(
            QStringLiteral("\u25CF"),
            QStringLiteral("color:%1;font-size:18px;background:transparent;").arg(iconColour), button);
        // Lets a press on the dot go straight to the button beneath; the two text labels get the
        // same treatment.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(icon);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* captionLabel = styledPlainText(
            caption, QStringLiteral("color:#9AA6C4;font-size:12px;font-weight:700;background:transparent;"),
            button);
        captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* value = styledPlainText(
            text,
            QStringLiteral("color:%1;font-size:14px;font-weight:900;background:transparent;").arg(textColour),
            button, QStringLiteral("snag-status-text"));
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(captionLabel);
        texts->addWidget(value);
        layout->addLayout(texts, 1);
        return button;
    }

    // Replaces the message at the foot of the sheet, or removes it when given no value.
    void setMessage(const std::optional<QString>& message) {
        clear(m_messageSlot);
        if (message) {
            auto* line = new MobileInlineSaveMessage(*message, this);
            line->setObjectName(QStringLiteral("snag-error"));
            m_messageSlot->addWidget(line);
            // The line stands at the foot of a long sheet: bring it into view once laid out.
            QPointer<MobileInlineSaveMessage> shown(line);
            // Waits for the next turn of the event loop, as the new line has no final position
            // yet. The timer is tied to the line and doesn't fire if the line is destroyed first.
            QTimer::singleShot(0, line, [shown] {
                for (QWidget* up = shown ? shown->parentWidget() : nullptr; up; up = up->parentWidget()) {
                    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                        // Delivers pending layout requests now; otherwise the scroll area would
                        // work with the sheet's height from before the line was added and could
                        // stop short of it.
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                        scroll->ensureWidgetVisible(shown, 0, 12);
                        break;
                    }
                }
            });
        }
        m_message = message;
    }

    // The flag is what save and remove test, and the buttons are its visible side. Passing false
    // also restores the button's normal caption.
    void setSaving(bool saving) {
        m_saving = saving;
        if (m_save) {
            m_save->setText(saving ? QStringLiteral("Saving...") : QStringLiteral("Save Snag"));
            m_save->setEnabled(!saving);
        }
        if (m_delete) {
            m_delete->setEnabled(!saving);
        }
    }

    // Appends the picked images to the completion photos or to the snag photos. A cancelled pick
    // gives an empty list and changes nothing.
    QCoro::Task<void> pickPhotos(bool completion) {
        ResumeGuard<SnagEditorBody> guard(this);
        const QStringList picked = co_await pickSitePhotoDataUrls(this, true);
        if (!guard || picked.isEmpty()) {
            co_return;
        }
        guard->collectTexts();
        if (completion) {
            guard->m_entry.completionPhotos << picked;
        } else {
            guard->m_entry.photos << picked;
            // The message may be the one asking for the missing photo, which has just been
            // supplied.
            guard->setMessage(std::nullopt);
        }
        guard->rebuildPhotos();
    }

    // The photo is passed by value because the coroutine outlives the click that started it and
    // needs its own copy to search for afterwards.
    QCoro::Task<void> markUpPhoto(bool completion, QString photo) {
        ResumeGuard<SnagEditorBody> guard(this);
        const std::optional<QString> marked = co_await showMobilePhotoMarkupSheet(this, photo);
        if (!guard || !marked || marked->isEmpty()) {
            co_return;
        }
        QStringList& list = completion ? guard->m_entry.completionPhotos : guard->m_entry.photos;
        // Found again by content, since positions may have shifted while the markup sheet was
        // open. With photos A, B, C and B being marked, removing A meanwhile moves B from 1 to 0
        // and it is still the one replaced. If it was removed, the markup is dropped.
        const qsizetype at = list.indexOf(photo);
        if (at < 0) {
            co_return;
        }
        list[at] = *marked;
        guard->collectTexts();
        guard->rebuildPhotos();
    }

    QCoro::Task<void> editSketch() {
        ResumeGuard<SnagEditorBody> guard(this);
        // The source is copied before the wait, and the result replaces the whole sketch. Leaving
        // the sheet without a drawing keeps the earlier one.
        const QString source = m_entry.sketch.value_or(actions::blankSketchDataUrl());
        const std::optional<QString> drawn = co_await showMobilePhotoMarkupSheet(this, source, QStringLiteral("Snagging sketch"));
        if (!guard || !drawn || drawn->isEmpty()) {
            co_return;
        }
        guard->m_entry.sketch = *drawn;
        guard->collectTexts();
        guard->rebuildPhotos();
    }

    QCoro::Task<void> uploadDrawing() {
        ResumeGuard<SnagEditorBody> guard(this);
        // The present records go along with the request; what comes back is the list of new
        // drawings, empty when nothing was added.
        const QList<ProjectActionItem> added = co_await addMobileSnagDrawing(this, &m_container, m_project, m_records);
        if (!guard || added.isEmpty()) {
            co_return;
        }
        for (const ProjectActionItem& record : added) {
            // Added to both lists: m_drawings feeds the chips and the lookup in save, m_records is
            // what the record builder receives.
            guard->m_drawings << MobileSnagDrawing{record};
            guard->m_records << record;
        }
        // The first new plan becomes the chosen one, and a point marked on the former plan is
        // cleared with it.
        guard->m_entry.drawingId = added.first().id;
        guard->m_entry.location.reset();
        guard->rebuildPlan();
    }

    QCoro::Task<void> markLocation() {
        const std::optional<QString> selected = m_entry.drawingId;
        // Held as a copy so that the location sheet doesn't depend on an element of m_drawings, a
        // list that an upload can extend.
        std::optional<MobileSnagDrawing> drawing;
        for (const MobileSnagDrawing& candidate : m_drawings) {
            if (selected && candidate.id() == *selected) {
                drawing = candidate;
            }
        }
        // Nothing to mark on when no plan is chosen or the chosen id isn't in the list.
        if (!drawing) {
            co_return;
        }
        ResumeGuard<SnagEditorBody> guard(this);
        const std::optional<QPointF> location = co_await showMobileSnagLocationSheet(this, *drawing, m_entry.location);
        if (!guard || !location) {
            co_return;
        }
        guard->m_entry.location = *location;
        guard->rebuildPlan();
    }

    // Changes the day and keeps the time of day: with a due time of 14 March 17:30 local, picking
    // 20 March gives 20 March 17:30.
    QCoro::Task<void> pickDueDate() {
        ResumeGuard<SnagEditorBody> guard(this);
        const QDateTime current = m_entry.dueDate.toLocal().toQDateTime();
        CorvaneDatePickerOptions options;
        options.initialDate = current.date();
        options.firstDate = QDate(2020, 1, 1);
        options.lastDate = QDate(2100, 1, 1);
        const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
        if (!guard || !picked) {
            co_return;
        }
        guard->collectTexts();
        guard->m_entry.dueDate = DateTime::fromQDateTime(QDateTime(*picked, current.time()));
        guard->rebuildStatus();
    }

    // Works only on a stored snag and not during a save. The shared delete helper asks for
    // confirmation; the sheet closes only if it reports a deletion, so a refusal leaves the editor
    // open with its entries.
    QCoro::Task<void> remove() {
        if (!m_existing || m_saving) {
            co_return;
        }
        ResumeGuard<SnagEditorBody> guard(this);
        const ProjectActionItem snag = *m_existing;
        const QList<ProjectActionItem> doomed{snag};
        const QString kind = QStringLiteral("record");
        const bool deleted =
            co_await actions::confirmDeleteProjectRecords(this, m_container, m_project.id, doomed, snag.title, kind);
        if (deleted && guard) {
            finishMobileBottomSheet(guard, true);
        }
    }

    // Held by reference, so the container has to outlive the body.
    ProviderContainer& m_container;
    projects::Project m_project;
    // Own copy of the project's records, which grows when plans are uploaded from this sheet.
    QList<ProjectActionItem> m_records;
    MobileSnagListPreset m_preset;
    std::optional<ProjectActionItem> m_existing;
    QList<MobileSnagDrawing> m_drawings;
    // The single source for every rebuild and for saving; its text members are current only right
    // after collectTexts.
    MobileSnagEntry m_entry;
    QStringList m_sketchList;
    MobileSnagTextField* m_title = nullptr;
    MobileSnagTextField* m_note = nullptr;
    MobileSnagTextField* m_area = nullptr;
    MobileSnagTextField* m_owner = nullptr;
    MobileSnagTextField* m_comment = nullptr;
    QVBoxLayout* m_planTop = nullptr;
    QVBoxLayout* m_planBottom = nullptr;
    QVBoxLayout* m_photoSlot = nullptr;
    QVBoxLayout* m_sketchSlot = nullptr;
    QVBoxLayout* m_completionSlot = nullptr;
    QVBoxLayout* m_statusSlot = nullptr;
    QVBoxLayout* m_messageSlot = nullptr;
    QPushButton* m_delete = nullptr;
    MobilePrimaryButton* m_save = nullptr;
    std::optional<QString> m_message;
    // True from an accepted save until it fails; after a success it isn't reset.
    bool m_saving = false;
};

// The start sheet's body: the chosen type and date.
struct SnagListStartState {
    // Lives in shared storage because it is read once the sheet, and with it the body, has closed.
    // The type is one of the chip texts and also decides the list's title.
    QString type;
    QDate date;
};

// Shows the choices of the shared state and writes taps straight back to it. The body keeps no
// copy of its own, so the caller sees the latest choice without asking the widget.
class SnagListStartBody : public QWidget {
public:
    explicit SnagListStartBody(std::shared_ptr<SnagListStartState> state) : m_state(std::move(state)) {
        setObjectName(QStringLiteral("snag-list-start"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_panel = snagSectionPanel(this);
        column->addWidget(m_panel);
        // Constructing the layout with the panel as parent installs it there, which is what
        // rebuild relies on when it fetches and casts the panel's layout.
        new QVBoxLayout(m_panel);
        rebuild();
    }

private:
    // Empties the panel and fills it again from the state, so heading, chips and date agree after
    // each change.
    void rebuild() {
        auto* inner = static_cast<QVBoxLayout*>(m_panel->layout());
        while (QLayoutItem* item = inner->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                // As in the editor, old widgets vanish at once but are freed later, from the event
                // loop.
                widget->hide();
                widget->deleteLater();
            }
            if (QLayout* layout = item->layout()) {
                while (QLayoutItem* child = layout->takeAt(0)) {
                    if (QWidget* widget = child->widget()) {
                        widget->hide();
                        widget->deleteLater();
                    }
                    delete child;
                }
            }
            delete item;
        }
        inner->setContentsMargins(16, 16, 16, 16);
        inner->setSpacing(12);
        // The heading previews the title that the finished preset will carry for the chosen type.
        inner->addWidget(styledPlainText(defaultSnagListTitleForType(m_state->type),
                                         QStringLiteral("color:white;font-size:20px;font-weight:900;"),
                                         m_panel, QStringLiteral("snag-list-start-heading")));
        auto* chipBox = new QWidget(m_panel);
        chipBox->setObjectName(QStringLiteral("snag-list-types"));
        auto* chips = new FlowLayout(chipBox, 8);
        for (const QString& type : {QStringLiteral("Handover"), QStringLiteral("Defects"), QStringLiteral("Pre-handover"),
                                    QStringLiteral("Internal")}) {
            auto* chip = snagChip(type, m_state->type == type, m_panel);
            chip->setObjectName(QStringLiteral("snag-list-type-") + type);
            QObject::connect(chip, &QPushButton::clicked, m_panel, [this, type] {
                m_state->type = type;
                // Queued so that the click of the chip is finished before the rebuild discards
                // that chip. The call is bound to this body and is dropped if the body goes first.
                QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
            });
            chips->addWidget(chip);
        }
        inner->addWidget(chipBox);
        auto* date = snagValueButton(QStringLiteral("Snag list date"), snagShortDate(m_state->date), m_panel);
        date->setObjectName(QStringLiteral("snag-list-date"));
        QObject::connect(date, &QPushButton::clicked, m_panel, [this] {
            QPointer<SnagListStartBody> guard(this);
            // The lambda captures nothing and takes its data as parameters. Parameters are copied
            // into the coroutine, whereas captures would live in the lambda object, which is gone
            // by the time the picker returns.
            [](QPointer<SnagListStartBody> owner, std::shared_ptr<SnagListStartState> state) -> QCoro::Task<void> {
                CorvaneDatePickerOptions options;
                options.initialDate = state->date;
                options.firstDate = QDate(2020, 1, 1);
                options.lastDate = QDate(2100, 1, 1);
                const std::optional<QDate> picked = co_await showCorvaneDatePicker(owner, options);
                // A cancelled picker gives no date and the state stays as it was; the same applies
                // when the sheet closed in the meantime.
                if (owner && picked) {
                    state->date = *picked;
                    owner->rebuild();
                }
            }(guard, m_state);
        });
        inner->addWidget(date);
    }

    std::shared_ptr<SnagListStartState> m_state;
    MobilePanel* m_panel = nullptr;
};

} // namespace

// Draws the plan choice from the values it is given and reports taps through the actions. It isn't
// updated in place: the editor makes a new panel whenever plan or location changes. Each action
// may be empty, in which case its button does nothing.
MobileSnagDrawingCompactPanel::MobileSnagDrawingCompactPanel(const QList<MobileSnagDrawing>& drawings,
                                                             const std::optional<QString>& selected, bool hasMarker,
                                                             Actions actions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("snag-plan-panel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = snagSectionPanel(this);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->addWidget(createMobileSectionLabel(QStringLiteral("Plan location"), panel), 1);
    auto* upload = new QPushButton(drawings.isEmpty() ? QStringLiteral("+ Add plan") : QStringLiteral("+ Add"), panel);
    upload->setObjectName(QStringLiteral("snag-plan-upload"));
    upload->setCursor(Qt::PointingHandCursor);
    upload->setStyleSheet(QStringLiteral("QPushButton{color:#FBBF24;background:transparent;border:1px solid rgba(251,191,36,0.5);"
                                         "border-radius:14px;padding:4px 12px;font-size:13px;font-weight:800;min-height:0;}"));
    // Inside the handler upload names the copied action and not the button of the same name
    // outside.
    QObject::connect(upload, &QPushButton::clicked, this, [upload = actions.upload] {
        if (upload) {
            upload();
        }
    });
    header->addWidget(upload);
    column->addLayout(header);
    // Without a plan there is nothing to choose or mark, so the panel ends after its header and
    // the add button.
    if (drawings.isEmpty()) {
        return;
    }
    auto* chipBox = new QWidget(panel);
    auto* chips = new FlowLayout(chipBox, 6);
    for (const MobileSnagDrawing& drawing : drawings) {
        // No chip is ticked when nothing is selected or the selected id isn't among the drawings.
        const bool chosen = selected && *selected == drawing.id();
        auto* chip = snagChip(drawing.title(), chosen, panel);
        chip->setObjectName(QStringLiteral("snag-plan-chip"));
        chip->setProperty("drawingId", drawing.id());
        // The handler keeps its own id, as the list passed in by reference need not outlive the
        // constructor.
        const QString id = drawing.id();
        QObject::connect(chip, &QPushButton::clicked, this, [select = actions.select, id] {
            if (select) {
                // Rebuilding deletes the chip: leave its click first.
                QMetaObject::invokeMethod(qApp, [select, id] { select(id); }, Qt::QueuedConnection);
            }
        });
        chips->addWidget(chip);
    }
    column->addWidget(chipBox);
    // The mark button depends on this: a selected id that isn't in the list counts as no
    // selection, just as markLocation would find no drawing for it.
    bool found = false;
    for (const MobileSnagDrawing& drawing : drawings) {
        found = found || (selected && *selected == drawing.id());
    }
    // An existing marker changes only the caption; the tap leads to the same action either way.
    auto* mark = new QPushButton(hasMarker ? QStringLiteral("\U0001F4CD  Update location") : QStringLiteral("\U0001F4CD  Mark location"),
                                 panel);
    mark->setObjectName(QStringLiteral("snag-plan-mark"));
    mark->setCursor(Qt::PointingHandCursor);
    mark->setEnabled(found);
    mark->setMinimumHeight(44);
    mark->setStyleSheet(QStringLiteral("QPushButton{color:#0B1228;background:#FBBF24;border:none;border-radius:14px;font-size:15px;"
                                       "font-weight:900;min-height:0;}QPushButton:disabled{background:#4B5563;color:#9CA3AF;}"));
    QObject::connect(mark, &QPushButton::clicked, this, [markAction = actions.mark] {
        if (markAction) {
            markAction();
        }
    });
    column->addWidget(mark);
}

// Resolves to the chosen title, type and date, or to nothing when the sheet is dismissed. No
// record is written here.
QCoro::Task<std::optional<MobileSnagListPreset>> showMobileSnagListStartSheet(QWidget* context, projects::Project project) {
    auto state = std::make_shared<SnagListStartState>();
    // A project in its defects period starts on "Defects", every other status on "Handover"; the
    // user can still pick another chip.
    state->type = project.status == projects::ProjectStatus::DefectsPeriod ? QStringLiteral("Defects") : QStringLiteral("Handover");
    // Today comes from Clock in local time, the same source the editor uses for its own present
    // time.
    state->date = Clock::instance().now().toLocal().date();
    // The builder and the body share the state through the shared pointer, which keeps it alive
    // past the sheet for the lines after the wait.
    const std::function<MobileBottomSheetShell*()> build = [state]() {
        auto* body = new SnagListStartBody(state);
        MobilePrimaryButton::Options options;
        options.colour = kSnagAccent;
        QPointer<SnagListStartBody> guard(body);
        auto* add = new MobilePrimaryButton(QStringLiteral("Add first snag"), QStringLiteral("+"), [guard] {
            if (guard) {
                finishMobileBottomSheet(guard, true);
            }
        }, options);
        add->setObjectName(QStringLiteral("snag-list-start-add"));
        return new MobileBottomSheetShell(QStringLiteral("\u2611"), kSnagAccent, QStringLiteral("Add snag list"), body, add);
    };
    const std::optional<QVariant> result = co_await showMobileBottomSheet(context, build);
    // Only the presence of a result counts: the add button sends one, and dismissing the sheet
    // gives none. The choices themselves are read from the state.
    if (!result) {
        co_return std::nullopt;
    }
    co_return MobileSnagListPreset{defaultSnagListTitleForType(state->type), state->type, state->date};
}

// Opens the editor and returns when its sheet has closed. With existing set it edits that snag;
// without it the preset describes the list the new snag belongs to.
QCoro::Task<void> showMobileSnagEditor(QWidget* context, ProviderContainer& container, projects::Project project,
                                       QList<ProjectActionItem> records, MobileSnagListPreset preset,
                                       std::optional<ProjectActionItem> existing) {
    // The page that asked may close during the record fetch, so it is watched instead of kept as a
    // bare pointer.
    QPointer<QWidget> shown(context);
    ProviderContainer* owner = &container;
    // Taken before the first wait, because a container that has been destroyed can no longer be
    // asked. It tells later whether owner may still be used.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const QString projectId = project.id;
    // An empty list is taken as not loaded yet and fetched here; a project that truly has no
    // records simply gets an empty list again.
    if (records.isEmpty()) {
        try {
            records = co_await owner->future(actions::projectActionItemsProvider(projectId));
        } catch (const std::exception& error) {
            // A failed fetch isn't fatal: the editor opens with no records, and so without plans
            // to choose from, and a snag can still be entered.
            qCDebug(lcMobileSnags).noquote() << QStringLiteral("Mobile snag records failed: ") + QString::fromUtf8(error.what());
        }
        // Tested after success and failure alike, since the body built below is given a reference
        // to the container.
        if (life.expired()) {
            co_return;
        }
    }
    if (!shown) {
        co_return;
    }
    const bool editing = existing.has_value();
    // Captures copies, so the builder doesn't depend on when the sheet calls it.
    const std::function<MobileBottomSheetShell*()> build = [owner, project, records, preset, existing, editing]() {
        auto* body = new SnagEditorBody(*owner, project, records, preset, existing);
        MobilePrimaryButton::Options options;
        options.colour = QColor(0x2D, 0xD4, 0xBF);
        QPointer<SnagEditorBody> guard(body);
        auto* save = new MobilePrimaryButton(QStringLiteral("Save Snag"), QStringLiteral("\U0001F4BE"), [guard] {
            if (guard) {
                // The returned task isn't awaited: a QCoro task starts at once and runs on after
                // its handle is dropped, so a plain click handler can launch it.
                guard->save();
            }
        }, options);
        save->setObjectName(QStringLiteral("snag-save"));
        // Links the two in the only possible order: the button needs the body for its handler, and
        // the body then needs the button to disable it while saving.
        body->setSaveButton(save);
        return new MobileBottomSheetShell(QStringLiteral("\u2611"), kSnagAccent,
                                          editing ? QStringLiteral("Update Snag") : QStringLiteral("Add Snag"), body, save);
    };
    co_await showMobileBottomSheet(shown, build);
    // Done however the sheet was closed, as its result isn't read. A container that went away
    // during the wait is left alone.
    if (!life.expired()) {
        owner->invalidate(actions::projectActionItemsProvider(projectId));
    }
}

} // namespace corvane::mobile
