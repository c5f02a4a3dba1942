#include "shared/widgets/corvane_logo.h"

#include "core/theme/portal_theme.h"
#include "shared/widgets/progress_ring.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QVBoxLayout>

#include <future>
#include <map>
#include <utility>
#include <vector>

static void initialiseWidgetImages() {
    Q_INIT_RESOURCE(images);
}

static void registerWidgetImages() {
    static const bool registered = (initialiseWidgetImages(), true);
    Q_UNUSED(registered);
}

namespace corvane {

namespace {

// Read as the PNG it is: no image format plugin is asked to recognise it. In the premultiplied
// form a pixmap of it would take, so that scaling gives the same pixels as a pixmap would.
QImage decodedLogo(bool onLight) {
    QImageReader reader(CorvaneLogo::assetPath(onLight), "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage scaledLogo(const QImage& decoded, int width) {
    return decoded.scaledToWidth(width, Qt::SmoothTransformation);
}

using LogoKey = std::pair<int, bool>;

// Logos being made on a worker thread, by width and ink; only the main thread reads or changes it.
std::map<LogoKey, std::shared_future<QImage>>& preparedLogos() {
    static std::map<LogoKey, std::shared_future<QImage>> prepared;
    return prepared;
}

// Decoded once per ink and scaled once per width: the signed-out pages show the same logos
// several times. Kept as images, which may outlive the application object.
QHash<LogoKey, QImage>& scaledLogos() {
    static QHash<LogoKey, QImage> scaled;
    return scaled;
}

QPixmap logoPixmap(int width, bool onLight) {
    static QHash<bool, QImage> decoded;
    QHash<LogoKey, QImage>& scaled = scaledLogos();
    const LogoKey key(width, onLight);
    auto found = scaled.constFind(key);
    if (found == scaled.cend()) {
        auto& prepared = preparedLogos();
        if (const auto pending = prepared.find(key); pending != prepared.end()) {
            found = scaled.insert(key, pending->second.get());
            prepared.erase(pending);
        } else {
            auto image = decoded.constFind(onLight);
            if (image == decoded.cend()) {
                image = decoded.insert(onLight, decodedLogo(onLight));
            }
            found = scaled.insert(key, scaledLogo(*image, width));
        }
    }
    return QPixmap::fromImage(*found);
}

} // namespace

QString CorvaneLogo::assetPath(bool onLight) {
    // Callers open the path themselves (documents read its bytes).
    registerWidgetImages();
    return onLight ? QStringLiteral(":/assets/images/corvane_dark.png") : QStringLiteral(":/assets/images/corvane_transparent.png");
}

void CorvaneLogo::prepare(std::initializer_list<int> widths, bool onLight) {
    std::vector<int> wanted;
    for (const int width : widths) {
        const LogoKey key(width, onLight);
        if (!scaledLogos().contains(key) && !preparedLogos().contains(key)) {
            wanted.push_back(width);
        }
    }
    if (wanted.empty()) {
        return;
    }
    registerWidgetImages();
    // One decode for all the widths; each width's logo is ready when all of them are.
    const std::shared_future<std::vector<QImage>> images = std::async(std::launch::async, [onLight, wanted] {
        const QImage decoded = decodedLogo(onLight);
        std::vector<QImage> result;
        for (const int width : wanted) {
            result.push_back(scaledLogo(decoded, width));
        }
        return result;
    }).share();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        preparedLogos()[LogoKey(wanted[i], onLight)] = std::async(std::launch::deferred, [images, i] { return images.get()[i]; }).share();
    }
}

CorvaneLogo::CorvaneLogo(int width, bool onLight, QWidget* parent) : QLabel(parent), m_onLight(onLight) {
    registerWidgetImages();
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
    layout->addWidget(m_title);
    if (!detail.trimmed().isEmpty()) {
        m_detail = new QLabel(detail, this);
        m_detail->setObjectName(QStringLiteral("loadingDetail"));
        m_detail->setAlignment(Qt::AlignCenter);
        m_detail->setWordWrap(true);
        layout->addWidget(m_detail);
    }
    takeInksFromTheme();
}

void CorvaneLoadingState::showEvent(QShowEvent* event) {
    takeInksFromTheme();
    QWidget::showEvent(event);
}

void CorvaneLoadingState::takeInksFromTheme() {
    const QString title = QStringLiteral("font-size: 16px; font-weight: 800; color: %1;").arg(PortalTheme::titleText(this).name());
    if (m_title->styleSheet() != title) {
        m_title->setStyleSheet(title);
    }
    if (m_detail) {
        QColor dim = PortalTheme::bodyText(this);
        dim.setAlphaF(0.7);
        const QString detail = QStringLiteral("font-size: 13px; color: %1;").arg(dim.name(QColor::HexArgb));
        if (m_detail->styleSheet() != detail) {
            m_detail->setStyleSheet(detail);
        }
    }
}

} // namespace corvane
