#include "features/admin/presentation/admin_console_widgets.h"

#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::admin {
namespace {

const QColor kNoticeFill{0x20, 0xC7, 0xF4, 0x1F};
const QColor kNoticeBorder{0x20, 0xC7, 0xF4, 0x66};

void setTextColour(QLabel* label, const QColor& colour, const QString& extra = {}) {
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; %2").arg(colour.name(QColor::HexArgb), extra));
}

QFont heavyFont(const QWidget* context, int pointSize) {
    QFont font = context->font();
    font.setPointSize(pointSize);
    font.setWeight(QFont::Black);
    return font;
}

QFont boldFont(const QWidget* context, int pointSize) {
    QFont font = context->font();
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    font.setBold(true);
    return font;
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

void AdminBlock::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    applyColours();
}

void AdminBlock::paintEvent(QPaintEvent* event) {
    if (!m_framed) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_fill.isValid() ? m_fill : PortalTheme::softSurface(this);
    const QColor border = m_fill.isValid() ? kNoticeBorder : PortalTheme::divider(this);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

QString breakableAnywhere(const QString& text) {
    // Runs up to this long wrap at their spaces as usual; longer ones may break anywhere.
    constexpr int kLongestUnbrokenRun = 24;
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character.isSpace()) {
            run = 0;
        } else if (++run > kLongestUnbrokenRun && !character.isLowSurrogate()) {
            out.append(QChar(0x200B));
        }
        out.append(character);
    }
    return out;
}

ElidedLine::ElidedLine(QString text, QWidget* parent, Qt::TextElideMode mode)
    : QLabel(parent)
    , m_full(std::move(text))
    , m_mode(mode) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(m_full);
}

void ElidedLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    const QString shown = QFontMetrics(font()).elidedText(m_full, m_mode, qMax(10, width()));
    setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}

// The console is dark in either theme; its panels stand on this.
const QColor kConsolePanel(0x11, 0x18, 0x32);

QLabel* adminIconTile(const QString& glyph, const QColor& accent, int side, QWidget* parent) {
    auto* tile = new QLabel(glyph, parent);
    tile->setObjectName(QStringLiteral("adminIconTile"));
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(side, side);
    QColor soft = accent;
    soft.setAlpha(0x2E);
    tile->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; font-size: %3px;")
                            .arg(soft.name(QColor::HexArgb),
                                 PortalTheme::readableText(accent, PortalTheme::tintOver(soft, kConsolePanel)).name())
                            .arg(side / 2));
    return tile;
}

AdminPanel::AdminPanel(const QString& glyph, const QString& title, const QString& subtitle, QWidget* body,
                       const QColor& accent, QWidget* parent)
    : QFrame(parent)
    , m_accent(accent) {
    setObjectName(QStringLiteral("adminPanel"));
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(adminIconTile(glyph, accent, 42, inner), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = plainLabel(title, inner);
    m_title->setObjectName(QStringLiteral("adminPanelTitle"));
    m_title->setFont(heavyFont(this, 17));
    m_subtitle = plainLabel(subtitle, inner);
    m_subtitle->setObjectName(QStringLiteral("adminPanelSubtitle"));
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    heading->addLayout(texts, 1);
    column->addLayout(heading);
    if (body) {
        column->addWidget(body);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PortalPanel(inner, QMargins(20, 20, 20, 20), false, this));
}

MetricCard::MetricCard(const QString& glyph, const QString& title, int value, const QString& caption,
                       const QColor& accent, QWidget* parent)
    : AdminBlock(parent)
    , m_accent(accent) {
    setObjectName(QStringLiteral("metricCard"));
    m_framed = true;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    row->addWidget(adminIconTile(glyph, accent, 44, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = plainLabel(title, this);
    m_title->setFont(boldFont(this, 0));
    m_value = plainLabel(QString::number(value), this);
    m_value->setObjectName(QStringLiteral("metricValue"));
    m_value->setFont(heavyFont(this, 22));
    m_caption = plainLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("metricCaption"));
    m_caption->setProperty("fullText", caption);
    m_caption->setMinimumWidth(0);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_title);
    texts->addWidget(m_value);
    texts->addWidget(m_caption);
    row->addLayout(texts, 1);
}

void MetricCard::applyColours() {
    setTextColour(m_title, PortalTheme::bodyText(this));
    setTextColour(m_value, PortalTheme::titleText(this));
    setTextColour(m_caption, PortalTheme::mutedText(this));
    const QString full = m_caption->property("fullText").toString();
    m_caption->setText(
        QFontMetrics(m_caption->font()).elidedText(full, Qt::ElideRight, qMax(40, m_caption->width())));
}

SplitStat::SplitStat(const QString& label, const QString& value, std::optional<QColor> valueColour,
                     QWidget* parent)
    : AdminBlock(parent)
    , m_valueColour(valueColour) {
    setObjectName(QStringLiteral("splitStat"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    m_label = plainLabel(label, this);
    m_value = plainLabel(value, this);
    m_value->setObjectName(QStringLiteral("splitStatValue"));
    m_value->setFont(heavyFont(this, 18));
    row->addWidget(m_label, 1);
    row->addWidget(m_value, 0, Qt::AlignRight | Qt::AlignVCenter);
    applyColours();
}

SplitStat::SplitStat(const QString& label, int value, std::optional<QColor> valueColour, QWidget* parent)
    : SplitStat(label, QString::number(value), valueColour, parent) {}

QString SplitStat::label() const {
    return m_label->text();
}

QColor SplitStat::valueColour() const {
    return m_valueColour.value_or(PortalTheme::titleText(this));
}

void SplitStat::applyColours() {
    setTextColour(m_label, PortalTheme::bodyText(this));
    setTextColour(m_value, valueColour());
}

ListLine::ListLine(const QString& title, const QString& subtitle, QWidget* trailing, QWidget* parent)
    : AdminBlock(parent)
    , m_titleText(title)
    , m_subtitleText(subtitle)
    , m_trailing(trailing) {
    setObjectName(QStringLiteral("listLine"));
    m_framed = true;
    // Notes added later run the whole width under the row, where they wrap to their height.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(14, 10, 14, 10);
    m_column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_column->addLayout(row);
    auto* texts = new QWidget(this);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_title = plainLabel(title, texts);
    m_title->setObjectName(QStringLiteral("listLineTitle"));
    m_title->setFont(boldFont(this, 0));
    m_subtitle = plainLabel(subtitle, texts);
    m_subtitle->setObjectName(QStringLiteral("listLineSubtitle"));
    for (QLabel* label : {m_title, m_subtitle}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    row->addWidget(texts, 3, Qt::AlignTop);
    auto* right = new QWidget(this);
    auto* rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->addStretch(1);
    if (trailing) {
        trailing->setParent(right);
        rightRow->addWidget(trailing, 0, Qt::AlignTop | Qt::AlignRight);
    }
    row->addWidget(right, 4, Qt::AlignTop);
}

QLabel* ListLine::addDetail(const QString& text, const QString& objectName) {
    auto* label = plainLabel(breakableAnywhere(text), this);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    m_column->addWidget(label);
    m_details.append(label);
    return label;
}

void ListLine::applyColours() {
    setTextColour(m_title, PortalTheme::titleText(this));
    setTextColour(m_subtitle, PortalTheme::mutedText(this));
    for (QLabel* detail : m_details) {
        setTextColour(detail, PortalTheme::mutedText(this));
    }
    elide();
}

void ListLine::resizeEvent(QResizeEvent* event) {
    AdminBlock::resizeEvent(event);
    elide();
}

// One line for the title; the subtitle wraps to two lines, the second cut with an ellipsis.
void ListLine::elide() {
    const int width = qMax(20, m_title->width());
    const QFontMetrics titleMetrics(m_title->font());
    m_title->setText(titleMetrics.elidedText(m_titleText, Qt::ElideRight, width));
    const QFontMetrics metrics(m_subtitle->font());
    QString first;
    QString rest = m_subtitleText;
    if (metrics.horizontalAdvance(rest) > width) {
        int cut = rest.size();
        while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > width) {
            --cut;
        }
        const int space = rest.lastIndexOf(QLatin1Char(' '), cut);
        if (space > 0) {
            cut = space;
        }
        first = rest.left(qMax(1, cut));
        rest = rest.mid(qMax(1, cut)).trimmed();
        m_subtitle->setText(first + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width));
    } else {
        m_subtitle->setText(rest);
    }
}

RoleLine::RoleLine(const QString& role, const QString& description, QWidget* parent)
    : AdminBlock(parent)
    , m_role(role)
    , m_description(description) {
    setObjectName(QStringLiteral("roleLine"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);
    auto* check = new QLabel(QStringLiteral("\u2714"), this);
    check->setObjectName(QStringLiteral("roleCheck"));
    setTextColour(check, kAdminGreen);
    row->addWidget(check, 0, Qt::AlignTop);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    applyColours();
}

QString RoleLine::text() const {
    return m_role + QStringLiteral(": ") + m_description;
}

void RoleLine::applyColours() {
    setTextColour(m_text, PortalTheme::bodyText(this));
    m_text->setText(
        QStringLiteral("<b style=\"color:%1\">%2: </b>%3")
            .arg(PortalTheme::titleText(this).name(), m_role.toHtmlEscaped(), m_description.toHtmlEscaped()));
}

NoticeBox::NoticeBox(const QString& text, QWidget* parent)
    : AdminBlock(parent) {
    setObjectName(QStringLiteral("noticeBox"));
    m_framed = true;
    m_fill = kNoticeFill;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    m_text = plainLabel(text, this);
    m_text->setWordWrap(true);
    row->addWidget(m_text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applyColours();
}

QString NoticeBox::text() const {
    return m_text->text();
}

void NoticeBox::applyColours() {
    setTextColour(m_text, PortalTheme::bodyText(this));
}

EmptyLine::EmptyLine(const QString& text, QWidget* parent)
    : NoticeBox(text, parent) {
    setObjectName(QStringLiteral("emptyLine"));
}

AdminStatePanel::AdminStatePanel(const QString& glyph, const QString& title, const QString& message,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("adminStatePanel"));
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(10);
    auto* icon = plainLabel(glyph, inner);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(
        QStringLiteral("font-size: 34px; background: transparent; color: %1;").arg(kAdminViolet.name()));
    m_title = plainLabel(title, inner);
    m_title->setObjectName(QStringLiteral("adminStateTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(heavyFont(this, 16));
    m_message = plainLabel(message, inner);
    m_message->setObjectName(QStringLiteral("adminStateMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setMaximumWidth(560);
    m_title->setMaximumWidth(560);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    column->addWidget(m_message, 0, Qt::AlignHCenter);
    auto* panel = new PortalPanel(inner, QMargins(24, 24, 24, 24), false, this);
    panel->setFixedHeight(260);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
}

QString AdminStatePanel::title() const {
    return m_title->text();
}

QString AdminStatePanel::message() const {
    return m_message->text();
}

PlatformAccessDenied::PlatformAccessDenied(const QString& message, QWidget* parent, std::function<void()> logOut)
    : QWidget(parent) {
    setObjectName(QStringLiteral("platformAccessDenied"));
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("accessDeniedBox"));
    box->setMaximumWidth(520);
    box->setStyleSheet(QStringLiteral(
        "QFrame#accessDeniedBox { background: #111832; border: 1px solid #26305A; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(12);
    auto* icon = plainLabel(QStringLiteral("\U0001F512"), box);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(
        QStringLiteral("font-size: 34px; background: transparent; color: %1;").arg(kAdminViolet.name()));
    auto* title = plainLabel(QStringLiteral("Access restricted"), box);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(heavyFont(this, 18));
    setTextColour(title, QColor(Qt::white));
    m_message = plainLabel(message, box);
    m_message->setObjectName(QStringLiteral("accessDeniedMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QFont messageFont = m_message->font();
    messageFont.setPointSize(11);
    m_message->setFont(messageFont);
    setTextColour(m_message, QColor(0xC7, 0xCE, 0xE6));
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(m_message);
    if (logOut) {
        auto* button = new QPushButton(QStringLiteral("Log out"), box);
        button->setObjectName(QStringLiteral("accessDeniedLogOut"));
        button->setProperty("buttonKind", QStringLiteral("outlined"));
        button->setCursor(Qt::PointingHandCursor);
        QObject::connect(button, &QPushButton::clicked, this, [logOut] { logOut(); });
        column->addSpacing(8);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    outer->addWidget(box, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    box->setMinimumWidth(qMin(520, 360));
}

QString PlatformAccessDenied::message() const {
    return m_message->text();
}

void PlatformAccessDenied::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kAdminDarkBackground);
}

} // namespace corvane::admin
