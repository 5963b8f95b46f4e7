// koru-fake-collector: the fake ZR450 collector of the tests as a small program, so that KORU
// can be pointed at it by hand.
//
//   koru-fake-collector --tcp 9704          serve on 127.0.0.1:9704
//   koru-fake-collector --pty               serve on a pseudo-terminal; its path is printed
// Options: --id ATT=B4C2 (identification reply), --atraso MS (pause before each reply line),
//          --nivel OVER|UNDER|"NIVEL OK", --cabo "CABO OK"|"CABO EM ABERTO"|"CABO EM CURTO".
#include "support/FakeCollectorTransportes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace koru::teste;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("koru-fake-collector"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fake ZR450 collector (loopback TCP or pseudo-terminal)"));
    parser.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Serve TCP on 127.0.0.1:<port>."), QStringLiteral("port"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a pseudo-terminal."));
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("Identification reply."), QStringLiteral("text"), QStringLiteral("ATT=ZR450"));
    const QCommandLineOption atraso(QStringLiteral("atraso"), QStringLiteral("Pause before each reply line (ms)."), QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption nivel(QStringLiteral("nivel"), QStringLiteral("Level reply."), QStringLiteral("text"), QStringLiteral("NIVEL OK"));
    const QCommandLineOption cabo(QStringLiteral("cabo"), QStringLiteral("Cable reply."), QStringLiteral("text"), QStringLiteral("CABO OK"));
    parser.addOptions({tcp, pty, id, atraso, nivel, cabo});
    parser.process(app);

    QTextStream out(stdout);
    const auto configura = [&](FakeCollector& c) {
        c.opcoes.identificacao = parser.value(id).toLatin1();
        c.opcoes.atrasoMs = parser.value(atraso).toInt();
        c.opcoes.nivel = parser.value(nivel).toLatin1();
        c.opcoes.cabo = parser.value(cabo).toLatin1();
    };

    if (parser.isSet(pty)) {
        auto* servidor = new FakeCollectorPty(&app);
        configura(servidor->coletor);
        if (!servidor->abre()) {
            QTextStream(stderr) << "no pseudo-terminal available\n";
            return 1;
        }
        out << "pty: " << servidor->caminho() << Qt::endl;
        return app.exec();
    }
    if (parser.isSet(tcp)) {
        auto* servidor = new FakeCollectorTcp(&app);
        configura(servidor->coletor);
        if (!servidor->escuta(quint16(parser.value(tcp).toUInt()))) {
            QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value(tcp) << "\n";
            return 1;
        }
        out << "tcp: 127.0.0.1:" << servidor->porta() << Qt::endl;
        return app.exec();
    }
    parser.showHelp(1);
}
