/*
 * Shows one daily site diary as a white card with a reference badge, a heading with edit and
 * delete buttons, one row per diary prompt and, when there are photos, a counted photo strip.
 * Everything is built once in the card's constructor from the given item, so a changed record
 * needs a new card. The prompts decide which rows appear and in what order; the answers are looked
 * up by prompt key. The buttons hand the item to the callbacks they were given.
 */
#include "features/actions/presentation/daily_diary_desktop_card.h"

#include "core/theme/portal_theme.h"
#include "features/actions/domain/daily_diary_meta.h"
#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/reference_badge.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

// The same fixed width in each row keeps the answers aligned in one column.
constexpr int kDiaryAnswerLabelWidth = 230;

// The click handler owns copies of the action and the item, so it does not depend on the caller's
// record staying alive. An empty action makes the click do nothing.
QToolButton* diaryCardButton(const QString& objectName, const QString& tooltip, const QString& icon, const QColor& colour,
                             RecordCardAction action, const ProjectActionItem& item, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setIcon(recordGlyphIcon(icon, colour));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, parent, [action = std::move(action), item] {
        if (action) {
            action(item);
        }
    });
    return button;
}

QFrame* diaryDividerLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // name() writes the colour as #RRGGBB, a form the style sheet can read.
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(PortalTheme::divider(parent, true).name()));
    return line;
}

} // namespace

DailyDiaryAnswerRow::DailyDiaryAnswerRow(const QString& label, const std::optional<QString>& answer, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dailyDiaryAnswerRow"));
    // A missing answer and one of only spaces are treated alike: both count as not answered.
    const QString trimmed = answer.value_or(QString()).trimmed();
    m_answered = !trimmed.isEmpty();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("dailyDiaryAnswerLabel"));
    m_label->setFixedWidth(kDiaryAnswerLabelWidth);
    m_label->setWordWrap(true);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_label->setStyleSheet(QStringLiteral("color: #334155;"));
    // The placeholder becomes the label's real text, so m_answered is what tells it from an
    // answer.
    m_answer = new QLabel(m_answered ? trimmed : QStringLiteral("Nothing recorded"), this);
    m_answer->setObjectName(QStringLiteral("dailyDiaryAnswer"));
    // By default QLabel guesses the format, and an answer containing something like "<b>" could be
    // rendered as rich text. Plain text shows it as typed.
    m_answer->setTextFormat(Qt::PlainText);
    m_answer->setWordWrap(true);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setStyleSheet(m_answered ? QStringLiteral("color: #0F172A;") : QStringLiteral("color: #64748B;"));
    row->addWidget(m_label, 0, Qt::AlignTop);
    row->addWidget(m_answer, 1);
}

QString DailyDiaryAnswerRow::label() const {
    return m_label->text();
}

// Gives the text as shown: trimmed, or "Nothing recorded" for a prompt without an answer.
QString DailyDiaryAnswerRow::answer() const {
    return m_answer->text();
}

DailyDiaryDesktopCard::DailyDiaryDesktopCard(const ProjectActionItem& item, RecordCardAction onEdit, RecordCardAction onDelete,
                                             QWidget* parent)
    : QWidget(parent), m_item(item) {
    setObjectName(QStringLiteral("dailyDiaryDesktopCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    // Pinned to the top, so the badge stays level with the heading however tall the answers grow.
    row->addWidget(new ReferenceBadge(item, this), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Daily Site Diary"), this);
    heading->setObjectName(QStringLiteral("dailyDiaryHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Relative to the widget's own font, so the heading follows it: 10 pt becomes 11 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.1);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #0F172A;"));
    // The stretch gives the heading the spare width and pushes both buttons to the right edge.
    titleRow->addWidget(heading, 1);
    m_edit = diaryCardButton(QStringLiteral("dailyDiaryEdit"), QStringLiteral("Edit diary"), QStringLiteral("edit"), QColor(0xFF475569),
                             std::move(onEdit), item, this);
    m_delete = diaryCardButton(QStringLiteral("dailyDiaryDelete"), QStringLiteral("Delete diary"), QStringLiteral("delete"),
                               QColor(0xFFEF4444), std::move(onDelete), item, this);
    titleRow->addWidget(m_edit);
    titleRow->addWidget(m_delete);
    column->addLayout(titleRow);

    const DailyDiaryAnswers answers = dailyDiaryAnswers(item);
    const QList<DailyDiaryPrompt>& prompts = dailyDiaryPrompts();
    // Walks the prompts rather than the answers, so an unanswered prompt still gets its row, and
    // an answer whose key matches no prompt is not shown.
    for (int index = 0; index < prompts.size(); ++index) {
        const DailyDiaryPrompt& prompt = prompts[index];
        const auto found = answers.constFind(prompt.key);
        // A key that is not found is passed as no answer, which the row shows as its placeholder.
        auto* answerRow = new DailyDiaryAnswerRow(prompt.label, found == answers.cend() ? std::nullopt : std::optional<QString>(*found), this);
        m_rows.append(answerRow);
        column->addWidget(answerRow);
        // Lines go between rows and not after the last one: three prompts give two lines.
        if (index + 1 < prompts.size()) {
            column->addWidget(diaryDividerLine(this));
        }
    }
    // A diary without photos gets neither the heading nor the strip.
    if (!item.photoUrls.isEmpty()) {
        // The heading and the strip are given the same count, that of all photo entries.
        const int entries = int(item.photoUrls.size());
        m_photoHeading = new QLabel(QStringLiteral("Photo evidence \u00B7 ") + QString::number(entries), this);
        m_photoHeading->setObjectName(QStringLiteral("dailyDiaryPhotoHeading"));
        QFont bold = m_photoHeading->font();
        bold.setBold(true);
        m_photoHeading->setFont(bold);
        m_photoHeading->setStyleSheet(QStringLiteral("color: #334155;"));
        column->addSpacing(6);
        column->addWidget(m_photoHeading);
        m_photoStrip = new ActionPhotoStrip(item.photoUrls, entries, this);
        column->addWidget(m_photoStrip, 0, Qt::AlignLeft);
    }
    row->addLayout(column, 1);
}

// The white fill has to come first, or it would cover the 1 px divider along the top edge.
void DailyDiaryDesktopCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), 1), PortalTheme::divider(this, true));
}

} // namespace corvane::actions
