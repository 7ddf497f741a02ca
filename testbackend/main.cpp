// The local test backend as a program: serves the demo store on a loopback port for scripts/run.sh.
#include "demo_store.h"
#include "test_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // The stored documents and pictures are drawn with Qt's painting, which needs the GUI application;
    // the backend shows no window, so it needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Velmora backend"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0 picks one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the chosen port to this file."),
                                            QStringLiteral("file"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("Folder of demo store data files."),
                                        QStringLiteral("folder"), QStringLiteral(":/data/demo"));
    const QCommandLineOption databaseOption(
        QStringLiteral("database"), QStringLiteral("The database that keeps what the merchant changed."),
        QStringLiteral("file"));
    const QCommandLineOption resetOption(QStringLiteral("reset"),
                                         QStringLiteral("Forget every change: the demo store starts again "
                                                        "from its seed."));
    parser.addOptions({portOption, portFileOption, dataOption, databaseOption, resetOption});
    parser.process(app);

    using velmora::testbackend::DemoStore;
    velmora::testbackend::TestBackend backend;
    const DemoStore::Keeping keeping{.database = parser.isSet(databaseOption) ? parser.value(databaseOption)
                                                                              : DemoStore::defaultDatabase(),
                                     .reset = parser.isSet(resetOption)};
    DemoStore store(backend, parser.value(dataOption), keeping);
    // The platform e-mails an invitation; the demo store writes its link here, to be opened in the dashboard.
    store.team.invitationSent = [](const QString& email, const QString& link) {
        QTextStream(stdout) << "invitation for " << email << ": " << link << Qt::endl;
    };
    if (!store.keepingError().isEmpty())
        QTextStream(stderr) << "the demo store's changes are not kept: " << store.keepingError() << '\n';
    const quint16 port = backend.listen(quint16(parser.value(portOption).toUInt()));
    if (!backend.conflicts().isEmpty()) {
        QTextStream(stderr) << "more than one route serves " << backend.conflicts().join(QStringLiteral(", "))
                            << '\n';
        return 1;
    }
    if (port == 0) {
        QTextStream(stderr) << "could not listen on 127.0.0.1:" << parser.value(portOption) << '\n';
        return 1;
    }
    if (parser.isSet(portFileOption)) {
        QFile file(parser.value(portFileOption));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QByteArray::number(port) + '\n');
    }
    QTextStream(stdout) << "listening on " << backend.baseUrl().toString() << Qt::endl;
    return QCoreApplication::exec();
}
