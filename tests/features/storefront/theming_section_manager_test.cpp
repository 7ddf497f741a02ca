#include "features/storefront/theming_section_manager.h"

#include "storefront_routes.h"
#include "support/log_capture.h"
#include "support/screen_test.h"

#include <QLabel>

using namespace velmora;
using velmora::storefront::GeneralThemeWidget;
using velmora::storefront::ThemingSectionInputs;
using velmora::storefront::ThemingSectionManager;
using velmora::storefront::ThemingSubmissionData;

namespace {

// The tools of a payload section list by key name, at any depth.
Json savedValue(const Json& sections, const std::string& key) {
    for (const Json& section : sections) {
        if (section.contains("tools") && section["tools"].contains(key)) return section["tools"][key];
        if (section.contains("sections")) {
            const Json found = savedValue(section["sections"], key);
            if (!found.is_null()) return found;
        }
    }
    return nullptr;
}

class ThemingSectionManagerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        signInAsOwner(QStringLiteral("ecommerce"));
        host = std::make_unique<QWidget>();
        host->resize(1100, 800);
    }
    void TearDown() override {
        host.reset();
        ScreenTest::TearDown();
    }

    ThemingSectionManager* make(ThemingSectionInputs inputs) {
        inputs.onChanged = [this](const ThemingSubmissionData& data) { reports.append(data); };
        auto* manager = new ThemingSectionManager(std::move(inputs), host.get());
        host->show();
        return manager;
    }
    ThemingSectionManager* loaded(ThemingSectionInputs inputs) {
        ThemingSectionManager* manager = make(std::move(inputs));
        EXPECT_TRUE(waitFor([&] { return manager->isLoaded(); }));
        return manager;
    }
    [[nodiscard]] int tableRequests(const QString& table) const {
        int count = 0;
        for (const auto& request :
             backend.requestsTo(QLatin1String(testbackend::StorefrontRoutes::kStylesForDeptPath)))
            if (request.query == QStringLiteral("themingDept=") + table) ++count;
        return count;
    }

    testbackend::StorefrontRoutes routes{backend};
    std::unique_ptr<QWidget> host;
    QList<ThemingSubmissionData> reports;
};

TEST_F(ThemingSectionManagerTest, AsksForItsDepartmentAndEachReferenceTableOnceAcrossStyleChanges) {
    ThemingSectionManager* manager = loaded({.themingDept = QStringLiteral("Themingproductspage"),
                                             .currentStyleID = 2,
                                             .title = QStringLiteral("Products Page")});
    const auto posted =
        backend.lastRequestTo(QLatin1String(testbackend::StorefrontRoutes::kStylesWithSectionsPath));
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->method, QStringLiteral("POST"));
    EXPECT_EQ(posted->json(), Json::array({"Themingproductspage"}));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last().styleID, 2);
    EXPECT_EQ(manager->selectedStyle().styleID, 2);

    QCoro::waitFor(manager->handleStyleChange(3));
    QCoro::waitFor(manager->handleStyleChange(1));
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.last().styleID, 1);
    // The card's buttons lead to a third table; each is asked for once in the manager's life.
    EXPECT_EQ(tableRequests(QStringLiteral("Themingproduct")), 1);
    EXPECT_EQ(tableRequests(QStringLiteral("Themingbuttons")), 1);
}

TEST_F(ThemingSectionManagerTest, WithoutAStyleChooserStyleOneIsUsedAndTheReportCarriesNoStyle) {
    ThemingSectionManager* manager = loaded({.themingDept = QStringLiteral("Themingfooter"),
                                             .showStyleDropdown = false,
                                             .title = QStringLiteral("Page Footer")});
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports[0].styleID);
    ASSERT_FALSE(reports[0].sections.empty());
    EXPECT_EQ(reports[0].sections[0]["isMainSection"], true);
    EXPECT_EQ(reports[0].sections[0]["styleID"], 1);
    ASSERT_TRUE(manager->view());
    EXPECT_FALSE(manager->view()->findChild<QWidget*>(QStringLiteral("primaryStyleRow")));
}

TEST_F(ThemingSectionManagerTest, SavedValuesAreLaidOverTheStyleAndUnreadableOnesGiveItsDefaults) {
    const QString saved = QStringLiteral(
        R"([{"sectionID":"main","isMainSection":true,"styleID":1,"tools":{"CartImageSize":120}}])");
    loaded({.themingDept = QStringLiteral("Themingcart"), .currentParameters = saved, .currentStyleID = 1});
    EXPECT_EQ(savedValue(reports.last().sections, "CartImageSize"), 120);

    struct Case {
        const char* text;
        bool logged;
    };
    for (const Case& c : {Case{"not json", true}, Case{R"([{"isMainSection":"yes"}])", true},
                          Case{R"({"sectionID":"main"})", false}}) {
        reports.clear();
        test::LogCapture log("velmora.theming.manager");
        loaded({.themingDept = QStringLiteral("Themingcart"),
                .currentParameters = QString::fromUtf8(c.text),
                .currentStyleID = 1});
        EXPECT_EQ(savedValue(reports.last().sections, "CartImageSize"), 72) << c.text;
        EXPECT_EQ(log.anyStartsWith(QStringLiteral("ERROR parsing merchant sections: ")), c.logged) << c.text;
    }
}

TEST_F(ThemingSectionManagerTest, AHiddenToolIsNotDrawnButKeepsItsValueInThePayload) {
    ThemingSectionManager* manager = loaded({.themingDept = QStringLiteral("Theminggeneral"),
                                             .showStyleDropdown = false,
                                             .hiddenToolKeys = {QStringLiteral("FloatingWhatsappButton")}});
    QStringList names;
    for (const QLabel* label : manager->view()->findChildren<QLabel*>(QStringLiteral("toolName")))
        names << label->text();
    EXPECT_TRUE(names.contains(QStringLiteral("Main colour"))) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Floating WhatsApp button")));
    EXPECT_EQ(savedValue(reports.last().sections, "FloatingWhatsappButton"), true);
}

TEST_F(ThemingSectionManagerTest, AReferenceStyleChoiceHangsThatStylesTreeUnderItsSection) {
    ThemingSectionManager* manager =
        loaded({.themingDept = QStringLiteral("Themingcart"), .currentStyleID = 1});
    const qsizetype buttons = 1; // the cart's second top-level section refers to the button styles
    ASSERT_EQ(manager->sections()[buttons].sectionTable, QStringLiteral("Themingbuttons"));
    EXPECT_EQ(savedValue(reports.last().sections, "ButtonRadius"), 6);

    QCoro::waitFor(manager->handleReferenceSectionStyleChange({buttons}, 3));
    EXPECT_EQ(manager->sections()[buttons].styleID, 3);
    EXPECT_EQ(savedValue(reports.last().sections, "ButtonRadius"), 24);
    EXPECT_EQ(reports.last().sections[buttons]["styleID"], 3);
    // A main section or a place the tree does not have changes nothing and reports nothing.
    const qsizetype before = reports.size();
    QCoro::waitFor(manager->handleReferenceSectionStyleChange({0}, 2));
    QCoro::waitFor(manager->handleReferenceSectionStyleChange({7, 1}, 2));
    EXPECT_EQ(reports.size(), before);
}

TEST_F(ThemingSectionManagerTest, NewSavedDataReloadsTheTreeAndTheSameDataDoesNot) {
    ThemingSectionInputs inputs{.themingDept = QStringLiteral("Themingcart"), .currentStyleID = 1};
    ThemingSectionManager* manager = loaded(inputs);
    inputs.onChanged = [this](const ThemingSubmissionData& data) { reports.append(data); };
    const QString path = QLatin1String(testbackend::StorefrontRoutes::kStylesWithSectionsPath);
    const qsizetype asked = backend.requestsTo(path).size();
    manager->setInputs(inputs);
    test::passProgramTime(50);
    EXPECT_EQ(backend.requestsTo(path).size(), asked);

    inputs.currentStyleID = 2;
    inputs.currentParameters = QStringLiteral(
        R"([{"isMainSection":true,"styleID":2,"tools":{"CheckoutButtonText":{"en":"Pay now","ar":"ادفع الآن"}}}])");
    reports.clear();
    manager->setInputs(inputs);
    // A loaded machine may still deliver a report of the earlier tree first: wait for the new style's.
    ASSERT_TRUE(waitFor([&] {
        return !reports.isEmpty() && manager->selectedStyle().styleID == 2 &&
               savedValue(reports.last().sections, "CartImageSize") == 96;
    }));
    EXPECT_EQ(backend.requestsTo(path).size(), asked + 1);
    EXPECT_EQ(manager->selectedStyle().styleID, 2);
    EXPECT_EQ(savedValue(reports.last().sections, "CartImageSize"), 96);
}

TEST_F(ThemingSectionManagerTest, AFailedLoadDrawsAnEmptyTreeAndReportsStyleZero) {
    backend.setAnswer(QStringLiteral("POST"),
                      QLatin1String(testbackend::StorefrontRoutes::kStylesWithSectionsPath),
                      testbackend::Answer::envelope(nullptr, false, QStringLiteral("Server busy")));
    ThemingSectionManager* manager =
        loaded({.themingDept = QStringLiteral("Themingcart"), .currentStyleID = 1});
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].styleID, 0);
    EXPECT_TRUE(reports[0].sections.empty());
    EXPECT_TRUE(manager->view());
}

} // namespace
