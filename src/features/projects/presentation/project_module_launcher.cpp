/*
 * Builds a panel of module cards in two groups and rearranges it as its width changes. The
 * launcher's constructor makes one button per card, sorts the buttons into the groups and keeps
 * them all in m_cards. Each resize compares the width with a threshold, and setTwoColumn then
 * changes the direction of the group layout and passes the matching density to every card. Opening
 * is left to the cards: each handles its own mouse and key events and calls the shared callback
 * with its own card data.
 */
#include "features/projects/presentation/project_module_launcher.h"

#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/clamped_label.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace corvane::projects {
namespace {

constexpr int kDescriptionLines = 3;

QString moduleGlyph(const ProjectModuleCard& card) {
    // Order matters: the first word found in the title wins, and the match is case-sensitive.
    // "Photo Report" gets the Photo glyph because that entry stands before Report, so a new word
    // must go above any broader one it can share a title with.
    static const QList<QPair<QString, QString>> glyphs = {
        {QStringLiteral("Review"), QStringLiteral("\u2611")},
        {QStringLiteral("Survey"), QStringLiteral("\u25CE")},
        {QStringLiteral("Programme"), QStringLiteral("\u25A4")},
        {QStringLiteral("Labour"), QStringLiteral("\u263A")},
        {QStringLiteral("Notes"), QStringLiteral("\u270D")},
        {QStringLiteral("Photo"), QStringLiteral("\u25A3")},
        {QStringLiteral("Report"), QStringLiteral("\u2637")},
        {QStringLiteral("Snag"), QStringLiteral("\u2691")},
        {QStringLiteral("Procurement"), QStringLiteral("\u21C4")},
        {QStringLiteral("Financial"), QStringLiteral("\u00A3")},
        {QStringLiteral("CVR"), QStringLiteral("\u2197")},
        {QStringLiteral("RFIs"), QStringLiteral("?")},
        {QStringLiteral("Event"), QStringLiteral("\u25F7")},
        {QStringLiteral("Pre-construction"), QStringLiteral("\u2692")},
    };
    for (const auto& [word, glyph] : glyphs) {
        if (card.title.contains(word)) {
            return glyph;
        }
    }
    // Fallback for a title that holds none of the words, so the icon is not left blank.
    return QStringLiteral("\u25CF");
}

// Any group other than Operations takes the second colour. The launcher splits the cards by the
// same test, so colour and column agree.
QString moduleAccent(const ProjectModuleCard& card) {
    return card.group == ProjectModuleGroup::Operations ? QStringLiteral("#2DD4BF")
                                                        : QStringLiteral("#F59E0B");
}

// The cards arrive with another parent. The column takes them over in list order and, as their Qt
// parent, deletes them with itself.
QWidget* moduleGroupColumn(const QString& heading, const char* name,
                           const QList<ProjectModuleCardButton*>& cards, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* strip = new QLabel(heading, column);
    strip->setObjectName(QStringLiteral("moduleGroupHeading"));
    strip->setStyleSheet(
        QStringLiteral("font-weight: 900; font-size: 13px; padding: 6px 10px; border-radius: 8px; "
                       "background-color: rgba(108, 99, 255, 40);"));
    layout->addWidget(strip);
    for (ProjectModuleCardButton* card : cards) {
        card->setParent(column);
        layout->addWidget(card);
    }
    // Takes up the spare height, so the cards of the shorter group stay at the top when the
    // columns stand side by side.
    layout->addStretch();
    return column;
}

} // namespace

ProjectModuleCardButton::ProjectModuleCardButton(ProjectModuleCard card,
                                                 std::function<void(const ProjectModuleCard&)> onOpen,
                                                 QWidget* parent)
    : QFrame(parent)
    , m_card(std::move(card))
    , m_onOpen(std::move(onOpen)) {
    setObjectName(QStringLiteral("moduleCard"));
    setProperty("route", m_card.route);
    setCursor(Qt::PointingHandCursor);
    // A plain QFrame takes no focus by default. Without this the card could not be reached with
    // Tab, and keyPressEvent would not be called.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_card.title);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(12);
    auto* icon = new QLabel(moduleGlyph(m_card), this);
    icon->setObjectName(QStringLiteral("moduleCardIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(38, 38);
    // darker(320) divides the colour's HSV value by 3.2, giving a dark shade of the accent as
    // background: for #F59E0B the value falls from 245 to about 77.
    icon->setStyleSheet(
        QStringLiteral("font-size: 18px; border-radius: 10px; color: %1; background-color: %2;")
            .arg(moduleAccent(m_card), QColor(moduleAccent(m_card)).darker(320).name()));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = new QLabel(m_card.title, this);
    title->setObjectName(QStringLiteral("moduleCardTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: 800; font-size: 14px;"));
    // Wrapped, not cut: the longest descriptions need three lines on a card at 1440 px.
    m_description = new ClampedLabel(m_card.description, kDescriptionLines, this);
    m_description->setObjectName(QStringLiteral("moduleCardDescription"));
    m_description->setToolTip(m_card.description);
    // With no minimum width and an ignored horizontal size hint, a long description cannot force
    // the card wider. It takes the width left between icon and chevron.
    m_description->setMinimumWidth(0);
    m_description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(title);
    texts->addWidget(m_description);
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(QStringLiteral("\u203A"), this);
    chevron->setStyleSheet(QStringLiteral("font-size: 22px;"));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // The selectors rely on the object name set above. They keep the border off the child labels,
    // which are QFrames too.
    setStyleSheet(QStringLiteral("QFrame#moduleCard { border: 1px solid %1; border-radius: 12px; }"
                                 "QFrame#moduleCard:focus { border: 1px solid #6C63FF; }")
                      .arg(PortalTheme::divider(this).name()));
    // Must follow the creation of the row layout, because setDense changes the margins through
    // layout().
    setDense(false);
}

void ProjectModuleCardButton::setDense(bool dense) {
    m_dense = dense;
    layout()->setContentsMargins(dense ? QMargins(12, 10, 12, 10) : QMargins(16, 14, 16, 14));
    // Zero lifts the dense floor again, so a normal card's height follows from its content.
    setMinimumHeight(dense ? ProjectModuleLauncher::kDenseCardHeight : 0);
}

QString ProjectModuleCardButton::shownDescription() const {
    return m_description->shownLines().join(QLatin1Char(' '));
}

// Each resize replaces the description's minimum height, so a card that becomes wider and needs
// fewer lines can shrink back.
void ProjectModuleCardButton::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The card's layout has given the description its new width: it asks for the lines that
    // width needs, so that the card grows with them instead of cutting them off.
    m_description->setMinimumHeight(m_description->heightForWidth(m_description->width()));
}

void ProjectModuleCardButton::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Qt delivers the release to the widget that was pressed, even when the pointer has left it.
    // The rect test therefore lets a user cancel by sliding off the card. An empty callback is
    // skipped, since calling it would throw.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen) {
        m_onOpen(m_card);
    }
}

void ProjectModuleCardButton::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key and Key_Enter the one on the keypad. Without a callback the key
    // goes on to QFrame, so a parent can still handle it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        m_onOpen) {
        m_onOpen(m_card);
        return;
    }
    QFrame::keyPressEvent(event);
}

ProjectModuleLauncher::ProjectModuleLauncher(QList<ProjectModuleCard> cards,
                                             std::function<void(const ProjectModuleCard&)> onOpen,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("projectModuleLauncher"));
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("Project Modules"), body);
    heading->setObjectName(QStringLiteral("projectModulesHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 900;"));
    auto* line = new QLabel(QStringLiteral("Open each feature from this project workspace."), body);
    line->setObjectName(QStringLiteral("projectModulesLine"));
    layout->addWidget(heading);
    layout->addWidget(line);

    QList<ProjectModuleCardButton*> operations;
    QList<ProjectModuleCardButton*> commercial;
    // m_cards keeps the order passed in across both groups, while each column keeps that order
    // only within its own group.
    for (const ProjectModuleCard& card : cards) {
        auto* button = new ProjectModuleCardButton(card, onOpen, body);
        m_cards.append(button);
        (card.group == ProjectModuleGroup::Operations ? operations : commercial).append(button);
    }
    auto* groups = new QWidget(body);
    m_groups = new QBoxLayout(QBoxLayout::TopToBottom, groups);
    m_groups->setContentsMargins(0, 0, 0, 0);
    m_groups->setSpacing(12);
    // Both groups have stretch 1, so side by side they share the width equally beside the fixed
    // divider: 1,008 px leaves 500 px for each.
    m_groups->addWidget(
        moduleGroupColumn(QStringLiteral("Operations"), "operationsModules", operations, groups), 1);
    m_divider = new QWidget(groups);
    m_divider->setObjectName(QStringLiteral("moduleGroupDivider"));
    m_divider->setFixedWidth(8);
    m_groups->addWidget(m_divider);
    m_groups->addWidget(
        moduleGroupColumn(QStringLiteral("Commercial"), "commercialModules", commercial, groups), 1);
    layout->addWidget(groups);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PortalPanel(body, QMargins(20, 18, 20, 20), false, this));
    // Starting from true gets the call past the early return in setTwoColumn, so the divider is
    // hidden and the stacked spacing set. It must come after the groups, divider and cards exist.
    m_twoColumn = true;
    setTwoColumn(false);
}

void ProjectModuleLauncher::setTwoColumn(bool twoColumn) {
    // Only a change of mode touches the layout, so ordinary resizes on one side of the threshold
    // cost nothing here.
    if (twoColumn == m_twoColumn) {
        return;
    }
    m_twoColumn = twoColumn;
    m_groups->setDirection(twoColumn ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the 8 px divider is the gap. Stacked, the divider is hidden and takes no room,
    // so the spacing separates the groups.
    m_groups->setSpacing(twoColumn ? 0 : 12);
    m_divider->setVisible(twoColumn);
    for (ProjectModuleCardButton* card : std::as_const(m_cards)) {
        card->setDense(twoColumn);
    }
}

void ProjectModuleLauncher::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit is inclusive: 1,050 px gives two columns, 1,049 px one.
    setTwoColumn(width() >= kTwoColumnWidth);
}

} // namespace corvane::projects
