/*
 * Builds the card on which a client reads one commercial line and answers it. The constructor lays
 * out the summary with its money chips, then the history, breakdown and evidence panels where the
 * line has them, then the comment and response fields. The fields are filled from the line before
 * their signals are connected; from then on each edit goes to the controller together with the
 * shared line. The response field is tinted again after each change of choice.
 */
#include "features/commercial/presentation/client_review/client_review_line_card.h"

#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/commercial_response_freshness.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/client_review/client_review_panels.h"
#include "features/commercial/presentation/client_review/client_review_rules.h"
#include "features/commercial/presentation/client_review/commercial_client_review_controller.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

QIcon ragDot(const QColor& colour) {
    QPixmap dot(12, 12);
    // A new pixmap holds undefined pixels, so it is cleared before the dot is drawn. The ellipse
    // is inset by one pixel to leave room for its smoothed edge.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(dot);
}

QWidget* moneyChip(const QString& label, const Money& amount, qint64 lineId) {
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("clientMoneyChip"));
    // A wider figure widens its chip: a figure is never cut.
    chip->setMinimumWidth(114);
    // The id selector keeps the border on the chip alone; QLabel is itself a QFrame, and a sheet
    // without a selector would pass the border on to the labels inside.
    chip->setStyleSheet(QStringLiteral(
        "#clientMoneyChip { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 8px; }"
        " QLabel { background: transparent; }"));
    auto* column = new QVBoxLayout(chip);
    column->setContentsMargins(8, 5, 8, 5);
    column->setSpacing(1);
    auto* caption = new QLabel(label, chip);
    caption->setStyleSheet(QStringLiteral("color: #475569; font-size: 10px; font-weight: 800;"));
    column->addWidget(caption);
    auto* value = new QLabel(moneyText(amount), chip);
    // The name joins caption and line id, as in 'clientMoneyChipOmit_42', so the three chips of a
    // line can be told apart.
    value->setObjectName(QStringLiteral("clientMoneyChip%1_%2").arg(label).arg(lineId));
    value->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 12px; font-weight: 800;"));
    column->addWidget(value);
    return chip;
}

// The style must be bare declarations without a selector, as it is appended to the background
// rule. The label has no parent until its layout is attached to a card.
QLabel* cardLabel(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("background: transparent; ") + style);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Bare declarations as well, so the caller has to wrap them in a selector, as the comment field
// does.
QString clientReviewInputStyle() {
    return QStringLiteral("background: white; color: #0F172A; border: 1px solid #D0D5DD; border-radius: 8px; "
                          "padding: 4px 8px;");
}

// The line must not be null. Members are initialised in their order of declaration, so m_line has
// to be declared before m_contractorUpdate, which reads it; the body uses m_line because the
// parameter has been moved from.
ClientReviewLineCard::ClientReviewLineCard(std::shared_ptr<CommercialLine> line,
                                           CommercialClientReviewController* controller, QString token,
                                           bool narrow, QWidget* parent)
    : QFrame(parent)
    , m_line(std::move(line))
    , m_controller(controller)
    , m_contractorUpdate(hasContractorUpdateSinceClientResponse(*m_line)) {
    setObjectName(QStringLiteral("clientReviewLineCard_%1").arg(m_line->id));
    setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid #E5E7EB; border-radius: 14px; }")
            .arg(objectName(), m_contractorUpdate ? QStringLiteral("#FFFBEB") : QStringLiteral("white")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);

    // The summary: item, description, detail and freshness pill, then the money chips.
    auto* summary = new QBoxLayout(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    summary->setSpacing(12);
    auto* texts = new QHBoxLayout;
    texts->setSpacing(12);
    auto* item = cardLabel(reviewFallback(m_line->item, QStringLiteral("-")),
                           QStringLiteral("color: #0F172A; font-weight: 900;"));
    item->setObjectName(QStringLiteral("clientLineItem"));
    // A fixed width makes the descriptions start at the same place on every card, however long the
    // item number is.
    item->setFixedWidth(54);
    item->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    texts->addWidget(item, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    auto* description =
        cardLabel(reviewFallback(m_line->description, QStringLiteral("No description recorded")),
                  QStringLiteral("color: #0F172A; font-weight: 800; font-size: 14px;"));
    description->setObjectName(QStringLiteral("clientLineDescription"));
    words->addWidget(description);
    const QString detail = clientReviewLineDetail(*m_line);
    if (!detail.isEmpty()) {
        auto* detailLabel = cardLabel(detail, QStringLiteral("color: #475569; font-size: 12px;"));
        detailLabel->setObjectName(QStringLiteral("clientLineDetail"));
        words->addWidget(detailLabel);
    }
    if (m_contractorUpdate) {
        auto* pill = new QLabel(QStringLiteral("Updated since latest client response"));
        pill->setObjectName(QStringLiteral("clientLineUpdatedPill"));
        pill->setStyleSheet(
            QStringLiteral("QLabel { background: #FEF3C7; color: #92400E; border: 1px solid #F59E0B;"
                           " border-radius: 9px; padding: 2px 8px; font-size: 11px; font-weight: 800; }"));
        // Left alignment keeps the pill as wide as its text; otherwise it would stretch across the
        // column.
        words->addWidget(pill, 0, Qt::AlignLeft);
    }
    texts->addLayout(words, 1);
    summary->addLayout(texts, 1);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // The value is worked out from the stored texts: quantity '12' at rate '450' shows "GBP
    // 5,400.00". Text that cannot be read shows as "GBP 0.00".
    chips->addWidget(
        moneyChip(QStringLiteral("Value"), lineValue(m_line->quantity, m_line->rate), m_line->id));
    chips->addWidget(moneyChip(QStringLiteral("Omit"), parseMoney(m_line->omit), m_line->id));
    chips->addWidget(moneyChip(QStringLiteral("Add"), parseMoney(m_line->add), m_line->id));
    // In the narrow layout the chips have a full row to themselves, and the stretch takes the
    // spare width so that they stay together at the left.
    if (narrow) {
        chips->addStretch(1);
    }
    summary->addLayout(chips);
    // Attaching the layout makes the card the parent of the labels and chips made without one, so
    // they are deleted with it.
    column->addLayout(summary);

    const std::vector<CommercialJournalEntry> history = recentClientReviewHistory(*m_line);
    // A contractor update opens the panel even when there is no history to list.
    if (!history.empty() || m_contractorUpdate) {
        column->addWidget(clientResponseHistoryPanel(history, m_contractorUpdate));
    }
    if (hasIssuedCommercialBreakdown(*m_line)) {
        column->addWidget(clientBreakdownPanel(*m_line, controller->projectId(), token));
    }
    if (!m_line->photoUrls.isEmpty()) {
        // The panel can come back null although there are photo addresses, and then nothing is
        // added.
        if (QWidget* evidence = clientEvidencePanel(m_line->photoUrls)) {
            column->addWidget(evidence);
        }
    }

    // The answer.
    auto* answer = new QBoxLayout(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    answer->setSpacing(12);
    auto* commentColumn = new QVBoxLayout;
    commentColumn->setSpacing(3);
    commentColumn->addWidget(cardLabel(QStringLiteral("Client comment / dispute"),
                                       QStringLiteral("color: #475569; font-size: 11px; font-weight: 700;")));
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("clientCommentField"));
    m_comment->setPlainText(m_line->clientComment);
    m_comment->setStyleSheet(
        QStringLiteral("QPlainTextEdit { %1 } QPlainTextEdit:focus { border: 1.5px solid #6C63FF; }")
            .arg(clientReviewInputStyle()));
    // The field takes two to four lines of text plus 16 pixels: with a line spacing of 17 it is
    // between 50 and 84 pixels high.
    const int lineHeight = QFontMetrics(m_comment->font()).lineSpacing();
    m_comment->setMinimumHeight(2 * lineHeight + 16);
    m_comment->setMaximumHeight(4 * lineHeight + 16);
    commentColumn->addWidget(m_comment);
    answer->addLayout(commentColumn, 3);
    auto* responseColumn = new QVBoxLayout;
    responseColumn->setSpacing(3);
    responseColumn->addWidget(
        cardLabel(QStringLiteral("RAG response"),
                  QStringLiteral("color: #475569; font-size: 11px; font-weight: 700;")));
    m_response = new QComboBox(this);
    m_response->setObjectName(QStringLiteral("clientResponseField"));
    // Each item shows the label but carries the response value as its data, and that value is what
    // the handlers read.
    for (const QString& option : clientResponseValues()) {
        m_response->addItem(ragDot(ragColourForClientResponse(option)), ragLabelForClientResponse(option),
                            option);
    }
    // Items were added in list order, so a position in the list is also the row. A value not in
    // the list gives -1, which leaves nothing chosen.
    m_response->setCurrentIndex(
        int(clientResponseValues().indexOf(clientResponseValue(m_line->clientStatus))));
    // Needed here because the change handler, which otherwise does the tinting, is not connected
    // yet.
    tintResponseField();
    responseColumn->addWidget(m_response);
    responseColumn->addStretch(1);
    answer->addLayout(responseColumn, 1);
    column->addLayout(answer);

    // Both connections come after the fields are filled. Made earlier, setting the text, adding
    // the first item or restoring the choice would reach the controller as if the client had
    // answered.
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        if (m_controller) {
            m_controller->answerComment(m_line, m_comment->toPlainText());
        }
    });
    connect(m_response, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_controller) {
            m_controller->answerResponse(m_line, m_response->currentData().toString());
        }
        tintResponseField();
    });
}

void ClientReviewLineCard::tintResponseField() {
    // The colour is taken from the current item's data, so the choice must already be in place
    // when this runs.
    const QColor colour = ragColourForClientResponse(m_response->currentData().toString());
    QColor fill = colour;
    fill.setAlphaF(0.08);
    m_response->setStyleSheet(
        QStringLiteral(
            "QComboBox { background: %1; color: #0F172A; border: 1.3px solid %2; border-radius: 8px;"
            " padding: 4px 8px; } QComboBox:focus { border: 1.8px solid %2; }"
            " QComboBox QAbstractItemView { background: white; color: #0F172A; }")
            .arg(fill.name(QColor::HexArgb), colour.name()));
}

} // namespace corvane::commercial
