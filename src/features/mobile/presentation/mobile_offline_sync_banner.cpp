/*
 * Tells the user how many saved changes have yet to reach the server, and lets them see the list
 * and retry. The waiting work comes from three places: the offline action queue, project documents
 * and financial statements. The banner and the sheet it opens each listen to a change signal from
 * all three and rebuild themselves from current data, so neither keeps a count of its own. A retry
 * sends the three kinds one after another and then invalidates the providers that show action
 * items.
 */
#include "features/mobile/presentation/mobile_offline_sync_banner.h"

#include "core/async/tasks.h"
#include "core/project_state/shared_project_state.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/site_app_palette.h"
#include "features/actions/data/action_write_errors.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/commercial/data/waiting_statement_saves.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/widgets/corvane_modal_sheet.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

const QColor kSyncingFill(0x15, 0x3D, 0x45);
const QColor kWaitingFill(0x49, 0x3A, 0x17);
const QColor kAmber(0xFF, 0xD7, 0x7D);

// Simply adds an s, so it suits only words with a regular plural: 1 gives "1 saved item" and 3
// gives "3 saved items".
QString plural(int n, const char* word) {
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(word) + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// The order of the tests sets the priority. An unopened queue hides the banner whatever the count,
// and a running sync wins over the count, even a count of 0. Otherwise 2 pending items give
// Waiting and 0 gives Hidden.
MobileSyncBannerState mobileSyncBannerState(bool loaded, bool syncing, int pendingCount) {
    if (!loaded) {
        return MobileSyncBannerState::Hidden;
    }
    if (syncing) {
        return MobileSyncBannerState::Syncing;
    }
    return pendingCount > 0 ? MobileSyncBannerState::Waiting : MobileSyncBannerState::Hidden;
}

QString mobileSyncBannerText(MobileSyncBannerState state, int pendingCount) {
    switch (state) {
    case MobileSyncBannerState::Hidden: return {};
    case MobileSyncBannerState::Syncing: return QStringLiteral("Syncing ") + plural(pendingCount, "saved item") + QStringLiteral("…");
    case MobileSyncBannerState::Waiting: return plural(pendingCount, "saved update") + QStringLiteral(" awaiting sync");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new state is left out.
    return {};
}

MobileOfflineSyncBanner::MobileOfflineSyncBanner(ProviderContainer& container, QWidget* parent)
    : QFrame(parent), m_container(container), m_queue(container.read(actions::offlineActionQueueProvider)) {
    setObjectName(QStringLiteral("mobile-offline-sync-banner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(17, 17);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("mobile-offline-sync-text"));
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 14px; font-weight: 700; background: transparent;"));
    m_details = new QLabel(QStringLiteral("Details"), this);
    m_details->setObjectName(QStringLiteral("mobile-offline-sync-details"));
    m_details->setStyleSheet(QStringLiteral("color: #FFD77D; font-size: 14px; font-weight: 800; background: transparent;"));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1);
    row->addWidget(m_details, 0, Qt::AlignVCenter);
    // The count adds up three sources, so a signal from each one is needed; with one missing, the
    // banner would keep an old figure until another source changed.
    connect(m_queue.get(), &actions::OfflineActionQueue::changed, this, &MobileOfflineSyncBanner::redraw);
    connect(&ProjectStateEvents::instance(), &ProjectStateEvents::pendingChanged, this, &MobileOfflineSyncBanner::redraw);
    connect(&commercial::WaitingStatementEvents::instance(), &commercial::WaitingStatementEvents::waitingChanged, this,
            &MobileOfflineSyncBanner::redraw);
    // Sets the first state directly, since no signal may arrive for work that was already waiting.
    redraw();
}

QString MobileOfflineSyncBanner::text() const {
    return m_text->text();
}

// Lets the owner hide the banner without losing its state. The state is still worked out while it
// is held back, so releasing it shows the current one.
void MobileOfflineSyncBanner::setHeldBack(bool held) {
    if (held != m_heldBack) {
        m_heldBack = held;
        redraw();
    }
}

void MobileOfflineSyncBanner::redraw() {
    // Project documents and statements saved here wait too (a programme edited offline), though
    // not in the queue.
    const int count =
        m_queue->pendingCount() + int(pendingProjectStates().size()) + int(commercial::waitingStatementSaveProjects().size());
    // Two queued writes, one document and one statement give a count of 4. Loading and syncing are
    // judged by the queue alone, so documents or statements being sent without the queue syncing
    // still show as waiting.
    m_state = mobileSyncBannerState(m_queue->isOpen(), m_queue->isSyncing(), count);
    setVisible(!m_heldBack && m_state != MobileSyncBannerState::Hidden);
    m_text->setText(mobileSyncBannerText(m_state, count));
    const bool waiting = m_state == MobileSyncBannerState::Waiting;
    // The "Details" label and the hand cursor appear only while waiting, the one state in which
    // mouseReleaseEvent opens the sheet.
    m_details->setVisible(waiting);
    setCursor(waiting ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (waiting) {
        m_icon->setPixmap(glyphPixmap(QStringLiteral("☁"), kAmber, 17));
    } else {
        // The label is emptied but keeps its fixed size, because paintEvent draws the spinner over
        // its area.
        m_icon->clear();
    }
    // The timer id doubles as a running flag, with 0 meaning stopped. Redraws arrive often during
    // a sync, and without the test each would start another timer and speed up the spinner.
    if (m_state == MobileSyncBannerState::Syncing && !m_spinTimer) {
        m_spinTimer = startTimer(60);
    } else if (m_state != MobileSyncBannerState::Syncing && m_spinTimer) {
        killTimer(m_spinTimer);
        m_spinTimer = 0;
    }
    // The background colour depends on the state and is painted by hand, so a repaint has to be
    // requested.
    update();
}

void MobileOfflineSyncBanner::timerEvent(QTimerEvent*) {
    // Twelve steps of 30 degrees make a turn, about 720 ms at one step every 60 ms. The remainder
    // keeps the angle below 360.
    m_spinAngle = (m_spinAngle + 30) % 360;
    update();
}

void MobileOfflineSyncBanner::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release and only inside the banner, so a press can be called off by moving away
    // before letting go.
    if (m_state == MobileSyncBannerState::Waiting && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        fireAndForget(showPendingMobileUpdates(this, m_container));
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void MobileOfflineSyncBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_state == MobileSyncBannerState::Syncing ? kSyncingFill : kWaitingFill);
    // The half pixel inset keeps the smoothed edge within the widget's bounds.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    if (m_state == MobileSyncBannerState::Syncing) {
        // The spinner in the icon's place.
        const QRectF ring = QRectF(m_icon->geometry()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(QColor(0x7D, 0xE8, 0xF5), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree and counts anticlockwise as positive. The
        // negative start turns the spinner clockwise, and 270 * 16 draws three quarters of a ring.
        painter.drawArc(ring, -m_spinAngle * 16, 270 * 16);
    }
}

namespace {

// The sheet's body: heading text, the rows and the retry button, redrawn on every queue change.
class PendingUpdatesBody : public QWidget {
public:
    // Builds the fixed parts once: the intro, an empty layout for the rows and the button. Only
    // the rows and the button's state change later, in redraw.
    PendingUpdatesBody(ProviderContainer& container, QWidget* parent = nullptr)
        : QWidget(parent), m_container(container), m_queue(container.read(actions::offlineActionQueueProvider)) {
        setObjectName(QStringLiteral("mobile-pending-updates"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        auto* intro = new QLabel(QStringLiteral("These updates are kept on this device until the server confirms they have saved."), this);
        intro->setObjectName(QStringLiteral("mobile-pending-updates-intro"));
        intro->setWordWrap(true);
        intro->setStyleSheet(QStringLiteral("color: #C3CADC; font-size: 15px; background: transparent;"));
        column->addWidget(intro);
        m_rows = new QVBoxLayout();
        m_rows->setSpacing(8);
        column->addLayout(m_rows);
        column->addSpacing(6);
        m_button = new MobilePrimaryButton(QStringLiteral("Retry sync"), QStringLiteral("↻"), [this] { retry(); },
                                           MobilePrimaryButton::Options{true, site_app_palette::accent(), false}, this);
        m_button->setObjectName(QStringLiteral("mobile-pending-retry"));
        column->addWidget(m_button);
        connect(m_queue.get(), &actions::OfflineActionQueue::changed, this, [this] { redraw(); });
        connect(&ProjectStateEvents::instance(), &ProjectStateEvents::pendingChanged, this, [this] { redraw(); });
        connect(&commercial::WaitingStatementEvents::instance(), &commercial::WaitingStatementEvents::waitingChanged, this,
                [this] { redraw(); });
        redraw();
    }

private:
    void redraw() {
        // Taking an item out of a layout deletes neither the item nor its widget. Both are deleted
        // here, or the old rows would stay visible beneath the new ones.
        while (QLayoutItem* item = m_rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The three lists are read once at the start, so the empty message, the rows and the
        // button all rest on the same data.
        const QList<actions::PendingActionWrite> writes = m_queue->pendingWrites();
        const QList<PendingProjectState> documents = pendingProjectStates();
        const QStringList statements = commercial::waitingStatementSaveProjects();
        if (writes.isEmpty() && documents.isEmpty() && statements.isEmpty()) {
            auto* none = new QLabel(QStringLiteral("All updates synced."), this);
            none->setObjectName(QStringLiteral("mobile-pending-none"));
            none->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 700; background: transparent;"));
            // The message goes into the same layout as the rows, so the next redraw clears it like
            // any other row.
            m_rows->addWidget(none);
        }
        for (const actions::PendingActionWrite& write : writes) {
            // The explanation is built from the write's last error. A write that has none passes
            // an empty text, as the document and statement rows below do.
            addRow(write.item.title, actions::pendingActionSyncExplanation(write.lastError.value_or(QString())));
        }
        for (const PendingProjectState& document : documents) {
            QString noun = sharedProjectStateNoun(document.kind);
            // Capitalises the noun for use as a heading. It relies on the noun having at least one
            // character.
            noun[0] = noun[0].toUpper();
            addRow(noun, actions::pendingActionSyncExplanation(QString()));
        }
        // Only the number of statements matters here: each gets the same heading and explanation,
        // without naming its project.
        for (qsizetype i = 0; i < statements.size(); ++i) {
            addRow(QStringLiteral("Financial Statement"), actions::pendingActionSyncExplanation(QString()));
        }
        const bool syncing = m_queue->isSyncing();
        m_button->setText(syncing ? QStringLiteral("Syncing…") : QStringLiteral("Retry sync"));
        // Disabled while the queue is syncing, so a second retry cannot be started on top of it,
        // and when nothing is waiting.
        m_button->setEnabled(!syncing && (!writes.isEmpty() || !documents.isEmpty() || !statements.isEmpty()));
        m_button->update();
        // The sheet was placed for what it held then: placed again, a longer reason or another
        // row shows whole and Retry stays in view.
        QTimer::singleShot(0, this, [this] {
            // Runs on the next pass of the event loop. That matters for the first redraw, which
            // happens in the constructor before the body has a parent, so the search upwards would
            // find no sheet. If the body is destroyed first, the call is dropped.
            for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
                if (auto* sheet = qobject_cast<CorvaneModalSheet*>(up)) {
                    sheet->updatePlacement();
                    return;
                }
            }
        });
    }

    void addRow(const QString& heading, const QString& explanation) {
        auto* row = new MobilePanel(MobilePanelDecoration{}, this);
        row->setObjectName(QStringLiteral("mobile-pending-row"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(14, 10, 14, 10);
        line->setSpacing(12);
        auto* icon = new QLabel(row);
        icon->setPixmap(glyphPixmap(QStringLiteral("⇪"), QColor(0xB9, 0xC6, 0xFF), 20));
        line->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* title = new QLabel(heading, row);
        title->setObjectName(QStringLiteral("mobile-pending-row-title"));
        title->setWordWrap(true);
        title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 800; background: transparent;"));
        auto* why = new QLabel(explanation, row);
        why->setObjectName(QStringLiteral("mobile-pending-row-explanation"));
        why->setWordWrap(true);
        why->setStyleSheet(QStringLiteral("color: #A5ACC9; font-size: 13px; background: transparent;"));
        texts->addWidget(title);
        texts->addWidget(why);
        line->addLayout(texts, 1);
        // Rows are appended, so they appear in the order redraw adds them: queued writes, then
        // documents, then statements.
        m_rows->addWidget(row);
    }

    void retry() { fireAndForget(forcedSync(QPointer<QWidget>(this), &m_container)); }

    // Static, so it cannot reach members of a body destroyed during a long sync. The sheet comes
    // as a QPointer that turns null, while the container comes as a plain pointer and must outlive
    // the sync.
    static QCoro::Task<void> forcedSync(QPointer<QWidget> sheet, ProviderContainer* container) {
        bool failed = false;
        try {
            const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
                container->read(actions::projectActionItemsRepositoryProvider);
            const std::optional<QString> anyWorkspace;
            co_await repository->flushPendingWrites(anyWorkspace, true);
            // Documents are sent one at a time after the queue, and the statements come last. The
            // first exception ends the attempt, so whatever follows it is not tried in this run.
            for (const PendingProjectState& document : pendingProjectStates()) {
                co_await syncSharedProjectState(document.kind, document.projectId);
            }
            co_await commercial::sendWaitingStatementSaves();
        } catch (...) {
            failed = true;
        }
        // The user may have closed the sheet while the sync ran. The coroutine then stops here,
        // before both the message and the invalidation.
        if (!sheet) {
            co_return;
        }
        if (failed) {
            showCorvaneSnackBar(sheet, QStringLiteral("Unable to sync yet. Your saved updates are still on this device."),
                                std::chrono::seconds(4));
            co_return;
        }
        // Reached only when every step ended without an exception. Invalidating makes the item
        // list, the summaries and the photo log load again with what has been sent.
        container->invalidate(actions::projectActionItemsProvider);
        container->invalidate(actions::projectActionItemSummariesProvider);
        container->invalidate(actions::projectPhotoLogItemsProvider);
    }

    ProviderContainer& m_container;
    // Shared ownership keeps the queue alive as long as the body that reads it.
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    QVBoxLayout* m_rows;
    MobilePrimaryButton* m_button;
};

} // namespace

// Completes when the sheet has closed. The container is referred to and not copied, so it must
// live at least that long.
QCoro::Task<void> showPendingMobileUpdates(QWidget* context, ProviderContainer& container) {
    ProviderContainer* owner = &container;
    // The sheet's content is made on demand by this function. The body is created without a parent
    // and passed to the shell, which is then handed to the sheet.
    std::function<MobileBottomSheetShell*()> build = [owner] {
        auto* body = new PendingUpdatesBody(*owner);
        return new MobileBottomSheetShell(QStringLiteral("☁"), kAmber, QStringLiteral("Saved updates"), body);
    };
    co_await showMobileBottomSheet(context, build);
}

} // namespace corvane::mobile
