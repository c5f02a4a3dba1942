/*
 * Shows one review link: a progress ring while loading, a notice when no statement could be
 * opened, otherwise the header, reviewer fields, line cards and submit button. The controller
 * holds the state; input is written into it, and its changed() signal leads back to rebuild() or
 * refresh(). rebuild() replaces the whole content when loading or a submission ends, or when a
 * loaded page turns narrow or wide. refresh() only updates totals, notices and the submit button,
 * so the field being typed in survives. Loading starts at the first show, and the destructor
 * closes the controller.
 */
#include "features/commercial/presentation/client_review/commercial_client_review_page.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/client_review/client_review_line_card.h"
#include "features/commercial/presentation/client_review/client_review_pdf_question.h"
#include "features/commercial/presentation/client_review/client_review_rules.h"
#include "features/commercial/presentation/client_review/commercial_client_review_controller.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_data_language.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/focus_place.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace corvane::commercial {

namespace {

constexpr int kMaxContentWidth = 1180;
// Page width from which the outer margin is 28 pixels instead of 14: a page 720 wide gets 28, one
// 719 wide gets 14.
constexpr int kNarrowWidth = 720;

// The label has no parent yet; the layout it is added to gives it one. The transparent background
// comes first in the style, so a background in `style` would override it.
QLabel* styledLabel(const QString& text, const QString& style, const QString& name = {}) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("background: transparent; ") + style);
    label->setWordWrap(true);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

// A padlock drawn as shapes: the text fonts carry no lock sign.
QPixmap lockPixmap(const QColor& colour, int side) {
    QPixmap lock(side, side);
    lock.fill(Qt::transparent);
    QPainter painter(&lock);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, side / 9.0));
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
    // ellipse. Its ends lie at 0.1 + 0.5 / 2 = 0.35 of the side, where the two straight legs
    // start; these reach down to the body at 0.45.
    painter.drawArc(QRectF(side * 0.3, side * 0.1, side * 0.4, side * 0.5), 0, 180 * 16);
    painter.drawLine(QPointF(side * 0.3, side * 0.35), QPointF(side * 0.3, side * 0.45));
    painter.drawLine(QPointF(side * 0.7, side * 0.35), QPointF(side * 0.7, side * 0.45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(side * 0.18, side * 0.45, side * 0.64, side * 0.45), side * 0.08,
                            side * 0.08);
    return lock;
}

// A tinted notice with its icon, title and message, and the value key at its right.
QWidget* reviewNotice(const QString& name, const QString& glyph, const QString& title, const QString& message,
                      const QColor& accent, QLabel** messageLabel = nullptr) {
    // The style sheet selects the frame by its object name, so the border and tint stay off the
    // labels inside. `name` must therefore be usable as a style sheet id, and it also gives the
    // title and message labels their names.
    auto* notice = new QFrame;
    notice->setObjectName(name);
    QColor fill = accent;
    fill.setAlphaF(0.12);
    QColor border = accent;
    border.setAlphaF(0.45);
    // HexArgb keeps the alpha set above; the default colour name would drop it and paint the
    // notice in the full accent.
    notice->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                              .arg(name, fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    auto* icon = new QLabel;
    // An empty glyph chooses the drawn padlock.
    icon->setPixmap(glyph.isEmpty() ? lockPixmap(accent, 22) : glyphPixmap(glyph, accent, 22));
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(styledLabel(title, QStringLiteral("color: white; font-weight: 900; font-size: 15px;"),
                                 name + QStringLiteral("Title")));
    QLabel* text = styledLabel(message, QStringLiteral("color: #E2E8F0;"), name + QStringLiteral("Message"));
    texts->addWidget(text);
    // Hands the message label to callers that fill it later, as refresh() does with the error of a
    // failed submission.
    if (messageLabel) {
        *messageLabel = text;
    }
    row->addLayout(texts, 1);
    row->addWidget(new CorvaneValueKeyButton(false), 0, Qt::AlignVCenter);
    return notice;
}

QWidget* reviewLogo(const programme::ProgrammeTitleDefaults& defaults, bool narrow) {
    auto* box = new QLabel;
    box->setObjectName(QStringLiteral("clientReviewLogo"));
    box->setFixedSize(narrow ? QSize(160, 82) : QSize(188, 76));
    box->setAlignment(Qt::AlignCenter);
    QPixmap logo;
    const std::optional<QByteArray> bytes = defaults.companyLogoBytes();
    // Missing, empty and undecodable logo bytes all lead to the company name instead. A logo that
    // loads is fitted into the box without distortion: one of 400 x 100 in the 188 x 76 box
    // becomes 188 x 47.
    if (bytes && !bytes->isEmpty() && logo.loadFromData(*bytes)) {
        box->setPixmap(logo.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        box->setStyleSheet(QStringLiteral("background: transparent;"));
    } else {
        const QString name = reviewFallback(defaults.companyName, QStringLiteral("Corvane"));
        const QFontMetrics metrics(box->font());
        // At most two lines; what does not fit ends in an ellipsis.
        const QString shown = metrics.elidedText(name, Qt::ElideRight,
                                                 (box->width() - 16) * 2 - metrics.averageCharWidth() * 2);
        box->setText(shown);
        box->setWordWrap(true);
        box->setStyleSheet(
            QStringLiteral("background: transparent; color: white; font-weight: 900; font-size: 16px;"));
    }
    return box;
}

// `value` is a reference to the caller's pointer and receives the tile's empty number label;
// refresh() writes the amount into it later.
QWidget* metricTile(const QString& label, QLabel*& value, bool highlighted) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("clientReviewMetric"));
    tile->setFixedWidth(210);
    tile->setStyleSheet(highlighted
                            ? QStringLiteral("#clientReviewMetric { background: #5B52F0; border-radius: "
                                             "12px; } QLabel { background: transparent; color: white; }")
                            : QStringLiteral("#clientReviewMetric { background: #1E293B; border: 1px solid "
                                             "#334155; border-radius: 12px; }"
                                             " QLabel { background: transparent; color: #F8FAFC; }"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(2);
    auto* caption = new QLabel(label, tile);
    caption->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700;"));
    column->addWidget(caption);
    value = new QLabel(tile);
    value->setObjectName(QStringLiteral("clientReviewMetricValue"));
    // The tiles share one object name, which their style sheet selects by, so this property is
    // what tells one value label from another.
    value->setProperty("metric", label);
    value->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 900;"));
    column->addWidget(value);
    return tile;
}

// Builds a register with a card for each line, in the order given. An empty list still gives the
// heading and the rule; the caller decides whether to show such a section.
QWidget* reviewSection(const QString& name, const QString& title, const QString& subtitle,
                       const QColor& accent, const CommercialLines& lines,
                       CommercialClientReviewController* controller, const QString& token, bool narrow) {
    auto* section = new QFrame;
    section->setObjectName(name);
    section->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 18px; }").arg(name));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(12);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto* bar = new QFrame(section);
    bar->setFixedSize(8, 44);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(accent.name()));
    heading->addWidget(bar);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(styledLabel(title, QStringLiteral("color: #0F172A; font-size: 22pt; font-weight: 900;"),
                                  name + QStringLiteral("Title")));
    titles->addWidget(styledLabel(subtitle, QStringLiteral("color: #475569;")));
    heading->addLayout(titles, 1);
    column->addLayout(heading);
    auto* rule = new QFrame(section);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(rule);
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        // The card gets the shared line pointer, so it works on the line of the statement that is
        // sent, not on a copy.
        column->addWidget(new ClientReviewLineCard(line, controller, token, narrow, section));
    }
    return section;
}

} // namespace

// Initialisers run in the order the members are declared, so m_token has to be declared before
// m_controller: the token is read for the first and moved away for the second. The controller is a
// child of the page and is deleted with it.
CommercialClientReviewPage::CommercialClientReviewPage(QString projectId, std::optional<QString> token,
                                                       std::optional<QString> financialStatementId,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_token(token.value_or(QString()).trimmed())
    , m_controller(new CommercialClientReviewController(std::move(projectId), std::move(token),
                                                        std::move(financialStatementId), this)) {
    setObjectName(QStringLiteral("commercialClientReviewPage"));
    CorvaneTheme::apply(this, CorvaneTheme::dark());
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0x0B1120));
    setPalette(shade);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("clientReviewScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The bar is shown permanently, so content growing past the window's height does not change
    // the width left for the cards.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: #0B1120; }") +
                            CorvaneTheme::scrollBarStyleSheet(ThemeBrightness::Dark));
    outer->addWidget(m_scroll);

    // The question can be asked when the page is already gone; the guard then answers cancel,
    // which stops the submission.
    QPointer<CommercialClientReviewPage> guarded(this);
    m_controller->setPdfQuestion([guarded]() -> QCoro::Task<ClientReviewPdfChoice> {
        if (!guarded) {
            co_return ClientReviewPdfChoice::cancel;
        }
        co_return co_await askClientReviewPdfQuestion(guarded);
    });
    // Compares the controller with what was last built. Most edits end in refresh(), which leaves
    // the input fields in place. The end of a submission needs rebuild(), because the answers,
    // statuses and journal entries written into the lines have to appear on the cards.
    connect(m_controller, &CommercialClientReviewController::changed, this, [this] {
        const bool loadedNow = !m_controller->isLoading();
        // Needs the previous value, so m_wasSubmitting is updated only after this line; otherwise
        // the change from submitting to not submitting would never be seen.
        const bool submissionEnded = m_wasSubmitting && !m_controller->isSubmitting();
        m_wasSubmitting = m_controller->isSubmitting();
        if (loadedNow != m_builtLoaded || submissionEnded) {
            rebuild();
        } else {
            refresh();
        }
    });
    // Reports only a PDF asked for on the way to submitting; the download button shows its own
    // message in startDownload().
    connect(m_controller, &CommercialClientReviewController::pdfFailed, this, [this](const QString& message) {
        showCorvaneSnackBar(this, QStringLiteral("The PDF could not be saved. ") + message);
    });
    rebuild();
}

CommercialClientReviewPage::~CommercialClientReviewPage() {
    // Closing comes before the base class deletes the child controller, so nothing that resumes in
    // between reports to a page half destroyed.
    m_controller->close();
}

void CommercialClientReviewPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, such as after being hidden; the flag
    // keeps the load to the first one.
    if (!m_loadStarted) {
        m_loadStarted = true;
        fireAndForget(m_controller->loadReview());
    }
}

void CommercialClientReviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Cards and panels are laid out for one of the two forms when they are built, so crossing the
    // limit needs new ones. Other resizes keep the widgets, and with them the cursor and selection
    // in a field.
    if (m_builtLoaded && m_controller->statementView() && isNarrow() != m_builtNarrow) {
        rebuild();
    } else if (m_column) {
        const int margin = width() >= kNarrowWidth ? 28 : 14;
        m_column->setContentsMargins(margin, margin, margin, margin);
    }
}

// The width left for the content after margins and scroll bar, capped at the maximum. With a
// scroll bar of 12 pixels, a page of 1000 gives 1000 - 12 - 56 = 932, one of 700 gives 700 - 12 -
// 28 = 660, and one of 1400 gives 1180. The bar's size hint is used, so the result does not depend
// on the bar having been laid out.
int CommercialClientReviewPage::contentWidth() const {
    const int margin = width() >= kNarrowWidth ? 28 : 14;
    const int scrollBar = m_scroll->verticalScrollBar()->sizeHint().width();
    return std::min(kMaxContentWidth, width() - scrollBar - 2 * margin);
}

void CommercialClientReviewPage::rebuild() {
    // Scroll position and focus are read first, while the old content still exists; both are put
    // back at the end.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The rebuilt cards carry the same names, so the field being typed in keeps the keyboard.
    const FocusPlace focused = focusPlaceIn(m_scroll->widget());
    // These point into the content that is about to be deleted. Clearing them matters beyond that:
    // refresh() takes a null submit button as the sign that no statement is shown, and it expects
    // exactly four tile values.
    m_tileValues.clear();
    m_errorNotice = nullptr;
    m_errorText = nullptr;
    m_submittedNotice = nullptr;
    m_submit = nullptr;
    m_download = nullptr;
    m_builtLoaded = !m_controller->isLoading();
    m_builtNarrow = isNarrow();
    const bool narrow = m_builtNarrow;

    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("clientReviewContent"));
    holder->setStyleSheet(QStringLiteral("#clientReviewContent { background: #0B1120; }"));
    auto* centring = new QHBoxLayout(holder);
    const int margin = width() >= kNarrowWidth ? 28 : 14;
    centring->setContentsMargins(margin, margin, margin, margin);
    m_content = new QWidget(holder);
    m_content->setMaximumWidth(kMaxContentWidth);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(18);
    centring->addStretch(1);
    // The stretch of 100 against 1 on each side gives the content nearly the full width until it
    // reaches its maximum; after that the side stretches share the rest and keep it centred.
    centring->addWidget(m_content, 100);
    centring->addStretch(1);

    if (m_controller->isLoading()) {
        auto* ring = new ProgressRing;
        ring->setObjectName(QStringLiteral("clientReviewProgress"));
        m_column->addStretch(1);
        m_column->addWidget(ring, 0, Qt::AlignCenter);
        m_column->addStretch(1);
    } else if (!m_controller->statementView()) {
        m_column->addStretch(1);
        m_column->addWidget(new CorvaneLogo(150, false), 0, Qt::AlignCenter);
        const QString message = m_controller->errorText().value_or(
            QStringLiteral("This commercial review cannot be opened without a valid client token."));
        auto* notice = reviewNotice(QStringLiteral("clientReviewLinkNotice"), QString(),
                                    QStringLiteral("Secure review link required"), message, QColor(0xEF4444));
        notice->setMaximumWidth(680);
        auto* centred = new QHBoxLayout;
        centred->addStretch(1);
        centred->addWidget(notice, 100);
        centred->addStretch(1);
        m_column->addLayout(centred);
        m_column->addStretch(2);
    } else {
        m_column->addWidget(buildHeader(narrow));
        // Both notices are always built and then shown or hidden by refresh(), so an error or a
        // successful submission needs no new layout to appear.
        m_errorNotice =
            reviewNotice(QStringLiteral("clientReviewErrorNotice"), QStringLiteral("\u26A0"),
                         QStringLiteral("Review could not save"), QString(), QColor(0xEF4444), &m_errorText);
        m_column->addWidget(m_errorNotice);
        m_submittedNotice = reviewNotice(
            QStringLiteral("clientReviewSubmittedNotice"), QStringLiteral("\u2714"),
            QStringLiteral("Review submitted"),
            QStringLiteral("Your comments and approval responses have been sent back to the Corvane "
                           "commercial statement."),
            QColor(0x22C55E));
        m_column->addWidget(m_submittedNotice);
        m_column->addWidget(buildReviewerPanel(narrow));
        const CommercialLines allowances = m_controller->reviewableProvisionalSums();
        // The allowances section is left out when no provisional sum can be reviewed, while the
        // change control section below is shown even without variations.
        if (!allowances.empty()) {
            m_column->addWidget(reviewSection(
                QStringLiteral("clientAllowancesSection"), QStringLiteral("Allowances register"),
                QStringLiteral("Review each substantiated allowance and leave a clear response."),
                QColor(0x0EA5E9), allowances, m_controller, m_token, narrow));
        }
        m_column->addWidget(reviewSection(
            QStringLiteral("clientChangeControlSection"), QStringLiteral("Change control register"),
            QStringLiteral("Approve, dispute or request clarification on each proposed change."),
            QColor(0xF59E0B), m_controller->variations(), m_controller, m_token, narrow));
        m_submit = new QPushButton;
        m_submit->setObjectName(QStringLiteral("clientReviewSubmit"));
        m_submit->setStyleSheet(QStringLiteral(
            "QPushButton { background: #6C63FF; color: white; border-radius: 10px; padding: 10px 22px;"
            " font-weight: 800; } QPushButton:disabled { background: #475569; color: #CBD5E1; }"));
        connect(m_submit, &QPushButton::clicked, this,
                [this] { fireAndForget(m_controller->submitReview()); });
        m_column->addWidget(m_submit, 0, Qt::AlignRight);
        m_column->addWidget(styledLabel(QStringLiteral("Produced with Corvane"),
                                        QStringLiteral("color: #94A3B8; font-size: 11px;"),
                                        QStringLiteral("clientReviewFooter")),
                            0, Qt::AlignHCenter);
    }
    // takeWidget() hands the old content over to the caller, so it has to be deleted here. The new
    // content is complete with its layout before it is set, and refresh() follows so that it is
    // filled in and the notices are shown or hidden.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(holder);
    refresh();
    restoreFocusPlace(holder, focused);
    // Runs after the general focus restore so that the submit button wins. If the page is rebuilt
    // by a resize during a submission, the flag is kept until the submission is over, because a
    // disabled button cannot take the focus.
    if (m_submitHadFocus && m_submit && !m_controller->isSubmitting()) {
        m_submitHadFocus = false;
        m_submit->setFocus(Qt::OtherFocusReason);
    }
    // Setting a new widget puts the scroll bar back to the top, so the earlier position is
    // restored last.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void CommercialClientReviewPage::refresh() {
    // While loading and on the link notice there is no submit button, and none of the widgets used
    // below exist either.
    if (!m_submit) {
        return;
    }
    if (const std::optional<CommercialTotals> totals = m_controller->totals();
        totals && m_tileValues.size() == 4) {
        // The order must match the labels in buildHeader(), since amounts and tiles are paired by
        // index alone: index 2 is the pending movement under "Pending review value".
        const Money values[] = {totals->contractSum, totals->approvedMovement, totals->pendingMovement,
                                totals->grossTotal()};
        for (int index = 0; index < 4; ++index) {
            m_tileValues[index]->setText(moneyText(values[index]));
        }
    }
    m_errorNotice->setVisible(m_controller->errorText().has_value());
    m_errorText->setText(m_controller->errorText().value_or(QString()));
    m_submittedNotice->setVisible(m_controller->isSubmitted());
    const bool submitting = m_controller->isSubmitting();
    // Disabling the pressed button moves the keyboard on; it comes back once the page is rebuilt.
    if (submitting && m_submit->hasFocus()) {
        m_submitHadFocus = true;
    }
    m_submit->setEnabled(!submitting);
    m_submit->setText(submitting ? QStringLiteral("Submitting") : QStringLiteral("Submit review"));
    m_submit->setIcon(glyphIcon(submitting ? QStringLiteral("\u231B") : QStringLiteral("\u27A4"), Qt::white));
}

// Called by rebuild() only once a view is loaded. It reads project, logo and week from the
// controller as they are now; afterwards refresh() updates only the amounts in the tiles.
QWidget* CommercialClientReviewPage::buildHeader(bool narrow) {
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("clientReviewHeader"));
    header->setStyleSheet(QStringLiteral(
        "#clientReviewHeader { background: #111827; border: 1px solid #1F2937; border-radius: 20px; }"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(22, 20, 22, 20);
    column->setSpacing(16);
    auto* top = new QBoxLayout(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    top->setSpacing(16);
    // The logo sits above the titles when narrow and beside them when wide, so its alignment
    // changes with the direction of the layout.
    top->addWidget(reviewLogo(m_controller->titleDefaults(), narrow), 0,
                   narrow ? Qt::AlignLeft : Qt::AlignVCenter);
    const projects::Project project = m_controller->headerProject();
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(
        styledLabel(QStringLiteral("Client Review Financial Statement"),
                    QStringLiteral("color: white; font-weight: 900; font-size: %1pt;").arg(narrow ? 22 : 28),
                    QStringLiteral("clientReviewTitle")));
    titles->addWidget(styledLabel(project.projectName,
                                  QStringLiteral("color: #E2E8F0; font-weight: 800; font-size: 15px;"),
                                  QStringLiteral("clientReviewProjectName")));
    titles->addWidget(styledLabel(
        reviewFallback(project.siteAddress.value_or(QString()), QStringLiteral("No site address recorded")),
        QStringLiteral("color: #94A3B8;"), QStringLiteral("clientReviewSiteAddress")));
    titles->addWidget(
        styledLabel(QStringLiteral("Project week: ") + projectWeekLabel(project, Clock::instance().now()),
                    QStringLiteral("color: #94A3B8;"), QStringLiteral("clientReviewProjectWeek")));
    top->addLayout(titles, 1);
    m_download =
        new QPushButton(glyphIcon(QStringLiteral("\u2630"), Qt::white), QStringLiteral("Download PDF"));
    m_download->setObjectName(QStringLiteral("clientReviewDownloadPdf"));
    m_download->setStyleSheet(QStringLiteral(
        "QPushButton { background: #6C63FF; color: white; border-radius: 10px; padding: 10px 18px;"
        " font-weight: 800; }"));
    connect(m_download, &QPushButton::clicked, this, &CommercialClientReviewPage::startDownload);
    if (narrow) {
        top->addWidget(m_download);
    } else {
        top->addWidget(m_download, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    if (m_controller->totals()) {
        auto* tiles = new FlowLayout(nullptr, 12);
        const QStringList labels{QStringLiteral("Contract sum net"), QStringLiteral("Approved movement"),
                                 QStringLiteral("Pending review value"), QStringLiteral("Gross incl. VAT")};
        // The labels are appended in display order, which gives refresh() its indexes; the last
        // one, the gross total, is highlighted.
        for (qsizetype index = 0; index < labels.size(); ++index) {
            QLabel* value = nullptr;
            tiles->addWidget(metricTile(labels[index], value, index == 3));
            m_tileValues << value;
        }
        column->addLayout(tiles);
    }
    return header;
}

// The fields start from the texts held by the controller, so what the reviewer typed survives a
// rebuild.
QWidget* CommercialClientReviewPage::buildReviewerPanel(bool narrow) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("clientReviewerPanel"));
    panel->setStyleSheet(
        QStringLiteral(
            "#clientReviewerPanel { background: white; border-radius: 18px; }"
            " QLabel { background: transparent; color: #475569; font-size: 11px; font-weight: 700; }"
            " QLineEdit { %1 } QLineEdit:focus { border: 1.5px solid #6C63FF; }")
            .arg(clientReviewInputStyle()));
    auto* row = new QBoxLayout(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, panel);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(14);
    // The setter is a pointer to a controller method, so both fields share this code. The outer
    // lambda refers to locals and is used only here, but the connected one lives as long as the
    // field and therefore captures the page and the setter by value.
    const auto field = [&](const QString& label, const QString& name, const QString& value, auto setter) {
        auto* column = new QVBoxLayout;
        column->setSpacing(3);
        column->addWidget(new QLabel(label));
        auto* edit = new QLineEdit(value);
        edit->setObjectName(name);
        // Connected after the field has its starting text, so building the panel does not call the
        // setter and mark a current PDF copy as stale.
        connect(edit, &QLineEdit::textChanged, this,
                [this, setter](const QString& text) { (m_controller->*setter)(text); });
        column->addWidget(edit);
        row->addLayout(column, 1);
    };
    field(QStringLiteral("Your name / company"), QStringLiteral("clientReviewerName"),
          m_controller->reviewerName(), &CommercialClientReviewController::setReviewerName);
    field(QStringLiteral("Typed signature"), QStringLiteral("clientReviewerSignature"),
          m_controller->signature(), &CommercialClientReviewController::setSignature);
    return panel;
}

// Downloads on the button's request. A cancelled save dialog just ends the task without a message;
// only an exception reaches the snack bar.
void CommercialClientReviewPage::startDownload() {
    QPointer<CommercialClientReviewPage> guarded(this);
    CommercialClientReviewController* controller = m_controller;
    // Page and controller are passed as parameters because a coroutine keeps its parameters, while
    // captures would vanish with this temporary lambda at the first wait. The controller is used
    // only to start the download, which guards itself, and the page is tested before the message
    // is shown.
    fireAndForget([](QPointer<CommercialClientReviewPage> page,
                     CommercialClientReviewController* owner) -> QCoro::Task<void> {
        try {
            co_await owner->downloadPdf();
        } catch (...) {
            const QString message = commercialErrorText(std::current_exception());
            if (page) {
                showCorvaneSnackBar(page, QStringLiteral("The PDF could not be saved. ") + message);
            }
        }
    }(guarded, controller));
}

} // namespace corvane::commercial
