/*
 * Collects a batch of photos with optional notes in a bottom sheet and saves each photo as its own
 * project record under a chosen site visit. The sheet only gathers: it keeps photos and notes in
 * two parallel lists, rebuilds its cards when photos are added or removed, and signals when the
 * user confirms. addPhotoLogPhotos() drives the whole flow in order: load the records used for
 * numbering, choose the visit, run the sheet, then save the photos one after another. Later
 * records are numbered against those already saved, so that order matters.
 */
#include "features/mobile/presentation/mobile_photo_log_capture_sheet.h"

#include "core/async/resume_guard.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/mobile/domain/mobile_photo_log_capture.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/presentation/mobile_photo_log_visit_chooser.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_photo_picker.h"
#include "shared/widgets/corvane_modal_sheet.h"
#include "shared/widgets/named_controls.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

const QColor kCaptureTeal(0x2D, 0xD4, 0xBF);
const QString kAddPhotoGlyph = QStringLiteral("\U0001F4F7");
const QString kUploadGlyph = QStringLiteral("\u2B06");

// The photo cropped to a rounded 62 square; a photo icon when it does not decode.
class CaptureNoteThumbnail final : public QWidget {
public:
    // The photo is decoded once here rather than at each repaint; missing or undecodable bytes
    // leave the image null.
    CaptureNoteThumbnail(const QString& reference, QWidget* parent)
        : QWidget(parent) {
        if (const std::optional<QByteArray> bytes = bytesFromImageSource(reference)) {
            m_image = QImage::fromData(*bytes);
        }
        setFixedSize(62, 62);
    }
    bool decoded() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        // The clip covers all that follows, so the background, the icon and the photo's overhang
        // are all cut to the rounded corners.
        painter.setClipPath(clip);
        painter.fillRect(rect(), QColor::fromRgba(0xFF151B33));
        if (m_image.isNull()) {
            painter.setPen(QColor(255, 255, 255, 150));
            QFont font = painter.font();
            font.setPixelSize(24);
            painter.setFont(font);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\U0001F5BC"));
            return;
        }
        // Scales until the square is covered and centres the overhang. A 4000x3000 photo becomes
        // 82x62 and is drawn at x = -10, losing 10 pixels on each side.
        const QImage filled =
            m_image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPointF((width() - filled.width()) / 2.0, (height() - filled.height()) / 2.0),
                          filled);
    }

private:
    QImage m_image;
};

} // namespace

// Creates the parts that stay for the sheet's life; the picker and note cards go into m_photoArea,
// which is refilled on each change.
MobilePhotoLogCaptureSheet::MobilePhotoLogCaptureSheet(QString title, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title)) {
    setObjectName(QStringLiteral("mobile-photo-capture"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        styledPlainText(QStringLiteral("Choose photos, add optional notes, then save the batch."),
                        QStringLiteral("color:#B8C2DD;font-size:13px;"), this));
    column->addWidget(createMobileFieldLabel(QStringLiteral("Photo Log Name"), this));
    m_name = new MobileTextField(QStringLiteral("e.g. Week 2"), {.voiceInput = true}, this);
    m_name->setObjectName(QStringLiteral("mobile-photo-capture-name"));
    m_name->setText(m_title);
    column->addWidget(m_name);
    m_photoArea = new QWidget(this);
    m_photoLayout = new QVBoxLayout(m_photoArea);
    m_photoLayout->setContentsMargins(0, 0, 0, 0);
    m_photoLayout->setSpacing(10);
    column->addWidget(m_photoArea);
    m_status = styledPlainText(QString(), QStringLiteral("color:#9AA6C4;font-size:12px;"), this,
                               QStringLiteral("mobile-photo-capture-status"));
    column->addWidget(m_status);
    MobilePrimaryButton::Options teal;
    teal.colour = kCaptureTeal;
    // Not added to this column: the session function hands it to the shell. One button serves both
    // steps, choosing photos while the list is empty and asking to save once it is not.
    m_primary = new MobilePrimaryButton(
        QStringLiteral("Choose Photos"), kAddPhotoGlyph,
        [this] {
            if (m_busy) {
                return;
            }
            if (m_photos.isEmpty()) {
                pickMore();
            } else {
                emit saveRequested();
            }
        },
        teal, this);
    m_primary->setObjectName(QStringLiteral("mobile-photo-capture-primary"));
    // Has to come last, as it ends by updating the status label and the primary button created
    // above.
    rebuildPhotos();
}

// Busy wins over the count, so the preparing text shows even when photos are already in the batch.
QString MobilePhotoLogCaptureSheet::statusText() const {
    if (m_busy) {
        return QStringLiteral("Preparing selected photos...");
    }
    if (!m_photos.isEmpty()) {
        return QStringLiteral("%1 ready to save. You can keep adding or remove any mistakes.")
            .arg(m_photos.size());
    }
    return QStringLiteral("Photos are saved when you confirm the batch.");
}

// Clears the photo area and builds it again from m_photos and m_notes. Typed text survives because
// the fields write each change to m_notes.
void MobilePhotoLogCaptureSheet::rebuildPhotos() {
    while (QLayoutItem* item = m_photoLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion is deferred since the call may come from a button inside the widget being
            // removed; hiding it keeps the old cards from showing until then. Deleting the layout
            // item does not delete its widget.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QPointer<MobilePhotoLogCaptureSheet> guard(this);
    auto* picker = new MobilePhotoPicker(
        m_photos,
        [guard] {
            if (guard && !guard->m_busy) {
                guard->pickMore();
            }
        },
        [guard](const QString& photo) {
            if (guard) {
                guard->removePhoto(photo);
            }
        },
        m_photos.isEmpty() ? QStringLiteral("Choose Photos") : QStringLiteral("Add More"), m_photoArea);
    m_photoLayout->addWidget(picker);
    if (!m_photos.isEmpty()) {
        m_photoLayout->addWidget(createMobileSectionLabel(QStringLiteral("Photo Notes"), m_photoArea));
    }
    for (qsizetype index = 0; index < m_photos.size(); ++index) {
        auto* card = new MobilePanel(mobilePanelDecoration(), m_photoArea);
        card->setObjectName(QStringLiteral("mobile-photo-capture-note-card"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        auto* thumbnail = new CaptureNoteThumbnail(m_photos.at(index), card);
        thumbnail->setObjectName(thumbnail->decoded()
                                     ? QStringLiteral("mobile-photo-capture-thumbnail")
                                     : QStringLiteral("mobile-photo-capture-thumbnail-broken"));
        row->addWidget(thumbnail, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(6);
        texts->addWidget(styledPlainText(QStringLiteral("Photo %1").arg(index + 1),
                                         QStringLiteral("color:white;font-size:15px;font-weight:800;"), card,
                                         QStringLiteral("mobile-photo-capture-note-title")));
        texts->addWidget(styledPlainText(QStringLiteral("Optional note \u00B7 type or dictate"),
                                         QStringLiteral("color:#9AA6C4;font-size:12px;"), card));
        auto* note = new MobileTextField(QStringLiteral("Describe this photo"),
                                         {.minLines = 1, .maxLines = 4, .voiceInput = true}, card);
        note->setObjectName(QStringLiteral("mobile-photo-capture-note"));
        note->setText(m_notes.value(index));
        // Connected after the text is set, so filling the field does not write back. The index is
        // fixed at build time and holds because adding or removing photos rebuilds the cards; the
        // range check covers an old field that outlives its entry.
        connect(note, &MobileTextField::textChanged, this, [this, index](const QString& text) {
            if (index < m_notes.size()) {
                m_notes[index] = text;
            }
        });
        texts->addWidget(note);
        row->addLayout(texts, 1);
        m_photoLayout->addWidget(card);
    }
    refreshState();
    // The sheet was placed at the height it had: place it again for the photos it now holds.
    QTimer::singleShot(0, this, [this] {
        // Walks up to the nearest modal sheet. This waits for the event loop because the
        // constructor also gets here, before the sheet has been put into its shell, and the timer
        // is dropped if the sheet is destroyed.
        for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
            if (auto* sheet = qobject_cast<CorvaneModalSheet*>(up)) {
                sheet->updatePlacement();
                break;
            }
        }
    });
}

// Brings the status, primary button and add button in line with the photo list and busy flag,
// without rebuilding the cards. One photo gives "Save 1 Photo", three give "Save 3 Photos".
void MobilePhotoLogCaptureSheet::refreshState() {
    m_status->setText(statusText());
    if (m_photos.isEmpty()) {
        m_primary->setText(QStringLiteral("Choose Photos"));
        m_primary->setGlyph(kAddPhotoGlyph);
    } else {
        m_primary->setText(
            QStringLiteral("Save %1 Photo%2").arg(m_photos.size()).arg(m_photos.size() == 1 ? "" : "s"));
        m_primary->setGlyph(kUploadGlyph);
    }
    m_primary->setEnabled(!m_busy);
    // The picker is replaced on each rebuild, so it is looked up rather than kept; the search can
    // also find an old one awaiting deletion, where the change does no harm.
    for (MobilePhotoPicker* picker : m_photoArea->findChildren<MobilePhotoPicker*>()) {
        if (picker->addButton()) {
            picker->addButton()->setEnabled(!m_busy);
        }
    }
}

void MobilePhotoLogCaptureSheet::setBusy(bool busy) {
    m_busy = busy;
    refreshState();
}

// Picks photos and appends them to the batch. An empty pick changes nothing but the busy state,
// and the sheet is made usable again before a failure is passed on.
QCoro::Task<void> MobilePhotoLogCaptureSheet::pickMore() {
    if (m_busy) {
        co_return;
    }
    setBusy(true);
    ResumeGuard<MobilePhotoLogCaptureSheet> guard(this);
    QStringList picked;
    // The exception is held so that the state can be restored first. If the sheet closed
    // meanwhile, the failure is dropped along with it.
    std::exception_ptr failure;
    try {
        picked = co_await pickSitePhotoDataUrls(this, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    if (!picked.isEmpty()) {
        for (const QString& photo : picked) {
            m_photos << photo;
            // Each photo gets an empty note at the same index, which keeps both lists equally
            // long.
            m_notes << QString();
        }
        // Cleared directly, not through setBusy(), because rebuildPhotos() refreshes the state
        // itself. Left on, the new cards would come up with their buttons disabled.
        m_busy = false;
        rebuildPhotos();
    } else {
        setBusy(false);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Removes photo and note at the same index, then rebuilds. With notes "a", "b", "c", removing the
// second photo leaves "a", "c", and the card now titled "Photo 2" shows "c". An unknown photo is
// ignored.
void MobilePhotoLogCaptureSheet::removePhoto(const QString& photo) {
    const qsizetype index = m_photos.indexOf(photo);
    if (index < 0) {
        return;
    }
    m_photos.removeAt(index);
    m_notes.removeAt(index);
    rebuildPhotos();
}

MobilePhotoCaptureBatch MobilePhotoLogCaptureSheet::captureBatch() const {
    MobilePhotoCaptureBatch batch;
    // The title the sheet was opened with is the fallback for the typed name.
    batch.name = mobileFallback(m_name->text().trimmed(), m_title);
    for (qsizetype index = 0; index < m_photos.size(); ++index) {
        batch.photos << MobileCapturedPhoto{m_photos.at(index), m_notes.value(index).trimmed()};
    }
    return batch;
}

// Runs one capture sheet and returns its batch, or an empty result when it closes without a save.
QCoro::Task<std::optional<MobilePhotoCaptureBatch>> showMobilePhotoLogCaptureSession(QWidget* context,
                                                                                     QString title) {
    // Shared by this coroutine and the save handler, so the handler can leave the batch here and
    // it can be read after the sheet has closed.
    auto result = std::make_shared<std::optional<MobilePhotoCaptureBatch>>();
    std::function<MobileBottomSheetShell*()> build = [title, result]() {
        auto* sheet = new MobilePhotoLogCaptureSheet(title);
        auto* shell = new MobileBottomSheetShell(kAddPhotoGlyph, kCaptureTeal, QStringLiteral("Add Photos"),
                                                 sheet, sheet->primaryButton());
        // The batch is taken before closing, while the fields and lists still exist.
        QObject::connect(sheet, &MobilePhotoLogCaptureSheet::saveRequested, sheet, [sheet, result] {
            *result = sheet->captureBatch();
            finishMobileBottomSheet(sheet, true);
        });
        return shell;
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    co_await showMobileBottomSheet(context, build, options);
    const std::optional<MobilePhotoCaptureBatch> batch = *result;
    co_return batch;
}

// The project and records come by value, so they stay valid across the awaits however long the
// user takes.
QCoro::Task<void> addPhotoLogPhotos(QWidget* context, ProviderContainer& container, projects::Project project,
                                    QList<ProjectActionItem> records) {
    QPointer<QWidget> guard(context);
    ProviderContainer* owner = &container;
    const QString projectId = project.id;
    // References counted over the loaded page alone repeat on projects with more records than
    // the page holds; the whole light list counts them all.
    QList<ProjectActionItem> numbering = records;
    try {
        const QList<ProjectActionItem> summaries =
            co_await owner->future(actions::projectActionItemSummariesProvider(projectId));
        numbering = mobilePhotoLogNumberingRecords(summaries, records);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Mobile photo log numbering fell back to the loaded photos:" << error.what();
    }
    // The context widget may have gone while the list loaded, and it is about to be used as a
    // parent.
    if (!guard) {
        co_return;
    }
    const std::optional<QList<ProjectActionItem>> visitNumbering = numbering;
    const std::optional<ProjectActionItem> visit =
        co_await choosePhotoLogSiteVisit(context, *owner, project, records, visitNumbering);
    if (!visit || !guard) {
        co_return;
    }
    // A new visit was saved after the list was read: it counts too.
    bool visitCounted = false;
    // An existing visit may already be in the list, and adding it again would count it twice.
    for (const ProjectActionItem& record : numbering) {
        visitCounted = visitCounted || record.id == visit->id;
    }
    if (!visitCounted) {
        numbering << *visit;
    }
    const QString label = mobilePhotoLogVisitLabel(*visit);
    const std::optional<MobilePhotoCaptureBatch> batch =
        co_await showMobilePhotoLogCaptureSession(context, label);
    if (!batch || batch->photos.isEmpty() || !guard) {
        co_return;
    }
    const int count = int(batch->photos.size());
    showCorvaneSnackBar(context,
                        QStringLiteral("Saving %1 photo%2...").arg(count).arg(count == 1 ? "" : "s"));
    // Taken once, so the whole batch carries the same capture time however long saving takes.
    const DateTime captureTime = Clock::instance().now().toLocal();
    auto repository = owner->read(actions::projectActionItemsRepositoryProvider);
    int saved = 0;
    // Saves in turn, not at once, because each record is built from the numbering list that the
    // previous save has extended. The loop does not stop if the page closes.
    for (int index = 0; index < count; ++index) {
        const MobileCapturedPhoto& photo = batch->photos.at(index);
        const ProjectActionItem record = buildMobilePhotoLogRecord(
            project, numbering, batch->name, photo.photo, photo.note, index, count, captureTime, visit->id);
        // Caught per photo, so one failure does not stop the rest. If the second of three fails,
        // the first and third join the numbering and the result reports 2 saved of 3.
        try {
            co_await repository->createWithoutResponse(record);
            numbering << record;
            ++saved;
        } catch (const std::exception& error) {
            qDebug().noquote()
                << QStringLiteral("Mobile photo log image %1 failed to save: ").arg(index + 1) +
                       QString::fromUtf8(error.what());
        }
    }
    // Done whatever the outcome and whether or not the page is still open; only the closing
    // message needs the page.
    owner->invalidate(actions::projectActionItemsProvider(projectId));
    owner->invalidate(actions::projectPhotoLogItemsProvider);
    if (guard) {
        showCorvaneSnackBar(guard, mobilePhotoLogResultText(saved, count, label));
    }
}

} // namespace corvane::mobile
