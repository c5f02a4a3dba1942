/*
 * Draws the programme screen's parts by hand or with style sheets: a task card with its progress
 * controls, a foldable section heading, a strip of totals and a row of area buttons. Values come
 * in through the constructors and through show, setValue, setCounts, setTotals and setSelected;
 * what the user does goes out through callbacks, each tested for being empty before it is run. The
 * task card does not redraw itself after an edit: its badge, label and colours follow when show is
 * called with the new progress. A progress band, worked out from planned against actual, gives the
 * card and the totals their colours.
 */
#include "features/mobile/presentation/widgets/programme/mobile_programme_progress_row.h"

#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/programme/mobile_programme_progress_text.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

namespace {

// A band's colour as words on the dark panels: the red band, a fill colour, is lifted until it
// reads at 4.5:1 there.
QColor bandTextColour(const QColor& band) {
    return band == QColor(0xEF, 0x44, 0x44) ? QColor(0xF8, 0x71, 0x71) : band;
}

// The dark base that band and area colours are mixed into by programmeBlend; the colours painted
// from that mix are opaque.
const QColor kProgrammeCardBase(0x15, 0x1D, 0x36);
const QColor kProgrammeCyan(0x20, 0xC7, 0xF4);
const QColor kProgrammeAmberFlag(0xFA, 0xCC, 0x15);

QColor programmeWithAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// Mixes the two colours channel by channel and returns an opaque one, unlike programmeWithAlpha,
// which leaves the mixing to the painter. With alpha 0.08, a red channel of 74 over a base of 21
// gives 74 * 0.08 + 21 * 0.92, about 25.
QColor programmeBlend(const QColor& top, double alpha, const QColor& base) {
    return QColor::fromRgbF(float(top.redF() * alpha + base.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + base.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + base.blueF() * (1 - alpha)));
}

// QColor::name() leaves out the alpha, so a translucent colour has to be spelled out for a style
// sheet. The amber flag at 0.35 becomes "rgba(250,204,21,0.350)".
QString programmeCss(const QColor& colour) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(QString::number(colour.alphaF(), 'f', 3));
}

QLabel* programmeText(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    // Plain text, so that a task name or a reason holding "<b>" or the like is shown as typed and
    // not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // `style` holds bare declarations with no selector, added after the transparent background. A
    // later setStyleSheet on the label replaces both, which is why callers that restyle a label
    // repeat the background.
    label->setStyleSheet(QStringLiteral("background:transparent;") + style);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

// The C locale keeps the month names English whatever the device is set to: 5 March 2025 gives "05
// Mar 25".
QString programmeShortDay(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd MMM yy"));
}

} // namespace

MobileProgrammeProgressInput::MobileProgrammeProgressInput(int value, std::function<void(int)> onChanged,
                                                           QColor textColour, QWidget* parent)
    : QLineEdit(parent)
    , m_value(value)
    , m_textColour(std::move(textColour))
    , m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("mobile-programme-progress-input"));
    // Only a hint to on-screen keyboards: other characters can still be typed or pasted, so
    // finishEdit checks the text itself.
    setInputMethodHints(Qt::ImhDigitsOnly);
    setText(QString::number(value));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyStyle();
    QFont bold = font();
    bold.setPixelSize(15);
    bold.setBold(true);
    setFont(bold);
    // Room for "100" plus the "%" drawn after it.
    setFixedWidth(std::max(104, QFontMetrics(bold).horizontalAdvance(QStringLiteral("100%")) + 40));
    // Keeps the digits clear of the "%" that paintEvent draws at the right edge; without the
    // margin the two would overlap.
    setTextMargins(0, 0, QFontMetrics(bold).horizontalAdvance(QStringLiteral("%")) + 6, 0);
    // Snapping on every key rewrote the field under the typing ("35" became 55, "80" 100): the
    // value is read, snapped and stored once the edit ends.
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(this, &QLineEdit::editingFinished, this, [this] { finishEdit(); });
}

// Runs when Return is pressed or the field loses focus. Without an edit since the last run it does
// nothing, so tabbing through the field reports no change, nor does the loss of focus that follows
// Return.
void MobileProgrammeProgressInput::finishEdit() {
    if (!m_edited) {
        return;
    }
    // Cleared before the callback runs, so that a value coming back through setValue during that
    // call may replace the text again.
    m_edited = false;
    bool ok = false;
    const int parsed = text().trimmed().toInt(&ok);
    // Empty or non-numeric text, or a number too large for an int, brings back the last value and
    // reports nothing.
    if (!ok) {
        setText(QString::number(m_value));
        return;
    }
    // The field keeps and shows the snapped value but hands the callback the number as typed; the
    // receiver snaps it for itself, as the task card does.
    m_value = snapProgressToFive(parsed);
    setText(QString::number(m_value));
    if (m_onChanged) {
        m_onChanged(parsed);
    }
}

// The colour is applied before the early return, because the band can change while the number
// stays the same. During typing m_value still takes the new value although the text is left alone,
// so an entry that cannot be read falls back to the latest value and not to the one shown when
// typing began.
void MobileProgrammeProgressInput::setValue(int value, QColor textColour) {
    m_textColour = std::move(textColour);
    applyStyle();
    if (value == m_value) {
        return;
    }
    m_value = value;
    // A value from elsewhere (the slider, a sync) waits while the user is typing a new one.
    if (!m_edited) {
        setText(QString::number(value));
    }
}

// The "%" is painted over the finished field and is never part of text(), so finishEdit parses
// digits alone. The 10 pixel inset matches the right padding in applyStyle; change the two
// together.
void MobileProgrammeProgressInput::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_textColour);
    painter.drawText(rect().adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%"));
}

void MobileProgrammeProgressInput::applyStyle() {
    setStyleSheet(QStringLiteral("QLineEdit { background:#FFFFFF; color:%1; border:none; border-radius:12px;"
                                 " padding:8px 10px; min-height:0; }")
                      .arg(m_textColour.name()));
    // The style sheet colours the digits only. The "%" takes m_textColour inside paintEvent, so a
    // repaint is asked for here.
    update();
}

// The caption must stay the first item of the vertical layout and the value must keep its object
// name: MobileProgrammePositionSummary finds both labels that way to restyle them.
MobileProgressBadge::MobileProgressBadge(const QString& label, const QString& value, QColor colour,
                                         QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    column->addWidget(programmeText(label, QStringLiteral("color:#B8C0D4;font-size:11px;"), this));
    m_value = programmeText(value, {}, this, QStringLiteral("mobile-progress-badge-value"));
    m_value->setWordWrap(false);
    column->addWidget(m_value);
    setValue(value, colour);
}

// Replaces the value's whole style sheet, including its font size, so a caller that wants another
// size must set it again after each call.
void MobileProgressBadge::setValue(const QString& value, QColor colour) {
    m_value->setText(value);
    m_value->setStyleSheet(
        QStringLiteral("background:transparent;color:%1;font-size:18px;font-weight:800;").arg(colour.name()));
}

QString MobileProgressBadge::valueText() const {
    return m_value->text();
}

// Builds every control once, leaving empty those whose content depends on progress, photos or a
// date adjustment; the call of show at the end fills them. The planned badge, the name, the trade
// and the dates are set here and show leaves them as they are.
MobileProgrammeProgressRow::MobileProgrammeProgressRow(MobileProgrammeTask row, Callbacks callbacks,
                                                       QWidget* parent)
    : QFrame(parent)
    , m_row(std::move(row))
    , m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("mobile-programme-row"));
    // The card's fill and border come from paintEvent, not from a style sheet background.
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    if (m_row.isMilestone()) {
        nameLine->addWidget(
            programmeText(QStringLiteral("\u2691"),
                          QStringLiteral("color:%1;font-size:18px;").arg(kProgrammeAmberFlag.name()), this,
                          QStringLiteral("mobile-programme-milestone")),
            0, Qt::AlignTop);
    }
    nameLine->addWidget(programmeText(m_row.name,
                                      QStringLiteral("color:#FFFFFF;font-size:17px;font-weight:800;"), this,
                                      QStringLiteral("mobile-programme-row-name")),
                        1);
    titles->addLayout(nameLine);
    titles->addWidget(programmeText(programmeTradeLine(m_row.trade),
                                    QStringLiteral("color:#B8C2DD;font-size:13px;"), this,
                                    QStringLiteral("mobile-programme-row-trade")));
    header->addLayout(titles, 1);
    m_status = programmeText({}, {}, this, QStringLiteral("mobile-programme-row-status"));
    m_status->setWordWrap(false);
    header->addWidget(m_status, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* badges = new QHBoxLayout;
    badges->setSpacing(14);
    auto* planned =
        new MobileProgressBadge(QStringLiteral("Planned"),
                                QString::number(m_row.planned) + QStringLiteral("%"), kProgrammeCyan, this);
    planned->setObjectName(QStringLiteral("mobile-programme-row-planned"));
    badges->addWidget(planned, 1);
    auto* divider = new QFrame(this);
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.12);"));
    badges->addWidget(divider);
    m_actual = new MobileProgressBadge(QStringLiteral("Actual"), {}, Qt::white, this);
    m_actual->setObjectName(QStringLiteral("mobile-programme-row-actual"));
    badges->addWidget(m_actual, 1);
    column->addLayout(badges);

    auto* dateLine = new QHBoxLayout;
    dateLine->setSpacing(8);
    dateLine->addWidget(
        programmeText(QStringLiteral("\U0001F4C5"), QStringLiteral("color:#B8C2DD;font-size:13px;"), this), 0,
        Qt::AlignTop);
    m_dates = programmeText(programmeDateRange(m_row), QStringLiteral("color:#D6DCEA;font-size:13px;"), this,
                            QStringLiteral("mobile-programme-row-dates"));
    dateLine->addWidget(m_dates, 1);
    column->addLayout(dateLine);

    auto* entry = new QHBoxLayout;
    entry->setSpacing(10);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("mobile-programme-progress-slider"));
    // Positions 0 to 20 stand for 0 to 100 percent in steps of five, so the slider cannot give a
    // value between two steps.
    m_slider->setRange(0, 20);
    m_slider->setPageStep(1);
    // Position 9 is reported as 45.0. The callback runs for each step passed during a drag, not
    // just when the thumb is let go. show blocks this signal while it places the thumb.
    connect(m_slider, &QSlider::valueChanged, this, [this](int step) {
        if (m_callbacks.progressChanged) {
            m_callbacks.progressChanged(step * 5.0);
        }
    });
    entry->addWidget(m_slider, 1);
    m_sliderLabel = programmeText({}, {}, this, QStringLiteral("mobile-programme-progress-label"));
    m_sliderLabel->setWordWrap(false);
    m_sliderLabel->setMinimumWidth(
        QFontMetrics(m_sliderLabel->font()).horizontalAdvance(QStringLiteral("100%")) + 8);
    entry->addWidget(m_sliderLabel);
    m_input = new MobileProgrammeProgressInput(
        0,
        [this](int typed) {
            // The field passes on the raw number, so it is snapped here with the same function the
            // field used for its own text; what is reported and what the field shows then agree.
            if (m_callbacks.progressChanged) {
                m_callbacks.progressChanged(double(snapProgressToFive(typed)));
            }
        },
        Qt::black, this);
    entry->addWidget(m_input);
    column->addLayout(entry);

    m_note = new QFrame(this);
    m_note->setObjectName(QStringLiteral("mobile-programme-row-note"));
    // The selector names this one frame. QLabel is itself a QFrame, so a plain QFrame rule would
    // put the border and fill on the two lines of text as well.
    m_note->setStyleSheet(
        QStringLiteral("QFrame#mobile-programme-row-note { background:#172033; border-radius:12px;"
                       " border:1px solid %1; }")
            .arg(programmeCss(programmeWithAlpha(kProgrammeAmberFlag, 0.35))));
    auto* noteLines = new QVBoxLayout(m_note);
    noteLines->setContentsMargins(12, 10, 12, 10);
    noteLines->setSpacing(4);
    m_noteSummary =
        programmeText({}, QStringLiteral("color:#FACC15;font-size:13px;font-weight:800;border:none;"), m_note,
                      QStringLiteral("mobile-programme-row-moved"));
    m_noteDetail = programmeText({}, QStringLiteral("color:#D6DCEA;font-size:12px;border:none;"), m_note,
                                 QStringLiteral("mobile-programme-row-moved-detail"));
    noteLines->addWidget(m_noteSummary);
    noteLines->addWidget(m_noteDetail);
    m_note->hide();
    column->addWidget(m_note);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // One set of options serves both buttons; only the colour is changed before the second is
    // built.
    MobilePrimaryButton::Options compact;
    compact.compact = true;
    compact.tinted = true;
    compact.colour = QColor(0x4A, 0xDE, 0x80);
    auto* adjust = new MobilePrimaryButton(
        QStringLiteral("Adjust Dates"), QStringLiteral("\U0001F4C6"),
        [this] {
            if (m_callbacks.adjustDates) {
                m_callbacks.adjustDates();
            }
        },
        compact, this);
    adjust->setObjectName(QStringLiteral("mobile-programme-adjust-dates"));
    buttons->addWidget(adjust, 1);
    compact.colour = QColor(0x20, 0xC7, 0xF4);
    m_photos = new MobilePrimaryButton(
        programmePhotoButtonLabel(0), QStringLiteral("\U0001F4F7"),
        [this] {
            // Chosen at the moment of the click, because show changes m_photoCount after the
            // button is built: a count of 0 runs addPhoto, any other count reviewPhotos. show sets
            // the label and glyph from the same count, so they match what a click does.
            const auto& action = m_photoCount == 0 ? m_callbacks.addPhoto : m_callbacks.reviewPhotos;
            if (action) {
                action();
            }
        },
        compact, this);
    m_photos->setObjectName(QStringLiteral("mobile-programme-photos"));
    buttons->addWidget(m_photos, 1);
    column->addLayout(buttons);
    // Must come last, since show writes to the status, the badge, the slider, the field, the note
    // and the photo button. Until the owner calls it again the card shows the task's own progress,
    // no photos and no note.
    show(m_row.actual, 0, std::nullopt);
}

// Brings everything that can change on the card up to date in one go. The band and the status word
// are judged on the exact progress, while the figures on screen use the rounded one, so 47.5 reads
// "48%" but is compared with the plan as 47.5.
void MobileProgrammeProgressRow::show(double progress, int photoCount,
                                      const std::optional<MobileProgrammeDateAdjustment>& adjustment) {
    const auto band = programme::programmeProgressBandFor(m_row.planned, progress);
    m_band = programmeBandColour(band);
    const int rounded = int(std::lround(progress));
    m_status->setText(programmeProgressStatusWord(m_row.planned, progress));
    m_status->setStyleSheet(QStringLiteral("color:%2;font-size:12px;font-weight:800;background:%1;"
                                           " border-radius:11px;padding:4px 10px;")
                                .arg(m_band.name(), mobileTextOn(m_band).name()));
    m_actual->setValue(QString::number(rounded) + QStringLiteral("%"), bandTextColour(m_band));
    {
        // Placing the thumb must not look like an edit. For a progress of 47 the thumb goes to 47
        // / 5 = 9, and without the blocker the slider would report 45 through progressChanged.
        const QSignalBlocker quiet(m_slider);
        // The clamp affects the thumb alone: a progress of 130 puts it at 20, the far end, while
        // the label and the badge still read "130%".
        m_slider->setValue(std::clamp(rounded, 0, 100) / 5);
    }
    m_slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height:6px; border-radius:3px;"
                       " background: rgba(255,255,255,0.10); }"
                       "QSlider::sub-page:horizontal { border-radius:3px; background:%1; }"
                       "QSlider::handle:horizontal { background:%1; width:20px; margin:-7px 0;"
                       " border-radius:10px; }")
            .arg(m_band.name()));
    m_sliderLabel->setText(QString::number(rounded) + QStringLiteral("%"));
    m_sliderLabel->setStyleSheet(
        QStringLiteral("background:transparent;color:%1;font-size:13px;font-weight:800;").arg(bandTextColour(m_band).name()));
    // The field is white, so it takes the band's dark colour, where the label and badge on the
    // dark card take bandTextColour. If the user is in the middle of typing, the field keeps the
    // typed text.
    m_input->setValue(rounded, programmeBandDarkColour(band));
    m_photoCount = photoCount;
    m_photos->setText(programmePhotoButtonLabel(photoCount));
    m_photos->setGlyph(photoCount == 0 ? QStringLiteral("\U0001F4F7") : QStringLiteral("\U0001F5BC"));
    m_note->setVisible(adjustment.has_value());
    if (adjustment) {
        m_noteSummary->setText(programmeDateMovementSummary(*adjustment));
        // All four texts go into a single arg call, which fills the places in one pass. With
        // chained calls, a "%1" inside the responsibility or the reason could be taken for a place
        // to fill.
        m_noteDetail->setText(QStringLiteral("Dates adjusted to %1 - %2\n%3: %4")
                                  .arg(programmeShortDay(adjustment->newStart),
                                       programmeShortDay(adjustment->newEnd), adjustment->responsibility,
                                       adjustment->reason));
    }
    // The card's own tint and border use m_band, which no child widget repaints.
    update();
}

void MobileProgrammeProgressRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the one pixel border falls whole inside the widget and is
    // not cut off or blurred at its edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient blend(box.topLeft(), box.bottomRight());
    // The band shows as a faint 8 percent tint at the top left and fades to the plain base at the
    // bottom right.
    blend.setColorAt(0, programmeBlend(m_band, 0.08, kProgrammeCardBase));
    blend.setColorAt(1, kProgrammeCardBase);
    painter.setBrush(blend);
    painter.setPen(QPen(programmeWithAlpha(m_band, 0.38), 1));
    painter.drawRoundedRect(box, 18, 18);
}

// m_turn is how far the chevron has turned, 0 folded and 1 unfolded. It starts at its end
// position, so a section that is built open does not animate on first showing.
MobileProgrammeSummaryToggle::MobileProgrammeSummaryToggle(const QString& title, int rowCount,
                                                           int completeCount, bool expanded,
                                                           std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_line(programmeSectionCompleteLine(completeCount, rowCount))
    , m_expanded(expanded)
    , m_turn(expanded ? 1 : 0) {
    setObjectName(QStringLiteral("mobile-programme-section"));
    setCursor(Qt::PointingHandCursor);
    setText(m_title);
    setAccessibleName(m_title + QStringLiteral(", ") + m_line);
    setCheckable(false);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(180);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_turn = value.toReal();
        update();
    });
    // A click only runs the callback. m_expanded and the chevron stay as they are until the owner
    // answers with setExpanded.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Starts from the chevron's present position and not from a fixed end, so a second tap during the
// animation turns it back from, say, 0.4 without a jump. Stopping first keeps the running
// animation from going on towards its old end.
void MobileProgrammeSummaryToggle::setExpanded(bool expanded) {
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    m_animation->stop();
    m_animation->setStartValue(m_turn);
    m_animation->setEndValue(expanded ? 1.0 : 0.0);
    m_animation->start();
}

void MobileProgrammeSummaryToggle::setCounts(int rowCount, int completeCount) {
    m_line = programmeSectionCompleteLine(completeCount, rowCount);
    // The accessible name contains the count line, so it has to be rebuilt with it or screen
    // readers would go on announcing the old counts.
    setAccessibleName(m_title + QStringLiteral(", ") + m_line);
    update();
}

QSize MobileProgrammeSummaryToggle::sizeHint() const {
    // Together with the fixed vertical policy, this height of 72 is what a layout gives the
    // heading, whether its title takes one line or two.
    return {320, 72};
}

void MobileProgrammeSummaryToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(QColor(0x15, 0x1D, 0x36));
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.drawRoundedRect(box, 16, 16);
    const QRectF tile(12, (height() - 40) / 2.0, 40, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(programmeWithAlpha(QColor(0x9A, 0x8C, 0xFF), 0.18));
    painter.drawRoundedRect(tile, 12, 12);
    QFont iconFont = font();
    iconFont.setPixelSize(18);
    painter.setFont(iconFont);
    painter.setPen(QColor(0x9A, 0x8C, 0xFF));
    painter.drawText(tile, Qt::AlignCenter, QStringLiteral("\u2637"));

    const qreal textLeft = tile.right() + 12;
    // Keeps 44 pixels free for the chevron, which is centred 24 from the right edge. At a width of
    // 320 the text runs from 64 to 276, so wrapWidth is 212, and the chevron spans 290 to 302.
    const qreal textRight = width() - 44;
    QFont titleFont = font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    // At most two lines; the second ends in an ellipsis when the title is longer.
    const int wrapWidth = int(textRight - textLeft);
    QString first = m_title;
    QString second;
    if (titleMetrics.horizontalAdvance(m_title) > wrapWidth) {
        int cut = m_title.size();
        // Shortens the title one character at a time until it fits, then steps back to the last
        // space. If "Ground floor dra" is what fits of "Ground floor drainage", the lines become
        // "Ground floor" and "drainage". A single long word has no space to go back to and is cut
        // where it stops fitting.
        while (cut > 0 && titleMetrics.horizontalAdvance(m_title.left(cut)) > wrapWidth) {
            --cut;
        }
        const int space = m_title.left(cut).lastIndexOf(QLatin1Char(' '));
        // A space at position 0 is passed over, as cutting there would leave the first line empty.
        if (space > 0) {
            cut = space;
        }
        first = m_title.left(cut);
        second = titleMetrics.elidedText(m_title.mid(cut).trimmed(), Qt::ElideRight, wrapWidth);
    }
    QFont lineFont = font();
    lineFont.setPixelSize(12);
    const int lineHeight = QFontMetrics(lineFont).height();
    const int lines = second.isEmpty() ? 1 : 2;
    // The 2 is the gap above the count line, drawn at y + 2 below. Both must change together to
    // keep the block centred.
    const qreal blockHeight = lines * titleMetrics.height() + 2 + lineHeight;
    qreal y = (height() - blockHeight) / 2.0;
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(textLeft, y, wrapWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     first);
    y += titleMetrics.height();
    if (!second.isEmpty()) {
        painter.drawText(QRectF(textLeft, y, wrapWidth, titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, second);
        y += titleMetrics.height();
    }
    painter.setFont(lineFont);
    painter.setPen(QColor(0xB8, 0xC0, 0xD4));
    painter.drawText(QRectF(textLeft, y + 2, wrapWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_line);

    painter.save();
    painter.translate(width() - 24, height() / 2.0);
    // The chevron is drawn around the origin, so it turns about its own middle: pointing down at
    // 0, up at 1.
    painter.rotate(180.0 * m_turn);
    QPainterPath chevron;
    chevron.moveTo(-6, -3);
    chevron.lineTo(0, 3);
    chevron.lineTo(6, -3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xD6, 0xDC, 0xEA), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
    painter.restore();
}

MobileProgrammePositionSummary::MobileProgrammePositionSummary(double plannedTotal, double actualTotal,
                                                               QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("mobile-programme-position"));
    setFixedHeight(54);
    setStyleSheet(QStringLiteral("QFrame#mobile-programme-position { background:#151D36; border-radius:14px;"
                                 " border:1px solid rgba(255,255,255,0.10); }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    // Leans on how MobileProgressBadge builds itself: its layout is a QVBoxLayout and item 0 is
    // the caption label. The casts are unchecked, so a change to that order or layout type has to
    // be made here too.
    const auto column = [this, row](const QString& label, const QString& name) {
        auto* badge = new MobileProgressBadge(label, {}, Qt::white, this);
        badge->setObjectName(name);
        auto* layout = static_cast<QVBoxLayout*>(badge->layout());
        layout->setSpacing(1);
        static_cast<QLabel*>(layout->itemAt(0)->widget())
            ->setStyleSheet(
                QStringLiteral("background:transparent;color:#A8B2C8;font-size:10px;border:none;"));
        row->addWidget(badge, 1);
        return badge;
    };
    const auto divider = [this, row] {
        auto* line = new QFrame(this);
        line->setFixedWidth(1);
        line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.12); border:none;"));
        row->addWidget(line);
    };
    m_planned = column(QStringLiteral("Planned total"), QStringLiteral("mobile-programme-planned-total"));
    divider();
    m_actual = column(QStringLiteral("Actual total"), QStringLiteral("mobile-programme-actual-total"));
    divider();
    m_variance = column(QStringLiteral("Variance"), QStringLiteral("mobile-programme-variance"));
    // Needs the three badges above to exist; it gives them their first texts and colours.
    setTotals(plannedTotal, actualTotal);
}

// The planned figure keeps its fixed cyan, while the actual total and the variance share the
// colour of the band that the two totals fall in.
void MobileProgrammePositionSummary::setTotals(double plannedTotal, double actualTotal) {
    const QColor band = programmeBandColour(programme::programmeProgressBandFor(plannedTotal, actualTotal));
    const auto valueStyle = [](QLabel* value, const QColor& colour) {
        value->setStyleSheet(
            QStringLiteral("background:transparent;color:%1;font-size:15px;font-weight:900;border:none;")
                .arg(colour.name()));
    };
    m_planned->setValue(percentage(plannedTotal), QColor(0x20, 0xC7, 0xF4));
    m_actual->setValue(percentage(actualTotal), bandTextColour(band));
    m_variance->setValue(programmeVarianceText(plannedTotal, actualTotal), bandTextColour(band));
    // Has to follow the setValue calls, each of which puts back the badge's own 18 pixel style;
    // this loop brings the figures down to 15 pixels to suit the low strip.
    for (MobileProgressBadge* badge : {m_planned, m_actual, m_variance}) {
        valueStyle(badge->findChild<QLabel*>(QStringLiteral("mobile-progress-badge-value")),
                   badge == m_planned ? QColor(0x20, 0xC7, 0xF4) : bandTextColour(band));
    }
}

namespace {

class MobileProgrammeAreaButton : public QAbstractButton {
public:
    MobileProgrammeAreaButton(QString label, QString icon, QColor colour, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(std::move(icon))
        , m_colour(std::move(colour)) {
        setText(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(54);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(label);
    }
    QSize sizeHint() const override { return {110, 62}; }

protected:
    // Keeps a click from toggling the button. The checked state is set by
    // MobileProgrammeAreaButtons::setSelected, so tapping the selected area again does not switch
    // it off.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        const qreal pen = selected ? 1.5 : 1.0;
        // The inset is half the pen's width, 0.75 when selected and 0.5 otherwise, so the thicker
        // border also stays inside the widget.
        const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter.setBrush(programmeBlend(m_colour, selected ? 0.22 : 0.08, kProgrammeCardBase));
        painter.setPen(QPen(programmeWithAlpha(m_colour, selected ? 0.75 : 0.28), pen));
        painter.drawRoundedRect(box, 14, 14);
        const QColor ink = selected ? QColor(Qt::white) : m_colour;
        QFont iconFont = font();
        iconFont.setPixelSize(18);
        QFont labelFont = font();
        labelFont.setPixelSize(12);
        labelFont.setBold(true);
        const int iconHeight = QFontMetrics(iconFont).height();
        const int labelHeight = QFontMetrics(labelFont).height();
        // Centres the icon, a 2 pixel gap and the label as one block; the label is then drawn at
        // the same offset of iconHeight + 2.
        const qreal top = (height() - iconHeight - 2 - labelHeight) / 2.0;
        painter.setFont(iconFont);
        painter.setPen(selected ? QColor(Qt::white) : m_colour);
        painter.drawText(QRectF(0, top, width(), iconHeight), Qt::AlignCenter, m_icon);
        painter.setFont(labelFont);
        painter.setPen(ink);
        painter.drawText(QRectF(4, top + iconHeight + 2, width() - 8, labelHeight), Qt::AlignCenter,
                         QFontMetrics(labelFont).elidedText(text(), Qt::ElideRight, width() - 8));
    }

private:
    QString m_icon;
    QColor m_colour;
};

} // namespace

MobileProgrammeAreaButtons::MobileProgrammeAreaButtons(bool labourSelected, bool procurementSelected,
                                                       std::function<void()> onProcurement,
                                                       std::function<void(bool)> onArea, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-programme-areas"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(9);
    struct Area {
        QString label;
        QString icon;
        QColor colour;
        QString key;
    };
    // The order matters: the click handler and setSelected both know the areas by position, 0 for
    // programme, 1 for labour and 2 for procurement.
    const QList<Area> areas{
        {QStringLiteral("Programme"), QStringLiteral("\u2197"), QColor(0x4A, 0xDE, 0x80),
         QStringLiteral("programme-area")},
        {QStringLiteral("Labour & Team"), QStringLiteral("\U0001F465"), QColor(0x9A, 0x8C, 0xFF),
         QStringLiteral("labour-area")},
        {QStringLiteral("Procurement"), QStringLiteral("\U0001F4E6"), QColor(0x2D, 0xD4, 0xBF),
         QStringLiteral("procurement-area")},
    };
    for (int index = 0; index < areas.size(); ++index) {
        auto* button =
            new MobileProgrammeAreaButton(areas[index].label, areas[index].icon, areas[index].colour, this);
        button->setObjectName(areas[index].key);
        connect(button, &QAbstractButton::clicked, this, [index, onProcurement, onArea] {
            if (index == 2) {
                if (onProcurement) {
                    onProcurement();
                }
            } else if (onArea) {
                // One callback serves the first two buttons: false asks for the programme area,
                // true for labour. The highlight does not move on the click itself; it waits for
                // setSelected.
                onArea(index == 1);
            }
        });
        row->addWidget(button, 1);
        m_buttons.append(button);
    }
    setSelected(labourSelected, procurementSelected);
}

void MobileProgrammeAreaButtons::setSelected(bool labourSelected, bool procurementSelected) {
    // Exactly one entry is true for any pair of flags, because procurement outranks labour: with
    // both set, only the third button is checked, and with neither, the first.
    const QList<bool> selected{!labourSelected && !procurementSelected,
                               labourSelected && !procurementSelected, procurementSelected};
    for (int index = 0; index < m_buttons.size(); ++index) {
        m_buttons[index]->setChecked(selected[index]);
        m_buttons[index]->update();
    }
}

} // namespace corvane::mobile
