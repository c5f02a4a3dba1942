/*
 * Draws one project's site diary in a single widget that shows either the list of reports or the
 * detail of one report. Records arrive through the callback given to MobileProjectRecords, and
 * buildContent filters them, groups them and picks the view from m_selectedKey, so moving between
 * views means changing that key and rebuilding. Adding a diary asks for a date first, then opens
 * either the report already held for that day or the editor. Both print paths, one report or a
 * range of dates, end in printMobileDailyDiaryReport. Dialogs, pickers and PDF work suspend, so
 * the code that resumes after them checks that the screen still exists before it touches it.
 */
#include "features/mobile/presentation/mobile_daily_diary_screen.h"

#include "core/async/resume_guard.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/site_capture_kinds.h"
#include "features/mobile/presentation/mobile_daily_diary_editor.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_project_records.h"
#include "features/mobile/presentation/widgets/mobile_tap_targets.h"
#include "shared/training_help/training_lesson.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/corvane_date_range_picker.h"
#include "shared/widgets/named_controls.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

const QColor kDiaryBlue(0x5B, 0x7C, 0xFA);

// Works on a copy, so the shared constant stays opaque. The opacity runs from 0 to 1: 0.30 edges
// the tap panels and 0.18 the quieter answer panels.
QColor diaryBlueAt(double opacity) {
    QColor colour = kDiaryBlue;
    colour.setAlphaF(opacity);
    return colour;
}

// A panel tapped as a whole, edged in the diary blue.
MobileTapPanel* diaryTapPanel(std::function<void()> onTap, QWidget* parent) {
    return new MobileTapPanel(mobilePanelDecoration(std::nullopt, diaryBlueAt(0.30)), std::move(onTap),
                              parent);
}

// Only exactly one is singular: 0 gives "0 photos", 1 gives "1 photo" and 2 gives "2 photos".
QString photoCountText(qsizetype photos) { return QStringLiteral("%1 photo%2").arg(photos).arg(photos == 1 ? "" : "s"); }

// One row of the list view. It summarises the whole group through its merged answers, unlike the
// detail view, which reads the group's first record.
QWidget* diaryReportCard(const MobileDailyDiaryReportGroup& group, std::function<void()> onTap, QWidget* parent) {
    auto* card = diaryTapPanel(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("diary-report-card"));
    // The report cards share one object name, so the group's key is kept as a property to tell
    // them apart.
    card->setProperty("reportKey", group.key);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 12, 14);
    row->setSpacing(12);
    row->addWidget(new MobileIconBadge(QStringLiteral("\U0001F4D6"), kDiaryBlue, 44, 22, card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    column->addWidget(
        styledPlainText(QLocale(QLocale::English).toString(group.date, QStringLiteral("dddd d MMMM")),
                        QStringLiteral("color:white;font-size:18px;font-weight:900;"), card,
                        QStringLiteral("diary-report-date")));
    column->addWidget(styledPlainText(group.date.toString(QStringLiteral("yyyy")),
                                      QStringLiteral("color:#9AA6C4;font-size:12px;"), card,
                                      QStringLiteral("diary-report-year")));
    const MobileDiaryAnswers merged = mobileDailyDiaryMergedAnswers(group);
    // The presence of the key decides, not its text: "progress" is read only when the merged
    // answers hold no "work_carried_out" entry. With neither key the value is an empty string and
    // the card has no summary.
    const QString lead = merged.contains(QStringLiteral("work_carried_out")) ? merged.value(QStringLiteral("work_carried_out"))
                                                                               : merged.value(QStringLiteral("progress"));
    if (!lead.isEmpty()) {
        auto* summary = styledPlainText(QString(), QStringLiteral("color:#D6DCF0;font-size:14px;"), card,
                                        QStringLiteral("diary-report-summary"));
        // Two lines at most, cut with an ellipsis.
        const QFontMetrics metrics(summary->font());
        // Line breaks become spaces first because eliding treats the text as one line; a break
        // left in would also use up one of the two lines.
        const QString flat = QString(lead).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The card has not been laid out yet, so its real width is unknown. The text is cut as one
        // run of 600 pixels, which stands for two lines of about 300 pixels.
        summary->setText(metrics.elidedText(flat, Qt::ElideRight, 2 * 300));
        // On a card narrower than that estimate the text could wrap to a third line, so the height
        // is capped at two lines plus 4 pixels of slack.
        summary->setMaximumHeight(2 * metrics.lineSpacing() + 4);
        column->addWidget(summary);
    }
    if (merged.contains(QStringLiteral("areas"))) {
        auto* areas = styledPlainText(QStringLiteral("Areas: ") + merged.value(QStringLiteral("areas")),
                                      QStringLiteral("color:#B8C2DD;font-size:13px;"), card,
                                      QStringLiteral("diary-report-areas"));
        areas->setWordWrap(false);
        // With the Ignored policy the layout disregards the label's preferred width. Without it,
        // one long unwrapped list of areas would force the card, and the column around it, to grow
        // wider.
        areas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(areas);
    }
    // The first figure is the number of merged answers and the second is the photo count of the
    // whole group.
    column->addWidget(styledPlainText(
        mobileDailyDiarySummaryLine(merged.size(), mobileDailyDiaryPhotoCount(group)),
        QStringLiteral("color:#9AA6C4;font-size:12px;"), card, QStringLiteral("diary-report-counts")));
    // The stretch gives the text column all the spare width, which keeps the badge at the left
    // edge and the arrow at the right.
    row->addLayout(column, 1);
    row->addWidget(
        styledPlainText(QStringLiteral("\u203A"), QStringLiteral("color:#9AA6C4;font-size:24px;"), card), 0,
        Qt::AlignVCenter);
    return card;
}

// The first photo cropped to a rounded square; none when it does not decode.
std::optional<QPixmap> diaryThumbnail(const ProjectActionItem& record) {
    // Only the first photo is tried. A record without photos, a source that yields no bytes and
    // bytes that are not an image all return nothing, and diaryEntryCard then draws its badge
    // instead.
    if (record.photoUrls.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = bytesFromImageSource(record.photoUrls.first());
    QImage image;
    if (!bytes || !image.loadFromData(*bytes) || image.isNull()) {
        return std::nullopt;
    }
    // Expanding scales the image until it covers the square, so the longer side overhangs. A 132
    // by 99 photo becomes 88 by 66.
    const QImage filled = image.scaled(66, 66, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap out(66, 66);
    // A new pixmap holds undefined pixels. Clearing it keeps the corners outside the rounded clip
    // transparent.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, 66, 66), 10, 10);
    painter.setClipPath(clip);
    // Centres the overhang by using a negative offset: for the 88 by 66 image x is (66 - 88) / 2 =
    // -11, so 11 pixels are lost on each side and none at the top or bottom.
    painter.drawImage(QPoint((66 - filled.width()) / 2, (66 - filled.height()) / 2), filled);
    return out;
}

// The card at the top of the detail view, for a single record. The thumbnail and the fallback
// badge both sit at the top of the row, so the text column starts beside either one.
QWidget* diaryEntryCard(const ProjectActionItem& record, std::function<void()> onTap, QWidget* parent) {
    auto* card = diaryTapPanel(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("diary-entry-card"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 12, 14);
    row->setSpacing(12);
    if (const std::optional<QPixmap> thumbnail = diaryThumbnail(record)) {
        auto* image = new QLabel(card);
        image->setObjectName(QStringLiteral("diary-entry-thumbnail"));
        image->setFixedSize(66, 66);
        image->setPixmap(*thumbnail);
        row->addWidget(image, 0, Qt::AlignTop);
    } else {
        auto* badge = new MobileIconBadge(QStringLiteral("\u270E"), kDiaryBlue, 44, 22, card);
        badge->setObjectName(QStringLiteral("diary-entry-badge"));
        row->addWidget(badge, 0, Qt::AlignTop);
    }
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    const QDate date = mobileDailyDiaryDate(record);
    auto* title =
        styledPlainText(QLocale(QLocale::English).toString(date, QStringLiteral("dddd d MMMM yyyy")),
                        QStringLiteral("color:white;font-size:17px;font-weight:900;"), card,
                        QStringLiteral("diary-entry-date"));
    column->addWidget(title);
    qsizetype sections = 0;
    const MobileDiaryAnswers answers = dailyDiaryMetaFor(record).answers;
    for (const QString& answer : answers) {
        // Answers holding only spaces or line breaks do not count, which matches buildDetail,
        // where such answers get no panel. Three stored answers with one blank give 2.
        sections += answer.trimmed().isEmpty() ? 0 : 1;
    }
    column->addWidget(styledPlainText(
        record.displayReference() + QStringLiteral(" \u00B7 %1 sections recorded\n").arg(sections) +
            photoCountText(record.photoUrls.size()),
        QStringLiteral("color:#9AA6C4;font-size:12px;"), card, QStringLiteral("diary-entry-counts")));
    row->addLayout(column, 1);
    row->addWidget(
        styledPlainText(QStringLiteral("\u270E"), QStringLiteral("color:#9AA6C4;font-size:18px;"), card), 0,
        Qt::AlignTop);
    return card;
}

// Shows one prompt with its answer. The prompt's key goes into the object name, so each panel in
// the detail view can be found by the question it answers.
QWidget* diaryAnswerPanel(const MobileDailyDiaryPrompt& prompt, const QString& answer, QWidget* parent) {
    auto* panel = new MobilePanel(mobilePanelDecoration(std::nullopt, diaryBlueAt(0.18)), parent);
    panel->setObjectName(QStringLiteral("diary-answer-") + prompt.key);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    head->addWidget(styledPlainText(mobileDailyDiaryPromptGlyph(prompt),
                                    QStringLiteral("color:#8EA5FF;font-size:16px;"), panel));
    head->addWidget(styledPlainText(prompt.title,
                                    QStringLiteral("color:#8EA5FF;font-size:13px;font-weight:800;"), panel,
                                    QStringLiteral("diary-answer-title")),
                    1);
    column->addLayout(head);
    auto* text = styledPlainText(QString(), QStringLiteral("color:white;font-size:15px;"), panel,
                                 QStringLiteral("diary-answer-text"));
    // The label is switched to rich text only to get the wider line spacing, which a plain text
    // label cannot express. From here on its content is read as HTML.
    text->setTextFormat(Qt::RichText);
    // The order matters. Escaping first makes typed angle brackets and ampersands show as written;
    // turning line breaks into HTML breaks first would have those breaks escaped too and shown as
    // text.
    text->setText(QStringLiteral("<div style=\"line-height:145%\">%1</div>")
                      .arg(answer.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    column->addWidget(text);
    return panel;
}

// The button is made without a parent. Both views hand it straight to their
// MobileFloatingFooterHost, together with the scrolling content.
MobilePrimaryButton* diaryButton(const QString& label, const QString& icon, std::function<void()> onPressed,
                                 const QString& name) {
    MobilePrimaryButton::Options options;
    options.compact = true;
    options.colour = kDiaryBlue;
    auto* button = new MobilePrimaryButton(label, icon, std::move(onPressed), options);
    button->setObjectName(name);
    return button;
}

} // namespace

MobileDailyDiaryScreen::MobileDailyDiaryScreen(ProviderContainer& container, projects::Project project,
                                               std::function<void()> back, QWidget* parent)
    : QWidget(parent), m_container(container), m_project(std::move(project)), m_back(std::move(back)) {
    setObjectName(QStringLiteral("mobile-daily-diary-screen"));
    // The callback does not touch m_records, so it works even if it runs before fill has returned
    // and the pointer is set. The handlers it creates use m_records later, through select.
    m_records = MobileProjectRecords::fill(
        this, m_container, m_project.id,
        [this](const QList<ProjectActionItem>& records) { return buildContent(records); });
}

MobileDailyDiaryScreen::~MobileDailyDiaryScreen() = default;

void MobileDailyDiaryScreen::registerAsDailyDiaryScreen() {
    // The factory dereferences the context's container pointer, so it must not be null. The screen
    // keeps a reference to that container rather than a copy, so the container has to outlive the
    // screen.
    registerMobileScreen(MobileSiteScreen::DailyDiary, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
        return new MobileDailyDiaryScreen(*context.container, context.project, context.back, parent);
    });
}

// Switches the view: a key opens that report and no value returns to the list. The key must be
// stored before the rebuild, because buildContent reads it to choose what to draw.
void MobileDailyDiaryScreen::select(std::optional<QString> key) {
    m_selectedKey = std::move(key);
    m_records->rebuild();
}

// Runs for each fresh set of records and after each select. The views below also receive the
// unfiltered records, because the editor takes the project's full list and not just the diary
// entries.
QWidget* MobileDailyDiaryScreen::buildContent(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> diary;
    for (const ProjectActionItem& record : records) {
        if (isMobileDailyDiaryRecord(record)) {
            diary << record;
        }
    }
    const QList<MobileDailyDiaryReportGroup> groups = mobileDailyDiaryReportGroups(diary);
    // The key is looked up again on every build. If the selected report has gone, for example
    // after its last record was removed, no group matches and the list is shown instead.
    if (m_selectedKey) {
        for (const MobileDailyDiaryReportGroup& group : groups) {
            if (group.key == *m_selectedKey) {
                return buildDetail(group, records);
            }
        }
    }
    return buildList(groups, records);
}

QWidget* MobileDailyDiaryScreen::buildList(const QList<MobileDailyDiaryReportGroup>& groups,
                                           const QList<ProjectActionItem>& records) {
    // The handlers hold a QPointer instead of a bare this, so a tap or a resumed task that arrives
    // after the screen is destroyed does nothing.
    QPointer<MobileDailyDiaryScreen> guard(this);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Site Diary");
    bar.onBack = m_back;
    bar.accent = kDiaryBlue;
    bar.actionIcon = QStringLiteral("\u2399");
    // Without reports there is no date range to offer, so the print action is left unset.
    if (!groups.isEmpty()) {
        // The groups are captured by value because the list passed in does not outlive this call.
        // Each rebuild makes new handlers with the groups of that moment.
        bar.onAction = [guard, groups] {
            if (guard) {
                guard->printRange(groups);
            }
        };
    }
    bar.lessons = {trainingLesson(8)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, QStringLiteral("diary-list"));
    QWidget* content = column->parentWidget();
    column->addWidget(styledPlainText(m_project.projectName, QStringLiteral("color:#9AA6C4;font-size:13px;"),
                                      content, QStringLiteral("diary-project-name")));
    auto* caption = createMobileSectionLabel(QStringLiteral("Diary Reports (%1)").arg(groups.size()), content);
    caption->setObjectName(QStringLiteral("diary-reports-caption"));
    column->addWidget(caption);
    if (groups.isEmpty()) {
        auto* empty = new MobilePanel(mobilePanelDecoration(), content);
        empty->setObjectName(QStringLiteral("diary-empty"));
        auto* inner = new QVBoxLayout(empty);
        inner->setContentsMargins(18, 18, 18, 18);
        inner->addWidget(styledPlainText(QStringLiteral("No Daily Site Diary reports have been started yet."),
                                         QStringLiteral("color:#B8C2DD;font-size:14px;"), empty));
        column->addWidget(empty);
    }
    for (const MobileDailyDiaryReportGroup& group : groups) {
        // The key is copied so that the handler does not refer to the loop's group, which is gone
        // by the time the card is tapped.
        const QString key = group.key;
        column->addWidget(diaryReportCard(group, [guard, key] {
            if (guard) {
                guard->select(key);
            }
        }, content));
    }
    column->addStretch(1);
    // The footer button carries the same snapshot: the groups to detect a day that already has a
    // report, and the records to pass on to the editor.
    auto* add = diaryButton(QStringLiteral("Add Diary Report"), QStringLiteral("\U0001F4D6"), [guard, groups, records] {
        if (guard) {
            guard->start(groups, records);
        }
    }, QStringLiteral("diary-add"));
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), add);
    host->setObjectName(QStringLiteral("diary-list-host"));
    return host;
}

// Expects a group with at least one item. The card, the answers and the edit action use the first
// item, while printing passes all of the group's items.
QWidget* MobileDailyDiaryScreen::buildDetail(const MobileDailyDiaryReportGroup& group, const QList<ProjectActionItem>& records) {
    QPointer<MobileDailyDiaryScreen> guard(this);
    const projects::Project project = m_project;
    const QList<ProjectActionItem> items = group.items;
    const QString title = mobileDailyDiaryReportTitle(group);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Site Diary");
    // Back from the detail only clears the selection. Leaving the screen altogether is left to
    // m_back, which the list view uses.
    bar.onBack = [guard] {
        if (guard) {
            guard->select(std::nullopt);
        }
    };
    bar.accent = kDiaryBlue;
    bar.actionIcon = QStringLiteral("\u2399");
    bar.onAction = [guard, project, items, title]() -> void {
        if (!guard) {
            return;
        }
        // The coroutine captures nothing and takes its data as parameters. Parameters are copied
        // into the coroutine's frame, whereas captures would live in this temporary lambda, which
        // is destroyed while the PDF is still being built.
        [](QPointer<MobileDailyDiaryScreen> screen, projects::Project p, QList<ProjectActionItem> r,
           QString t) -> QCoro::Task<void> {
            try {
                co_await printMobileDailyDiaryReport(p, r, t);
            } catch (const std::exception& error) {
                // Printing goes on if the screen closes meanwhile. Only the error message needs a
                // live screen, so it is dropped in that case.
                if (screen) {
                    showCorvaneSnackBar(screen, QString::fromUtf8(error.what()));
                }
            }
        }(guard, project, items, title);
    };
    bar.lessons = {trainingLesson(8)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, QStringLiteral("diary-detail"));
    QWidget* content = column->parentWidget();
    column->addWidget(styledPlainText(m_project.projectName, QStringLiteral("color:#9AA6C4;font-size:13px;"),
                                      content, QStringLiteral("diary-project-name")));
    const ProjectActionItem first = group.items.first();
    // The editor is given the report's own title and date, so editing stays within this report.
    const MobileDailyDiaryReportPreset preset{group.title, group.date};
    ProviderContainer* owner = &m_container;
    // One handler serves both the entry card and the footer button. The returned task is dropped
    // on purpose: a QCoro task starts at once and runs on without being awaited.
    const auto edit = [guard, owner, project, records, preset, first] {
        if (guard) {
            showMobileDailyDiaryEditor(guard, *owner, project, records, preset, first);
        }
    };
    column->addWidget(diaryEntryCard(first, edit, content));
    const MobileDiaryAnswers answers = dailyDiaryMetaFor(first).answers;
    // Walking the prompts rather than the stored answers fixes the order of the panels. An answer
    // whose key belongs to no prompt is therefore not shown.
    for (const MobileDailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        const QString answer = answers.value(prompt.key).trimmed();
        if (!answer.isEmpty()) {
            column->addWidget(diaryAnswerPanel(prompt, answer, content));
        }
    }
    column->addStretch(1);
    auto* editButton = diaryButton(QStringLiteral("Edit Diary Details"), QStringLiteral("\u270E"), edit,
                                   QStringLiteral("diary-edit"));
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), editButton);
    host->setObjectName(QStringLiteral("diary-detail-host"));
    return host;
}

// The lists are taken by value because the coroutine suspends while the dialog is open, and
// references to the caller's lists could dangle by then.
QCoro::Task<void> MobileDailyDiaryScreen::start(QList<MobileDailyDiaryReportGroup> groups, QList<ProjectActionItem> records) {
    ResumeGuard<MobileDailyDiaryScreen> guard(this);
    const std::optional<MobileDailyDiaryReportPreset> preset = co_await showMobileDailyDiaryStartSheet(this);
    // Tested before any member is used: the dialog may have been cancelled, or the screen may have
    // been destroyed while it was open.
    if (!preset || !guard) {
        co_return;
    }
    for (const MobileDailyDiaryReportGroup& group : groups) {
        // The date alone is compared, not the title. If 5 March is chosen and a report for 5 March
        // exists, that report opens in the detail view and no second one is started; the first
        // match wins.
        if (group.date == preset->date) {
            guard->select(group.key);
            co_return;
        }
    }
    // Nothing suspends between the guard check and this call, so the members are still valid here.
    // Passing no existing record opens the editor for a new day.
    showMobileDailyDiaryEditor(guard, m_container, m_project, records, *preset, std::nullopt);
}

QCoro::Task<void> MobileDailyDiaryScreen::printRange(QList<MobileDailyDiaryReportGroup> groups) {
    // Needed before the dates are read, since taking the first or last element of an empty list is
    // not allowed.
    if (groups.isEmpty()) {
        co_return;
    }
    ResumeGuard<MobileDailyDiaryScreen> guard(this);
    QList<QDate> dates;
    for (const MobileDailyDiaryReportGroup& group : groups) {
        dates << group.date;
    }
    // Sorting makes the first and last entries the earliest and latest days, whatever order the
    // groups came in. Reports for 12, 3 and 9 May limit the picker to 3 to 12 May and preselect
    // that whole span.
    std::sort(dates.begin(), dates.end());
    CorvaneDateRangePickerOptions options;
    options.firstDate = dates.first();
    options.lastDate = dates.last();
    options.initialRange = CorvaneDateRange{dates.first(), dates.last()};
    options.helpText = QStringLiteral("Select diary dates to print");
    options.confirmText = QStringLiteral("Create PDF");
    const std::optional<CorvaneDateRange> range = co_await showCorvaneDateRangePicker(this, options);
    if (!range || !guard) {
        co_return;
    }
    const QList<ProjectActionItem> records = mobileDailyDiaryRangeRecords(groups, range->start, range->end);
    // The limits only fix the outer days, so a range can fall into a gap. With reports on 3, 9 and
    // 12 May, choosing 5 to 8 May finds nothing, and the user is told instead of getting an empty
    // PDF.
    if (records.isEmpty()) {
        showCorvaneSnackBar(guard, QStringLiteral("No diary entries exist in that period."));
        co_return;
    }
    const QString title = mobileDailyDiaryRangeTitle(range->start, range->end);
    const projects::Project project = m_project;
    try {
        co_await printMobileDailyDiaryReport(project, records, title);
    } catch (const std::exception& error) {
        // Checked again because building and previewing the PDF suspend after the earlier check.
        if (guard) {
            showCorvaneSnackBar(guard, QString::fromUtf8(error.what()));
        }
    }
}

// The user chooses only the date; the title is the fixed default. Completes when the dialog
// finishes, with no value unless it was accepted.
QCoro::Task<std::optional<MobileDailyDiaryReportPreset>> showMobileDailyDiaryStartSheet(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("diary-start-dialog"));
    dialog->setWindowTitle(QStringLiteral("New Daily Site Diary"));
    dialog->setStyleSheet(QStringLiteral("QDialog{background:white;}"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(14);
    column->addWidget(styledPlainText(QStringLiteral("New Daily Site Diary"),
                                      QStringLiteral("color:#151B33;font-size:20px;font-weight:800;"),
                                      dialog));
    column->addWidget(styledPlainText(
        QStringLiteral("Choose the date this diary relates to. Today is selected automatically."),
        QStringLiteral("color:#3A4260;font-size:14px;"), dialog));
    // The date is shared between this coroutine, the button's caption and the picker's coroutine,
    // which may still be waiting after the dialog has gone. It starts as today in local time,
    // taken from the app's clock.
    auto date = std::make_shared<QDate>(Clock::instance().now().toQDateTime().toLocalTime().date());
    auto* box = new QPushButton(dialog);
    box->setObjectName(QStringLiteral("diary-start-date"));
    box->setCursor(Qt::PointingHandCursor);
    box->setMinimumHeight(64);
    box->setStyleSheet(QStringLiteral("QPushButton{background:white;border:2px solid #6C63FF;border-radius:12px;"
                                      "text-align:left;padding:8px 14px;color:#151B33;font-size:15px;font-weight:700;}"));
    // Rebuilds the whole caption from the shared date. It runs once now and again after each new
    // choice.
    const auto showDate = [box, date] {
        box->setText(QStringLiteral("\U0001F4C5  Diary date\n      ") +
                     QLocale(QLocale::English).toString(*date, QStringLiteral("dddd dd MMMM yyyy")) + QStringLiteral("   \u270E"));
    };
    showDate();
    QObject::connect(box, &QPushButton::clicked, dialog, [dialog, date, showDate] {
        ResumeGuard<QDialog> guard(dialog);
        // Captures nothing, so the guard, the shared date and the refresh function live in the
        // coroutine's own frame while the picker is open, not in the click handler.
        [](ResumeGuard<QDialog> owner, std::shared_ptr<QDate> shown, std::function<void()> refresh) -> QCoro::Task<void> {
            CorvaneDatePickerOptions options;
            options.initialDate = *shown;
            options.firstDate = QDate(2020, 1, 1);
            options.lastDate = QDate(2045, 1, 1);
            const std::optional<QDate> chosen = co_await showCorvaneDatePicker(owner, options);
            // The refresh writes to a button owned by the dialog, so the dialog must still exist.
            // A cancelled picker leaves the earlier date in place.
            if (chosen && owner) {
                *shown = *chosen;
                refresh();
            }
        }(guard, date, showDate);
    });
    column->addWidget(box);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("diary-start-cancel"));
    auto* proceed = new QPushButton(QStringLiteral("Continue"), dialog);
    proceed->setObjectName(QStringLiteral("diary-start-continue"));
    // Pressing Enter continues with the date shown, so today's diary needs no further input.
    proceed->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(proceed);
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(proceed, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->setModal(true);
    dialog->resize(420, dialog->sizeHint().height());
    // Returns at once instead of running a nested event loop; the await below resumes when either
    // button, or closing the dialog, emits finished.
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    const QDate chosen = *date;
    // The dialog is not set to delete itself on closing, so it is removed here, after its result
    // has been read and for both outcomes.
    delete dialog;
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return MobileDailyDiaryReportPreset{kDefaultDailyDiaryTitle, chosen};
}

// Shared by the detail view and the range print. It catches nothing, so a failure in building or
// previewing reaches the caller, which shows the message.
QCoro::Task<void> printMobileDailyDiaryReport(projects::Project project, QList<ProjectActionItem> records, QString title) {
    actions::DailySiteDiaryPdfOptions options;
    options.includePhotos = true;
    const QByteArray bytes = co_await actions::buildProjectDailySiteDiaryPdf(records, project, title, options);
    // The title appears in the PDF, in the file name and as the reference. The name is the slugs
    // of the project and the title joined by a hyphen, so different periods of one project get
    // different names.
    const QString fileName = mobilePdfSlug(project.projectName) + QStringLiteral("-") + mobilePdfSlug(title) + QStringLiteral(".pdf");
    MobilePdfOptions pdfOptions;
    pdfOptions.reference = title;
    co_await previewMobilePdf(bytes, fileName, project, title, pdfOptions);
}

} // namespace corvane::mobile
