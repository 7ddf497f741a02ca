#pragma once

// What the snippets of docs/ name without declaring it: the example screens the pages talk about. Every
// snippet is compiled after this header (cmake/doc_snippets.py); nothing here is linked into a program.

#include "api/api_caller.h"
#include "core/json.h"
#include "l10n/s.h"
#include "models/commerce/order_records.h"
#include "net/result.h"

#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora {

using net::Reply;
using net::Result;

// The order detail of docs/calling-the-backend.md.
class OrderDetailsView : public QWidget {
public:
    QCoro::Task<> load(qint64 orderId);
    void show(const OrderEntity& order);
};

// The coupon box of docs/texts.md.
class CouponBox : public QWidget {
public:
    explicit CouponBox(QWidget* parent = nullptr);
    void retranslate();

private:
    QLabel* m_title = nullptr;
    QLineEdit* m_code = nullptr;
};

namespace api {
class OrderEndpoints;
struct SalesStageRequest;
} // namespace api
using api::OrderEndpoints;
using api::SalesStageRequest;

} // namespace velmora
