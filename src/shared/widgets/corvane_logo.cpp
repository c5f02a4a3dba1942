#include "shared/widgets/corvane_logo.h"

#include "core/theme/portal_theme.h"
#include "shared/widgets/progress_ring.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QVBoxLayout>

static void initialiseWidgetImages() {
    Q_INIT_RESOURCE(images);
}

namespace corvane {

namespace {

// Read as the PNG it is: no image format plugin is asked to recognise it.
QPixmap decodedLogo(bool onLight) {
    QImageReader reader(CorvaneLogo::assetPath(onLight), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Decoded once per ink and scaled once per width: the signed-out pages show the same logos
// several times. Kept as images, which may outlive the application object.
QPixmap logoPixmap(int width, bool onLight) {
    static QHash<bool, QImage> decoded;
    static QHash<std::pair<int, bool>, QImage> scaled;
    const std::pair key(width, onLight);
    auto found = scaled.constFind(key);
    if (found == scaled.cend()) {
        auto image = decoded.constFind(onLight);
        if (image == decoded.cend()) {
            image = decoded.insert(onLight, decodedLogo(onLight).toImage());
        }
        found = scaled.insert(key, QPixmap::fromImage(*image).scaledToWidth(width, Qt::SmoothTransformation).toImage());
    }
    return QPixmap::fromImage(*found);
}

} // namespace

QString CorvaneLogo::assetPath(bool onLight) {
    return onLight ? QStringLiteral(":/assets/images/corvane_dark.png") : QStringLiteral(":/assets/images/corvane_transparent.png");
}

CorvaneLogo::CorvaneLogo(int width, bool onLight, QWidget* parent) : QLabel(parent), m_onLight(onLight) {
    static const bool loaded = (initialiseWidgetImages(), true);
    Q_UNUSED(loaded);
    setObjectName(QStringLiteral("corvaneLogo"));
    setAccessibleName(QStringLiteral("Corvane"));
    setPixmap(logoPixmap(width, onLight));
    setFixedWidth(width);
}

CorvaneLoadingState::CorvaneLoadingState(QString title, QString detail, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("corvaneLoadingState"));
    setMaximumWidth(420);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(14);
    auto* ring = new ProgressRing(QColor(0x6C, 0x63, 0xFF), this);
    layout->addWidget(ring, 0, Qt::AlignHCenter);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("loadingTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 800; color: %1;").arg(PortalTheme::titleText(parent).name()));
    layout->addWidget(m_title);
    if (!detail.trimmed().isEmpty()) {
        m_detail = new QLabel(detail, this);
        m_detail->setObjectName(QStringLiteral("loadingDetail"));
        m_detail->setAlignment(Qt::AlignCenter);
        m_detail->setWordWrap(true);
        QColor dim = PortalTheme::bodyText(parent);
        dim.setAlphaF(0.7);
        m_detail->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(dim.name(QColor::HexArgb)));
        layout->addWidget(m_detail);
    }
}

} // namespace corvane
