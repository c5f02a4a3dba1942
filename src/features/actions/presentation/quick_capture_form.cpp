/*
 * Builds one row of fields and buttons for starting a record and passes each user change to a
 * callback supplied in the inputs. The constructor does all the work: it picks the wording from
 * section and category, fills the widgets, connects them and lays them out in a grid. Labels,
 * hint, button text and the hidden diary fields are settled there, so a new category or due date
 * shows only in a newly built form. The callbacks are copied into the connections, so the inputs
 * need not outlive the constructor, and an unset callback is skipped.
 */
#include "features/actions/presentation/quick_capture_form.h"

#include "features/actions/domain/daily_diary_record.h"
#include "features/actions/presentation/category_icon.h"
#include "features/actions/presentation/quick_capture_wording.h"
#include "features/actions/presentation/record_glyphs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane::actions {

namespace {

// Works from the label's own font, so it follows the application font: a 10 point default gives a
// bold 9 point label.
QLabel* quickCaptureFieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    return label;
}

// The search for the current value is exact, case included: with Green, Amber and Red on offer,
// "amber" is not found and becomes a fourth entry.
QComboBox* quickCaptureChoice(const QString& objectName, const QStringList& options, const QString& current, QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(objectName);
    choice->addItems(options);
    // A value outside the offered list is still shown, so the form never claims another one.
    if (choice->findText(current) < 0) {
        choice->addItem(current);
    }
    // This box is not editable, so a text missing from the list would be ignored and the first
    // option would stay selected; that is why the value is appended beforehand.
    choice->setCurrentText(current);
    return choice;
}

} // namespace

QuickCaptureForm::QuickCaptureForm(const QString& sectionLabel, const QuickCaptureInputs& inputs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("quickCaptureForm"));
    const QuickCaptureWording wording = quickCaptureWording(sectionLabel, inputs.category);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    m_titleLabel = quickCaptureFieldLabel(wording.fieldLabel, this);
    m_titleLabel->setObjectName(QStringLiteral("quickCaptureTitleLabel"));
    m_title = new QLineEdit(inputs.title, this);
    m_title->setObjectName(QStringLiteral("quickCaptureTitle"));
    m_title->setPlaceholderText(wording.hint);
    // Narrow enough for the whole row to fit a 960 px window beside the portal's padding; the
    // title takes the room a wider window gives.
    m_title->setMinimumWidth(160);
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // does not call back into the page.
    connect(m_title, &QLineEdit::textEdited, this, [callback = inputs.onTitleEdited](const QString& text) {
        if (callback) {
            callback(text);
        }
    });
    m_owner = new QLineEdit(inputs.owner, this);
    m_owner->setObjectName(QStringLiteral("quickCaptureOwner"));
    m_owner->setMinimumWidth(120);
    connect(m_owner, &QLineEdit::textEdited, this, [callback = inputs.onOwnerEdited](const QString& text) {
        if (callback) {
            callback(text);
        }
    });

    m_type = quickCaptureChoice(QStringLiteral("quickCaptureType"), quickCaptureTypes(), inputs.category, this);
    // activated reports a choice made by the user, even of the entry already selected, and stays
    // silent when code sets the selection. The text is read back by index, so a value appended
    // outside the offered types is reported like the others.
    connect(m_type, &QComboBox::activated, this, [this, callback = inputs.onCategoryChosen](int index) {
        if (callback) {
            callback(m_type->itemText(index));
        }
    });
    m_rag = quickCaptureChoice(QStringLiteral("quickCaptureRag"), quickCaptureRags(), inputs.rag, this);
    connect(m_rag, &QComboBox::activated, this, [this, callback = inputs.onRagChosen](int index) {
        if (callback) {
            callback(m_rag->itemText(index));
        }
    });

    // The button only shows the date. Choosing another one is left to onPickDue, and the text
    // stays as built here.
    m_due = new QPushButton(quickDueLabel(inputs.category, inputs.dueDate), this);
    m_due->setObjectName(QStringLiteral("quickCaptureDue"));
    m_due->setIcon(recordGlyphIcon(QStringLiteral("calendar"), QColor(0xFF475569)));
    m_due->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(m_due, &QPushButton::clicked, this, [callback = inputs.onPickDue] {
        if (callback) {
            callback();
        }
    });

    m_add = new QPushButton(wording.buttonText, this);
    m_add->setObjectName(QStringLiteral("quickCaptureAdd"));
    // An empty iconCategory means neither the category nor the section had a wording row, and the
    // edit glyph stands in.
    m_add->setIcon(wording.iconCategory.isEmpty() ? recordGlyphIcon(QStringLiteral("edit"), Qt::white) : categoryIcon(wording.iconCategory));
    m_add->setProperty("buttonKind", QStringLiteral("filled"));
    connect(m_add, &QPushButton::clicked, this, [callback = inputs.onAdd] {
        if (callback) {
            callback();
        }
    });
    // Switching the button off during a save also stops Enter, because the handlers below add only
    // through this button.
    m_add->setEnabled(!inputs.saving);
    const bool diary = inputs.category == kDailyDiaryCategory;
    // Enter in either text field adds, as the button does.
    for (QLineEdit* field : {m_title, m_owner}) {
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (m_add->isEnabled()) {
                m_add->click();
            }
        });
    }

    // Row 0 holds the labels and row 1 the fields. The due and add buttons carry their own text,
    // so columns 4 and 5 have nothing in row 0.
    grid->addWidget(m_titleLabel, 0, 0);
    grid->addWidget(m_title, 1, 0);
    grid->addWidget(quickCaptureFieldLabel(QStringLiteral("Owner name"), this), 0, 1);
    grid->addWidget(m_owner, 1, 1);
    grid->addWidget(quickCaptureFieldLabel(QStringLiteral("Type"), this), 0, 2);
    grid->addWidget(m_type, 1, 2);
    auto* ragLabel = quickCaptureFieldLabel(QStringLiteral("RAG"), this);
    grid->addWidget(ragLabel, 0, 3);
    grid->addWidget(m_rag, 1, 3);
    grid->addWidget(m_due, 1, 4);
    // A diary entry has no rating or due date: the diary dialog asks for what it needs.
    ragLabel->setVisible(!diary);
    // Hidden and not left out, so ragChoice() and dueButton() still return widgets for a diary
    // entry.
    m_rag->setVisible(!diary);
    m_due->setVisible(!diary);
    grid->addWidget(m_add, 1, 5);
    // Title and owner share the stretch 3 to 2; the other columns have none, so a wider window
    // mainly widens these two.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
}

} // namespace corvane::actions
