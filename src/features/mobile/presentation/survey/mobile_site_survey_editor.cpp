/*
 * Shows a bottom sheet in which one site survey item is added, edited or deleted. A factory builds
 * an editor body and its footer together, and the body holds a working copy of the photo, sketch,
 * chosen plan and marked point until it is saved. Actions that open another sheet or wait for the
 * repository run as coroutines, which test a guard before touching the body again because the
 * sheet can close meanwhile. A change to the plan or a picture updates the members first and then
 * rebuilds that part of the sheet. Saving and deleting share one busy flag and refresh the
 * project's records afterwards.
 */
#include "features/mobile/presentation/survey/mobile_site_survey_editor.h"

#include "core/async/resume_guard.h"
#include "core/async/run_on_worker.h"
#include "core/async/timeout.h"
#include "core/input/photos/site_photo_gallery.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/mobile/data/mobile_drawing_import.h"
#include "features/mobile/data/mobile_record_renumbering.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/mobile_variation_status.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/mobile/presentation/drawings/mobile_snag_location_sheet.h"
#include "features/mobile/presentation/markup/mobile_photo_markup_sheet.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/question_dialog.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// The style sheets below repeat this colour as #2DD4BF and rgba(45,212,191), so a change here has
// to be made there too.
const QColor kSurveyTeal(0x2D, 0xD4, 0xBF);

// A picture reference decoded at most 420 wide; null when it gives no picture.
QImage surveyTileImage(const QString& reference) {
    // A reference that yields no bytes gives a null image, and so does a failed decode at the end.
    // Callers therefore need only one isNull test for both.
    const std::optional<QByteArray> bytes = bytesFromImageSource(reference);
    if (!bytes) {
        return {};
    }
    // The reader works on the buffer through a pointer, so the buffer is declared first and is
    // destroyed after the reader.
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture, so a photo taken with the phone upright is
    // not shown on its side.
    reader.setAutoTransform(true);
    // This reads the size without decoding the pixels, which lets a large photo be decoded
    // straight to a small one. The size is the stored one, before any rotation, and is invalid
    // when the format cannot tell it in advance; the picture is then decoded at full size.
    const QSize size = reader.size();
    if (size.isValid() && size.width() > 420) {
        // Keeps the proportions: 4032 x 3024 becomes 420 x 315, because 3024 * 420 / 4032 = 315.
        // The product is taken in 64 bits so that a huge height cannot overflow. The lower bound
        // of 1 covers very flat pictures, for example 10000 x 10, where the division gives 0 and
        // the size would be empty.
        reader.setScaledSize(QSize(420, qMax(1, int(qint64(size.height()) * 420 / size.width()))));
    }
    return reader.read();
}

// One tile of an attachment card, 90 high: the picture (filled or fitted whole), or the add label.
class SurveyAttachmentTile : public QWidget {
public:
    // Whether the image is null decides the tile's whole look: with a picture the label and icon
    // are not drawn, without one they stand in its place. The accessible name follows the same
    // test, so a picture that could not be decoded is announced with the empty label.
    SurveyAttachmentTile(QImage image, bool fill, QString emptyLabel, QString icon,
                         std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_image(std::move(image))
        , m_fill(fill)
        , m_emptyLabel(std::move(emptyLabel))
        , m_icon(std::move(icon))
        , m_onTap(std::move(onTap)) {
        setFixedHeight(90);
        setMinimumWidth(80);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_image.isNull() ? m_emptyLabel : QStringLiteral("Attached picture"));
    }

    bool showsImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving the box in by half a pixel puts the one pixel border on pixel centres, which
        // keeps it sharp and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath clip;
        clip.addRoundedRect(box, 14, 14);
        // The white ground matters for a picture that is fitted whole, since it shows in the
        // strips left beside or above it. An empty tile gets only a faint white tint over the
        // panel.
        painter.fillPath(clip, m_image.isNull() ? QColor(255, 255, 255, 14) : QColor(Qt::white));
        if (!m_image.isNull()) {
            painter.save();
            painter.setClipPath(clip);
            // Expanding covers the box and lets the clip cut the surplus; the other mode keeps the
            // whole picture visible. For a 420 x 315 picture in a box of 159 x 89, filling gives
            // 159 x 119.25, with about 15 cut at the top and at the bottom, while fitting gives
            // about 118.7 x 89 with strips at the sides.
            const QSizeF scaled =
                QSizeF(m_image.size())
                    .scaled(box.size(), m_fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
            const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                                scaled.width(), scaled.height());
            painter.drawImage(target, m_image);
            // Restoring drops the clip, so the border drawn last is not cut to half its width
            // along the rounded edge.
            painter.restore();
        } else {
            QFont glyph = font();
            glyph.setPixelSize(22);
            painter.setFont(glyph);
            painter.setPen(kSurveyTeal);
            painter.drawText(QRectF(box.left(), box.top() + 14, box.width(), 30), Qt::AlignCenter, m_icon);
            QFont label = font();
            label.setPixelSize(13);
            label.setWeight(QFont::Bold);
            painter.setFont(label);
            painter.setPen(QColor(0xD6, 0xDC, 0xF0));
            painter.drawText(QRectF(box.left() + 4, box.top() + 48, box.width() - 8, 24), Qt::AlignCenter,
                             m_emptyLabel);
        }
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
        painter.drawPath(clip);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap counts only if the left button is released inside the tile, so sliding off
        // before letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            // The callback is copied first because it may lead to the tile being replaced. The
            // copy keeps the closure and its captures alive until the call returns, and nothing of
            // the tile is used after it.
            const auto tap = m_onTap;
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    QImage m_image;
    bool m_fill;
    QString m_emptyLabel;
    QString m_icon;
    std::function<void()> m_onTap;
};

// Builds a square glyph button. The glyph says nothing to a screen reader, so the tooltip text
// doubles as the accessible name. An empty callback is allowed and makes the click do nothing.
QToolButton* surveyIconButton(const QString& glyph, const QString& tooltip, const QString& name,
                              std::function<void()> onTap, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(36, 36);
    button->setStyleSheet(
        QStringLiteral("QToolButton{color:white;background:rgba(255,255,255,0.08);border:1px solid "
                       "rgba(255,255,255,0.16);border-radius:10px;font-size:16px;}"
                       "QToolButton:disabled{color:#6B7280;}"));
    QObject::connect(button, &QToolButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return button;
}

QPushButton* surveyTextButton(const QString& text, const QString& name, std::function<void()> onTap,
                              QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(
        QStringLiteral("QPushButton{color:#2DD4BF;background:rgba(45,212,191,0.12);border:1px solid "
                       "rgba(45,212,191,0.45);border-radius:10px;padding:4px 12px;font-size:13px;"
                       "font-weight:800;min-height:0px;}"
                       "QPushButton:disabled{color:#6B7280;border-color:#374151;background:transparent;}"));
    // The button itself is the context object, so the connection and the captured callback go away
    // with it.
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return button;
}

// The plan drop-down: the chosen title on one line, cut with an ellipsis.
class SurveyPlanSelect : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The list stays as wide as the field: long titles end in an ellipsis rather than widen it
    // past a phone's screen.
    void showPopup() override {
        QComboBox::showPopup();
        // The base call has to come first, because it creates and sizes the popup that is narrowed
        // here. If the list has no window of its own, window() returns the editor's window, and
        // the comparison keeps that from being resized.
        QWidget* popup = view()->window();
        if (popup != window() && popup->width() > width()) {
            popup->resize(width(), popup->height());
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Only the text in this paint's option is shortened; the item keeps its full title, which
        // the tooltip and the selection still use. Four pixels are held back from the field's
        // width, and the bound of 0 covers a field narrower than that.
        option.currentText =
            fontMetrics().elidedText(option.currentText, Qt::ElideRight, qMax(0, field.width() - 4));
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// A titled panel with an icon and an optional action at the right; the content goes below.
struct SurveySection {
    MobilePanel* panel;
    QVBoxLayout* content;
};

// The title takes all spare width, which pushes the action to the right edge; a null action leaves
// the heading without one. The returned column already contains the heading, so whatever the
// caller adds lands below it.
SurveySection surveySection(const QString& icon, const QString& title, QWidget* action, QWidget* parent,
                            const QString& name) {
    auto* panel = new MobilePanel(mobilePanelDecoration(), parent);
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->setSpacing(10);
    head->addWidget(new MobileSmallIconBadge(icon, kSurveyTeal, 30, 16, panel));
    head->addWidget(
        styledPlainText(title, QStringLiteral("color:white;font-size:16px;font-weight:900;"), panel), 1);
    if (action) {
        head->addWidget(action, 0, Qt::AlignVCenter);
    }
    column->addLayout(head);
    return {panel, column};
}

// The sheet's body: owns the item's values while it is open.
class SurveyEditorBody : public QWidget {
public:
    // The order here matters: the drawings, selection, pictures and report values are set before
    // the header, plan and cards are built, since those read the members. The two layouts that the
    // rebuild methods fill must also exist before their first call. The footer is not built here;
    // buildFooter does that afterwards.
    SurveyEditorBody(ProviderContainer& container, projects::Project project,
                     QList<ProjectActionItem> records, MobileSiteSurveyReportPreset preset,
                     std::optional<ProjectActionItem> existing)
        : m_container(container)
        , m_project(std::move(project))
        , m_records(std::move(records))
        , m_existing(std::move(existing)) {
        setObjectName(QStringLiteral("survey-editor"));
        // Reads the member and not the parameter, which was moved from in the initialiser list.
        m_drawings = mobileSelectableSiteSurveyDrawings(m_records);
        // A new item gets empty metadata, so the code below needs no separate branch for it:
        // sketch, location and dimensions start out empty, and the report title and date fall back
        // to the preset.
        const MobileSiteSurveyMeta meta =
            m_existing ? siteSurveyMetaFor(*m_existing) : MobileSiteSurveyMeta{};
        if (m_existing) {
            if (!m_existing->photoUrls.isEmpty()) {
                // The editor works with a single photo, taken from the front of the stored list.
                m_photo = m_existing->photoUrls.first();
            }
            const QString link = m_existing->linkedCommercialReference.value_or(QString());
            // The link stored on the record wins over the drawing id in the metadata. A link of
            // only spaces counts as missing; otherwise the link is used exactly as stored, without
            // trimming.
            m_selectedId = !link.trimmed().isEmpty() ? std::optional<QString>(link) : meta.drawingId;
        }
        m_sketch = meta.sketchImage;
        m_location = meta.location;
        // The report values stored with the item come before the preset. They are shown in the
        // header and handed back on saving, but no field here edits them.
        m_reportTitle = meta.reportTitle.value_or(preset.title);
        m_reportDate = meta.reportDate.value_or(preset.date);

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        column->addWidget(buildHeader());

        auto details = surveySection(QStringLiteral("\u270E"), QStringLiteral("Item details"), nullptr, this,
                                     QStringLiteral("survey-editor-details"));
        m_title = addField(details.content, QStringLiteral("Item title"), QStringLiteral("Survey item title"),
                           1, QStringLiteral("survey-field-title"));
        m_area = addField(details.content, QStringLiteral("Area / room / location"),
                          QStringLiteral("Area / room / location"), 1, QStringLiteral("survey-field-area"));
        m_dimensions = addField(details.content, QStringLiteral("Dimensions / quantities"),
                                QStringLiteral("Dimensions / quantities (optional)"), 1,
                                QStringLiteral("survey-field-dimensions"));
        m_notes = addField(details.content, QStringLiteral("Survey notes"), QStringLiteral("Survey notes"), 3,
                           QStringLiteral("survey-field-notes"));
        if (m_existing) {
            m_title->setText(m_existing->title);
            // The record has no field named for the area; it is read from linkedProgrammeActivity,
            // and the notes come from details. The dimensions come from the metadata, which is why
            // they are set outside this branch.
            m_area->setText(m_existing->linkedProgrammeActivity.value_or(QString()));
            m_notes->setText(m_existing->details.value_or(QString()));
        }
        m_dimensions->setText(meta.dimensions.value_or(QString()));
        column->addWidget(details.panel);

        // The callbacks hold this guard and test it before each use, so a click that arrives after
        // the body is gone does nothing.
        ResumeGuard<SurveyEditorBody> guard(this);
        m_addPlan = surveyTextButton(
            QStringLiteral("\uFF0B Add plan"), QStringLiteral("survey-add-plan"),
            [guard] {
                if (guard) {
                    guard->uploadDrawing();
                }
            },
            this);
        auto plan = surveySection(QStringLiteral("\U0001F5FA"), QStringLiteral("Plan location"), m_addPlan,
                                  this, QStringLiteral("survey-editor-plan"));
        m_planSlot = plan.content;
        column->addWidget(plan.panel);
        // The first build of the drop-down. Later calls replace it whenever the plan or the marked
        // point changes.
        rebuildPlan();

        column->addWidget(createMobileSectionLabel(QStringLiteral("Photos & sketch"), this));
        m_cardRow = new QHBoxLayout();
        m_cardRow->setSpacing(12);
        column->addLayout(m_cardRow);
        rebuildCards();
    }

    // Builds the part of the sheet that sits outside the body, but stores its buttons and error
    // slot in the body's members so that setSaving and showSaveError can reach them. It should be
    // called once for each body, since a second call would point those members at the new footer.
    // The widget is returned without a parent, and the caller has to place it.
    QWidget* buildFooter() {
        auto* footer = new QWidget();
        footer->setObjectName(QStringLiteral("survey-editor-footer"));
        auto* column = new QVBoxLayout(footer);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        m_errorSlot = new QVBoxLayout();
        m_errorSlot->setContentsMargins(0, 0, 0, 0);
        column->addLayout(m_errorSlot);
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        ResumeGuard<SurveyEditorBody> guard(this);
        // A new item has nothing to delete, so m_delete stays null and setSaving checks for that.
        if (m_existing) {
            m_delete = new QToolButton(footer);
            m_delete->setObjectName(QStringLiteral("survey-delete"));
            m_delete->setText(QStringLiteral("\U0001F5D1"));
            m_delete->setToolTip(QStringLiteral("Delete survey item"));
            m_delete->setAccessibleName(QStringLiteral("Delete survey item"));
            m_delete->setCursor(Qt::PointingHandCursor);
            m_delete->setFixedSize(56, 56);
            m_delete->setStyleSheet(
                QStringLiteral("QToolButton{color:#FCA5A5;background:transparent;border:1px solid #EF4444;"
                               "border-radius:16px;font-size:20px;}"
                               "QToolButton:disabled{color:#6B7280;border-color:#6B7280;}"));
            // The footer is a widget of its own and may not die at the same moment as the body,
            // hence the guard on both buttons.
            QObject::connect(m_delete, &QToolButton::clicked, footer, [guard] {
                if (guard) {
                    guard->remove();
                }
            });
            row->addWidget(m_delete, 0, Qt::AlignVCenter);
        }
        MobilePrimaryButton::Options options;
        options.colour = kSurveyTeal;
        m_save = new MobilePrimaryButton(
            QStringLiteral("Save survey item"), QStringLiteral("\U0001F4BE"),
            [guard] {
                if (guard) {
                    guard->save();
                }
            },
            options, footer);
        m_save->setObjectName(QStringLiteral("survey-save"));
        row->addWidget(m_save, 1);
        column->addLayout(row);
        return footer;
    }

private:
    QWidget* buildHeader() {
        auto* panel = new MobilePanel(mobilePanelDecoration(QColor(0xFF151B33)), this);
        panel->setObjectName(QStringLiteral("survey-editor-header"));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(16, 12, 16, 12);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(styledPlainText(m_reportTitle,
                                         QStringLiteral("color:white;font-size:16px;font-weight:800;"), panel,
                                         QStringLiteral("survey-editor-report-title")));
        texts->addWidget(
            styledPlainText(QLocale(QLocale::English).toString(m_reportDate, QStringLiteral("dd MMM yyyy")),
                            QStringLiteral("color:#9AA6C4;font-size:13px;"), panel,
                            QStringLiteral("survey-editor-report-date")));
        row->addLayout(texts, 1);
        if (m_existing) {
            row->addWidget(new MobilePill(MobilePill::Kind::DetailPill, m_existing->displayReference(),
                                          kSurveyTeal, panel),
                           0, Qt::AlignVCenter);
            // The pill is the last thing added to the row, so it is found again by the last index:
            // the texts are item 0 and the pill is item 1.
            row->itemAt(row->count() - 1)->widget()->setObjectName(QStringLiteral("survey-editor-reference"));
        }
        return panel;
    }

    // The caption goes above the field, and both join the given column in call order. A field that
    // may grow past one line also gets the multiline keyboard; of the four fields only the notes
    // do, with a limit of 3.
    MobileTextField* addField(QVBoxLayout* column, const QString& caption, const QString& hint, int maxLines,
                              const QString& name) {
        column->addWidget(createMobileFieldLabel(caption, this));
        MobileTextField::Options options;
        options.maxLines = maxLines;
        options.minLines = 1;
        if (maxLines > 1) {
            options.keyboard = MobileTextField::Keyboard::Multiline;
        }
        auto* field = new MobileTextField(hint, options, this);
        field->setObjectName(name);
        column->addWidget(field);
        return field;
    }

    // Looked up again on each call from the drawing list and the selected id, so there is no
    // stored drawing that could go stale when either one changes. Callers have to handle an empty
    // result, which means that no plan is in use.
    std::optional<MobileSnagDrawing> selectedDrawing() const {
        return mobileSiteSurveySelectedDrawing(m_drawings, m_selectedId);
    }

    // The plan section below its heading, rebuilt so the drop-down shows the current selection.
    void rebuildPlan() {
        // The old content is hidden at once but deleted later, because this can run inside a
        // signal of the drop-down that lives in it. Deleting it here would destroy the sender
        // while its signal is still being handled; hiding it keeps the old and new content from
        // showing together.
        if (m_planContent) {
            m_planContent->hide();
            m_planContent->deleteLater();
        }
        m_planContent = new QWidget(this);
        m_planContent->setObjectName(QStringLiteral("survey-plan-content"));
        auto* column = new QVBoxLayout(m_planContent);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        const std::optional<MobileSnagDrawing> drawing = selectedDrawing();
        auto* box = new SurveyPlanSelect(m_planContent);
        // The kit's look is keyed to its own object name.
        styleMobileDropdown(box, QStringLiteral("No plan selected"));
        box->setAccessibleName(QStringLiteral("Plan drawing"));
        // With this policy the width hint comes from the minimum of 8 characters and not from the
        // longest title, so a long drawing title does not push the sheet wider than the screen.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
        box->setItemDelegate(new QStyledItemDelegate(box));
        box->view()->setTextElideMode(Qt::ElideRight);
        // Entry 0 carries an empty id, which chooseDrawing reads as no selection. The
        // setCurrentIndex call below relies on it being first.
        box->addItem(QStringLiteral("No plan selected"), QString());
        for (const MobileSnagDrawing& entry : m_drawings) {
            box->addItem(entry.title(), entry.id());
            box->setItemData(box->count() - 1, entry.title(), Qt::ToolTipRole);
        }
        box->setCurrentIndex(drawing ? box->findData(drawing->id()) : 0);
        ResumeGuard<SurveyEditorBody> guard(this);
        // The activated signal comes only from the user, so setting the index in code does not
        // lead back into a rebuild. It also fires when the current entry is picked again, and
        // chooseDrawing filters that out.
        QObject::connect(box, &QComboBox::activated, m_planContent, [guard, box](int index) {
            if (guard) {
                guard->chooseDrawing(box->itemData(index).toString());
            }
        });
        column->addWidget(box);
        if (drawing && m_location) {
            column->addWidget(styledPlainText(QStringLiteral("\u2714  Location marked on plan"),
                                              QStringLiteral("color:#34D399;font-size:14px;font-weight:800;"),
                                              m_planContent, QStringLiteral("survey-location-marked")));
        }
        auto* mark = surveyTextButton(
            m_location ? QStringLiteral("\U0001F4CD Update location")
                       : QStringLiteral("\U0001F4CD Mark location on plan"),
            QStringLiteral("survey-mark-location"),
            [guard] {
                if (guard) {
                    guard->markLocation();
                }
            },
            m_planContent);
        // A point can only be marked on a drawing, so without a selection the button stays
        // disabled. Because it is set at build time, a new selection takes effect through the
        // rebuild.
        mark->setEnabled(drawing.has_value() && !m_saving);
        column->addWidget(mark);
        m_planSlot->addWidget(m_planContent);
    }

    // Picking the current plan again returns early, which keeps the marked point. A real change
    // drops the point, because it was placed on the previous drawing and would mean a different
    // spot on the new one.
    void chooseDrawing(const QString& value) {
        const std::optional<MobileSnagDrawing> current = selectedDrawing();
        if (value == (current ? current->id() : QString())) {
            return;
        }
        m_selectedId = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        m_location.reset();
        rebuildPlan();
    }

    // Replaces both cards, even if only one picture changed. As with the plan, the old cards are
    // hidden and deleted later, since the click that leads here can come from a button inside one
    // of them.
    void rebuildCards() {
        for (QWidget* card : std::as_const(m_cards)) {
            if (card) {
                card->hide();
                card->deleteLater();
            }
        }
        m_cards.clear();
        ResumeGuard<SurveyEditorBody> guard(this);
        // Turns a member function into a callback that does nothing once the body is gone. It
        // takes only functions that return void, which is why the coroutines are reached through
        // the small Now methods.
        const auto run = [guard](void (SurveyEditorBody::*action)()) {
            return [guard, action] {
                if (guard) {
                    (guard.data()->*action)();
                }
            };
        };
        m_cards << attachmentCard(QStringLiteral("Survey photo"), m_photo, true, QStringLiteral("Add photo"),
                                  QStringLiteral("\U0001F4F7"), run(&SurveyEditorBody::pickPhotoNow),
                                  run(&SurveyEditorBody::markUpPhotoNow),
                                  run(&SurveyEditorBody::pickPhotoNow), run(&SurveyEditorBody::removePhoto),
                                  QStringLiteral("photo"));
        // The sketch is fitted whole so that no drawn line is cut off, while the photo fills its
        // tile. The empty callback in the replace position leaves out the replace button.
        m_cards << attachmentCard(QStringLiteral("Survey sketch"), m_sketch, false,
                                  QStringLiteral("Add sketch"), QStringLiteral("\u270F"),
                                  run(&SurveyEditorBody::createSketchNow),
                                  run(&SurveyEditorBody::markUpSketchNow), {},
                                  run(&SurveyEditorBody::removeSketch), QStringLiteral("sketch"));
        for (QWidget* card : std::as_const(m_cards)) {
            m_cardRow->addWidget(card, 1);
        }
    }

    QWidget* attachmentCard(const QString& title, const std::optional<QString>& image, bool fill,
                            const QString& emptyLabel, const QString& icon, std::function<void()> add,
                            std::function<void()> edit, std::function<void()> replace,
                            std::function<void()> remove, const QString& kind) {
        auto* card = new MobilePanel(mobilePanelDecoration(), this);
        card->setObjectName(QStringLiteral("survey-card-") + kind);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(8);
        // A missing reference and an empty one count the same here: the card shows the add tile
        // and no action buttons.
        const bool attached = image && !image->isEmpty();
        column->addWidget(
            styledPlainText(title, QStringLiteral("color:white;font-size:14px;font-weight:900;"), card));
        column->addWidget(
            styledPlainText(attached ? QStringLiteral("1 attached") : QStringLiteral("None attached"),
                            QStringLiteral("color:#9AA6C4;font-size:12px;"), card,
                            QStringLiteral("survey-card-") + kind + QStringLiteral("-count")));
        ResumeGuard<SurveyEditorBody> guard(this);
        // One tile has two uses. Empty, it runs the add action; with a picture attached, it opens
        // the gallery on that picture, and changing it is left to the buttons below.
        std::function<void()> tap = add;
        if (attached) {
            // The reference is copied into the callback, so the gallery does not depend on the
            // member, which can be reset later.
            const QString reference = *image;
            tap = [guard, reference, title] {
                if (guard) {
                    showSitePhotoGallery(guard, {reference}, 0, title);
                }
            };
        }
        auto* tile = new SurveyAttachmentTile(attached ? surveyTileImage(*image) : QImage(), fill, emptyLabel,
                                              icon, tap, card);
        tile->setObjectName(QStringLiteral("survey-card-") + kind + QStringLiteral("-tile"));
        column->addWidget(tile);
        if (attached) {
            auto* actions = new QHBoxLayout();
            actions->setSpacing(6);
            actions->addWidget(
                surveyTextButton(QStringLiteral("Edit"),
                                 QStringLiteral("survey-card-") + kind + QStringLiteral("-edit"), edit, card),
                1);
            if (replace) {
                actions->addWidget(surveyIconButton(QStringLiteral("\u21BB"), QStringLiteral("Replace photo"),
                                                    QStringLiteral("survey-card-photo-replace"), replace,
                                                    card));
            }
            const QString removeText = kind == QStringLiteral("photo") ? QStringLiteral("Remove photo")
                                                                       : QStringLiteral("Remove sketch");
            actions->addWidget(surveyIconButton(
                QStringLiteral("\u2715"), removeText,
                QStringLiteral("survey-card-") + kind + QStringLiteral("-remove"), remove, card));
            column->addLayout(actions);
        }
        column->addStretch(1);
        return card;
    }

    // These wrappers start a coroutine and drop the returned task. A QCoro task begins running at
    // once and carries on after its task object is gone, so dropping it does not cancel the work;
    // it does mean that nobody waits for the result.
    void pickPhotoNow() { pickPhoto(); }
    void markUpPhotoNow() { markUpPhoto(); }
    void createSketchNow() { createSketch(); }
    void markUpSketchNow() { markUpSketch(); }
    void removePhoto() {
        m_photo.reset();
        rebuildCards();
    }
    void removeSketch() {
        m_sketch.reset();
        rebuildCards();
    }

    // Cancelling gives an empty list and leaves the present photo as it is, which is why the same
    // method serves both for adding and for replacing.
    QCoro::Task<void> pickPhoto() {
        ResumeGuard<SurveyEditorBody> guard(this);
        const QStringList picked = co_await pickSitePhotoDataUrls(this, false);
        // The guard is tested before the result is used, because the body may have been destroyed
        // while the picker was open. The other coroutines here follow the same pattern.
        if (guard && !picked.isEmpty()) {
            guard->m_photo = picked.first();
            guard->rebuildCards();
        }
    }

    QCoro::Task<void> markUpPhoto() {
        if (!m_photo) {
            co_return;
        }
        ResumeGuard<SurveyEditorBody> guard(this);
        // Works on a copy of the reference. The member is replaced only when the markup sheet
        // returns a picture, so closing it without a result keeps the photo unchanged.
        const QString source = *m_photo;
        const std::optional<QString> marked = co_await showMobilePhotoMarkupSheet(this, source);
        if (guard && marked && !marked->isEmpty()) {
            guard->m_photo = *marked;
            guard->rebuildCards();
        }
    }

    // A new sketch is a blank picture opened in the same markup sheet that edits photos. The blank
    // is not stored first, so backing out leaves the item without a sketch.
    QCoro::Task<void> createSketch() {
        ResumeGuard<SurveyEditorBody> guard(this);
        const QString blank = actions::blankSketchDataUrl();
        const std::optional<QString> drawn =
            co_await showMobilePhotoMarkupSheet(this, blank, QStringLiteral("Survey sketch"));
        if (guard && drawn && !drawn->isEmpty()) {
            guard->m_sketch = *drawn;
            guard->rebuildCards();
        }
    }

    QCoro::Task<void> markUpSketch() {
        if (!m_sketch) {
            co_return;
        }
        ResumeGuard<SurveyEditorBody> guard(this);
        const QString source = *m_sketch;
        const std::optional<QString> marked =
            co_await showMobilePhotoMarkupSheet(this, source, QStringLiteral("Survey sketch"));
        if (guard && marked && !marked->isEmpty()) {
            guard->m_sketch = *marked;
            guard->rebuildCards();
        }
    }

    QCoro::Task<void> uploadDrawing() {
        ResumeGuard<SurveyEditorBody> guard(this);
        ProviderContainer* container = &m_container;
        // Drawings added earlier in this sheet count, so a second upload numbers past them.
        const QList<ProjectActionItem> records = m_records + m_added;
        const projects::Project project = m_project;
        // Whatever this call needs is copied to locals before the wait. An empty result means that
        // nothing was added, and the plan and point then stay as they were.
        const QList<ProjectActionItem> created =
            co_await addMobileSiteSurveyDrawing(this, container, project, records);
        if (!guard || created.isEmpty()) {
            co_return;
        }
        // Each new drawing goes into two lists: m_drawings feeds the drop-down, and m_added feeds
        // the record list for the next upload. m_records itself is left as it was when the sheet
        // opened.
        for (const ProjectActionItem& record : created) {
            guard->m_drawings << MobileSnagDrawing{record};
            guard->m_added << record;
        }
        // If several drawings come back, the first becomes the selected plan. The old point is
        // dropped, as in chooseDrawing, because it belongs to another drawing.
        guard->m_selectedId = created.first().id;
        guard->m_location.reset();
        guard->rebuildPlan();
    }

    QCoro::Task<void> markLocation() {
        const std::optional<MobileSnagDrawing> drawing = selectedDrawing();
        if (!drawing) {
            co_return;
        }
        ResumeGuard<SurveyEditorBody> guard(this);
        const std::optional<QPointF> start = m_location;
        // The present point is passed in as the start, so an existing mark can be adjusted.
        // Closing the sheet without a point keeps the old one.
        const std::optional<QPointF> point = co_await showMobileSnagLocationSheet(this, *drawing, start);
        if (guard && point) {
            guard->m_location = point;
            guard->rebuildPlan();
        }
    }

    // The flag stops save and remove from overlapping: both return early while it is set. The
    // buttons are checked for null because the footer is built after the body, and the delete
    // button exists only for a stored item.
    void setSaving(bool saving) {
        m_saving = saving;
        if (m_save) {
            m_save->setText(saving ? QStringLiteral("Saving...") : QStringLiteral("Save survey item"));
            m_save->setEnabled(!saving);
        }
        if (m_delete) {
            m_delete->setEnabled(!saving);
        }
    }

    // Removes the message on show before adding a new one, so at most one is visible. Passing an
    // empty value only clears it, which save does at the start of each attempt.
    void showSaveError(const std::optional<QString>& message) {
        if (m_error) {
            m_error->hide();
            m_error->deleteLater();
            m_error = nullptr;
        }
        if (message && m_errorSlot) {
            m_error = new MobileInlineSaveMessage(*message, m_save ? m_save->parentWidget() : this);
            m_errorSlot->addWidget(m_error);
        }
    }

    QCoro::Task<void> save() {
        if (m_saving) {
            co_return;
        }
        QPointer<SurveyEditorBody> guard(this);
        showSaveError(std::nullopt);
        // An item needs at least one picture. The check comes before the busy flag is set, so
        // returning here leaves the buttons usable.
        if (!m_photo && !m_sketch) {
            showCorvaneSnackBar(this, QStringLiteral("Add a survey photo or sketch first."));
            co_return;
        }
        // Set before the first wait, so a second tap during the snapshot or the write finds the
        // flag and returns.
        setSaving(true);
        // Taken once at the start, so the record carries the time of the tap and not the time at
        // which the snapshot was ready.
        const DateTime now = Clock::instance().now();
        MobileSiteSurveyEntry entry;
        entry.title = m_title->text();
        entry.area = m_area->text();
        entry.dimensions = m_dimensions->text();
        entry.notes = m_notes->text();
        entry.photo = m_photo;
        entry.sketch = m_sketch;
        entry.drawing = selectedDrawing();
        // A point without a drawing is left out, even if one is still held in the member.
        entry.location = entry.drawing ? m_location : std::nullopt;
        entry.reportTitle = m_reportTitle;
        entry.reportDate = m_reportDate;
        // From here on the needed members are copied to locals. The write can outlast the sheet,
        // and after a wait the members may be reached only through the guard. The container is
        // held by pointer and has to outlive the whole save.
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            m_container.read(actions::projectActionItemsRepositoryProvider);
        ProviderContainer* container = &m_container;
        const QString projectId = m_project.id;
        const projects::Project project = m_project;
        const QList<ProjectActionItem> records = m_records;
        const std::optional<ProjectActionItem> existing = m_existing;
        std::optional<QString> failure;
        try {
            if (entry.drawing && entry.location) {
                // The inset is cut off the UI thread from copies of the drawing and the point.
                const std::pair<ProjectActionItem, std::optional<QPointF>> input{entry.drawing->record,
                                                                                 entry.location};
                auto cut = [input] {
                    return prepareMobileSnagPlanSnapshot(input);
                };
                QCoro::Task<std::optional<MobileSnagPlanSnapshot>> snapshotting = runOnWorker(std::move(cut));
                entry.snapshot = co_await std::move(snapshotting);
                // If the sheet closed while the inset was being cut, the save ends here. The write
                // has not started yet, so nothing is stored.
                if (!guard) {
                    co_return;
                }
            }
            const ProjectActionItem record =
                buildMobileSiteSurveyRecord(project, records, existing, entry, now);
            // An existing record means an update, otherwise a new one is created. Either way the
            // wait below is limited to 30 seconds, so a lost connection cannot leave the sheet
            // busy for good.
            QCoro::Task<void> write = existing ? repository->updateWithoutResponse(record)
                                               : repository->createWithoutResponse(record);
            co_await withTimeout(std::move(write), std::chrono::seconds(30),
                                 QStringLiteral("Saving the survey item"));
        } catch (const TimeoutError& error) {
            qWarning().noquote() << QStringLiteral("Mobile site survey save failed: ") +
                                        QString::fromUtf8(error.what());
            failure = QStringLiteral(
                "Saving took too long. Your note is still here. Check your connection before retrying.");
        } catch (const std::exception& error) {
            qWarning().noquote() << QStringLiteral("Mobile site survey save failed: ") +
                                        QString::fromUtf8(error.what());
            failure = QStringLiteral("The note could not be saved. Your entries are still here. ") +
                      QString::fromUtf8(error.what());
        }
        // The refresh is done without asking the guard, because the record has been stored even if
        // the sheet is already gone. Only closing the sheet needs the body.
        if (!failure) {
            container->invalidate(actions::projectActionItemsProvider(projectId));
            container->invalidate(actions::projectActionItemSummariesProvider(projectId));
            if (guard) {
                guard->setSaving(false);
                finishMobileBottomSheet(guard, true);
            }
            co_return;
        }
        // After a failure the fields, pictures and point are left alone and the buttons are
        // enabled again, so the user can retry without typing anything twice. The inline message
        // stays until the next attempt.
        if (guard) {
            guard->showSaveError(failure);
            showCorvaneSnackBar(guard, QStringLiteral("The survey item could not be saved. Try again."));
            guard->setSaving(false);
        }
    }

    QCoro::Task<void> remove() {
        if (!m_existing || m_saving) {
            co_return;
        }
        ResumeGuard<SurveyEditorBody> guard(this);
        const ProjectActionItem item = *m_existing;
        QuestionOptions question;
        question.objectName = QStringLiteral("surveyDeleteQuestion");
        question.title = QStringLiteral("Delete survey item?");
        question.message = QStringLiteral("This will remove ") + item.displayReference() +
                           QStringLiteral(" from this Site Survey report.");
        QuestionButton cancel;
        cancel.text = QStringLiteral("Cancel");
        cancel.objectName = QStringLiteral("surveyDeleteCancel");
        QuestionButton confirm;
        confirm.text = QStringLiteral("Delete");
        confirm.objectName = QStringLiteral("surveyDeleteConfirm");
        question.buttons = {cancel, confirm};
        const std::optional<int> answer = co_await askQuestion(this, question);
        // The answer is the index in the button list, so 0 is Cancel and 1 is Delete. Closing the
        // question without a choice gives an empty value, which also differs from 1 and so deletes
        // nothing.
        if (!guard || answer != 1) {
            co_return;
        }
        setSaving(true);
        // The shared pointer stays in the coroutine's frame, which keeps the repository alive for
        // the raw pointer passed to the renumbering below, even after the sheet is gone.
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            m_container.read(actions::projectActionItemsRepositoryProvider);
        ProviderContainer* container = &m_container;
        const QString projectId = m_project.id;
        // The other items of the same report are worked out before the delete, from the records
        // the sheet was opened with. They are the ones renumbered afterwards.
        const QList<ProjectActionItem> remaining = mobileSiteSurveyReportSiblings(m_records, item);
        // The outcome is kept in a flag and handled after the try block. A failed delete then ends
        // the method before any renumbering, with the item and the sheet kept.
        bool deleted = false;
        try {
            co_await repository->deleteRecord(item.id);
            deleted = true;
        } catch (const std::exception& error) {
            qWarning().noquote() << QStringLiteral("Mobile site survey delete failed: ") +
                                        QString::fromUtf8(error.what());
        }
        if (!deleted) {
            if (guard) {
                guard->setSaving(false);
                showCorvaneSnackBar(
                    guard, QStringLiteral(
                               "The survey item could not be deleted. Check your connection and try again."));
            }
            co_return;
        }
        // If the remaining items include an issued client record, the numbers are left alone.
        // Otherwise they are renumbered now that the item is gone. This has a try block of its
        // own, so a failure here is not reported as a failed delete.
        if (!mobileHasIssuedClientRecord(remaining)) {
            try {
                co_await renumberMobileActionItems(repository.get(), remaining);
            } catch (const std::exception& error) {
                // The item is gone either way; the report keeps its old numbers.
                qWarning().noquote() << QStringLiteral("Mobile site survey renumbering failed: ") +
                                            QString::fromUtf8(error.what());
            }
        }
        // Runs after a failed renumbering as well, since the delete itself has already changed the
        // records.
        container->invalidate(actions::projectActionItemsProvider(projectId));
        if (guard) {
            finishMobileBottomSheet(guard, true);
        }
    }

    ProviderContainer& m_container;
    projects::Project m_project;
    // The records as they were when the sheet opened. Drawings uploaded from this sheet are kept
    // apart in m_added.
    QList<ProjectActionItem> m_records;
    // Empty while a new item is being added. This decides between create and update, and whether
    // there is a delete button.
    std::optional<ProjectActionItem> m_existing;
    QList<MobileSnagDrawing> m_drawings;
    QList<ProjectActionItem> m_added;
    std::optional<QString> m_photo;
    std::optional<QString> m_sketch;
    // May hold an id that matches no selectable drawing, so read the plan through selectedDrawing
    // and not from this id.
    std::optional<QString> m_selectedId;
    // Has a meaning only together with the selected drawing, so code that changes the selection
    // must reset it.
    std::optional<QPointF> m_location;
    QString m_reportTitle;
    QDate m_reportDate;
    MobileTextField* m_title = nullptr;
    MobileTextField* m_area = nullptr;
    MobileTextField* m_dimensions = nullptr;
    MobileTextField* m_notes = nullptr;
    QPushButton* m_addPlan = nullptr;
    QVBoxLayout* m_planSlot = nullptr;
    // A tracking pointer, because the widget is deleted later and replaced on each rebuild. The
    // cards and the error message are held in the same way.
    QPointer<QWidget> m_planContent;
    QHBoxLayout* m_cardRow = nullptr;
    QList<QPointer<QWidget>> m_cards;
    QVBoxLayout* m_errorSlot = nullptr;
    QPointer<MobileInlineSaveMessage> m_error;
    QToolButton* m_delete = nullptr;
    MobilePrimaryButton* m_save = nullptr;
    bool m_saving = false;
};

} // namespace

// Completes when the sheet has closed. The arguments are taken by value because a coroutine can
// outlive the caller's variables; only the context widget and the container are not copied, and
// the container must still exist when the sheet closes.
QCoro::Task<void> showMobileSiteSurveyEditor(QWidget* context, ProviderContainer& container,
                                             projects::Project project, QList<ProjectActionItem> records,
                                             MobileSiteSurveyReportPreset preset,
                                             std::optional<ProjectActionItem> existing) {
    ProviderContainer* owner = &container;
    const QString projectId = project.id;
    const bool editing = existing.has_value();
    // The factory captures its values by copy and does not depend on the caller's objects, apart
    // from the container. It stays alive in the coroutine's frame while the sheet is open.
    const std::function<MobileBottomSheetShell*()> build = [owner, project, records, preset, existing,
                                                            editing]() {
        // The body comes first, because the footer is built by it and its buttons act on it. Both
        // are created without a parent and handed to the shell.
        auto* body = new SurveyEditorBody(*owner, project, records, preset, existing);
        QWidget* footer = body->buildFooter();
        return new MobileBottomSheetShell(
            QStringLiteral("\U0001F4CF"), kSurveyTeal,
            editing ? QStringLiteral("Edit survey item") : QStringLiteral("Add survey item"), body, footer);
    };
    co_await showMobileBottomSheet(context, build);
    // Runs however the sheet was closed, also when nothing was saved, so the list behind it is
    // read afresh each time.
    owner->invalidate(actions::projectActionItemsProvider(projectId));
}

} // namespace corvane::mobile
