/*
 * Asks for the name of a new resource column in a small modal dialog. Typing passes through
 * capitalisedWords, while the button and Enter share tryAccept, which refuses a blank name. ask()
 * owns the dialog's life: it opens it, waits for the first of "finished" or "destroyed", and
 * schedules its deletion if it still exists.
 */
#include "features/master_programme/presentation/add_resource_column_dialog.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::master_programme {

QString capitalisedWords(const QString& text) {
    QString result = text;
    // Starts true so that the first word is raised too. Only white space begins a new word:
    // "site-team office" becomes "Site-team Office". Each character is replaced by exactly one, so
    // the text keeps its length.
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else {
            if (wordStart) {
                c = c.toUpper();
            }
            wordStart = false;
        }
    }
    return result;
}

AddResourceColumnDialog::AddResourceColumnDialog(QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(this)), m_add(new QPushButton(QStringLiteral("Add column"), this)) {
    setObjectName(QStringLiteral("add-resource-column-dialog"));
    setWindowTitle(QStringLiteral("Add resource column"));
    // A white dialog whatever the page's theme: its texts take the light theme's colours, not the
    // dark window's.
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // setStyleSheet replaces the whole sheet, so the one in place after the theme was applied is
    // read back and extended. Doing this before the theme could lose the white background.
    setStyleSheet(styleSheet() + QStringLiteral("QDialog#add-resource-column-dialog { background: white; } QLabel { color: #0F172A; }"));
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Add resource column"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    layout->addWidget(title);
    auto* label = new QLabel(QStringLiteral("Column name"), this);
    label->setStyleSheet(QStringLiteral("font-weight: 600; color: #475569;"));
    layout->addWidget(label);
    m_name->setObjectName(QStringLiteral("resource-column-name"));
    m_name->setPlaceholderText(QStringLiteral("e.g. H&S team, Workshop or Electrical"));
    m_name->setMinimumHeight(38);
    m_name->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #CBD5E1; border-radius: 8px; padding: 0 10px; "
                                         "background: #F8FAFC; color: #0F172A; }"));
    layout->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("add-resource-column-cancel"));
    // Push buttons in a QDialog are auto-default, so Enter would also click one of them. Both are
    // switched off, which leaves Enter to the field's returnPressed alone.
    cancel->setAutoDefault(false);
    cancel->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 8px 16px; color: #475569; font-weight: 600; background: transparent; }"));
    m_add->setObjectName(QStringLiteral("add-resource-column-confirm"));
    m_add->setAutoDefault(false);
    m_add->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 10px; "
                                        "padding: 8px 18px; font-weight: 600; }"));
    buttons->addWidget(cancel);
    buttons->addWidget(m_add);
    layout->addLayout(buttons);

    // textEdited reports only what the user types, not setText, so the correction below does not
    // call this handler again.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString capitalised = capitalisedWords(text);
        if (capitalised != text) {
            // setText moves the cursor to the end. The corrected text is as long as the typed one,
            // so the old position still fits, and editing in the middle of a word goes on where it
            // was.
            const int cursor = m_name->cursorPosition();
            m_name->setText(capitalised);
            m_name->setCursorPosition(cursor);
        }
    });
    connect(m_name, &QLineEdit::returnPressed, this, &AddResourceColumnDialog::tryAccept);
    connect(m_add, &QPushButton::clicked, this, &AddResourceColumnDialog::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_name->setFocus();
}

QString AddResourceColumnDialog::chosenName() const {
    return m_name->text().trimmed();
}

void AddResourceColumnDialog::tryAccept() {
    // With a blank name nothing happens and the dialog stays open.
    if (!chosenName().isEmpty()) {
        accept();
    }
}

QCoro::Task<std::optional<QString>> AddResourceColumnDialog::ask(QWidget* context) {
    QPointer<AddResourceColumnDialog> dialog = new AddResourceColumnDialog(context);
    Completion<std::optional<QString>> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, dialog](int result) {
        // The name is read here, while the dialog is alive, so the waiting coroutine need not
        // touch the field afterwards. Accepting gives the name; any other result gives none.
        answered.setValue(result == QDialog::Accepted && dialog ? std::optional<QString>(dialog->chosenName()) : std::nullopt);
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers the dialog going away without being answered, for instance together with its parent;
    // otherwise the caller would wait for good. The flag is set before the answer, since answering
    // may resume the coroutine at once.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(std::nullopt);
    });
    dialog->setModal(true);
    dialog->open();
    dialog->nameField()->setFocus();
    const std::optional<QString> name = co_await answered;
    if (!*gone && dialog) {
        // deleteLater rather than delete: this may be running inside the dialog's own finished
        // signal, and the object must outlive that call.
        dialog->deleteLater();
    }
    co_return name;
}

} // namespace corvane::master_programme
