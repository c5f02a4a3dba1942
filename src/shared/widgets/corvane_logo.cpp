#include "shared/widgets/corvane_logo.h"

#include "core/theme/portal_theme.h"
#include "shared/widgets/progress_ring.h"

#include <QPixmap>
#include <QVBoxLayout>

static void initialiseWidgetImages() {
    Q_INIT_RESOURCE(images);
}

namespace corvane {

QString CorvaneLogo::assetPath(bool onLight) {
    return onLight ? QStringLiteral(":/assets/images/corvane_dark.png") : QStringLiteral(":/assets/images/corvane_transparent.png");
}

CorvaneLogo::CorvaneLogo(int width, bool onLight, QWidget* parent) : QLabel(parent), m_onLight(onLight) {
    static const bool loaded = (initialiseWidgetImages(), true);
    Q_UNUSED(loaded);
    setObjectName(QStringLiteral("corvaneLogo"));
    setAccessibleName(QStringLiteral("Corvane"));
    const QPixmap image(assetPath(onLight));
    setPixmap(image.scaledToWidth(width, Qt::SmoothTransformation));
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
