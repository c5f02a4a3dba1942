/*
 * Builds the header card of a project and the pieces it is made of: a status pill, a contact panel
 * and a turning chevron. The hero derives its contact texts once and does not read the project
 * after construction, so a changed project needs a new hero. A tap on the title row arrives
 * through the event filter, which calls toggle(); that flips the expanded flag, starts the chevron
 * animation, adds or removes the contact panel and then emits expandedChanged. Taps on a contact
 * value or its button go out through a coroutine that launches the address.
 */
#include "features/mobile/presentation/hub/mobile_project_hero.h"

#include "core/async/tasks.h"
#include "core/config/app_config.h"
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace corvane::mobile {

using projects::ProjectStatus;

namespace {

// The alpha is on the 0 to 255 scale: heroRgba(accent, 36) is a tint of about 14 percent.
QString heroRgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

QString statusButtonLabel(ProjectStatus status) {
    return status == ProjectStatus::Completed ? QStringLiteral("Closed") : projects::projectStatusLabel(status);
}

QFont heroFont(int pixelSize, int weight) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The chevron beside the title, turned by the hero.
class HeroChevron : public QWidget {
public:
    // `angle` is borrowed and read at each paint, so it has to stay valid as long as the chevron
    // can paint. A change to it shows only after a repaint is asked for.
    HeroChevron(const double* angle, QWidget* parent) : QWidget(parent), m_angle(angle) {
        setObjectName(QStringLiteral("mobile-project-hero-chevron"));
        setFixedSize(26, 26);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(*m_angle);
        QPen pen(QColor(0xC9, 0xD2, 0xF2), 2.4);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        // At 0 degrees the tip (3, 0) points right; rotating by 90 degrees moves it to (0, 3),
        // which is down because y grows downwards.
        painter.drawPolyline(QPolygonF({QPointF(-3, -6), QPointF(3, 0), QPointF(-3, 6)}));
    }

private:
    const double* m_angle;
};

// A contact value that opens its address: underlined in the accent colour, ended with an
// ellipsis when the row is too narrow for it.
class ContactLink : public QAbstractButton {
public:
    ContactLink(const QString& text, const QColor& colour, QWidget* parent) : QAbstractButton(parent), m_colour(colour) {
        setText(text);
        setAccessibleName(text);
        setToolTip(text);
        setCursor(Qt::PointingHandCursor);
        QFont font = heroFont(14, 700);
        font.setUnderline(true);
        setFont(font);
        // The ignored horizontal policy lets the layout make the link narrower than its text, so a
        // long address does not widen the card; paintEvent then shortens it to the width given.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(text()) + 2, QFontMetrics(font()).height() + 2}; }
    QSize minimumSizeHint() const override { return {20, QFontMetrics(font()).height() + 2}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(m_colour);
        // The elision is worked out from the full text at each paint, so widening the row brings
        // the hidden part back; the tooltip holds all of it.
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width()));
    }

private:
    QColor m_colour;
};

// The address is taken by value: the coroutine frame keeps its own copy, which outlasts the click
// handler that started it.
QCoro::Task<void> openContactAddress(QUrl address) {
    co_await launchMobileProjectUri(address.toString(QUrl::FullyEncoded));
}

} // namespace

MobileProjectStatusButton::MobileProjectStatusButton(ProjectStatus status, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_status(status) {
    setObjectName(QStringLiteral("mobile-project-status-button"));
    setText(statusButtonLabel(status));
    setAccessibleName(text());
    setToolTip(QStringLiteral("Change project status"));
    setCursor(Qt::PointingHandCursor);
    setFont(heroFont(12, 800));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

QSize MobileProjectStatusButton::sizeHint() const {
    // Left padding 12, dot 8, gap 6 and right padding 12 around the label: a label 50 wide gives a
    // pill 88 wide. paintEvent places the dot and text by the same figures, so change both
    // together.
    return {QFontMetrics(font()).horizontalAdvance(text()) + 12 + 8 + 6 + 12, 30};
}

void MobileProjectStatusButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgba(projects::projectStatusColour(m_status));
    QColor fill = colour;
    fill.setAlphaF(underMouse() ? 0.24f : 0.16f);
    QColor border = colour;
    border.setAlphaF(0.5f);
    // Half a pixel in on each side, the one-pixel border runs along pixel centres and stays inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(16, height() / 2.0), 4, 4);
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(QRect(26, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// The rows are worked out once, here, from the texts and the configured map search origin. Each
// has an icon, a label and a value; where there is an address, the value becomes a link and a
// button joins it, and both open the same address.
MobileProjectContactDetails::MobileProjectContactDetails(const MobileProjectContactTexts& texts, QWidget* parent)
    : QWidget(parent), m_rows(mobileProjectContactRows(texts, appConfig().mapSearchOrigin)) {
    setObjectName(QStringLiteral("mobile-project-contact-details"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new MobilePanel(mobilePanelDecoration(QColor(0x10, 0x18, 0x30)), this);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("ⓘ  Project information"), panel);
    heading->setObjectName(QStringLiteral("mobile-project-information-title"));
    heading->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 900; background: transparent;"));
    column->addWidget(heading);
    const QColor accent = site_app_palette::accent();
    for (const MobileProjectContactRow& contact : m_rows) {
        auto* row = new QWidget(panel);
        row->setObjectName(QStringLiteral("mobile-contact-row-") + contact.label);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new MobileIconBadge(contact.icon, accent, 34, 17, row), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* label = new QLabel(contact.label, row);
        label->setStyleSheet(QStringLiteral("color: #8C97BB; font-size: 12px; font-weight: 800; background: transparent;"));
        texts->addWidget(label);
        const QUrl action = contact.action;
        if (contact.action.isEmpty()) {
            auto* value = new QLabel(contact.value, row);
            value->setObjectName(QStringLiteral("mobile-contact-value"));
            // Project data is shown as typed; the default automatic format could render markup in
            // it.
            value->setTextFormat(Qt::PlainText);
            value->setWordWrap(true);
            value->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 14px; font-weight: 700; background: transparent;"));
            texts->addWidget(value);
        } else {
            auto* value = new ContactLink(contact.value, accent.lighter(135), row);
            value->setObjectName(QStringLiteral("mobile-contact-value"));
            connect(value, &QAbstractButton::clicked, value, [action] { fireAndForget(openContactAddress(action)); });
            texts->addWidget(value);
        }
        line->addLayout(texts, 1);
        if (!contact.action.isEmpty()) {
            auto* button = new QPushButton(contact.actionLabel, row);
            button->setObjectName(QStringLiteral("mobile-contact-action-") + contact.actionLabel);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QStringLiteral("QPushButton { color: #C9C5FF; font-size: 13px; font-weight: 800; background: %1; "
                                                 "border: 1px solid %2; border-radius: 12px; padding: 5px 12px; min-height: 0; }")
                                      .arg(heroRgba(accent, 36), heroRgba(accent, 110)));
            connect(button, &QPushButton::clicked, button, [action] { fireAndForget(openContactAddress(action)); });
            line->addWidget(button, 0, Qt::AlignVCenter);
        }
        column->addWidget(row);
    }
}

// m_texts has to be initialised before m_expanded, which asks it for contact details; the
// declaration order in the class provides that. A request to start expanded is dropped when there
// are none, so the hero does not open on an empty panel.
MobileProjectHero::MobileProjectHero(const projects::Project& project, bool compact, bool wide, bool expanded,
                                     std::function<void()> onStatusTap, QWidget* parent)
    : QWidget(parent), m_texts(mobileProjectContactTexts(project)), m_expanded(expanded && m_texts.hasContactDetails()) {
    setObjectName(QStringLiteral("mobile-project-hero"));
    // Set directly so that a hero built expanded, as after a rebuild of the hub, shows its chevron
    // already turned without an animation.
    m_angle = m_expanded ? 90 : 0;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new MobilePanel({}, this);
    outer->addWidget(panel);
    m_column = new QVBoxLayout(panel);
    m_column->setContentsMargins(compact ? 14 : 18, compact ? 14 : 18, compact ? 14 : 18, compact ? 14 : 18);
    m_column->setSpacing(10);

    m_titleRow = new QWidget(panel);
    m_titleRow->setObjectName(QStringLiteral("mobile-project-hero-title-row"));
    auto* row = new QHBoxLayout(m_titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Compact is tested first, so it wins over wide: 19 when compact, 23 when only wide, 28
    // otherwise.
    const int titleSize = compact ? 19 : wide ? 23 : 28;
    m_title = new MobileElidedText(project.projectName, heroFont(titleSize, 900), Qt::white, compact ? 4 : 6, m_titleRow);
    m_title->setObjectName(QStringLiteral("mobile-project-hero-title"));
    row->addWidget(m_title, 1);
    // Without contact details the row gets no event filter, chevron or animation, so m_chevron and
    // m_turn stay null and a tap on the title does nothing.
    if (m_texts.hasContactDetails()) {
        m_titleRow->setCursor(Qt::PointingHandCursor);
        m_titleRow->setToolTip(QStringLiteral("Show project information"));
        m_titleRow->installEventFilter(this);
        m_chevron = new HeroChevron(&m_angle, m_titleRow);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        m_turn = new QVariantAnimation(this);
        m_turn->setDuration(180);
        // The chevron reads m_angle through its pointer, so the value is stored before the repaint
        // is asked for.
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_angle = value.toDouble();
            m_chevron->update();
        });
    }
    if (project.isTenderWorkspace) {
        auto* pill = createMobileMiniChip(QStringLiteral("☰  Tendering"), QColor(0x8B, 0x7C, 0xFF), m_titleRow);
        pill->setObjectName(QStringLiteral("mobile-project-tendering"));
        row->addWidget(pill, 0, Qt::AlignTop);
    } else {
        row->addWidget(new MobileProjectStatusButton(project.status, std::move(onStatusTap), m_titleRow), 0, Qt::AlignTop);
    }
    m_column->addWidget(m_titleRow);

    if (!m_texts.jobNumber.isEmpty()) {
        const QString job = QStringLiteral("Job no. ") + m_texts.jobNumber;
        auto* meta = new QLabel(m_titleRow->parentWidget());
        // eventFilter finds the compact label by this name, so the two strings must stay the same.
        meta->setObjectName(compact ? QStringLiteral("mobile-project-hero-job") : QStringLiteral("mobile-project-hero-meta"));
        meta->setTextFormat(Qt::PlainText);
        meta->setToolTip(job);
        // This keeps the full text; eventFilter shortens from here, because the label's own text
        // may already be cut.
        meta->setAccessibleName(job);
        const QFont font = heroFont(13, 700);
        meta->setFont(font);
        if (compact) {
            meta->setStyleSheet(QStringLiteral("color: #AAB4D4; background: transparent;"));
            meta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            meta->setText(QStringLiteral("⚒ ") + job);
            m_column->addWidget(meta);
            // One line, ended with an ellipsis once laid out.
            meta->installEventFilter(this);
        } else {
            // Here the text is cut once, at 210 pixels, and is not fitted again on resize; the
            // tooltip has the rest.
            meta->setText(QStringLiteral("⚒  ") + QFontMetrics(font).elidedText(job, Qt::ElideRight, 210));
            meta->setStyleSheet(QStringLiteral("QLabel { color: #C9D2F2; background: rgba(255,255,255,14); border: 1px solid "
                                               "rgba(255,255,255,26); border-radius: 12px; padding: 4px 10px; }"));
            m_column->addWidget(meta, 0, Qt::AlignLeft);
        }
    }
    if (m_expanded) {
        m_details = new MobileProjectContactDetails(m_texts, panel);
        m_column->addWidget(m_details);
    }
}

// Two widgets are watched: the title row for taps and the compact job label for its width. Events
// other than a handled tap go on to their widget.
bool MobileProjectHero::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titleRow && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QWidget* under = m_titleRow->childAt(mouse->position().toPoint());
        // The status button answers its own taps.
        if (!qobject_cast<const QAbstractButton*>(under) && mouse->button() == Qt::LeftButton) {
            toggle();
            return true;
        }
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        if (auto* meta = qobject_cast<QLabel*>(watched); meta && meta->objectName() == QStringLiteral("mobile-project-hero-job")) {
            const QString job = QStringLiteral("⚒ ") + meta->accessibleName();
            const QString shown = QFontMetrics(meta->font()).elidedText(job, Qt::ElideRight, std::max(20, meta->width()));
            // Setting the text can cause another layout and resize, so it is set only when it
            // differs, which ends the cycle.
            if (meta->text() != shown) {
                meta->setText(shown);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MobileProjectHero::toggle() {
    m_expanded = !m_expanded;
    if (m_turn) {
        // The turn starts from the current angle, so a second tap at 40 degrees goes back from 40
        // to 0 instead of jumping to 90 first.
        m_turn->stop();
        m_turn->setStartValue(m_angle);
        m_turn->setEndValue(m_expanded ? 90.0 : 0.0);
        m_turn->start();
    }
    if (m_expanded) {
        m_details = new MobileProjectContactDetails(m_texts, m_titleRow->parentWidget());
        m_column->addWidget(m_details);
    } else if (m_details) {
        // Hidden at once so the card closes up now; the object itself is deleted when control
        // returns to the event loop.
        m_details->hide();
        m_details->deleteLater();
    }
    // Sent last, when flag and panel already match, so a listener sees the new state.
    emit expandedChanged(m_expanded);
}

} // namespace corvane::mobile
