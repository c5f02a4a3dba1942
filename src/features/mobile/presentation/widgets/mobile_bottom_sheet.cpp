/*
 * Lays out, places and paints the panel of a mobile sheet and runs the modal sheet that holds it.
 * While the sheet is open it asks placementIn() for the panel's rectangle, which rests on
 * naturalHeight(), whose numbers repeat the margins set in the constructor. An answer travels
 * through a dynamic property: finishMobileBottomSheet() sets it on the sheet and then accepts, and
 * the finished handler copies it to where the waiting coroutine reads it. applyLayout() keeps
 * m_wide, by which paintEvent() picks the outline.
 */
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"

#include "core/theme/corvane_theme.h"
#include "core/theme/site_app_palette.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::mobile {

namespace {

constexpr int kMaximumWidth = 780;
constexpr int kHeaderGap = 18;
// The name under which finishMobileBottomSheet() stores the answer and the finished handler looks
// it up; both have to use this constant.
constexpr const char* kResultProperty = "mobileBottomSheetResult";

QScrollArea* bareScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("mobileSheetScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selector names this one scroll area, so the widgets inside it do not take on the
    // transparent background.
    scroll->setStyleSheet(QStringLiteral("QScrollArea#mobileSheetScroll { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// Tries the widget's own height for the width, then its layout's, and last the size hint, which
// does not depend on the width. A null widget counts as 0.
int heightAt(const QWidget* widget, int width) {
    if (!widget) {
        return 0;
    }
    if (widget->hasHeightForWidth()) {
        return widget->heightForWidth(width);
    }
    if (widget->layout() && widget->layout()->hasHeightForWidth()) {
        return widget->layout()->totalHeightForWidth(width);
    }
    return widget->sizeHint().height();
}

} // namespace

MobileBottomSheetShell::MobileBottomSheetShell(QString icon, QColor accent, QString title, QWidget* body, QWidget* footer,
                                               QWidget* parent)
    : QFrame(parent), m_body(body), m_footer(footer) {
    setObjectName(QStringLiteral("mobileBottomSheetShell"));
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("mobileSheetHeader"));
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    headerRow->addWidget(new MobileIconBadge(icon, accent, m_header));
    m_title = new QLabel(title, m_header);
    m_title->setObjectName(QStringLiteral("mobileSheetTitle"));
    // Wrapping makes the header's height depend on its width, which is why naturalHeight()
    // measures the header instead of taking a constant.
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    headerRow->addWidget(m_title, 1);
    m_close = new QToolButton(m_header);
    m_close->setObjectName(QStringLiteral("mobileSheetClose"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setAutoRaise(true);
    m_close->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 20px; border: none; padding: 6px; }"));
    headerRow->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, &MobileBottomSheetShell::closeRequested);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll = bareScrollArea(this);
    // Whether a footer was given settles the form for the shell's whole life; applyLayout(),
    // naturalHeight() and placementIn() test the same pointer. The layouts below take body and
    // footer in as children, so the shell then owns them.
    if (m_footer) {
        auto* headerBox = new QWidget(this);
        auto* headerLayout = new QVBoxLayout(headerBox);
        // These margins and those of the other boxes are repeated as plain numbers in
        // naturalHeight(): 22 left and 22 right make its 44, and the top and bottom ones are
        // summed there. Change both places together.
        headerLayout->setContentsMargins(22, 20, 22, 12);
        headerLayout->addWidget(m_header);
        outer->addWidget(headerBox);
        auto* bodyBox = new QWidget;
        auto* bodyLayout = new QVBoxLayout(bodyBox);
        bodyLayout->setContentsMargins(22, 6, 22, 18);
        bodyLayout->addWidget(m_body);
        // Takes up the spare height, so a short body stays at the top of the viewport and is not
        // stretched.
        bodyLayout->addStretch(1);
        // Never squeezed below what its fields need (a photo added made the texts cut and the
        // Due box a bar): the scroll area scrolls instead.
        bodyBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        m_scroll->setWidget(bodyBox);
        // Has to follow setWidget(), which switches auto fill on for the widget it is given.
        bodyBox->setAutoFillBackground(false);
        outer->addWidget(m_scroll, 1);
        auto* footerBox = new QFrame(this);
        footerBox->setObjectName(QStringLiteral("mobileSheetFooter"));
        footerBox->setStyleSheet(
            QStringLiteral("QFrame#mobileSheetFooter { border: none; border-top: 1px solid rgba(255, 255, 255, 20); }"));
        auto* footerLayout = new QVBoxLayout(footerBox);
        footerLayout->setContentsMargins(22, 14, 22, 18);
        footerLayout->addWidget(m_footer);
        outer->addWidget(footerBox);
    } else {
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(22, 20, 22, 24);
        columnLayout->setSpacing(0);
        columnLayout->addWidget(m_header);
        columnLayout->addSpacing(kHeaderGap);
        columnLayout->addWidget(m_body);
        columnLayout->addStretch(1);
        // Not Minimum: that made the column's size hint, worked out at a narrower width where its
        // texts wrap more, its least height, and the sheet, placed for its real width, scrolled
        // though all of it fitted. Its texts wrap, so the scroll area still never gives it less
        // than it needs at its real width.
        column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_scroll->setWidget(column);
        column->setAutoFillBackground(false);
        outer->addWidget(m_scroll, 1);
    }
    // The sheet places the shell; the body's scroll area gives way when the place is short.
    setMinimumSize(1, 1);
    new MobileLayoutWatcher(this, [this] { applyLayout(); });
    // Called once directly so that title font and m_wide are set when the constructor returns,
    // without waiting for the watcher.
    applyLayout();
}

// Looks up the first badge in the header row by its type and puts a new one in the same place; a
// row without a badge is left as it is.
void MobileBottomSheetShell::setBadge(const QString& icon, const QColor& accent) {
    QLayout* row = m_header->layout();
    MobileIconBadge* old = nullptr;
    for (int index = 0; row && index < row->count() && !old; ++index) {
        old = qobject_cast<MobileIconBadge*>(row->itemAt(index)->widget());
    }
    if (!old) {
        return;
    }
    auto* badge = new MobileIconBadge(icon, accent, m_header);
    // replaceWidget() hands back the layout item that held the old badge, and the caller must
    // delete it. That frees only the item, not the badge.
    delete row->replaceWidget(old, badge);
    old->hide();
    // Detached at once, so the header no longer counts it among its children; the object itself is
    // freed when control is back in the event loop.
    old->setParent(nullptr);
    old->deleteLater();
}

void MobileBottomSheetShell::applyLayout() {
    m_wide = MobileTwoPaneLayout::isWideOf(this);
    QFont font = m_title->font();
    if (m_wide) {
        font.setPointSize(20);
        font.setWeight(QFont::Bold);
    } else {
        // The narrow title is 22 points above a fixed footer and 26 when it scrolls with the body.
        font.setPointSize(m_footer ? 22 : 26);
        font.setWeight(QFont::Black);
    }
    m_title->setFont(font);
    update();
}

// The height at which nothing has to scroll. Without a footer the fixed parts come to 20 + 18 + 24
// = 62, so a header of 52 and a body of 300 want 414. With one they come to 89, the last 1 being
// the footer's top border.
int MobileBottomSheetShell::naturalHeight(int width) const {
    const int inner = std::max(0, width - 44);
    if (m_footer) {
        return 20 + heightAt(m_header, inner) + 12 + 6 + heightAt(m_body, inner) + 18 + 14 +
               heightAt(m_footer, inner) + 18 + 1;
    }
    return 20 + heightAt(m_header, inner) + kHeaderGap + heightAt(m_body, inner) + 24;
}

// In a window of 1280 by 800 a panel wanting 900 gets 736 and stands at x 250, y 32. In one of 390
// by 844 without a footer, a panel wanting 414 takes the full width and stands at y 430, its foot
// on the window's.
QRect MobileBottomSheetShell::placementIn(const QSize& window) const {
    const int keyboard = 0;
    const int width = std::min(window.width(), kMaximumWidth);
    const int x = (window.width() - width) / 2;
    const int wanted = naturalHeight(width);
    // Both tests are needed: a window of 844 by 390 is broad enough, but its short side is under
    // 600, so it keeps the narrow form.
    const bool wide = window.width() >= 720 && std::min(window.width(), window.height()) >= 600;
    if (wide) {
        const int maximum = std::max(200, window.height() - keyboard - 64);
        // std::clamp needs its lower bound not above its upper one. That holds, since a wide
        // window is at least 600 high and the maximum therefore at least 536.
        const int height = std::clamp(wanted, std::min(200, window.height()), maximum);
        return {x, (window.height() - height) / 2, width, std::min(height, window.height())};
    }
    // The strip of the window left free above a full-height panel, 12 with a footer and 34
    // without.
    const int top = m_footer ? 12 : 34;
    const int available = std::max(0, window.height() - keyboard - top);
    const int height = std::min(wanted, available);
    return {x, window.height() - keyboard - height, width, height};
}

void MobileBottomSheetShell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(site_app_palette::page());
    const QRectF box = rect();
    if (m_wide) {
        painter.drawRoundedRect(box, 20, 20);
        return;
    }
    QPainterPath path;
    const double radius = 30;
    path.moveTo(box.left(), box.bottom() + 1);
    path.lineTo(box.left(), box.top() + radius);
    // Angles run counter-clockwise from three o'clock, so 180 with a sweep of -90 goes clockwise
    // from the left edge to the top. The bottom corners stay square because the narrow panel ends
    // at the window's foot.
    path.arcTo(QRectF(box.left(), box.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(box.right() + 1 - radius, box.top());
    path.arcTo(QRectF(box.right() + 1 - 2 * radius, box.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(box.right() + 1, box.bottom() + 1);
    path.closeSubpath();
    painter.drawPath(path);
}

QCoro::Task<std::optional<QVariant>> showMobileBottomSheet(QWidget* context,
                                                           std::function<MobileBottomSheetShell*()> build,
                                                           MobileBottomSheetOptions options) {
    // Called once, before the sheet exists, and it must return a shell, which is used below
    // without a null test.
    MobileBottomSheetShell* shell = build();
    // The placement callback may run after the shell is gone; the QPointer is then null and the
    // whole window is given as the place.
    auto placedShell = std::make_shared<QPointer<MobileBottomSheetShell>>(shell);
    CorvaneModalSheetOptions sheetOptions;
    sheetOptions.heightShare = 1.0;
    sheetOptions.transparentBarrier = options.transparentBarrier;
    sheetOptions.placement = [placedShell](QSize window) {
        return *placedShell ? (*placedShell)->placementIn(window) : QRect(QPoint(0, 0), window);
    };
    auto* sheet = new CorvaneModalSheet(context, sheetOptions);
    sheet->setObjectName(QStringLiteral("mobileBottomSheet"));
    // The shell draws the site app's dark page whatever the theme of the page it opens over: its
    // texts take the dark theme's light colours with it.
    sheet->setPalette(CorvaneTheme::dark().palette);
    CorvaneTheme::apply(sheet, CorvaneTheme::dark());
    sheet->setContent(shell);
    // The shell draws its own rounded panel; nothing may fill the corners behind it.
    shell->setAutoFillBackground(false);
    QPointer<CorvaneModalSheet> guard(sheet);
    // reject() finishes with a code other than Accepted, so the answer stays empty.
    QObject::connect(shell, &MobileBottomSheetShell::closeRequested, sheet, &QDialog::reject);
    // The sheet keeps its result until it is deleted after the wait.
    auto result = std::make_shared<std::optional<QVariant>>();
    QObject::connect(sheet, &QDialog::finished, sheet, [result, guard](int code) {
        // Only an accepted sheet fills the optional. Accepted without the property set, it holds
        // an invalid QVariant, which is still not the same as no answer.
        if (guard && code == QDialog::Accepted) {
            *result = guard->property(kResultProperty);
        }
    });
    co_await openCorvaneModalSheet(sheet);
    std::optional<QVariant> answer = *result;
    co_return answer;
}

// Climbs the parents from `inside` and closes the nearest sheet only, so a sheet opened from
// another one leaves the outer one open. With null, or outside any sheet, nothing happens.
void finishMobileBottomSheet(QWidget* inside, QVariant result) {
    for (QWidget* widget = inside; widget; widget = widget->parentWidget()) {
        if (auto* sheet = qobject_cast<CorvaneModalSheet*>(widget)) {
            // Must come before accept(), which emits finished(), where the property is read.
            sheet->setProperty(kResultProperty, result);
            sheet->accept();
            return;
        }
    }
}

} // namespace corvane::mobile
