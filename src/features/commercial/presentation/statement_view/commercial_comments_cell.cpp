/*
 * Keeps a reply editor, its button and a column of journal cards in step with values set from
 * outside. Typing goes out through m_onChanged and a press of the button through m_onReply, while
 * setValues brings values in and uses m_applying to stop them echoing back as edits. Cards are
 * rebuilt only when the cleaned journal lines or the client flag differ from what is shown, and a
 * rebuild also sets the editor's height.
 */
#include "features/commercial/presentation/statement_view/commercial_comments_cell.h"

#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"
#include "shared/training_help/hover_tooltip.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

using namespace std::chrono_literals;

// Plain literals allow the two palettes below to be constexpr; they become QStrings when a card is
// built.
struct CardColours {
    const char* fill;
    const char* border;
    const char* text;
};
constexpr CardColours kClientUpdatedCard{"#EEF2FF", "#6C63FF", "#3730A3"};
constexpr CardColours kAnsweredCard{"#FFFBEB", "#F59E0B", "#7C2D12"};

// Makes one label for each part that journalSummaryCardParts returns. The heading and a part
// starting with "Comment:" get weight 800 and the others 700, so a heading, "Comment: agreed" and
// a third part come out as 800, 800 and 700.
QWidget* journalSummaryCard(const QString& summaryLine, const CardColours& colours) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("journalSummaryCard"));
    card->setStyleSheet(QStringLiteral("#journalSummaryCard { background: %1; border: 1px solid %2; border-radius: 7px; }"
                                       "QLabel { color: %3; font-size: 10px; background: transparent; }")
                            .arg(QLatin1StringView(colours.fill), QLatin1StringView(colours.border),
                                 QLatin1StringView(colours.text)));
    // Lets the chosen fill be read back without parsing the style sheet.
    card->setProperty("cardFill", QString::fromLatin1(colours.fill));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(2);
    const QStringList parts = journalSummaryCardParts(summaryLine);
    for (qsizetype index = 0; index < parts.size(); ++index) {
        auto* text = new QLabel(parts[index], card);
        text->setWordWrap(true);
        const bool heading = index == 0;
        const bool comment = parts[index].startsWith(QStringLiteral("Comment:"));
        text->setObjectName(heading ? QStringLiteral("journalCardHeading") : QStringLiteral("journalCardLine"));
        // Sets the weight alone; colour and size still come from the card's QLabel rule.
        text->setStyleSheet(QStringLiteral("font-weight: %1;").arg(heading || comment ? 800 : 700));
        column->addWidget(text);
    }
    return card;
}

} // namespace

CommercialCommentsCell::CommercialCommentsCell(std::function<void(const QString&)> onChanged,
                                               std::function<void(const QString&)> onReply, QWidget* parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_onReply(std::move(onReply))
    , m_reply(new QPlainTextEdit(this))
    , m_add(new QPushButton(QStringLiteral("Add reply"), this))
    , m_cardLayout(new QVBoxLayout) {
    setObjectName(QStringLiteral("commercialCommentsCell"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(4);
    m_reply->setObjectName(QStringLiteral("contractorReplyField"));
    m_reply->setPlaceholderText(QStringLiteral("Contractor response / commercial note"));
    m_reply->setStyleSheet(gridInputDecoration(7));
    // Tab moves on to the next control instead of typing a tab into the reply.
    m_reply->setTabChangesFocus(true);
    column->addWidget(m_reply);
    m_add->setObjectName(QStringLiteral("addReplyButton"));
    m_add->setToolTip(QStringLiteral("Add this contractor reply to the timestamped journal."));
    HoverToolTip::install(m_add, 550ms);
    column->addWidget(m_add, 0, Qt::AlignLeft);
    m_cardLayout->setSpacing(4);
    column->addLayout(m_cardLayout);

    // The button follows the text whoever changed it, but the callback runs only for changes that
    // did not come from setValues.
    connect(m_reply, &QPlainTextEdit::textChanged, this, [this] {
        updateReplyButton();
        if (!m_applying && m_onChanged) {
            m_onChanged(m_reply->toPlainText());
        }
    });
    // The reply is sent untrimmed, and the field is not cleared here; its text stays until the
    // user or setValues changes it.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_onReply && !m_reply->toPlainText().trimmed().isEmpty()) {
            m_onReply(m_reply->toPlainText());
        }
    });
    // No textChanged has fired yet, so the button's first state has to be set by hand.
    updateReplyButton();
    rebuildCards({}, false);
}

void CommercialCommentsCell::setValues(const QString& comments, const QString& journalSummary, bool clientUpdated) {
    // Setting the text again would reset the caret and the undo history, so equal text is left
    // alone. textChanged is emitted inside setPlainText, which is why raising the flag around that
    // call is enough.
    if (m_reply->toPlainText() != comments) {
        m_applying = true;
        m_reply->setPlainText(comments);
        m_applying = false;
    }
    QStringList lines;
    // Blank lines make no card: " A ", an empty line and "B" give the two entries "A" and "B".
    for (const QString& line : journalSummary.trimmed().split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            lines << line.trimmed();
        }
    }
    if (lines != m_shownLines || clientUpdated != m_shownClientUpdated) {
        rebuildCards(lines, clientUpdated);
    }
}

void CommercialCommentsCell::rebuildCards(const QStringList& summaryLines, bool clientUpdated) {
    // Deletion waits for the event loop, so the old cards are hidden now to keep them from showing
    // beside the new ones.
    for (QWidget* card : m_cards) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    m_shownLines = summaryLines;
    m_shownClientUpdated = clientUpdated;
    for (const QString& line : summaryLines) {
        QWidget* card = journalSummaryCard(line, clientUpdated ? kClientUpdatedCard : kAnsweredCard);
        m_cardLayout->addWidget(card);
        m_cards << card;
    }
    // One line of reply beside a journal, two without one.
    const int lines = summaryLines.isEmpty() ? 2 : 1;
    const int lineHeight = QFontMetrics(m_reply->font()).lineSpacing();
    m_reply->setFixedHeight(lines * lineHeight + 2 * 7 + 2 * int(m_reply->document()->documentMargin()) + 4);
}

void CommercialCommentsCell::updateReplyButton() { m_add->setEnabled(!m_reply->toPlainText().trimmed().isEmpty()); }

} // namespace corvane::commercial
