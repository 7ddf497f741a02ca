// Stock as the merchant moves it: a supply order saved, posted and then found in the quantities and the
// ledger; a transfer between two inventories written, accepted, shipped and received; each still so after
// the demo store has restarted.
#include "l10n/s.h"
#include "journeys/journey.h"
#include "ui/look.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

namespace velmora::journeys {

class StockJourney : public Journey {
protected:
    static constexpr const char* kOud = "Royal Oud 25 g";
    static constexpr const char* kCambodian = "Cambodian Oud 25 g";
    static constexpr const char* kWarehouse = "Muscat warehouse";
    static constexpr const char* kShopFloor = "Muscat shop floor";
    static constexpr int kPriceColumn = 4; // of a transfer's lines
    static constexpr int kQuantityColumn = 5;
    static constexpr const char* kHindi = "Hindi Oud 25 g";
    static constexpr int kTotalColumn = 3; // of the quantities

    // The quantity field of the product's row (in its table cell, or on its card when narrow).
    [[nodiscard]] QLineEdit* quantityFieldOf(const QString& product) const {
        const auto [view, r] = row(product);
        if (!view) return nullptr;
        const bool table = qobject_cast<QTableView*>(view) != nullptr;
        QWidget* cell = view->indexWidget(view->model()->index(r, table ? kTotalColumn : 0));
        return cell ? cell->findChild<QLineEdit*>(QStringLiteral("quantity")) : nullptr;
    }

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
        // The cards are laid out a turn or more after their rows arrive: the page grows to hold them.
        EXPECT_TRUE(waitFor([view = view] { return view->verticalScrollBar()->maximum() == 0; }))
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
    // A press on the cell that shows the text (a product's name in the picker, where the id's cell
    // holds the tick box).
    void clickCell(const QString& text) {
        std::pair<QAbstractItemView*, int> found;
        ASSERT_TRUE(waitFor([&] { return (found = row(text)).first != nullptr; }))
            << "no row " << text.toStdString();
        const auto [view, r] = found;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QModelIndex cell = view->model()->index(r, c);
            if (!cell.data().toString().contains(text)) continue;
            view->scrollTo(cell);
            ASSERT_NO_FATAL_FAILURE(click(view->viewport(), view->visualRect(cell).center()));
            return;
        }
    }
    // A product ticked in the picker: its name pressed in the table, the tick box at the start of its
    // card's line in the narrow layout.
    void tick(const QString& product) {
        if (!narrow()) {
            ASSERT_NO_FATAL_FAILURE(clickCell(product));
            return;
        }
        std::pair<QAbstractItemView*, int> found;
        ASSERT_TRUE(waitFor([&] { return (found = row(product)).first != nullptr; }))
            << "no card " << product.toStdString();
        const auto [cards, r] = found;
        const QModelIndex index = cards->model()->index(r, 0);
        cards->scrollTo(index);
        const QRect card = cards->visualRect(index);
        const int inset = look::cardCheckboxWidth / 2;
        const int x = cards->isRightToLeft() ? card.right() - inset : card.left() + inset;
        ASSERT_NO_FATAL_FAILURE(click(cards->viewport(), QPoint(x, card.center().y())));
        EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(), Qt::Checked) << product.toStdString();
    }
    // The amount a price shows, without its currency (which stands before it or under it).
    [[nodiscard]] static QString amountIn(const QString& price) {
        for (const QString& word : price.split(QRegularExpression(QStringLiteral("\\s+"))))
            if (!word.isEmpty() && word.front().isDigit()) return word;
        return {};
    }
    // The text of the column's cell in the row that shows `rowText`.
    [[nodiscard]] QString cellOf(const QString& rowText, int column) const {
        const auto [view, r] = row(rowText);
        return view ? view->model()->index(r, column).data().toString() : QString();
    }
    // The numbers of the requests the transfer list shows.
    [[nodiscard]] QStringList numbers() const {
        QStringList shown;
        if (route() != QLatin1String("/transfers/outgoing")) return shown;
        QAbstractItemView* list = row({}).first;
        for (int r = 0; list && r < list->model()->rowCount(); ++r)
            shown << list->model()->index(r, 0).data().toString();
        return shown;
    }
    // The row's own button as the merchant reaches it: on the table's row, or on the narrow card once it
    // is opened (a closed card keeps its buttons hidden).
    void pressRowButton(const QString& rowText, const QString& action) {
        if (!narrow()) {
            ASSERT_NO_FATAL_FAILURE(clickRowAction(rowText, action));
            return;
        }
        if (!button(action)) ASSERT_NO_FATAL_FAILURE(clickRow(rowText));
        ASSERT_NO_FATAL_FAILURE(click(action));
    }
    // The transfer of that number opened from the outgoing list of the warehouse, or from the incoming
    // list of the shop floor: its details button on the table's row, or on the card once it is opened.
    void openTransfer(bool incoming, const QString& number) {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(
            chooseMenuEntry(incoming ? s.UPDATEAPP_incomingTransfers() : s.UPDATEAPP_outgoingTransfers()));
        if (incoming) {
            ASSERT_NO_FATAL_FAILURE(clickText(QString::fromLatin1(kWarehouse)));
            ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QString::fromLatin1(kShopFloor)));
        }
        ASSERT_TRUE(waitFor([&] { return showsRow(number); })) << shownTexts().join(" | ").toStdString();
        const QString details =
            incoming ? s.TRANSFERSINCOMINGVIEW_transferDetails() : s.TRANSFERSOUTGOINGVIEW_transferDetails();
        ASSERT_NO_FATAL_FAILURE(pressRowButton(number, details));
        ASSERT_TRUE(waitFor([&] {
            return fieldHolding(number) && showsRow(QString::fromLatin1(kCambodian));
        })) << shownTexts().join(" | ").toStdString();
        settle();
    }
    // The visible one-line fields of that name, in the order the page shows them.
    [[nodiscard]] QList<QLineEdit*> figures(const QString& name) const {
        QList<QLineEdit*> fields = window()->findChildren<QLineEdit*>(name);
        fields.removeIf([](const QLineEdit* field) { return !field->isVisible(); });
        return fields;
    }
    // The order saved as a draft, and the number the store gave it, which the saved draft shows.
    void saveDraft(QString& number) {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(click(s.SUPPLYORDER_saveAsDraft()));
        ASSERT_TRUE(waitFor([&] { return toasts().contains(s.SUPPLYORDER_draftSavedSuccessfully()); }))
            << toasts().join(" | ").toStdString();
        ASSERT_TRUE(waitFor([&] {
            QLineEdit* id = field(s.id());
            return id && !(number = id->text()).isEmpty();
        })) << shownTexts().join(" | ").toStdString();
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
    QString number;
    ASSERT_NO_FATAL_FAILURE(saveDraft(number));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_supplyOrders()));
    // The order's total is what the merchant knows it by in the list.
    const QString total = QStringLiteral("24.680");
    ASSERT_TRUE(waitFor([&] { return showsRow(total); })) << shownTexts().join(" | ").toStdString();
    expectOnePage(total);
    ASSERT_NO_FATAL_FAILURE(pressRowButton(total, s.SUPPLYORDERSVIEW_viewDetails()));
    ASSERT_TRUE(waitFor([&] { return fieldHolding(number) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(s.SUPPLYORDER_post()));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.SUPPLYORDER_postedSuccessfully()); }));
    settle();
    // The posted order is drawn again once its reload has answered.
    EXPECT_TRUE(waitFor([&] { return shows(s.SUPPLYORDER_posted()); }));

    const QString received = QStringLiteral("+15");
    for (int run = 0; run < 2; ++run) {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_quantities()));
        EXPECT_EQ(totalOf(QString::fromLatin1(kOud)), oud + 10);
        EXPECT_EQ(totalOf(QString::fromLatin1(kCambodian)), cambodian + 5);
        expectOnePage(QString::fromLatin1(kOud));
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_transactions()));
        // The newest entry is the order's: its two lines, fifteen pieces in all.
        ASSERT_NO_FATAL_FAILURE(pressRowButton(received, s.TRANSACTIONSVIEW_transactionDetails()));
        ASSERT_TRUE(waitFor([&] { return showsRow(QString::fromLatin1(kOud)); }))
            << shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(rowShows(QString::fromLatin1(kOud), QStringLiteral("+10")));
        EXPECT_TRUE(rowShows(QString::fromLatin1(kCambodian), QStringLiteral("+5")));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Escape));
        if (run == 0) ASSERT_NO_FATAL_FAILURE(restart());
    }
    // The entry leads back to the order, posted.
    ASSERT_NO_FATAL_FAILURE(pressRowButton(received, s.TRANSACTIONSVIEW_viewSupplyOrder()));
    ASSERT_TRUE(waitFor([&] { return fieldHolding(number) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(shows(s.SUPPLYORDER_posted()));
    EXPECT_FALSE(button(s.SUPPLYORDER_post())) << "a posted order is posted once";
}

TEST_P(StockJourney, ATransferIsAcceptedShippedAndReceivedFromItsListsAcrossRestarts) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_outgoingTransfers()));
    ASSERT_TRUE(waitFor([&] { return !numbers().isEmpty(); }));
    const QStringList before = numbers();
    ASSERT_NO_FATAL_FAILURE(click(s.TRANSFERSOUTGOINGVIEW_createATransfer()));
    // From the warehouse to the shop floor of the same branch, as the page proposes.
    ASSERT_TRUE(waitFor([&] { return shows(QString::fromLatin1(kShopFloor)); }));
    ASSERT_NO_FATAL_FAILURE(click(s.ADDDETAILSTRANSFERVIEW_assignProductsToTransfer()));
    ASSERT_NO_FATAL_FAILURE(tick(QString::fromLatin1(kOud)));
    ASSERT_NO_FATAL_FAILURE(tick(QString::fromLatin1(kCambodian)));
    ASSERT_NO_FATAL_FAILURE(click(s.PRODUCTSVIEW_select()));
    ASSERT_TRUE(waitFor([&] { return figures(QStringLiteral("quantity")).size() == 2; }))
        << shownTexts().join(" | ").toStdString();
    const QString price = amountIn(cellOf(QString::fromLatin1(kOud), kPriceColumn));
    // The second quantity typed after a Tab from the first, which goes straight to the next line's field.
    ASSERT_NO_FATAL_FAILURE(type(figures(QStringLiteral("quantity")).at(0), QStringLiteral("2")));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), figures(QStringLiteral("quantity")).at(1));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_3));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor(
        [&] { return toasts().contains(s.ADDDETAILSTRANSFERVIEW_transferRequestCreatedSuccessfully()); }));
    // The list shows the new request beside those it had.
    QString number;
    ASSERT_TRUE(waitFor([&] {
        const QStringList now = numbers();
        for (const QString& shown : now)
            if (!before.contains(shown)) number = shown;
        return !number.isEmpty();
    })) << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(rowShows(number, inLanguage("Requested", "مطلوب")));

    // Each side moves it on from its own list, the store restarted in between.
    const struct Step {
        bool incoming;
        const char* action;
        const char* actionAr;
        const char* state;
        const char* stateAr;
    } steps[] = {{true, "Accept", "قبول", "Accepted", "مقبول"},
                 {false, "Ship", "شحن", "Shipped", "تم الشحن"},
                 {true, "Receive", "استلام", "Received", "تم الاستلام"}};
    for (const Step& step : steps) {
        ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_NO_FATAL_FAILURE(openTransfer(step.incoming, number));
        // The lines as written, each price with its VAT as the create page showed it.
        EXPECT_EQ(amountIn(cellOf(QString::fromLatin1(kOud), kPriceColumn)), price);
        EXPECT_TRUE(
            rowShows(QString::fromLatin1(kOud), arabic() ? QStringLiteral("العود") : QStringLiteral("Oud")))
            << "the line names its classification";
        EXPECT_EQ(cellOf(QString::fromLatin1(kOud), kQuantityColumn), QStringLiteral("2"));
        EXPECT_EQ(cellOf(QString::fromLatin1(kCambodian), kQuantityColumn), QStringLiteral("3"));
        ASSERT_NO_FATAL_FAILURE(click(inLanguage(step.action, step.actionAr)));
        ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
        ASSERT_TRUE(waitFor([&] { return rowShows(number, inLanguage(step.state, step.stateAr)); }))
            << shownTexts().join(" | ").toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(restart());
    for (const bool incoming : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(openTransfer(incoming, number));
        EXPECT_TRUE(shows(inLanguage("Received", "تم الاستلام")));
        EXPECT_EQ(cellOf(QString::fromLatin1(kCambodian), kQuantityColumn), QStringLiteral("3"));
        EXPECT_EQ(amountIn(cellOf(QString::fromLatin1(kOud), kPriceColumn)), price);
    }
}

// Numbers typed with Tab between them: each lands in the cell Tab reached, and each row keeps its own.
TEST_P(StockJourney, QuantitiesTypedWithTabBetweenThemAreEachRowsOwnAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString products[] = {QString::fromLatin1(kOud), QString::fromLatin1(kCambodian),
                                QString::fromLatin1(kHindi)};
    const QString typed[] = {QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("3")};
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_quantities()));
    ASSERT_NO_FATAL_FAILURE(
        chooseFromDropdown(s.QUANTITIESVIEW_selectInventory(), QString::fromLatin1(kWarehouse)));
    ASSERT_TRUE(waitFor([&] { return showsRow(products[2]); })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(s.QUANTITIESVIEW_Edit()));
    QLineEdit* first = nullptr;
    ASSERT_TRUE(waitFor([&] { return (first = quantityFieldOf(products[0])) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(type(first, typed[0]));
    for (int i = 1; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
        EXPECT_EQ(QApplication::focusWidget(), quantityFieldOf(products[i])) << products[i].toStdString();
        for (const QChar digit : typed[i])
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_0 + digit.digitValue()));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quantityFieldOf(products[i])->text(), typed[i]) << products[i].toStdString();
    // Shift+Tab goes back the same way.
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Backtab));
    EXPECT_EQ(QApplication::focusWidget(), quantityFieldOf(products[1]));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.QUANTITIESVIEW_quantitiesUpdatedSuccessfully()); }))
        << toasts().join(" | ").toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_quantities()));
    ASSERT_NO_FATAL_FAILURE(
        chooseFromDropdown(s.QUANTITIESVIEW_selectInventory(), QString::fromLatin1(kWarehouse)));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(waitFor([&] { return cellOf(products[i], kTotalColumn) == typed[i]; }))
            << products[i].toStdString() << " holds " << cellOf(products[i], kTotalColumn).toStdString();
}

// Each Tab reaches the next figure that takes a number, from a line's last one to the next line's quantity.
TEST_P(StockJourney, SupplyOrderLinesTypedWithTabKeepTheirQuantitiesCostsAndTaxesAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_supplyOrders()));
    ASSERT_NO_FATAL_FAILURE(click(s.SUPPLYORDERSVIEW_createNewSupplyOrder()));
    for (const char* product : {kOud, kCambodian}) {
        const qsizetype before = figures(QStringLiteral("figure3")).size();
        ASSERT_NO_FATAL_FAILURE(type(s.searchProduct(), QString::fromLatin1(product)));
        ASSERT_NO_FATAL_FAILURE(clickRow(QString::fromLatin1(product)));
        ASSERT_TRUE(waitFor([&] { return figures(QStringLiteral("figure3")).size() == before + 1; }))
            << shownTexts().join(" | ").toStdString();
    }
    // The first line's quantity typed, then every stop on from it: cost, tax, cost with tax (left as it is),
    // the second line's quantity, cost and tax.
    ASSERT_NO_FATAL_FAILURE(type(figures(QStringLiteral("figure3")).at(0), QStringLiteral("6")));
    const struct {
        const char* name;
        int line;
        int key; // 0: nothing typed
    } next[] = {{"figure4", 0, Qt::Key_4}, {"figure5", 0, Qt::Key_5}, {"figure7", 0, 0},
                {"figure3", 1, Qt::Key_2}, {"figure4", 1, Qt::Key_3}, {"figure5", 1, Qt::Key_0}};
    for (const auto& figure : next) {
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
        EXPECT_EQ(QApplication::focusWidget(), figures(QLatin1String(figure.name)).value(figure.line))
            << figure.name << " of line " << figure.line;
        if (figure.key) ASSERT_NO_FATAL_FAILURE(key(figure.key));
    }
    const struct {
        const char* name;
        double first;
        double second;
    } kept[] = {{"figure3", 6, 2}, {"figure4", 4, 3}, {"figure5", 5, 0}};
    for (const auto& figure : kept) {
        EXPECT_EQ(figures(QLatin1String(figure.name)).at(0)->text().toDouble(), figure.first) << figure.name;
        EXPECT_EQ(figures(QLatin1String(figure.name)).at(1)->text().toDouble(), figure.second) << figure.name;
    }
    QString number;
    ASSERT_NO_FATAL_FAILURE(saveDraft(number));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_supplyOrders()));
    // 6 at 4.000 with 5 % tax and 2 at 3.000 without: 31.200 in all.
    const QString total = QStringLiteral("31.200");
    ASSERT_TRUE(waitFor([&] { return showsRow(total); })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(pressRowButton(total, s.SUPPLYORDERSVIEW_viewDetails()));
    ASSERT_TRUE(waitFor([&] {
        return fieldHolding(number) && figures(QStringLiteral("figure3")).size() == 2;
    })) << shownTexts().join(" | ").toStdString();
    for (const auto& figure : kept) {
        EXPECT_EQ(figures(QLatin1String(figure.name)).at(0)->text().toDouble(), figure.first) << figure.name;
        EXPECT_EQ(figures(QLatin1String(figure.name)).at(1)->text().toDouble(), figure.second) << figure.name;
    }
}

// A supplier added with the keyboard alone: the page opens in its name, one Shift+Tab reaches the back arrow
// and one Tab comes back; Enter in a field submits as the button does, stopping at the first missing entry
// with the keyboard in its field; the supplier is in the list after a restart.
TEST_P(StockJourney, ASupplierAddedWithTheKeyboardAloneIsThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_suppliers()));
    ASSERT_NO_FATAL_FAILURE(click(s.SUPPLIERSVIEW_addSupplier()));
    QLineEdit* name = nullptr;
    ASSERT_TRUE(waitFor([&] {
        name = field(s.SUPPLIERSVIEW_supplierName());
        return name && QApplication::focusWidget() == name;
    }));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Backtab));
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(QApplication::focusWidget())) << "not on the back arrow";
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), name);

    expectErrorToast(s.SUPPLIERSVIEW_pleaseFillSupplierName());
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    EXPECT_EQ(QApplication::focusWidget(), name);
    const QString supplier = inLanguage("Sohar Glass", "زجاج صحار");
    ASSERT_NO_FATAL_FAILURE(type(name, supplier));
    expectErrorToast(s.SUPPLIERSVIEW_pleaseFillContactNumber());
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    QLineEdit* contact = field(s.SUPPLIERSVIEW_contactNumber());
    ASSERT_TRUE(contact);
    EXPECT_EQ(QApplication::focusWidget(), contact);
    ASSERT_NO_FATAL_FAILURE(type(contact, QStringLiteral("+96826840011")));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return showsRow(supplier); })) << shownTexts().join(" | ").toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_suppliers()));
    EXPECT_TRUE(waitFor([&] { return showsRow(supplier); }));
}

INSTANTIATE_TEST_SUITE_P(Journeys, StockJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
