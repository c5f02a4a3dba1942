/*
 * Resolves one photo reference to an image and paints it, as loading, loaded or broken. Inline
 * data is decoded in the constructor, while other references are checked as addresses before a
 * network request is made. m_image and m_broken carry the result to paintEvent, and each route
 * ends by emitting settled once.
 */
#include "core/input/photos/site_photo_image.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>

namespace corvane {

SitePhotoImage::SitePhotoImage(QString source, Fit fit, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_fit(fit) {
    setObjectName(QStringLiteral("sitePhotoImage"));
    setMinimumSize(24, 24);
    if (m_source.startsWith(QStringLiteral("data:image/"))) {
        const qsizetype comma = m_source.indexOf(u',');
        if (comma >= 0) {
            // Everything after the first comma is read as Base64. One invalid character fails the
            // whole decode, so damaged text gives the broken icon and not a partial picture.
            const auto decoded = QByteArray::fromBase64Encoding(m_source.mid(comma + 1).toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (decoded) {
                m_image.loadFromData(*decoded);
            }
        }
        if (m_image.isNull()) {
            m_broken = true;
        }
        // Posted to the event loop, because a signal emitted inside the constructor would come
        // before any caller could connect to it.
        QTimer::singleShot(0, this, &SitePhotoImage::settled);
        return;
    }
    const QUrl url(m_source, QUrl::StrictMode);
    // Photos travel only over https; a plain-http address would expose the site's photos.
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
        m_broken = true;
        QTimer::singleShot(0, this, &SitePhotoImage::settled);
        return;
    }
    m_network = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
            m_image.loadFromData(reply->readAll());
        }
        // A failed request leaves m_image null too, so this one check covers both network and
        // decoding failures.
        if (m_image.isNull()) {
            showBroken();
        }
        update();
        emit settled();
    });
}

SitePhotoImage::~SitePhotoImage() = default;

void SitePhotoImage::showBroken() {
    m_broken = true;
    m_image = QImage();
}

void SitePhotoImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        // A 400 × 300 image in a 100 × 100 widget becomes 100 × 75 for Contain, leaving bands
        // above and below, and 133 × 100 for Cover, where the sides run past the widget and are
        // clipped.
        const QSize fitted = m_image.size().scaled(size(), m_fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding
                                                                                : Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setClipRect(rect());
        painter.drawImage(target, m_image);
        return;
    }
    // No image and not broken means the download is still running, so nothing is drawn yet.
    if (!m_broken) {
        return;
    }
    // A picture frame with a torn corner.
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min({width(), height(), 32});
    const QRectF frame(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side * 0.8));
    painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 2));
    QPainterPath path;
    path.moveTo(frame.topLeft());
    path.lineTo(frame.topRight() - QPointF(side * 0.3, 0));
    path.lineTo(frame.center());
    path.lineTo(frame.topRight() + QPointF(0, side * 0.3));
    path.lineTo(frame.bottomRight());
    path.lineTo(frame.bottomLeft());
    path.closeSubpath();
    painter.drawPath(path);
}

} // namespace corvane
