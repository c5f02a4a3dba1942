/*
 * Shows one logged photo in a bottom sheet and writes changes to its note, its picture or its
 * existence back to the project record that holds it. The save, mark-up and delete paths each
 * refuse to start while another is busy, write through the repository, and emit finished() on
 * success, which closes the sheet. A failed write leaves the sheet open with a message. Because
 * the sheet can be destroyed during any await, the code after one works on local copies and checks
 * a guard pointer before touching members.
 */
#include "features/mobile/presentation/mobile_photo_detail_sheet.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_helpers.h"
#include "features/mobile/domain/mobile_photo_detail.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/presentation/markup/mobile_photo_markup_sheet.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/question_dialog.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// Shared by the note save and the photo replacement; both leave the sheet and the typed note in
// place, so trying again is possible.
const QString kPhotoNotSaved = QStringLiteral("The photo could not be saved. Please try again.");

// The photo fitted whole into the box; repainted on resize so it keeps to the sheet's width.
class PhotoDetailImage : public QWidget {
public:
    // The height is fixed and only the width stretches, so the fit is worked out at paint time
    // from the current size.
    PhotoDetailImage(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image)) {
        setFixedHeight(260);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool isBroken() const { return m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 14));
        painter.drawRoundedRect(rect(), 18, 18);
        // A null image gets a symbol centred on the panel, so the sheet keeps its height and its
        // actions stay usable for a photo that does not decode.
        if (m_image.isNull()) {
            QFont font = painter.font();
            font.setPixelSize(54);
            painter.setFont(font);
            painter.setPen(QColor(0x7C86A8));
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\u2612"));
            return;
        }
        // Scales to the largest size that fits without cropping, then centres it. A 4000x3000
        // photo in a 360x260 box becomes 346x260, placed 7 pixels from the left and 0 from the
        // top.
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

// Gives a null image both when the source yields no bytes and when the bytes do not decode;
// callers need only the one isBroken() test.
QImage photoDetailImage(const QString& source) {
    const std::optional<QByteArray> bytes = bytesFromImageSource(source);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

} // namespace

// Builds the sheet from its own copy of the entry, so later changes to the caller's list do not
// reach it.
MobilePhotoDetailSheet::MobilePhotoDetailSheet(ProviderContainer& container, MobilePhotoLogEntry entry, QWidget* parent)
    : QWidget(parent), m_container(container), m_entry(std::move(entry)) {
    setObjectName(QStringLiteral("mobile-photo-detail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* image = new PhotoDetailImage(photoDetailImage(m_entry.photo), this);
    image->setObjectName(image->isBroken() ? QStringLiteral("mobile-photo-detail-broken") : QStringLiteral("mobile-photo-detail-image"));
    column->addWidget(image);

    auto* pillBox = new QWidget(this);
    auto* pills = new FlowLayout(pillBox, 8);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->addWidget(createMobileDetailPill(m_entry.item.displayReference(), pillBox));
    pills->addWidget(createMobileDetailPill(
        m_entry.item.createdAt.toLocal().toQDateTime().toString(QStringLiteral("dd MMM yyyy HH:mm")), pillBox));
    column->addWidget(pillBox);

    m_note = new MobileTextField(QStringLiteral("Photo note"),
                                 {.minLines = 3, .maxLines = 5, .keyboard = MobileTextField::Keyboard::Multiline, .voiceInput = true},
                                 this);
    m_note->setObjectName(QStringLiteral("mobile-photo-detail-note"));
    // Takes this photo's note out of the record's shared note text by number; saving puts it back
    // under the same number.
    m_note->setText(actions::photoNoteForIndex(m_entry.item.evidenceNote, m_entry.number));
    column->addWidget(m_note);

    auto* actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(10);
    // The button drops the returned task. A QCoro task starts at once and runs on without being
    // awaited, so each action handles its own write failures.
    m_markUp = new MobilePrimaryButton(QStringLiteral("Mark up photo"), QStringLiteral("\u270E"), [this] { markUpPhoto(); }, {}, this);
    m_markUp->setObjectName(QStringLiteral("mobile-photo-detail-markup"));
    m_save = new MobilePrimaryButton(QStringLiteral("Save photo note"), QStringLiteral("\u2713"), [this] { saveNote(); }, {}, this);
    m_save->setObjectName(QStringLiteral("mobile-photo-detail-save"));
    actionsRow->addWidget(m_markUp);
    actionsRow->addWidget(m_save);
    column->addLayout(actionsRow);

    MobilePrimaryButton::Options red;
    red.colour = QColor(0xDC2626);
    red.tinted = true;
    m_delete = new MobilePrimaryButton(QStringLiteral("Delete photo"), QStringLiteral("\u2716"), [this] { deletePhoto(); }, red, this);
    m_delete->setObjectName(QStringLiteral("mobile-photo-detail-delete"));
    column->addWidget(m_delete);
}

// The one switch for the busy state: it sets the flag the actions test and disables all three
// buttons. The save button reads "Saving..." during a replacement or deletion too.
void MobilePhotoDetailSheet::setBusy(bool busy) {
    m_busy = busy;
    m_save->setText(busy ? QStringLiteral("Saving...") : QStringLiteral("Save photo note"));
    m_markUp->setEnabled(!busy);
    m_save->setEnabled(!busy);
    m_delete->setEnabled(!busy);
}

// Writes the note field into the record's note text and stores the record with a new update time;
// the photo list is not among the changes.
QCoro::Task<void> MobilePhotoDetailSheet::saveNote() {
    if (m_busy) {
        co_return;
    }
    setBusy(true);
    // Guards and the container pointer are taken before the await, since reading a member
    // afterwards would fail if the sheet had gone.
    QPointer<MobilePhotoDetailSheet> guard(this);
    QPointer<QWidget> open(window());
    ProviderContainer* container = &m_container;
    actions::ProjectActionItemChanges changes;
    changes.evidenceNote = actions::setPhotoNoteForIndex(m_entry.item.evidenceNote, m_entry.number, m_note->text());
    changes.updatedAt = Clock::instance().now();
    const ProjectActionItem copy = m_entry.item.copyWith(changes);
    try {
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        co_await repository->update(copy);
    } catch (const std::exception&) {
        if (guard) {
            setBusy(false);
            showCorvaneSnackBar(open, kPhotoNotSaved);
        }
        co_return;
    }
    if (guard) {
        setBusy(false);
        emit finished();
    }
}

// Opens the mark-up sheet and hands its result to replacePhoto(). Busy is not set while drawing,
// because replacePhoto() returns at once when it finds the flag on.
QCoro::Task<void> MobilePhotoDetailSheet::markUpPhoto() {
    if (m_busy) {
        co_return;
    }
    QPointer<MobilePhotoDetailSheet> guard(this);
    QWidget* context = this;
    const QString source = m_entry.photo;
    const std::optional<QString> marked = co_await showMobilePhotoMarkupSheet(context, source);
    // Nothing is written when the sheet has gone, the mark-up was cancelled or its result is
    // empty.
    if (!guard || !marked || marked->isEmpty()) {
        co_return;
    }
    const QString photo = *marked;
    co_await replacePhoto(photo);
}

// Puts the new picture in the old one's place in the record's list, so the other photos keep their
// positions. It also saves the text now in the note field, so an unsaved note is not lost when the
// sheet closes.
QCoro::Task<void> MobilePhotoDetailSheet::replacePhoto(QString photo) {
    if (m_busy) {
        co_return;
    }
    setBusy(true);
    QStringList photos = m_entry.item.photoUrls;
    // The place is looked up from both the photo and its number. With no match the sheet just
    // becomes usable again and the record is left alone.
    const std::optional<int> position = mobilePhotoReplacementPosition(photos, m_entry.photo, m_entry.number);
    if (!position) {
        setBusy(false);
        co_return;
    }
    photos[*position] = photo;
    QPointer<MobilePhotoDetailSheet> guard(this);
    QPointer<QWidget> open(window());
    // Failure is reported over the sheet's own window, which is still open. Success is reported
    // after closing, so it prefers the window the sheet was opened over.
    QPointer<QWidget> context(m_messageContext ? m_messageContext.data() : window());
    ProviderContainer* container = &m_container;
    actions::ProjectActionItemChanges changes;
    changes.photoUrls = photos;
    changes.evidenceNote = actions::setPhotoNoteForIndex(m_entry.item.evidenceNote, m_entry.number, m_note->text());
    changes.updatedAt = Clock::instance().now();
    const ProjectActionItem copy = m_entry.item.copyWith(changes);
    try {
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        co_await repository->update(copy);
    } catch (const std::exception&) {
        if (guard) {
            setBusy(false);
            showCorvaneSnackBar(open, kPhotoNotSaved);
        }
        co_return;
    }
    if (guard) {
        setBusy(false);
        emit finished();
        if (context) {
            showCorvaneSnackBar(context, QStringLiteral("Marked-up photo saved."));
        }
    }
}

// Asks first, then removes the photo from the record, or the whole record when this was its last
// photo.
QCoro::Task<void> MobilePhotoDetailSheet::deletePhoto() {
    if (m_busy) {
        co_return;
    }
    QuestionOptions question;
    question.objectName = QStringLiteral("mobilePhotoDelete");
    question.title = QStringLiteral("Delete photo?");
    question.message =
        QStringLiteral("Remove this photo from the project photo log and future reports? This cannot be undone.");
    question.messageMaximumWidth = 420;
    question.buttons = {
        QuestionButton{QStringLiteral("Cancel"), QStringLiteral("mobilePhotoDeleteCancel"), QStringLiteral("text"), {}, {}, {}},
        QuestionButton{QStringLiteral("Delete Photo"), QStringLiteral("mobilePhotoDeleteConfirm"), QStringLiteral("filled"), {},
                       QStringLiteral("QPushButton{background:#DC2626;color:white;}"), {}},
    };
    QPointer<MobilePhotoDetailSheet> guard(this);
    QPointer<QWidget> open(window());
    QWidget* parent = this;
    const std::optional<int> answer = co_await askQuestion(parent, question);
    // Answer 1 is the second button, "Delete Photo"; Cancel or no answer stops here. Busy is
    // tested again because another action could have started while the question was open.
    if (answer != 1 || !guard || m_busy) {
        co_return;
    }
    setBusy(true);
    ProviderContainer* container = &m_container;
    // A copy that outlives the sheet: the project id is still needed after the write, while
    // m_entry is read only before it.
    const ProjectActionItem record = m_entry.item;
    try {
        QStringList photos = record.photoUrls;
        photos.removeOne(m_entry.photo);
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        // A record with one photo ends up with an empty list and is deleted; one with three is
        // updated to hold two.
        if (photos.isEmpty()) {
            // Deletes are never queued: offline this fails and the photo stays.
            co_await repository->deleteRecord(record.id);
        } else {
            actions::ProjectActionItemChanges changes;
            changes.photoUrls = photos;
            // The count passed is the one before removal, so deleting photo 2 of 3 passes 2 and 3.
            changes.evidenceNote = mobilePhotoNotesAfterDelete(record.evidenceNote, m_entry.number, int(record.photoUrls.size()));
            changes.updatedAt = Clock::instance().now();
            const ProjectActionItem copy = record.copyWith(changes);
            co_await repository->update(copy);
        }
        // Runs after a successful write even if the sheet has closed meanwhile, so lists do not
        // keep showing the deleted photo.
        container->invalidate(actions::projectPhotoLogItemsProvider);
        container->invalidate(actions::projectActionItemsProvider(record.projectId));
    } catch (const std::exception&) {
        if (guard) {
            setBusy(false);
            showCorvaneSnackBar(open, QStringLiteral("Could not delete the photo. Please try again."));
        }
        co_return;
    }
    // Busy stays on here, so no second action can start while the sheet closes.
    if (guard) {
        emit finished();
    }
}

// Builds the sheet inside its shell, waits for it to close and then refreshes the lists. The note
// save and the replacement do no refresh of their own and rely on this one.
QCoro::Task<void> showPhotoDetailSheet(QWidget* context, ProviderContainer& container, MobilePhotoLogEntry entry) {
    ProviderContainer* owner = &container;
    QPointer<QWidget> window(context ? context->window() : nullptr);
    // Kept aside as the refresh after the await needs it.
    const QString projectId = entry.item.projectId;
    const QString title = QStringLiteral("Photo ") + QString::number(entry.number);
    std::function<MobileBottomSheetShell*()> build = [owner, entry, window, title]() {
        auto* sheet = new MobilePhotoDetailSheet(*owner, entry);
        sheet->setMessageContext(window);
        auto* shell = new MobileBottomSheetShell(QStringLiteral("\u25C9"), QColor(0x14B8A6), title, sheet);
        // The sheet only signals that it is done; closing the surrounding bottom sheet is wired
        // here, with the sheet as context so the link ends with it.
        QObject::connect(sheet, &MobilePhotoDetailSheet::finished, sheet, [sheet] { finishMobileBottomSheet(sheet, true); });
        return shell;
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    co_await showMobileBottomSheet(context, build, options);
    owner->invalidate(actions::projectActionItemsProvider(projectId));
    owner->invalidate(actions::projectPhotoLogItemsProvider);
}

} // namespace corvane::mobile
