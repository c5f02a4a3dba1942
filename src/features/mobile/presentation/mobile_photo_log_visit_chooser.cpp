/*
 * Asks which site visit a batch of photos belongs to and hands back that visit's report. The
 * chooser filters and sorts the records, shows one self-painted button per report below a "New
 * Site Visit" button, and passes the tapped answer out through a shared value that is read once
 * the sheet has closed. choosePhotoLogSiteVisit then either returns the existing report or opens a
 * second sheet to create one, and invalidates the record providers only when a visit was really
 * created.
 */
#include "features/mobile/presentation/mobile_photo_log_visit_chooser.h"

#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/domain/mobile_photo_log_capture.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/presentation/mobile_quick_site_visit_sheet.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// The text in at most two lines of `width`, the second cut with an ellipsis.
QString twoLineText(const QString& text, const QFont& font, int width) {
    // Only the first line is laid out; whatever lies past its break is elided as one piece. If
    // "Level 2 slab pour inspection" breaks after "slab ", firstEnd is 13 of 28 characters and
    // "pour inspection" becomes the second line.
    QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return text;
    }
    // Setting the width is what breaks the line, so textLength() has to be read after this call.
    first.setLineWidth(width);
    const int firstEnd = first.textStart() + first.textLength();
    layout.endLayout();
    if (firstEnd >= text.size()) {
        return text;
    }
    // The inserted newline also tells paintEvent to reserve two title lines. elidedText leaves the
    // remainder whole when it already fits.
    return text.left(firstEnd) + QLatin1Char('\n') + metrics.elidedText(text.mid(firstEnd), Qt::ElideRight, width);
}

} // namespace

// Both texts are worked out once here, so painting needs no access to the report. The week part is
// left off when the report has no week number.
MobilePhotoVisitOption::MobilePhotoVisitOption(const ProjectActionItem& report, QWidget* parent)
    : QAbstractButton(parent), m_title(report.title) {
    setObjectName(QStringLiteral("mobile-photo-visit-option"));
    setCursor(Qt::PointingHandCursor);
    // The conversion to local time comes before the date is taken, so a visit raised near midnight
    // shows the local day.
    m_subtitle = report.raisedAt.toLocal().toQDateTime().date().toString(QStringLiteral("d MMMM yyyy"));
    if (const std::optional<qint64> week = mobileSiteReportWeekNumber(report)) {
        m_subtitle += QStringLiteral(" · Week ") + QString::number(*week);
    }
    // paintEvent draws m_title and never text(); the button text is there for Qt itself, such as
    // the accessible name.
    setText(m_title);
}

QSize MobilePhotoVisitOption::sizeHint() const { return {320, 78}; }

void MobilePhotoVisitOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(255, 255, 255, 30));
    painter.setBrush(QColor(255, 255, 255, isDown() ? 26 : 12));
    painter.drawRoundedRect(box, 16, 16);
    const QRect badge(12, (height() - 40) / 2, 40, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2D, 0xD4, 0xBF, 40));
    painter.drawRoundedRect(badge, 12, 12);
    painter.setPen(QColor(0x2DD4BF));
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("\u2630"));
    // QRect::right() is the last pixel inside, here 51, so the text starts at 63. At a width of
    // 320 it gets 320 - 63 - 34 = 223 pixels and ends 4 pixels before the chevron's box at 290.
    const int textLeft = badge.right() + 12;
    const int textWidth = std::max(20, width() - textLeft - 34);
    QFont titleFont = font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::Black);
    QFont subFont = font();
    subFont.setPixelSize(12);
    const QString title = twoLineText(m_title, titleFont, textWidth);
    const int titleHeight = QFontMetrics(titleFont).lineSpacing() * (title.contains(QLatin1Char('\n')) ? 2 : 1);
    const int subHeight = QFontMetrics(subFont).lineSpacing();
    // Centres title, 4 pixel gap and subtitle as one block. With line heights of 17 and 15, a
    // two-line title makes 34 + 4 + 15 = 53, so in a height of 78 the block starts at 12.
    const int top = (height() - titleHeight - 4 - subHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(QRect(textLeft, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignTop, title);
    painter.setFont(subFont);
    painter.setPen(QColor(0xB8C2DD));
    painter.drawText(QRect(textLeft, top + titleHeight + 4, textWidth, subHeight), Qt::AlignLeft | Qt::AlignTop,
                     QFontMetrics(subFont).elidedText(m_subtitle, Qt::ElideRight, textWidth));
    painter.setPen(QColor(0x7C86A8));
    painter.drawText(QRect(width() - 30, 0, 20, height()), Qt::AlignCenter, QStringLiteral("\u203A"));
}

QCoro::Task<std::optional<MobilePhotoVisitChoice>> showPhotoLogVisitChooser(QWidget* context, QList<ProjectActionItem> records) {
    QList<ProjectActionItem> reports;
    for (const ProjectActionItem& record : records) {
        if (isMobileSiteReport(record)) {
            reports << record;
        }
    }
    // The stable sort keeps reports that compare equal in the order the records came in.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return compareMobileSiteReports(a, b) < 0; });
    // Shared by the button callbacks and this coroutine. It has three states: empty when the sheet
    // closes without a choice, a choice without a report for a new visit, and a choice holding a
    // report for an existing one.
    auto chosen = std::make_shared<std::optional<MobilePhotoVisitChoice>>();
    std::function<MobileBottomSheetShell*()> build = [reports, chosen]() {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("mobile-photo-visit-chooser"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* intro = new QLabel(QStringLiteral("Choose a visit for these photos to include them in the correct meeting reports."), body);
        intro->setWordWrap(true);
        intro->setTextFormat(Qt::PlainText);
        intro->setStyleSheet(QStringLiteral("color:#B8C2DD;font-size:13px;"));
        column->addWidget(intro);
        MobilePrimaryButton::Options teal;
        teal.colour = QColor(0x2DD4BF);
        auto* fresh = new MobilePrimaryButton(QStringLiteral("New Site Visit"), QStringLiteral("+"),
                                              [body, chosen] {
                                                  *chosen = MobilePhotoVisitChoice{};
                                                  // The answer is written before the sheet is
                                                  // finished, because the coroutine reads it as soon
                                                  // as the sheet's await returns.
                                                  finishMobileBottomSheet(body, true);
                                              },
                                              teal, body);
        fresh->setObjectName(QStringLiteral("mobile-photo-visit-new"));
        column->addWidget(fresh);
        // With no site reports the heading is dropped too, leaving "New Site Visit" as the one
        // choice.
        if (!reports.isEmpty()) {
            auto* heading = createMobileFieldLabel(QStringLiteral("Existing Visits"), body);
            heading->setObjectName(QStringLiteral("mobile-photo-visit-heading"));
            column->addWidget(heading);
            for (const ProjectActionItem& report : reports) {
                auto* option = new MobilePhotoVisitOption(report, body);
                QObject::connect(option, &QAbstractButton::clicked, body, [body, chosen, report] {
                    *chosen = MobilePhotoVisitChoice{report};
                    finishMobileBottomSheet(body, true);
                });
                column->addWidget(option);
            }
        }
        return new MobileBottomSheetShell(QStringLiteral("\u2630"), QColor(0x2DD4BF), QStringLiteral("Link Photos"), body);
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    co_await showMobileBottomSheet(context, build, options);
    const std::optional<MobilePhotoVisitChoice> answer = *chosen;
    co_return answer;
}

// The container is used again after both sheets, so it must outlive this task; the widget may go
// away sooner and is therefore watched by a QPointer.
QCoro::Task<std::optional<ProjectActionItem>> choosePhotoLogSiteVisit(QWidget* context, ProviderContainer& container,
                                                                      projects::Project project, QList<ProjectActionItem> records,
                                                                      std::optional<QList<ProjectActionItem>> numbering) {
    QPointer<QWidget> guard(context);
    ProviderContainer* owner = &container;
    const std::optional<MobilePhotoVisitChoice> choice = co_await showPhotoLogVisitChooser(context, records);
    // The context may have been destroyed while the chooser was open, and the second sheet needs
    // it, so that case ends like a dismissal.
    if (!choice || !guard) {
        co_return std::nullopt;
    }
    if (choice->report) {
        const std::optional<ProjectActionItem> report = choice->report;
        co_return report;
    }
    // The name is suggested from all the records passed in, not just the site reports that the
    // chooser listed.
    const QString name = suggestMobilePhotoLogName(records);
    const std::optional<ProjectActionItem> created = co_await showMobileQuickSiteVisitSheet(context, *owner, project, records, name, numbering);
    // Backing out of this sheet gives an empty result, which skips the invalidation and is
    // returned as it is.
    if (created) {
        owner->invalidate(actions::projectActionItemsProvider(project.id));
        owner->invalidate(actions::projectPhotoLogItemsProvider);
    }
    co_return created;
}

// Not a coroutine itself: it returns the other overload's task, and the moved project and records
// live on in that task's by-value parameters.
QCoro::Task<std::optional<ProjectActionItem>> choosePhotoLogSiteVisit(QWidget* context, ProviderContainer& container,
                                                                      projects::Project project, QList<ProjectActionItem> records) {
    return choosePhotoLogSiteVisit(context, container, std::move(project), std::move(records), std::nullopt);
}

} // namespace corvane::mobile
