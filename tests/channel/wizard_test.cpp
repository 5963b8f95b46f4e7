// The configuration wizard's table without windows: what its lists offer, the editing of a
// set-up, the names, the ".Wiza8" document, a tab's set-up from a table row and the history a
// new tab takes from its set-up folder.
#include "channel/Wizard.h"

#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "support/ArquivosTeste.h"
#include "support/HistoricoTeste.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QStringList L(std::initializer_list<const char*> itens)
{
    QStringList l;
    for (const char* i : itens)
        l << S(i);
    return l;
}

TSetupWizard setup(const char* u, const char* f, const char* l, const char* m) { return {S(u), S(f), S(l), S(m)}; }

// A table whose every cell and name is filled, with texts that need escapes.
TTabelaWizard tabelaCheia()
{
    TTabelaWizard t;
    const char* kinds[] = {"Aceleração", "Velocidade", "Envelope"};
    for (int c = 0; c < CanaisWizard; ++c) {
        t.SetNome(c, QStringLiteral("PONTO %1 Ç").arg(c + 1));
        for (int s = 0; s < SetupsWizard; ++s)
            for (int k = 0; k < 4; ++k)
                t.Canal[size_t(c)].Val[size_t(s * 4 + k)] =
                    k == 0 ? S(kinds[(c + s) % 3]) : QStringLiteral("%1-%2-%3").arg(c).arg(s).arg(k);
    }
    return t;
}

} // namespace

TEST(Wizard, ListsOfferWhatTheFrameOffers)
{
    EXPECT_EQ(ItensUnidadeWizard(), L({"Aceleração", "Velocidade", "Envelope"}));
    const QStringList ate10k = L({"50Hz", "100Hz", "200Hz", "500Hz", "1kHz", "2kHz", "5kHz", "10kHz"});
    struct Caso {
        const char* unidade;
        bool mede64k;
        QStringList freqs, linhas;
    };
    const std::vector<Caso> casos = {
        {"", true, {}, {}},
        {"Velocidade", false, ate10k, L({"2k", "4k", "8k", "16k"})},
        {"Aceleração", true, ate10k, L({"2k", "4k", "8k", "16k", "32k", "64k"})},
        {"Envelope", false, L({"50Hz", "100Hz", "200Hz", "500Hz", "1kHz"}), L({"2k", "4k", "8k", "16k"})},
        // Only the first letter counts: an English or lower-case kind reads the same.
        {"envelope", false, L({"50Hz", "100Hz", "200Hz", "500Hz", "1kHz"}), L({"2k", "4k", "8k", "16k"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unidade);
        EXPECT_EQ(ItensFreqWizard(S(c.unidade)), c.freqs);
        EXPECT_EQ(ItensLinhasWizard(S(c.unidade), c.mede64k), c.linhas);
    }
    const std::pair<const char*, int> normas[] = {{"Aceleração", 1}, {"Velocidade", 2}, {"Envelope", 0}, {"Acceleration", 1},
                                                  {" velocity", 2}, {"Outro", -1}, {"", -1}};
    for (auto [texto, norma] : normas)
        EXPECT_EQ(NormaWizard(S(texto)), norma) << texto;
}

TEST(Wizard, EditingASetUp)
{
    TTabelaWizard t;
    // Nothing is stored while the row has no kind.
    EXPECT_FALSE(t.FimEdicao(0, 0, setup("", "5kHz", "", "")));
    EXPECT_EQ(t.NumeroSetups(0), 0);

    // A kind typed alone takes the defaults its lists offer.
    ASSERT_TRUE(t.FimEdicao(0, 0, setup("Velocidade", "", "", "")));
    EXPECT_EQ(t.Setup(0, 0), setup("Velocidade", "2kHz", "8k", "3"));
    ASSERT_TRUE(t.FimEdicao(0, 1, setup("Envelope", "", "", "")));
    EXPECT_EQ(t.Setup(0, 1), setup("Envelope", "1kHz", "8k", "3"));
    EXPECT_EQ(t.NumeroSetups(0), 2);
    EXPECT_EQ(t.NumeroSetups(1), 0);

    // A row turned into envelope keeps no frequency above 1 kHz; what the user chose stays.
    ASSERT_TRUE(t.FimEdicao(0, 2, setup("Aceleração", "5kHz", "16k", "12")));
    EXPECT_EQ(t.Setup(0, 2), setup("Aceleração", "5kHz", "16k", "12"));
    ASSERT_TRUE(t.FimEdicao(0, 2, setup("Envelope", "5kHz", "16k", "12")));
    EXPECT_EQ(t.Setup(0, 2), setup("Envelope", "1kHz", "16k", "12"));
    ASSERT_TRUE(t.FimEdicao(0, 2, setup("Envelope", "200Hz", "16k", "12")));
    EXPECT_EQ(t.Setup(0, 2), setup("Envelope", "200Hz", "16k", "12"));
}

TEST(Wizard, DeletingASetUpMovesTheLaterOnesUp)
{
    TTabelaWizard t;
    for (int s = 0; s < SetupsWizard; ++s)
        t.FimEdicao(4, s, {S("Velocidade"), S("2kHz"), S("8k"), QString::number(s + 1)});
    ASSERT_EQ(t.NumeroSetups(4), 10);
    t.RemoveSetup(4, 1);
    EXPECT_EQ(t.NumeroSetups(4), 9);
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(t.Celula(4, s, ColMedias), QString::number(s < 1 ? 1 : s + 2)) << s;
    EXPECT_EQ(t.Setup(4, 9), TSetupWizard{});
    t.RemoveSetup(4, 0);
    EXPECT_EQ(t.Celula(4, 0, ColMedias), S("3"));
    EXPECT_EQ(t.NumeroSetups(4), 8);
}

TEST(Wizard, NamesAsFolderNames)
{
    struct Caso {
        const char* nome;
        const char* guardado;
    };
    for (const Caso& c : {Caso{"..\\..\\x", "x"}, Caso{"  BOMBA 1 ", "BOMBA 1"}, Caso{"a/b:c*d?", "abcd"},
                          Caso{"MOTOR [LA] \"x\"", "MOTOR LA x"}, Caso{"Ω3", "3"}, Caso{"...", ""}})
        EXPECT_EQ(NomeWizard(S(c.nome)), S(c.guardado)) << c.nome;
    EXPECT_EQ(NomeWizard(QString(60, QLatin1Char('A'))).size(), 50);
    // As typed, the blanks stay for the next word.
    TTabelaWizard t;
    t.SetNome(2, S("MOTOR "));
    EXPECT_EQ(t.Nome(2), S("MOTOR "));
}

TEST(Wizard, DocumentHoldsEverySetUpAndReadsBackEqual)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("maquina.Wiza8"));
    const TTabelaWizard t = tabelaCheia();
    QString erro;
    ASSERT_TRUE(t.Salva(arquivo, &erro)) << erro.toStdString();

    const QByteArray bytes = leArquivo(arquivo);
    EXPECT_TRUE(bytes.contains("\"Acelera\\u00e7\\u00e3o\""));
    JsonDoc doc;
    ASSERT_TRUE(doc.load(arquivo));
    const Json& canais = doc.root().at("Canal");
    ASSERT_EQ(doc.root().size(), 1u);
    ASSERT_EQ(canais.size(), 8u);
    for (const Json& c : canais) {
        ASSERT_EQ(c.at("Aba").size(), 10u);
        for (const Json& aba : c.at("Aba")) {
            ASSERT_EQ(aba.size(), 4u);
            for (const Json& v : aba)
                EXPECT_TRUE(v.is_string());
        }
    }
    EXPECT_EQ(textoJson(canais.at(7).at("Nome").get<std::string>()), S("PONTO 8 Ç"));

    TTabelaWizard lida;
    ASSERT_TRUE(lida.Abre(arquivo, &erro)) << erro.toStdString();
    EXPECT_TRUE(lida == t);

    // An empty table holds all its empty set-ups too.
    ASSERT_TRUE(TTabelaWizard().Salva(arquivo));
    ASSERT_TRUE(doc.load(arquivo));
    EXPECT_EQ(doc.root().at("Canal").at(3).at("Aba").at(9), Json::array({"", "", "", ""}));
}

TEST(Wizard, ReadingAnOlderOrForeignDocument)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("x.wiza8"));
    // Two channels, the second with one set-up; names from outside pass the name filter.
    ASSERT_TRUE(escreveArquivo(arquivo, R"({"Canal": [
        {"Aba": [["Velocidade", "20kHz", "64k", "4"], ["Envelope", "1kHz", "2k", "2"]], "Nome": "..\\..\\x"},
        {"Aba": [["Acceleration", "2kHz", "8k", 5]], "Nome": "motor la"}]})"));
    TTabelaWizard t = tabelaCheia();
    ASSERT_TRUE(t.Abre(arquivo));
    EXPECT_EQ(t.Nome(0), S("x"));
    EXPECT_EQ(t.Setup(0, 0), setup("Velocidade", "20kHz", "64k", "4"));
    EXPECT_EQ(t.Setup(0, 1), setup("Envelope", "1kHz", "2k", "2"));
    // What the document lacks keeps its contents.
    EXPECT_EQ(t.Setup(0, 2), tabelaCheia().Setup(0, 2));
    EXPECT_EQ(t.Nome(1), S("motor la"));
    EXPECT_EQ(t.Setup(1, 0), setup("Acceleration", "2kHz", "8k", "5"));
    EXPECT_EQ(t.Setup(1, 1), tabelaCheia().Setup(1, 1));
    EXPECT_EQ(t.Nome(2), tabelaCheia().Nome(2));

    // A file that does not parse, or is no wizard document, changes nothing.
    for (const char* conteudo : {"{\"Canal\": [", "[1, 2]", "{\"Canais\": []}", "{\"Canal\": {}}"}) {
        SCOPED_TRACE(conteudo);
        ASSERT_TRUE(escreveArquivo(arquivo, conteudo));
        TTabelaWizard u = tabelaCheia();
        QString erro;
        EXPECT_FALSE(u.Abre(arquivo, &erro));
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_TRUE(u == tabelaCheia());
    }
    TTabelaWizard u;
    EXPECT_FALSE(u.Abre(dir.filePath(QStringLiteral("sumiu.Wiza8"))));
}

// A tab's set-up from a row of the table, with the frame's fallbacks for captions its lists lack.
TEST(Wizard, ATabTakesItsSetUp)
{
    struct Caso {
        const char* nome;
        TSetupWizard s;
        bool mede64k;
        const char *freq, *linhas;
        int medias, imagem, aba;
    };
    const std::vector<Caso> casos = {
        {"velocity", setup("Velocidade", "1kHz", "8k", "4"), false, "1kHz", "8k", 4, 39, 6},
        {"acceleration", setup("Aceleração", "5kHz", "32k", "10"), true, "5kHz", "32k", 10, 38, 5},
        {"envelope", setup("Envelope", "500Hz", "2k", "1"), false, "500Hz", "2k", 1, 37, 4},
        {"older captions", setup("Velocidade", "20kHz", "64k", "4"), false, "10kHz", "16k", 4, 39, 6},
        {"64k measured", setup("Velocidade", "20kHz", "64k", "4"), true, "10kHz", "64k", 4, 39, 6},
        {"envelope above 1 kHz", setup("Envelope", "5kHz", "8k", "3"), false, "1kHz", "8k", 3, 37, 4},
        {"unknown texts", setup("Aceleração", "3kHz", "7k", "abc"), false, "2kHz", "8k", 3, 38, 5},
        {"averages out of range", setup("Velocidade", "2kHz", "4k", "101"), false, "2kHz", "4k", 3, 39, 6},
        {"unknown kind", setup("Xis", "200Hz", "4k", "7"), false, "200Hz", "4k", 7, 39, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPrincipalDados p;
        p.mede64k = c.mede64k;
        TCanalDados canal;
        TFrameSinal f(&canal, &p);
        f.FrameCreate();
        f.MyIndex = 1;
        AplicaSetupWizard(f, c.s, 3);
        EXPECT_EQ(f.ComboBoxFiltroItens.value(f.ComboBoxFiltro), S(c.freq));
        EXPECT_EQ(f.ComboBoxLinhasItens.value(f.ComboBoxLinhas), S(c.linhas));
        EXPECT_EQ(f.SpinEditMedia, c.medias);
        EXPECT_EQ(f.BtnNormaImagem, c.imagem);
        EXPECT_EQ(f.Norma.Index, c.imagem - 37);
        EXPECT_EQ(canal.imagemAba[1], c.aba);
        EXPECT_EQ(f.TabTendencia.Cells(0, 2), S("Canal 3"));
        EXPECT_EQ(f.Adquirido.NP, NumeroPontos(f.ComboBoxLinhas));
    }
}

// A new tab over a set-up folder that holds a trend document takes its band set and rows, so the
// configuration's save writes the document back with its history and alarm levels.
TEST(Wizard, ANewTabKeepsTheHistoryOfItsSetUp)
{
    const FormatSettingsScope formato(',');
    QTemporaryDir base;
    TPrincipalDados p;
    p.diretorioBase = base.path() + QLatin1Char('/');
    p.diretorioDados = base.filePath(QStringLiteral("Maquina"));
    p.nomeConfig = p.diretorioDados + QStringLiteral("/Maquina.CFG9");
    QDir().mkpath(p.diretorioDados);

    // The measurements of an earlier configuration: two rows, levels on the overall band.
    const QString hst = p.diretorioDados + QStringLiteral("/BOMBA/V 1kHz 8k/V 1kHz 8k.HST9");
    TCanalDados canal;
    canal.nome = QStringLiteral("BOMBA");
    {
        TFrameSinal antes(&canal, &p);
        antes.FrameCreate();
        AplicaSetupWizard(antes, setup("Velocidade", "1kHz", "8k", "4"), 3);
        antes.Alarme.Nome[3] = QStringLiteral("1X");
        antes.Alarme.FreqInf[3] = 100;
        antes.Alarme.FreqSup[3] = 120;
        ASSERT_EQ(escreveHistorico(antes, 2.5f, 4.5f, {45000.25, 45001.5}), hst);
    }

    TFrameSinal f(&canal, &p);
    f.FrameCreate();
    AplicaSetupWizard(f, setup("Velocidade", "1kHz", "8k", "4"), 3);
    ASSERT_TRUE(CarregaHistoricoExistente(f));
    EXPECT_EQ(f.NomeHistorico, hst);
    EXPECT_EQ(f.LinhasDadosTendencia(), 2);
    EXPECT_FLOAT_EQ(f.Alarme.Nivel1[0], 2.5f);
    EXPECT_FLOAT_EQ(f.Alarme.Nivel2[0], 4.5f);
    EXPECT_EQ(f.Alarme.FreqSup[3], 120);
    EXPECT_EQ(f.Alarme.Nome[3].toString(), QStringLiteral("1X"));
    // A set-up with history keeps its kind, maximum frequency and lines.
    EXPECT_FALSE(f.SetupHabilitado);
    EXPECT_EQ(f.SpinEditMedia, 4);

    Json obj = Json::object();
    ASSERT_TRUE(f.SalvaConfigAba(obj, false));
    JsonDoc doc;
    ASSERT_EQ(CarregaTendencia(hst, doc), TEstadoTendencia::Lido);
    EXPECT_EQ(LinhasTendencia(doc, "Data").size(), 2u);
    EXPECT_EQ(doc.string(QStringLiteral("Bandas.Nivel1[0]")), FormataValor(2.5f));
    EXPECT_EQ(doc.string(QStringLiteral("Bandas.Nome[3]")), QStringLiteral("1X"));

    // Another set-up of the point has no document: nothing to take.
    TFrameSinal g(&canal, &p);
    g.FrameCreate();
    AplicaSetupWizard(g, setup("Envelope", "1kHz", "8k", "4"), 3);
    EXPECT_FALSE(CarregaHistoricoExistente(g));
    EXPECT_TRUE(g.SetupHabilitado);
    EXPECT_EQ(g.LinhasDadosTendencia(), 0);
}
