/*
 * Shows one record in a bottom sheet and lets the user answer it, delete it or change its photos.
 * The constructor lays out the details once, while the photo panel is built anew after each photo
 * change. Every change runs as a coroutine that waits for the repository and then invalidates the
 * project's action items provider, so that its readers get fresh data. A saved response or a
 * deletion emits finished, which closes the sheet; photo changes keep it open and replace m_item.
 * Since the sheet can be destroyed during any wait, the coroutines check a QPointer before they
 * touch members again.
 */
#include "features/mobile/presentation/mobile_record_detail_sheet.h"

#include "core/input/photos/site_photo_image.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_helpers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/question_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// Picks the character for the sheet's heading by way of the category's icon, so categories that
// share an icon share a glyph. Icons without a case of their own get the tick.
QString recordSheetGlyph(const QString& category) {
    switch (iconForCategory(category)) {
    case MobileCategoryIcon::Notes: return QStringLiteral("\u2630");
    case MobileCategoryIcon::Question: return QStringLiteral("?");
    case MobileCategoryIcon::QuoteRequest: return QStringLiteral("\u00A3");
    case MobileCategoryIcon::BellAlert: return QStringLiteral("\u26A0");
    case MobileCategoryIcon::SafetyShield: return QStringLiteral("\u26E8");
    case MobileCategoryIcon::Camera: return QStringLiteral("\u25C9");
    default: return QStringLiteral("\u2714");
    }
}

// The dropdown can only show a listed status, so a record with any other status starts at "Open".
// m_status then differs from the record's own status, and saveResponse counts that as a change.
QString initialSiteStatus(const ProjectActionItem& record) {
    return mobileSiteStatuses().contains(record.status) ? record.status : QStringLiteral("Open");
}

// Prefills "Answered By" from the responder, then the owner's name, then the owner's company. With
// no responder and the owner name "Site team" the field starts as "Site team"; with a responder of
// "" it starts as "Client / Designer" even though an owner is set.
QString initialResponder(const ProjectActionItem& record) {
    // Only a missing value moves on: an empty responder is blank, and falls back at once.
    const std::optional<QString> candidate =
        record.clientResponder ? record.clientResponder : record.ownerName ? record.ownerName : record.ownerCompany;
    return mobileFallback(candidate, QStringLiteral("Client / Designer"));
}

} // namespace

// Built once on first use and kept for the program's life, so the returned reference stays valid.
// The order here is the order handed to the dropdown.
const QStringList& mobileSiteStatuses() {
    static const QStringList statuses{QStringLiteral("Open"),     QStringLiteral("Response provided"),
                                      QStringLiteral("Approved"), QStringLiteral("Rejected"),
                                      QStringLiteral("Closed"),   QStringLiteral("No action required")};
    return statuses;
}

// Draws one fixed state of the photos; rebuildPhotos makes a new panel when that state changes.
// The callbacks decide what the user can do: without onAdd the button is disabled, and without
// onRemove the thumbnails have no remove button. The busy flag changes only the button's text.
MobileEvidencePhotoPanel::MobileEvidencePhotoPanel(QStringList photos, bool busy, std::function<void()> onAdd,
                                                   std::function<void(QString)> onRemove, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-evidence-photos"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new MobilePanel(mobilePanelDecoration(QColor(0x151B33)), this);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->addWidget(
        styledPlainText(QStringLiteral("\u25C9"), QStringLiteral("color:#B8C2DD;font-size:16px;"), panel));
    const int count = int(photos.size());
    // Reads "No photos attached" for 0, "1 photo attached" for 1 and "3 photos attached" for 3.
    header->addWidget(styledPlainText(count == 0 ? QStringLiteral("No photos attached")
                                                 : QString::number(count) + QStringLiteral(" photo") +
                                                       (count == 1 ? QString() : QStringLiteral("s")) +
                                                       QStringLiteral(" attached"),
                                      QStringLiteral("color:white;font-size:14px;font-weight:700;"), panel,
                                      QStringLiteral("mobile-evidence-count")),
                      1);
    auto* add = new QToolButton(panel);
    add->setObjectName(QStringLiteral("mobile-evidence-add"));
    add->setText(busy ? QStringLiteral("\u231B Saving") : QStringLiteral("+ Add"));
    add->setStyleSheet(QStringLiteral("QToolButton{color:#38BDF8;font-weight:800;border:none;padding:4px 8px;}"
                                      "QToolButton:disabled{color:#5B6685;}"));
    // Must come before the connect below, which moves onAdd away and leaves it unfit for this
    // test.
    add->setEnabled(bool(onAdd));
    if (onAdd) {
        QObject::connect(add, &QToolButton::clicked, add, std::move(onAdd));
    }
    header->addWidget(add);
    column->addLayout(header);
    if (photos.isEmpty()) {
        return;
    }
    auto* strip = new QScrollArea(panel);
    strip->setObjectName(QStringLiteral("mobile-evidence-strip"));
    // The 78 of a thumbnail plus the row's margins of 5 above and 5 below, 88 in all.
    strip->setFixedHeight(78 + 10);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // Needs no parent here, because setWidget below hands it to the scroll area, which then owns
    // it.
    auto* row = new QWidget();
    row->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 5, 5, 5);
    rowLayout->setSpacing(10);
    for (const QString& photo : photos) {
        auto* frame = new QWidget(row);
        // The extra 5 in width leaves room for the remove button, which sticks out past the
        // thumbnail's right edge.
        frame->setFixedSize(78 + 5, 78);
        auto* image = new SitePhotoImage(photo, SitePhotoImage::Fit::Cover, frame);
        image->setObjectName(QStringLiteral("mobile-evidence-thumbnail"));
        image->setGeometry(0, 0, 78, 78);
        if (onRemove) {
            auto* close = new QToolButton(frame);
            close->setObjectName(QStringLiteral("mobile-evidence-remove"));
            close->setText(QStringLiteral("\u2715"));
            close->setStyleSheet(QStringLiteral("QToolButton{background:#0B1228;color:white;border-radius:11px;font-size:11px;}"));
            // Starts at 78 - 17 = 61 and is 22 wide, so it ends at 83, exactly the frame's width.
            // A narrower frame would cut it off.
            close->setGeometry(78 - 17, -0, 22, 22);
            // Callback and photo are captured by value, since both the loop's reference and the
            // constructor's parameters are gone by the time of a click.
            QObject::connect(close, &QToolButton::clicked, close, [onRemove, photo] { onRemove(photo); });
        }
        rowLayout->addWidget(frame);
    }
    // Keeps a few thumbnails together at the left when they don't fill the strip.
    rowLayout->addStretch(1);
    strip->setWidget(row);
    strip->setWidgetResizable(true);
    column->addWidget(strip);
}

// m_status is worked out from m_item, so the class has to declare m_item before m_status: members
// are initialised in declaration order, whatever the order written here.
MobileRecordDetailSheet::MobileRecordDetailSheet(ProviderContainer& container, ProjectActionItem record, QWidget* parent)
    : QWidget(parent), m_container(container), m_item(std::move(record)), m_status(initialSiteStatus(m_item)) {
    setObjectName(QStringLiteral("mobile-record-detail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The pills wrap onto further lines rather than widen the sheet.
    auto* pillBox = new QWidget(this);
    auto* pills = new FlowLayout(pillBox, 8);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->addWidget(createMobileDetailPill(m_item.displayReference(), pillBox));
    pills->addWidget(createMobileDetailPill(m_item.category, pillBox));
    pills->addWidget(createMobileActionStatusChip(m_item, pillBox));
    // A missing, empty or blank owner name gives no pill, rather than a label with nothing after
    // the colon.
    const QString ownerName = m_item.ownerName.value_or(QString()).trimmed();
    if (!ownerName.isEmpty()) {
        auto* owner = createMobileDetailPill(ownerHintForCategory(m_item.category) + QStringLiteral(": ") + ownerName, pillBox);
        owner->setObjectName(QStringLiteral("mobile-record-owner"));
        pills->addWidget(owner);
    }
    column->addWidget(pillBox);
    column->addWidget(new MobileDetailBlock(QStringLiteral("Notes"), mobileFallback(m_item.details, QStringLiteral("No notes recorded.")), this));
    const QString evidence = m_item.evidenceNote.value_or(QString()).trimmed();
    if (!evidence.isEmpty()) {
        column->addWidget(new MobileDetailBlock(QStringLiteral("Evidence"), evidence, this));
    }
    column->addWidget(styledPlainText(
        QStringLiteral("Logged ") +
            m_item.createdAt.toLocal().toQDateTime().toString(QStringLiteral("d MMM yyyy · HH:mm")),
        QStringLiteral("color:#7C86A8;font-size:12px;"), this));
    // Holds the photo panel's place in the column, so that rebuildPhotos can swap the panel
    // without disturbing the blocks around it.
    m_photoHolder = new QWidget(this);
    auto* photoLayout = new QVBoxLayout(m_photoHolder);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_photoHolder);
    // Either source is enough: a record with no journal entries but a client comment that isn't
    // blank still gets its history block.
    if (!m_item.clientJournal.isEmpty() || !m_item.clientComment.value_or(QString()).trimmed().isEmpty()) {
        auto* history = new MobileDetailBlock(QStringLiteral("Response history"), mobileJournalText(m_item), this);
        history->setObjectName(QStringLiteral("mobile-record-history"));
        column->addWidget(history);
    }
    // A site note gets no response form, so its responder field and save button are never made.
    // That is why responderText and refreshButtons test those pointers first. saveResponse uses
    // its fields without a test and is started by the button made in this branch.
    if (m_item.category != u"Site note") {
        auto* panel = new MobilePanel(mobilePanelDecoration(), this);
        panel->setObjectName(QStringLiteral("mobile-site-response"));
        auto* response = new QVBoxLayout(panel);
        response->setContentsMargins(14, 14, 14, 14);
        response->setSpacing(8);
        response->addWidget(styledPlainText(QStringLiteral("Site Response"),
                                            QStringLiteral("color:white;font-size:17px;font-weight:900;"),
                                            panel));
        response->addWidget(
            styledPlainText(QStringLiteral("Record an answer, decision or close-out from site."),
                            QStringLiteral("color:#B8C2DD;font-size:13px;"), panel));
        response->addWidget(createMobileFieldLabel(QStringLiteral("Status"), panel));
        // A choice only changes m_status; the record keeps its old status until the response is
        // saved.
        auto* status = new MobileDropdown<QString>(m_status, mobileSiteStatuses(), [this](QString value) { m_status = value; }, {},
                                                   {}, panel);
        status->setObjectName(QStringLiteral("mobile-site-response-status"));
        response->addWidget(status);
        response->addWidget(createMobileFieldLabel(QStringLiteral("Answered By"), panel));
        m_responder = new MobileTextField(QStringLiteral("Answered by / party"), {.voiceInput = true}, panel);
        m_responder->setObjectName(QStringLiteral("mobile-site-response-by"));
        m_responder->setText(initialResponder(m_item));
        response->addWidget(m_responder);
        response->addWidget(createMobileFieldLabel(QStringLiteral("Answer / Close-out"), panel));
        m_response = new MobileTextField(QStringLiteral("Answer / close-out comment"),
                                         {.minLines = 3, .maxLines = 6, .keyboard = MobileTextField::Keyboard::Multiline,
                                          .voiceInput = true},
                                         panel);
        m_response->setObjectName(QStringLiteral("mobile-site-response-comment"));
        response->addWidget(m_response);
        m_save = new MobilePrimaryButton(QStringLiteral("Save Site Response"), QStringLiteral("\u2713"), [this] { saveResponse(); },
                                         {}, panel);
        m_save->setObjectName(QStringLiteral("mobile-site-response-save"));
        response->addWidget(m_save);
        column->addWidget(panel);
    }
    MobilePrimaryButton::Options red;
    red.colour = QColor(0xDC2626);
    red.tinted = true;
    m_delete = new MobilePrimaryButton(QStringLiteral("Delete Record"), QStringLiteral("\u2716"), [this] { deleteRecord(); }, red, this);
    m_delete->setObjectName(QStringLiteral("mobile-record-delete"));
    column->addWidget(m_delete);
    // Fills the holder for the first time, so the holder and its layout must exist by now.
    rebuildPhotos();
}

// Empty for a site note, which has no responder field.
QString MobileRecordDetailSheet::responderText() const { return m_responder ? m_responder->text() : QString(); }

// Replaces the whole panel from m_item.photoUrls and m_photosBusy, so callers set both before they
// call it.
void MobileRecordDetailSheet::rebuildPhotos() {
    if (QLayoutItem* old = m_photoHolder->layout()->takeAt(0)) {
        // The call can come from a click on a remove button inside this very panel, as
        // removeEvidencePhoto runs up to its first wait within the click. Deleting at once would
        // destroy the button while it is still sending its signal, so deletion waits for the event
        // loop.
        old->widget()->deleteLater();
        delete old;
    }
    std::function<void()> add;
    std::function<void(QString)> remove;
    // During a photo save both callbacks stay empty, which disables adding and takes away the
    // remove buttons until the next rebuild.
    if (!m_photosBusy) {
        add = [this] { addEvidencePhotos(); };
        remove = [this](QString photo) { removeEvidencePhoto(photo); };
    }
    m_photoHolder->layout()->addWidget(new MobileEvidencePhotoPanel(m_item.photoUrls, m_photosBusy, add, remove, m_photoHolder));
}

// Brings texts and enabled states in line with the two flags, so it has to follow every change to
// them. Deleting is also blocked while a response is being saved.
void MobileRecordDetailSheet::refreshButtons() {
    if (m_save) {
        m_save->setText(m_savingResponse ? QStringLiteral("Saving update...") : QStringLiteral("Save Site Response"));
        m_save->setEnabled(!m_savingResponse);
    }
    m_delete->setText(m_deleting ? QStringLiteral("Deleting...") : QStringLiteral("Delete Record"));
    m_delete->setEnabled(!m_deleting && !m_savingResponse);
}

// Stores the answer, status and responder as an update of the record, then closes the sheet by way
// of finished. On failure the sheet stays open with what was typed.
QCoro::Task<void> MobileRecordDetailSheet::saveResponse() {
    if (m_savingResponse) {
        co_return;
    }
    const std::optional<QString> comment = mobileText(m_response->text());
    const QString responder = mobileFallback(m_responder->text(), QStringLiteral("Client / Designer"));
    // One of the two is enough: moving "Open" to "Closed" without a comment is saved, while "Open"
    // left as it was with no comment only shows the hint.
    if (!comment && m_status == m_item.status) {
        showCorvaneSnackBar(window(), QStringLiteral("Add a comment or change the status first."));
        co_return;
    }
    m_savingResponse = true;
    refreshButtons();
    QPointer<MobileRecordDetailSheet> guard(this);
    // Two windows for two outcomes: the success message goes to the message context, which can
    // outlast the sheet, and the failure message goes to the window the sheet itself is in.
    QPointer<QWidget> context(m_messageContext ? m_messageContext.data() : window());
    QPointer<QWidget> open(window());
    ProviderContainer* container = &m_container;
    // Built as a separate record, so m_item keeps its old values and a retry after a failure
    // starts from the same state.
    const ProjectActionItem updated = actions::recordSiteActionResponse(m_item, m_status, comment, responder, Clock::instance().now());
    try {
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        co_await repository->update(updated);
        // Runs even when the sheet has gone in the meantime, because the stored data has changed
        // all the same. It goes through the local pointer, as members may no longer exist.
        container->invalidate(actions::projectActionItemsProvider(updated.projectId));
        if (guard) {
            // Read before finished is emitted, since that signal closes the sheet and m_item may
            // go with it.
            const QString reference = m_item.displayReference();
            emit finished();
            if (context) {
                showCorvaneSnackBar(context, reference + QStringLiteral(" updated."));
            }
        }
    } catch (const std::exception&) {
        if (guard) {
            showCorvaneSnackBar(open, QStringLiteral("Unable to save the site response. Please try again."));
        }
    }
    // Checked again because emitting finished may have destroyed the sheet. After a failure this
    // is the step that makes the buttons usable again.
    if (guard) {
        m_savingResponse = false;
        refreshButtons();
    }
}

// Asks first, then deletes the record and closes the sheet. m_deleting is cleared only on failure,
// so after a success the delete button stays disabled while the sheet closes.
QCoro::Task<void> MobileRecordDetailSheet::deleteRecord() {
    QuestionOptions question;
    question.objectName = QStringLiteral("mobileRecordDelete");
    question.title = QStringLiteral("Delete this item?");
    question.message = QStringLiteral("This removes ") + m_item.displayReference() +
                       QStringLiteral(" from the mobile workflow and desktop registers. Use this only when it is no longer required.");
    question.messageMaximumWidth = 420;
    question.buttons = {
        QuestionButton{QStringLiteral("Cancel"), QStringLiteral("mobileRecordDeleteCancel"), QStringLiteral("text"), {}, {}, {}},
        QuestionButton{QStringLiteral("Delete"), QStringLiteral("mobileRecordDeleteConfirm"), QStringLiteral("filled"), {},
                       QStringLiteral("QPushButton{background:#DC2626;color:white;}"), {}},
    };
    QPointer<MobileRecordDetailSheet> guard(this);
    QPointer<QWidget> context(m_messageContext ? m_messageContext.data() : window());
    QPointer<QWidget> open(window());
    QWidget* parent = this;
    const std::optional<int> answer = co_await askQuestion(parent, question);
    // The buttons count from 0, so 1 is "Delete". Cancel gives 0 and a dialog closed without an
    // answer gives no value; both leave the record alone, as does a sheet that vanished behind the
    // question.
    if (answer != 1 || !guard) {
        co_return;
    }
    m_deleting = true;
    refreshButtons();
    ProviderContainer* container = &m_container;
    // A copy of its own, because the id, project and reference are needed after the wait, when
    // m_item may no longer exist.
    const ProjectActionItem record = m_item;
    try {
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        co_await repository->deleteRecord(record.id);
    } catch (const std::exception&) {
        // Deletes are never queued: the record stays, and so does the sheet.
        if (guard) {
            m_deleting = false;
            refreshButtons();
            showCorvaneSnackBar(open, QStringLiteral("Unable to delete the record. Please try again."));
        }
        co_return;
    }
    container->invalidate(actions::projectActionItemsProvider(record.projectId));
    if (guard) {
        emit finished();
        if (context) {
            showCorvaneSnackBar(context, record.displayReference() + QStringLiteral(" deleted."));
        }
    }
}

// Lets the user pick photos and stores them with the record. The panel turns busy only after the
// picking, so cancelling the picker changes nothing.
QCoro::Task<void> MobileRecordDetailSheet::addEvidencePhotos() {
    QPointer<MobileRecordDetailSheet> guard(this);
    QWidget* context = this;
    const QStringList picked = co_await pickSitePhotoDataUrls(context, true);
    // The picker can stay open for long, so the state is checked afresh: the picks are dropped if
    // the sheet has closed or another photo change is being saved.
    if (picked.isEmpty() || !guard || m_photosBusy) {
        co_return;
    }
    m_photosBusy = true;
    rebuildPhotos();
    ProviderContainer* container = &m_container;
    actions::ProjectActionItemChanges changes;
    // Reads m_item after the picker has closed, so a photo change finished in the meantime is
    // included. New photos go to the end: 2 present and 3 picked give 5.
    changes.photoUrls = m_item.photoUrls + picked;
    changes.updatedAt = Clock::instance().now();
    // m_item itself is left alone until the repository has accepted the copy, so after a failure
    // the rebuilt panel shows the old photos.
    const ProjectActionItem copy = m_item.copyWith(changes);
    try {
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        co_await repository->update(copy);
        container->invalidate(actions::projectActionItemsProvider(copy.projectId));
    } catch (const std::exception&) {
        if (guard) {
            m_photosBusy = false;
            rebuildPhotos();
            showCorvaneSnackBar(window(), QStringLiteral("Unable to save the photo change. Please try again."));
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    // The new record and the cleared flag must both be in place before the rebuild, which reads
    // them.
    m_item = copy;
    m_photosBusy = false;
    rebuildPhotos();
    const QString reference = m_item.displayReference();
    showCorvaneSnackBar(window(), picked.size() == 1 ? QStringLiteral("Photo added to ") + reference + QStringLiteral(".")
                                                     : QString::number(picked.size()) + QStringLiteral(" photos added to ") +
                                                           reference + QStringLiteral("."));
}

// Takes the photo by value, because the panel whose button passed it is replaced before the first
// wait and the string is needed beyond that.
QCoro::Task<void> MobileRecordDetailSheet::removeEvidencePhoto(QString photo) {
    if (m_photosBusy) {
        co_return;
    }
    QPointer<MobileRecordDetailSheet> guard(this);
    m_photosBusy = true;
    rebuildPhotos();
    QStringList photos = m_item.photoUrls;
    // Removes only the first equal entry, so a photo attached twice is still there once.
    photos.removeOne(photo);
    actions::ProjectActionItemChanges changes;
    changes.photoUrls = photos;
    changes.updatedAt = Clock::instance().now();
    const ProjectActionItem copy = m_item.copyWith(changes);
    ProviderContainer* container = &m_container;
    try {
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        co_await repository->update(copy);
        container->invalidate(actions::projectActionItemsProvider(copy.projectId));
    } catch (const std::exception&) {
        if (guard) {
            m_photosBusy = false;
            rebuildPhotos();
            showCorvaneSnackBar(window(), QStringLiteral("Unable to save the photo change. Please try again."));
        }
        co_return;
    }
    // The sheet takes over the new photo list only once it is stored. Success shows no message
    // here; the thumbnail's disappearance is the sign.
    if (guard) {
        m_item = copy;
        m_photosBusy = false;
        rebuildPhotos();
    }
}

// Opens the detail sheet for a copy of the record and completes when the sheet has closed. It
// returns no result: changes reach other screens through the invalidated provider.
QCoro::Task<void> showRecordDetailSheet(QWidget* context, ProviderContainer& container, ProjectActionItem record) {
    ProviderContainer* owner = &container;
    // Held weakly, as this window may close while the sheet is open. With no context it is null,
    // and the sheet's success messages then use the sheet's own window.
    QPointer<QWidget> window(context ? context->window() : nullptr);
    std::function<MobileBottomSheetShell*()> build = [owner, record, window]() {
        auto* sheet = new MobileRecordDetailSheet(*owner, record);
        sheet->setMessageContext(window);
        auto* shell = new MobileBottomSheetShell(recordSheetGlyph(record.category), QColor(colourForCategory(record.category)),
                                                 record.title, sheet);
        // Both a saved response and a deletion end here. The sheet is the context object, so
        // nothing is called once it has been destroyed.
        QObject::connect(sheet, &MobileRecordDetailSheet::finished, sheet, [sheet] { finishMobileBottomSheet(sheet, true); });
        return shell;
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    co_await showMobileBottomSheet(context, build, options);
}

} // namespace corvane::mobile
