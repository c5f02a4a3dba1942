#include "features/auth/presentation/auth_frame.h"

#include "features/auth/presentation/wrapped_label.h"

#include "core/theme/corvane_theme.h"
#include "shared/widgets/corvane_logo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWindow>

namespace corvane::auth {

namespace {

constexpr int kWideCardWidth = 500;
constexpr int kCardLogoWidth = 130;
constexpr int kStatementLogoWidth = 150;

// The card's light look inside the dark application. On the frame, like the page's own looks: a
// sheet on the card itself would restyle all of it whenever it moves between the two pages.
const QString kCardStyle = QStringLiteral(
    "QFrame#authCard { background: #FFFFFF; border-radius: 24px; }"
    "QFrame#authCardBrand { background: #070B1F; border-top-left-radius: 24px; border-top-right-radius: 24px; }"
    "QLabel#authCardPortalTag { color: #C7C3FF; border: 1px solid #3B3780; border-radius: 9px; padding: 2px 8px; font-size: 11px; }"
    "QWidget#authCardBody { background: #FFFFFF; border-bottom-left-radius: 24px; border-bottom-right-radius: 24px; }"
    "QWidget#authCardBody QLabel { color: #0F172A; background: transparent; }"
    "QLabel#authFrameTitle { font-size: 26px; font-weight: 800; }"
    "QLabel#authFrameSubtitle { color: #475569; font-size: 14px; }"
    "QWidget#authCardBody QLabel#authFooterQuestion { color: #475569; }"
    "QWidget#authCardBody QLineEdit { background: #F1F5F9; color: #0F172A; border: 1px solid #E2E8F0; border-radius: 12px;"
    "  padding: 10px 12px; min-height: 26px; selection-background-color: #6C63FF; }"
    "QWidget#authCardBody QLineEdit:focus { border: 1px solid #6C63FF; }"
    "QWidget#authCardBody QCheckBox { color: #0F172A; }"
    "QWidget#authCardBody QPushButton[authRole=\"primary\"] { background: #6C63FF; color: #FFFFFF; border: none; border-radius: 12px;"
    "  padding: 12px; font-weight: 700; }"
    "QWidget#authCardBody QPushButton[authRole=\"primary\"]:disabled { background: #A5A0F5; }"
    "QWidget#authCardBody QPushButton[authRole=\"text\"] { background: transparent; color: #4C1D95; border: none; padding: 4px 6px;"
    "  font-weight: 600; }"
    "QWidget#authCardBody QPushButton[authRole=\"outlined\"] { background: transparent; color: #4C1D95; border: 1px solid #6C63FF;"
    "  border-radius: 12px; padding: 8px 12px; font-weight: 600; }");

// The looks of the navy page's own parts, named: one sheet on the frame, parsed once, instead of
// a sheet on every label, tile and bar.
const QString kFrameStyle = QStringLiteral(
    "QWidget#authFrame { background: #070B1F; }"
    "QScrollArea#authFrameScroller { background: transparent; }"
    "QLabel#authHeroLine { color: #FFFFFF; font-size: 44px; font-weight: 800; background: transparent; }"
    "QLabel#authBrandText { color: #CBD5E1; font-size: 17px; background: transparent; }"
    "QLabel#authStatementLine { color: #FFFFFF; font-size: 28px; font-weight: 800; background: transparent; }"
    "QLabel#authStatementText { color: #CBD5E1; font-size: 15px; background: transparent; }"
    "QLabel#authPreviewIcon { color: #A5A0FF; font-size: 22px; background: transparent; }"
    "QLabel#authPreviewHeading { color: #FFFFFF; font-weight: 700; background: transparent; }"
    "QLabel#authPreviewNote { color: #94A3B8; background: transparent; }"
    "QLabel#authPreviewLive { color: #22C55E; border: 1px solid #166534; border-radius: 10px; padding: 2px 10px; font-weight: 700;"
    "  background: transparent; }"
    "QLabel#authPreviewPill { color: #CBD5E1; border: 1px solid #2A3566; border-radius: 10px; padding: 3px 10px; background: transparent; }"
    "QLabel#authPreviewBarName { color: #CBD5E1; font-size: 13px; background: transparent; }"
    "QLabel#authPreviewMetricName { color: #94A3B8; font-size: 13px; background: transparent; }"
    "QLabel#authPreviewMetricValue { color: #FFFFFF; font-size: 28px; font-weight: 800; background: transparent; }"
    "QLabel#authFooterItem { color: #CBD5E1; font-weight: 600; background: transparent; }"
    "QFrame#authPortalPreview, QFrame#previewProjectCard, QFrame#previewMetric { background: #0E1430; border: 1px solid #1E2750;"
    "  border-radius: 18px; }"
    "QFrame#authAccentDash6C63FF { background: #6C63FF; border-radius: 2px; }"
    "QFrame#authAccentDash3B82F6 { background: #3B82F6; border-radius: 2px; }"
    "QFrame#authAccentDash22D3EE { background: #22D3EE; border-radius: 2px; }"
    "QFrame#authPreviewDot6C63FF { background: #6C63FF; border-radius: 5px; }"
    "QFrame#authPreviewDot22C55E { background: #22C55E; border-radius: 5px; }"
    "QFrame#authPreviewDotF59E0B { background: #F59E0B; border-radius: 5px; }"
    "QProgressBar#authPreviewBar6C63FF, QProgressBar#authPreviewBar22C55E, QProgressBar#authPreviewBarEF4444 {"
    "  background: #1E2750; border: none; border-radius: 4px; }"
    "QProgressBar#authPreviewBar6C63FF::chunk { background: #6C63FF; border-radius: 4px; }"
    "QProgressBar#authPreviewBar22C55E::chunk { background: #22C55E; border-radius: 4px; }"
    "QProgressBar#authPreviewBarEF4444::chunk { background: #EF4444; border-radius: 4px; }");

QLabel* label(const QString& text, const char* name, QWidget* parent) {
    auto* result = new WrappedLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

// A part drawn in one of the brand's colours, named after it for the frame's sheet ("#6C63FF" ->
// "<kind>6C63FF").
template<typename Part>
Part* coloured(Part* part, const char* kind, const QString& colour) {
    part->setObjectName(QString::fromLatin1(kind) + colour.mid(1));
    return part;
}

QWidget* accentDashes(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const char* colour : {"#6C63FF", "#3B82F6", "#22D3EE"}) {
        auto* dash = coloured(new QFrame(row), "authAccentDash", QString::fromLatin1(colour));
        dash->setFixedSize(36, 5);
        layout->addWidget(dash);
    }
    layout->addStretch();
    return row;
}

QFrame* tile(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

QWidget* previewBar(const QString& name, int percent, const QString& colour, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(label(name, "authPreviewBarName", box));
    top->addStretch();
    top->addWidget(label(QStringLiteral("%1%").arg(percent), "authPreviewHeading", box));
    layout->addLayout(top);
    auto* bar = coloured(new QProgressBar(box), "authPreviewBar", colour);
    bar->setRange(0, 100);
    bar->setValue(percent);
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    layout->addWidget(bar);
    return box;
}

QWidget* previewMetric(const QString& name, const QString& value, const QString& colour, QWidget* parent) {
    auto* frame = tile(parent, "previewMetric");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 14, 16, 14);
    auto* top = new QHBoxLayout;
    auto* dot = coloured(new QFrame(frame), "authPreviewDot", colour);
    dot->setFixedSize(10, 10);
    top->addWidget(dot);
    top->addWidget(label(name, "authPreviewMetricName", frame));
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(label(value, "authPreviewMetricValue", frame));
    return frame;
}

// A fixed picture of the dashboard, with no data behind it.
QWidget* portalPreview(QWidget* parent) {
    auto* preview = tile(parent, "authPortalPreview");
    preview->setMinimumHeight(320);
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(preview);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    auto* topBar = new QHBoxLayout;
    topBar->addWidget(label(QStringLiteral("\u25A6"), "authPreviewIcon", preview));
    auto* heading = new QVBoxLayout;
    heading->addWidget(label(QStringLiteral("Live project command view"), "authPreviewHeading", preview));
    heading->addWidget(label(QStringLiteral("Programme, money and actions together"), "authPreviewNote", preview));
    topBar->addLayout(heading, 1);
    topBar->addWidget(label(QStringLiteral("Live"), "authPreviewLive", preview));
    layout->addLayout(topBar);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto* project = tile(preview, "previewProjectCard");
    auto* projectLayout = new QVBoxLayout(project);
    projectLayout->setContentsMargins(18, 18, 18, 18);
    projectLayout->setSpacing(12);
    projectLayout->addWidget(label(QStringLiteral("Live project preview"), "authPreviewHeading", project));
    projectLayout->addWidget(label(QStringLiteral("Example dashboard position"), "authPreviewNote", project));
    projectLayout->addWidget(previewBar(QStringLiteral("Programme"), 48, QStringLiteral("#6C63FF"), project));
    projectLayout->addWidget(previewBar(QStringLiteral("Commercial"), 72, QStringLiteral("#22C55E"), project));
    projectLayout->addWidget(previewBar(QStringLiteral("Project Events"), 28, QStringLiteral("#EF4444"), project));
    auto* pills = new QHBoxLayout;
    for (const char* pill : {"A3 programme", "Client review", "Site notes"}) {
        pills->addWidget(label(QString::fromLatin1(pill), "authPreviewPill", project));
    }
    pills->addStretch();
    projectLayout->addLayout(pills);
    projectLayout->addStretch();
    columns->addWidget(project, 5);

    auto* metrics = new QVBoxLayout;
    metrics->setSpacing(12);
    metrics->addWidget(previewMetric(QStringLiteral("Programme"), QStringLiteral("36%"), QStringLiteral("#6C63FF"), preview));
    metrics->addWidget(previewMetric(QStringLiteral("Commercial"), QStringLiteral("\u00A31.0m"), QStringLiteral("#22C55E"), preview));
    metrics->addWidget(previewMetric(QStringLiteral("Actions"), QStringLiteral("4 due"), QStringLiteral("#F59E0B"), preview));
    columns->addLayout(metrics, 4);
    layout->addLayout(columns, 1);
    return preview;
}

QWidget* footerLine(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(28);
    const std::pair<const char*, QString> items[] = {
        {"Programme", QStringLiteral("\u25A4")}, {"Progress", QStringLiteral("\u2197")}, {"Profit", QStringLiteral("\u00A3")}};
    for (const auto& [word, icon] : items) {
        layout->addWidget(label(icon + QStringLiteral("  ") + QString::fromLatin1(word), "authFooterItem", row));
    }
    layout->addStretch();
    return row;
}

QWidget* brandPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("authBrandPanel"));
    panel->setMinimumHeight(820);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(22);
    layout->addWidget(label(QStringLiteral("Programme. Progress. Profit."), "authHeroLine", panel));
    layout->addWidget(accentDashes(panel));
    layout->addWidget(label(QStringLiteral("A live project position for contractors who need programme, commercial control and site "
                                           "evidence working from the same facts."),
                            "authBrandText", panel));
    layout->addWidget(portalPreview(panel), 1);
    layout->addWidget(footerLine(panel));
    return panel;
}

QWidget* mobileBrandStatement(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("authBrandStatement"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new CorvaneLogo(kStatementLogoWidth, false, box));
    layout->addWidget(label(QStringLiteral("Programme. Progress. Profit."), "authStatementLine", box));
    layout->addWidget(label(QStringLiteral("Live project control for programme, commercial position and site evidence."),
                            "authStatementText", box));
    return box;
}

// Whether the window is laid out at a size it will not show at: one maximised (or made full screen)
// before it first shows is laid out at its earlier size while the platform already holds the new
// one, and the resize to it is on its way.
bool windowSizeIsPassing(const QWidget* widget) {
    const QWidget* shown = widget->window();
    const QWindow* handle = shown->windowHandle();
    return handle && handle->size() != shown->size();
}

QScrollArea* scroller(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setObjectName(QStringLiteral("authFrameScroller"));
    area->viewport()->setAutoFillBackground(false);
    // The area sizes its content to the viewport itself; marked as sized, setWidget() does not
    // first lay the content out at its size hint, before the style sheets have set its fonts.
    content->setAttribute(Qt::WA_Resized);
    area->setWidget(content);
    // setWidget() fills the content with the window colour; the navy page shows through instead.
    content->setAutoFillBackground(false);
    return area;
}

} // namespace

AuthFrame::AuthFrame(QString title, QString subtitle, QWidget* form, QWidget* footer, bool compact, QWidget* parent)
    : QWidget(parent), m_compact(compact) {
    setObjectName(QStringLiteral("authFrame"));
    setAttribute(Qt::WA_StyledBackground);
    // The page is always navy: its scroll bars are the dark theme's, also where no theme surrounds it.
    setStyleSheet(kFrameStyle + kCardStyle + CorvaneTheme::scrollBarStyleSheet(ThemeBrightness::Dark));

    // The card: the brand band, then the white body.
    auto* card = new QFrame(this);
    m_card = card;
    card->setObjectName(QStringLiteral("authCard"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    auto* band = new QFrame(card);
    band->setObjectName(QStringLiteral("authCardBrand"));
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(24, 18, 24, 18);
    bandLayout->addWidget(new CorvaneLogo(kCardLogoWidth, false, band));
    bandLayout->addStretch();
    auto* tag = new QLabel(QStringLiteral("Portal"), band);
    tag->setObjectName(QStringLiteral("authCardPortalTag"));
    bandLayout->addWidget(tag);
    cardLayout->addWidget(band);
    auto* body = new QWidget(card);
    body->setObjectName(QStringLiteral("authCardBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(28, 26, 28, 28);
    bodyLayout->setSpacing(8);
    m_title = new WrappedLabel(title, body);
    m_title->setObjectName(QStringLiteral("authFrameTitle"));
    m_subtitle = new WrappedLabel(subtitle, body);
    m_subtitle->setObjectName(QStringLiteral("authFrameSubtitle"));
    bodyLayout->addWidget(m_title);
    bodyLayout->addWidget(m_subtitle);
    bodyLayout->addSpacing(18);
    m_formSlot = new QVBoxLayout;
    m_formSlot->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(m_formSlot);
    bodyLayout->addSpacing(14);
    m_footerSlot = new QVBoxLayout;
    m_footerSlot->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(m_footerSlot);
    cardLayout->addWidget(body);

    // Each page's content is built when the frame is first placed in it: a window shows one.
    m_widePage = new QWidget(this);
    m_widePage->setObjectName(QStringLiteral("authFrameWide"));
    m_narrowPage = new QWidget(this);
    m_narrowPage->setObjectName(QStringLiteral("authFrameNarrow"));

    m_layouts = new QStackedLayout(this);
    m_layouts->addWidget(m_widePage);
    m_layouts->addWidget(m_narrowPage);

    setForm(form);
    setFooter(footer);
    m_wide = true;  // so that the first placement moves the card
    place(false);
}

void AuthFrame::prepareImages() {
    CorvaneLogo::prepare({kCardLogoWidth, kStatementLogoWidth}, false);
}

void AuthFrame::buildWidePage() {
    // Two columns, 7 : 4.
    auto* wideLayout = new QHBoxLayout(m_widePage);
    wideLayout->setContentsMargins(48, 40, 48, 40);
    wideLayout->setSpacing(48);
    wideLayout->addWidget(scroller(brandPanel(m_widePage), m_widePage), 7);
    auto* cardColumn = new QWidget(m_widePage);
    m_wideCardSlot = new QVBoxLayout(cardColumn);
    m_wideCardSlot->setContentsMargins(0, 0, 0, 0);
    m_wideCardSlot->setAlignment(Qt::AlignCenter);
    wideLayout->addWidget(scroller(cardColumn, m_widePage), 4);
}

void AuthFrame::buildNarrowPage() {
    // One column, at most 560 wide.
    auto* narrowOuter = new QHBoxLayout(m_narrowPage);
    narrowOuter->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(m_narrowPage);
    // Into its scroll area while still empty: the area shows it, and showing lays it out.
    QScrollArea* area = scroller(column, m_narrowPage);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(20, 28, 20, 28);
    columnLayout->setSpacing(24);
    auto* centred = new QWidget(column);
    centred->setMaximumWidth(560);
    centred->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* centredLayout = new QVBoxLayout(centred);
    centredLayout->setContentsMargins(0, 0, 0, 0);
    centredLayout->setSpacing(24);
    centredLayout->addWidget(mobileBrandStatement(centred));
    m_narrowCardSlot = new QVBoxLayout;
    m_narrowCardSlot->setContentsMargins(0, 0, 0, 0);
    centredLayout->addLayout(m_narrowCardSlot);
    // Centred between stretches, not by alignment: a layout works out the height of wrapped text
    // for the width an item gets, and an aligned item would be measured at the whole column's
    // width, leaving the card less height than it needs (fields drawn over each other).
    auto* centring = new QHBoxLayout;
    centring->addStretch(1);
    centring->addWidget(centred, 1000);
    centring->addStretch(1);
    columnLayout->addLayout(centring);
    columnLayout->addStretch();
    narrowOuter->addWidget(area);
}

void AuthFrame::setTitles(const QString& title, const QString& subtitle) {
    m_title->setText(title);
    m_subtitle->setText(subtitle);
}

void AuthFrame::setForm(QWidget* form) {
    if (m_form == form) {
        return;
    }
    delete m_form;
    m_form = form;
    if (form) {
        m_formSlot->addWidget(form);
    }
}

void AuthFrame::setFooter(QWidget* footer) {
    if (m_footer == footer) {
        return;
    }
    delete m_footer;
    m_footer = footer;
    if (footer) {
        m_footerSlot->addWidget(footer);
    }
}

void AuthFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (windowSizeIsPassing(this)) {
        waitForShownSize();
        return;
    }
    placeAtShownSize();
}

void AuthFrame::placeAtShownSize() {
    if (m_awaitedWindow) {
        m_awaitedWindow->removeEventFilter(this);
        m_awaitedWindow = nullptr;
    }
    place(!m_compact && width() >= kWideFrom);
}

void AuthFrame::waitForShownSize() {
    // The resize to the shown size normally places the page; should it leave the frame's size as
    // it is, the window's first paint still finds the right page.
    QWindow* handle = window()->windowHandle();
    if (m_awaitedWindow != handle) {
        if (m_awaitedWindow) {
            m_awaitedWindow->removeEventFilter(this);
        }
        m_awaitedWindow = handle;
        handle->installEventFilter(this);
    }
}

bool AuthFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_awaitedWindow && event->type() == QEvent::Expose && !windowSizeIsPassing(this)) {
        placeAtShownSize();
    }
    return QWidget::eventFilter(watched, event);
}

void AuthFrame::place(bool wide) {
    if (wide == m_wide) {
        return;
    }
    m_wide = wide;
    // At most 500 wide beside the brand panel; in one column as wide as the column.
    m_card->setMaximumWidth(wide ? kWideCardWidth : QWIDGETSIZE_MAX);
    QWidget* page = wide ? m_widePage : m_narrowPage;
    // Showing a page lays it out. While the frame is hidden that would be at sizes it never shows,
    // so the page is made current before its content and the card go in, and is laid out once,
    // when the frame shows. A shown frame shows the page once it holds everything.
    const bool hidden = !isVisible();
    if (hidden) {
        m_layouts->setCurrentWidget(page);
    }
    if (wide) {
        if (!m_wideCardSlot) {
            buildWidePage();
        }
        m_wideCardSlot->addWidget(m_card);
    } else {
        if (!m_narrowCardSlot) {
            buildNarrowPage();
        }
        m_narrowCardSlot->addWidget(m_card);
    }
    if (!hidden) {
        m_layouts->setCurrentWidget(page);
    }
}

} // namespace corvane::auth
