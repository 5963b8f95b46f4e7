// The data-folder commands on real folders in a temporary base folder: renaming and copying
// folders and configurations with their documents following, deleting to the backup folder or
// the desktop trash, and the rename timer on the test's own clock.
#include "shell/PastasDados.h"

#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/PastaOculta.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "support/ArquivosPequenos.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void escreve(const QString& path, const QByteArray& data) { ASSERT_TRUE(teste::escreveArquivo(path, data)) << path.toStdString(); }
QByteArray le(const QString& path) { return teste::leArquivo(path, "<ausente>"); }

QString nomeConfig(const QString& path)
{
    JsonDoc d;
    if (!d.load(path))
        return S("<ilegível>");
    return d.string(S("NomeConfig"), S("<sem chave>"));
}

Json doc(const QString& path)
{
    JsonDoc d;
    d.load(path);
    return d.root();
}

// A measurement file with lines around its "NomeConfig" that must stay byte for byte.
QByteArray medida(const QByteArray& nomeConfig)
{
    return "[Geral]\r\nData=45355,5\r\nNomeConfig=" + nomeConfig
        + "\r\nNP=3\r\n; comentário\r\n[Sinal]\r\nAmostras=\"#$%&\xe7\xfa\r\n";
}

class PastasDadosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = tmp.filePath(S("Dados"));
        QDir().mkpath(base);
        m_xdg = qgetenv("XDG_DATA_HOME");
        m_tinhaXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.filePath(S("xdg"))));
        tarefas.setDiretorioBase(base + S("/"));
    }
    void TearDown() override
    {
        tarefas.aguardaTarefas();
        if (m_tinhaXdg)
            qputenv("XDG_DATA_HOME", m_xdg);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString b(const char* rel) const { return base + S("/") + S(rel); }

    // A data folder with one configuration M (channel X), its set-up folder with a trend document
    // and a measurement file, and a checklist of the old naming.
    void maquina(const char* pasta, const char* nomeCfg = "M", const QStringList& canais = {S("X")})
    {
        const QString p = b(pasta);
        const QString rel = QString(S(pasta)).replace(QLatin1Char('/'), QLatin1Char('\\'));
        Json cfg = Json::object();
        cfg["Versao"] = "1.0";
        cfg["NomeConfig"] = (rel + S("\\") + S(nomeCfg) + S(".CFG9")).toStdString();
        cfg["Canais"] = Json::array();
        for (const QString& c : canais) {
            cfg["Canais"].push_back(Json{{"Nr_Canal", 1}, {"Nome", c.toStdString()}});
            Json hst = Json::object();
            hst["Data"] = Json::array({Json::array({"45355,5", true, "1780,00"})});
            hst["Bode"] = Json::array({Json::array({"45355,5", "1780,00"})});
            hst["NomeConfig"] = cfg["NomeConfig"];
            hst["Bandas"] = Json{{"Nome", Json::array({"RMS"})}};
            escreve(p + S("/") + c + S("/V 1kHz 8k/V 1kHz 8k.HST9"), escreveJson(hst));
            escreve(p + S("/") + c + S("/V 1kHz 8k/240305_120000.KORU8"),
                    medida((rel + S("\\") + S(nomeCfg) + S(".CFG9")).toUtf8()));
        }
        escreve(p + S("/") + S(nomeCfg) + S(".CFG9"), escreveJson(cfg));
        escreve(p + S("/Velho.INSP1"), "{}");
    }

    // Ticks the rename timer until every armed rename has run.
    void rodaRenomeacoes()
    {
        QElapsedTimer t;
        t.start();
        while ((tarefas.renomeiaPendente() || tarefas.renomeiaRodando()) && t.elapsed() < 10000) {
            tarefas.TimerRenomeiaTimer();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ASSERT_FALSE(tarefas.renomeiaPendente() || tarefas.renomeiaRodando());
    }

    QTemporaryDir tmp;
    QString base;
    TarefasPastas tarefas{false};
    ScriptedMessages msgs;

private:
    QByteArray m_xdg;
    bool m_tinhaXdg = false;
};

} // namespace

TEST_F(PastasDadosTest, RenamedFolderDocumentsNameTheirNewPlace)
{
    maquina("A");
    const QByteArray antes = le(b("A/X/V 1kHz 8k/240305_120000.KORU8"));
    QSignalSpy fim(&tarefas, &TarefasPastas::renomeiaTerminou);

    EXPECT_EQ(tarefas.RenomeiaPasta(b("A/"), S("B")), b("B"));
    rodaRenomeacoes();
    EXPECT_FALSE(QFileInfo::exists(b("A")));
    EXPECT_EQ(nomeConfig(b("B/M.CFG9")), S("B\\M.CFG9"));
    EXPECT_EQ(nomeConfig(b("B/X/V 1kHz 8k/V 1kHz 8k.HST9")), S("B\\M.CFG9"));
    // The measurement file changes in its "NomeConfig" line only.
    QByteArray esperado = antes;
    esperado.replace("NomeConfig=A\\M.CFG9", "NomeConfig=B\\M.CFG9");
    EXPECT_EQ(le(b("B/X/V 1kHz 8k/240305_120000.KORU8")), esperado);
    // The trend keeps its rows; the channel folder is hidden; the checklist takes the folder's name.
    EXPECT_EQ(doc(b("B/X/V 1kHz 8k/V 1kHz 8k.HST9"))["Data"].size(), 1u);
    EXPECT_TRUE(pastaOculta(b("B/X")));
    EXPECT_TRUE(QFileInfo::exists(b("B/B.INSP1")));
    EXPECT_FALSE(QFileInfo::exists(b("B/Velho.INSP1")));
    QCoreApplication::processEvents();
    EXPECT_EQ(fim.count(), 1);

    // Two renames in a row both run; with "Esconder Sub-Pastas" off the channel folder shows.
    maquina("L1/Bomba", "P");
    tarefas.setEscondePastas(false);
    EXPECT_EQ(tarefas.RenomeiaPasta(b("B"), S("C")), b("C"));
    EXPECT_EQ(tarefas.RenomeiaPasta(b("L1"), S("Linha 1")), b("Linha 1"));
    rodaRenomeacoes();
    EXPECT_EQ(nomeConfig(b("C/X/V 1kHz 8k/V 1kHz 8k.HST9")), S("C\\M.CFG9"));
    EXPECT_EQ(nomeConfig(b("Linha 1/Bomba/P.CFG9")), S("Linha 1\\Bomba\\P.CFG9"));
    EXPECT_EQ(nomeConfig(b("Linha 1/Bomba/X/V 1kHz 8k/V 1kHz 8k.HST9")), S("Linha 1\\Bomba\\P.CFG9"));
    EXPECT_FALSE(pastaOculta(b("C/X")));
}

TEST_F(PastasDadosTest, FolderRenameRefusals)
{
    maquina("A");
    QDir().mkpath(b("Outra"));
    struct Caso { const char* nome; } casos[] = {{"Outra"}, {"../fora"}, {"a/b"}, {".."}, {""}};
    for (const Caso& c : casos) {
        msgs.clear();
        EXPECT_TRUE(tarefas.RenomeiaPasta(b("A"), S(c.nome)).isEmpty()) << c.nome;
        EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1) << c.nome;
    }
    EXPECT_EQ(tarefas.RenomeiaPasta(b("A"), S("A")), b("A"));  // the same name: nothing to do
    EXPECT_TRUE(tarefas.RenomeiaPasta(base, S("Novo")).isEmpty());  // never the base folder
    EXPECT_FALSE(tarefas.renomeiaPendente());
    EXPECT_EQ(nomeConfig(b("A/M.CFG9")), S("A\\M.CFG9"));
}

// A typed name that the file system cannot hold as a name is refused with the reason, counting
// the files named after it: a machine folder's checklist ("<pasta>.INSP1"), a configuration's
// ".CFG9"; a channel's folder by itself. Nothing is renamed.
TEST_F(PastasDadosTest, NamesLongerThanTheFileSystemHoldsAreRefusedWithTheReason)
{
    maquina("A", "M", {S("X")});
    const QByteArray antes = le(b("A/M.CFG9"));
    const QString pasta250(250, QLatin1Char('P'));
    msgs.clear();
    EXPECT_TRUE(tarefas.RenomeiaPasta(b("A"), pasta250).isEmpty());
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning),
              QStringList{tr_("Nome inválido") + QLatin1Char('\n') + motivoNomeLongo(pasta250 + S(".INSP1"))});
    EXPECT_TRUE(QFileInfo(b("A")).isDir());

    struct Caso { QStringList respostas; QString comoArquivo; } casos[] = {
        {{QString(251, QLatin1Char('N'))}, QString(251, QLatin1Char('N')) + S(".CFG9")},
        {{S("N"), QString(300, QLatin1Char('C'))}, QString(300, QLatin1Char('C'))},
    };
    for (const Caso& c : casos) {
        msgs.clear();
        for (const QString& r : c.respostas)
            msgs.answerInput(r);
        EXPECT_FALSE(tarefas.RenomeiaConfiguracao(b("A/M.CFG9")));
        EXPECT_EQ(msgs.pendingAnswers(), 0);
        EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning),
                  QStringList{tr_("Nome inválido") + QLatin1Char('\n') + motivoNomeLongo(c.comoArquivo)});
        EXPECT_EQ(le(b("A/M.CFG9")), antes);
        EXPECT_TRUE(QFileInfo(b("A/X")).isDir());
    }

    // The longest names that fit are taken.
    const QString pasta249(249, QLatin1Char('P'));
    EXPECT_EQ(tarefas.RenomeiaPasta(b("A"), pasta249), b(pasta249.toUtf8().constData()));
}

// On the test clock: a folder that shows up after 3 s is handled; one that never shows up is
// dropped at the 101st tick, and the next rename waits its own 10 s again.
TEST_F(PastasDadosTest, RenameWaitsForTheFolderOnTheTimer)
{
    maquina("Origem");
    tarefas.ArmaRenomeia(b("Chegando"));
    for (int i = 0; i < 30; ++i)
        tarefas.TimerRenomeiaTimer();
    EXPECT_TRUE(tarefas.renomeiaPendente());
    ASSERT_TRUE(QDir().rename(b("Origem"), b("Chegando")));
    rodaRenomeacoes();
    EXPECT_EQ(nomeConfig(b("Chegando/M.CFG9")), S("Chegando\\M.CFG9"));

    for (int rodada = 0; rodada < 2; ++rodada) {
        tarefas.ArmaRenomeia(b("Nunca"));
        for (int i = 0; i < 100; ++i)
            tarefas.TimerRenomeiaTimer();
        EXPECT_TRUE(tarefas.renomeiaPendente()) << rodada;
        tarefas.TimerRenomeiaTimer();
        EXPECT_FALSE(tarefas.renomeiaPendente()) << rodada;
    }
}

TEST_F(PastasDadosTest, FolderCopiesNeverOverwriteAndCarryNoHistory)
{
    maquina("Motor");
    QSignalSpy copia(&tarefas, &TarefasPastas::copiaMudou);
    for (const char* nome : {"Motor (Cópia)", "Motor (Cópia 2)"}) {
        ASSERT_TRUE(tarefas.CopiaPasta(b("Motor/")));
        EXPECT_TRUE(tarefas.copiando());
        EXPECT_FALSE(tarefas.CopiaPasta(b("Motor/")));  // one copy at a time
        EXPECT_EQ(tarefas.DirConfigDestino(), b(nome) + S("/"));
        tarefas.aguardaTarefas();
        EXPECT_FALSE(tarefas.copiando());
        EXPECT_TRUE(tarefas.DirConfigOrigem().isEmpty() && tarefas.DirConfigDestino().isEmpty());

        const QString c = b(nome);
        EXPECT_EQ(nomeConfig(c + S("/M.CFG9")), S(nome) + S("\\M.CFG9"));
        EXPECT_TRUE(QFileInfo::exists(c + S("/") + S(nome) + S(".INSP1")));
        EXPECT_FALSE(QFileInfo::exists(c + S("/Velho.INSP1")));
        const Json hst = doc(c + S("/X/V 1kHz 8k/V 1kHz 8k.HST9"));
        EXPECT_EQ(hst["Data"], Json::array());
        EXPECT_EQ(hst["Bode"], Json::array());
        EXPECT_EQ(hst["NomeConfig"], "");
        EXPECT_EQ(hst["Bandas"]["Nome"][0], "RMS");
        EXPECT_FALSE(QFileInfo::exists(c + S("/X/V 1kHz 8k/240305_120000.KORU8")));
    }
    EXPECT_EQ(copia.count(), 4);
    EXPECT_EQ(copia[0][0].toBool(), true);
    EXPECT_EQ(copia[1][0].toBool(), false);
    // The original is untouched.
    EXPECT_EQ(doc(b("Motor/X/V 1kHz 8k/V 1kHz 8k.HST9"))["Data"].size(), 1u);
    EXPECT_FALSE(tarefas.CopiaPasta(base));  // not the base folder
}

TEST_F(PastasDadosTest, ConfigurationRenameMovesChannelsAndRenamesTheDocuments)
{
    maquina("L1/Motor", "M", {S("X"), S("Y")});
    msgs.answerInput(S(" N.cfg9 "));  // trimmed, without its extension
    msgs.answerInput(S("X2"));
    msgs.answerInput(S("Y"));         // kept
    ASSERT_TRUE(tarefas.RenomeiaConfiguracao(b("L1/Motor/M.CFG9")));
    rodaRenomeacoes();
    EXPECT_FALSE(QFileInfo::exists(b("L1/Motor/M.CFG9")));
    const Json cfg = doc(b("L1/Motor/N.CFG9"));
    EXPECT_EQ(cfg["NomeConfig"], "L1\\Motor\\N.CFG9");
    EXPECT_EQ(cfg["Canais"][0]["Nome"], "X2");
    EXPECT_EQ(cfg["Canais"][1]["Nome"], "Y");
    EXPECT_FALSE(QFileInfo::exists(b("L1/Motor/X")));
    for (const char* canal : {"X2", "Y"}) {
        const QString setup = b("L1/Motor/") + S(canal) + S("/V 1kHz 8k/");
        EXPECT_EQ(nomeConfig(setup + S("V 1kHz 8k.HST9")), S("L1\\Motor\\N.CFG9")) << canal;
        EXPECT_TRUE(le(setup + S("240305_120000.KORU8")).contains("NomeConfig=L1\\Motor\\N.CFG9\r\n")) << canal;
    }
}

TEST_F(PastasDadosTest, ConfigurationRenameChangesNothingWhenATargetIsTaken)
{
    maquina("Motor", "M", {S("X"), S("Y")});
    escreve(b("Motor/Outra.CFG9"), "{}");
    QDir().mkpath(b("Motor/Z"));
    const QByteArray antes = le(b("Motor/M.CFG9"));
    struct Caso {
        QStringList respostas;
    } casos[] = {
        {{S("Outra"), S("X"), S("Y")}},  // the configuration's new name is taken
        {{S("N"), S("Z"), S("Y")}},      // a channel's new folder is taken
        {{S("N"), S("W"), S("W")}},      // two channels onto one folder
        {{S("../x")}},                   // names through the safe-name check
        {{S("N"), S("..\\x")}},
        {{S("M"), S("X"), S("Y")}},      // nothing to change
        {{S("")}},                       // empty name: stop
    };
    for (const Caso& c : casos) {
        for (const QString& r : c.respostas)
            msgs.answerInput(r);
        EXPECT_FALSE(tarefas.RenomeiaConfiguracao(b("Motor/M.CFG9"))) << c.respostas.join(S(",")).toStdString();
        EXPECT_EQ(msgs.pendingAnswers(), 0);
        EXPECT_EQ(le(b("Motor/M.CFG9")), antes);
        EXPECT_TRUE(QFileInfo(b("Motor/X")).isDir() && QFileInfo(b("Motor/Y")).isDir());
        EXPECT_FALSE(tarefas.renomeiaPendente());
    }
    // A configuration outside the base folder is not touched.
    escreve(tmp.filePath(S("Fora/F.CFG9")), "{\"Canais\": []}");
    msgs.clear();
    EXPECT_FALSE(tarefas.RenomeiaConfiguracao(tmp.filePath(S("Fora/F.CFG9"))));
    EXPECT_FALSE(tarefas.CopiaConfiguracao(tmp.filePath(S("Fora/F.CFG9"))));
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning),
              QStringList(2, S("Esse arquivo não está no Diretório Base")));
    EXPECT_EQ(msgs.pendingAnswers(), 0);

    // An empty channel name keeps the channel (its folder is not moved onto the data folder).
    msgs.answerInput(S("N"));
    msgs.answerInput(S("  "));
    msgs.answerInput(std::nullopt);
    ASSERT_TRUE(tarefas.RenomeiaConfiguracao(b("Motor/M.CFG9")));
    rodaRenomeacoes();
    EXPECT_EQ(doc(b("Motor/N.CFG9"))["Canais"][0]["Nome"], "X");
    EXPECT_TRUE(QFileInfo(b("Motor/X/V 1kHz 8k")).isDir());
    EXPECT_EQ(nomeConfig(b("Motor/X/V 1kHz 8k/V 1kHz 8k.HST9")), S("Motor\\N.CFG9"));
}

// The document is written only after every channel folder moved: when it cannot be written,
// the folders that moved go back and the document stays as it was.
TEST_F(PastasDadosTest, ConfigurationRenameMovesTheFoldersBackWhenTheDocumentFails)
{
    maquina("Motor", "M", {S("X"), S("Y")});
    const QByteArray antes = le(b("Motor/M.CFG9"));
    msgs.answerInput(S("N"));
    msgs.answerInput(S("X2"));
    msgs.answerInput(S("Y2"));
    {
        const teste::ArquivosPequenos limite;  // no file of this process grows beyond 16 bytes
        ASSERT_TRUE(limite.ativo());
        EXPECT_FALSE(tarefas.RenomeiaConfiguracao(b("Motor/M.CFG9")));
    }
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_EQ(le(b("Motor/M.CFG9")), antes);
    EXPECT_FALSE(QFileInfo::exists(b("Motor/N.CFG9")));
    for (const char* canal : {"X", "Y"})
        EXPECT_TRUE(QFileInfo(b("Motor/") + S(canal) + S("/V 1kHz 8k")).isDir()) << canal;
    for (const char* canal : {"X2", "Y2"})
        EXPECT_FALSE(QFileInfo::exists(b("Motor/") + S(canal))) << canal;
    EXPECT_FALSE(tarefas.renomeiaPendente());
}

TEST_F(PastasDadosTest, ConfigurationCopy)
{
    maquina("Motor", "M", {S("X"), S("Y")});
    const QByteArray antes = le(b("Motor/M.CFG9"));
    struct Caso {
        QStringList respostas;
        bool copia;
    } casos[] = {
        {{S("N"), S("X"), S("Y")}, false},     // no new channel name: nothing written
        {{S("M"), S("X2"), S("Y")}, false},    // onto the original
        {{S("../x"), S("X2"), S("Y")}, false},
        {{S("N"), S("../x"), S("Y")}, false},
        {{S("N.CFG9"), S("X"), S("Y2")}, true},
        {{S("N"), S("X3"), S("Y")}, false},    // the copy exists now
    };
    for (const Caso& c : casos) {
        for (const QString& r : c.respostas)
            msgs.answerInput(r);
        EXPECT_EQ(tarefas.CopiaConfiguracao(b("Motor/M.CFG9")), c.copia) << c.respostas.join(S(",")).toStdString();
        EXPECT_EQ(le(b("Motor/M.CFG9")), antes);
        msgs.clear();
        while (msgs.pendingAnswers() > 0)
            messages().input(QString(), QString(), QString());
    }
    const Json copia = doc(b("Motor/N.CFG9"));
    EXPECT_EQ(copia["Canais"][0]["Nome"], "X");
    EXPECT_EQ(copia["Canais"][1]["Nome"], "Y2");
    EXPECT_EQ(copia["NomeConfig"], "Motor\\N.CFG9");
    EXPECT_FALSE(QFileInfo::exists(b("Motor/Y2")));  // no folder or measurement is copied
    EXPECT_EQ(QDir(b("Motor")).entryList({S("*.CFG9")}, QDir::Files).size(), 2);
}

TEST_F(PastasDadosTest, DeleteGoesToTheBackupFolderOrTheTrash)
{
    maquina("L1/Motor");
    maquina("L1/Bomba");
    const QString backup = tmp.filePath(S("Backup"));
    tarefas.setDiretorioBackup(backup);

    msgs.answer(Resposta::Nao);
    EXPECT_EQ(tarefas.ApagaPasta(b("L1/Motor/")), TarefasPastas::Apagado::Nao);
    EXPECT_TRUE(QFileInfo(b("L1/Motor")).isDir());
    EXPECT_TRUE(msgs.last().contains(S("Apagar Pasta")));

    msgs.answer(Resposta::Sim);
    EXPECT_EQ(tarefas.ApagaPasta(b("L1/Motor/")), TarefasPastas::Apagado::Backup);
    EXPECT_FALSE(QFileInfo::exists(b("L1/Motor")));
    EXPECT_EQ(nomeConfig(backup + S("/L1/Motor/M.CFG9")), S("L1\\Motor\\M.CFG9"));

    // The backup place is taken: the folder goes to the trash and the backup stays as it was.
    maquina("L1/Motor", "Novo");
    msgs.answer(Resposta::Sim);
    EXPECT_EQ(tarefas.ApagaPasta(b("L1/Motor")), TarefasPastas::Apagado::Lixeira);
    EXPECT_TRUE(QFileInfo::exists(backup + S("/L1/Motor/M.CFG9")));
    EXPECT_FALSE(QFileInfo::exists(backup + S("/L1/Motor/Novo.CFG9")));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(S("xdg/Trash/files/Motor/Novo.CFG9"))));

    // Without a backup folder, into the trash.
    tarefas.setDiretorioBackup(QString());
    msgs.answer(Resposta::Sim);
    EXPECT_EQ(tarefas.ApagaPasta(b("L1/Bomba")), TarefasPastas::Apagado::Lixeira);
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(S("xdg/Trash/files/Bomba/M.CFG9"))));

    // Refused without a question: the base folder, a backup folder inside the folder.
    maquina("L2/Motor");
    tarefas.setDiretorioBackup(b("L2/Motor/BKP"));
    msgs.clear();
    EXPECT_EQ(tarefas.ApagaPasta(b("L2")), TarefasPastas::Apagado::Nao);
    EXPECT_EQ(tarefas.ApagaPasta(base + S("/")), TarefasPastas::Apagado::Nao);
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 2);
    EXPECT_EQ(msgs.last(), S("Não pode Remover Diretorio Princial"));
    EXPECT_EQ(msgs.unanswered(), 0);
    EXPECT_TRUE(QFileInfo(b("L2/Motor")).isDir());
}

TEST_F(PastasDadosTest, SelectingAndCreatingFolders)
{
    maquina("L1/Motor");
    escreve(b("L1/Motor/Cadastro.CDT1"), "antigo");
    escreve(b("L1/Motor/Inspec.INSP1"), "antigo");
    escreve(b("L1/Motor/Motor.INSP1"), "novo");  // the new name is taken: no take-over

    SelecaoPasta s = SelecionaPasta(base, b("L1/Motor/"));
    EXPECT_TRUE(s.podeAlterar);
    EXPECT_EQ(s.texto, S("L1/Motor"));
    EXPECT_EQ(s.NomeCadastro, b("L1/Motor/Motor.CDT1"));
    EXPECT_EQ(s.NomeInspec, b("L1/Motor/Motor.INSP1"));
    EXPECT_EQ(le(s.NomeCadastro), QByteArray("antigo"));
    EXPECT_EQ(le(s.NomeInspec), QByteArray("novo"));
    EXPECT_EQ(le(b("L1/Motor/Inspec.INSP1")), QByteArray("antigo"));

    s = SelecionaPasta(base, b("L1"));  // no configuration: no record, nothing written
    EXPECT_TRUE(s.NomeCadastro.isEmpty() && s.NomeInspec.isEmpty());
    EXPECT_EQ(QDir(b("L1")).entryList(QDir::Files).size(), 0);
    s = SelecionaPasta(base, base + S("/"));
    EXPECT_FALSE(s.podeAlterar);
    EXPECT_TRUE(s.texto.isEmpty());

    EXPECT_EQ(tarefas.NovaPasta(b("L1")), b("L1/Nova Pasta"));
    EXPECT_EQ(tarefas.NovaPasta(b("L1/")), b("L1/Nova Pasta (2)"));
    EXPECT_TRUE(tarefas.NovaPasta(b("Sumiu")).isEmpty());
    EXPECT_TRUE(msgs.last().startsWith(S("Diretório não encontrado.")));
}
