/*
 * Wraps a style's standard icon in an icon engine that postpones QStyle::standardIcon until
 * something paints, measures or asks for a pixmap. deferredStandardIcon stores just the style, the
 * icon's identifier and the direction; the drawing and size overrides go through icon(), which
 * looks the icon up once and keeps it.
 */
#include "core/theme/deferred_style_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <memory>

namespace corvane {

namespace {

class DeferredStyleIconEngine : public QIconEngine {
public:
    DeferredStyleIconEngine(const QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(const_cast<QStyle*>(style)), m_which(which), m_direction(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return icon().pixmap(size, mode, state); }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return icon().actualSize(size, mode, state); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
    // Known without reading it: the styles have an image for every standard icon.
    bool isNull() override { return m_loaded ? m_loaded->isNull() : false; }
    QString key() const override { return QStringLiteral("corvane.deferredStyleIcon"); }
    // A copy made after loading shares the loaded icon; one made earlier does its own lookup on
    // first use.
    QIconEngine* clone() const override {
        auto* copy = new DeferredStyleIconEngine(m_style, m_which, m_direction);
        copy->m_loaded = m_loaded;
        return copy;
    }

private:
    const QIcon& icon() {
        if (!m_loaded) {
            QStyleOption option;
            option.direction = m_direction;
            // If the style has been destroyed by now, an empty QIcon is stored: the lookup is not
            // repeated, and isNull() changes from false to true.
            m_loaded = std::make_shared<QIcon>(m_style ? m_style->standardIcon(m_which, &option) : QIcon());
        }
        return *m_loaded;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    std::shared_ptr<QIcon> m_loaded;
};

} // namespace

QIcon deferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction) {
    // The QIcon takes ownership of the engine.
    return QIcon(new DeferredStyleIconEngine(style, which, direction));
}

} // namespace corvane
