// A value built in place inside an awaited call (a request record with designated initialisers, a
// record passed by value or by reference, the result of a conditional, a text made there) is destroyed
// exactly once, whatever the call does with it and however long the statement stays suspended. The
// screens write such calls freely; the compiler that builds them must hold to this (GCC 12 does not: it
// destroys the records and the conditionals' results twice).
#include <QCoroTask>
#include <QCoroTimer>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Counts every construction and every destruction of its kind.
struct Counted {
    static inline int made = 0;
    static inline int destroyed = 0;
    QString text;
    Counted() { ++made; }
    explicit Counted(QString t)
        : text(std::move(t)) {
        ++made;
    }
    Counted(const Counted& other)
        : text(other.text) {
        ++made;
    }
    Counted(Counted&& other) noexcept
        : text(std::move(other.text)) {
        ++made;
    }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) = default;
    ~Counted() { ++destroyed; }
};

// A request record as the endpoint headers declare them.
struct Request {
    Counted name;
    Counted code;
    int amount = 0;
};

// Suspends for real: the statement that awaits it stays open across an event loop turn.
QCoro::Task<int> later(int value) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
    co_return value;
}

// Not a coroutine, as the endpoint methods: it hands back what awaits on its behalf.
QCoro::Task<int> sendByValue(Request request) {
    return later(request.amount + int(request.name.text.size()));
}
QCoro::Task<int> sendByReference(const Request& request) {
    co_return co_await later(request.amount + int(request.code.text.size()));
}
QCoro::Task<int> sendText(const QString& text) {
    co_return co_await later(int(text.size()));
}
QCoro::Task<Counted> fetch(QString text) {
    co_await later(0);
    co_return Counted(std::move(text));
}
QCoro::Task<int> sizeOf(const Counted& value) {
    co_return co_await later(int(value.text.size()));
}
Counted counted(int n) {
    return Counted(QString::number(n));
}
bool firstArm = true; // read when the statement runs

struct Case {
    const char* what;
    QCoro::Task<int> (*run)();
    int expected;
};

TEST(CoroutineTemporariesTest, AValueBuiltInsideAnAwaitedCallIsDestroyedOnce) {
    const Case cases[] = {
        {"designated record by value",
         []() -> QCoro::Task<int> {
             co_return co_await sendByValue({.name = Counted(QStringLiteral("abc")), .amount = 2});
         },
         5},
        {"named record type by value",
         []() -> QCoro::Task<int> {
             co_return co_await sendByValue(Request{.name = Counted(QStringLiteral("ab")), .amount = 1});
         },
         3},
        {"designated record by reference",
         []() -> QCoro::Task<int> {
             co_return co_await sendByReference({.code = Counted(QStringLiteral("wxyz")), .amount = 1});
         },
         5},
        {"conditional that awaits in both arms",
         []() -> QCoro::Task<int> {
             const Counted fetched =
                 firstArm ? co_await fetch(QStringLiteral("ab")) : co_await fetch(QStringLiteral("abc"));
             co_return int(fetched.text.size());
         },
         2},
        {"conditional that calls inside the awaited call",
         []() -> QCoro::Task<int> { co_return co_await sizeOf(firstArm ? counted(12) : counted(345)); }, 2},
        {"text made in place",
         []() -> QCoro::Task<int> { co_return co_await sendText(QStringLiteral("item %1").arg(7)); }, 6},
    };
    for (const Case& c : cases) {
        Counted::made = 0;
        Counted::destroyed = 0;
        EXPECT_EQ(QCoro::waitFor(c.run()), c.expected) << c.what;
        EXPECT_EQ(Counted::destroyed, Counted::made) << c.what;
    }
}

} // namespace
} // namespace velmora
