/*
 * Shows a shared report pack, found by its token, as a scrollable page of downloadable PDF cards.
 * The first show starts a load, whose answer becomes either content or a failure text. The page's
 * state, content and failure text are set first, and rebuild() then draws a new widget tree from
 * them, so a change to these fields is not visible until rebuild() runs. Loads are numbered, and
 * an answer is accepted only if its number is still the current one. Trying again goes through the
 * same path as the first load.
 */
#include "features/reports/presentation/client_report_pack/client_report_pack_page.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/time/clock.h"
#include "features/reports/data/client_report_pack_repository.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/progress_ring.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>

#include <stdexcept>

namespace corvane::reports {
namespace {

constexpr int kMaxContentWidth = 760;
constexpr int kLogoWidth = 180;
const QString kUnavailableText = QStringLiteral("This report-pack link is unavailable or has expired.");

QLabel* packLabel(const QString& name, const QString& text, const QString& style, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// The file name in at most two lines, the second cut with an ellipsis.
QString twoLineFileName(const QString& fileName, const QFontMetrics& metrics, int width) {
    QString first;
    int cut = 0;
    // Measures the whole prefix each time instead of adding up character widths, because kerning
    // can make the two differ. cut ends as the number of leading characters that fit, and stays 0
    // if not even the first one does.
    for (int i = 1; i <= fileName.size(); ++i) {
        if (metrics.horizontalAdvance(fileName.left(i)) > width) {
            break;
        }
        cut = i;
    }
    if (cut >= fileName.size()) {
        return fileName;
    }
    // Break after the last blank that fits, when there is one.
    const int blank = fileName.left(cut + 1).lastIndexOf(QLatin1Char(' '));
    // The search above includes the first character that did not fit, so a word ending exactly at
    // the edge stays whole. If 10 characters of "Weekly Report March.pdf" fit, the blank at index
    // 6 moves cut to 7, giving "Weekly" and "Report March.pdf". A blank at index 0 is ignored, as
    // breaking there would leave the first line empty.
    if (blank > 0) {
        cut = blank + 1;
    }
    first = fileName.left(cut).trimmed();
    return first + QLatin1Char('\n') + metrics.elidedText(fileName.mid(cut), Qt::ElideRight, width);
}

// A page with a red "PDF" band, for the file cards.
QPixmap pdfIcon(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sizes are fractions of the side so that the drawing scales with the icon. The band below is
    // wider than the page, 0.88 against 0.64, so it sticks out by 0.12 of the side at the left and
    // right, about 4 pixels at 36.
    const QRectF page(side * 0.18, side * 0.05, side * 0.64, side * 0.9);
    painter.setPen(QPen(QColor(0xCBD5E1), 1.5));
    painter.setBrush(QColor(0x1E293B));
    painter.drawRoundedRect(page, 3, 3);
    const QRectF band(side * 0.06, side * 0.5, side * 0.88, side * 0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEF4444));
    painter.drawRoundedRect(band, 2, 2);
    QFont font = painter.font();
    font.setBold(true);
    // The floor of 6 keeps the size valid and drawable for very small icons; a side of 36 gives 8.
    font.setPixelSize(qMax(6, int(side * 0.24)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("PDF"));
    return pixmap;
}

// Two chain links pulled apart, for a link that no longer opens.
QPixmap brokenLinkIcon(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xF59E0B), side / 12.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // With the origin at the centre and the axes turned, both links can be drawn as mirrored
    // rectangles on one slanted line. Each begins 0.08 of the side from the centre, which leaves a
    // gap of 0.16, about 9 pixels at 56.
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(-45);
    const qreal w = side * 0.34;
    const qreal h = side * 0.22;
    painter.drawRoundedRect(QRectF(-w - side * 0.08, -h / 2, w, h), h / 2, h / 2);
    painter.drawRoundedRect(QRectF(side * 0.08, -h / 2, w, h), h / 2, h / 2);
    // Undoes the turn but keeps the centred origin, so the two short strokes are placed on upright
    // axes, the second being the first mirrored through the centre.
    painter.rotate(45);
    painter.drawLine(QPointF(-side * 0.05, -side * 0.38), QPointF(-side * 0.02, -side * 0.28));
    painter.drawLine(QPointF(side * 0.05, side * 0.38), QPointF(side * 0.02, side * 0.28));
    return pixmap;
}

// The card is returned without a parent, so the caller must put it in a layout or otherwise take
// ownership.
QWidget* fileCard(const ClientReportPackContentFile& file, const std::function<void()>& download) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("clientReportPackFileCard"));
    card->setStyleSheet(QStringLiteral("#clientReportPackFileCard { background: #111A2E; border: 1px solid #22304D; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("clientReportPackPdfIcon"));
    icon->setPixmap(pdfIcon(36));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(packLabel(QStringLiteral("clientReportPackFileTitle"), file.title,
                               QStringLiteral("color: #F8FAFC; font-size: 15px; font-weight: 700;")));
    auto* name = packLabel(QStringLiteral("clientReportPackFileName"), file.fileName, QStringLiteral("color: #94A3B8; font-size: 12px;"));
    // The line break is already in the text set below; wrapping on top of it could produce a third
    // line.
    name->setWordWrap(false);
    name->setToolTip(file.fileName);
    // The width of 420 pixels is fixed and does not follow the card, so the break stays put when
    // the window is resized. The tooltip keeps the full name for when the second line is cut.
    name->setText(twoLineFileName(file.fileName, name->fontMetrics(), 420));
    texts->addWidget(name);
    row->addLayout(texts, 1);
    auto* button = new QPushButton(QStringLiteral("Download"));
    button->setObjectName(QStringLiteral("clientReportPackDownload"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 8px;"
                                         " padding: 8px 16px; font-weight: 700; } QPushButton:hover { background: #7C74FF; }"));
    // The card is the connection's context, so the callback is disconnected when the card is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, card, download);
    row->addWidget(button, 0, Qt::AlignVCenter);
    return card;
}

} // namespace

// The token is taken by value so that it lives in the coroutine frame while the call is pending.
QCoro::Task<Json> loadClientReportPack(QString token) {
    if (!backend::hasSupabase()) {
        // The exception is held by the task and thrown again where it is awaited; load() then
        // shows its message on the failure view.
        throw std::runtime_error("This link could not be opened.");
    }
    const backend::TableQuery call = backend::supabase().rpc(QStringLiteral("client_report_pack_for_token"),
                                                             Json{{"p_token", token.toStdString()}});
    co_return co_await call.execute();
}

ClientReportPackPage::ClientReportPackPage(QString shareToken, QWidget* parent)
    : ClientReportPackPage(std::move(shareToken), PackLoader(), parent) {}

// An empty loader falls back to loadClientReportPack, which is how the shorter constructor gets
// the real backend call. Passing another loader replaces the source of the answer without changing
// the rest of the page.
ClientReportPackPage::ClientReportPackPage(QString shareToken, PackLoader loader, QWidget* parent)
    : QWidget(parent), m_token(std::move(shareToken)), m_loader(loader ? std::move(loader) : PackLoader(loadClientReportPack)) {
    setObjectName(QStringLiteral("clientReportPackPage"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the page colour would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#clientReportPackPage { background: #0B1120; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("clientReportPackScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    layout->addWidget(m_scroll);
    // Needs m_scroll, which receives the built tree, so it comes after the scroll area is set up.
    rebuild();
}

void ClientReportPackPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events also arrive when the page is hidden and shown again; the flag keeps those from
    // loading the pack anew.
    if (!m_loadStarted) {
        m_loadStarted = true;
        startLoad();
    }
}

void ClientReportPackPage::startLoad() {
    // A new load replaces the pending one: an older answer arriving later is dropped.
    const int generation = ++m_generation;
    // The old result is cleared before load() is called, because a loader that fails or answers
    // without suspending stores its outcome during that call, and clearing afterwards would wipe
    // it.
    m_state = State::Loading;
    m_content.reset();
    m_failure.clear();
    rebuild();
    fireAndForget(load(generation));
}

QCoro::Task<void> ClientReportPackPage::load(int generation) {
    QPointer<ClientReportPackPage> self(this);
    // The loader and token are copied into the coroutine frame, so they stay valid if the page is
    // destroyed while the answer is pending.
    const PackLoader loader = m_loader;
    const QString token = m_token;
    std::optional<ClientReportPackContent> content;
    QString failure;
    try {
        const Json answer = co_await loader(token);
        content = clientReportPackContent(answer);
        // An answer that arrives but yields no content is treated as an unavailable link, not as
        // an error in the call.
        if (!content) {
            failure = kUnavailableText;
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
        // An exception with a blank message would leave the failure view without an explanation,
        // so a general text takes its place.
        if (failure.trimmed().isEmpty()) {
            failure = QStringLiteral("This link could not be opened.");
        }
    } catch (...) {
        failure = QStringLiteral("This link could not be opened.");
    }
    // The pointer is tested first because the generation is a member of the page. If load 1
    // answers when m_generation is already 2, its result is discarded and the page is left to load
    // 2.
    if (!self || generation != self->m_generation) {
        co_return;
    }
    self->m_loadedAt = Clock::instance().now();
    self->m_content = content;
    self->m_failure = failure;
    // Loaded is set only together with content, which buildLoaded() relies on when it dereferences
    // m_content unchecked. The fields are complete before rebuild() reads them.
    self->m_state = content ? State::Loaded : State::Failed;
    self->rebuild();
}

void ClientReportPackPage::rebuild() {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("clientReportPackContent"));
    holder->setStyleSheet(QStringLiteral("#clientReportPackContent { background: #0B1120; }"));
    auto* centring = new QHBoxLayout(holder);
    centring->setContentsMargins(20, 28, 20, 28);
    QWidget* column = nullptr;
    if (m_state == State::Loading) {
        column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        auto* ring = new ProgressRing;
        ring->setObjectName(QStringLiteral("clientReportPackProgress"));
        layout->addStretch(1);
        layout->addWidget(ring, 0, Qt::AlignCenter);
        layout->addStretch(1);
    } else if (m_state == State::Loaded) {
        column = buildLoaded();
    } else {
        column = buildFailure();
    }
    column->setMaximumWidth(kMaxContentWidth);
    centring->addStretch(1);
    // The stretch of 100 against 1 and 1 gives the column nearly all the width until it reaches
    // its maximum, after which the spare width is split between the sides. With 1160 pixels inside
    // the margins, the column takes 760 and about 200 remain on each side.
    centring->addWidget(column, 100);
    centring->addStretch(1);
    // The scroll area takes ownership of the new holder and deletes the previous one with
    // everything in it, so pointers to widgets from an earlier rebuild must not be kept.
    m_scroll->setWidget(holder);
}

QWidget* ClientReportPackPage::buildLoaded() {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("clientReportPackColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* logo = new CorvaneLogo(kLogoWidth, false);
    logo->setObjectName(QStringLiteral("clientReportPackLogo"));
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    auto* heading = new QFrame;
    heading->setObjectName(QStringLiteral("clientReportPackHeadingPanel"));
    heading->setStyleSheet(QStringLiteral("#clientReportPackHeadingPanel { background: #111A2E; border: 1px solid #22304D; border-radius: 14px; }"));
    auto* headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(22, 20, 22, 20);
    headingLayout->setSpacing(6);
    headingLayout->addWidget(packLabel(QStringLiteral("clientReportPackHeading"), m_content->heading(),
                                       QStringLiteral("color: #F8FAFC; font-size: 22px; font-weight: 800;")));
    headingLayout->addWidget(packLabel(QStringLiteral("clientReportPackProject"), m_content->projectName,
                                       QStringLiteral("color: #E2E8F0; font-size: 15px; font-weight: 600;")));
    if (!m_content->siteAddress.isEmpty()) {
        headingLayout->addWidget(packLabel(QStringLiteral("clientReportPackAddress"), m_content->siteAddress,
                                           QStringLiteral("color: #94A3B8; font-size: 13px;")));
    }
    // Uses the time stored when the answer arrived, so the wording does not depend on when the
    // tree is built.
    headingLayout->addWidget(packLabel(QStringLiteral("clientReportPackIssued"), m_content->issuedText(m_loadedAt),
                                       QStringLiteral("color: #94A3B8; font-size: 13px;")));
    layout->addWidget(heading);

    // An empty pack is still a successful load: the heading and closing note stay, with this
    // message in place of the cards.
    if (m_content->files.isEmpty()) {
        layout->addWidget(packLabel(QStringLiteral("clientReportPackEmpty"), QStringLiteral("No PDF reports are attached to this pack."),
                                    QStringLiteral("color: #CBD5E1; font-size: 14px; padding: 18px;")));
    }
    QPointer<ClientReportPackPage> self(this);
    for (const ClientReportPackContentFile& file : m_content->files) {
        // Copied because file refers into m_content, which startLoad() resets, while the click
        // handler can run much later.
        const QString path = file.storagePath;
        layout->addWidget(fileCard(file, [self, path]() {
            if (self) {
                self->openFile(path);
            }
        }));
    }
    auto* note = packLabel(QStringLiteral("clientReportPackNote"),
                           QStringLiteral("This secure link contains only the reports selected for this progress update."),
                           QStringLiteral("color: #94A3B8; font-size: 12px;"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    // Takes up the spare height below the note, so a short pack stays at the top of the page.
    layout->addStretch(1);
    return column;
}

QWidget* ClientReportPackPage::buildFailure() {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("clientReportPackUnavailable"));
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(12);
    layout->addStretch(1);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("clientReportPackBrokenLinkIcon"));
    icon->setPixmap(brokenLinkIcon(56));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = packLabel(QStringLiteral("clientReportPackUnavailableTitle"), QStringLiteral("Report pack unavailable"),
                            QStringLiteral("color: #F8FAFC; font-size: 20px; font-weight: 800;"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* message = packLabel(QStringLiteral("clientReportPackFailure"), m_failure, QStringLiteral("color: #CBD5E1; font-size: 14px;"));
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
    auto* retry = new QPushButton(QStringLiteral("Try again"));
    retry->setObjectName(QStringLiteral("clientReportPackTryAgain"));
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 8px;"
                                        " padding: 9px 20px; font-weight: 700; }"));
    // The retry takes a new generation number in startLoad(), which also swaps this view for the
    // progress ring.
    connect(retry, &QPushButton::clicked, this, &ClientReportPackPage::startLoad);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    // Twice the stretch used above, so the message sits higher than the middle: 300 spare pixels
    // become 100 above and 200 below.
    layout->addStretch(2);
    return column;
}

void ClientReportPackPage::openFile(const QString& storagePath) {
    // Without a configured backend there is no address to build, so the click does nothing.
    if (!backend::hasSupabase()) {
        return;
    }
    const backend::StorageBucket bucket = backend::supabase().storage(QString::fromLatin1(kClientReportPacksBucket));
    // Full encoding keeps the address valid as plain text, for example with a space in a file name
    // written as %20.
    const QString address = bucket.getPublicUrl(storagePath).toString(QUrl::FullyEncoded);
    fireAndForget(openExternalUrl(address));
}

} // namespace corvane::reports
