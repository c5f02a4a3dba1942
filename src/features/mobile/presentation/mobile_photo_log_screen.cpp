/*
 * Builds a project's photo log page and its print action from one watched list of records. A
 * stored limit picks the list to watch, the list's state is kept in m_value and m_retained, and a
 * change there queues a rebuild that replaces the whole page and keeps the scroll position. Photos
 * are grouped under day headers, whose open state outlives a rebuild. Printing takes the loaded
 * records, lets the user choose a group when the records do not come down to one, and passes that
 * group to the PDF builder. Work that crosses an await or a queued call holds widgets through
 * QPointer.
 */
#include "features/mobile/presentation/mobile_photo_log_screen.h"

#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_photo_log_pdf.h"
#include "features/mobile/domain/mobile_photo_log_days.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/presentation/mobile_photo_detail_sheet.h"
#include "features/mobile/presentation/mobile_photo_log_capture_sheet.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "shared/training_help/training_lesson.h"
#include "shared/widgets/corvane_modal_sheet.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/progress_ring.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::mobile {

using actions::ProjectActionItem;

// How many records to ask for, kept in the container per project id. The builder ignores the id,
// so a project not yet raised starts at one page, and loadOlder() raises only its own project's
// value.
const Family<StateProvider<int>, QString>
    mobilePhotoLogLimitProvider([](Ref, QString) { return kMobilePhotoLogPage; },
                                {.name = QStringLiteral("mobilePhotoLogLimitProvider")});

namespace {

const QColor kPhotoLogTeal(0x14, 0xB8, 0xA6);
const QString kPhotoLibraryGlyph = QStringLiteral("\U0001F5BC");

// A day's header: the whole row is the tap target.
class PhotoLogDayHeader final : public QWidget {
public:
    // The handler may be empty; a tap then falls through to the base class.
    PhotoLogDayHeader(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must land inside the row, so pressing and then dragging off it cancels the
        // tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            // The handler is copied because a tap rebuilds the page this header belongs to. After
            // the call the function returns without touching a member, so it does not depend on
            // what the handler did to the header.
            const auto tap = m_onTap;
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

// One photo filling its tile, a pencil badge in the corner, the record's title and "HH:mm · ref".
class PhotoLogTile final : public QAbstractButton {
public:
    // Decodes the photo right here, so building a tile costs a full image decode and happens again
    // whenever an open day is rebuilt.
    PhotoLogTile(const MobilePhotoLogEntry& entry, QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("photo-log-tile"));
        setCursor(Qt::PointingHandCursor);
        // A title of nothing but spaces counts as missing and becomes "Photo log".
        const QString title = entry.item.title.trimmed();
        m_title = title.isEmpty() ? QStringLiteral("Photo log") : title;
        m_meta = entry.item.createdAt.toQDateTime().toString(QStringLiteral("HH:mm")) +
                 QStringLiteral(" \u00B7 ") + entry.item.displayReference();
        // paintEvent() draws m_title itself and never calls the base class, so this text is not
        // what appears on screen. It gives the button a text for code that asks for one.
        setText(m_title);
        setAccessibleName(m_title + QStringLiteral(". ") + m_meta);
        // A source that yields no bytes, or bytes that do not decode, leaves m_image null;
        // paintEvent() then draws a placeholder glyph and the tile stays clickable.
        if (const std::optional<QByteArray> bytes = bytesFromImageSource(entry.photo)) {
            m_image = QImage::fromData(*bytes);
            // Only the longer side is capped: 4000 x 3000 becomes 640 x 480, while 600 x 400 is
            // kept as it is. This bounds the memory an open day holds and the work of the scaling
            // done on each paint.
            if (!m_image.isNull() && std::max(m_image.width(), m_image.height()) > 640) {
                m_image = m_image.scaled(640, 640, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
        }
    }
    QString titleText() const { return m_title; }
    QString metaText() const { return m_meta; }
    bool decoded() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The clip stays set for the rest of the paint, so the photo, the dark band and the
        // pressed tint all end at the rounded corners.
        clip.addRoundedRect(QRectF(rect()), 16, 16);
        painter.setClipPath(clip);
        painter.fillRect(rect(), QColor::fromRgba(0xFF151B33));
        if (m_image.isNull()) {
            painter.setPen(QColor(255, 255, 255, 130));
            QFont icon = painter.font();
            icon.setPixelSize(30);
            painter.setFont(icon);
            // The lower edge is lifted by 40 so that the glyph is centred above the texts and not
            // behind them.
            painter.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("\u2612"));
        } else {
            // Expanding covers the tile completely and the negative offset below crops both sides
            // evenly. A 640 x 480 photo in a 200 x 250 tile is scaled to about 333 x 250 and drawn
            // from x = -66.5.
            const QImage filled =
                m_image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawImage(QPointF((width() - filled.width()) / 2.0, (height() - filled.height()) / 2.0),
                              filled);
        }
        // The texts sit on a dark band so they read over any photo.
        const int band = 48;
        // The shade starts 16 px above the 48 px band, 64 px in all, so the photo fades into it
        // without a hard edge. The stop at 0.35 falls about 22 px down, some 6 px inside the band.
        QLinearGradient shade(0, height() - band - 16, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(0.35, QColor(0, 0, 0, 150));
        shade.setColorAt(1, QColor(0, 0, 0, 200));
        painter.fillRect(QRect(0, height() - band - 16, width(), band + 16), shade);
        QFont titleFont = font();
        titleFont.setPixelSize(13);
        titleFont.setWeight(QFont::Black);
        QFont metaFont = font();
        metaFont.setPixelSize(11);
        // Ten pixels are left free on both sides; a longer title or meta line is elided to this
        // width.
        const int textWidth = width() - 20;
        painter.setFont(titleFont);
        painter.setPen(Qt::white);
        painter.drawText(QRect(10, height() - band, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, textWidth));
        painter.setFont(metaFont);
        painter.setPen(QColor(0xD6DCF0));
        painter.drawText(QRect(10, height() - band + 20, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(metaFont).elidedText(m_meta, Qt::ElideRight, textWidth));
        const QRectF badge(width() - 34, 8, 26, 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawEllipse(badge);
        painter.setPen(Qt::white);
        QFont pencil = font();
        pencil.setPixelSize(13);
        painter.setFont(pencil);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("\u270E"));
        // Drawn last so that the pressed tint lies over the photo, the texts and the badge
        // together.
        if (isDown()) {
            painter.fillRect(rect(), QColor(255, 255, 255, 30));
        }
    }

private:
    QString m_title;
    QString m_meta;
    QImage m_image;
};

// Tiles in rows of mobilePhotoColumns(width), as tall as their rows need; it does not scroll.
class PhotoLogGrid final : public QWidget {
public:
    // `aspect` is width divided by height, so a value below 1 gives portrait tiles. It must not be
    // zero, since tileHeight() divides by it.
    PhotoLogGrid(int spacing, double aspect, QWidget* parent)
        : QWidget(parent)
        , m_spacing(spacing)
        , m_aspect(aspect) {
        setObjectName(QStringLiteral("photo-log-grid"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag a layout would use the height of sizeHint(), which is worked out for a
        // width of 320, and rows would be cut off or leave a gap at other widths.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Takes the tile over as a child but does not place it; that happens in the next
    // resizeEvent(). buildDay() therefore adds the tiles before the grid goes into its column.
    void addTile(QWidget* tile) {
        tile->setParent(this);
        m_tiles << tile;
    }
    int columnsFor(int width) const { return mobilePhotoColumns(width); }
    bool hasHeightForWidth() const override { return true; }
    // The height must come from the same column and tile sums as resizeEvent(), or the last row
    // would not end at the grid's foot. With 3 tiles in 2 columns, width 340, spacing 8 and aspect
    // 0.78, a tile is 166 x 212 and two rows need 2 * 212 + 8 = 432.
    int heightForWidth(int width) const override {
        if (m_tiles.isEmpty()) {
            return 0;
        }
        const int columns = columnsFor(width);
        // Rounds up so that a part-filled row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3
        // rows. The column count must be at least 1.
        const int rows = int((m_tiles.size() + columns - 1) / columns);
        return rows * tileHeight(width) + (rows - 1) * m_spacing;
    }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    QSize minimumSizeHint() const override { return {100, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int columns = columnsFor(width());
        // Whole-number division can leave a few pixels, fewer than the number of columns, unused
        // at the right edge.
        const int tileWidth = (width() - (columns - 1) * m_spacing) / columns;
        const int tileH = tileHeight(width());
        for (qsizetype index = 0; index < m_tiles.size(); ++index) {
            const int row = int(index / columns);
            const int column = int(index % columns);
            m_tiles[index]->setGeometry(column * (tileWidth + m_spacing), row * (tileH + m_spacing),
                                        tileWidth, tileH);
        }
    }

private:
    int tileHeight(int width) const {
        const int columns = columnsFor(width);
        const int tileWidth = (width - (columns - 1) * m_spacing) / columns;
        return int(tileWidth / m_aspect);
    }

    int m_spacing;
    double m_aspect;
    QList<QWidget*> m_tiles;
};

// The scrolling page with the primary button at its foot.
class PhotoLogPageHost final : public QWidget {
public:
    static constexpr int kPageGapAboveFooter = 8;

    // Takes both widgets as children, so deleting the host deletes the page and its button with
    // it. There is no layout: resizeEvent() is the only place that sets their geometry.
    PhotoLogPageHost(QScrollArea* scroll, QWidget* footer, QMargins footerInsets, QWidget* parent)
        : QWidget(parent)
        , m_scroll(scroll)
        , m_footer(footer)
        , m_insets(footerInsets) {
        m_scroll->setParent(this);
        m_footer->setParent(this);
        m_footer->raise();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The button is capped at 780 and centred. In a 400 x 800 host with insets 12, 0, 12, 10
        // and a button 56 high, it is 376 wide at x = 12 with its top at 734, and the scroll area
        // above gets 726.
        const int width = std::min(this->width() - m_insets.left() - m_insets.right(), 780);
        const int height = m_footer->sizeHint().height();
        const int footerTop = this->height() - m_insets.bottom() - height;
        m_footer->setGeometry((this->width() - width) / 2, footerTop, width, height);
        // The page ends above the button: a day scrolled under it could be neither read nor tapped.
        m_scroll->setGeometry(0, 0, this->width(), std::max(0, footerTop - kPageGapAboveFooter));
    }

private:
    QScrollArea* m_scroll;
    QWidget* m_footer;
    QMargins m_insets;
};

// Gives the loading, failed and wide empty states the same frame, differing in edge colour and
// object name. The caller adds the layout.
QWidget* photoLogStatePanel(const QString& name, const QColor& edge, QWidget* parent) {
    auto* panel = new MobilePanel(mobilePanelDecoration(std::nullopt, edge), parent);
    panel->setObjectName(name);
    return panel;
}

} // namespace

// The order matters: the limit has to be known before watchSource() builds its key from it, and
// the final rebuild() gives the screen a page at once without waiting for the queued one.
MobilePhotoLogScreen::MobilePhotoLogScreen(ProviderContainer& container, projects::Project project,
                                           std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_project(std::move(project))
    , m_back(std::move(back)) {
    setObjectName(QStringLiteral("mobile-photo-log-screen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_limitWatch = m_container.listen(
        mobilePhotoLogLimitProvider(m_project.id),
        [this](const int& limit) {
            // A report of the unchanged limit is ignored, because watchSource() drops the records
            // on show and would bring back the loading state for nothing.
            if (limit != m_limit) {
                m_limit = limit;
                watchSource();
            }
        },
        false);
    m_limit = m_container.read(mobilePhotoLogLimitProvider(m_project.id));
    watchSource();
    // Margins, column spacing and the choice of the empty state are fixed while the page is built,
    // so a layout change is answered with a new build.
    new MobileLayoutWatcher(this, [this] { scheduleRebuild(); });
    rebuild();
}

MobilePhotoLogScreen::~MobilePhotoLogScreen() = default;

void MobilePhotoLogScreen::registerAsPhotoLogScreen() {
    registerMobileScreen(
        MobileSiteScreen::PhotoLog, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
            return new MobilePhotoLogScreen(*context.container, context.project, context.back, parent);
        });
}

// Watches the list for the current m_limit and project, at construction and after the limit
// changes.
void MobilePhotoLogScreen::watchSource() {
    // A new page starts from nothing shown: its records are not the old page's.
    m_retained.reset();
    // Both fields are cleared before listening starts. Clearing them afterwards would wipe out a
    // value delivered during the listen() call itself.
    m_value = {};
    m_source = m_container.listen(
        actions::projectPhotoLogItemsProvider(std::make_tuple(m_limit, m_project.id)),
        [this](const AsyncValue<QList<ProjectActionItem>>& value) {
            m_value = value;
            // Only a value with data replaces the retained list. A later loading or error state
            // changes m_value alone, so photos already shown stay on the page.
            if (value.hasData()) {
                m_retained = value.value();
            }
            scheduleRebuild();
        },
        true);
    // Covers the case where no value has arrived yet and the page must go back to loading. If the
    // callback has already queued a rebuild, this call adds nothing.
    scheduleRebuild();
}

// Gives an empty list before the first data as well as for a project with no records; isLoading()
// and isFailed() tell these cases apart.
QList<ProjectActionItem> MobilePhotoLogScreen::records() const {
    return m_retained.value_or(QList<ProjectActionItem>());
}

// True only until the first data or error for the current limit. With records retained, a refresh
// does not count as loading and the buttons stay enabled.
bool MobilePhotoLogScreen::isLoading() const {
    return !m_retained && !m_value.hasError();
}

// An error counts as failure only when there is nothing to show. If a refresh fails after data has
// arrived, this stays false and the old photos remain.
bool MobilePhotoLogScreen::isFailed() const {
    return !m_retained && m_value.hasError();
}

// remove() reports whether the key was there: an open day is closed by it, and a closed one is
// then inserted. The rebuild runs at once, inside the header's mouse event.
void MobilePhotoLogScreen::toggleDay(const QString& key) {
    if (!m_expanded.remove(key)) {
        m_expanded.insert(key);
    }
    rebuild();
}

// Only raises the stored limit; the listener set up in the constructor does the rest. The limit is
// part of the source's key, so the longer list is requested as a whole and not appended to the
// shown one.
void MobilePhotoLogScreen::loadOlder() {
    m_container.update(mobilePhotoLogLimitProvider(m_project.id),
                       [](int limit) { return limit + kMobilePhotoLogPage; });
}

// The key must be the same limit and id pair that watchSource() listens to, otherwise a list
// nobody here watches would be invalidated. The error panel stays until the listener reports a new
// state.
void MobilePhotoLogScreen::retry() {
    m_container.invalidate(actions::projectPhotoLogItemsProvider(std::make_tuple(m_limit, m_project.id)));
}

// Merges requests made before control returns to the event loop into one rebuild. Calls that
// arrive while one is queued return at once.
void MobilePhotoLogScreen::scheduleRebuild() {
    if (m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    QPointer<MobilePhotoLogScreen> guard(this);
    QTimer::singleShot(0, this, [guard] {
        if (guard) {
            // Cleared before rebuilding, so that a request raised during the rebuild queues
            // another one and is not lost.
            guard->m_rebuildQueued = false;
            guard->rebuild();
        }
    });
}

// Builds a complete new page from the current state and then swaps it for the old one. State that
// must survive, such as the open days, therefore belongs to the screen and not to the page's
// widgets.
void MobilePhotoLogScreen::rebuild() {
    // Read before the old page is replaced; on the first build there is no scroll area and the
    // position is 0.
    const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    const bool compact = isCompactPhone(this);
    const bool loading = isLoading();
    const QList<ProjectActionItem> shown = records();
    const QList<MobilePhotoLogEntry> entries = photoLogEntries(mobilePhotoLogPhotoRecords(shown));
    QPointer<MobilePhotoLogScreen> guard(this);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("photo-log-content"));
    content->setMaximumWidth(820);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 10 : 14);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Photo Log");
    bar.onBack = m_back;
    bar.accent = kPhotoLogTeal;
    bar.actionIcon = QStringLiteral("\u2399");
    // The task returned by printPhotoLog() is dropped on purpose of this plain callback: a QCoro
    // task starts at once and carries on without being awaited.
    bar.onAction = [guard] {
        if (guard) {
            guard->printPhotoLog();
        }
    };
    bar.lessons = {trainingLesson(8)};
    auto* topBar = new MobileItemsTopBar(m_container, bar, content);
    column->addWidget(topBar);
    // The print button is found by its object name, so the name here must match the one the top
    // bar gives it. printPhotoLog() checks the loading state again by itself.
    for (QWidget* action : topBar->findChildren<QWidget*>(QStringLiteral("mobileItemsAction"))) {
        action->setEnabled(!loading);
    }
    column->addWidget(styledPlainText(m_project.projectName, QStringLiteral("color:#9AA6C4;font-size:13px;"),
                                      content, QStringLiteral("photo-log-project-name")));
    auto* caption = createMobileSectionLabel(mobilePhotoLogCountText(entries.size()), content);
    caption->setObjectName(QStringLiteral("photo-log-count"));
    column->addWidget(caption);
    column->addWidget(buildBody(entries, content));
    if (mobilePhotoLogOffersOlder(loading, entries.size(), m_limit)) {
        auto* older = new MobilePrimaryButton(
            QStringLiteral("Load 200 older photos"), QStringLiteral("\u21BB"),
            [guard] {
                if (guard) {
                    guard->loadOlder();
                }
            },
            {.compact = true, .colour = kPhotoLogTeal, .tinted = true}, content);
        older->setObjectName(QStringLiteral("photo-log-load-older"));
        column->addWidget(older);
    }
    column->addStretch(1);

    auto* padded = new QWidget();
    padded->setObjectName(QStringLiteral("photo-log-page"));
    // The id selector limits the transparent background to this widget; a bare rule would be
    // inherited by the widgets inside it.
    padded->setStyleSheet(QStringLiteral("QWidget#photo-log-page{background:transparent;}"));
    auto* paddedLayout = new QHBoxLayout(padded);
    paddedLayout->setContentsMargins(compact ? 12 : 20, compact ? 10 : 18, compact ? 12 : 20, 24);
    paddedLayout->addStretch(1);
    // The large stretch gives the content nearly the full width until its maximum of 820 is
    // reached, and the two side stretches then share the rest. In a 1200 px wide window with
    // margins of 20, about 170 px remain on either side.
    paddedLayout->addWidget(content, 1000);
    paddedLayout->addStretch(1);
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("photo-log-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->setWidget(padded);
    scroll->viewport()->setAutoFillBackground(false);

    MobilePrimaryButton* add = nullptr;
    // While loading, the button has an empty handler and is disabled below. It keeps the same
    // object name, so the footer is found in both states.
    if (loading) {
        add = new MobilePrimaryButton(QStringLiteral("Loading photos\u2026"), QStringLiteral("\u21BB"), {},
                                      {.colour = kPhotoLogTeal});
    } else {
        add = new MobilePrimaryButton(QStringLiteral("Add Photos"), QStringLiteral("\U0001F4F7"),
                                      [guard] {
                                          if (guard) {
                                              guard->addPhotos();
                                          }
                                      },
                                      {.colour = kPhotoLogTeal});
    }
    add->setObjectName(QStringLiteral("photo-log-add"));
    add->setEnabled(!loading);
    auto* page =
        new PhotoLogPageHost(scroll, add, compact ? QMargins(12, 0, 12, 10) : QMargins(20, 0, 20, 18), this);
    page->setObjectName(QStringLiteral("photo-log-host"));
    // The old page is hidden now but deleted later, because this function can run from a tap on a
    // widget inside that page, as toggleDay() does. Deleting it directly would destroy the widget
    // whose event is still being handled.
    if (m_page) {
        layout()->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = page;
    m_scroll = scroll;
    layout()->addWidget(page);
    page->show();
    // A scroll bar that has not been laid out has no range yet and would clamp the value to 0, so
    // the position is set after the event loop has run. If the new page is shorter, a position of
    // 900 with a maximum of 300 ends at 300. The scroll area is the timer's context, so its
    // deletion cancels the call.
    if (scrolled > 0) {
        QTimer::singleShot(0, scroll,
                           [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
    }
}

// The order of the checks matters. Loading and failure come with no entries too, so testing for an
// empty list first would tell the user there are no photos when they are merely not loaded.
QWidget* MobilePhotoLogScreen::buildBody(const QList<MobilePhotoLogEntry>& entries, QWidget* parent) {
    const bool compact = isCompactPhone(this);
    if (isLoading()) {
        auto* panel =
            photoLogStatePanel(QStringLiteral("photo-log-loading"), QColor(255, 255, 255, 30), parent);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(18, 18, 18, 18);
        row->setSpacing(12);
        auto* ring = new ProgressRing(kPhotoLogTeal, panel);
        ring->setFixedSize(22, 22);
        row->addWidget(ring);
        row->addWidget(styledPlainText(QStringLiteral("Loading photo thumbnails\u2026"),
                                       QStringLiteral("color:#D6DCF0;font-size:14px;"), panel),
                       1);
        return panel;
    }
    if (isFailed()) {
        auto* panel =
            photoLogStatePanel(QStringLiteral("photo-log-error"), QColor(0xFF, 0x4D, 0x4F, 150), parent);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(18, 18, 18, 18);
        inner->setSpacing(12);
        inner->addWidget(styledPlainText(QStringLiteral("The photo thumbnails could not be loaded."),
                                         QStringLiteral("color:#FFD6D6;font-size:14px;font-weight:700;"),
                                         panel));
        QPointer<MobilePhotoLogScreen> guard(this);
        auto* retryButton = new MobilePrimaryButton(
            QStringLiteral("Retry"), QStringLiteral("\u21BB"),
            [guard] {
                if (guard) {
                    guard->retry();
                }
            },
            {.compact = true, .colour = QColor(0xFF4D4F)}, panel);
        retryButton->setObjectName(QStringLiteral("photo-log-retry"));
        inner->addWidget(retryButton);
        return panel;
    }
    if (entries.isEmpty()) {
        // Wide windows get a framed panel and narrow ones an open layout with a larger icon and a
        // longer hint. Both use the same object names, so a lookup works for either.
        if (MobileTwoPaneLayout::isWideOf(this)) {
            auto* panel =
                photoLogStatePanel(QStringLiteral("photo-log-empty"), QColor(255, 255, 255, 30), parent);
            auto* inner = new QVBoxLayout(panel);
            inner->setContentsMargins(28, 32, 28, 32);
            inner->setSpacing(10);
            auto* icon =
                styledPlainText(kPhotoLibraryGlyph, QStringLiteral("color:#2DD4BF;font-size:40px;"), panel);
            icon->setAlignment(Qt::AlignCenter);
            inner->addWidget(icon);
            auto* title = styledPlainText(QStringLiteral("No photos yet"),
                                          QStringLiteral("color:white;font-size:20px;font-weight:900;"),
                                          panel, QStringLiteral("photo-log-empty-title"));
            title->setAlignment(Qt::AlignCenter);
            inner->addWidget(title);
            auto* text = styledPlainText(
                QStringLiteral("Add site photos to build the dated photo log for this project."),
                QStringLiteral("color:#B8C2DD;font-size:14px;"), panel,
                QStringLiteral("photo-log-empty-text"));
            text->setAlignment(Qt::AlignCenter);
            inner->addWidget(text);
            return panel;
        }
        auto* box = new QWidget(parent);
        box->setObjectName(QStringLiteral("photo-log-empty"));
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(8, 36, 8, 24);
        inner->setSpacing(12);
        auto* icon =
            styledPlainText(kPhotoLibraryGlyph, QStringLiteral("color:#2DD4BF;font-size:72px;"), box);
        icon->setAlignment(Qt::AlignCenter);
        inner->addWidget(icon);
        auto* title = styledPlainText(QStringLiteral("No Photos Logged"),
                                      QStringLiteral("color:white;font-size:24px;font-weight:900;"), box,
                                      QStringLiteral("photo-log-empty-title"));
        title->setAlignment(Qt::AlignCenter);
        inner->addWidget(title);
        auto* text = styledPlainText(
            QStringLiteral("Tap Add photos and capture as many site photos as needed. They will be grouped "
                           "by date for the branded photo log report."),
            QStringLiteral("color:#B8C2DD;font-size:15px;"), box, QStringLiteral("photo-log-empty-text"));
        text->setAlignment(Qt::AlignCenter);
        inner->addWidget(text);
        return box;
    }
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("photo-log-list"));
    auto* days = new QVBoxLayout(list);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(compact ? 10 : 12);
    // The day's key is what m_expanded stores, so it has to stay the same between rebuilds for an
    // open day to remain open.
    for (const MobilePhotoLogDay& day : mobilePhotoLogDays(entries)) {
        days->addWidget(buildDay(day.key, day.entries, list));
    }
    return list;
}

// Builds one day's panel: the header row, and below it the grid only if the day is open.
QWidget* MobilePhotoLogScreen::buildDay(const QString& key, const QList<MobilePhotoLogEntry>& entries,
                                        QWidget* parent) {
    const bool compact = isCompactPhone(this);
    const bool open = m_expanded.contains(key);
    auto* panel = new MobilePanel(mobilePanelDecoration(std::nullopt, QColor(0x14, 0xB8, 0xA6, 70)), parent);
    panel->setObjectName(QStringLiteral("photo-log-day"));
    panel->setProperty("dayKey", key);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, open ? 14 : 12);
    column->setSpacing(12);
    QPointer<MobilePhotoLogScreen> guard(this);
    // The key is captured by value, since the list of days it comes from is gone once buildBody()
    // returns.
    auto* header = new PhotoLogDayHeader(
        [guard, key] {
            if (guard) {
                guard->toggleDay(key);
            }
        },
        panel);
    header->setObjectName(QStringLiteral("photo-log-day-header"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new MobileIconBadge(QStringLiteral("\U0001F4F7"), kPhotoLogTeal, 44, 20, header), 0,
                   Qt::AlignVCenter);
    MobilePhotoLogDay day{key, entries};
    row->addWidget(styledPlainText(mobilePhotoLogDayHeading(day),
                                   QStringLiteral("color:white;font-size:16px;font-weight:900;"), header,
                                   QStringLiteral("photo-log-day-title")),
                   1);
    auto* pill =
        createMobileMiniCountPill(mobilePhotoLogPhotoCountText(entries.size()), kPhotoLogTeal, header);
    pill->setObjectName(QStringLiteral("photo-log-day-count"));
    row->addWidget(pill, 0, Qt::AlignVCenter);
    row->addWidget(styledPlainText(open ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"),
                                   QStringLiteral("color:#9AA6C4;font-size:18px;"), header,
                                   QStringLiteral("photo-log-day-chevron")),
                   0, Qt::AlignVCenter);
    column->addWidget(header);
    // Tiles exist only for open days. As a tile decodes its photo when constructed, a long log
    // with closed days costs no image decoding.
    if (open) {
        auto* grid = new PhotoLogGrid(compact ? 8 : 10, compact ? 0.78 : 0.82, panel);
        ProviderContainer* owner = &m_container;
        for (const MobilePhotoLogEntry& entry : entries) {
            auto* tile = new PhotoLogTile(entry, grid);
            // The entry is copied into the handler because the loop's list does not outlive the
            // build. With the screen as receiver, the connection ends when the screen is
            // destroyed.
            QObject::connect(tile, &QAbstractButton::clicked, this,
                             [this, owner, entry] { showPhotoDetailSheet(this, *owner, entry); });
            grid->addTile(tile);
        }
        column->addWidget(grid);
    }
    return panel;
}

// Checks the loading state itself, in addition to the disabled button, so that the capture never
// starts with records that are merely not there yet. The page changes afterwards only when the
// watched list reports new records.
QCoro::Task<void> MobilePhotoLogScreen::addPhotos() {
    if (isLoading()) {
        co_return;
    }
    // A copy taken before the await, so a rebuild or a new value during the capture does not alter
    // what the flow works with.
    const QList<ProjectActionItem> shown = records();
    co_await addPhotoLogPhotos(this, m_container, m_project, shown);
}

// Takes the reports and the photos from the same copy of the records, so both describe one state
// of the list. Only loaded records are included; photos beyond the current limit are printed after
// loadOlder() has brought them in.
QCoro::Task<void> MobilePhotoLogScreen::printPhotoLog() {
    if (isLoading()) {
        co_return;
    }
    const QList<ProjectActionItem> shown = records();
    const QList<ProjectActionItem> reports = mobilePhotoLogSiteReports(shown);
    const QList<MobilePhotoLogEntry> entries = photoLogEntries(mobilePhotoLogPhotoRecords(shown));
    co_await showPhotoLogVisitPicker(this, m_project, reports, entries);
}

namespace {

// One group of the chooser: its title, "<subtitle> | <n> photos" below, a chevron.
class PhotoLogGroupRow final : public QAbstractButton {
public:
    PhotoLogGroupRow(QString title, QString subtitle, QWidget* parent)
        : QAbstractButton(parent)
        , m_title(std::move(title))
        , m_subtitle(std::move(subtitle)) {
        setObjectName(QStringLiteral("photo-log-visit-picker-row"));
        setCursor(Qt::PointingHandCursor);
        setText(m_title + QLatin1Char('\n') + m_subtitle);
        // The ignored width hint keeps a long title from widening the list; paintEvent() elides it
        // to the width the row is given. The height stays at the hint's 66.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {300, 66}; }
    QSize minimumSizeHint() const override { return {120, 66}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(255, 255, 255, 30));
        painter.setBrush(QColor(255, 255, 255, isDown() ? 26 : 12));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        // Leaves 14 px on the left and 36 px for the chevron: a row 300 wide has 250 px of text
        // ending at x = 264, and the chevron's box starts at 266. The floor of 20 keeps the width
        // positive in a very narrow row.
        const int textWidth = std::max(20, width() - 14 - 36);
        QFont titleFont = font();
        titleFont.setPixelSize(14);
        titleFont.setWeight(QFont::Black);
        QFont subFont = font();
        subFont.setPixelSize(12);
        painter.setFont(titleFont);
        painter.setPen(Qt::white);
        painter.drawText(QRect(14, 12, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, textWidth));
        painter.setFont(subFont);
        painter.setPen(QColor(0xB8C2DD));
        painter.drawText(QRect(14, 34, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(subFont).elidedText(m_subtitle, Qt::ElideRight, textWidth));
        QFont chevron = font();
        chevron.setPixelSize(22);
        painter.setFont(chevron);
        painter.setPen(QColor(0x9AA6C4));
        painter.drawText(QRect(width() - 34, 0, 24, height()), Qt::AlignCenter, QStringLiteral("\u203A"));
    }

private:
    QString m_title;
    QString m_subtitle;
};

// The chooser's panel: badge, "Choose site visit", a close button, then a row per group.
class PhotoLogGroupPanel final : public QFrame {
public:
    // Reports a choice as an index into `groups` and keeps no copy of the list, so the caller must
    // hold the same list in the same order. The panel starts without a parent and is handed to the
    // sheet afterwards.
    PhotoLogGroupPanel(const QList<MobilePhotoReportGroup>& groups, std::function<void(int)> chosen,
                       std::function<void()> close)
        : QFrame(nullptr) {
        setObjectName(QStringLiteral("photo-log-visit-picker"));
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral(
            "QFrame#photo-log-visit-picker{background:#0B1228;border:1px solid rgba(255,255,255,30);"
            "border-top-left-radius:28px;border-top-right-radius:28px;}"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(18, 18, 18, 18);
        column->setSpacing(12);
        auto* head = new QHBoxLayout();
        head->setSpacing(12);
        head->addWidget(new MobileIconBadge(QStringLiteral("\u2399"), kPhotoLogTeal, 40, 18, this));
        head->addWidget(styledPlainText(QStringLiteral("Choose site visit"),
                                        QStringLiteral("color:white;font-size:19px;font-weight:900;"), this,
                                        QStringLiteral("photo-log-visit-picker-title")),
                        1);
        auto* closeButton = new QToolButton(this);
        closeButton->setObjectName(QStringLiteral("photo-log-visit-picker-close"));
        closeButton->setText(QStringLiteral("\u2715"));
        closeButton->setToolTip(QStringLiteral("Close"));
        closeButton->setCursor(Qt::PointingHandCursor);
        closeButton->setStyleSheet(
            QStringLiteral("QToolButton{color:white;background:rgba(255,255,255,20);border:none;"
                           "border-radius:18px;min-width:36px;min-height:36px;font-size:15px;}"));
        QObject::connect(closeButton, &QToolButton::clicked, this, [close] { close(); });
        head->addWidget(closeButton);
        column->addLayout(head);
        auto* list = new QWidget();
        list->setObjectName(QStringLiteral("photo-log-visit-picker-list"));
        list->setStyleSheet(QStringLiteral("background:transparent;"));
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        for (int index = 0; index < groups.size(); ++index) {
            const MobilePhotoReportGroup& group = groups.at(index);
            auto* rowButton = new PhotoLogGroupRow(group.title,
                                                   group.subtitle + QStringLiteral(" | ") +
                                                       mobilePhotoLogPhotoCountText(group.entries.size()),
                                                   list);
            // The index is captured by value; a reference would see the loop variable after its
            // end.
            QObject::connect(rowButton, &QAbstractButton::clicked, this, [chosen, index] { chosen(index); });
            rows->addWidget(rowButton);
        }
        // Keeps a few rows together at the top when the list is given more height than they need.
        rows->addStretch(1);
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("photo-log-visit-picker-scroll"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
        m_scroll->setWidget(list);
        m_scroll->viewport()->setAutoFillBackground(false);
        column->addWidget(m_scroll, 1);
        // Kept for placementIn(), which measures the rows and not the scroll area, whose own hint
        // does not follow the full content height.
        m_list = list;
    }
    // At most 560 wide and 82 % of the window high, on the window's foot.
    QRect placementIn(const QSize& window) const {
        const int width = std::min(560, window.width());
        // Adds margins, header and spacing to the height of the rows. Three rows need 3 * 66 + 2 *
        // 8 = 214, so the sheet is 306 high; in a window 800 high the cap is 656, which twelve
        // rows exceed, and the rest then scrolls.
        const int natural = 18 + 40 + 12 + m_list->sizeHint().height() + 18 + 4;
        const int height = std::min(natural, int(window.height() * 0.82));
        return {(window.width() - width) / 2, window.height() - height, width, height};
    }

private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
};

} // namespace

// Shows the chooser and waits for it to close; the result is empty unless a row was tapped.
// `groups` is taken by value so that it lives in the coroutine across the await, where the index
// is looked up.
QCoro::Task<std::optional<MobilePhotoReportGroup>>
chooseMobilePhotoLogGroup(QWidget* context, QList<MobilePhotoReportGroup> groups) {
    // Shared between the row handler that writes the index and this coroutine that reads it after
    // the sheet has closed.
    auto chosen = std::make_shared<std::optional<int>>();
    // The sheet needs its placement function before the panel exists, and the panel's handlers
    // need the sheet. The holder breaks this circle: it is created empty and filled once the panel
    // is built.
    auto holder = std::make_shared<QPointer<PhotoLogGroupPanel>>();
    CorvaneModalSheetOptions options;
    options.heightShare = 1.0;
    options.placement = [holder](QSize window) {
        // Falls back to the whole window while there is no panel to measure, before it is built or
        // after it is gone.
        return *holder ? (*holder)->placementIn(window) : QRect(QPoint(0, 0), window);
    };
    auto* sheet = new CorvaneModalSheet(context, options);
    sheet->setObjectName(QStringLiteral("photoLogVisitPicker"));
    QPointer<CorvaneModalSheet> guard(sheet);
    auto* panel = new PhotoLogGroupPanel(
        groups,
        [guard, chosen](int index) {
            *chosen = index;
            // The index is stored before the sheet is accepted, because closing it lets the
            // waiting coroutine go on and read the value.
            if (guard) {
                guard->accept();
            }
        },
        [guard] {
            // Closing by this button leaves the index unset, which the check after the await turns
            // into an empty result.
            if (guard) {
                guard->reject();
            }
        });
    *holder = panel;
    sheet->setContent(panel);
    panel->setAutoFillBackground(false);
    co_await openCorvaneModalSheet(sheet);
    // The check for a value comes first, as the range tests dereference it. The range tests then
    // keep at() within the list.
    if (!*chosen || **chosen < 0 || **chosen >= groups.size()) {
        co_return std::nullopt;
    }
    const std::optional<MobilePhotoReportGroup> group = groups.at(**chosen);
    co_return group;
}

// Runs from the loaded photos to the PDF. The arguments are taken by value because they are used
// again after awaits, when the caller's own lists may have changed.
QCoro::Task<void> showPhotoLogVisitPicker(QWidget* context, projects::Project project,
                                          QList<ProjectActionItem> reports,
                                          QList<MobilePhotoLogEntry> entries) {
    // The widget can be destroyed while the chooser or the PDF builder is awaited, so after an
    // await it is reached only through this guard.
    QPointer<QWidget> guard(context);
    if (entries.isEmpty()) {
        showCorvaneSnackBar(context, QStringLiteral("No photos have been logged yet."));
        co_return;
    }
    const QList<MobilePhotoReportGroup> groups = mobilePhotoLogPrintGroups(reports, entries);
    std::optional<MobilePhotoReportGroup> group;
    // With a single group there is nothing to choose, so the sheet is skipped and the PDF is built
    // directly.
    if (groups.size() == 1) {
        group = groups.first();
    } else {
        group = co_await chooseMobilePhotoLogGroup(context, groups);
    }
    // Stops quietly when the chooser was closed without a choice or when the widget behind it has
    // gone in the meantime.
    if (!group || !guard) {
        co_return;
    }
    try {
        const QList<MobilePhotoLogEntry> chosenEntries = group->entries;
        const std::optional<ProjectActionItem> report = group->report;
        co_await buildSharedMobilePhotoLogPdf(project, chosenEntries, report, true);
    } catch (const std::exception& error) {
        // An error from the PDF builder is shown only if there is still a widget to show it over.
        // C++ does not allow co_await inside a catch block, so the handler has to stay with a
        // plain call.
        if (guard) {
            showCorvaneSnackBar(guard, QString::fromUtf8(error.what()));
        }
    }
}

} // namespace corvane::mobile
