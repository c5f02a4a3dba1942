/*
 * Lets the user mark one point on a drawing and hands it back as fractions of the image, from 0 to
 * 1 in each direction. The sheet body starts with a spinner, has the plan prepared on a worker,
 * then swaps in the plan area or a broken-image label. A press on the area stores the point, moves
 * the pin and signals the sheet, which keeps its own copy for the button to send. That button
 * closes the sheet with the point, which the waiting coroutine returns to its caller.
 */
#include "features/mobile/presentation/drawings/mobile_snag_location_sheet.h"

#include "core/async/run_on_worker.h"
#include "features/mobile/domain/mobile_plan_snapshot.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::mobile {
namespace {

// An upper limit only: an image 4000 wide is scaled down to 1600, one 900 wide keeps its size.
constexpr int kPlanDecodeWidth = 1600;

std::function<void()>& locationPlanThreadHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

SnagMarker::SnagMarker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("snagMarker"));
    setFixedSize(28, 28);
    // Presses on the pin fall through to the plan area, so the point can be moved even by pressing
    // where the pin already is.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SnagMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0xFF, 0x4B, 0x55));
    // The pen is 2 wide and centred on the ellipse's edge, so the border just reaches the edges of
    // the 28 pixel widget without being cut.
    painter.drawEllipse(QRectF(1, 1, 26, 26));
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("1"));
}

// A ratio of zero or less becomes 1.6, which keeps the division in heightForWidth valid. The first
// height assumes a width of 360; resizeEvent corrects it for the real width.
MobileSnagPlanArea::MobileSnagPlanArea(QImage plan, double ratio, std::optional<QPointF> location, QWidget* parent)
    : QWidget(parent), m_plan(std::move(plan)), m_ratio(ratio > 0 ? ratio : 1.6), m_location(location),
      m_marker(new SnagMarker(this)) {
    setObjectName(QStringLiteral("mobileSnagPlanArea"));
    setCursor(Qt::CrossCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFixedHeight(heightForWidth(360));
    placeMarker();
}

int MobileSnagPlanArea::heightForWidth(int width) const {
    // The ratio is width over height: 360 at 1.6 gives 225, while 360 at 2.0 gives 180 and is
    // raised to 220.
    return std::clamp(int(std::lround(width / m_ratio)), 220, 560);
}

void MobileSnagPlanArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched to the area exactly, so fractions of the area are fractions of the image.
    painter.drawImage(rect(), m_plan);
}

void MobileSnagPlanArea::mousePressEvent(QMouseEvent* event) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    const QPointF at = event->position();
    // A press at x 90 in an area 360 wide is stored as 0.25. The pin is moved and the point stored
    // before the signal, because the sheet reads location() in its handler.
    m_location = QPointF(std::clamp(at.x() / width(), 0.0, 1.0), std::clamp(at.y() / height(), 0.0, 1.0));
    placeMarker();
    emit locationChanged();
}

void MobileSnagPlanArea::resizeEvent(QResizeEvent*) {
    // The sheet lays out by width only: the area's height follows its width here.
    const int wanted = heightForWidth(width());
    // Setting the height can bring another resize event; this test ends the chain once the height
    // fits the width.
    if (height() != wanted || minimumHeight() != wanted) {
        setFixedHeight(wanted);
    }
    placeMarker();
}

void MobileSnagPlanArea::placeMarker() {
    m_marker->setVisible(m_location.has_value());
    if (m_location) {
        // 14 is half the pin's size, so its centre lands on the point: 0.25 of 360 is 90, and the
        // pin's left edge goes to 76.
        m_marker->move(int(std::lround(m_location->x() * width())) - 14, int(std::lround(m_location->y() * height())) - 14);
        m_marker->raise();
    }
}

MobileSnagLocationSheet::MobileSnagLocationSheet(MobileSnagDrawing drawing, std::optional<QPointF> location,
                                                 QWidget* parent)
    : QWidget(parent), m_location(location), m_slot(new QWidget(this)), m_use(new QPushButton(QStringLiteral("Use location"), this)) {
    setObjectName(QStringLiteral("mobileSnagLocationSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* slotLayout = new QVBoxLayout(m_slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new QProgressBar(m_slot);
    spinner->setObjectName(QStringLiteral("mobileLocationPlanLoading"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 6);
    slotLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_slot->setMinimumHeight(120);
    column->addWidget(m_slot);
    m_use->setObjectName(QStringLiteral("mobileUseLocation"));
    // A location passed in can be confirmed at once, even while the spinner still shows.
    m_use->setEnabled(m_location.has_value());
    m_use->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: #FFFFFF; border: none; border-radius: 12px;"
                                        " padding: 12px; font-size: 15px; font-weight: 800; }"
                                        "QPushButton:disabled { background: #2A3558; color: #8089A8; }"));
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (m_location) {
            finishMobileBottomSheet(this, QVariant(*m_location));
        }
    });
    column->addWidget(m_use);
    prepare(drawing.image());
}

// Takes the reference by value because the coroutine outlives the constructor's call. The worker's
// lambda holds only copies, including the hook, so it touches neither the widget nor the shared
// static. The sheet may be deleted during the wait, hence the check before showPlan.
QCoro::Task<void> MobileSnagLocationSheet::prepare(QString reference) {
    QPointer<MobileSnagLocationSheet> self(this);
    std::function<void()> hook = locationPlanThreadHook();
    auto work = [reference, hook] {
        if (hook) {
            hook();
        }
        return prepareLocationPlan(reference);
    };
    const MobileLocationPlan plan = co_await runOnWorker(std::move(work));
    if (!self) {
        co_return;
    }
    self->showPlan(plan.bytes, plan.ratio);
}

// Depends on what the slot holds now, so 120 and 240 must stay in step with the heights set for
// the spinner and the broken label. With a plan of ratio 1.6 at width 360 it is 225 + 14 + the
// button's height.
int MobileSnagLocationSheet::heightForWidth(int width) const {
    int plan = 120;
    if (auto* area = m_slot->findChild<MobileSnagPlanArea*>()) {
        plan = area->heightForWidth(width);
    } else if (m_slot->findChild<QLabel*>(QStringLiteral("mobileLocationPlanBroken"))) {
        plan = 240;
    }
    return plan + 14 + m_use->sizeHint().height();
}

// The sheet was placed for the spinner: it is placed again for the plan once laid out.
void MobileSnagLocationSheet::placeSheetAgain() {
    // The zero timer fires only after control returns to the event loop, so showPlan can call this
    // first and still have its new widget measured, on the early return too.
    QTimer::singleShot(0, this, [self = QPointer<MobileSnagLocationSheet>(this)] {
        if (self) {
            self->updateGeometry();
        }
        for (QWidget* widget = self; widget; widget = widget->parentWidget()) {
            if (auto* sheet = qobject_cast<CorvaneModalSheet*>(widget)) {
                sheet->updatePlacement();
                return;
            }
        }
    });
}

void MobileSnagLocationSheet::showPlan(std::optional<QByteArray> bytes, double ratio) {
    placeSheetAgain();
    QLayout* layout = m_slot->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deleting a layout item leaves its widget alive, so both are deleted. The spinner must be
        // gone before the new content takes the slot.
        delete item->widget();
        delete item;
    }
    m_slot->setMinimumHeight(0);
    if (!bytes) {
        auto* broken = new QLabel(QStringLiteral("🖼̸"), m_slot);
        broken->setObjectName(QStringLiteral("mobileLocationPlanBroken"));
        broken->setAlignment(Qt::AlignCenter);
        broken->setFixedHeight(240);
        broken->setStyleSheet(QStringLiteral("color: #8089A8; font-size: 40px; background: #141E3C; border-radius: 14px;"));
        layout->addWidget(broken);
        return;
    }
    QImage image = QImage::fromData(*bytes);
    if (!image.isNull() && image.width() > kPlanDecodeWidth) {
        image = image.scaledToWidth(kPlanDecodeWidth, Qt::SmoothTransformation);
    }
    auto* area = new MobileSnagPlanArea(image, ratio, m_location, m_slot);
    // The sheet's copy is the one the button sends, so each press on the plan has to be carried
    // over here.
    connect(area, &MobileSnagPlanArea::locationChanged, this, [this, area] {
        m_location = area->location();
        m_use->setEnabled(m_location.has_value());
    });
    layout->addWidget(area);
}

QCoro::Task<std::optional<QPointF>> showMobileSnagLocationSheet(QWidget* context, MobileSnagDrawing drawing,
                                                                std::optional<QPointF> location) {
    const auto build = [drawing, location] {
        auto* body = new MobileSnagLocationSheet(drawing, location);
        return new MobileBottomSheetShell(QStringLiteral("📍"), QColor(0x6C, 0x63, 0xFF), QStringLiteral("Mark location"), body);
    };
    const std::optional<QVariant> answer = co_await showMobileBottomSheet(context, build);
    // Closing without an answer, or with one that is not a point, counts as no choice.
    if (!answer || !answer->canConvert<QPointF>()) {
        co_return std::nullopt;
    }
    co_return answer->toPointF();
}

// Affects sheets created afterwards, as prepare copies the hook when it starts. An empty function
// turns it off.
void setMobileLocationPlanThreadHook(std::function<void()> hook) { locationPlanThreadHook() = std::move(hook); }

} // namespace corvane::mobile
