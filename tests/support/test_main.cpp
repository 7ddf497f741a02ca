// Every test program runs inside one QApplication (offscreen under CTest), so that event loops,
// sockets, timers and widgets work as in the dashboard.
#include <QApplication>
#include <QByteArray>
#include <QHostAddress>
#include <QNetworkProxyFactory>

#include <gtest/gtest.h>

namespace {

// Tests speak to their own backend on this machine only. A picture, a video's thumbnail or a link
// that names a host outside it is refused at once through a proxy nobody listens on, so no test
// waits on a name lookup or a connection that this machine's network may never answer.
class LoopbackOnly : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || address.isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), kNobodyListens)};
    }

private:
    static constexpr quint16 kNobodyListens = 1;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the application, as the dashboard does: the rich text editor's web view needs it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnly);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
