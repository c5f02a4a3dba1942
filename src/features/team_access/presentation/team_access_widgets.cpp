/*
 * Builds the light panels, captions, inputs and role menu of the team access screens, and the
 * layout behind FlowRows. The create functions return widgets owned by the parent passed in, so
 * callers fill or adjust them but need not delete them. Panels are filled through their vertical
 * layout, which createLightPanel sets up for the message and loading panels as well. The role menu
 * keeps each role as an integer in the item data, and the functions that select, read or disable a
 * role go through that value instead of the text or row.
 */
#include "features/team_access/presentation/team_access_widgets.h"

#include "core/theme/corvane_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/progress_ring.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::team_access {

// Measuring and placing both run through arrange(), so the height promised for a width matches the
// rows later drawn at that width. `wideColumns` must be at least 1, because arrange() divides by
// the column count and steps by it.
class FlowRows::ColumnsLayout final : public QLayout {
public:
    ColumnsLayout(int wideColumns, int wideFrom, int spacing, QWidget* parent)
        : QLayout(parent), m_wideColumns(wideColumns), m_wideFrom(wideFrom) {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(spacing);
    }
    // A QLayout subclass has to delete its own items. The loop ends when takeAt() returns null on
    // the empty list. The widgets inside the items are not deleted here; they belong to their
    // parent widget.
    ~ColumnsLayout() override {
        while (QLayoutItem* item = takeAt(0)) {
            delete item;
        }
    }

    int columnsFor(int width) const { return width >= m_wideFrom ? m_wideColumns : 1; }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // Qt walks a layout by raising the index until it gets null, and value() returns null past the
    // end.
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the arrangement without moving an item, so it can be asked for widths the layout does
    // not have.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // The width is that of one column with the widest item, which lets the parent shrink it to a
    // single column. The height is taken at the current width when that is larger; the narrow
    // width would demand the height of the one-column stack even while several columns are
    // showing.
    QSize minimumSize() const override {
        int width = 0;
        for (const QLayoutItem* item : m_items) {
            width = std::max(width, item->minimumSize().width());
        }
        return {width, heightForWidth(std::max(width, geometry().width()))};
    }
    // Asks for enough width to reach the wide arrangement. With two columns, four items 250 wide,
    // a spacing of 10 and `wideFrom` 700, the items need 510, so 700 is returned. The lower bound
    // of one column keeps the gap sum from going negative when there are no items.
    QSize sizeHint() const override {
        int width = 0;
        for (const QLayoutItem* item : m_items) {
            width = std::max(width, item->sizeHint().width());
        }
        const int columns = std::max(1, std::min(m_wideColumns, int(m_items.size())));
        const int wide = std::max(m_wideFrom, width * columns + spacing() * (columns - 1));
        return {wide, heightForWidth(wide)};
    }
    void setGeometry(const QRect& rect) override {
        // The base class stores the rectangle that minimumSize() later reads through geometry().
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    // Equal columns, each row as tall as its tallest item at the column's width; returns the height.
    int arrange(const QRect& rect, bool apply) const {
        const int columns = columnsFor(rect.width());
        const int gap = spacing();
        // Integer division can leave a few pixels unused on the right: width 610 with three
        // columns and a gap of 10 gives 196 each, 608 in total. The lower bound of 0 covers widths
        // smaller than the gaps.
        const int columnWidth = std::max(0, (rect.width() - gap * (columns - 1)) / columns);
        int y = rect.y();
        for (qsizetype first = 0; first < m_items.size(); first += columns) {
            const qsizetype end = std::min(m_items.size(), first + columns);
            int rowHeight = 0;
            for (qsizetype index = first; index < end; ++index) {
                const QLayoutItem* item = m_items[index];
                // Items that wrap, such as long labels, are measured at the real column width;
                // others use their preferred height. The minimum height is a floor for both.
                const int height = item->hasHeightForWidth() ? item->heightForWidth(columnWidth) : item->sizeHint().height();
                rowHeight = std::max({rowHeight, height, item->minimumSize().height()});
            }
            if (apply) {
                for (qsizetype index = first; index < end; ++index) {
                    const int x = rect.x() + int(index - first) * (columnWidth + gap);
                    m_items[index]->setGeometry(QRect(x, y, columnWidth, rowHeight));
                }
            }
            // The gap is added only between rows, so five items in three columns give two rows and
            // one gap.
            y += rowHeight + (end < m_items.size() ? gap : 0);
        }
        return y - rect.y();
    }

    int m_wideColumns;
    int m_wideFrom;
    QList<QLayoutItem*> m_items;
};

// Passing `this` to the layout installs it on the widget. With the default `wideFrom` of 0 the
// wide arrangement applies at every width.
FlowRows::FlowRows(int wideColumns, QWidget* parent, int wideFrom, int spacing)
    : QWidget(parent), m_layout(new ColumnsLayout(wideColumns, wideFrom, spacing, this)) {}

// The item becomes a child of this widget and is deleted with it.
void FlowRows::addItem(QWidget* item) {
    item->setParent(this);
    m_layout->addWidget(item);
}

// Worked out from the present width on each call, so the answer can change after a resize.
int FlowRows::columns() const {
    return m_layout->columnsFor(width());
}

QFrame* createLightPanel(const QString& objectName, QWidget* parent) {
    auto* panel = new PortalPanel(nullptr, QMargins(20, 18, 20, 18), true, parent);
    panel->setObjectName(objectName);
    // Light inside whatever theme the application runs in, labels above their fields.
    CorvaneTheme::apply(panel, CorvaneTheme::light());
    // The cast is unchecked: this function and createMessagePanel rely on PortalPanel having a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(panel->layout())->setSpacing(12);
    return panel;
}

namespace {

// The icon is a text character drawn at half the tile size, so a 52 pixel tile uses 26 pixels.
QLabel* iconTile(const QString& icon, int size, QWidget* parent) {
    auto* tile = new QLabel(icon, parent);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(size, size);
    tile->setStyleSheet(QStringLiteral("background: #EEF2FF; color: #4F46E5; border-radius: 10px; font-size: %1px;")
                            .arg(size / 2));
    return tile;
}

} // namespace

QWidget* createPanelHeader(const QString& icon, const QString& title, const QString& subtitleText, QWidget* parent,
                           QLabel** subtitle) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(iconTile(icon, 52, header), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* titleLabel = new QLabel(title, header);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 800;"));
    auto* subtitleLabel = new QLabel(subtitleText, header);
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setStyleSheet(QStringLiteral("color: #4B5563;"));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    // The label handed out still belongs to the header, so the pointer is valid only as long as
    // the header lives.
    if (subtitle) {
        *subtitle = subtitleLabel;
    }
    return header;
}

QLabel* createPill(const QString& text, QWidget* parent, const QString& icon) {
    auto* pill = new QLabel(icon.isEmpty() ? text : icon + QStringLiteral(" ") + text, parent);
    // Keeps the text without the icon readable from outside. It is set once and does not follow a
    // later setText().
    pill->setProperty("pillText", text);
    pill->setStyleSheet(QStringLiteral("border: 1px solid #D1D5DB; border-radius: 9px; padding: 2px 8px; color: #374151;"));
    return pill;
}

QLineEdit* createTextInput(const QString& objectName, const QString& hint, QWidget* parent) {
    auto* input = new QLineEdit(parent);
    input->setObjectName(objectName);
    input->setPlaceholderText(hint);
    input->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    return input;
}

// Takes the field over: it is moved into the returned box and deleted with it. As the caption has
// a buddy, an "&" in its text would act as a shortcut marker.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(label, box);
    caption->setStyleSheet(QStringLiteral("color: #374151; font-size: 12px; font-weight: 600;"));
    caption->setBuddy(field);
    layout->addWidget(caption);
    field->setParent(box);
    layout->addWidget(field);
    return box;
}

// The object names are the same for every message panel, so a lookup by name should start from the
// panel in question.
QWidget* createMessagePanel(const QString& icon, const QString& title, const QString& detail, QWidget* parent) {
    auto* panel = createLightPanel(QStringLiteral("messagePanel"), parent);
    auto* layout = static_cast<QVBoxLayout*>(panel->layout());
    auto* iconLabel = iconTile(icon, 52, panel);
    layout->addWidget(iconLabel, 0, Qt::AlignHCenter);
    auto* titleLabel = new QLabel(title, panel);
    titleLabel->setObjectName(QStringLiteral("messageTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 800;"));
    auto* detailLabel = new QLabel(detail, panel);
    detailLabel->setObjectName(QStringLiteral("messageDetail"));
    detailLabel->setAlignment(Qt::AlignCenter);
    detailLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addWidget(detailLabel);
    return panel;
}

QWidget* createLoadingPanel(QWidget* parent) {
    auto* panel = createLightPanel(QStringLiteral("loadingPanel"), parent);
    panel->layout()->addWidget(new ProgressRing(QColor(0x4F, 0x46, 0xE5), panel));
    panel->layout()->setAlignment(Qt::AlignCenter);
    return panel;
}

QLabel* createEmptyState(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("emptyState"));
    label->setStyleSheet(QStringLiteral("color: #6B7280;"));
    return label;
}

// The first role added is current until selectRole() is called, whether or not it is enabled.
QComboBox* createRoleMenu(bool adminAllowed, QWidget* parent) {
    auto* menu = new QComboBox(parent);
    for (CompanyRole role : permissions::allCompanyRoles()) {
        menu->addItem(permissions::label(role), int(role));
    }
    setAdminAllowed(menu, adminAllowed);
    return menu;
}

// Works through the item model a QComboBox has by default; with another model type nothing
// changes. Disabling Admin only stops the user from picking it: an Admin entry already current
// stays so, and selectRole() can still set it.
void setAdminAllowed(QComboBox* menu, bool adminAllowed) {
    auto* model = qobject_cast<QStandardItemModel*>(menu->model());
    const int index = menu->findData(int(CompanyRole::CompanyAdmin));
    if (model && index >= 0) {
        QStandardItem* item = model->item(index);
        item->setFlags(adminAllowed ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    }
}

// A role missing from the menu gives index -1, which clears the selection; roleOf() then reads
// empty data as 0 and returns the role with that value.
void selectRole(QComboBox* menu, CompanyRole role) {
    menu->setCurrentIndex(menu->findData(int(role)));
}

CompanyRole roleOf(const QComboBox* menu) {
    return CompanyRole(menu->currentData().toInt());
}

// There is no default case, so a compiler with switch warnings on can point out a function added
// without an icon.
QString specialismIcon(TeamSpecialism specialism) {
    switch (specialism) {
    case TeamSpecialism::Preconstruction:
        return QStringLiteral("\u270E");
    case TeamSpecialism::SeniorManager:
        return QStringLiteral("\u2605");
    case TeamSpecialism::ProjectManager:
        return QStringLiteral("\u2691");
    case TeamSpecialism::QuantitySurveyor:
        return QStringLiteral("\u00A3");
    case TeamSpecialism::Estimator:
        return QStringLiteral("\u2211");
    case TeamSpecialism::SiteManager:
        return QStringLiteral("\u2692");
    }
    return {};
}

} // namespace corvane::team_access
