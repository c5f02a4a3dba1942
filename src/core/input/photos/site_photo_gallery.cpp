/*
 * Builds a full-screen dialog that shows one photo per page and suspends the calling coroutine
 * until the dialog finishes. Each page keeps its own scale and pan and reports only changes
 * between zoomed and not zoomed; the dialog stores that in one flag, which holds back arrow-key
 * paging. Leaving a page resets it first, so the flag describes the page in view. The entry
 * coroutine creates the dialog, opens it, waits and then schedules its deletion.
 */
#include "core/input/photos/site_photo_gallery.h"

#include "core/input/photos/site_photo_image.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace corvane {
namespace {

constexpr double kMaximumScale = 6.0;
// A scale at or below this counts as not zoomed, so a tiny remainder after zooming out neither
// leaves a pan behind nor blocks paging.
constexpr double kZoomedAbove = 1.01;

// One page: the whole photo centred, zoomed with the wheel from 1 to 6 times and dragged while
// zoomed.
class ZoomPage : public QWidget {
public:
    ZoomPage(const QString& source, std::function<void(bool)> zoomChanged, QWidget* parent)
        : QWidget(parent), m_image(new SitePhotoImage(source, SitePhotoImage::Fit::Contain, this)),
          m_zoomChanged(std::move(zoomChanged)) {}

    void resetZoom() {
        m_scale = 1.0;
        m_pan = {};
        place();
    }
    double scale() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

    void wheelEvent(QWheelEvent* event) override {
        const double steps = event->angleDelta().y() / 120.0;
        // One wheel notch is 120 units and multiplies the scale by 1.25: 1, 1.25, 1.5625 and so
        // on, with the ninth notch cut from about 7.45 to 6. Because it multiplies, a notch in and
        // a notch out cancel, except where the clamp cuts in.
        m_scale = std::clamp(m_scale * std::pow(1.25, steps), 1.0, kMaximumScale);
        if (m_scale <= kZoomedAbove) {
            m_pan = {};
        }
        place();
        event->accept();
    }

    void mousePressEvent(QMouseEvent* event) override { m_dragFrom = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_scale > kZoomedAbove) {
            // Moves arrive only while a button is held, as mouse tracking is not turned on. Each
            // event adds just the step since the last one, so m_dragFrom has to follow the
            // pointer. place() cuts off any excess pan, so dragging back from an edge responds at
            // once.
            m_pan += event->position().toPoint() - m_dragFrom;
            m_dragFrom = event->position().toPoint();
            place();
        }
    }

private:
    // Sizes the image widget to m_scale times the page and keeps it covering the page. On a page
    // 800 wide at scale 1.25 the image is 1000 wide, limit.x() is 100, and the left edge may lie
    // from -200 to 0. The scale is never below 1, so limit is not negative and the clamps are
    // valid; at scale 1 it is zero, which centres the photo.
    void place() {
        const QSize scaled(qRound(width() * m_scale), qRound(height() * m_scale));
        const QPoint limit((scaled.width() - width()) / 2, (scaled.height() - height()) / 2);
        m_pan.setX(std::clamp(m_pan.x(), -limit.x(), limit.x()));
        m_pan.setY(std::clamp(m_pan.y(), -limit.y(), limit.y()));
        m_image->setGeometry(QRect(QPoint(-limit.x() + m_pan.x(), -limit.y() + m_pan.y()), scaled));
        const bool zoomed = m_scale > kZoomedAbove;
        if (zoomed != m_zoomed) {
            m_zoomed = zoomed;
            m_zoomChanged(zoomed);
        }
    }

    SitePhotoImage* m_image;
    std::function<void(bool)> m_zoomChanged;
    double m_scale = 1.0;
    QPoint m_pan;
    QPoint m_dragFrom;
    bool m_zoomed = false;
};

class SitePhotoGallery : public QDialog {
public:
    SitePhotoGallery(const QStringList& photos, int initialIndex, QString title, QWidget* parent)
        : QDialog(parent), m_title(std::move(title)), m_count(int(photos.size())) {
        setObjectName(QStringLiteral("sitePhotoGallery"));
        setWindowTitle(m_title);
        setStyleSheet(QStringLiteral("QDialog#sitePhotoGallery { background-color: #0B0B0C; }"
                                     "QDialog#sitePhotoGallery QLabel { color: #FFFFFF; }"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);

        auto* header = new QHBoxLayout;
        header->setContentsMargins(16, 12, 16, 0);
        m_heading = new QLabel(this);
        m_heading->setObjectName(QStringLiteral("galleryHeading"));
        m_heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("closePhotosButton"));
        close->setText(QStringLiteral("✕"));
        close->setToolTip(QStringLiteral("Close photos"));
        connect(close, &QToolButton::clicked, this, &QDialog::accept);
        header->addWidget(m_heading, 1);
        header->addWidget(close);
        layout->addLayout(header);
        auto* hint = new QLabel(QStringLiteral("Swipe for more photos. Pinch to zoom."), this);
        hint->setObjectName(QStringLiteral("galleryHint"));
        hint->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(hint);

        m_pages = new QStackedWidget(this);
        for (const auto& photo : photos) {
            // Every page is built up front, so all https photos begin loading when the gallery is
            // created, not when they are paged to.
            m_pages->addWidget(new ZoomPage(photo, [this](bool zoomed) { m_zoomed = zoomed; }, m_pages));
        }
        layout->addWidget(m_pages, 1);

        if (m_count > 1) {
            auto* footer = new QHBoxLayout;
            footer->setContentsMargins(16, 0, 16, 12);
            m_previous = new QToolButton(this);
            m_previous->setObjectName(QStringLiteral("previousPhotoButton"));
            m_previous->setText(QStringLiteral("‹"));
            m_previous->setToolTip(QStringLiteral("Previous photo"));
            m_position = new QLabel(this);
            m_position->setObjectName(QStringLiteral("galleryPosition"));
            m_position->setAlignment(Qt::AlignCenter);
            m_next = new QToolButton(this);
            m_next->setObjectName(QStringLiteral("nextPhotoButton"));
            m_next->setText(QStringLiteral("›"));
            m_next->setToolTip(QStringLiteral("Next photo"));
            connect(m_previous, &QToolButton::clicked, this, [this] { change(m_index - 1); });
            connect(m_next, &QToolButton::clicked, this, [this] { change(m_index + 1); });
            footer->addWidget(m_previous);
            footer->addWidget(m_position, 1);
            footer->addWidget(m_next);
            layout->addLayout(footer);
        }
        // The clamp needs m_count to be at least 1, so photos must not be empty;
        // showSitePhotoGallery returns before building the gallery in that case.
        m_index = std::clamp(initialIndex, 0, m_count - 1);
        m_pages->setCurrentIndex(m_index);
        refresh();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Paging is held while a photo is zoomed, so arrow keys and drags pan it instead.
        if (!m_zoomed && event->key() == Qt::Key_Left) {
            change(m_index - 1);
        } else if (!m_zoomed && event->key() == Qt::Key_Right) {
            change(m_index + 1);
        } else {
            // Escape is handled by QDialog here: it rejects the dialog, which emits finished just
            // as the close button does.
            QDialog::keyPressEvent(event);
        }
    }

private:
    void change(int index) {
        if (index < 0 || index >= m_count || index == m_index) {
            return;
        }
        // The outgoing page is reset while m_index still points to it, so it shows the whole photo
        // when revisited. The previous and next buttons come here even while a photo is zoomed.
        static_cast<ZoomPage*>(m_pages->widget(m_index))->resetZoom();
        m_index = index;
        m_zoomed = false;
        m_pages->setCurrentIndex(index);
        refresh();
    }

    void refresh() {
        const QString n = QString::number(m_index + 1);
        const QString count = QString::number(m_count);
        m_heading->setText(m_title + u' ' + n + QStringLiteral(" of ") + count);
        // The footer is built only for more than one photo; with a single one these pointers stay
        // null.
        if (m_position) {
            m_position->setText(n + QStringLiteral(" / ") + count);
            m_previous->setEnabled(m_index > 0);
            m_next->setEnabled(m_index < m_count - 1);
        }
    }

    QString m_title;
    int m_count;
    int m_index = 0;
    bool m_zoomed = false;
    QLabel* m_heading = nullptr;
    QStackedWidget* m_pages = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QLabel* m_position = nullptr;
};

} // namespace

QCoro::Task<void> showSitePhotoGallery(QWidget* context, QStringList photos, int initialIndex, QString title) {
    if (photos.isEmpty() || !context) {
        co_return;
    }
    QWidget* window = context->window();
    QPointer<SitePhotoGallery> gallery(new SitePhotoGallery(photos, initialIndex, std::move(title), window));
    gallery->setGeometry(window->geometry());
    gallery->setWindowState(gallery->windowState() | Qt::WindowFullScreen);
    // open() returns at once, unlike exec(), so the waiting is done by the await below without a
    // nested event loop.
    gallery->open();
    // Deleted here, not on close: a gallery deleted before this resumes would never resume it.
    co_await qCoro(gallery.data(), &QDialog::finished);
    if (gallery) {
        gallery->deleteLater();
    }
}

} // namespace corvane
