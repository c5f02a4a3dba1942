/*
 * Builds the clickable card of one potential lead: a badge with the names, five labelled fields
 * and the latest follow-up. The card has a wide form, one row with an open button, and a narrow
 * form, where the fields wrap onto lines. It starts narrow, and a resize that crosses the
 * threshold deletes the content and builds the other form from the stored lead. A click on the
 * card and the open button both end in openLead, while the follow-up's own button runs the lead
 * action.
 */
#include "features/dashboard/presentation/portfolio_panel/lead_project_row.h"

#include "features/dashboard/domain/dashboard_text.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/widgets/clamped_label.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::dashboard {

namespace {

constexpr int kLeadRowWideFrom = 900;
constexpr int kLeadRowFieldGap = 18;
constexpr int kLeadRowLineGap = 12;
constexpr int kLeadRowPadding = 16;

// The moment is turned into local time before its day is taken, so 23:30 UTC shows as the next day
// in a zone one hour ahead.
QString leadRowLocalDate(const DateTime& value) {
    return date(std::optional<QDate>(value.toLocal().date()));
}

// With lines at 0 this is an ordinary label of free height; a positive count gives a clamped label
// with a maximum height.
QLabel* leadRowLabel(const QString& text, const QString& style, QWidget* parent, const char* name, int lines = 0) {
    // A long text held to its lines shows its first lines whole and is cut at the end of its last.
    auto* label = lines > 0 ? new ClampedLabel(text, lines, parent) : new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    if (lines > 0) {
        // The style sheet's font, not the default one, sets the height of a line.
        label->ensurePolished();
        // The 4 pixels are slack on top of the lines: with a line spacing of 18, four lines give a
        // maximum of 18 * 4 + 4 = 76.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 4);
    }
    return label;
}

// Turns a field's stretch weight, used in the wide row, into a fixed width for the narrow one. The
// weights used below, 1, 2 and 4, give 230, 360 and 520.
int leadRowFieldWidth(int weight) {
    return weight >= 4 ? 520 : weight >= 2 ? 360 : 230;
}

// The narrow row's fields at their fixed widths, wrapping onto lines, each line's fields aligned
// at their tops (18 pixels between fields, 12 between lines).
class LeadRowFieldFlow : public QWidget {
public:
    explicit LeadRowFieldFlow(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("potentialLeadFields"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Takes the field over as a child and only records it; its position is set at the next resize.
    // The fixed width matters, because place() reads it back as the minimum width.
    void addField(QWidget* field, int width) {
        field->setParent(this);
        field->setFixedWidth(width);
        m_fields.append(field);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    // Before the flow has a width, the height is worked out for the threshold width of 900. The
    // zero minimum size below lets the flow become narrower than its fields.
    QSize sizeHint() const override { return {kLeadRowWideFrom, place(width() > 0 ? width() : kLeadRowWideFrom, false)}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place(width(), true);
    }

private:
    // Walks the fields left to right and returns the total height; with apply it also moves them.
    // Measuring and placing share this walk so that the height promised to the layout matches the
    // lines really made. At a width of 800, fields of 230, 360, 360, 360 and 520 form three lines:
    // 230 + 18 + 360 = 608 fits, the next 360 would end at 986 and wraps, and the 520 wraps again
    // after 360 + 18 + 360 = 738. Without fields the height is 0.
    int place(int width, bool apply) const {
        int x = 0;
        int y = 0;
        int lineHeight = 0;
        for (QWidget* field : m_fields) {
            const int fieldWidth = field->minimumWidth();
            // heightForWidth gives -1 for a widget whose height does not depend on its width; the
            // size hint's height then stands in.
            const int fieldHeight = field->heightForWidth(fieldWidth) > 0 ? field->heightForWidth(fieldWidth)
                                                                         : field->sizeHint().height();
            // The first field of a line is never wrapped, so one wider than the flow gets a line
            // of its own and sticks out, rather than leaving an empty line above it. The gap after
            // a field does not count towards the fit.
            if (x > 0 && x + fieldWidth > width) {
                x = 0;
                y += lineHeight + kLeadRowLineGap;
                lineHeight = 0;
            }
            if (apply) {
                field->setGeometry(x, y, fieldWidth, fieldHeight);
            }
            x += fieldWidth + kLeadRowFieldGap;
            lineHeight = std::max(lineHeight, fieldHeight);
        }
        return y + lineHeight;
    }

    QList<QWidget*> m_fields;
};

} // namespace

QString leadExpectedDateText(const std::optional<DateTime>& expected) {
    return expected ? QStringLiteral("Expected ") + leadRowLocalDate(*expected) : QStringLiteral("Tender date not known");
}

// The body is either the given content widget or a label of up to four lines. With content, the
// value is ignored. Without it, a missing value reads "To confirm", but a value that is present
// and empty stays blank.
LeadOpportunityField::LeadOpportunityField(const QString& label, std::optional<QString> value, QWidget* content,
                                           int weight, QWidget* parent)
    : QWidget(parent)
    , m_weight(weight) {
    setObjectName(QStringLiteral("leadOpportunityField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = leadRowLabel(label.toUpper(), QStringLiteral("color: #667085; font-size: 8pt; font-weight: 700;"), this,
                           "leadOpportunityFieldLabel");
    column->addWidget(m_label);
    if (content) {
        // The field becomes the content's parent and so deletes it with itself; the caller may
        // pass a widget made without a parent.
        content->setParent(this);
        column->addWidget(content);
    } else {
        m_value = leadRowLabel(value.value_or(QStringLiteral("To confirm")),
                               QStringLiteral("color: #182230; font-weight: 600;"), this, "leadOpportunityFieldValue", 4);
        column->addWidget(m_value);
    }
    // Takes up spare height, so the label and value stay at the top when a neighbour makes the row
    // taller.
    column->addStretch(1);
}

// Returns the label as shown, in upper case: a field made with "Owner" answers "OWNER".
QString LeadOpportunityField::label() const {
    return m_label->text();
}

// A field built around a content widget has no value label, and answers with a null string.
QString LeadOpportunityField::valueText() const {
    return m_value ? m_value->text() : QString();
}

// Stacks the action, the contact, the next date and an update button. A contact that is missing or
// only spaces leaves out its line, whereas a missing date is spelled out as "Not scheduled".
// Without a callback no button is made.
LeadLatestFollowUp::LeadLatestFollowUp(const QString& action, const std::optional<QString>& contactName,
                                       const std::optional<DateTime>& nextFollowUp, std::function<void()> onUpdate,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("leadLatestFollowUp"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(leadRowLabel(action, QStringLiteral("color: #182230; font-weight: 800;"), this,
                                   "leadLatestFollowUpAction", 4));
    const QString contact = contactName.value_or(QString()).trimmed();
    if (!contact.isEmpty()) {
        column->addWidget(leadRowLabel(QStringLiteral("Contact \u00B7 ") + contact, QStringLiteral("color: #475467;"),
                                       this, "leadLatestFollowUpContact"));
    }
    column->addWidget(leadRowLabel(QStringLiteral("Next follow-up \u00B7 ")
                                       + (nextFollowUp ? leadRowLocalDate(*nextFollowUp) : QStringLiteral("Not scheduled")),
                                   QStringLiteral("color: #475467;"), this, "leadLatestFollowUpNext"));
    if (onUpdate) {
        const QColor teal(0x0E, 0x93, 0x84);
        m_update = new QPushButton(glyphIcon(QStringLiteral("\u270E"), teal), QStringLiteral("Update action"), this);
        m_update->setObjectName(QStringLiteral("leadLatestFollowUpUpdate"));
        m_update->setFlat(true);
        m_update->setCursor(Qt::PointingHandCursor);
        // A plain link on the white card: the theme's filled button would lie behind the teal.
        m_update->setStyleSheet(QStringLiteral("QPushButton { color: #0E9384; background: transparent; font-weight: 700; "
                                               "border: none; padding: 2px 0; text-align: left; }"));
        connect(m_update, &QPushButton::clicked, this, [onUpdate = std::move(onUpdate)] { onUpdate(); });
        column->addWidget(m_update, 0, Qt::AlignLeft);
    }
}

PotentialLeadProjectRow::PotentialLeadProjectRow(
    preconstruction::PotentialLeadSummary lead,
    std::function<void(const preconstruction::PotentialLeadSummary&)> leadAction, DashboardRouteOpener openRoute,
    QWidget* parent)
    : QWidget(parent)
    , m_lead(std::move(lead))
    , m_leadAction(std::move(leadAction))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("potentialLeadProjectRow"));
    setCursor(Qt::PointingHandCursor);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(16, 24, 40, 18));
    setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kLeadRowPadding, kLeadRowPadding, kLeadRowPadding, kLeadRowPadding);
    // The content exists from the start, in its narrow form; the first resize that finds the card
    // wide enough replaces it.
    build(false);
}

QString PotentialLeadProjectRow::leadLocation() const {
    return QStringLiteral("/pre-construction?section=leads&lead=") + m_lead.id;
}

QPushButton* PotentialLeadProjectRow::updateButton() const {
    return m_followUp ? m_followUp->updateButton() : nullptr;
}

// Replaces the whole content with the wide or narrow form. It can run many times in the card's
// life, so it reads the stored lead and action without moving from them, and whatever a child
// widget held is lost.
void PotentialLeadProjectRow::build(bool wide) {
    m_built = true;
    m_wide = wide;
    // Deletes the old content at once with all its children, the follow-up and its button
    // included. A pointer obtained from updateButton() is therefore no longer valid after the form
    // changes. m_open is cleared because the narrow form does not make one.
    delete m_content;
    m_open = nullptr;
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("potentialLeadProjectRowContent"));
    layout()->addWidget(m_content);

    auto* identity = new QWidget(m_content);
    identity->setObjectName(QStringLiteral("potentialLeadIdentity"));
    auto* identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(0, 0, 0, 0);
    identityRow->setSpacing(12);
    identityRow->addWidget(new ProjectSectorBadge(QColor(0x0F, 0x9F, 0x91),
                                                  {.detail = m_lead.workstream,
                                                   .projectName = m_lead.name,
                                                   .clientName = m_lead.client},
                                                  42, 10, identity),
                           0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(leadRowLabel(m_lead.name, QStringLiteral("color: #182230; font-weight: 800; font-size: 11pt;"),
                                  identity, "potentialLeadName", 2));
    names->addWidget(leadRowLabel(m_lead.client + QStringLiteral(" \u00B7 ") + m_lead.workstream,
                                  QStringLiteral("color: #475467;"), identity, "potentialLeadClient", wide ? 2 : 4));
    names->addStretch(1);
    identityRow->addLayout(names, 1);

    const QString expected = leadExpectedDateText(m_lead.expectedTenderAt);
    // The field's label already says "Expected tender", so the prefix is cut from a known date.
    // "Tender date not known" does not start with it and stays whole. The prefix must match the
    // one in leadExpectedDateText.
    const QString expectedField =
        expected.startsWith(QLatin1String("Expected ")) ? expected.mid(int(qstrlen("Expected "))) : expected;
    std::function<void()> onUpdate;
    if (m_leadAction) {
        // The handler holds its own copies of the action and the lead. Without an action onUpdate
        // stays empty, and the follow-up then shows no button.
        onUpdate = [action = m_leadAction, lead = m_lead] { action(lead); };
    }
    // Made without a parent; the "Latest follow-up" field below adopts it.
    m_followUp = new LeadLatestFollowUp(
        m_lead.latestActionSummary.value_or(QStringLiteral("Not contacted \u00B7 qualification required")),
        m_lead.latestActionContactName, m_lead.nextFollowUpAt, onUpdate, nullptr);
    // The order is the reading order in both forms. The numbers are weights: with the identity's 4
    // they add up to 15, so in the wide row the follow-up gets 4 of 15 shares of the stretch. A
    // project value of zero or less reads "Value to confirm".
    const QList<LeadOpportunityField*> fields = {
        new LeadOpportunityField(QStringLiteral("Expected tender"), expectedField, nullptr, 1, m_content),
        new LeadOpportunityField(QStringLiteral("Project value"),
                                 m_lead.estimatedValue > 0 ? money(Money::fromDouble(m_lead.estimatedValue).value_or(Money()))
                                                           : QStringLiteral("Value to confirm"),
                                 nullptr, 2, m_content),
        new LeadOpportunityField(QStringLiteral("Contact"), m_lead.contactRoute, nullptr, 2, m_content),
        new LeadOpportunityField(QStringLiteral("Owner"), m_lead.ownerName.value_or(QStringLiteral("Unassigned")),
                                 nullptr, 2, m_content),
        new LeadOpportunityField(QStringLiteral("Latest follow-up"), std::nullopt, m_followUp, 4, m_content),
    };

    if (wide) {
        auto* row = new QHBoxLayout(m_content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kLeadRowFieldGap);
        row->addWidget(identity, 4);
        for (auto* field : fields) {
            row->addWidget(field, field->weight());
        }
        m_open = new QToolButton(m_content);
        m_open->setObjectName(QStringLiteral("potentialLeadOpen"));
        m_open->setIcon(glyphIcon(QStringLiteral("\u203A"), QColor(0x47, 0x54, 0x67)));
        m_open->setToolTip(QStringLiteral("Open lead opportunity"));
        m_open->setAutoRaise(true);
        connect(m_open, &QToolButton::clicked, this, [this] { openLead(); });
        row->addWidget(m_open, 0, Qt::AlignVCenter);
    } else {
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kLeadRowLineGap);
        column->addWidget(identity);
        // The narrow form has no open button; a click on the card itself opens the lead.
        auto* flowHolder = new LeadRowFieldFlow(m_content);
        for (auto* field : fields) {
            flowHolder->addField(field, leadRowFieldWidth(field->weight()));
        }
        column->addWidget(flowHolder);
    }
    // A widget made under a parent that is already visible starts hidden, as happens when a resize
    // rebuilds the content. Showing it last brings up the finished form with its children.
    m_content->show();
}

void PotentialLeadProjectRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The padding on both sides is taken off first: a card of 932 has 932 - 32 = 900 and is wide,
    // one of 931 is narrow. Content is rebuilt only when that answer changes, not at each resize.
    const bool wide = width() - 2 * kLeadRowPadding >= kLeadRowWideFrom;
    if (!m_built || wide != m_wide) {
        build(wide);
    }
}

void PotentialLeadProjectRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border(0x12, 0xB7, 0x6A);
    border.setAlphaF(0.22f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::white);
    // Inset by half a pixel so that the one-pixel border lies wholly inside the card.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// The base handler is not called, as it would ignore the event; left accepted, the press makes the
// card receive the matching release. A press that a button inside the card accepts does not arrive
// here, so updating an action does not also open the lead.
void PotentialLeadProjectRow::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void PotentialLeadProjectRow::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release, both on the card; dragging off before letting
    // go cancels it. Releasing another button in between clears the flag too, so the later left
    // release opens nothing.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tapped) {
        openLead();
    }
}

// Shared by the card's click and the wide form's open button. Without a route opener both do
// nothing.
void PotentialLeadProjectRow::openLead() {
    if (m_openRoute) {
        m_openRoute(leadLocation(), {});
    }
}

} // namespace corvane::dashboard
