/*
 * Builds the screen for one site visit report and produces its PDF. The screen's constructor
 * splits the project's records into the visit's own notes and the matters carried into it, then
 * feeds both lists to small builder functions that return finished rows, cards and tiles. Nothing
 * is redrawn from changed data: the widgets hold copies of the records they were given, and only
 * the carried panel changes afterwards, by showing or hiding its body. The two asynchronous jobs,
 * printing and adding a note, may outlast the screen, so they carry copies and a guarded pointer
 * instead of relying on it. Printing also needs a document builder, registered beforehand through
 * a slot shared by the whole process.
 */
#include "features/mobile/presentation/mobile_site_report_detail.h"

#include "core/backend/supabase_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/data/mobile_report_defaults.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/mobile/presentation/mobile_capture_sheet.h"
#include "features/mobile/presentation/mobile_record_detail_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/training_help/training_lesson.h"
#include "shared/widgets/named_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// The single slot that registration writes and printing reads. Being a function-local static, it
// is constructed on first use, so a registration made early in start-up cannot reach it before it
// exists. It stays empty, and tests false, until a builder is stored.
MobileSiteNotesPdfBuilder& siteNotesPdfBuilder() {
    static MobileSiteNotesPdfBuilder builder;
    return builder;
}

// Rows wrap their chips over as many lines as the width needs.
QWidget* chipRow(const QList<QWidget*>& chips, QWidget* parent) {
    // The chips usually arrive without a parent. Giving them this row as parent hands over
    // ownership, so they are deleted with it.
    auto* row = new QWidget(parent);
    auto* layout = new FlowLayout(row, 6);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* chip : chips) {
        chip->setParent(row);
        layout->addWidget(chip);
    }
    return row;
}

// A row that opens the record's detail sheet when tapped.
class SiteRecordRow : public QWidget {
public:
    // The row keeps its own copy of the record, so the list it was built from may go away. The
    // container is held by reference and must outlive the row. The "recordId" property tells rows
    // apart, since those of one kind share an object name.
    SiteRecordRow(ProviderContainer& container, ProjectActionItem item, QWidget* parent)
        : QWidget(parent), m_container(container), m_item(std::move(item)) {
        setCursor(Qt::PointingHandCursor);
        setProperty("recordId", m_item.id);
    }

protected:
    // Accepting the press stops it from passing on to the parent widgets, so the tap belongs to
    // this row. Nothing opens until the release.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The position is local to the row, so a press that slides off and is released outside
        // opens nothing. Buttons other than the left one are ignored too.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            showRecordDetailSheet(this, m_container, m_item);
        }
    }

private:
    ProviderContainer& m_container;
    ProjectActionItem m_item;
};

// The glyph follows the icon chosen by iconForCategory, not the category text itself, so
// categories that share an icon share a glyph. The switch has no default, which lets a compiler
// with enum warnings point out an icon added later without a case here.
QString siteVisitCategoryGlyph(const QString& category) {
    switch (iconForCategory(category)) {
    case MobileCategoryIcon::Notes: return QStringLiteral("\u2630");
    case MobileCategoryIcon::TaskDone: return QStringLiteral("\u2714");
    case MobileCategoryIcon::Question: return QStringLiteral("?");
    case MobileCategoryIcon::QuoteRequest: return QStringLiteral("\u00A3");
    case MobileCategoryIcon::BellAlert: return QStringLiteral("\u26A0");
    case MobileCategoryIcon::WaterDrop: return QStringLiteral("\u2602");
    case MobileCategoryIcon::SafetyShield: return QStringLiteral("\u26E8");
    case MobileCategoryIcon::Camera: return QStringLiteral("\u25C9");
    case MobileCategoryIcon::Ruler: return QStringLiteral("\u2194");
    case MobileCategoryIcon::FoldedMap: return QStringLiteral("\u25A4");
    }
    // Reached only for a value outside the cases above; it gives the same tick as TaskDone.
    return QStringLiteral("\u2714");
}

// The one-line form of a record, used in the carried-forward panel: badge, title, chips and a
// chevron. Taps are handled by SiteRecordRow; the labels and chips placed inside are only for
// show.
QWidget* actionListRow(ProviderContainer& container, const ProjectActionItem& item, QWidget* parent) {
    auto* row = new SiteRecordRow(container, item, parent);
    row->setObjectName(QStringLiteral("site-action-row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 8, 6, 8);
    layout->setSpacing(10);
    const QColor colour(colourForCategory(item.category));
    layout->addWidget(new MobileIconBadge(siteVisitCategoryGlyph(item.category), colour, 34, 18, row), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* title =
        styledPlainText(item.title, QStringLiteral("color:white;font-size:14px;font-weight:800;"), row);
    // A long title must not widen the row. With wrapping off, the label would ask for the full
    // width of its text; the Ignored policy makes the layout disregard that hint and give it
    // whatever the column has, so the excess is cut off.
    title->setWordWrap(false);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(title);
    QList<QWidget*> chips{createMobileMiniMetaChip(item.displayReference()), createMobileMiniMetaChip(item.category),
                          createMobileActionStatusChip(item)};
    // A record without a due date gets no chip. One due on 5 March reads "Due 05 Mar", without the
    // year.
    if (item.dueAt) {
        chips.append(createMobileMiniMetaChip(QStringLiteral("Due ") + item.dueAt->toQDateTime().toString(QStringLiteral("dd MMM"))));
    }
    column->addWidget(chipRow(chips, row));
    layout->addLayout(column, 1);
    layout->addWidget(
        styledPlainText(QStringLiteral("\u203A"), QStringLiteral("color:#7C86A8;font-size:20px;"), row));
    return row;
}

// The fuller form of a record, used under "Meeting Notes". Unlike actionListRow it wraps the
// title, adds the details and creation date, and names the trades or the owner. The category is
// not repeated here because the group card around it already carries the heading.
QWidget* compactMeetingRow(ProviderContainer& container, const ProjectActionItem& item, QWidget* parent) {
    auto* row = new SiteRecordRow(container, item, parent);
    row->setObjectName(QStringLiteral("site-meeting-row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 8, 10);
    layout->setSpacing(12);
    const QColor colour(colourForCategory(item.category));
    layout->addWidget(new MobileIconBadge(siteVisitCategoryGlyph(item.category), colour, 40, 20, row), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* title = styledPlainText(item.title, QStringLiteral("color:white;font-size:15px;font-weight:800;"),
                                  row, QStringLiteral("site-meeting-row-title"));
    // Limits the title to about two lines: twice the line spacing plus 6 to spare. With a line
    // spacing of 18 the label is at most 42 high, and text beyond that is clipped.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 6);
    column->addWidget(title);
    // Absent details and details of only spaces come out the same here, as an empty string, and
    // then no label is made, so the column shows no gap.
    const QString details = item.details.value_or(QString()).trimmed();
    if (!details.isEmpty()) {
        auto* text = styledPlainText(details, QStringLiteral("color:#B8C2DD;font-size:13px;"), row);
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 6);
        column->addWidget(text);
    }
    column->addWidget(styledPlainText(item.displayReference() + QStringLiteral(" · ") +
                                          item.createdAt.toQDateTime().toString(QStringLiteral("d MMM yyyy")),
                                      QStringLiteral("color:#7C86A8;font-size:12px;"), row));
    QList<QWidget*> chips{createMobileActionStatusChip(item)};
    const QStringList trades = mobileTradeNames(item);
    for (const QString& trade : trades) {
        auto* chip = createMobileMiniChip(QStringLiteral("Trade: ") + trade, colour);
        chip->setObjectName(QStringLiteral("site-meeting-row-trade"));
        chips.append(chip);
    }
    const QString owner = mobileCompactOwnerText(item);
    // The owner is shown only when no trade is named. A record with two trades gets the status
    // chip and two trade chips; one with no trade but an owner gets the status chip and one owner
    // chip, worded by the category's hint; one with neither gets the status chip alone.
    if (trades.isEmpty() && !owner.isEmpty()) {
        auto* chip = createMobileMiniChip(ownerHintForCategory(item.category) + QStringLiteral(": ") + owner, colour);
        chip->setObjectName(QStringLiteral("site-meeting-row-owner"));
        chips.append(chip);
    }
    column->addWidget(chipRow(chips, row));
    layout->addLayout(column, 1);
    layout->addWidget(
        styledPlainText(QStringLiteral("\u203A"), QStringLiteral("color:#7C86A8;font-size:20px;"), row));
    return row;
}

// Makes one card per category, in the order groupSiteRecords returns them, with a heading, a count
// and the member rows. The caller handles the empty list itself, showing a message in place of
// this widget.
QWidget* itemsList(ProviderContainer& container, const QList<ProjectActionItem>& items, QWidget* parent) {
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("site-meeting-items"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The loop keeps the returned grouping alive until it ends, so the references to category and
    // members stay valid inside the body. The rows copy what they need from them.
    for (const auto& [category, members] : groupSiteRecords(items)) {
        auto* card = new MobilePanel(mobilePanelDecoration(), list);
        card->setObjectName(QStringLiteral("site-meeting-group"));
        card->setProperty("category", category);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(4, 12, 4, 6);
        cardColumn->setSpacing(0);
        auto* header = new QHBoxLayout();
        header->setContentsMargins(10, 0, 10, 8);
        const QColor colour(colourForCategory(category));
        header->addWidget(new MobileIconBadge(siteVisitCategoryGlyph(category), colour, 30, 16, card));
        header->addWidget(styledPlainText(categoryReportHeading(category),
                                          QStringLiteral("color:white;font-size:16px;font-weight:900;"), card,
                                          QStringLiteral("site-meeting-group-heading")),
                          1);
        const int count = int(members.size());
        // The wording follows the number: 1 gives "1 item", 3 gives "3 items". The colour is a
        // plain RGB value, for which QColor ignores the alpha byte and gives an opaque colour.
        auto* countChip = createMobileMiniChip(QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items")),
                                               QColor(0xB8C2DD), card);
        countChip->setObjectName(QStringLiteral("site-meeting-group-count"));
        header->addWidget(countChip);
        cardColumn->addLayout(header);
        for (int n = 0; n < members.size(); ++n) {
            // The line goes before a row, except the first, so it only ever separates two rows:
            // three members get two lines, a single member none.
            if (n > 0) {
                auto* line = new QFrame(card);
                line->setFixedHeight(1);
                line->setStyleSheet(QStringLiteral("background:rgba(255,255,255,20);"));
                cardColumn->addWidget(line);
            }
            cardColumn->addWidget(compactMeetingRow(container, members[n], card));
        }
        column->addWidget(card);
    }
    return list;
}

// One figure with a coloured bar above its label. The tiles share an object name, so the "label"
// property is what distinguishes them.
QWidget* metricTile(const QString& label, int value, const QColor& colour, QWidget* parent) {
    auto* tile = new MobilePanel(mobilePanelDecoration(), parent);
    tile->setObjectName(QStringLiteral("site-visit-metric"));
    tile->setProperty("label", label);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* bar = new QFrame(tile);
    bar->setFixedSize(28, 4);
    // QColor::name() gives the "#rrggbb" form, which the style sheet accepts; any transparency in
    // the colour would be dropped.
    bar->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(colour.name()));
    column->addWidget(bar);
    column->addWidget(
        styledPlainText(label, QStringLiteral("color:#9AA6C4;font-size:12px;font-weight:700;"), tile));
    column->addWidget(styledPlainText(QString::number(value),
                                      QStringLiteral("color:white;font-size:24px;font-weight:900;"), tile,
                                      QStringLiteral("site-visit-metric-value")));
    return tile;
}

// Heads the screen with the report's own text and up to three pills. The date is always present;
// client and author are left out when absent or blank, so no pill shows a prefix with nothing
// after it.
QWidget* visitSummaryCard(const ProjectActionItem& report, QWidget* parent) {
    auto* card = new MobilePanel(mobilePanelDecoration(), parent);
    card->setObjectName(QStringLiteral("site-visit-summary"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(new MobileIconBadge(QStringLiteral("\u2630"), QColor(0x6C63FF), 44, 22, card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    // A description of only spaces counts as missing and brings up the fallback sentence.
    const QString details = report.details.value_or(QString()).trimmed();
    column->addWidget(
        styledPlainText(details.isEmpty() ? QStringLiteral("No report description recorded.") : details,
                        QStringLiteral("color:white;font-size:15px;font-weight:700;"), card,
                        QStringLiteral("site-visit-summary-text")));
    QList<QWidget*> pills{createMobileDetailPill(report.raisedAt.toQDateTime().toString(QStringLiteral("d MMMM yyyy")))};
    if (report.ownerCompany && !report.ownerCompany->trimmed().isEmpty()) {
        pills.append(createMobileDetailPill(QStringLiteral("Client: ") + report.ownerCompany->trimmed()));
    }
    if (report.raisedBy && !report.raisedBy->trimmed().isEmpty()) {
        pills.append(createMobileDetailPill(QStringLiteral("By: ") + report.raisedBy->trimmed()));
    }
    column->addWidget(chipRow(pills, card));
    row->addLayout(column, 1);
    return card;
}

// The tappable strip at the top of the carried panel. It knows nothing of the panel's state and
// just runs the callback when the left button is released inside it. The callback must not be
// empty, because it is called without a test and an empty std::function throws.
class CarriedHeader : public QWidget {
public:
    CarriedHeader(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("site-carried-header"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_onTap();
        }
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// Overdue replaces the stored status in the text only; the record itself is left as it is.
QString mobileActionStatusText(const ProjectActionItem& record) {
    return record.isOverdue() ? QStringLiteral("Overdue") : record.status;
}

QColor mobileActionStatusColour(const ProjectActionItem& record) {
    // Overdue is tested first, as in mobileActionStatusText, so a chip that reads "Overdue" is
    // always red, whatever the tests below would say.
    if (record.isOverdue()) {
        return QColor(0xFF4D4F);
    }
    // Either test is enough for green: a record may count as resolved for carrying forward without
    // being closed.
    if (record.isClosed() || isResolvedForCarryForward(record)) {
        return QColor(0x22C55E);
    }
    return QColor(0xFACC15);
}

// The rows in this screen call this without a parent and let chipRow adopt the chip. Text and
// colour each ask isOverdue() for themselves.
MobilePill* createMobileActionStatusChip(const ProjectActionItem& record, QWidget* parent) {
    auto* chip = createMobileMiniChip(mobileActionStatusText(record), mobileActionStatusColour(record), parent);
    chip->setObjectName(QStringLiteral("mobile-action-status"));
    return chip;
}

// Builds the whole panel once, owner groups included, even though it starts collapsed; opening it
// later only changes visibility. The items are moved into m_items, so the body must read that
// member and not the emptied parameter.
MobileCarriedForwardPanel::MobileCarriedForwardPanel(ProviderContainer& container, QList<ProjectActionItem> items,
                                                     QWidget* parent)
    : QWidget(parent), m_container(container), m_items(std::move(items)) {
    setObjectName(QStringLiteral("site-carried-panel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new MobilePanel(mobilePanelDecoration(), this);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    // Capturing this is sound because the header is a descendant of the panel and is destroyed
    // along with it.
    auto* header = new CarriedHeader([this] { toggle(); }, panel);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    headerRow->addWidget(new MobileIconBadge(QStringLiteral("\u23F0"), QColor(0xFACC15), 40, 20, header), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(styledPlainText(QStringLiteral("Open items to review"),
                                     QStringLiteral("color:white;font-size:16px;font-weight:900;"), header));
    const int count = int(m_items.size());
    // Only the noun changes with the number: "1 carried-forward item for this meeting." against "4
    // carried-forward items for this meeting."
    texts->addWidget(styledPlainText(
        QString::number(count) + QStringLiteral(" carried-forward item") +
            (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" for this meeting."),
        QStringLiteral("color:#B8C2DD;font-size:13px;"), header, QStringLiteral("site-carried-summary")));
    headerRow->addLayout(texts, 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(2);
    right->addWidget(createMobileMiniCountPill(QString::number(count), QColor(0xFACC15), header), 0, Qt::AlignRight);
    // Created with no text on purpose. rebuild() finds this label by its object name and writes
    // "View" or "Hide", so the name here and the one there must stay the same.
    auto* view = styledPlainText(QString(), QStringLiteral("color:#FACC15;font-size:12px;font-weight:800;"),
                                 header, QStringLiteral("site-carried-toggle"));
    view->setWordWrap(false);
    right->addWidget(view, 0, Qt::AlignRight);
    headerRow->addLayout(right);
    column->addWidget(header);

    // The same grouping supplies the owner count and the strips further down, so the two cannot
    // disagree. Six items held by two owners give "2 owners" and two strips.
    const MobileRecordGroups groups = groupOwnerActions(m_items);
    int overdue = 0;
    for (const ProjectActionItem& item : m_items) {
        overdue += item.isOverdue() ? 1 : 0;
    }
    const int owners = int(groups.size());
    QList<QWidget*> chips{createMobileMiniChip(QString::number(owners) + (owners == 1 ? QStringLiteral(" owner") : QStringLiteral(" owners")),
                                               QColor(0xB8C2DD))};
    chips.first()->setObjectName(QStringLiteral("site-carried-owners"));
    // The red chip appears only when something is overdue, so there is never a "0 overdue".
    if (overdue > 0) {
        chips.append(createMobileMiniChip(QString::number(overdue) + QStringLiteral(" overdue"), QColor(0xFF4D4F)));
        chips.last()->setObjectName(QStringLiteral("site-carried-overdue"));
    }
    column->addWidget(chipRow(chips, panel));

    m_body = new QWidget(panel);
    m_body->setObjectName(QStringLiteral("site-carried-groups"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    for (const auto& [owner, members] : groups) {
        auto* strip = new QFrame(m_body);
        strip->setObjectName(QStringLiteral("site-carried-owner"));
        // The selector limits the background and rounded corners to the strip. Without it the rule
        // would also apply to the labels inside, giving them boxes of their own.
        strip->setStyleSheet(QStringLiteral("#site-carried-owner{background:rgba(250,204,21,30);border-radius:10px;}"));
        auto* stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(10, 6, 10, 6);
        stripRow->addWidget(
            styledPlainText(owner, QStringLiteral("color:white;font-size:13px;font-weight:900;"), strip), 1);
        const int n = int(members.size());
        stripRow->addWidget(styledPlainText(
            QString::number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items")),
            QStringLiteral("color:#FACC15;font-size:12px;font-weight:800;"), strip));
        body->addWidget(strip);
        for (const ProjectActionItem& item : members) {
            body->addWidget(actionListRow(m_container, item, m_body));
        }
    }
    column->addWidget(m_body);
    // Must come last: it hides m_body and fills in the toggle label, and both have to exist by
    // then.
    rebuild();
}

// Changing the flag has no visible effect until rebuild() applies it, so the two go together.
void MobileCarriedForwardPanel::toggle() {
    m_expanded = !m_expanded;
    rebuild();
}

// Brings the widgets in line with m_expanded; despite its name it creates no rows. A hidden body
// takes no space in the layout, and updateGeometry() tells the surrounding layout that the panel's
// preferred size has changed.
void MobileCarriedForwardPanel::rebuild() {
    m_body->setVisible(m_expanded);
    updateGeometry();
    if (auto* view = findChild<QLabel*>(QStringLiteral("site-carried-toggle"))) {
        view->setText(m_expanded ? QStringLiteral("Hide \u25B2") : QStringLiteral("View \u25BC"));
    }
}

// The lists are worked out once, here, and shared by the tiles, the rows and the PDF, so the
// printed report matches what is on screen. The container must outlive the screen and any print or
// note still running.
MobileSiteReportDetailScreen::MobileSiteReportDetailScreen(ProviderContainer& container, projects::Project project,
                                                           ProjectActionItem report, QList<ProjectActionItem> records,
                                                           std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), m_container(container) {
    setObjectName(QStringLiteral("site-report-detail"));
    const QList<ProjectActionItem> notes = siteReportItems(records, report);
    const QList<ProjectActionItem> carried = carriedForwardItems(records, report);
    int overdue = 0;
    // Only carried matters are counted, not the visit's own notes. With 5 carried of which 2 are
    // overdue, and 7 notes, the tiles read 5, 7 and 2.
    for (const ProjectActionItem& item : carried) {
        overdue += item.isOverdue() ? 1 : 0;
    }

    // The callbacks below take this pointer and the guard instead of this, since they can resume
    // after the screen has been closed and its members are gone.
    ProviderContainer* owner = &m_container;
    QPointer<QWidget> guard(this);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Site Meeting Notes");
    bar.onBack = std::move(onBack);
    bar.accent = QColor(0x38BDF8);
    bar.actionIcon = QStringLiteral("\u2399");
    bar.onAction = [guard, owner, project, notes, carried, report]() -> void {
        // The inner lambda captures nothing and receives its values as parameters, because
        // parameters are copied into the coroutine's frame while captures stay in the lambda
        // object. That object is a temporary, gone once the coroutine first suspends.
        [](QPointer<QWidget> screen, ProviderContainer* container, projects::Project project, QList<ProjectActionItem> notes,
           QList<ProjectActionItem> carried, ProjectActionItem report) -> QCoro::Task<void> {
            try {
                // Caught here because nobody awaits this task, so a failure would otherwise go
                // unseen. A missing builder arrives this way too.
                co_await printMobileSiteRecordsReport(*container, project, notes, carried, report);
            } catch (const std::exception& error) {
                // The user may have left while the PDF was being made; then there is no screen to
                // show the message on and the error is dropped.
                if (screen) {
                    showCorvaneSnackBar(screen, QStringLiteral("Site notes PDF could not open. ") + QString::fromUtf8(error.what()));
                }
            }
        }(guard, owner, project, notes, carried, report);
    };
    bar.lessons = {trainingLesson(14)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, {}, 14);
    // The widget that owns the column. The sections below are created as its children, and at the
    // end it is wrapped in the scroll area.
    QWidget* content = column->parentWidget();
    column->addWidget(visitSummaryCard(report, content));

    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(10);
    tiles->addWidget(metricTile(QStringLiteral("Carried Forward"), int(carried.size()), QColor(0xFACC15), content), 1);
    tiles->addWidget(metricTile(QStringLiteral("Notes"), int(notes.size()), QColor(0x20C7F4), content), 1);
    tiles->addWidget(metricTile(QStringLiteral("Overdue"), overdue, QColor(0xFF4D4F), content), 1);
    column->addLayout(tiles);
    // With nothing carried the panel is left out altogether, while the tile above still shows 0.
    if (!carried.isEmpty()) {
        column->addWidget(new MobileCarriedForwardPanel(m_container, carried, content));
    }

    auto* heading = new QHBoxLayout();
    heading->setSpacing(10);
    heading->addWidget(
        styledPlainText(QStringLiteral("\u2630"), QStringLiteral("color:#38BDF8;font-size:18px;"), content));
    heading->addWidget(styledPlainText(QStringLiteral("Meeting Notes"),
                                       QStringLiteral("color:white;font-size:18px;font-weight:900;"),
                                       content),
                       1);
    auto* countPill = createMobileMiniCountPill(QString::number(notes.size()), QColor(0x20C7F4), content);
    countPill->setObjectName(QStringLiteral("site-meeting-notes-count"));
    heading->addWidget(countPill);
    column->addLayout(heading);
    if (notes.isEmpty()) {
        auto* empty = new MobilePanel(mobilePanelDecoration(), content);
        empty->setObjectName(QStringLiteral("site-meeting-notes-empty"));
        auto* emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(16, 16, 16, 16);
        emptyColumn->addWidget(styledPlainText(
            QStringLiteral(
                "No meeting notes yet.\nUse Add Note to record discussions, decisions and actions."),
            QStringLiteral("color:#B8C2DD;font-size:14px;"), empty));
        column->addWidget(empty);
    } else {
        column->addWidget(itemsList(m_container, notes, content));
    }

    MobilePrimaryButton::Options options;
    options.compact = true;
    options.colour = QColor(0x6C63FF);
    const QString reportId = report.id;
    // The sheet is given the full record list, not just this visit's notes, and the report's id to
    // say which visit is meant. The guard is tested at the tap, before the sheet is opened on the
    // screen.
    auto* add = new MobilePrimaryButton(
        QStringLiteral("Add Note"), QStringLiteral("+"),
        [guard, owner, project, records, reportId] {
            if (guard) {
                showSiteMeetingNotesSheet(guard, *owner, project, records, reportId);
            }
        },
        options);
    add->setObjectName(QStringLiteral("site-report-add-note"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The host pairs the scrolling content with the button, which therefore stays in place while
    // the notes scroll behind it. Adding it to the layout makes it a child of the screen.
    layout->addWidget(new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), add));
}

QCoro::Task<void> showSiteMeetingNotesSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                            QList<ProjectActionItem> records, QString reportId) {
    ProviderContainer* owner = &container;
    QPointer<QWidget> guard(context);
    const QString projectId = project.id;
    // Waits until the sheet is finished, so the invalidation below comes after whatever was saved
    // in it.
    co_await showMobileCaptureSheet(context, container, project, records, reportId);
    // The records are invalidated only if the context widget still exists; an exception from the
    // sheet skips this step as well.
    if (guard) {
        owner->invalidate(actions::projectActionItemsProvider(projectId));
    }
}

// A later registration replaces the earlier one, and an empty builder puts printing back to
// throwing.
void registerMobileSiteNotesPdfBuilder(MobileSiteNotesPdfBuilder builder) { siteNotesPdfBuilder() = std::move(builder); }

// Runs in a fixed order: builder check, defaults for the workspace, document, preview. Each step
// waits for the one before, and a failure in any of them reaches whoever awaits the task.
QCoro::Task<QByteArray> printMobileSiteRecordsReport(ProviderContainer& container, projects::Project project,
                                                     QList<ProjectActionItem> notes, QList<ProjectActionItem> carried,
                                                     ProjectActionItem report) {
    // A copy, so the callable stays alive across the waits below even if another builder is
    // registered meanwhile.
    const MobileSiteNotesPdfBuilder builder = siteNotesPdfBuilder();
    if (!builder) {
        throw std::runtime_error("The site notes document is not available.");
    }
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    const programme::ProgrammeTitleDefaults defaults = co_await loadMobileReportDefaults(client, project.workspaceId);
    // The builder takes the carried items first and the notes third, the reverse of this
    // function's own order. Both are lists of the same type, so swapping them would compile and
    // print the sections the wrong way round.
    const QByteArray bytes = co_await builder(carried, defaults, notes, project, report);
    MobilePdfOptions options;
    options.reference = report.title;
    const QString fileName = mobilePdfSlug(project.projectName) + QStringLiteral("-site-notes.pdf");
    co_await previewMobilePdf(bytes, fileName, project, QStringLiteral("Site Notes Report"), options);
    const QByteArray result = bytes;
    co_return result;
}

} // namespace corvane::mobile
