/*
 * Provides the frame around a list of records: a banner with a retry button on top, hidden at
 * first, and below it a holder for one content widget at a time. showContent() swaps that widget
 * and decides on each call whether the banner is seen.
 */
#include "features/mobile/presentation/widgets/mobile_retained_records.h"

#include "features/mobile/presentation/widgets/mobile_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::mobile {

MobileRetainedRecordsFrame::MobileRetainedRecordsFrame(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mobileRetainedRecords"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_banner = new QFrame(this);
    m_banner->setObjectName(QStringLiteral("mobileRetainedBanner"));
    // The background is tied to the banner's object name because QLabel is itself a QFrame; a
    // plain QFrame rule would give the text a box and rounded corners too.
    m_banner->setStyleSheet(QStringLiteral("QFrame#mobileRetainedBanner { background: #FEF3C7; border-radius: 14px; }"
                                           "QLabel { color: #78350F; font-weight: 700; }"
                                           "QPushButton { color: #92400E; font-weight: 900; border: none; background: transparent; "
                                           "padding: 6px 10px; }"));
    auto* row = new QHBoxLayout(m_banner);
    row->setContentsMargins(14, 8, 8, 8);
    m_bannerText = new QLabel(m_banner);
    m_bannerText->setWordWrap(true);
    row->addWidget(m_bannerText, 1);
    auto* retry = new QPushButton(QStringLiteral("Retry"), m_banner);
    retry->setObjectName(QStringLiteral("mobileRetainedRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    row->addWidget(retry);
    connect(retry, &QPushButton::clicked, this, [onRetry] {
        if (onRetry) {
            onRetry();
        }
    });
    m_banner->hide();
    layout->addWidget(m_banner);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("records-content"));
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content, 1);
}

// Takes over the new widget and disposes of the previous one, so each call needs a freshly built
// widget, not the one already on show. Null leaves the holder empty.
void MobileRetainedRecordsFrame::showContent(QWidget* content, bool withBanner) {
    if (withBanner) {
        // The wording is picked at the moment of the call and stays as it is until the next call
        // with a banner, even if the connection changes meanwhile.
        m_bannerText->setText(mobileBackendOutOfReach() ? QStringLiteral("You are offline. Showing saved records.")
                                                        : QStringLiteral("Showing saved records. The latest refresh failed."));
    }
    m_banner->setVisible(withBanner);
    // Hiding takes the old widget out of the layout at once, so the two never share the space.
    // Deletion waits for the event loop, because the call may come from a signal of something
    // inside that widget.
    if (m_shown) {
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = content;
    if (content) {
        content->setParent(m_content);
        m_content->layout()->addWidget(content);
        // setParent() hides a widget, so it has to be shown explicitly.
        content->show();
    }
}

} // namespace corvane::mobile
