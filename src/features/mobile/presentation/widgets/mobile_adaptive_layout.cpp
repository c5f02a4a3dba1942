/*
 * Answers how wide, how big and how padded a view is by walking up its parents to the nearest
 * content pane, or else to the window. The two-pane layout is the source of those answers: each
 * relayout sizes the pane, then sets its wide flag from the enclosing window. Page padding,
 * compact test and layout class derive from size and flag. The watcher listens to the widget the
 * walk ends at and reports only when a derived value differs from the last one seen.
 */
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"

#include "core/theme/site_app_palette.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

namespace {

// Both limits are shared by relayout and isWideOf, so a view inside a pane and one directly in a
// window are judged alike.
constexpr int kPaneFromWidth = 720;
constexpr int kWideShortestSide = 600;

// The walk includes the context itself and ends at the first window, so a dialog parented to a
// view in a pane measures itself, not that pane.
const MobileWorkspaceSize* nearestWorkspace(const QWidget* context) {
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (auto* workspace = qobject_cast<const MobileWorkspaceSize*>(widget)) {
            return workspace;
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return nullptr;
}

// Must follow the same path as nearestWorkspace: the watcher has to listen to the very widget
// whose size mobileWindowSize returns.
QWidget* mediaWidget(QWidget* context) {
    for (QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (auto* workspace = qobject_cast<MobileWorkspaceSize*>(widget)) {
            return workspace;
        }
        if (widget->isWindow()) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

MobileWorkspaceSize::MobileWorkspaceSize(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mobileWorkspaceSize"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void MobileWorkspaceSize::setWide(bool wide) {
    if (wide == m_wide) {
        return;
    }
    // Stored before the signal, since slots read isWide() back.
    m_wide = wide;
    emit wideChanged(wide);
}

MobileTwoPaneLayout::MobileTwoPaneLayout(double navigationWidth, QWidget* navigation, QWidget* content, QWidget* parent)
    : QWidget(parent), m_navigationWidth(navigationWidth), m_navigation(navigation), m_content(nullptr) {
    setObjectName(QStringLiteral("mobileTwoPaneLayout"));
    m_navigation->setParent(this);
    // The pane must exist before setContent and relayout, which both use it.
    m_workspace = new MobileWorkspaceSize(this);
    setContent(content);
    relayout();
}

void MobileTwoPaneLayout::setNavigationWidth(double width) {
    m_navigationWidth = width;
    relayout();
}

void MobileTwoPaneLayout::setContent(QWidget* content) {
    if (m_content) {
        // Deletion waits for the event loop, so the old content may itself trigger the swap;
        // hiding takes it off screen until then.
        m_content->deleteLater();
        m_content->hide();
    }
    m_content = content;
    if (content) {
        m_workspace->layout()->addWidget(content);
    }
}

bool MobileTwoPaneLayout::isWideOf(const QWidget* context) {
    if (const MobileWorkspaceSize* workspace = nearestWorkspace(context)) {
        return workspace->isWide();
    }
    const QSize window = mobileWindowSize(context);
    return window.width() >= kPaneFromWidth && std::min(window.width(), window.height()) >= kWideShortestSide;
}

void MobileTwoPaneLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool MobileTwoPaneLayout::event(QEvent* event) {
    // The enclosing window's shortest side may change while this view keeps its size.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        relayout();
    }
    return QWidget::event(event);
}

void MobileTwoPaneLayout::paintEvent(QPaintEvent*) {
    if (!m_paneShown) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(QRectF(m_navigationWidth, 0, 1, height()), site_app_palette::separator());
}

// With a 320 navigation in a 1000 x 700 window, the content pane starts at 321 and is 679 wide,
// with the wide flag set. At 1000 x 500 the navigation still shows but the flag is off.
void MobileTwoPaneLayout::relayout() {
    m_paneShown = width() >= kPaneFromWidth;
    const int pane = m_paneShown ? int(std::lround(m_navigationWidth)) : 0;
    const int separator = m_paneShown ? 1 : 0;
    m_navigation->setVisible(m_paneShown);
    m_navigation->setGeometry(0, 0, pane, height());
    const QSize window = parentWidget() ? mobileWindowSize(parentWidget()) : size();
    const bool wide = m_paneShown && std::min(window.width(), window.height()) >= kWideShortestSide;
    m_workspace->setGeometry(pane + separator, 0, std::max(0, width() - pane - separator), height());
    // Set after the geometry, so wideChanged handlers measure the new pane size.
    m_workspace->setWide(wide);
    update();
}

QSize mobileWindowSize(const QWidget* context) {
    if (!context) {
        // The invalid size has width -1, so a null context counts as compact and not wide.
        return {};
    }
    if (const MobileWorkspaceSize* workspace = nearestWorkspace(context)) {
        return workspace->size();
    }
    return context->window()->size();
}

QMargins mobilePagePaddingFor(bool wide, int width) {
    if (wide) {
        return {24, 20, 24, 32};
    }
    if (width >= 700) {
        return {28, 26, 28, 42};
    }
    if (width > 430) {
        return {20, 18, 20, 34};
    }
    return {12, 10, 12, 22};
}

QMargins mobilePagePadding(const QWidget* context) {
    return mobilePagePaddingFor(MobileTwoPaneLayout::isWideOf(context), mobileWindowSize(context).width());
}

bool isCompactPhone(const QWidget* context) { return mobileWindowSize(context).width() <= 430; }

int mobilePhotoColumns(double width) {
    // Written as a negation so that NaN also gives one column. From there 320 gives 2, 500 gives
    // 3, and 640 or more gives 4.
    if (!(width >= 320)) {
        return 1;
    }
    return int(std::clamp(std::floor(width / 160.0), 2.0, 4.0));
}

MobileLayoutClass mobileLayoutClassOf(const QWidget* context) {
    // Wide is tested first because a wide pane can be narrow: a 720 x 600 window with a 320
    // navigation leaves 399, which would otherwise count as compact.
    if (MobileTwoPaneLayout::isWideOf(context)) {
        return MobileLayoutClass::Wide;
    }
    return isCompactPhone(context) ? MobileLayoutClass::Compact : MobileLayoutClass::Regular;
}

MobileLayoutWatcher::MobileLayoutWatcher(QWidget* target, std::function<void()> changed)
    : QObject(target), m_target(target), m_changed(std::move(changed)) {
    target->installEventFilter(this);
    attach();
}

void MobileLayoutWatcher::attach() {
    QWidget* media = mediaWidget(m_target);
    if (media == m_media) {
        return;
    }
    if (m_media) {
        m_media->removeEventFilter(this);
        if (auto* old = qobject_cast<MobileWorkspaceSize*>(m_media.data())) {
            disconnect(old, nullptr, this, nullptr);
        }
    }
    m_media = media;
    if (media && media != m_target) {
        media->installEventFilter(this);
    }
    if (auto* workspace = qobject_cast<MobileWorkspaceSize*>(media)) {
        // A resize of the pane arrives before its new flag is set, so the signal is needed to pick
        // up the final state.
        connect(workspace, &MobileWorkspaceSize::wideChanged, this, [this] { recheck(); });
    }
}

bool MobileLayoutWatcher::eventFilter(QObject* watched, QEvent* event) {
    // The media answering for the target changes when the target or the widget that answered so
    // far (an unparented container, later put into a content pane) gets a new parent.
    if ((watched == m_target || watched == m_media) && event->type() == QEvent::ParentChange) {
        recheck();
    } else if (watched == m_target && event->type() == QEvent::Show) {
        recheck(!m_known);
    } else if (event->type() == QEvent::Resize && (watched == m_media || watched == m_target)) {
        recheck();
    }
    return QObject::eventFilter(watched, event);
}

void MobileLayoutWatcher::recheck(bool force) {
    attach();
    const bool wide = MobileTwoPaneLayout::isWideOf(m_target);
    const bool compact = isCompactPhone(m_target);
    const QMargins padding = mobilePagePadding(m_target);
    if (!force && m_known && wide == m_wide && compact == m_compact && padding == m_padding) {
        return;
    }
    // The new state is stored before the callback runs, so a resize caused by the callback is
    // compared with current values and does not report the same state again.
    m_known = true;
    m_wide = wide;
    m_compact = compact;
    m_padding = padding;
    if (m_changed) {
        m_changed();
    }
}

} // namespace corvane::mobile
