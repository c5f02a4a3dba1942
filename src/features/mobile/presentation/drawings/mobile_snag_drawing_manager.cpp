/*
 * Lets the user look after one project's drawings, either floor plans or site survey drawings, in
 * a bottom sheet that lists, adds, renames and deletes them. Each show function derives its
 * drawing list and passes a survey flag to one shared manager, whose state object outlives every
 * rebuild of the list. A tile callback starts an action, which waits for its dialog and the
 * repository, then edits the lists in that state, after which the whole list widget is made anew.
 * The held widget is tracked by a QPointer, and a null there means the sheet has gone and the
 * result must not be applied to it. The rename and delete functions also work alone, storing the
 * change and invalidating the project's records for other readers.
 */
#include "features/mobile/presentation/drawings/mobile_snag_drawing_manager.h"

#include "core/async/completion.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_kinds.h"
#include "features/mobile/data/mobile_drawing_import.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_image_preview.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::mobile {
namespace {

// The survey flag picks between these two accents when showManager builds the sheet.
const QColor kFloorPlansAccent(0x6C, 0x63, 0xFF);
const QColor kSurveyDrawingsAccent(0x14, 0xB8, 0xA6);

// Turns a dialog's finished signal into an awaitable result code. It does not delete the dialog;
// the caller does that, so it can still read fields from it after the answer.
QCoro::Task<int> answerOf(QDialog* dialog) {
    Completion<int> closed;
    // The handler sets its own copy of this Completion while the coroutine waits on the original,
    // so the two must share one result.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int code) mutable { closed.setValue(code); });
    // open() shows the dialog without blocking and returns at once, unlike exec(). The signal is
    // connected before this, so even an immediate close is caught.
    dialog->open();
    const int code = co_await closed;
    co_return code;
}

// Shared by the delete and rename dialogs. A button that needs another colour sets its own style
// sheet, which wins over this one because it sits on the widget itself.
QString dialogStyle() {
    return QStringLiteral("QDialog { background: #111A33; } QLabel { color: #E6EAF5; font-size: 14px; }"
                          "QLineEdit { background: #0B1228; color: #FFFFFF; border: 1px solid #2A3558;"
                          " border-radius: 8px; padding: 8px; font-size: 15px; }"
                          "QPushButton { color: #FFFFFF; background: #2A3558; border: none; border-radius: 8px;"
                          " padding: 8px 16px; font-weight: 700; }");
}

// Words the delete warning from the number of linked records. Count 0 gives the plain removal
// sentence, 1 gives "unlinks it from 1 linked snag." and 3 with survey set gives "unlinks it from
// 3 linked survey records."
QString linkedSnagsText(int count, bool survey) {
    if (count == 0) {
        return survey ? QStringLiteral("This removes the drawing from Site Survey drawings.")
                      : QStringLiteral("This removes the drawing from Project Floor Plans.");
    }
    return QStringLiteral("This removes the drawing and unlinks it from ") + QString::number(count) +
           (survey ? QStringLiteral(" linked survey record") : QStringLiteral(" linked snag")) +
           (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(".");
}

// Asks before a delete and answers true for the Delete button alone; Cancel and closing the dialog
// with Escape both give false. It changes no data, which is left to deleteDrawing.
QCoro::Task<bool> confirmDelete(QWidget* screen, int linked, bool survey) {
    auto* dialog = new QDialog(screen);
    dialog->setObjectName(QStringLiteral("mobileDeleteDrawingDialog"));
    dialog->setWindowTitle(survey ? QStringLiteral("Delete survey drawing?") : QStringLiteral("Delete plan drawing?"));
    dialog->setStyleSheet(dialogStyle());
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(dialog->windowTitle(), dialog);
    title->setObjectName(QStringLiteral("mobileDeleteDrawingTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800; color: #FFFFFF;"));
    layout->addWidget(title);
    auto* text = new QLabel(linkedSnagsText(linked, survey), dialog);
    text->setObjectName(QStringLiteral("mobileDeleteDrawingText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("mobileDeleteDrawingCancel"));
    auto* remove = new QPushButton(QStringLiteral("Delete"), dialog);
    remove->setObjectName(QStringLiteral("mobileDeleteDrawingConfirm"));
    remove->setStyleSheet(QStringLiteral("background: #DC2626;"));
    buttons->addWidget(cancel);
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(remove, &QPushButton::clicked, dialog, &QDialog::accept);
    // Comes after the whole layout is filled, since the height is taken from the size hint of the
    // finished content.
    dialog->resize(360, dialog->sizeHint().height());
    // The dialog is a child of the screen and can be destroyed with it during the wait, so it is
    // reached through a guard afterwards.
    QPointer<QDialog> guard(dialog);
    const int code = co_await answerOf(dialog);
    if (guard) {
        // deleteLater and not delete, because the coroutine may resume while the dialog is still
        // inside its finished signal.
        guard->deleteLater();
    }
    // The code was copied out of the dialog, so it can be compared even when the dialog no longer
    // exists.
    co_return code == QDialog::Accepted;
}

// Deletes a drawing and clears the link in the records that used it. The arguments are taken by
// value so that they live in the coroutine across the waits; the container is a bare pointer and
// must outlive the whole task. It returns false when nothing was deleted, and repository
// exceptions pass on to the caller.
QCoro::Task<bool> deleteDrawing(QWidget* screen, ProviderContainer* container, projects::Project project,
                                MobileSnagDrawing drawing, QList<actions::ProjectActionItem> records, bool survey) {
    QPointer<QWidget> guard(screen);
    QList<actions::ProjectActionItem> linked;
    // The links are gathered before the question is asked, so the number shown to the user and the
    // records unlinked later come from the same list.
    for (const actions::ProjectActionItem& record : records) {
        const bool uses = survey ? mobileSiteSurveyUsesDrawing(record, drawing.id())
                                 : snagUsesDrawing(record, drawing.id());
        if (uses) {
            linked.append(record);
        }
    }
    const bool confirmed = co_await confirmDelete(screen, int(linked.size()), survey);
    // A screen that has gone counts as a refusal, even if Delete was pressed, so nothing is
    // stored.
    if (!confirmed || !guard) {
        co_return false;
    }
    auto repository = container->read(actions::projectActionItemsRepositoryProvider);
    // Deletes are never queued: deleting first means an offline failure leaves every record as it was.
    co_await repository->deleteRecord(drawing.id());
    // Updates run one after another, each awaited before the next starts, and each record gets its
    // own time stamp.
    for (const actions::ProjectActionItem& record : linked) {
        const DateTime now = Clock::instance().now();
        const actions::ProjectActionItem unlinked =
            survey ? mobileSiteSurveyWithoutDrawing(record, now) : snagWithoutDrawing(record, now);
        co_await repository->update(unlinked);
    }
    // Invalidated once after the last update, so that a fresh read sees the drawing gone and the
    // links cleared together.
    container->invalidate(actions::projectActionItemsProvider(project.id));
    co_return true;
}

// Paints a rounded white tile with the image centred in it and an enlarge mark in the corner. A
// null pixmap means the source gave no bytes or the bytes are no readable image; the tile widget
// tests for that to choose its fallback.
QPixmap thumbnailOf(const QString& source) {
    const std::optional<QByteArray> bytes = bytesFromImageSource(source);
    if (!bytes) {
        return {};
    }
    QImage image = QImage::fromData(*bytes);
    if (image.isNull()) {
        return {};
    }
    const QSize box(82, 58);
    // Drawn at twice the 82 by 58 box, so 164 by 116 pixels, to stay sharp on dense screens. All
    // coordinates below are in these doubled pixels: a corner radius of 16 shows as 8.
    QImage tile(box * 2, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box * 2)), 16, 16);
    painter.fillPath(rounded, Qt::white);
    // Clips the image to the rounded shape, so that its square corners cannot paint over the
    // transparent ones.
    painter.setClipPath(rounded);
    // Fits the image into 156 by 108 with its proportions kept, leaving at least 4 pixels on each
    // side. A 400 by 300 image becomes 144 by 108 and is drawn at x = (164 - 144) / 2 = 10 and y =
    // (116 - 108) / 2 = 4.
    const QImage fitted = image.scaled(box * 2 - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((tile.width() - fitted.width()) / 2, (tile.height() - fitted.height()) / 2, fitted);
    // The mark is drawn over the image without the clip, in a 28 pixel square at the top right.
    painter.setClipping(false);
    painter.setPen(QColor(0x33, 0x3B, 0x55));
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(QRect(tile.width() - 30, 2, 28, 28), Qt::AlignCenter, QStringLiteral("⤢"));
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(tile);
    // Makes the 164 by 116 pixels count as 82 by 58 in layout units, which matches the icon size
    // set on the thumbnail button.
    pixmap.setDevicePixelRatio(2);
    return pixmap;
}

// Counts the snags linked to one drawing for its tile. The number in the delete dialog is worked
// out separately, in deleteDrawing with snagUsesDrawing.
int snagLinkedCount(const QList<actions::ProjectActionItem>& snags, const QString& drawingId) {
    int count = 0;
    for (const actions::ProjectActionItem& snag : snags) {
        // The link, when present, decides; a blank link names no drawing.
        const QString link = snag.linkedCommercialReference ? *snag.linkedCommercialReference
                                                            : snagMetaFor(snag).drawingId.value_or(QString());
        // Trimming serves just the blank test, and the comparison itself is exact. A snag whose
        // reference is present but empty is not counted, even if its metadata names this drawing.
        if (!link.trimmed().isEmpty() && link == drawingId) {
            ++count;
        }
    }
    return count;
}

// What one open sheet knows, shared by its actions through a shared_ptr. The lists are working
// copies that the actions must keep in step with what was stored, because the sheet does not read
// the project again.
struct ManagerState {
    bool survey = false;
    projects::Project project;
    // The project's records as handed in, passed to the next add. Records added here are appended,
    // so a later add sees them as well.
    QList<actions::ProjectActionItem> records;
    QList<MobileSnagDrawing> drawings;
    // The snags or survey items whose links are counted on the tiles and cleared on a delete.
    QList<actions::ProjectActionItem> linkedRecords;
    // Not owned. It turns null when the sheet's content is destroyed, and the actions test it
    // after each wait.
    QPointer<QWidget> holder;
    ProviderContainer* container = nullptr;
};

// Orders by title with case counting, so "Zone" comes before "attic". Equal titles keep their
// order. This runs after an add or a rename; the first list shows in the order the caller's
// selection gave it.
void sortDrawings(QList<MobileSnagDrawing>& drawings) {
    std::stable_sort(drawings.begin(), drawings.end(), [](const MobileSnagDrawing& a, const MobileSnagDrawing& b) {
        return QString::compare(a.record.title, b.record.title, Qt::CaseSensitive) < 0;
    });
}

// Puts the stored version in place of the record with the same id. A list without that id stays as
// it is.
void replaceById(QList<actions::ProjectActionItem>& records, const actions::ProjectActionItem& record) {
    for (actions::ProjectActionItem& item : records) {
        if (item.id == record.id) {
            item = record;
        }
    }
}

// Declared ahead because the two need each other: runAction rebuilds the list, and the list's
// callbacks start runAction.
void rebuildLibrary(const std::shared_ptr<ManagerState>& state);

// Runs one add, rename or delete and then refreshes the list. State and action are by value, so
// they stay alive in the coroutine after the click handler has returned. A cancelled action also
// ends normally and rebuilds from unchanged lists.
QCoro::Task<void> runAction(std::shared_ptr<ManagerState> state, std::function<QCoro::Task<void>()> action) {
    try {
        // The callbacks drop the returned task, so nobody awaits it and a failure has to be caught
        // here to reach the user.
        co_await action();
    } catch (const std::exception& failure) {
        if (state->holder) {
            showCorvaneSnackBar(state->holder, QString::fromUtf8(failure.what()));
        }
        // After a failure the list is left as shown, since the actions edit the state only once
        // their storage calls have succeeded.
        co_return;
    }
    rebuildLibrary(state);
}

// Adds drawings through the survey or the floor plan import and takes the created records into
// both lists. An empty result changes nothing.
QCoro::Task<void> addAction(std::shared_ptr<ManagerState> state) {
    QWidget* over = state->holder.data();
    const QList<actions::ProjectActionItem> records = state->records;
    QList<actions::ProjectActionItem> created =
        state->survey ? co_await addMobileSiteSurveyDrawing(over, state->container, state->project, records)
                      : co_await addMobileSnagDrawing(over, state->container, state->project, records);
    // The sheet may have closed during the import. What was created is then not applied to this
    // state, which no longer has a list to show.
    if (!state->holder) {
        co_return;
    }
    for (const actions::ProjectActionItem& record : created) {
        state->records.append(record);
        state->drawings.append(MobileSnagDrawing{record});
    }
    sortDrawings(state->drawings);
}

// Renames through the shared dialog, then replaces the record in both lists. The drawing is held
// by value because the tile it came from may be gone when the wait ends.
QCoro::Task<void> renameAction(std::shared_ptr<ManagerState> state, MobileSnagDrawing drawing) {
    const std::optional<actions::ProjectActionItem> renamed =
        co_await renameMobileSnagDrawing(state->holder.data(), state->container, drawing);
    // No value means the user cancelled or left the name blank.
    if (!renamed || !state->holder) {
        co_return;
    }
    replaceById(state->records, *renamed);
    for (MobileSnagDrawing& item : state->drawings) {
        if (item.id() == renamed->id) {
            item.record = *renamed;
        }
    }
    // A new title can move the drawing, so the list is sorted again before runAction rebuilds it.
    sortDrawings(state->drawings);
}

// deleteDrawing does the stored part; this then repeats the same removal and unlinking on the
// sheet's own lists, so that the rebuilt tiles and the next action start from the right data.
QCoro::Task<void> deleteAction(std::shared_ptr<ManagerState> state, MobileSnagDrawing drawing) {
    const QList<actions::ProjectActionItem> linkedRecords = state->linkedRecords;
    const bool deleted = co_await deleteDrawing(state->holder.data(), state->container, state->project, drawing,
                                                linkedRecords, state->survey);
    if (!deleted || !state->holder) {
        co_return;
    }
    const DateTime now = Clock::instance().now();
    // Uses the same tests and unlink functions as deleteDrawing, so that memory and storage agree
    // on which records lose their link.
    const auto unlink = [&](QList<actions::ProjectActionItem>& list) {
        for (actions::ProjectActionItem& record : list) {
            const bool uses = state->survey ? mobileSiteSurveyUsesDrawing(record, drawing.id())
                                            : snagUsesDrawing(record, drawing.id());
            if (uses) {
                record = state->survey ? mobileSiteSurveyWithoutDrawing(record, now) : snagWithoutDrawing(record, now);
            }
        }
    };
    state->records.removeIf([&](const actions::ProjectActionItem& r) { return r.id == drawing.id(); });
    // Both lists hold their own copies of the records, so each one is unlinked: the first feeds
    // the next add, the second the counts and the next delete.
    unlink(state->records);
    unlink(state->linkedRecords);
    state->drawings.removeIf([&](const MobileSnagDrawing& d) { return d.id() == drawing.id(); });
}

// Throws away the old list widget and builds a new one from the state. It serves the first build,
// when the layout is still empty, as well as the refresh after each action.
void rebuildLibrary(const std::shared_ptr<ManagerState>& state) {
    if (!state->holder) {
        return;
    }
    QLayout* layout = state->holder->layout();
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The widget goes through deleteLater because one of its own signals may still be running.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    // The callbacks hold the state weakly, so a list widget cannot keep it alive. A callback that
    // comes too late finds nothing to lock and does nothing.
    std::weak_ptr<ManagerState> weak = state;
    const auto counter = [weak](const MobileSnagDrawing& drawing) {
        auto held = weak.lock();
        if (!held) {
            return 0;
        }
        if (!held->survey) {
            return snagLinkedCount(held->linkedRecords, drawing.id());
        }
        return int(std::count_if(held->linkedRecords.begin(), held->linkedRecords.end(),
                                 [&](const auto& r) { return mobileSiteSurveyUsesDrawing(r, drawing.id()); }));
    };
    auto* library = new MobileSnagDrawingLibrary(
        state->drawings, counter,
        [weak] {
            if (auto held = weak.lock()) {
                // The running action takes a strong reference, so the state lasts until the action
                // ends even if the sheet closes meanwhile.
                runAction(held, [held]() { return addAction(held); });
            }
        },
        [weak](const MobileSnagDrawing& drawing) {
            if (auto held = weak.lock()) {
                // The drawing is copied into the action, as the reference passed in belongs to a
                // tile that the rebuild will remove.
                runAction(held, [held, drawing]() { return renameAction(held, drawing); });
            }
        },
        [weak](const MobileSnagDrawing& drawing) {
            if (auto held = weak.lock()) {
                runAction(held, [held, drawing]() { return deleteAction(held, drawing); });
            }
        },
        state->holder);
    layout->addWidget(library);
}

// Common to both kinds of drawings. It fills the state, then shows a sheet whose content is built
// by the callback below.
QCoro::Task<void> showManager(QWidget* context, ProviderContainer* container, projects::Project project,
                              QList<actions::ProjectActionItem> records, QList<MobileSnagDrawing> drawings,
                              QList<actions::ProjectActionItem> linkedRecords, bool survey) {
    auto state = std::make_shared<ManagerState>();
    state->survey = survey;
    state->project = project;
    state->records = records;
    state->drawings = drawings;
    state->linkedRecords = linkedRecords;
    state->container = container;
    const auto build = [state]() {
        auto* holder = new QWidget();
        holder->setObjectName(QStringLiteral("mobileDrawingManagerBody"));
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        // Has to be set before rebuildLibrary, which returns at once when there is no holder and
        // would leave the sheet empty.
        state->holder = holder;
        rebuildLibrary(state);
        return new MobileBottomSheetShell(QStringLiteral("🗺"), state->survey ? kSurveyDrawingsAccent : kFloorPlansAccent,
                                          state->survey ? QStringLiteral("Site Survey drawings")
                                                        : QStringLiteral("Floor Plans"),
                                          holder);
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    // Awaited so that this frame keeps the state alive until the sheet's task has finished.
    co_await showMobileBottomSheet(context, build, options);
}

} // namespace

// Asks for a new name, stores it and returns the record as the repository gave it back. It returns
// no value on cancel, on a blank name or when the dialog was destroyed; a repository failure is
// thrown to the caller.
QCoro::Task<std::optional<actions::ProjectActionItem>> renameMobileSnagDrawing(QWidget* screen,
                                                                             ProviderContainer* container,
                                                                             MobileSnagDrawing drawing) {
    auto* dialog = new QDialog(screen);
    dialog->setObjectName(QStringLiteral("mobileRenameDrawingDialog"));
    dialog->setWindowTitle(QStringLiteral("Rename plan drawing"));
    dialog->setStyleSheet(dialogStyle());
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(QStringLiteral("Rename plan drawing"), dialog);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800; color: #FFFFFF;"));
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Drawing name"), dialog));
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("mobileDrawingNameField"));
    const QString current = drawing.title().trimmed();
    // The current name is a placeholder and not the field's text, so Save without typing yields an
    // empty name and leaves the drawing unchanged.
    field->setPlaceholderText(current.isEmpty() ? QStringLiteral("e.g. Ground Floor") : current);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("mobileRenameDrawingCancel"));
    auto* save = new QPushButton(QStringLiteral("Save"), dialog);
    save->setObjectName(QStringLiteral("mobileRenameDrawingSave"));
    save->setStyleSheet(QStringLiteral("background: #6C63FF;"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, &QDialog::accept);
    dialog->resize(360, dialog->sizeHint().height());
    field->setFocus();
    QPointer<QDialog> guard(dialog);
    const int code = co_await answerOf(dialog);
    // Read before the dialog is disposed of, and trimmed: "  Level 2 " is stored as "Level 2",
    // while spaces alone count as no name.
    const QString name = guard ? guard->findChild<QLineEdit*>(QStringLiteral("mobileDrawingNameField"))->text().trimmed()
                               : QString();
    if (guard) {
        guard->deleteLater();
    }
    if (code != QDialog::Accepted || name.isEmpty()) {
        co_return std::nullopt;
    }
    // Works on a copy, so the caller's drawing keeps its old title if the update fails.
    actions::ProjectActionItem record = drawing.record;
    record.title = name;
    record.updatedAt = Clock::instance().now();
    auto repository = container->read(actions::projectActionItemsRepositoryProvider);
    const actions::ProjectActionItem stored = co_await repository->update(record);
    container->invalidate(actions::projectActionItemsProvider(record.projectId));
    co_return stored;
}

// A plain function that passes on the task. The arguments are moved into the parameters of
// deleteDrawing, which keeps them for as long as it runs.
QCoro::Task<bool> deleteMobileSnagDrawing(QWidget* screen, ProviderContainer* container, projects::Project project,
                                          MobileSnagDrawing drawing, QList<actions::ProjectActionItem> records) {
    return deleteDrawing(screen, container, std::move(project), std::move(drawing), std::move(records), false);
}

QCoro::Task<bool> deleteMobileSiteSurveyDrawing(QWidget* screen, ProviderContainer* container,
                                                projects::Project project, MobileSnagDrawing drawing,
                                                QList<actions::ProjectActionItem> records) {
    return deleteDrawing(screen, container, std::move(project), std::move(drawing), std::move(records), true);
}

// One row of the list with thumbnail, title, link count and an options menu. The count is fixed at
// construction, so a change shows when the list is built again.
MobileSnagDrawingLibraryTile::MobileSnagDrawingLibraryTile(MobileSnagDrawing drawing, int linkedCount,
                                                           std::function<void()> rename, std::function<void()> remove,
                                                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobileDrawingTile"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#mobileDrawingTile { background: #141E3C; border-radius: 14px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    auto* thumb = new QToolButton(this);
    thumb->setObjectName(QStringLiteral("mobileDrawingThumbnail"));
    thumb->setFixedSize(82, 58);
    const QPixmap pixmap = thumbnailOf(drawing.image());
    // An image that cannot be shown gets a map symbol and no click handler, since there is nothing
    // to enlarge. The property records which case applied.
    if (pixmap.isNull()) {
        thumb->setText(QStringLiteral("🗺"));
        thumb->setProperty("decodable", false);
        thumb->setStyleSheet(QStringLiteral("QToolButton { background: #FFFFFF; border-radius: 8px; font-size: 24px; }"));
    } else {
        thumb->setIcon(pixmap);
        thumb->setIconSize(QSize(82, 58));
        thumb->setProperty("decodable", true);
        thumb->setCursor(Qt::PointingHandCursor);
        thumb->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        const QString image = drawing.image();
        const QString title = drawing.title();
        // Captures the image source and reads the bytes again on each click, so the tile does not
        // hold the decoded full-size image.
        connect(thumb, &QToolButton::clicked, this, [this, image, title] {
            const std::optional<QByteArray> bytes = bytesFromImageSource(image);
            if (bytes) {
                showMobileInlineImagePreview(this, *bytes, title);
            }
        });
    }
    row->addWidget(thumb);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* title = new QLabel(drawing.title(), this);
    title->setObjectName(QStringLiteral("mobileDrawingTitle"));
    title->setWordWrap(true);
    // A maximum and not a fixed height, so that a short title stays low. With a line spacing of 16
    // the limit is 2 * 16 + 18 = 50 pixels.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 18);
    title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 800; background: transparent;"));
    texts->addWidget(title);
    auto* count = new QLabel(QString::number(linkedCount) + QStringLiteral(" linked item") +
                                 (linkedCount == 1 ? QString() : QStringLiteral("s")),
                             this);
    count->setObjectName(QStringLiteral("mobileDrawingLinkedCount"));
    count->setStyleSheet(QStringLiteral("color: #AAB4D4; font-size: 13px; background: transparent;"));
    texts->addWidget(count);
    row->addLayout(texts, 1);
    auto* menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("mobileDrawingOptions"));
    menuButton->setToolTip(QStringLiteral("Plan options"));
    menuButton->setText(QStringLiteral("⋮"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setStyleSheet(QStringLiteral("QToolButton { color: #FFFFFF; font-size: 20px; border: none; background: transparent; }"
                                             "QToolButton::menu-indicator { image: none; }"));
    // The button is the parent so that it owns the menu; setMenu further down does not take
    // ownership.
    auto* menu = new QMenu(menuButton);
    menu->setObjectName(QStringLiteral("mobileDrawingOptionsMenu"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: #FFFFFF; color: #111827; padding: 4px; }"
                                       "QMenu::item { padding: 8px 18px; }"
                                       "QMenu::item:selected { background: #EEF0F8; }"));
    QAction* renameAction = menu->addAction(QStringLiteral("Rename Plan"));
    renameAction->setObjectName(QStringLiteral("mobileRenamePlan"));
    // A menu item's own colour needs a widget of its own: style sheets cannot pick one action out.
    auto* deleteAction = new QWidgetAction(menu);
    deleteAction->setObjectName(QStringLiteral("mobileDeletePlan"));
    deleteAction->setText(QStringLiteral("Delete Plan"));
    auto* deleteLabel = new QPushButton(QStringLiteral("Delete Plan"), menu);
    deleteLabel->setObjectName(QStringLiteral("mobileDeletePlanItem"));
    deleteLabel->setFlat(true);
    deleteLabel->setStyleSheet(QStringLiteral("QPushButton { color: #DC2626; text-align: left; padding: 8px 18px;"
                                              " border: none; background: transparent; }"
                                              "QPushButton:hover { background: #EEF0F8; }"));
    deleteAction->setDefaultWidget(deleteLabel);
    // A click on the embedded button does not trigger the action around it, so that is done by
    // hand. The menu closes first, so the popup is gone before the confirm dialog opens.
    connect(deleteLabel, &QPushButton::clicked, menu, [deleteAction, menu] {
        menu->close();
        deleteAction->trigger();
    });
    menu->addAction(deleteAction);
    connect(renameAction, &QAction::triggered, this, [rename] { rename(); });
    connect(deleteAction, &QAction::triggered, this, [remove] { remove(); });
    menuButton->setMenu(menu);
    row->addWidget(menuButton, 0, Qt::AlignVCenter);
}

// Builds a tile for each drawing and an add button below them. It keeps no state of its own: the
// callbacks are copied into the connections, and a new list means a new widget.
MobileSnagDrawingLibrary::MobileSnagDrawingLibrary(QList<MobileSnagDrawing> drawings,
                                                   std::function<int(const MobileSnagDrawing&)> linkedCount,
                                                   std::function<void()> add,
                                                   std::function<void(const MobileSnagDrawing&)> rename,
                                                   std::function<void(const MobileSnagDrawing&)> remove, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobileDrawingLibrary"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const MobileSnagDrawing& drawing : drawings) {
        column->addWidget(new MobileSnagDrawingLibraryTile(
            drawing, linkedCount ? linkedCount(drawing) : 0, [rename, drawing] { rename(drawing); },
            [remove, drawing] { remove(drawing); }, this));
    }
    if (drawings.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("No project drawings uploaded yet. Desktop uploads appear here automatically, "
                                                "or add a floor plan PDF, screenshot or image from site."),
                                 this);
        empty->setObjectName(QStringLiteral("mobileDrawingsEmpty"));
        empty->setWordWrap(true);
        empty->setStyleSheet(QStringLiteral("color: #C3CADC; font-size: 14px; background: #141E3C; border-radius: 14px;"
                                            " padding: 16px;"));
        column->addWidget(empty);
    }
    auto* addButton = new QPushButton(drawings.isEmpty() ? QStringLiteral("⇪  Add Floor Plan")
                                                         : QStringLiteral("⇪  Add Another Plan"),
                                      this);
    addButton->setObjectName(QStringLiteral("mobileAddDrawing"));
    addButton->setCursor(Qt::PointingHandCursor);
    addButton->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: #FFFFFF; border: none;"
                                            " border-radius: 12px; padding: 12px; font-size: 15px; font-weight: 800; }"));
    connect(addButton, &QPushButton::clicked, this, [add] { add(); });
    column->addWidget(addButton);
}

// Opens the sheet for floor plans, with tiles counting the given snags. The returned task has to
// be kept running by the caller's await or event loop, as the work happens in showManager.
QCoro::Task<void> showMobileSnagDrawingManager(QWidget* context, ProviderContainer* container, projects::Project project,
                                               QList<actions::ProjectActionItem> records,
                                               QList<actions::ProjectActionItem> snags) {
    // Taken before the return line moves the records away; afterwards the list may be empty.
    QList<MobileSnagDrawing> drawings = mobileSelectableSnagDrawings(records);
    return showManager(context, container, std::move(project), std::move(records), std::move(drawings),
                       std::move(snags), false);
}

QCoro::Task<void> showMobileSiteSurveyDrawingManager(QWidget* context, ProviderContainer* container,
                                                     projects::Project project,
                                                     QList<actions::ProjectActionItem> records,
                                                     QList<actions::ProjectActionItem> surveyItems) {
    // The same order matters here: the survey drawings are picked while the records are still
    // intact.
    QList<MobileSnagDrawing> drawings = mobileSiteSurveyDrawings(records);
    return showManager(context, container, std::move(project), std::move(records), std::move(drawings),
                       std::move(surveyItems), true);
}

// Gives the hub the floor plan manager through callbacks, so that it need not depend on this code.
// It has to run before the hub looks the manager up.
void registerMobileSnagDrawingManagerHook() {
    MobileSnagDrawingManager manager;
    // The hook deals in plain records, so each drawing is unwrapped to the record it carries.
    manager.selectableDrawings = [](const QList<actions::ProjectActionItem>& records) {
        QList<actions::ProjectActionItem> out;
        for (const MobileSnagDrawing& drawing : mobileSelectableSnagDrawings(records)) {
            out.append(drawing.record);
        }
        return out;
    };
    // The second record list is accepted to fit the hook's signature and is not used. The
    // container is passed on as a pointer and must outlive the open sheet.
    manager.open = [](QWidget* context, ProviderContainer& container, projects::Project project,
                      QList<actions::ProjectActionItem> records, QList<actions::ProjectActionItem>,
                      QList<actions::ProjectActionItem> snags) -> QCoro::Task<void> {
        return showMobileSnagDrawingManager(context, &container, std::move(project), std::move(records),
                                            std::move(snags));
    };
    registerMobileSnagDrawingManager(std::move(manager));
}

} // namespace corvane::mobile
