/*
 * Shows the funding packages as a collapsible panel of cards, where a click on a card selects a
 * statement and its pencil edits one. update() matches the number of cards to the model and then
 * refills them in place, so a card belongs to a position and not to a statement. The click
 * callbacks therefore look the statement up by position at the moment of the click. Whether the
 * panel is expanded is held in the toggle button's checked state, which update() leaves alone.
 */
#include "features/commercial/presentation/statement_view/funding_packages_panel.h"

#include "features/commercial/domain/statement_money.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// The constructor makes one row per label in this order, and setFigures() fills the rows by index
// 0, 1 and 2. A label added, removed or moved here needs the same change there.
const QStringList kCardFigures{QStringLiteral("Authorised"), QStringLiteral("Net invoiced"),
                               QStringLiteral("Agreed outstanding")};

// A card without a statement id is the combined project and becomes "fundingPackageCard_combined";
// id "a1" gives "fundingPackageCard_a1". The name also serves as the selector in the card's style
// sheet.
QString cardObjectName(const WorkPackageCardFigures& figures) {
    return QStringLiteral("fundingPackageCard_") + figures.statementId.value_or(QStringLiteral("combined"));
}

} // namespace

WorkPackageStatusCard::WorkPackageStatusCard(std::function<void()> onSelect, std::function<void()> onEdit, QWidget* parent)
    : QFrame(parent), m_onSelect(std::move(onSelect)), m_dot(new QLabel(this)), m_name(new QLabel(this)),
      m_edit(new QPushButton(this)) {
    setFixedSize(310, 154);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* heading = new QHBoxLayout;
    m_dot->setFixedSize(10, 10);
    heading->addWidget(m_dot);
    m_name->setStyleSheet(QStringLiteral("color: #111827; font-size: 14px; font-weight: 900; background: transparent;"
                                         " border: none;"));
    heading->addWidget(m_name, 1);
    m_edit->setObjectName(QStringLiteral("financialStatementEdit"));
    m_edit->setProperty("buttonKind", QStringLiteral("text"));
    m_edit->setFixedSize(28, 28);
    // A text button's padding would leave the pencil less room than the small square it sits in.
    m_edit->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    m_edit->setIcon(glyphIcon(QStringLiteral("\u270E"), QColor(0x475569)));
    m_edit->setToolTip(QStringLiteral("Rename or update authorised value"));
    // The button takes its own mouse events, so a click on the pencil does not reach the card's
    // mouseReleaseEvent() and does not select the card as well.
    connect(m_edit, &QPushButton::clicked, this, [onEdit = std::move(onEdit)] {
        if (onEdit) {
            onEdit();
        }
    });
    heading->addWidget(m_edit);
    column->addLayout(heading);
    for (const QString& label : kCardFigures) {
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(label, this);
        caption->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px; font-weight: 700; background: transparent;"
                                              " border: none;"));
        row->addWidget(caption, 1);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("workPackageFigure"));
        value->setStyleSheet(QStringLiteral("color: #111827; font-size: 12px; font-weight: 800; background: transparent;"
                                            " border: none;"));
        row->addWidget(value);
        column->addLayout(row);
        m_values.emplace_back(label, value);
    }
}

// Finds the value by its caption; a label that is not among the captions gives null.
QLabel* WorkPackageStatusCard::figureValue(const QString& label) const {
    for (const auto& [name, value] : m_values) {
        if (name == label) {
            return value;
        }
    }
    return nullptr;
}

void WorkPackageStatusCard::setFigures(const WorkPackageCardFigures& figures) {
    // Equal figures skip the restyling. A new card has an empty object name until its first fill,
    // so that fill goes through even when the figures equal the default ones.
    if (figures == m_figures && !objectName().isEmpty()) {
        return;
    }
    m_figures = figures;
    setObjectName(cardObjectName(figures));
    m_name->setText(figures.name);
    // The combined card has no single statement to rename, so its pencil is hidden.
    m_edit->setVisible(figures.statementId.has_value());
    m_values[0].second->setText(moneyText(figures.authorised));
    m_values[1].second->setText(moneyText(figures.netInvoiced));
    m_values[2].second->setText(moneyText(figures.agreedOutstanding));
    m_dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(figures.colour.name()));
    // The statement's colour is thinned to 10% for the background of a selected card and to 55%
    // for the border of an unselected one. HexArgb is needed below because the plain name() drops
    // the alpha.
    QColor tint = figures.colour;
    tint.setAlphaF(0.10);
    QColor faded = figures.colour;
    faded.setAlphaF(0.55);
    // The "#name" selector keeps the border and background on the card itself and off its child
    // labels. It reads objectName(), so the name has to be set before this point.
    setStyleSheet(figures.selected ? QStringLiteral("#%1 { background: %2; border: 2.5px solid %3; border-radius: 14px; }")
                                         .arg(objectName(), tint.name(QColor::HexArgb), figures.colour.name())
                                   : QStringLiteral("#%1 { background: #FFFFFF; border: 1.5px solid %2; border-radius: 14px; }")
                                         .arg(objectName(), faded.name(QColor::HexArgb)));
    // setGraphicsEffect() takes ownership and deletes the effect it replaces, so refilling a
    // selected card does not pile up shadows, and null removes the shadow once the card is no
    // longer selected.
    if (figures.selected) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(14);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor(15, 23, 42, 22));
        setGraphicsEffect(shadow);
    } else {
        setGraphicsEffect(nullptr);
    }
}

// A press that is dragged off the card before the release selects nothing. The callback comes
// last, with no member used after it, because selecting can lead to an update() that refills or
// drops this very card.
void WorkPackageStatusCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onSelect) {
        m_onSelect();
    }
}

FundingPackagesPanel::FundingPackagesPanel(Operations operations, QWidget* parent)
    : QWidget(parent), m_operations(std::move(operations)) {
    setObjectName(QStringLiteral("fundingPackagesPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* heading = new QHBoxLayout;
    m_toggle = new QPushButton(QStringLiteral("Funding packages"), content);
    m_toggle->setObjectName(QStringLiteral("fundingPackagesToggle"));
    m_toggle->setCheckable(true);
    m_toggle->setFlat(true);
    m_toggle->setStyleSheet(QStringLiteral("QPushButton { color: #111827; font-size: 16px; font-weight: 900; text-align: left;"
                                           " border: none; background: transparent; padding: 0px; min-height: 0px; }"));
    heading->addWidget(m_toggle, 1);
    m_add = new QPushButton(QStringLiteral("Add financial statement"), content);
    m_add->setObjectName(QStringLiteral("addFinancialStatement"));
    m_add->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_operations.addFinancialStatement) {
            m_operations.addFinancialStatement();
        }
    });
    heading->addWidget(m_add);
    column->addLayout(heading);
    m_subtitle = new QLabel(content);
    m_subtitle->setObjectName(QStringLiteral("fundingPackagesSubtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    column->addWidget(m_subtitle);

    m_body = new QWidget(content);
    m_body->setObjectName(QStringLiteral("fundingPackagesBody"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 6, 0, 0);
    body->setSpacing(12);
    auto* hint = new QLabel(QStringLiteral("Select a package to review its authorised value, payment position, changes and "
                                           "allowances."),
                            m_body);
    hint->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    hint->setWordWrap(true);
    body->addWidget(hint);
    // The layout installs itself on the card area; update() reaches it again through
    // m_cardArea->layout() to add cards.
    m_cardArea = new QWidget(m_body);
    new FlowLayout(m_cardArea, 12);
    body->addWidget(m_cardArea);
    column->addWidget(m_body);
    // Has to agree with the toggle, which starts unchecked: toggled fires on a change of state, so
    // it would not correct a body that started out shown.
    m_body->setVisible(false);
    connect(m_toggle, &QPushButton::toggled, this, [this](bool expanded) { m_body->setVisible(expanded); });

    outer->addWidget(new PortalPanel(content, QMargins(18, 16, 18, 16), true));
}

bool FundingPackagesPanel::isExpanded() const { return m_toggle->isChecked(); }
// Goes through the button, so the toggled signal shows or hides the body; setting the state it
// already has does nothing.
void FundingPackagesPanel::setExpanded(bool expanded) { m_toggle->setChecked(expanded); }

void FundingPackagesPanel::update(const StatementViewModel& model, const CommercialStatement& statement) {
    if (m_subtitle->text() != model.fundingSubtitle) {
        m_subtitle->setText(model.fundingSubtitle);
    }
    // Kept as a member because the edit callbacks read it at click time, after this call has
    // returned.
    m_statements = statement.financialStatements;
    // Surplus cards go from the back, so the positions held by the remaining cards stay right.
    // Deletion waits for the event loop, since this call may come from a click on the card being
    // dropped; hiding takes it off the screen meanwhile.
    while (m_cards.size() > model.fundingCards.size()) {
        m_cards.back()->hide();
        m_cards.back()->deleteLater();
        m_cards.pop_back();
    }
    while (m_cards.size() < model.fundingCards.size()) {
        // The size before the push is the new card's index, and the callbacks hold it by value.
        // They check it against the current size: after a cut from three cards to two, a late
        // click on the third finds 2 < 2 false and does nothing.
        const size_t position = m_cards.size();
        auto* card = new WorkPackageStatusCard(
            [this, position] {
                if (m_operations.selectStatement && position < m_cards.size()) {
                    m_operations.selectStatement(m_cards[position]->figures().statementId);
                }
            },
            [this, position] {
                // Card n edits statement n, which relies on the model listing the cards in the
                // order of financialStatements, with the combined card after them.
                if (m_operations.editFinancialStatement && position < m_statements.size()) {
                    m_operations.editFinancialStatement(*m_statements[position]);
                }
            },
            m_cardArea);
        m_cardArea->layout()->addWidget(card);
        m_cards.push_back(card);
    }
    // Both loops above have run, so there are now as many cards as entries in the model and one
    // index serves both.
    for (size_t position = 0; position < m_cards.size(); ++position) {
        m_cards[position]->setFigures(model.fundingCards[position]);
        // Renamed on every update because a reused card may now show another statement; the
        // combined card's hidden button keeps the plain name.
        m_cards[position]->editButton()->setObjectName(
            model.fundingCards[position].statementId
                ? QStringLiteral("financialStatementEdit_") + *model.fundingCards[position].statementId
                : QStringLiteral("financialStatementEdit"));
    }
}

} // namespace corvane::commercial
