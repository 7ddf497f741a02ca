// What a screen that shows one order includes and writes: the entry point and the order domain, nothing
// more. The file also keeps that promise checked: it must build without the messaging and storefront
// records.

#include "api/api_caller.h"
#include "api/order_endpoints.h"
#include "net/net_fixture.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;

namespace {

// The screen's load: one call, the result read in one step.
QCoro::Task<QString> orderNotes(qint64 orderId) {
    const auto order = co_await api::APICaller::instance().orders().getOrderDetails(orderId);
    if (order.failed() || !order.entity()) co_return QStringLiteral("(none)");
    co_return order.entity()->notes.value_or(QString());
}

} // namespace

TEST_F(NetTest, AnOrderScreenReadsItsOrderInOneStep) {
    signIn();
    backend.once("GET", "/api/Order/getOrderDetails", Answer::envelope(Json{{"id", 7}, {"notes", "gift"}}));
    EXPECT_EQ(QCoro::waitFor(orderNotes(7)), "gift");
    EXPECT_EQ(backend.lastRequestTo("/api/Order/getOrderDetails")->query, "orderID=7");

    backend.once("GET", "/api/Order/getOrderDetails", Answer::withStatus(404));
    EXPECT_EQ(QCoro::waitFor(orderNotes(7)), "(none)");
}
