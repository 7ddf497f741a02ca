#include "discounts_fixture.h"
#include "features/discounts/add_edit_discount.h"
#include "features/discounts/discounts_look.h"
#include "features/discounts/discounts_view.h"
#include "l10n/isolate.h"
#include "support/label_ink.h"
#include "support/table_frame.h"
#include "ui/buttons.h"
#include "ui/responsive_table.h"

#include <QLabel>
#include <QListView>
#include <QTableView>

namespace velmora::test {
namespace discounts_view_test {

using discounts::DiscountsView;
const QString kDeletePath = QString::fromLatin1(testbackend::DiscountRoutes::kDeletePath);

ConfiguredDiscountEntity discountFrom(const char* json) {
    return ConfiguredDiscountEntity::fromJson(Json::parse(json));
}

QStringList pillTexts(const ConfiguredDiscountEntity& d) {
    QStringList texts;
    for (const discounts::DiscountPill& p : discounts::typePills(d))
        texts << p.text;
    return texts;
}

class DiscountsViewTest : public DiscountsTest {
protected:
    DiscountsView* openList() {
        auto* view = open<DiscountsView>(QStringLiteral("/discounts"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(waitFor([&] { return view->list().answered() && !view->list().busy(); }));
        }
        return view;
    }
};

TEST_F(DiscountsViewTest, RowsShowTheirStyleTypeConditionsAndPeriod) {
    const S s = S::current();
    // A wholesale discount: a grey pill without a text.
    const auto wholesale = discountFrom(R"({"discountTypeID": 3})");
    EXPECT_EQ(pillTexts(wholesale), QStringList{QString()});
    EXPECT_EQ(discounts::typePills(wholesale).first().color, look::discountGrey);
    // A payment-method discount with two means shows as a percentage with its methods.
    const auto byCard = discountFrom(R"({"discountTypeID": 9, "gatewayMeanIds": [2, 3]})");
    EXPECT_EQ(pillTexts(byCard), (QStringList{s.DISCOUNT_PAGE_percentage(), "Payment methods: 2"}));
    EXPECT_EQ(pillTexts(discountFrom(R"({"discountTypeID": 1, "gatewayMeanIds": [], "gatewayMeanId": 4,
                                         "minimumOrderAmount": 5})")),
              (QStringList{s.DISCOUNT_PAGE_fixed(), "Min. 5.000", "Payment methods: 1"}));
    // A coupon that is a promo link: the link's pill, and its code under the name.
    const auto link = discountFrom(R"({"name": "Welcome", "isCoupon": true, "isAffiliate": true,
                                       "couponCode": "HELLO"})");
    EXPECT_EQ(discounts::stylePill(link).text, s.DISCOUNT_PAGE_affiliate());
    const auto columns = discounts::discountsColumns();
    EXPECT_EQ(columns[1].cell(link), l10n::isolate("Welcome", Qt::LayoutDirectionAuto) + "\n(" +
                                         l10n::isolate("HELLO", Qt::LeftToRight) + ")");
    EXPECT_EQ(columns[5].cell(link), "---");

    auto* view = openList();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->list().rows().size(), qsizetype(routes.discounts.size()));
    expectNoStaleTexts(view);
    // The merchant's names and codes read as they typed them.
    QSet<QString> names;
    for (const ConfiguredDiscountEntity& d : view->list().rows())
        names << columns[1].cell(d);
    expectNoLatinText(view, names);
}

// In either language: wide, the table's frame ends under its last row; narrow, every card reads its
// whole name and code ("خصم 5% للدفع بالبطاقة" wraps instead of ending in "…"), inside the card.
TEST_F(DiscountsViewTest, TheTableEndsAtItsLastRowAndACardReadsItsWholeName) {
    const auto columns = discounts::discountsColumns();
    for (const char* language : {"ar", "en"})
        for (const int width : {1400, 460}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            S::load(language);
            QApplication::setLayoutDirection(language == std::string("ar") ? Qt::RightToLeft
                                                                           : Qt::LeftToRight);
            app->resize(width, 800);
            auto* view = openList();
            ASSERT_TRUE(view);
            const QList<ConfiguredDiscountEntity> rows = view->list().rows();
            ASSERT_GE(rows.size(), 3);
            ResponsiveTable* table = view->table();
            ASSERT_TRUE(waitFor([&] { return table->isVisible() && table->showsCards() == (width < 700); }));
            if (!table->showsCards()) {
                const auto endsAtLastRow = [&] { return table_frame::endsAtItsLastRow(table); };
                EXPECT_TRUE(waitFor(endsAtLastRow));
                continue;
            }
            QListView* cards = table->cards();
            for (int row = 0; row < rows.size(); ++row) {
                const auto nameWhole = [&] {
                    QWidget* card = cards->indexWidget(cards->model()->index(row, 0));
                    auto* name = card ? card->findChild<QLabel*>(QStringLiteral("wrappedText")) : nullptr;
                    return name && name->isVisible() && name->text() == columns[1].cell(rows[row]) &&
                           name->height() >= name->heightForWidth(name->width()) &&
                           cards->visualRect(cards->model()->index(row, 0))
                               .contains(QRect(name->mapTo(cards->viewport(), QPoint(0, 0)), name->size())) &&
                           inkLeftEdge(name, name) > 0 && inkRightEdge(name, name) < name->width() - 1;
                };
                EXPECT_TRUE(waitFor(nameWhole)) << row;
            }
        }
}

// A discount with three type pills (a fixed amount, a minimum, payment methods) in a narrow card's opened
// part, in either language, on two lines and on three: no pill overlaps another and each is whole, inside
// its cell, and the cell inside its card.
TEST_F(DiscountsViewTest, AnOpenedCardsThreeTypePillsStandApartAndWhole) {
    constexpr int kTypeColumn = 3;
    for (const char* language : {"ar", "en"})
        for (const int width : {460, 380}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            S::load(language);
            QApplication::setLayoutDirection(language == std::string("ar") ? Qt::RightToLeft
                                                                           : Qt::LeftToRight);
            app->resize(width, 800);
            auto* view = openList();
            ASSERT_TRUE(view);
            const QList<ConfiguredDiscountEntity> rows = view->list().rows();
            const auto three =
                std::find_if(rows.cbegin(), rows.cend(), [](const ConfiguredDiscountEntity& d) {
                    return discounts::typePills(d).size() == 3;
                });
            ASSERT_NE(three, rows.cend());
            const int row = int(three - rows.cbegin());
            ResponsiveTable* table = view->table();
            ASSERT_TRUE(waitFor([&] { return table->isVisible() && table->showsCards(); }));
            table->setExpanded(row, true);
            QListView* cards = table->cards();
            const QModelIndex index = cards->model()->index(row, 0);
            auto* card = dynamic_cast<CardDetailWidgets*>(cards->indexWidget(index));
            ASSERT_TRUE(card);
            QWidget* cell = card->widgetOf(kTypeColumn);
            ASSERT_TRUE(cell);
            const auto pills = [&] { return cell->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); };
            ASSERT_EQ(pills().size(), 3);
            const auto apartAndWhole = [&] {
                if (!cell->isVisible() || !cards->visualRect(index).contains(QRect(
                                              cell->mapTo(cards->viewport(), QPoint(0, 0)), cell->size())))
                    return false;
                const QList<QWidget*> all = pills();
                for (int i = 0; i < all.size(); ++i) {
                    // A pill wider than its cell is drawn smaller, but never lower than it is.
                    if (all[i]->height() != all[i]->sizeHint().height() ||
                        !cell->rect().contains(all[i]->geometry()))
                        return false;
                    for (int j = i + 1; j < all.size(); ++j)
                        if (all[i]->geometry().intersects(all[j]->geometry())) return false;
                }
                return true;
            };
            EXPECT_TRUE(waitFor(apartAndWhole));
        }
}

TEST_F(DiscountsViewTest, DeleteAsksFirstAndNoSendsNothing) {
    auto* view = openList();
    ASSERT_TRUE(view);
    const qsizetype before = view->list().rows().size();
    view->deleteButton(0)->click();
    answer("noButton");
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return question() == nullptr;
    }));
    EXPECT_TRUE(backend.requestsTo(kDeletePath).isEmpty());
    view->deleteButton(0)->click();
    answer("yesButton");
    ASSERT_TRUE(waitFor([&] { return toastMessage() == S::current().deletedSuccessfully(); }));
    EXPECT_TRUE(waitFor([&] { return view->list().rows().size() == before - 1; }));
}

TEST_F(DiscountsViewTest, AnEmptyStoreSaysHowToStart) {
    routes.discounts = Json::array();
    auto* view = openList();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->statePanel()->state(), ListState::empty);
    EXPECT_TRUE(view->addButton()->isVisibleTo(view));
}

} // namespace discounts_view_test
} // namespace velmora::test
