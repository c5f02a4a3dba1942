/*
 * Shows a project's snags either as an overview of snag lists or as one opened list.
 * MobileProjectRecords supplies the records and calls buildContent, which filters, sorts and
 * groups them and then picks the view from the selected key. Tapping a card or going back changes
 * that key through select, which asks for a rebuild. Buttons start coroutines for adding, editing,
 * deleting, printing and sharing; these can outlast the screen, so their callbacks hold guarded
 * pointers and copies of the data they need. The PDF report is built by a free function that does
 * not depend on the screen.
 */
#include "features/mobile/presentation/snags/mobile_snag_list_screen.h"

#include "core/async/resume_guard.h"
#include "core/backend/supabase_provider.h"
#include "core/input/photos/site_photo_gallery.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/presentation/delete_project_records.h"
#include "features/actions/presentation/pdf/snag_list_pdf/project_snag_list_pdf.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/mobile_snags.h"
#include "features/mobile/domain/site_capture_kinds.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "features/mobile/presentation/snags/mobile_snag_editor.h"
#include "features/mobile/presentation/snags/mobile_snag_links.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_project_records.h"
#include "features/mobile/presentation/widgets/mobile_tap_targets.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/training_help/training_lesson.h"
#include "shared/widgets/named_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// Shared by the top bars of both views and by the add button, so that they keep the same colour.
const QColor kSnagScreenAccent(0xFB, 0xBF, 0x24);

// The locale is fixed to English, so month names do not follow the device language. 5 March 2024
// is written "5 March 2024", with no leading zero on the day.
QString snagLongDate(const QDate& date) { return QLocale(QLocale::English).toString(date, QStringLiteral("d MMMM yyyy")); }

// A panel tapped as a whole.
MobileTapPanel* snagTapPanel(std::function<void()> onTap, QWidget* parent) {
    return new MobileTapPanel(mobilePanelDecoration(), std::move(onTap), parent);
}

// The last three counts come from separate tests on each snag. Nothing here makes them exclude one
// another, so do not expect them to add up to the total.
struct SnagCounts {
    qsizetype total = 0;
    qsizetype ready = 0;
    qsizetype signedOff = 0;
    qsizetype open = 0;
};

SnagCounts snagCounts(const QList<ProjectActionItem>& snags) {
    SnagCounts counts;
    for (const ProjectActionItem& snag : snags) {
        ++counts.total;
        counts.ready += mobileSnagReadyForSignOff(snag) ? 1 : 0;
        counts.signedOff += mobileSnagClientSignedOff(snag) ? 1 : 0;
        counts.open += mobileSnagOpen(snag) ? 1 : 0;
    }
    return counts;
}

// Counts the snags of the whole project, whereas the pills on a card count one list only. Equal
// stretch gives the four metrics the same share of the width.
QWidget* snagSummary(const QList<ProjectActionItem>& snags, QWidget* parent) {
    auto* panel = new MobilePanel(mobilePanelDecoration(), parent);
    panel->setObjectName(QStringLiteral("snag-summary"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(8);
    const SnagCounts counts = snagCounts(snags);
    const std::pair<QString, qsizetype> metrics[] = {{QStringLiteral("Total"), counts.total},
                                                     {QStringLiteral("Ready"), counts.ready},
                                                     {QStringLiteral("Signed off"), counts.signedOff},
                                                     {QStringLiteral("Open"), counts.open}};
    for (const auto& [label, value] : metrics) {
        auto* metric = new QWidget(panel);
        // The label is part of the object name, spaces and capitals included, for example
        // "snag-metric-Signed off". Rewording a label therefore also renames its widget.
        metric->setObjectName(QStringLiteral("snag-metric-") + label);
        auto* column = new QVBoxLayout(metric);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(
            styledPlainText(label, QStringLiteral("color:#9AA6C4;font-size:12px;font-weight:700;"), metric));
        column->addWidget(styledPlainText(QString::number(value),
                                          QStringLiteral("color:white;font-size:24px;font-weight:900;"),
                                          metric, QStringLiteral("snag-metric-value")));
        row->addWidget(metric, 1);
    }
    return panel;
}

// The four counts, wrapping onto a second row when the width runs out.
QWidget* snagCountPills(const QList<ProjectActionItem>& snags, QColor readyColour, QWidget* parent) {
    // The ready colour is a parameter because the cards and the opened list use different shades;
    // the other three colours are the same in both.
    const SnagCounts counts = snagCounts(snags);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("snag-count-pills"));
    auto* row = new FlowLayout(box, 6);
    const struct {
        qsizetype value;
        const char* word;
        QColor colour;
    } pills[] = {{counts.total, " total", QColor(0x20, 0xC7, 0xF4)},
                 {counts.ready, " ready", readyColour},
                 {counts.signedOff, " signed off", QColor(0x22, 0xC5, 0x5E)},
                 {counts.open, " open", QColor(0xFA, 0xCC, 0x15)}};
    for (const auto& pill : pills) {
        // Each word starts with its own space, so a value of 3 and " open" join to "3 open".
        auto* chip = createMobileMiniCountPill(QString::number(pill.value) + QString::fromLatin1(pill.word), pill.colour, box);
        chip->setObjectName(QStringLiteral("snag-count-pill"));
        row->addWidget(chip);
    }
    return box;
}

// The list key is also stored as a property on the card, so that one card can be told from another
// although all share the same object name.
QWidget* snagListCard(const MobileSnagListGroup& list, std::function<void()> onTap, QWidget* parent) {
    auto* card = snagTapPanel(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("snag-list-card"));
    card->setProperty("listKey", list.key);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 12, 14);
    row->setSpacing(12);
    row->addWidget(new MobileIconBadge(QStringLiteral("\u2611"), QColor(0x6C, 0x63, 0xFF), 44, 22, card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* title = styledPlainText(list.title, QStringLiteral("color:white;font-size:17px;font-weight:900;"),
                                  card, QStringLiteral("snag-list-card-title"));
    // Limits the title to two lines of text plus 24 pixels, so a long title cannot stretch the
    // card. With a line spacing of 20 the limit is 2 * 20 + 24 = 64.
    title->setMaximumHeight(2 * title->fontMetrics().lineSpacing() + 24);
    column->addWidget(title);
    column->addWidget(styledPlainText(snagLongDate(list.date),
                                      QStringLiteral("color:#9AA6C4;font-size:13px;"), card,
                                      QStringLiteral("snag-list-card-date")));
    column->addWidget(snagCountPills(list.items, QColor(0x6C, 0x63, 0xFF), card));
    row->addLayout(column, 1);
    row->addWidget(
        styledPlainText(QStringLiteral("\u2192"), QStringLiteral("color:#9AA6C4;font-size:20px;"), card), 0,
        Qt::AlignVCenter);
    return card;
}

// The first photo cropped to fill a rounded square; none when it does not decode.
std::optional<QPixmap> snagThumbnail(const ProjectActionItem& snag, int side) {
    // Each way of having no usable picture, whether no photo, no bytes or undecodable data, gives
    // the same empty result, on which the tile falls back to a camera symbol.
    if (snag.photoUrls.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = bytesFromImageSource(snag.photoUrls.first());
    QImage image;
    if (!bytes || !image.loadFromData(*bytes) || image.isNull()) {
        return std::nullopt;
    }
    // Expanding makes the shorter edge equal to the side and lets the longer one overflow. A 400
    // by 300 photo with a side of 86 becomes 114 by 86.
    const QImage filled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap out(side, side);
    // A new pixmap has undefined contents, so it is cleared first; the corners outside the rounded
    // clip then stay transparent.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), 14, 14);
    painter.setClipPath(clip);
    // The offset is zero or negative and centres the crop. For the 114 pixel wide image it is (86
    // - 114) / 2 = -14, which cuts 14 pixels off each side.
    painter.drawImage(QPoint((side - filled.width()) / 2, (side - filled.height()) / 2), filled);
    return out;
}

// Tapping the tile edits the snag, while tapping its photo opens the gallery. The context is the
// widget the gallery opens over; the parent only holds the tile.
QWidget* snagTile(const ProjectActionItem& snag, std::function<void()> onEdit, QWidget* context, QWidget* parent) {
    auto* tile = snagTapPanel(onEdit, parent);
    tile->setObjectName(QStringLiteral("snag-row"));
    tile->setProperty("snagId", snag.id);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 10, 12, 10);
    row->setSpacing(12);
    if (const std::optional<QPixmap> thumbnail = snagThumbnail(snag, 86)) {
        auto* photo = new QPushButton(tile);
        photo->setObjectName(QStringLiteral("snag-row-photo"));
        photo->setFixedSize(86, 86);
        photo->setIcon(QIcon(*thumbnail));
        photo->setIconSize(QSize(86, 86));
        photo->setCursor(Qt::PointingHandCursor);
        photo->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0;min-height:0;}"));
        // The gallery shows the snag's own photos first and its completion photos after them. It
        // opens at index 0, which is the photo used for the thumbnail.
        QStringList photos = snag.photoUrls;
        photos << snagMetaFor(snag).completionPhotos;
        const QString title = snag.title;
        QPointer<QWidget> shown(context);
        // The photos and the title are captured by value because the snag is only a reference to
        // the caller's data and may be gone when the click comes.
        QObject::connect(photo, &QPushButton::clicked, tile, [shown, photos, title] {
            if (shown) {
                showSitePhotoGallery(shown, photos, 0, title);
            }
        });
        row->addWidget(photo, 0, Qt::AlignTop);
    } else {
        // Has the same 86 by 86 size as the photo, so the text of tiles with and without a picture
        // lines up.
        auto* camera =
            styledPlainText(QStringLiteral("\U0001F4F7"),
                            QStringLiteral("color:#9AA6C4;font-size:28px;background:rgba(255,255,255,0.06);"
                                           "border-radius:14px;"),
                            tile, QStringLiteral("snag-row-camera"));
        camera->setAlignment(Qt::AlignCenter);
        camera->setFixedSize(86, 86);
        row->addWidget(camera, 0, Qt::AlignTop);
    }
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* title = styledPlainText(snag.title, QStringLiteral("color:white;font-size:16px;font-weight:900;"),
                                  tile, QStringLiteral("snag-row-title"));
    title->setMaximumHeight(2 * title->fontMetrics().lineSpacing() + 20);
    column->addWidget(title);
    auto* detail =
        styledPlainText(mobileSnagDetailLine(snag), QStringLiteral("color:#B8C2DD;font-size:13px;"), tile,
                        QStringLiteral("snag-row-detail"));
    // The same kind of limit as for the title, with less slack: two lines of the smaller detail
    // font plus 16 pixels.
    detail->setMaximumHeight(2 * detail->fontMetrics().lineSpacing() + 16);
    column->addWidget(detail);
    // The status is worked out against today's date when the tile is built, so a screen left open
    // past midnight keeps the old word until the next rebuild.
    const MobileSnagStatusWord word = mobileSnagStatusWord(snag, Clock::instance().today());
    column->addWidget(styledPlainText(
        word.text,
        QStringLiteral("color:%1;font-size:13px;font-weight:900;").arg(QColor::fromRgba(word.colour).name()),
        tile, QStringLiteral("snag-row-status")));
    column->addStretch(1);
    row->addLayout(column, 1);
    row->addWidget(
        styledPlainText(QStringLiteral("\u270E"), QStringLiteral("color:#9AA6C4;font-size:18px;"), tile), 0,
        Qt::AlignTop);
    return tile;
}

// The ignored horizontal policy makes the layout disregard the width of the text, so the stretch
// factors alone share out the row. Without it a long label could push the row wider than a narrow
// phone.
QPushButton* snagActionButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QPushButton{color:white;background:rgba(255,255,255,0.08);border:1px solid rgba(255,255,255,0.18);"
                                         "border-radius:14px;font-size:14px;font-weight:800;min-height:44px;max-height:44px;"
                                         "padding:0 6px;}"));
    return button;
}

// Created without a parent; both callers pass it on to the floating footer host as the footer
// widget.
MobilePrimaryButton* snagAddButton(const QString& label, std::function<void()> onPressed) {
    MobilePrimaryButton::Options options;
    options.compact = true;
    options.colour = kSnagScreenAccent;
    auto* button = new MobilePrimaryButton(label, QStringLiteral("+"), std::move(onPressed), options);
    button->setObjectName(QStringLiteral("snag-add"));
    return button;
}

} // namespace

// The records are set up last, after the members that the content builder reads. The container is
// kept as a reference, so it must outlive the screen.
MobileSnagListScreen::MobileSnagListScreen(ProviderContainer& container, projects::Project project, std::function<void()> back,
                                           QWidget* parent)
    : QWidget(parent), m_container(container), m_project(std::move(project)), m_back(std::move(back)) {
    setObjectName(QStringLiteral("mobile-snag-list-screen"));
    m_records = MobileProjectRecords::fill(
        this, m_container, m_project.id,
        [this](const QList<ProjectActionItem>& records) { return buildContent(records); });
}

MobileSnagListScreen::~MobileSnagListScreen() = default;

// Ties the screen kind to a factory, so that navigation code can open this screen without knowing
// its class. The context's container must not be null, because it is dereferenced here.
void MobileSnagListScreen::registerAsSnagListScreen() {
    registerMobileScreen(MobileSiteScreen::SnagList, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
        return new MobileSnagListScreen(*context.container, context.project, context.back, parent);
    });
}

// No key stands for the overview. The key is stored before the rebuild because buildContent reads
// it to choose the view.
void MobileSnagListScreen::select(std::optional<QString> key) {
    m_selectedKey = std::move(key);
    m_records->rebuild();
}

// The snags are filtered out for display, but the full record list is passed on as well: the
// editor, the links and the PDF also need the plan records.
QWidget* MobileSnagListScreen::buildContent(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> snags;
    for (const ProjectActionItem& record : records) {
        if (isMobileSnagRecord(record)) {
            snags << record;
        }
    }
    // Newest first, before grouping. The sort is stable, so snags created at the same moment keep
    // their order from the records: times 9:00 (a), 11:00 (b), 9:00 (c) give b, a, c.
    std::stable_sort(snags.begin(), snags.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.createdAt > b.createdAt; });
    const QList<MobileSnagListGroup> lists = mobileSnagListGroups(snags);
    // A selected key that matches no list, for instance after its last snag was deleted, falls
    // through to the overview instead of showing an empty list. The key itself is not cleared
    // here.
    if (m_selectedKey) {
        for (const MobileSnagListGroup& list : lists) {
            if (list.key == *m_selectedKey) {
                return buildList(list, records);
            }
        }
    }
    return buildOverview(lists, snags, records);
}

QWidget* MobileSnagListScreen::buildOverview(const QList<MobileSnagListGroup>& lists, const QList<ProjectActionItem>& snags,
                                             const QList<ProjectActionItem>& records) {
    // The callbacks below belong to widgets and may run late, so each checks this guarded pointer
    // before it touches the screen.
    QPointer<MobileSnagListScreen> guard(this);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Snag List");
    bar.onBack = m_back;
    bar.accent = kSnagScreenAccent;
    bar.lessons = {trainingLesson(10)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, QStringLiteral("snag-overview"));
    // The helper returns the layout, and its parent is the widget being filled. New children take
    // that widget as parent so that they scroll with the rest.
    QWidget* content = column->parentWidget();
    column->addWidget(styledPlainText(m_project.projectName, QStringLiteral("color:#9AA6C4;font-size:13px;"),
                                      content, QStringLiteral("snag-project-name")));
    column->addWidget(snagSummary(snags, content));
    auto* caption = createMobileSectionLabel(QStringLiteral("Snag Lists (%1)").arg(lists.size()), content);
    caption->setObjectName(QStringLiteral("snag-lists-caption"));
    column->addWidget(caption);
    // Only the message depends on there being no snags. The caption, which then reads "Snag Lists
    // (0)" if there are no groups, and the add button are shown either way.
    if (snags.isEmpty()) {
        auto* empty = new MobilePanel(mobilePanelDecoration(), content);
        empty->setObjectName(QStringLiteral("snag-empty"));
        auto* inner = new QVBoxLayout(empty);
        inner->setContentsMargins(18, 18, 18, 18);
        inner->addWidget(styledPlainText(QStringLiteral("No snag items recorded yet."),
                                         QStringLiteral("color:#B8C2DD;font-size:14px;"), empty));
        column->addWidget(empty);
    }
    auto* selector = new QWidget(content);
    selector->setObjectName(QStringLiteral("snag-list-selector"));
    auto* cards = new QVBoxLayout(selector);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    for (const MobileSnagListGroup& list : lists) {
        // Copied out because the loop variable refers to a group that does not outlast this build,
        // while the tap comes later.
        const QString key = list.key;
        cards->addWidget(snagListCard(list, [guard, key] {
            if (guard) {
                guard->select(key);
            }
        }, selector));
    }
    column->addWidget(selector);
    column->addStretch(1);
    // The returned task is dropped on purpose: a QCoro task starts running when called and carries
    // on without its handle. The same holds for the other coroutines started from buttons here.
    auto* add = snagAddButton(QStringLiteral("Add Snag List"), [guard, records] {
        if (guard) {
            guard->addSnagList(records);
        }
    });
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), add);
    host->setObjectName(QStringLiteral("snag-overview-host"));
    return host;
}

// Builds the view of one opened list. It receives its group ready made, so the pills, the tiles
// and the actions all refer to the same set of snags until the next rebuild.
QWidget* MobileSnagListScreen::buildList(const MobileSnagListGroup& list, const QList<ProjectActionItem>& records) {
    QPointer<MobileSnagListScreen> guard(this);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Snag List");
    // Back returns to the overview inside this screen; only the overview's own back button leaves
    // the screen through m_back.
    bar.onBack = [guard] {
        if (guard) {
            guard->select(std::nullopt);
        }
    };
    bar.accent = kSnagScreenAccent;
    bar.lessons = {trainingLesson(10)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, QStringLiteral("snag-list-view"));
    QWidget* content = column->parentWidget();

    auto* panel = new MobilePanel(mobilePanelDecoration(), content);
    panel->setObjectName(QStringLiteral("snag-list-detail"));
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(14, 14, 14, 14);
    inner->setSpacing(10);
    auto* head = new QHBoxLayout();
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    names->addWidget(styledPlainText(list.title,
                                     QStringLiteral("color:white;font-size:19px;font-weight:900;"), panel,
                                     QStringLiteral("snag-list-title")));
    names->addWidget(styledPlainText(snagLongDate(list.date), QStringLiteral("color:#9AA6C4;font-size:13px;"),
                                     panel, QStringLiteral("snag-list-date")));
    head->addLayout(names, 1);
    auto* remove = new QPushButton(QStringLiteral("\U0001F5D1 Delete list"), panel);
    remove->setObjectName(QStringLiteral("snag-list-delete"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QStringLiteral("QPushButton{color:#FF8A9B;background:transparent;border:none;font-size:13px;font-weight:800;"
                                         "min-height:0;padding:4px;}"));
    // Holds its own copy of the group, so the deletion covers the snags shown when this view was
    // built.
    QObject::connect(remove, &QPushButton::clicked, panel, [guard, list] {
        if (guard) {
            guard->deleteList(list);
        }
    });
    head->addWidget(remove, 0, Qt::AlignTop);
    inner->addLayout(head);
    inner->addWidget(snagCountPills(list.items, QColor(0xA7, 0x8B, 0xFA), panel));
    auto* actions = new QHBoxLayout();
    actions->setSpacing(8);
    auto* pdf = snagActionButton(QStringLiteral("PDF"), QStringLiteral("snag-list-pdf"), panel);
    auto* client = snagActionButton(QStringLiteral("Client Link"), QStringLiteral("snag-list-client-link"), panel);
    auto* trade = snagActionButton(QStringLiteral("Trade Link"), QStringLiteral("snag-list-trade-link"), panel);
    // The stretches 2, 3 and 3 give the two longer labels more room. In a row 336 wide, the two
    // gaps of 8 leave 320, shared as 80, 120 and 120.
    actions->addWidget(pdf, 2);
    actions->addWidget(client, 3);
    actions->addWidget(trade, 3);
    inner->addLayout(actions);
    // The callbacks keep a plain pointer to the container and use it only after the guard has
    // shown that the screen is still there, since the screen's own reference requires the
    // container to be alive that long.
    ProviderContainer* owner = &m_container;
    const projects::Project project = m_project;
    QObject::connect(pdf, &QPushButton::clicked, panel, [guard, list, records] {
        if (guard) {
            guard->print(list, records);
        }
    });
    // The screen is passed as the context, so the link flow can tell when it has been closed and
    // stop before sharing.
    QObject::connect(client, &QPushButton::clicked, panel, [guard, owner, list, records, project] {
        if (guard) {
            copyMobileSnagClientLink(records, guard, list, project, *owner);
        }
    });
    QObject::connect(trade, &QPushButton::clicked, panel, [guard, owner, list, records, project] {
        if (guard) {
            copyMobileSnagTradeLink(records, guard, list, project, *owner);
        }
    });
    column->addWidget(panel);

    // Carries the title, type and date of the opened list to the editor, so that a snag added here
    // is filed under this list and not a new one.
    const MobileSnagListPreset preset{list.title, list.type, list.date};
    for (const ProjectActionItem& snag : list.items) {
        // Passing the tapped snag opens the editor on that stored record; the add button below
        // passes none, which starts a new one.
        column->addWidget(snagTile(snag, [guard, owner, project, records, preset, snag] {
            if (guard) {
                showMobileSnagEditor(guard, *owner, project, records, preset, snag);
            }
        }, this, content));
    }
    column->addStretch(1);
    auto* add = snagAddButton(QStringLiteral("Add Snag"), [guard, owner, project, records, preset] {
        if (guard) {
            showMobileSnagEditor(guard, *owner, project, records, preset, std::nullopt);
        }
    });
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), add);
    host->setObjectName(QStringLiteral("snag-list-host"));
    return host;
}

// The records are taken by value because they are used again only after the start sheet has
// closed, by which time the caller's copy may be gone.
QCoro::Task<void> MobileSnagListScreen::addSnagList(QList<ProjectActionItem> records) {
    ResumeGuard<MobileSnagListScreen> guard(this);
    const std::optional<MobileSnagListPreset> preset = co_await showMobileSnagListStartSheet(this, m_project);
    // Two separate reasons to stop: the sheet was closed without a choice, or the screen was
    // destroyed while it was open. After this point the members are reached through the guard, not
    // through this.
    if (!preset || !guard) {
        co_return;
    }
    co_await showMobileSnagEditor(guard, guard->m_container, guard->m_project, records, *preset, std::nullopt);
}

// The group is a copy, so its items and title stay valid while the confirmation is open, even if
// the view behind it is rebuilt.
QCoro::Task<void> MobileSnagListScreen::deleteList(MobileSnagListGroup list) {
    ResumeGuard<MobileSnagListScreen> guard(this);
    const bool deleted = co_await actions::confirmDeleteProjectRecords(this, m_container, m_project.id, list.items, list.title,
                                                                       QStringLiteral("list"));
    // Goes back to the overview only when the records were deleted. If the user declines, the key
    // is left alone and the list stays open.
    if (deleted && guard) {
        guard->select(std::nullopt);
    }
}

QCoro::Task<void> MobileSnagListScreen::print(MobileSnagListGroup list, QList<ProjectActionItem> records) {
    QPointer<MobileSnagListScreen> guard(this);
    QList<ProjectActionItem> drawings;
    // Collects the drawings from all the project's records, not just those pinned by this list;
    // the PDF builder receives the whole set.
    for (const MobileSnagDrawing& drawing : mobileSnagDrawings(records)) {
        drawings << drawing.record;
    }
    // Read before the await, while the screen is certain to exist. After it, only local variables
    // and the guard are touched.
    backend::SupabaseClient* client = m_container.read(backend::supabaseProvider);
    try {
        co_await printMobileSnagListReport(client, m_project, list.items, drawings, mobileSnagReportTitle(list));
    } catch (const std::exception& error) {
        // A failure while building or previewing the PDF is shown as a message, but only if the
        // screen is still there to carry it.
        if (guard) {
            showCorvaneSnackBar(guard, QString::fromUtf8(error.what()));
        }
    }
}

// Works in two awaited steps, building the PDF bytes and then previewing them. Errors from either
// are passed to the caller, and nothing is previewed if the build fails. The parameters are by
// value because they are needed after the first await.
QCoro::Task<void> printMobileSnagListReport(backend::SupabaseClient* client, projects::Project project, QList<ProjectActionItem> snags,
                                            QList<ProjectActionItem> drawings, QString reportTitle) {
    const QByteArray bytes = co_await actions::buildProjectSnagListPdf(client, drawings, project, snags, reportTitle);
    // Each part is turned into a slug by itself, so the hyphen between project and report title
    // and the ".pdf" ending are added unchanged.
    const QString fileName =
        mobilePdfSlug(project.projectName) + QStringLiteral("-") + mobilePdfSlug(reportTitle) + QStringLiteral(".pdf");
    MobilePdfOptions options;
    // The preview is told landscape A4. The report title serves as the reference as well as the
    // title, so both show the same text.
    options.format = pdf::PageFormat::a4().landscape();
    options.reference = reportTitle;
    co_await previewMobilePdf(bytes, fileName, project, reportTitle, options);
}

} // namespace corvane::mobile
