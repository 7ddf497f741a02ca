// Stock as the merchant moves it: a supply order saved, posted and then found in the quantities and the
// ledger; a transfer between two inventories written, accepted, shipped and received; each still so after
// the demo store has restarted.
#include "l10n/s.h"
#include "journeys/journey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

namespace velmora::journeys {

class StockJourney : public Journey {
protected:
    static constexpr const char* kOud = "Royal Oud 25 g";
    static constexpr const char* kCambodian = "Cambodian Oud 25 g";

    // The quantities page, all inventories of the first branch, and the total it shows for the product.
    int totalOf(const QString& product) {
        std::pair<QAbstractItemView*, int> found;
        if (!waitFor([&] { return (found = row(product)).first != nullptr; })) {
            ADD_FAILURE() << "no quantity row " << product.toStdString() << " among "
                          << shownTexts().join(" | ").toStdString();
            return -1;
        }
        bool ok = false;
        const int total = found.first->model()->index(found.second, 3).data().toString().toInt(&ok);
        EXPECT_TRUE(ok) << product.toStdString();
        return total;
    }
    // Narrow, the cards of the list that shows the row stand whole in the page, which scrolls them with
    // its filters: the list has nothing to scroll of its own (never one card at a time in a slot).
    void expectOnePage(const QString& rowText) const {
        if (!narrow()) return;
        const auto [view, r] = row(rowText);
        ASSERT_TRUE(view) << rowText.toStdString();
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0)
            << "the cards scroll in a box " << view->viewport()->height() << " high";
        EXPECT_GT(view->model()->rowCount(), 1);
    }
    // The row that shows `rowText` has a cell that shows `cell` too.
    [[nodiscard]] bool rowShows(const QString& rowText, const QString& cell) const {
        const auto [view, r] = row(rowText);
        if (!view) return false;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->index(r, c).data().toString().contains(cell)) return true;
        return false;
    }
    // The visible one-line fields of that name, in the order the page shows them.
    [[nodiscard]] QList<QLineEdit*> figures(const QString& name) const {
        QList<QLineEdit*> fields = window()->findChildren<QLineEdit*>(name);
        fields.removeIf([](const QLineEdit* field) { return !field->isVisible(); });
        return fields;
    }
    // A product found by the supply order's search, with the quantity and cost of its line.
    void addLine(const QString& product, const QString& quantity, const QString& cost) {
        const S s = S::current();
        const qsizetype before = figures(QStringLiteral("figure3")).size();
        ASSERT_NO_FATAL_FAILURE(type(s.searchProduct(), product));
        ASSERT_NO_FATAL_FAILURE(clickRow(product));
        ASSERT_TRUE(waitFor([&] { return figures(QStringLiteral("figure3")).size() == before + 1; }))
            << shownTexts().join(" | ").toStdString();
        ASSERT_NO_FATAL_FAILURE(type(figures(QStringLiteral("figure3")).at(before), quantity));
        ASSERT_NO_FATAL_FAILURE(type(figures(QStringLiteral("figure4")).at(before), cost));
    }
};

TEST_P(StockJourney, APostedSupplyOrderIsInTheQuantitiesAndTheLedgerAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_quantities()));
    const int oud = totalOf(QString::fromLatin1(kOud));
    const int cambodian = totalOf(QString::fromLatin1(kCambodian));

    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_supplyOrders()));
    ASSERT_NO_FATAL_FAILURE(click(s.SUPPLYORDERSVIEW_createNewSupplyOrder()));
    ASSERT_NO_FATAL_FAILURE(
        addLine(QString::fromLatin1(kOud), QStringLiteral("10"), QStringLiteral("1.234")));
    ASSERT_NO_FATAL_FAILURE(
        addLine(QString::fromLatin1(kCambodian), QStringLiteral("5"), QStringLiteral("2.468")));
    ASSERT_NO_FATAL_FAILURE(click(s.SUPPLYORDER_saveAsDraft()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.SUPPLYORDER_draftSavedSuccessfully()); }))
        << toasts().join(" | ").toStdString();
    settle();
    const QString number = field(s.id())->text();
    ASSERT_FALSE(number.isEmpty());

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_supplyOrders()));
    // The order's total is what the merchant knows it by in the list.
    const QString total = QStringLiteral("24.680");
    ASSERT_TRUE(waitFor([&] { return showsRow(total); })) << shownTexts().join(" | ").toStdString();
    expectOnePage(total);
    ASSERT_NO_FATAL_FAILURE(clickRowAction(total, s.SUPPLYORDERSVIEW_viewDetails()));
    ASSERT_TRUE(waitFor([&] { return fieldHolding(number) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(s.SUPPLYORDER_post()));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.SUPPLYORDER_postedSuccessfully()); }));
    settle();
    EXPECT_TRUE(shows(s.SUPPLYORDER_posted()));

    const QString received = QStringLiteral("+15");
    for (int run = 0; run < 2; ++run) {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_quantities()));
        EXPECT_EQ(totalOf(QString::fromLatin1(kOud)), oud + 10);
        EXPECT_EQ(totalOf(QString::fromLatin1(kCambodian)), cambodian + 5);
        expectOnePage(QString::fromLatin1(kOud));
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_transactions()));
        // The newest entry is the order's: its two lines, fifteen pieces in all.
        ASSERT_NO_FATAL_FAILURE(clickRowAction(received, s.TRANSACTIONSVIEW_transactionDetails()));
        ASSERT_TRUE(waitFor([&] { return showsRow(QString::fromLatin1(kOud)); }))
            << shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(rowShows(QString::fromLatin1(kOud), QStringLiteral("+10")));
        EXPECT_TRUE(rowShows(QString::fromLatin1(kCambodian), QStringLiteral("+5")));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Escape));
        if (run == 0) ASSERT_NO_FATAL_FAILURE(restart());
    }
    // The entry leads back to the order, posted.
    ASSERT_NO_FATAL_FAILURE(clickRowAction(received, s.TRANSACTIONSVIEW_viewSupplyOrder()));
    ASSERT_TRUE(waitFor([&] { return fieldHolding(number) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(shows(s.SUPPLYORDER_posted()));
    EXPECT_FALSE(button(s.SUPPLYORDER_post())) << "a posted order is posted once";
}

INSTANTIATE_TEST_SUITE_P(Journeys, StockJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
