#pragma once

// What the snippets of docs/ name without declaring it: the example screens the pages talk about. Every
// snippet is compiled after this header (cmake/doc_snippets.py); nothing here is linked into a program.

#include "api/api_caller.h"
#include "core/json.h"
#include "l10n/s.h"
#include "models/commerce/order_records.h"
#include "navigation/list_query.h"
#include "net/result.h"
#include "ui/icon_glyph.h"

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

// What the brands list of docs/screens.md keeps beside its screen: its loader, its icon and the logo
// drawn over a cell.
QCoro::Task<ListAnswer<BrandEntity>> loadBrands(ListRequest<NoListFilter>);
inline constexpr IconGlyph kBrandIcon = solidIcon(0xF02B);
class LogoCell : public QWidget {
public:
    explicit LogoCell(const std::optional<QString>& address);
};

} // namespace velmora
