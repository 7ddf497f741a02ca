#include "core/session_facts.h"
#include "features/inventory/stock_decisions.h"
#include "l10n/s.h"
#include "ui/country_flag.h"

#include <gtest/gtest.h>

namespace velmora::inventory {
namespace {

CityEntity city(std::optional<QString> english, QString arabic = QStringLiteral("مسقط")) {
    CityEntity c;
    c.cityCode = QStringLiteral("MCT");
    c.cityNameEn = std::move(english);
    c.cityNameAr = std::move(arabic);
    return c;
}

CompanyBranchEntity branch(qint64 id) {
    CompanyBranchEntity b;
    b.id = id;
    b.branchName = QStringLiteral("Branch %1").arg(id);
    return b;
}

TEST(StockDecisions, CityCellNeedsACityWithAnEnglishName) {
    CompanyBranchEntity b = branch(1);
    EXPECT_EQ(branchCityText(b), std::nullopt);
    for (const std::optional<QString>& english :
         {std::optional<QString>(), std::optional<QString>(QString())}) {
        b.city = city(english);
        EXPECT_EQ(branchCityText(b), std::nullopt);
    }
    b.city = city(QStringLiteral("Muscat"));
    EXPECT_EQ(branchCityText(b), QStringLiteral("Muscat\nمسقط"));
}

TEST(StockDecisions, SupplierChecksTheNameFirstAndCountsBlanksThenAnEmailTyped) {
    S::load("en");
    const QString badEmail = QStringLiteral("Email is not valid or is empty");
    struct Case {
        const char* name;
        const char* contact;
        const char* email;
        std::optional<QString> problem;
    } cases[] = {
        {"", "", "rose@", QStringLiteral("Please Fill Supplier Name")},
        {"", "+968", "", QStringLiteral("Please Fill Supplier Name")},
        {"Dhofar", "", "", QStringLiteral("Please Fill Contact Number")},
        {" ", " ", "", std::nullopt},
        {"Rose", "+968", " ", std::nullopt}, // no e-mail at all is allowed
        {"Rose", "+968", "rose@", badEmail},
        {"Rose", "+968", "rose@mail", badEmail},
        {"Rose", "+968", "@mail.om", badEmail},
        {"Rose", "+968", "rose@@mail.om", badEmail},
        {"Rose", "+968", "rose @mail.om", badEmail},
        {"Rose", "+968", "rose@mail.", badEmail},
        {"Rose", "+968", "rose.attar@mail.example.om", std::nullopt},
        {"Rose", "+968", " rose@mail.om ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkSupplier(QString::fromUtf8(c.name), {}, QString::fromUtf8(c.contact),
                                QString::fromUtf8(c.email), std::nullopt)
                      .error(),
                  c.problem.value_or(QString()))
            << c.name << '|' << c.contact << '|' << c.email;
    const SupplierEntity sent =
        supplierFromForm(QStringLiteral(" "), {}, QStringLiteral(" +968 "), {}, QStringLiteral("7"));
    EXPECT_EQ(sent.id, 7);
    EXPECT_EQ(sent.supplierName, QStringLiteral(" "));
    EXPECT_EQ(sent.contactNumber, QStringLiteral(" +968 "));
    EXPECT_EQ(sent.vatNumber, QString());
    EXPECT_EQ(supplierFromForm({}, {}, {}, {}, QStringLiteral("x")).id, std::nullopt);
}

TEST(StockDecisions, BranchFormNeedsOnlyACityAndSendsTheTextsAsTyped) {
    S::load("en");
    BranchForm form{
        .id = QStringLiteral("5"), .branchName = QString(), .streetName = QStringLiteral(" Souq ")};
    CountryEntity oman;
    oman.countryCode = QStringLiteral("OM");
    form.country = oman;
    EXPECT_EQ(checkBranch(form, true).error(), QStringLiteral("Please select branch city."));
    form.city = city(QStringLiteral("Muscat"));
    ASSERT_TRUE(checkBranch(form, true));
    const CompanyBranchEntity sent = *checkBranch(form, true);
    EXPECT_EQ(sent.id, 5);
    EXPECT_EQ(sent.branchName, QString());
    EXPECT_EQ(sent.streetName, QStringLiteral(" Souq "));
    EXPECT_EQ(sent.countryCode, QStringLiteral("OM"));
    EXPECT_EQ(sent.cityCode, QStringLiteral("MCT"));
    EXPECT_EQ(sent.isUsingZatca, false);
    EXPECT_EQ(branchFromForm(form, false).id, std::nullopt);

    EXPECT_FALSE(offersZatca(oman));
    CountryEntity saudi;
    saudi.countryCode = QStringLiteral("SA");
    EXPECT_TRUE(offersZatca(saudi));
    EXPECT_FALSE(offersZatca(std::nullopt));
}

TEST(StockDecisions, PointsOfSale) {
    PosEntity a, b, c;
    a.id = 11;
    c.id = 13;
    EXPECT_EQ(posIdsOf({a, b, c}), (QList<qint64>{11, 13}));
}

TEST(StockDecisions, PickerHoldsOneBranch) {
    EXPECT_EQ(BranchChoice().chosen(), std::nullopt);
    BranchChoice choice(branch(2));
    EXPECT_TRUE(choice.isChosen(branch(2)));
    EXPECT_EQ(choice.chosen()->branchName, QStringLiteral("Branch 2"));
    choice.choose(branch(1));
    choice.choose(branch(1));
    EXPECT_FALSE(choice.isChosen(branch(2)));
    EXPECT_EQ(choice.chosen()->id, 1);
}

TEST(StockDecisions, InventorySentWithoutChecks) {
    const InventoryEntity none = inventoryFromForm(QString(), std::nullopt, std::nullopt);
    EXPECT_EQ(none.title, QString());
    EXPECT_EQ(none.merchantCompanyBranchID, std::nullopt);
    EXPECT_EQ(inventoryFromForm(QStringLiteral("A"), branch(2), 21).merchantCompanyBranchID, 2);
    InventoryEntity unassigned;
    EXPECT_EQ(inventoryBranchText(unassigned), QString());
}

TEST(CountryFlag, TwoLettersGetAFlagOrTheNeutralBoxAnythingElseNothing) {
    EXPECT_TRUE(hasBundledFlag(QStringLiteral("om")));
    EXPECT_TRUE(hasBundledFlag(QStringLiteral("SA")));
    EXPECT_FALSE(hasBundledFlag(QStringLiteral("ZZ")));
    for (const char* code : {"OM", "sa", "ZZ"}) {
        const QPixmap flag = countryFlag(QLatin1String(code));
        EXPECT_EQ(flag.size(), QSize(18, 12)) << code;
    }
    for (const char* code : {"", "O", "OMN", "1A", "ع"})
        EXPECT_TRUE(countryFlag(QString::fromUtf8(code)).isNull()) << code;
    // The neutral box differs from a drawn flag.
    EXPECT_NE(countryFlag(QStringLiteral("ZZ")).toImage(), countryFlag(QStringLiteral("OM")).toImage());
}

} // namespace
} // namespace velmora::inventory
