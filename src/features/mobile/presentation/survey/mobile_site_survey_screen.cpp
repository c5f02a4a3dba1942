/*
 * Shows a project's site survey records as a list of reports, opens one report with its items, and
 * turns a report into a PDF preview. The records helper hands the project's records to
 * buildContent, which filters, sorts and groups them and then builds either the list or the
 * selected report, depending on m_selectedKey. Taps change that key and rebuild, or start
 * coroutines that carry copies of the data to the sheets, the editor, the deletion prompt or the
 * printer. Because those coroutines can outlast the screen, the callbacks hold guarded pointers
 * and test them before touching it. A new report begins with a name and date from the start sheet,
 * which become the preset the editor opens with.
 */
#include "features/mobile/presentation/survey/mobile_site_survey_screen.h"

#include "core/async/resume_guard.h"
#include "core/backend/supabase_client.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/presentation/delete_project_records.h"
#include "features/actions/presentation/pdf/site_survey_report_pdf.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_capture_kinds.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/mobile/presentation/drawings/mobile_snag_drawing_manager.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "features/mobile/presentation/survey/mobile_site_survey_editor.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_image_preview.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_project_records.h"
#include "features/mobile/presentation/widgets/mobile_tap_targets.h"
#include "shared/training_help/training_lesson.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/named_controls.h"

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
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

// The style sheets below repeat this colour as #2DD4BF, and the panel borders repeat it with an
// alpha value, so a change of accent has to be made in those places too.
const QColor kSurveyScreenTeal(0x2D, 0xD4, 0xBF);

// The locale is fixed to English so that the month name does not follow the device language: the
// fifth day of March reads "05 Mar" followed by the four-digit year.
QString surveyLongDate(const QDate& date) {
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM yyyy"));
}

// A panel tapped as a whole, edged in the survey teal.
MobileTapPanel* surveyTapPanel(std::function<void()> onTap, QWidget* parent) {
    return new MobileTapPanel(mobilePanelDecoration(std::nullopt, QColor(0x2D, 0xD4, 0xBF, 70)),
                              std::move(onTap), parent);
}

// The thumbnail: the photo, else the sketch, decoded 216 wide and cropped to 72 x 72; a camera
// placeholder that does nothing when neither decodes.
class SurveyThumbnail : public QWidget {
public:
    // Decoding happens here, once, so painting works from a small image already in memory. Whether
    // m_image is null afterwards decides the object name, the cursor, what is painted and whether
    // a tap does anything.
    SurveyThumbnail(const ProjectActionItem& item, QWidget* parent)
        : QWidget(parent) {
        setFixedSize(72, 72);
        // Only the first photo is used however many the item has; the sketch is looked up in the
        // item's survey metadata when the photo list is empty.
        const QString source = !item.photoUrls.isEmpty()
                                   ? item.photoUrls.first()
                                   : siteSurveyMetaFor(item).sketchImage.value_or(QString());
        if (const std::optional<QByteArray> bytes = bytesFromImageSource(source)) {
            QBuffer buffer;
            buffer.setData(*bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            // Applies the orientation stored in the file, so a phone photo held upright is not
            // drawn on its side. It has to be set before read().
            reader.setAutoTransform(true);
            const QSize size = reader.size();
            // 216 is three times the 72 wide square, which leaves detail for high-density displays
            // without holding a full camera picture in memory. Narrower images are not enlarged.
            if (size.isValid() && size.width() > 216) {
                // Keeps the proportions: a 4000 x 3000 photo gives 3000 * 216 / 4000 = 162, so it
                // is decoded at 216 x 162. The product is taken in 64 bits so a large height
                // cannot overflow an int, and qMax keeps a very flat image, say 10000 x 10 where
                // the division gives 0, at least one pixel high.
                reader.setScaledSize(QSize(216, qMax(1, int(qint64(size.height()) * 216 / size.width()))));
            }
            m_image = reader.read();
            if (!m_image.isNull()) {
                // The encoded original is kept beside the small decoded copy because the tap
                // preview is given these bytes, not the reduced image. They stay empty when
                // decoding fails.
                m_bytes = *bytes;
            }
        }
        m_title = item.title;
        setObjectName(m_image.isNull() ? QStringLiteral("survey-item-placeholder")
                                       : QStringLiteral("survey-item-thumbnail"));
        if (!m_image.isNull()) {
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        // The placeholder fills the rounded shape directly and returns, so the clipping and
        // drawing below can rely on an image with a real size.
        if (m_image.isNull()) {
            painter.fillPath(clip, QColor(255, 255, 255, 18));
            QFont glyph = font();
            glyph.setPixelSize(26);
            painter.setFont(glyph);
            painter.setPen(kSurveyScreenTeal);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\U0001F4F7"));
            return;
        }
        // The clip does two jobs: it rounds the corners and cuts away whatever part of the
        // enlarged picture falls outside the square.
        painter.setClipPath(clip);
        // Scales until the square is covered, then centres the excess. An image of 216 x 162
        // becomes 96 x 72, so x is (72 - 96) / 2 = -12 and 12 pixels are lost on the left and on
        // the right.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                                 scaled.width(), scaled.height()),
                          m_image);
    }

    void mousePressEvent(QMouseEvent* event) override {
        // The card under it must not open the editor for a tap on the picture.
        event->accept();
    }

    // Accepting the press makes this widget receive the release as well. The preview opens on a
    // left-button release that is still inside the square, so dragging off the picture before
    // letting go cancels the tap.
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (!m_image.isNull() && event->button() == Qt::LeftButton &&
            rect().contains(event->position().toPoint())) {
            showMobileInlineImagePreview(this, m_bytes, m_title);
        }
    }

private:
    QImage m_image;
    QByteArray m_bytes;
    QString m_title;
};

// An icon with a short text beside it. The given name goes on the whole widget and the text label
// gets the same name with "-text" added, for example "survey-report-photos-text", so either can be
// found by object name.
QWidget* surveyMetric(const QString& icon, const QString& text, QWidget* parent, const QString& name) {
    auto* metric = new QWidget(parent);
    metric->setObjectName(name);
    auto* row = new QHBoxLayout(metric);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(styledPlainText(icon, QStringLiteral("color:#2DD4BF;font-size:13px;"), metric));
    auto* label = styledPlainText(text, QStringLiteral("color:#B8C2DD;font-size:13px;font-weight:700;"),
                                  metric, name + QStringLiteral("-text"));
    label->setWordWrap(false);
    row->addWidget(label);
    return metric;
}

// Builds the summary card of one report for the list. The counts are worked out from the items
// while the card is built, so they change only when the screen's content is rebuilt.
QWidget* surveyReportCard(const MobileSiteSurveyReportGroup& report, bool wide, std::function<void()> onTap,
                          QWidget* parent) {
    auto* card = surveyTapPanel(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("survey-report-card"));
    // Puts the group's key on the widget, so a card can be told from others that share its object
    // name.
    card->setProperty("reportKey", report.key);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 14, 14);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    head->addWidget(new MobileIconBadge(QStringLiteral("\U0001F4CB"), kSurveyScreenTeal, 44, 22, card), 0,
                    Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(styledPlainText(report.title,
                                     QStringLiteral("color:white;font-size:17px;font-weight:900;"), card,
                                     QStringLiteral("survey-report-title")));
    texts->addWidget(styledPlainText(surveyLongDate(report.date),
                                     QStringLiteral("color:#9AA6C4;font-size:13px;"), card,
                                     QStringLiteral("survey-report-date")));
    head->addLayout(texts, 1);
    head->addWidget(
        styledPlainText(QStringLiteral("\u203A"), QStringLiteral("color:#9AA6C4;font-size:24px;"), card), 0,
        Qt::AlignVCenter);
    column->addLayout(head);
    qsizetype measurements = 0;
    qsizetype photos = 0;
    qsizetype sketches = 0;
    for (const ProjectActionItem& item : report.items) {
        const MobileSiteSurveyMeta meta = siteSurveyMetaFor(item);
        // Counts items that have dimensions, not the separate measurements written in the text: an
        // item with three sizes in its field adds 1, and one holding only spaces adds 0. Sketches
        // are counted the same way, at most one an item.
        measurements += meta.dimensions.value_or(QString()).trimmed().isEmpty() ? 0 : 1;
        sketches += meta.sketchImage.value_or(QString()).trimmed().isEmpty() ? 0 : 1;
        // Unlike the two counts above, this adds the item's own number of photos, so one item can
        // raise the total by more than one.
        photos += mobileSiteSurveyInlinePhotoCount(item);
    }
    // One row when wide; two by two on a phone, where four do not fit side by side.
    auto* metricsHost = new QWidget(card);
    auto* metrics = new QGridLayout(metricsHost);
    metrics->setContentsMargins(0, 0, 0, 0);
    metrics->setHorizontalSpacing(14);
    metrics->setVerticalSpacing(6);
    const QList<QWidget*> shown{
        surveyMetric(QStringLiteral("\U0001F4DD"),
                     mobileSiteSurveyCountText(report.items.size(), QStringLiteral("record")), card,
                     QStringLiteral("survey-report-records")),
        surveyMetric(QStringLiteral("\U0001F4CF"),
                     mobileSiteSurveyCountText(measurements, QStringLiteral("measurement")), card,
                     QStringLiteral("survey-report-measurements")),
        surveyMetric(QStringLiteral("\U0001F4F7"), mobileSiteSurveyCountText(photos, QStringLiteral("photo")),
                     card, QStringLiteral("survey-report-photos")),
        surveyMetric(QStringLiteral("\u270F"), mobileSiteSurveyCountText(sketches, QStringLiteral("sketch")),
                     card, QStringLiteral("survey-report-sketches")),
    };
    const int columns = wide ? 4 : 2;
    for (int i = 0; i < shown.size(); ++i) {
        // Fills the grid row by row. The fourth metric, i = 3, lands in row 0, column 3 when wide
        // and in row 1, column 1 otherwise.
        metrics->addWidget(shown.at(i), i / columns, i % columns, Qt::AlignLeft);
    }
    // The stretch goes to the empty column after the last metric, which takes up the spare width
    // and keeps the metrics packed to the left.
    metrics->setColumnStretch(columns, 1);
    column->addWidget(metricsHost);
    return card;
}

// Builds the card of one survey item inside a report. The area line and the dimensions box are
// left out when their text is blank, while the photo and sketch metrics are shown even when there
// is nothing to count.
QWidget* surveyItemCard(const ProjectActionItem& item, std::function<void()> onTap, QWidget* parent) {
    auto* card = surveyTapPanel(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("survey-item-card"));
    card->setProperty("itemId", item.id);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    head->addWidget(new SurveyThumbnail(item, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    texts->addWidget(styledPlainText(item.title,
                                     QStringLiteral("color:white;font-size:16px;font-weight:900;"), card,
                                     QStringLiteral("survey-item-title")));
    texts->addWidget(styledPlainText(item.displayReference(),
                                     QStringLiteral("color:#2DD4BF;font-size:12px;font-weight:800;"), card,
                                     QStringLiteral("survey-item-reference")));
    // The area shown to the user is stored in the record's linkedProgrammeActivity field. It is
    // trimmed first, so a value of spaces alone does not leave an "Area: " line with nothing after
    // it.
    const QString area = item.linkedProgrammeActivity.value_or(QString()).trimmed();
    if (!area.isEmpty()) {
        texts->addWidget(styledPlainText(QStringLiteral("Area: ") + area,
                                         QStringLiteral("color:#B8C2DD;font-size:13px;"), card,
                                         QStringLiteral("survey-item-area")));
    }
    texts->addStretch(1);
    head->addLayout(texts, 1);
    head->addWidget(
        styledPlainText(QStringLiteral("\u270E"), QStringLiteral("color:#9AA6C4;font-size:18px;"), card), 0,
        Qt::AlignTop);
    column->addLayout(head);
    const MobileSiteSurveyMeta meta = siteSurveyMetaFor(item);
    const QString dimensions = meta.dimensions.value_or(QString()).trimmed();
    if (!dimensions.isEmpty()) {
        auto* box =
            new MobilePanel(mobilePanelDecoration(QColor(0xFF0F1730), QColor(0x2D, 0xD4, 0xBF, 60)), card);
        box->setObjectName(QStringLiteral("survey-item-dimensions"));
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(12, 10, 12, 10);
        inner->setSpacing(4);
        inner->addWidget(styledPlainText(QStringLiteral("Dimensions / quantities"),
                                         QStringLiteral("color:#2DD4BF;font-size:12px;font-weight:900;"),
                                         box));
        inner->addWidget(styledPlainText(dimensions, QStringLiteral("color:white;font-size:14px;"), box,
                                         QStringLiteral("survey-item-dimensions-text")));
        column->addWidget(box);
    }
    auto* metrics = new QHBoxLayout();
    metrics->setContentsMargins(0, 0, 0, 0);
    metrics->setSpacing(16);
    metrics->addWidget(surveyMetric(
        QStringLiteral("\U0001F4F7"),
        mobileSiteSurveyCountText(mobileSiteSurveyInlinePhotoCount(item), QStringLiteral("photo")), card,
        QStringLiteral("survey-item-photos")));
    const bool sketch = !meta.sketchImage.value_or(QString()).trimmed().isEmpty();
    metrics->addWidget(surveyMetric(QStringLiteral("\u270F"),
                                    sketch ? QStringLiteral("Sketch attached") : QStringLiteral("No sketch"),
                                    card, QStringLiteral("survey-item-sketch")));
    metrics->addStretch(1);
    column->addLayout(metrics);
    return card;
}

// The button is made without a parent; both callers hand it straight to a MobileFloatingFooterHost
// together with the scrolling content.
MobilePrimaryButton* surveyFloatingButton(const QString& label, const QString& icon,
                                          std::function<void()> onPressed, const QString& name) {
    MobilePrimaryButton::Options options;
    options.compact = true;
    options.colour = kSurveyScreenTeal;
    auto* button = new MobilePrimaryButton(label, icon, std::move(onPressed), options);
    button->setObjectName(name);
    return button;
}

} // namespace

// Joins the report name and its date as day, month and two-digit year. issueReport passes the
// result on as the PDF title, and it also ends up in the file name, so a change here alters both.
QString mobileSiteSurveyPdfTitle(const MobileSiteSurveyReportGroup& report) {
    return report.title + QStringLiteral(" - ") + report.date.toString(QStringLiteral("dd.MM.yy"));
}

MobileSiteSurveyScreen::MobileSiteSurveyScreen(ProviderContainer& container, projects::Project project,
                                               std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_project(std::move(project))
    , m_back(std::move(back)) {
    setObjectName(QStringLiteral("mobile-site-survey-screen"));
    // Set up in the constructor body, after the container, project and back callback have been
    // stored, because the builder reaches them through this. select() later uses the returned
    // object to ask for a rebuild.
    m_records = MobileProjectRecords::fill(
        this, m_container, m_project.id,
        [this](const QList<ProjectActionItem>& records) { return buildContent(records); });
}

MobileSiteSurveyScreen::~MobileSiteSurveyScreen() = default;

void MobileSiteSurveyScreen::registerAsSiteSurveyScreen() {
    // Makes the screen available under its MobileSiteScreen value through a factory. The factory
    // dereferences context.container, so the context must carry a container whenever this screen
    // is opened.
    registerMobileScreen(
        MobileSiteScreen::SiteSurvey, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
            return new MobileSiteSurveyScreen(*context.container, context.project, context.back, parent);
        });
}

// Switches between the two views: a key opens that report, and no key returns to the list.
void MobileSiteSurveyScreen::select(std::optional<QString> key) {
    // The key has to be stored before the rebuild, since buildContent reads it to decide which
    // view to make.
    m_selectedKey = std::move(key);
    m_records->rebuild();
}

// Called with the project's complete set of records, not just the survey ones. The full list is
// passed on to both views because the drawings are picked out of it and the editor and drawing
// manager expect it as well.
QWidget* MobileSiteSurveyScreen::buildContent(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> surveyItems;
    for (const ProjectActionItem& record : records) {
        if (isMobileSiteSurveyRecord(record)) {
            surveyItems << record;
        }
    }
    // Newest first. The sort is stable, so records created at the same moment keep the order they
    // arrived in and do not change places between rebuilds.
    std::stable_sort(
        surveyItems.begin(), surveyItems.end(),
        [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.createdAt > b.createdAt; });
    const QList<MobileSiteSurveyReportGroup> reports = mobileSiteSurveyReportGroups(surveyItems);
    // The selected key is looked up again on each build, so an open report shows fresh data. If no
    // group carries the key any longer, for instance once its records are gone, the loop ends
    // without a match and the list is shown in its place.
    if (m_selectedKey) {
        for (const MobileSiteSurveyReportGroup& report : reports) {
            if (report.key == *m_selectedKey) {
                return buildReport(report, records);
            }
        }
    }
    return buildList(reports, records, surveyItems);
}

// Builds the list view: the drawing panel on top, then a caption with the total, then one card for
// each report, with the add button floating over the column.
QWidget* MobileSiteSurveyScreen::buildList(const QList<MobileSiteSurveyReportGroup>& reports,
                                           const QList<ProjectActionItem>& records,
                                           const QList<ProjectActionItem>& surveyItems) {
    // The callbacks below can run after the screen has been destroyed. QPointer turns null at that
    // moment, so each one tests it before using the screen.
    QPointer<MobileSiteSurveyScreen> guard(this);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Site Survey");
    bar.onBack = m_back;
    bar.accent = kSurveyScreenTeal;
    bar.lessons = {trainingLesson(8)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, QStringLiteral("survey-list"));
    QWidget* content = column->parentWidget();
    column->addWidget(styledPlainText(m_project.projectName, QStringLiteral("color:#9AA6C4;font-size:13px;"),
                                      content, QStringLiteral("survey-project-name")));

    const QList<MobileSnagDrawing> selectable = mobileSelectableSiteSurveyDrawings(records);
    const QList<MobileSnagDrawing> surveyDrawings = mobileSiteSurveyDrawings(records);
    QList<ProjectActionItem> surveyDrawingRecords;
    for (const MobileSnagDrawing& drawing : surveyDrawings) {
        surveyDrawingRecords << drawing.record;
    }
    // The container is not copyable data like the project, so callbacks get its address. They look
    // at the guard first and use this pointer only while the screen exists.
    ProviderContainer* owner = &m_container;
    const projects::Project project = m_project;
    auto* drawingPanel = surveyTapPanel(
        [guard, owner, project, records, surveyItems] {
            if (guard) {
                showMobileSiteSurveyDrawingManager(guard, owner, project, records, surveyItems);
            }
        },
        content);
    drawingPanel->setObjectName(QStringLiteral("survey-drawing-panel"));
    auto* drawingRow = new QHBoxLayout(drawingPanel);
    drawingRow->setContentsMargins(14, 14, 14, 14);
    drawingRow->setSpacing(12);
    drawingRow->addWidget(
        new MobileIconBadge(QStringLiteral("\U0001F5FA"), kSurveyScreenTeal, 44, 22, drawingPanel), 0,
        Qt::AlignVCenter);
    auto* drawingTexts = new QVBoxLayout();
    drawingTexts->setSpacing(2);
    auto* drawingTitle = styledPlainText(QStringLiteral("Survey Drawing"),
                                         QStringLiteral("color:white;font-size:16px;font-weight:900;"),
                                         drawingPanel, QStringLiteral("survey-drawing-title"));
    drawingTitle->setWordWrap(false);
    drawingTexts->addWidget(drawingTitle);
    // Shows how many drawings can be selected for a survey, taken from the selectable list.
    drawingTexts->addWidget(styledPlainText(QString::number(selectable.size()) + QStringLiteral(" attached"),
                                            QStringLiteral("color:#2DD4BF;font-size:13px;font-weight:800;"),
                                            drawingPanel, QStringLiteral("survey-drawing-count")));
    drawingTexts->addWidget(styledPlainText(QStringLiteral("Add or view floor plans"),
                                            QStringLiteral("color:#9AA6C4;font-size:12px;"), drawingPanel,
                                            QStringLiteral("survey-drawing-subtitle")));
    drawingRow->addLayout(drawingTexts, 1);
    drawingRow->addWidget(styledPlainText(QStringLiteral("\u203A"),
                                          QStringLiteral("color:#9AA6C4;font-size:24px;"), drawingPanel),
                          0, Qt::AlignVCenter);
    column->addWidget(drawingPanel);

    auto* captionRow = new QHBoxLayout();
    auto* caption = createMobileSectionLabel(QStringLiteral("Survey reports"), content);
    caption->setObjectName(QStringLiteral("survey-reports-caption"));
    captionRow->addWidget(caption, 1);
    auto* total = styledPlainText(QString::number(reports.size()) + QStringLiteral(" total"),
                                  QStringLiteral("color:#9AA6C4;font-size:12px;font-weight:800;"), content,
                                  QStringLiteral("survey-reports-total"));
    total->setWordWrap(false);
    captionRow->addWidget(total, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(captionRow);
    // With no reports this panel stands in for the cards, and the loop after it adds nothing. The
    // total in the caption still reads "0 total".
    if (reports.isEmpty()) {
        auto* empty = new MobilePanel(mobilePanelDecoration(), content);
        empty->setObjectName(QStringLiteral("survey-empty"));
        auto* inner = new QVBoxLayout(empty);
        inner->setContentsMargins(18, 18, 18, 18);
        inner->addWidget(styledPlainText(QStringLiteral("No site survey reports have been started yet."),
                                         QStringLiteral("color:#B8C2DD;font-size:14px;"), empty));
        column->addWidget(empty);
    }
    for (const MobileSiteSurveyReportGroup& report : reports) {
        // The key is copied out because the group it comes from lives in a list local to
        // buildContent, while the tap handler is called much later.
        const QString key = report.key;
        column->addWidget(surveyReportCard(
            report, MobileTwoPaneLayout::isWideOf(this),
            [guard, key] {
                if (guard) {
                    guard->select(key);
                }
            },
            content));
    }
    column->addStretch(1);
    auto* add = surveyFloatingButton(
        QStringLiteral("Add survey report"), QStringLiteral("\uFF0B"),
        [guard, records] {
            if (guard) {
                // The returned task is not awaited. A QCoro task starts running at once and
                // carries on by itself after the handle is dropped, which is why startReport
                // guards the screen on its own.
                guard->startReport(records);
            }
        },
        QStringLiteral("survey-add-report"));
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), add);
    host->setObjectName(QStringLiteral("survey-list-host"));
    return host;
}

// Builds the view of one report: its header, the delete button, then its items under a heading for
// each location plan. The callbacks keep their own copies of the report, since the reference
// points into a list that buildContent discards when it returns.
QWidget* MobileSiteSurveyScreen::buildReport(const MobileSiteSurveyReportGroup& report,
                                             const QList<ProjectActionItem>& records) {
    QPointer<MobileSiteSurveyScreen> guard(this);
    const QList<MobileSnagDrawing> selectable = mobileSelectableSiteSurveyDrawings(records);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Survey Report");
    // Back goes up one level, to the list of reports, and does not call m_back; leaving the screen
    // altogether is done from the list view.
    bar.onBack = [guard] {
        if (guard) {
            guard->select(std::nullopt);
        }
    };
    bar.accent = kSurveyScreenTeal;
    bar.actionIcon = QStringLiteral("\u2399");
    // The drawings handed to the PDF are the same selectable ones that the items below are grouped
    // by, so the document works from the plans seen on the screen.
    bar.onAction = [guard, report, selectable] {
        if (guard) {
            guard->issueReport(report, selectable);
        }
    };
    bar.lessons = {trainingLesson(8)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, QStringLiteral("survey-report"));
    QWidget* content = column->parentWidget();
    column->addWidget(styledPlainText(m_project.projectName, QStringLiteral("color:#9AA6C4;font-size:13px;"),
                                      content, QStringLiteral("survey-project-name")));

    auto* header =
        new MobilePanel(mobilePanelDecoration(QColor(0xFF151B33), QColor(0x2D, 0xD4, 0xBF, 70)), content);
    header->setObjectName(QStringLiteral("survey-report-header"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 14, 16, 14);
    headerRow->setSpacing(12);
    headerRow->addWidget(new MobileIconBadge(QStringLiteral("\U0001F4CB"), kSurveyScreenTeal, 44, 22, header),
                         0, Qt::AlignTop);
    auto* headerTexts = new QVBoxLayout();
    headerTexts->setSpacing(2);
    headerTexts->addWidget(styledPlainText(report.title,
                                           QStringLiteral("color:white;font-size:19px;font-weight:900;"),
                                           header, QStringLiteral("survey-report-header-title")));
    headerTexts->addWidget(styledPlainText(surveyLongDate(report.date),
                                           QStringLiteral("color:#9AA6C4;font-size:13px;"), header,
                                           QStringLiteral("survey-report-header-date")));
    headerTexts->addWidget(
        styledPlainText(mobileSiteSurveyCountText(report.items.size(), QStringLiteral("item")),
                        QStringLiteral("color:#2DD4BF;font-size:13px;font-weight:800;"), header,
                        QStringLiteral("survey-report-header-count")));
    headerRow->addLayout(headerTexts, 1);
    column->addWidget(header);

    auto* deleteRow = new QHBoxLayout();
    deleteRow->addStretch(1);
    auto* remove = new QPushButton(QStringLiteral("\U0001F5D1  Delete report"), content);
    remove->setObjectName(QStringLiteral("survey-delete-report"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(
        QStringLiteral("QPushButton{color:#FCA5A5;background:transparent;border:none;font-size:14px;"
                       "font-weight:800;padding:6px 4px;min-height:0px;}"));
    // Using content as the context object ends the connection together with this build of the
    // view, while the guard covers the screen itself.
    QObject::connect(remove, &QPushButton::clicked, content, [guard, report] {
        if (guard) {
            guard->deleteReport(report);
        }
    });
    deleteRow->addWidget(remove);
    column->addLayout(deleteRow);

    ProviderContainer* owner = &m_container;
    const projects::Project project = m_project;
    // Carries the name and date of the open report to the editor, so an item added from here
    // belongs to this report and not to a new one.
    const MobileSiteSurveyReportPreset preset{report.title, report.date};
    // Groups the report's items by the plan they are placed on. Items in a group without a plan
    // are not hidden; they appear under "Location not assigned", with a different icon.
    for (const MobileSiteSurveyLocationPlanGroup& group :
         mobileSiteSurveyItemsByLocationPlan(report.items, selectable)) {
        auto* heading = new QWidget(content);
        heading->setObjectName(QStringLiteral("survey-location-heading"));
        heading->setProperty("groupKey", group.key);
        auto* headingRow = new QHBoxLayout(heading);
        headingRow->setContentsMargins(2, 8, 2, 0);
        headingRow->setSpacing(8);
        headingRow->addWidget(
            styledPlainText(group.hasPlan ? QStringLiteral("\U0001F5FA") : QStringLiteral("\u2298"),
                            QStringLiteral("color:#2DD4BF;font-size:15px;"), heading));
        auto* headingTitle =
            styledPlainText(group.hasPlan ? group.title : QStringLiteral("Location not assigned"),
                            QStringLiteral("color:white;font-size:15px;font-weight:900;"), heading,
                            QStringLiteral("survey-location-title"));
        headingRow->addWidget(headingTitle, 1);
        auto* count = styledPlainText(QString::number(group.items.size()),
                                      QStringLiteral("color:#9AA6C4;font-size:13px;font-weight:800;"),
                                      heading, QStringLiteral("survey-location-count"));
        count->setWordWrap(false);
        headingRow->addWidget(count);
        column->addWidget(heading);
        for (const ProjectActionItem& item : group.items) {
            column->addWidget(surveyItemCard(
                item,
                [guard, owner, project, records, preset, item] {
                    if (guard) {
                        // Passing the item opens the editor on that existing record; the add
                        // button below leaves the argument out, which means a new one. The editor
                        // refreshes the project's records itself when it closes, so nothing is
                        // done here afterwards.
                        showMobileSiteSurveyEditor(guard, *owner, project, records, preset, item);
                    }
                },
                content));
        }
    }
    column->addStretch(1);
    auto* add = surveyFloatingButton(
        QStringLiteral("Add survey item"), QStringLiteral("\uFF0B"),
        [guard, owner, project, records, preset] {
            if (guard) {
                showMobileSiteSurveyEditor(guard, *owner, project, records, preset);
            }
        },
        QStringLiteral("survey-add-item"));
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), add);
    host->setObjectName(QStringLiteral("survey-report-host"));
    return host;
}

// Asks for the name and date first and then opens the editor for the first item. The records are
// taken by value because the coroutine is suspended while the sheet is open, and the caller's list
// may be gone by then.
QCoro::Task<void> MobileSiteSurveyScreen::startReport(QList<ProjectActionItem> records) {
    ResumeGuard<MobileSiteSurveyScreen> guard(this);
    const std::optional<MobileSiteSurveyReportPreset> preset =
        co_await showMobileSiteSurveyReportStartSheet(this);
    // There is no preset when the sheet was closed without Continue. The guard is tested in the
    // same place because m_project and m_container below belong to the screen, which may have been
    // destroyed during the wait.
    if (!preset || !guard) {
        co_return;
    }
    const projects::Project project = m_project;
    co_await showMobileSiteSurveyEditor(guard, m_container, project, records, *preset);
}

// Deletes the records that make up the report, after the user has confirmed.
QCoro::Task<void> MobileSiteSurveyScreen::deleteReport(MobileSiteSurveyReportGroup report) {
    ResumeGuard<MobileSiteSurveyScreen> guard(this);
    const QString projectId = m_project.id;
    const QList<ProjectActionItem> items = report.items;
    const QString title = report.title;
    // The report's plan drawings are not among its items, so they stay.
    const bool deleted = co_await actions::confirmDeleteProjectRecords(this, m_container, projectId, items,
                                                                       title, QStringLiteral("report"));
    // Returns to the list only after a real deletion. When the result is false the report stays
    // open, and when the screen has gone there is nothing left to switch.
    if (deleted && guard) {
        guard->select(std::nullopt);
    }
}

// Runs the printing and reports a failure to the user. The arguments are values, so the PDF work
// does not depend on the screen staying open; only the error message does.
QCoro::Task<void> MobileSiteSurveyScreen::issueReport(MobileSiteSurveyReportGroup report,
                                                      QList<MobileSnagDrawing> drawings) {
    QPointer<MobileSiteSurveyScreen> guard(this);
    const projects::Project project = m_project;
    const QList<ProjectActionItem> items = report.items;
    const QString title = mobileSiteSurveyPdfTitle(report);
    // An exception thrown inside the awaited coroutine comes out again at co_await, so this one
    // handler covers building the PDF as well as previewing it. Since the callers drop the task,
    // an error not caught here would have nobody to show it.
    try {
        co_await printMobileSiteSurveyReport(project, items, drawings, title);
    } catch (const std::exception& error) {
        // The screen may have closed while the PDF was being made, in which case the message has
        // no place to appear and is dropped.
        if (guard) {
            showCorvaneSnackBar(guard, QString::fromUtf8(error.what()));
        }
    }
}

QCoro::Task<std::optional<MobileSiteSurveyReportPreset>>
showMobileSiteSurveyReportStartSheet(QWidget* context) {
    // Starts at today's date in local time; near midnight the UTC date could be a day off. The
    // date button, the picker and Continue share this one value through the pointer, so a date
    // chosen in the picker is the one Continue sends.
    auto date = std::make_shared<QDate>(Clock::instance().now().toLocal().toQDateTime().date());
    const std::function<MobileBottomSheetShell*()> build = [date]() {
        auto* body = new QWidget();
        body->setObjectName(QStringLiteral("survey-start-sheet"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        MobileTextField::Options options;
        auto* name = new MobileTextField(QStringLiteral("Survey report name"), options, body);
        name->setObjectName(QStringLiteral("survey-start-name"));
        name->setText(kDefaultSiteSurveyTitle);
        column->addWidget(name);
        column->addWidget(createMobileFieldLabel(QStringLiteral("Survey date"), body));
        auto* dateButton = new QPushButton(body);
        dateButton->setObjectName(QStringLiteral("survey-start-date"));
        dateButton->setCursor(Qt::PointingHandCursor);
        dateButton->setMinimumHeight(56);
        dateButton->setStyleSheet(
            QStringLiteral("QPushButton{background:white;border:none;border-radius:16px;text-align:left;"
                           "padding:8px 16px;color:#111827;font-size:17px;font-weight:700;min-height:0px;}"));
        // Refreshes the button's text from the shared date. It runs once for the starting date and
        // again after each choice, and it uses dateButton directly, so it must not be called once
        // the button has been deleted.
        const auto showDate = [dateButton, date] {
            dateButton->setText(QStringLiteral("\U0001F4C5  ") +
                                QLocale(QLocale::English).toString(*date, QStringLiteral("dd MMM yy")));
        };
        showDate();
        QObject::connect(dateButton, &QPushButton::clicked, body, [dateButton, date, showDate] {
            ResumeGuard<QPushButton> guard(dateButton);
            // A coroutine lambda called on the spot, with its data passed as arguments and no
            // captures. Arguments are copied into the coroutine's frame, whereas captures would
            // live in the lambda object, which is destroyed at the end of this statement while the
            // picker is still open.
            [](ResumeGuard<QPushButton> owner, std::shared_ptr<QDate> shown,
               std::function<void()> refresh) -> QCoro::Task<void> {
                CorvaneDatePickerOptions picker;
                picker.initialDate = *shown;
                picker.firstDate = QDate(2020, 1, 1);
                picker.lastDate = QDate(2100, 1, 1);
                const std::optional<QDate> chosen = co_await showCorvaneDatePicker(owner, picker);
                // Closing the picker without a choice leaves the date as it was. The button is
                // tested too, because the sheet may have been closed in the meantime and refresh()
                // writes to the button.
                if (chosen && owner) {
                    *shown = *chosen;
                    refresh();
                }
            }(guard, date, showDate);
        });
        column->addWidget(dateButton);
        MobilePrimaryButton::Options buttonOptions;
        buttonOptions.colour = kSurveyScreenTeal;
        QPointer<QWidget> owner(body);
        auto* proceed = new MobilePrimaryButton(
            QStringLiteral("Continue"), QStringLiteral("\u2192"),
            [owner, name, date] {
                // The name field is a child of the body, so while the body is alive the field can
                // be read as well; one test covers both.
                if (owner) {
                    QVariantMap preset;
                    // The sheet's result travels as a QVariant, so the two values are packed in a
                    // map. The keys "title" and "date" must match the ones read after the sheet
                    // closes, since a missing key would quietly give an empty title or an invalid
                    // date there.
                    preset.insert(
                        QStringLiteral("title"),
                        mobileFallback(std::optional<QString>(name->text()), kDefaultSiteSurveyTitle));
                    preset.insert(QStringLiteral("date"), *date);
                    finishMobileBottomSheet(owner, preset);
                }
            },
            buttonOptions);
        proceed->setObjectName(QStringLiteral("survey-start-continue"));
        return new MobileBottomSheetShell(QStringLiteral("\U0001F4CB"), kSurveyScreenTeal,
                                          QStringLiteral("Add survey report"), body, proceed);
    };
    const std::optional<QVariant> result = co_await showMobileBottomSheet(context, build);
    // No result means the sheet was closed without Continue, which is passed on as "no preset" so
    // that startReport stops.
    if (!result) {
        co_return std::nullopt;
    }
    const QVariantMap map = result->toMap();
    co_return MobileSiteSurveyReportPreset{map.value(QStringLiteral("title")).toString(),
                                           map.value(QStringLiteral("date")).toDate()};
}

// Builds the PDF, names it and opens the preview. Errors are not handled here; they pass to the
// awaiting caller, and issueReport shows them. The parameters are values so that they survive the
// waits.
QCoro::Task<void> printMobileSiteSurveyReport(projects::Project project, QList<ProjectActionItem> items,
                                              QList<MobileSnagDrawing> drawings, QString title) {
    QList<ProjectActionItem> plans;
    for (const MobileSnagDrawing& drawing : drawings) {
        plans << drawing.record;
    }
    // Without a configured Supabase backend the PDF builder gets a null client, so
    // backend::supabase() is not called in that case.
    backend::SupabaseClient* client = backend::hasSupabase() ? &backend::supabase() : nullptr;
    QCoro::Task<QByteArray> building =
        actions::buildProjectSiteSurveyPdf(client, plans, project, items, title);
    const QByteArray bytes = co_await std::move(building);
    // Both parts go through the slug function separately and are joined by a hyphen, giving
    // project, then report title with its date, then ".pdf". The date in the title keeps two
    // reports of the same name apart.
    const QString fileName = mobilePdfSlug(project.projectName) + QStringLiteral("-") + mobilePdfSlug(title) +
                             QStringLiteral(".pdf");
    MobilePdfOptions options;
    options.format = pdf::PageFormat::a4().landscape();
    options.reference = title;
    co_await previewMobilePdf(bytes, fileName, project, title, options);
}

} // namespace corvane::mobile
