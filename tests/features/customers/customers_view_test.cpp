#include "core/clock.h"
#include "customers_fixture.h"
#include "features/customers/add_edit_customer.h"
#include "features/customers/customers_look.h"
#include "features/customers/customers_view.h"
#include "l10n/isolate.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

namespace velmora::test {
namespace customers_view_test {

using customers::CustomersView;
const QString kListPath = QString::fromLatin1(testbackend::CustomerRoutes::kListPath);
const QString kDeletePath = QString::fromLatin1(testbackend::CustomerRoutes::kDeletePath);

CustomerEntity customerFrom(const char* json) {
    return CustomerEntity::fromJson(Json::parse(json));
}

TEST(CustomerRows, NameSignInAndAddressShowOnlyWhatTheCustomerHas) {
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    const CustomerEntity person = customerFrom(R"({"id": 7, "firstName": "Salim", "lastName": "Al-Harthy",
        "verifiedPhoneNumber": "+96891234567", "emailAddress": "salim@example.om",
        "address": {"city": {"cityNameEn": "Muscat", "cityNameAr": "مسقط"}, "district": "Qurum",
                    "streetName": "", "fullAddress": "Villa 5"}})");
    EXPECT_EQ(customers::customerName(person), "Salim Al-Harthy");
    EXPECT_EQ(customers::customerSignIn(person), l10n::isolate("+96891234567", Qt::LeftToRight) + u'\n' +
                                                     l10n::isolate("salim@example.om", Qt::LeftToRight));
    EXPECT_EQ(customers::customerAddress(person), "Muscat - Qurum - Villa 5");
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    EXPECT_EQ(customers::customerAddress(person), "مسقط - Qurum - Villa 5");
    SessionFacts::setCurrentLocale(QStringLiteral("en"));

    // A company without a city: its name, and only the parts of its address it has.
    const CustomerEntity company = customerFrom(R"({"isCompany": true, "firstName": "Khalid",
        "customerCompany": {"companyName": "Oasis Trading LLC", "citySubdivionName": "Ruwi",
                            "streetName": "Markaz Mutrah St", "buildingNumber": "44", "postalZone": "112"}})");
    EXPECT_EQ(customers::customerName(company), "Oasis Trading LLC");
    EXPECT_EQ(customers::customerAddress(company), "Ruwi - Markaz Mutrah St - 44 - 112");

    const CustomerEntity bare = customerFrom(R"({"lastName": "Al-Saadi"})");
    EXPECT_EQ(customers::customerName(bare), "Al-Saadi");
    EXPECT_EQ(customers::customerSignIn(bare), "");
    EXPECT_EQ(customers::customerAddress(bare), "");
    EXPECT_EQ(customers::customersColumns()[0].cell(bare), "");
}

class CustomersViewTest : public CustomersTest {
protected:
    [[nodiscard]] AlertDialog* question() const { return app->findChild<AlertDialog*>(); }
    void answer(const char* button) {
        ASSERT_TRUE(waitFor([&] { return question() != nullptr; }));
        QTest::mouseClick(question()->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    CustomersView* openList() {
        auto* view = open<CustomersView>(QStringLiteral("/customers"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(waitFor([&] { return view->list().answered() && !view->list().busy(); }));
        }
        return view;
    }
    // Keeps the first `count` seeded customers.
    void keepCustomers(int count) {
        Json kept = Json::array();
        for (int i = 0; i < count; ++i)
            kept.push_back(routes.demo[size_t(i)]);
        routes.demo = kept;
    }
    static void settle(CustomersView* view) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->list().busy(); }, test::kWaitBoundMs));
    }
};

TEST_F(CustomersViewTest, TypingSearchesOnceAfterThePauseAndAnEmptyBoxSearchesNothing) {
    ScopedClockScale fast(0.01);
    auto* view = openList();
    ASSERT_TRUE(view);
    EXPECT_EQ(backend.lastRequestTo(kListPath)->json(), (Json{{"pageIndex", 0}, {"pageSize", 10}}));
    backend.clearRequests();
    view->searchField()->input()->setText(QStringLiteral("a"));
    view->searchField()->input()->setText(QStringLiteral("ab"));
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kListPath).isEmpty(); }));
    passProgramTime(look::customersSearchDelayMs * 3);
    settle(view);
    ASSERT_EQ(backend.requestsTo(kListPath).size(), 1);
    EXPECT_EQ(backend.lastRequestTo(kListPath)->json(),
              (Json{{"pageIndex", 0}, {"pageSize", 10}, {"searchString", "ab"}}));

    // Nothing matches: the search's empty text; the same empty answer without a search says no one came.
    view->searchField()->input()->setText(QStringLiteral("nobody by this name"));
    ASSERT_TRUE(waitFor([&] { return view->list().state() == ListState::empty; }));
    EXPECT_EQ(view->statePanel()->textLabel()->text(), "No Customers found.");
    routes.demo = Json::array();
    backend.clearRequests();
    view->searchField()->input()->clear();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kListPath).isEmpty(); }));
    settle(view);
    EXPECT_FALSE(backend.lastRequestTo(kListPath)->json().contains("searchString"));
    EXPECT_EQ(view->statePanel()->textLabel()->text(), "No Customer has Registered yet.");
}

TEST_F(CustomersViewTest, ForwardNeedsAFullPageAndBackAPageBeforeThisOne) {
    keepCustomers(30);
    auto* view = openList();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->pagination()->previousButton()->isEnabled());
    EXPECT_FALSE(view->pagination()->sizeChooser()->isVisible());
    view->pagination()->nextButton()->click();
    settle(view);
    view->pagination()->nextButton()->click();
    settle(view);
    EXPECT_EQ(backend.lastRequestTo(kListPath)->json()["pageIndex"], 2);
    EXPECT_EQ(view->table()->table()->model()->rowCount(), 10);
    EXPECT_TRUE(view->pagination()->nextButton()->isEnabled());
    EXPECT_TRUE(view->pagination()->previousButton()->isEnabled());

    keepCustomers(29);
    view->pagination()->pageField()->setText(QStringLiteral("3"));
    QTest::keyClick(view->pagination()->pageField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return view->table()->table()->model()->rowCount() == 9; }));
    settle(view);
    EXPECT_FALSE(view->pagination()->nextButton()->isEnabled());
}

// The bin asks first: "No" sends nothing; "Yes" removes the row at once and stays on the page.
TEST_F(CustomersViewTest, DeleteAsksFirstThenRemovesTheRowAndKeepsThePage) {
    auto* view = openList();
    ASSERT_TRUE(view);
    view->pagination()->nextButton()->click();
    settle(view);
    const qint64 id = *view->list().rows().at(0).id;
    ActionButton* remove = view->deleteButton(0);
    ASSERT_TRUE(remove);
    EXPECT_TRUE(remove->isActive());
    remove->click();
    answer("noButton");
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return question() == nullptr;
    }));
    finishRequests();
    EXPECT_TRUE(backend.requestsTo(kDeletePath).isEmpty());
    EXPECT_EQ(view->list().rows().at(0).id, id);

    view->deleteButton(0)->click();
    ASSERT_TRUE(waitFor([&] { return question() != nullptr; }));
    QStringList texts;
    for (const QLabel* label : question()->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("Are you sure you want to delete this customer?"))
        << texts.join('|').toStdString();
    answer("yesButton");
    ASSERT_TRUE(waitFor([&] { return toastMessage() == "Deleted Successfully"; }));
    EXPECT_EQ(backend.lastRequestTo(kDeletePath)->json(), (Json{{"Id", id}}));
    settle(view);
    EXPECT_EQ(backend.lastRequestTo(kListPath)->json()["pageIndex"], 1);
    for (const CustomerEntity& shown : view->list().rows())
        EXPECT_NE(shown.id, id);
    EXPECT_EQ(view->list().rows().size(), 10);
}

TEST_F(CustomersViewTest, AViewOnlyMemberMayOpenTheEditorButNotDeleteOrSave) {
    signInAsViewer();
    auto* view = openList();
    ASSERT_TRUE(view);
    ActionButton* remove = view->deleteButton(0);
    ASSERT_TRUE(remove);
    EXPECT_FALSE(remove->isActive());
    EXPECT_EQ(remove->toolTip(), S::current().PERMISSION_denied());
    remove->click();
    finishRequests();
    EXPECT_TRUE(backend.requestsTo(kDeletePath).isEmpty());

    ActionButton* edit = view->editButton(0);
    ASSERT_TRUE(edit && edit->isActive());
    edit->click();
    auto* editor = shownScreen<customers::AddEditCustomer>();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->submitButton()->isEnabled());
    router().back();
    view->addButton()->click();
    editor = shownScreen<customers::AddEditCustomer>();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->submitButton()->isEnabled());

    // The backend refuses the member's change too, with the area.
    const auto answer = QCoro::waitFor(api().customers().deleteCustomerFromDash(5));
    EXPECT_TRUE(answer.failed());
}

TEST_F(CustomersViewTest, ItsTextsFollowALanguageChange) {
    auto* view = openList();
    ASSERT_TRUE(view);
    expectNoStaleTexts(view);
    expectNoLatinText(view);
}

TEST_F(CustomersViewTest, NarrowWindowsShowCardsWithTheRowsButtons) {
    app->resize(460, 800);
    auto* view = openList();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return view->table()->showsCards(); }));
    EXPECT_TRUE(view->searchField()->isVisibleTo(view));
    QWidget* card = view->table()->cards()->indexWidget(view->table()->cards()->model()->index(0, 0));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->findChildren<ActionButton*>().size(), 2);
}

} // namespace customers_view_test
} // namespace velmora::test
