// Known clients: the suggestions under the client name and the details they fill in.
#include "project_form_fixture.h"

#include "features/projects/presentation/known_client_suggestions.h"

#include <QListWidget>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

using Field = ProjectFormField;

// Stores two projects before any sheet is opened, and the known clients come from them. Acme has
// all its details, while Bolt Build has only a contact, which lets a test see fields being emptied
// as well as filled.
struct ClientsCompany : FormCompany {
    ClientsCompany() {
        fixture.createProject(workspaceId, QStringLiteral("Older"),
                              Json{{"client_name", "Acme Homes Ltd."},
                                   {"client_contact_name", "Jo Bloggs"},
                                   {"client_phone", "0161 555 0100"},
                                   {"client_email", "jo@acme.test"},
                                   {"client_address", "1 High Street"}});
        fixture.createProject(workspaceId, QStringLiteral("Other"),
                              Json{{"client_name", "Bolt Build"}, {"client_contact_name", "Sam"}});
    }
    // Reads the label from the open sheet, so a sheet must have been opened first.
    QString hint() const { return sheet->findChild<QLabel*>(QStringLiteral("knownClientHint"))->text(); }
    // The known clients may arrive after the sheet has settled. Typing before they are there would
    // find nothing to match, so tests call this right after opening.
    void waitForKnownClients() const {
        ASSERT_TRUE(waitFor([&] { return sheet->controller().knownClients().size() >= 2; }));
    }
};

TEST(ProjectFormClients, aNameTypedLikeAKnownClientFillsItsDetailsOnceInCreateMode) {
    ClientsCompany company;
    company.openSettled({});
    company.waitForKnownClients();
    EXPECT_EQ(company.hint(),
              QStringLiteral("Start typing or select a previous client to reuse its saved details."));
    // This address is typed first to show that a match overwrites what the user had already
    // entered.
    QTest::keyClicks(company.box(Field::ClientAddress), QStringLiteral("Typed before"));
    QLineEdit* name = company.box(Field::ClientName);
    name->setFocus();
    // The match ignores case and the missing full stop, and the field then takes the stored
    // spelling.
    QTest::keyClicks(name, QStringLiteral("ACME homes ltd"));
    EXPECT_EQ(name->text(), QStringLiteral("Acme Homes Ltd."));
    EXPECT_EQ(company.box(Field::ClientContactName)->text(), QStringLiteral("Jo Bloggs"));
    EXPECT_EQ(company.box(Field::ClientPhone)->text(), QStringLiteral("0161 555 0100"));
    EXPECT_EQ(company.box(Field::ClientEmail)->text(), QStringLiteral("jo@acme.test"));
    EXPECT_EQ(company.box(Field::ClientAddress)->text(), QStringLiteral("1 High Street"));
    EXPECT_EQ(company.hint(),
              QStringLiteral("Saved client details added. You can amend any field for this project."));

    // An amended phone stays while the name is typed on, and comes back when the name matches again.
    retype(company.box(Field::ClientPhone), QStringLiteral("07000"));
    // Focus had moved to the phone field. Placing the cursor at the end without a selection makes
    // the next keys add to the name instead of replacing it.
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral(" North"));
    EXPECT_EQ(company.hint(),
              QStringLiteral("Start typing or select a previous client to reuse its saved details."));
    EXPECT_EQ(company.box(Field::ClientPhone)->text(), QStringLiteral("07000"));
    // Leaving the match and coming back to it counts as a new match, so the amended 07000 is
    // replaced by the saved number.
    retype(name, QStringLiteral("acme homes ltd"));
    EXPECT_EQ(company.box(Field::ClientPhone)->text(), QStringLiteral("0161 555 0100"));

    // A client without an address empties the field.
    retype(name, QStringLiteral("bolt build"));
    EXPECT_EQ(company.box(Field::ClientContactName)->text(), QStringLiteral("Sam"));
    EXPECT_EQ(company.box(Field::ClientAddress)->text(), QString());
    EXPECT_EQ(company.box(Field::ClientPhone)->text(), QString());
}

TEST(ProjectFormClients, inEditModeOnlyChoosingFromTheListFills) {
    ClientsCompany company;
    // The project has a client but no contact name, so an empty contact field further down proves
    // that typing filled nothing in.
    const Project edited = company.project(QStringLiteral("Edited"), Json{{"client_name", "Cedar Estates"}});
    ProjectFormSheet& sheet = company.openSettled({.project = edited});
    company.waitForKnownClients();
    // The edited project's own client is not offered.
    for (const ProjectClientProfile& known : sheet.controller().knownClients()) {
        // Two other clients have arrived by now, so the loop has something to check.
        EXPECT_NE(known.clientName, QStringLiteral("Cedar Estates"));
    }
    QLineEdit* name = company.box(Field::ClientName);
    // The same kind of name that fills the details in create mode only opens the suggestions here,
    // which protects the details of an existing project from being replaced while its client name
    // is edited.
    retype(name, QStringLiteral("Acme Homes Ltd"));
    EXPECT_EQ(company.box(Field::ClientContactName)->text(), QString());

    KnownClientSuggestions* suggestions = sheet.suggestions();
    ASSERT_TRUE(waitFor([&] { return suggestions->isVisible(); }));
    ASSERT_EQ(suggestions->list()->count(), 1);
    // The width is the sheet's less 64, held between 280 and 720: a sheet 600 wide gives 536, and
    // one 1000 wide gives 720 instead of 936.
    EXPECT_EQ(suggestions->width(), std::clamp(sheet.width() - 64, 280, 720));
    EXPECT_EQ(suggestions->height(), 72 + 2);
    QWidget* entry = suggestions->list()->itemWidget(suggestions->list()->item(0));
    EXPECT_EQ(entry->findChild<QLabel*>(QStringLiteral("knownClientName"))->text(),
              QStringLiteral("Acme Homes Ltd."));
    // The tooltip carries all four details in the order contact, address, email, phone.
    EXPECT_EQ(entry->findChild<QLabel*>(QStringLiteral("knownClientDetails"))->toolTip(),
              QStringLiteral("Jo Bloggs \u00b7 1 High Street \u00b7 jo@acme.test \u00b7 0161 555 0100"));
    // Return goes to the name field, not to the list, and takes the only suggestion without an
    // arrow key being pressed first.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(company.box(Field::ClientContactName)->text(), QStringLiteral("Jo Bloggs"));
    EXPECT_EQ(name->text(), QStringLiteral("Acme Homes Ltd."));
    // The cursor stands after the stored name, so further typing continues it.
    EXPECT_EQ(name->cursorPosition(), name->text().size());

    // The arrow offers every known client; a click chooses one.
    retype(name, QStringLiteral("zzz"));
    // "zzz" matches no client, so two entries after the arrow is triggered show that it ignores
    // the typed text.
    auto* arrow = name->findChild<QAction*>(QStringLiteral("clientSuggestionsArrow"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->toolTip(), QStringLiteral("Choose from previous clients"));
    arrow->trigger();
    // The count is awaited together with visibility, so the click below can't land on a list that
    // is not yet filled.
    ASSERT_TRUE(waitFor([&] { return suggestions->isVisible() && suggestions->list()->count() == 2; }));
    QListWidget* list = suggestions->list();
    // visualItemRect gives coordinates within the viewport, so the click must be sent there and
    // not to the list itself. Item 1 is the second entry, Bolt Build.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(name->text(), QStringLiteral("Bolt Build"));
    EXPECT_EQ(company.box(Field::ClientContactName)->text(), QStringLiteral("Sam"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
