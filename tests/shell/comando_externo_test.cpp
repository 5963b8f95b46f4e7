// The command line and the command file "Command.json", with real files in a temporary base
// folder.
#include "support/ArquivosTeste.h"
#include "support/PrincipalConfigFake.h"

#include "shell/ComandoExterno.h"
#include "support/ScriptedMessages.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace koru;
using namespace koru::teste;

namespace {

class ComandosFake : public IComandosExternos {
public:
    QStringList rotas;
    int soltas = 0;
    int aquisicoes = 0;
    bool resultado = true;
    QString motivo;
    std::function<void()> durante;  // runs inside the acquisition (the timer keeps ticking)
    void AbreRota(const QString& c) override { rotas << c; }
    void SoltaLerTodosCanais() override { ++soltas; }
    bool AdquireESalva(QString* m) override
    {
        ++aquisicoes;
        if (durante)
            durante();
        if (!resultado)
            *m = motivo;
        return resultado;
    }
};

// Base folder <tmp>/Dados with the configurations Motor/Bomba.CFG9 and Motor/Ventilador.CFG9
// (one channel each), a trend document of Bomba's set-up folder with a measurement beside it,
// and <tmp>/Dados2/Fora.CFG9 beside the base folder.
struct Ambiente {
    QTemporaryDir tmp;
    ScriptedMessages msgs;
    QString base, bomba, ventilador, fora, medida;
    std::unique_ptr<PrincipalConfigFake> p;
    std::unique_ptr<TDocumentoConfig> doc;
    ComandosFake cmd;
    std::unique_ptr<TComandoExterno> ext;

    Ambiente()
    {
        base = tmp.path() + QStringLiteral("/Dados/");
        bomba = base + QStringLiteral("Motor/Bomba.CFG9");
        ventilador = base + QStringLiteral("Motor/Ventilador.CFG9");
        fora = tmp.path() + QStringLiteral("/Dados2/Fora.CFG9");
        for (const QString& n : {bomba, ventilador, fora}) {
            PrincipalConfigFake q(base);
            q.dados.diretorioDados = QFileInfo(n).absolutePath();
            QDir().mkpath(q.dados.diretorioDados);
            q.adicionaJanela(QFileInfo(n).completeBaseName());
            q.dados.nomeConfig = n;
            TDocumentoConfig d(q);
            if (n == fora)
                escreveArquivo(n, R"({"USB": true, "Canais": []})");
            else
                EXPECT_TRUE(d.SalvaConfig(n, true));
            if (n == bomba)
                medida = QFileInfo(q.aba(0, 0).NomeHistorico).absolutePath() + QStringLiteral("/230105_101500.KORU8");
        }
        escreveArquivo(medida, "[Geral]\r\n");
        p = std::make_unique<PrincipalConfigFake>(base);
        p->dados.diretorioDados = base + QStringLiteral("Motor");
        doc = std::make_unique<TDocumentoConfig>(*p);
        ext = std::make_unique<TComandoExterno>(*doc, *p, cmd);
    }

    QString comando() const { return base + QStringLiteral("Command.json"); }
    void escreveComando(const QByteArray& json) { escreveArquivo(comando(), json); }
    // The command file as the program left it.
    JsonDoc resposta() const
    {
        JsonDoc d;
        EXPECT_TRUE(d.load(comando()));
        return d;
    }
    // A new version of the file with the same content: only its modification time changes.
    void tocaComando(int segundos)
    {
        QFile f(comando());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(segundos), QFileDevice::FileModificationTime));
    }
};

} // namespace

TEST(LinhaDeComando, DocumentosAbertosPeloQueNomeiam)
{
    Ambiente a;
    // A trend document naming Ventilador, and another whose configuration lies outside.
    const QString historico = a.base + QStringLiteral("Outra/V 1kHz 8k/V 1kHz 8k.HST9");
    escreveArquivo(historico, R"({"NomeConfig": "Motor\\Ventilador.CFG9", "Data": []})");
    const QString fugitivo = a.base + QStringLiteral("Outra/Fuga.hst9");
    escreveArquivo(fugitivo, R"({"NomeConfig": "..\\Dados2\\Fora.CFG9"})");
    const QString semNome = a.base + QStringLiteral("Outra/SemNome.HST9");
    escreveArquivo(semNome, R"({"Data": []})");
    const QString rota = a.base + QStringLiteral("Rota.rota8");
    escreveArquivo(rota, "[]");

    // The configuration that is open is not the one the measurement belongs to.
    ASSERT_TRUE(a.doc->AbreConfig(a.ventilador));
    a.ext->GetParam({a.medida});
    EXPECT_EQ(a.p->NomeConfig(), a.bomba);
    EXPECT_EQ(a.doc->ListaMenuArquivos.first(), QStringLiteral("Motor\\Bomba"));
    EXPECT_EQ(a.cmd.soltas, 1);

    a.ext->GetParam({historico, rota, a.base + QStringLiteral("nada.CFG9"), a.base, semNome});
    EXPECT_EQ(a.p->NomeConfig(), a.ventilador);
    EXPECT_EQ(a.cmd.rotas, QStringList{rota});
    EXPECT_EQ(a.cmd.soltas, 2);
    EXPECT_EQ(a.doc->ListaMenuArquivos, QStringList({"Motor\\Ventilador", "Motor\\Bomba"}));
    EXPECT_TRUE(a.msgs.texts().isEmpty());

    // Every configuration goes through the base-folder check, whoever names it.
    for (const QString& arg : {fugitivo, a.fora}) {
        SCOPED_TRACE(arg.toStdString());
        a.msgs.clear();
        a.ext->AbreParametro(arg);
        EXPECT_EQ(a.p->NomeConfig(), a.ventilador);
        ASSERT_EQ(a.msgs.texts().size(), 1);
        EXPECT_TRUE(a.msgs.last().startsWith(QStringLiteral("Esse arquivo não está no Diretório Base")));
    }
    EXPECT_EQ(a.doc->ListaMenuArquivos.size(), 2);
}

TEST(ArquivoDeComando, AbreDepoisAdquireEResponde)
{
    Ambiente a;
    a.ext->TimerComandoExtTimer();  // no file: nothing
    ASSERT_TRUE(a.ext->CriaArqCommand(a.bomba));
    JsonDoc criado = a.resposta();
    EXPECT_EQ(criado.string(QStringLiteral("Config")), QStringLiteral("Motor\\Bomba.CFG9"));
    EXPECT_EQ(criado.string(QStringLiteral("Result")), QString());
    EXPECT_FALSE(criado.boolean(QStringLiteral("Start"), true));

    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.p->NomeConfig(), a.bomba);
    EXPECT_EQ(a.resposta().string(QStringLiteral("Result")), QStringLiteral("Opened"));
    // The program's own answer is no new command.
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.p->aberturas, 1);

    // The other program asks for the acquisition, naming the configuration with '/'.
    a.escreveComando(R"({"Config": "Motor/./Bomba.CFG9", "Result": "Opened", "Start": true})");
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 1);
    EXPECT_EQ(a.p->aberturas, 1);
    JsonDoc salvo = a.resposta();
    EXPECT_EQ(salvo.string(QStringLiteral("Result")), QStringLiteral("Saved"));
    EXPECT_FALSE(salvo.boolean(QStringLiteral("Start"), true));
    EXPECT_FALSE(salvo.contains(QStringLiteral("Message")));
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 1);

    // A failed acquisition answers "Failed" with the reason.
    a.cmd.resultado = false;
    a.cmd.motivo = QStringLiteral("Canal 2: sem resposta");
    a.escreveComando(R"({"Config": "Motor\\Bomba.CFG9", "Start": true})");
    a.ext->TimerComandoExtTimer();
    JsonDoc falhou = a.resposta();
    EXPECT_EQ(falhou.string(QStringLiteral("Result")), QStringLiteral("Failed"));
    EXPECT_EQ(falhou.string(QStringLiteral("Message")), a.cmd.motivo);
}

TEST(ArquivoDeComando, NovaConfiguracaoComStartSoAbre)
{
    Ambiente a;
    ASSERT_TRUE(a.doc->AbreConfig(a.bomba));
    a.escreveComando(R"({"Config": "Motor\\Ventilador.CFG9", "Result": "", "Start": true})");
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.p->NomeConfig(), a.ventilador);
    EXPECT_EQ(a.cmd.aquisicoes, 0);
    JsonDoc r = a.resposta();
    EXPECT_EQ(r.string(QStringLiteral("Result")), QStringLiteral("Opened"));
    EXPECT_FALSE(r.boolean(QStringLiteral("Start"), true));
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 0);
    // The other program sets "Start" again.
    a.escreveComando(R"({"Config": "Motor\\Ventilador.CFG9", "Result": "Opened", "Start": true})");
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 1);
}

TEST(ArquivoDeComando, FalhasRespondidasComOMotivo)
{
    struct Caso {
        QByteArray json;
        QString mensagem;  // start of "Message"
    };
    const Caso casos[] = {
        {R"({"Config": "..\\Dados2\\Fora.CFG9", "Start": false})", QStringLiteral("Esse arquivo não está no Diretório Base")},
        {R"({"Config": "/etc/passwd"})", QStringLiteral("Esse arquivo não está no Diretório Base")},
        {R"({"Config": "Motor\\Nenhuma.CFG9"})", QStringLiteral("Diretório não encontrado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.json.constData());
        Ambiente a;
        a.escreveComando(c.json);
        a.ext->TimerComandoExtTimer();
        JsonDoc r = a.resposta();
        EXPECT_EQ(r.string(QStringLiteral("Result")), QStringLiteral("Failed"));
        EXPECT_TRUE(r.string(QStringLiteral("Message")).startsWith(c.mensagem)) << r.string(QStringLiteral("Message")).toStdString();
        EXPECT_TRUE(a.p->NomeConfig().isEmpty());
        EXPECT_EQ(a.cmd.aquisicoes, 0);
    }
    // A file that is no JSON object is ignored for that version, and left as it is.
    Ambiente a;
    a.escreveComando("{\"Config\": ");
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(leArquivo(a.comando()), QByteArray("{\"Config\": "));
}

TEST(ArquivoDeComando, VersaoPeloConteudoEPelaHoraExata)
{
    Ambiente a;
    ASSERT_TRUE(a.doc->AbreConfig(a.bomba));
    const QByteArray start = R"({"Config": "Motor\\Bomba.CFG9", "Start": true})";
    a.escreveComando(start);
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 1);

    // The same request written again: a new modification time is a new version...
    a.escreveComando(start);
    a.tocaComando(5);
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 2);
    // ...and so is new content under the same modification time, to the nanosecond (a write
    // within the file system's date resolution).
    namespace fs = std::filesystem;
    const fs::path caminho(QFile::encodeName(a.comando()).toStdString());
    const fs::file_time_type hora = fs::last_write_time(caminho);
    a.escreveComando(R"({"Config": "Motor\\Bomba.CFG9", "Start": true, "Id": 7})");
    fs::last_write_time(caminho, hora);
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 3);

    // Deleting the file stops all handling; written again, it is handled again.
    QFile::remove(a.comando());
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 3);
    a.escreveComando(start);
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 4);
}

TEST(ArquivoDeComando, TiqueDuranteOTrabalhoEPulado)
{
    Ambiente a;
    ASSERT_TRUE(a.doc->AbreConfig(a.bomba));
    a.escreveComando(R"({"Config": "Motor\\Bomba.CFG9", "Start": true})");
    // While the acquisition runs the other program writes again and the timer ticks.
    a.cmd.durante = [&] {
        a.escreveComando(R"({"Config": "Motor\\Ventilador.CFG9", "Start": false})");
        a.tocaComando(10);
        a.ext->TimerComandoExtTimer();
    };
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.cmd.aquisicoes, 1);
    EXPECT_EQ(a.p->NomeConfig(), a.bomba);
    // The new request is not answered over; the next tick takes it.
    EXPECT_EQ(a.resposta().string(QStringLiteral("Config")), QStringLiteral("Motor\\Ventilador.CFG9"));
    EXPECT_EQ(a.resposta().string(QStringLiteral("Result")), QString());
    a.cmd.durante = nullptr;
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.p->NomeConfig(), a.ventilador);
    EXPECT_EQ(a.resposta().string(QStringLiteral("Result")), QStringLiteral("Opened"));
}

TEST(ArquivoDeComando, ConfiguracaoAbertaPorOutroCaminhoEAMesma)
{
    Ambiente a;
    // Opened through a link inside the base folder; the command names the file itself.
    ASSERT_TRUE(QFile::link(a.base + QStringLiteral("Motor"), a.base + QStringLiteral("Atalho")));
    ASSERT_TRUE(a.doc->AbreConfig(a.base + QStringLiteral("Atalho/Bomba.CFG9")));
    a.escreveComando(R"({"Config": "Motor\\Bomba.CFG9", "Start": true})");
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.p->aberturas, 1);
    EXPECT_EQ(a.cmd.aquisicoes, 1);
    EXPECT_EQ(a.resposta().string(QStringLiteral("Result")), QStringLiteral("Saved"));

    // A request to open the configuration that is open already is answered all the same, once.
    a.escreveComando(R"({"Config": "Motor\\Bomba.CFG9", "Result": "", "Start": false})");
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.p->aberturas, 1);
    EXPECT_EQ(a.resposta().string(QStringLiteral("Result")), QStringLiteral("Opened"));
    a.escreveComando(R"({"Config": "Motor\\Bomba.CFG9", "Result": "Saved", "Start": false})");
    a.ext->TimerComandoExtTimer();
    EXPECT_EQ(a.resposta().string(QStringLiteral("Result")), QStringLiteral("Saved"));
    EXPECT_EQ(a.cmd.aquisicoes, 1);
}
