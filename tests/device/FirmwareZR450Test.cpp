// The firmware update: https download with certificate checks, the archive's one firmware file,
// the version, and the TFTP write to the collector, all on loopback.
#include "device/FirmwareZR450.h"
#include "device/RedeZR450.h"
#include "support/Aguarda.h"
#include "support/FakeRedeUdp.h"
#include "support/ScriptedMessages.h"
#include "support/ServidoresFirmware.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QThread>

namespace koru {
namespace {

using teste::ArquivoZip;

using teste::ate;

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The values span 0
// to 255 and are not hex text: the tests compare content byte by byte and do not need a valid
// firmware image.
QByteArray hexDeTeste(int n)
{
    QByteArray b(n, '\0');
    QRandomGenerator g(17);
    for (char& c : b)
        c = char(g.bounded(256));
    return b;
}

TEST(Firmware, SoUmArquivoZR450SemPastaEDentroDoLimite)
{
    const QByteArray hex = hexDeTeste(3000);
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        bool aceito;
    };
    // Acceptance depends on the whole archive, not on one good entry: exactly one file, named in
    // the ZR450R pattern in either letter case, with no folder in its path. A valid file next to
    // leia.txt is refused too.
    const Caso casos[] = {
        {"um arquivo", ArquivoZip({{"ZR450R106.hex", hex}}), true},
        {"maiúsculas e minúsculas", ArquivoZip({{"zr450r7.HEX", hex}}), true},
        {"caminho para fora", ArquivoZip({{"../ZR450R107.hex", hex}}), false},
        {"numa pasta", ArquivoZip({{"fw/ZR450R107.hex", hex}}), false},
        {"dois .hex", ArquivoZip({{"ZR450R106.hex", hex}, {"ZR450R107.hex", hex}}), false},
        {"outro arquivo junto", ArquivoZip({{"ZR450R106.hex", hex}, {"leia.txt", "x"}}), false},
        {"outro nome", ArquivoZip({{"firmware.hex", hex}}), false},
        {"vazio", ArquivoZip({}), false},
        {"não é um arquivo compactado", QByteArray("isto não é um arquivo"), false},
    };
    for (const Caso& c : casos) {
        // Declared anew for each case, so a refused archive is seen to leave both outputs empty
        // and not holding the previous case's content.
        QString nome;
        QByteArray conteudo;
        EXPECT_EQ(ExtraiFirmware(c.arquivo, nome, conteudo), c.aceito) << c.nome;
        if (c.aceito)
            EXPECT_EQ(conteudo, hex) << c.nome;
        else
            EXPECT_TRUE(nome.isEmpty() && conteudo.isEmpty()) << c.nome;
    }
    QString nome;
    QByteArray conteudo;
    // The content is 3000 bytes, so a limit of 2999 is exceeded by a single byte.
    EXPECT_FALSE(ExtraiFirmware(ArquivoZip({{"ZR450R106.hex", hex}}), nome, conteudo, 2999)) << "above the limit";

    quint16 v = 0;
    // The version is kept as text, leading zero included. NumeroVersao then reads it as decimal,
    // so "0107" becomes 107.
    EXPECT_EQ(VersaoDoFirmware(QStringLiteral("ZR450R106.hex")), "106");
    EXPECT_EQ(VersaoDoFirmware(QStringLiteral("zr450r0107.HEX")), "0107");
    EXPECT_TRUE(NumeroVersao(QStringLiteral("0107"), v));
    EXPECT_EQ(v, 107);
    // 65536 is one more than a quint16 can hold. The leading space and the sign are refused as
    // well, so only plain digits in range count as a version.
    for (const char* t : {"", "1a", "-1", "65536", " 106"})
        EXPECT_FALSE(NumeroVersao(QString::fromLatin1(t), v)) << t;
}

TEST(Firmware, DownloadSoHttpsComCertificadoConferido)
{
    teste::ServidorHttpsTeste servidor;
    ASSERT_TRUE(servidor.abre());
    servidor.arquivos[QStringLiteral("fw.rar")] = "conteudo";
    QByteArray dados;
    QString erro;
    bool ok = false;
    // The worker writes ok, dados and erro by reference. This thread reads them only after wait()
    // has returned, which is what keeps the sharing free of a race.
    auto baixa = [&](const QString& url, const QString& ca, qint64 limite = LimiteArquivoFirmware) {
        // The download blocks: it runs on a thread while this one serves.
        QThread* t = QThread::create([&] { ok = BaixaHttps(url, dados, &erro, ca, limite); });
        t->start();
        // Waiting through the event loop lets the server in this thread answer. Calling wait()
        // straight away would block both sides, the download waiting for a server that cannot run.
        ate([t] { return t->isFinished(); }, 10000);
        t->wait();
        delete t;
        return ok;
    };
    EXPECT_TRUE(baixa(servidor.url(QStringLiteral("fw.rar")), servidor.arquivoCertificado())) << erro.toStdString();
    EXPECT_EQ(dados, "conteudo");

    // A certificate that is not trusted, a missing file, an answer above the limit.
    EXPECT_FALSE(baixa(servidor.url(QStringLiteral("fw.rar")), QString()));
    // dados still held "conteudo" from the download before, so this shows that a failed one
    // empties it.
    EXPECT_TRUE(dados.isEmpty());
    EXPECT_FALSE(baixa(servidor.url(QStringLiteral("outro.rar")), servidor.arquivoCertificado()));
    // The 8 bytes of "conteudo" are over the limit of 4.
    EXPECT_FALSE(baixa(servidor.url(QStringLiteral("fw.rar")), servidor.arquivoCertificado(), 4));
    // Taken after the https attempts, so that an equal count at the end proves the plain http one
    // sent no request.
    const int pedidos = servidor.pedidos;

    // Plain http is refused before any connection.
    EXPECT_FALSE(baixa(servidor.url(QStringLiteral("fw.rar")).replace(QStringLiteral("https"), QStringLiteral("http")),
                       servidor.arquivoCertificado()));
    EXPECT_EQ(erro, "O endereço do firmware deve ser um endereço https");
    EXPECT_EQ(servidor.pedidos, pedidos);
}

class AtualizacaoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QHostAddress broadcast(QStringLiteral("127.0.0.1"));
        const QHostAddress coletorIp(QStringLiteral("127.0.0.2"));
        // One port number serves both addresses, so it has to be free on the two of them at once.
        porta = teste::PortaUdpLivre({broadcast, coletorIp});
        ASSERT_NE(porta, 0);
        ASSERT_TRUE(segmento.abre(broadcast, porta));
        ASSERT_TRUE(coletor.abre(porta));
        segmento.adiciona(&coletor);
        ASSERT_TRUE(tftp.abre(coletorIp));
        ASSERT_TRUE(https.abre());
        ParametrosRede p;
        p.broadcast = broadcast;
        p.portaUdp = porta;
        p.portaTftp = tftp.porta();
        p.portaLocalAplicar = 0;
        // The pauses are set to zero so that the tests do not sit through them.
        p.pausaReabre = 0;
        p.pausaFirmware = 0;
        rede.setParametros(p);
        rede.URLFirmware = https.url(QStringLiteral("ZR450.rar"));
        // The test server's certificate has to be named here, since the download refuses one it
        // has not been told to trust.
        rede.CertificadosConfiaveis = https.arquivoCertificado();
        rede.btnDiscoverClick();
        // The answer to the discovery comes through the event loop. The tests rely on this one
        // entry as the collector to update.
        ASSERT_TRUE(ate([&] { return rede.ZR450s.size() == 1; }));
    }

    // Replaces the file behind the address set in SetUp. The content is a zip in spite of the .rar
    // name, so unpacking cannot go by the extension.
    void publica(const QList<QPair<QString, QByteArray>>& entradas)
    {
        https.arquivos[QStringLiteral("ZR450.rar")] = ArquivoZip(entradas);
    }

    quint16 porta = 0;
    teste::FakeSegmentoUdp segmento;
    // The last value, 105, is the version the archives are measured against: 106 is written to the
    // collector, while 105 and 99 count as up to date.
    teste::FakeColetorUdp coletor{QHostAddress(QStringLiteral("127.0.0.2")),
                                  teste::RegistroTeste(QStringLiteral("127.0.0.2"), 0x20, QStringLiteral("ZR450"), 9704, 105)};
    teste::ServidorTftpTeste tftp;
    teste::ServidorHttpsTeste https;
    RedeZR450Host host;
    // Built from host, which therefore has to be declared before it.
    RedeZR450 rede{host};
    ScriptedMessages mensagens;
};

TEST_F(AtualizacaoFixture, VersaoNovaChegaAoColetorPorTftpDepoisDeUmR)
{
    // 1636 bytes make three full TFTP blocks of 512 and one of 100. The short block is what marks
    // the end of the transfer.
    const QByteArray hex = hexDeTeste(512 * 3 + 100);
    publica({{"ZR450R106.hex", hex}});
    EXPECT_TRUE(rede.btnUpdateClick());
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join('|').toStdString();
    // The click can return before the write has ended, so completion is awaited before the order
    // and content are checked.
    ASSERT_TRUE(ate([&] { return tftp.completo; }));
    // The R command has to reach the collector before the write request.
    EXPECT_EQ(tftp.ordem, (QList<QByteArray>{"R", "WRQ", "FIM"}));
    // The remote name is fixed and drops the version, although the file in the archive was
    // ZR450R106.hex.
    EXPECT_EQ(tftp.nome, "ZR450.hex");
    EXPECT_EQ(tftp.modo, "octet");
    // With no options in the request, the transfer keeps the default block size of 512.
    EXPECT_TRUE(tftp.opcoes.isEmpty());
    EXPECT_EQ(tftp.recebido, hex);
    EXPECT_TRUE(rede.botoesAtuais().discover);
    EXPECT_FALSE(rede.atualizando());
}

TEST_F(AtualizacaoFixture, RecusasNaoTocamOColetor)
{
    struct Caso {
        const char* nome;
        QString url;
        QList<QPair<QString, QByteArray>> entradas;
        const char* aviso;
    };
    // Kept because the loop overwrites URLFirmware, and the later cases need the working address
    // again.
    const QString url = rede.URLFirmware;
    QString http = url;
    http.replace(QStringLiteral("https"), QStringLiteral("http"));
    // Versions are compared as numbers: 99 is older than 105, though as text it would sort after
    // it. The cases without a usable address still publish a newer, valid archive, so the address
    // alone causes the refusal.
    const Caso casos[] = {
        {"mesma versão", url, {{"ZR450R105.hex", "x"}}, "O monitor ZR450 está atualizado"},
        {"versão anterior", url, {{"ZR450R99.hex", "x"}}, "O monitor ZR450 está atualizado"},
        {"caminho para fora", url, {{"../ZR450R107.hex", "x"}}, "Erro ao descompactar arquivo"},
        {"dois .hex", url, {{"ZR450R107.hex", "x"}, {"ZR450R108.hex", "y"}}, "Erro ao descompactar arquivo"},
        {"versão que não é número", url, {{"ZR450Rbeta.hex", "x"}},
         "A versão do arquivo de firmware não é um número: ZR450Rbeta.hex"},
        {"http", http, {{"ZR450R107.hex", "x"}}, "Erro ao baixar o arquivo de firmware: O endereço do firmware deve ser um endereço https"},
        {"sem endereço", QString(), {{"ZR450R107.hex", "x"}}, "O endereço de atualização do firmware não está definido"},
    };
    for (const Caso& c : casos) {
        // Cleared for each case, because the check below expects exactly one warning.
        mensagens.clear();
        rede.URLFirmware = c.url;
        publica(c.entradas);
        EXPECT_FALSE(rede.btnUpdateClick()) << c.nome;
        EXPECT_EQ(mensagens.texts(ScriptedMessages::Kind::Warning), QStringList{QString::fromUtf8(c.aviso)}) << c.nome;
        EXPECT_TRUE(rede.botoesAtuais().discover) << c.nome;
    }
    // Lets datagrams that are still pending be delivered first, so that a command or write request
    // sent by mistake would show up in ordem.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tftp.ordem.isEmpty());
}

} // namespace
} // namespace koru
