#include "features/media/branch_inventory_chooser.h"
#include "media_fixture.h"
#include "stock_routes.h"
#include "support/waits.h"

namespace velmora::test {
namespace {

using media::BranchInventoryChooser;
using Stock = testbackend::StockRoutes;

Json inventories(std::initializer_list<std::pair<qint64, const char*>> list) {
    Json out = Json::array();
    for (const auto& [id, title] : list)
        out.push_back(Json{{"id", id}, {"title", title}});
    return out;
}

class BranchInventoryChooserTest : public MediaTest {
protected:
    BranchInventoryChooser* chooser(BranchInventoryChooser::Options options = {}) {
        options.allText = [] { return QStringLiteral("All"); };
        options.allFrom = 2;
        return new BranchInventoryChooser(host.get(), std::move(options));
    }
    static CompanyBranchEntity branch(qint64 id, const char* name) {
        CompanyBranchEntity b;
        b.id = id;
        b.branchName = QString::fromLatin1(name);
        return b;
    }
};

// "All" heads a branch's inventories from two on and is then the choice; a single inventory is chosen
// itself, and a branch without inventories leaves nothing to choose.
TEST_F(BranchInventoryChooserTest, AllHeadsTwoOrMoreInventoriesAndIsTheirFirstChoice) {
    struct Case {
        Json answer;
        QStringList rows;
        std::optional<qint64> chosen;
        int shown;
    };
    const QList<Case> cases{{inventories({}), {}, std::nullopt, -1},
                            {inventories({{21, "Store room"}}), {"Store room"}, 21, 0},
                            {inventories({{21, "Store room"}, {22, "Shop floor"}}),
                             {"All", "Store room", "Shop floor"},
                             std::nullopt,
                             0}};
    for (const Case& c : cases) {
        backend.once("GET", QString::fromLatin1(Stock::kBranchInventoriesPath),
                     testbackend::Answer::envelope(c.answer));
        BranchInventoryChooser* places = chooser({.fixedBranch = true});
        QCoro::waitFor(places->setBranches({branch(1, "Main"), branch(2, "Souq")}));
        const std::string name = c.answer.dump();
        EXPECT_EQ(places->branch()->id, 1) << name;
        EXPECT_EQ(rowTexts(places->inventoryBox()->items()), c.rows) << name;
        EXPECT_EQ(places->inventory() ? places->inventory()->id : std::nullopt, c.chosen) << name;
        EXPECT_EQ(places->inventoryBox()->selectedIndex(), c.shown) << name;
        EXPECT_EQ(places->inventoryBox()->pickEnabled(), !c.rows.isEmpty()) << name;
        EXPECT_FALSE(places->branchBox()->pickEnabled()) << name; // the branch is shown, not chosen
    }
}

// The first branch's inventories are slow and the second branch is chosen meanwhile: the first answer,
// when it comes, changes nothing.
TEST_F(BranchInventoryChooserTest, ALateAnswerForAnEarlierBranchIsDropped) {
    testbackend::Answer late = testbackend::Answer::envelope(inventories({{21, "Store room"}}));
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    late.gate = gate;
    backend.once("GET", QString::fromLatin1(Stock::kBranchInventoriesPath), late);
    BranchInventoryChooser* places = chooser();
    QCoro::connect(places->setBranches({branch(1, "Main"), branch(2, "Souq")}), places, [] {});
    ASSERT_TRUE(waitUntilHolds(
        [&] { return backend.requestsTo(QString::fromLatin1(Stock::kBranchInventoriesPath)).size() == 1; }));
    EXPECT_EQ(places->inventoryBox()->closed(), WizardDropdown::Closed::loading);

    backend.once("GET", QString::fromLatin1(Stock::kBranchInventoriesPath),
                 testbackend::Answer::envelope(inventories({{31, "Souq shelf"}})));
    places->branchBox()->choose(1);
    ASSERT_TRUE(waitUntilHolds([&] { return places->inventoriesAnswered(); }));
    gate->release();
    finishRequests();
    QCoreApplication::processEvents();
    EXPECT_EQ(places->branch()->id, 2);
    EXPECT_EQ(rowTexts(places->inventoryBox()->items()), QStringList{"Souq shelf"});
    EXPECT_EQ(places->inventory()->id, 31);
}

} // namespace
} // namespace velmora::test
