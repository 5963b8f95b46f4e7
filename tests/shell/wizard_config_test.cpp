// The configuration wizard's OK over the configuration document: the windows replaced by one
// per named channel with one tab per set-up, the collector's number of inputs, the save through
// the save-as with the wizard's name and the document opened back, the refusals, and a second
// run over the same machine keeping every point's history and alarm levels.
#include "support/HistoricoTeste.h"
#include "support/PrincipalConfigFake.h"

#include "channel/Wizard.h"
#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The configuration document's fake main window, as the wizard reaches it too.
class PrincipalWizardFake : public PrincipalConfigFake, public IPrincipalWizard {
public:
    using PrincipalConfigFake::PrincipalConfigFake;

    TDocumentoConfig documento{*this};
    int numeroCanais = 8;
    int arvoresMostradas = 0;
    QList<bool> abrindoAoDefinir;     // AbrindoConfig as each window was given its channel
    std::optional<bool> abrindoAoSalvar;
    std::set<std::pair<size_t, size_t>> abasComFalha;

    QString DiretorioBase() const override { return PrincipalConfigFake::DiretorioBase(); }
    QString DiretorioDados() const override { return PrincipalConfigFake::DiretorioDados(); }
    void MostraArvoreDados() override { ++arvoresMostradas; }
    bool Mede64kLinhas() const override { return dados.mede64k; }
    // As the main window: each window from the last; one that stays says so and stops it.
    bool FechaTodasJanelas() override
    {
        for (int i = QuantidadeJanelas() - 1; i >= 0; --i)
            if (!FechaJanela(i)) {
                My_Message(S("Salve a Configuração antes de salvar o Sinal"));
                return false;
            }
        return true;
    }
    void SetAbrindoConfig(bool a) override { PrincipalConfigFake::SetAbrindoConfig(a); }
    void SetNumeroCanais(int n) override { numeroCanais = n; }
    int QuantidadeJanelas() const override { return PrincipalConfigFake::QuantidadeJanelas(); }
    bool NovaJanela() override { return PrincipalConfigFake::NovaJanela(); }
    void DefineCanal(int w, int nr, const QString& nome) override
    {
        JanelaFake& j = janela(w);
        j.canal.nrCanal = nr;
        j.canal.nrCanalCaption = QString::number(nr);
        j.canal.nome = nome;
        abrindoAoDefinir << abrindo;
    }
    TFrameSinal* Aba(int w, int t) override
    {
        if (abasComFalha.count({size_t(w), size_t(t)}))
            throw std::runtime_error("tab");
        JanelaFake& j = janela(w);
        while (j.abas.size() < size_t(t) + 1)
            novaAba(j);
        j.abas[size_t(t)]->MyIndex = uint8_t(t);
        return j.abas[size_t(t)].get();
    }
    void ConcluiJanelas() override { eventos << S("organiza"); }
    bool SalvaConfiguracao(const QString& nome) override
    {
        abrindoAoSalvar = abrindo;
        return documento.MenuSalvaConfigClick(nome);
    }
};

// A base folder with the data folder "Maquina" selected, the virtual machine as link.
struct Base {
    QTemporaryDir tmp;
    ScriptedMessages msgs;
    QString base = tmp.path() + QStringLiteral("/Dados/");
    QString maquina = base + QStringLiteral("Maquina");
    Base() { QDir().mkpath(maquina); }
    std::unique_ptr<PrincipalWizardFake> principal() const
    {
        auto p = std::make_unique<PrincipalWizardFake>(base);
        p->dados.diretorioDados = maquina;
        p->conexao.MaquinaVirtual = true;
        return p;
    }
};

TTabelaWizard bomba()
{
    TTabelaWizard t;
    t.SetNome(2, S("BOMBA"));
    t.FimEdicao(2, 0, {S("Velocidade"), S("1kHz"), S("8k"), S("4")});
    return t;
}

} // namespace

TEST(WizardConfig, OnlyChannel3NamedMakesOneWindowSavedAndOpenedBack)
{
    Base b;
    auto p = b.principal();
    p->numeroCanais = 2;
    p->adicionaJanela(S("ANTIGA 1"));
    p->adicionaJanela(S("ANTIGA 2"), 3);
    const QString cfg = b.maquina + QStringLiteral("/Bombas.CFG9");
    p->dialogos.push_back(cfg);
    int escondido = 0;
    EXPECT_EQ(ConstroiConfiguracao(*p, bomba(), S("Bombas"), [&] { ++escondido; }), TResultadoWizard::Salvo);
    EXPECT_EQ(escondido, 1);
    EXPECT_TRUE(b.msgs.texts().isEmpty()) << b.msgs.texts().join(QLatin1Char('|')).toStdString();

    ASSERT_EQ(p->QuantidadeJanelas(), 1);
    const JanelaFake& j = p->janela(0);
    EXPECT_EQ(j.canal.nrCanal, 3);
    EXPECT_EQ(j.canal.nome, S("BOMBA"));
    EXPECT_EQ(p->numeroCanais, 4);
    ASSERT_EQ(j.abas.size(), 1u);
    const TFrameSinal& f = *j.abas[0];
    EXPECT_EQ(f.ComboBoxLinhas, 2);
    EXPECT_EQ(f.ComboBoxLinhasItens.value(2), S("8k"));
    EXPECT_EQ(f.ComboBoxFiltro, 4);
    EXPECT_EQ(f.ComboBoxFiltroItens.value(4), S("1kHz"));
    EXPECT_EQ(f.SpinEditMedia, 4);
    EXPECT_EQ(f.Norma.Index, 2);
    EXPECT_EQ(f.BtnNormaImagem, 39);
    EXPECT_EQ(j.canal.imagemAba.at(0), 6);
    EXPECT_EQ(f.TabTendencia.Cells(0, 2), S("Canal 3"));

    // The windows were built while a configuration "opened" (no sensor commands), the save ran
    // after, and the save-as proposed the wizard's name in the selected folder.
    EXPECT_EQ(p->abrindoAoDefinir, QList<bool>{true});
    EXPECT_EQ(p->abrindoAoSalvar, std::optional<bool>(false));
    EXPECT_FALSE(p->abrindo);
    EXPECT_EQ(p->propostas, (QStringList{b.maquina, S("Bombas.CFG9")}));
    EXPECT_EQ(p->NomeConfig(), cfg);
    ASSERT_TRUE(QFileInfo::exists(cfg));
    EXPECT_TRUE(QFileInfo::exists(f.NomeHistorico));

    // Opened in a new session.
    auto q = b.principal();
    TDocumentoConfig doc(*q);
    ASSERT_TRUE(doc.AbreConfig(cfg));
    ASSERT_EQ(q->QuantidadeJanelas(), 1);
    EXPECT_EQ(q->janela(0).canal.nrCanal, 3);
    EXPECT_EQ(q->janela(0).canal.nome, S("BOMBA"));
    ASSERT_EQ(q->janela(0).abas.size(), 1u);
    const TFrameSinal& g = *q->janela(0).abas[0];
    EXPECT_EQ(g.Norma.Nome, S("V 1kHz 8k"));
    EXPECT_EQ(g.SpinEditMedia, 4);
}

TEST(WizardConfig, TheHighestNamedChannelSetsTheCollectorsInputs)
{
    struct Caso {
        std::vector<int> canais;  // named, 1..8
        int antes, depois;
    };
    for (const Caso& c : {Caso{{3}, 2, 4}, Caso{{1, 2}, 2, 2}, Caso{{6}, 2, 8}, Caso{{2, 4}, 8, 4}, Caso{{1, 5, 8}, 4, 8}}) {
        Base b;
        auto p = b.principal();
        p->numeroCanais = c.antes;
        TTabelaWizard t;
        for (int n : c.canais) {
            t.SetNome(n - 1, QStringLiteral("P%1").arg(n));
            t.FimEdicao(n - 1, 0, {S("Aceleração"), {}, {}, {}});
        }
        // The dialog is cancelled: built, not saved.
        EXPECT_EQ(ConstroiConfiguracao(*p, t, S("X")), TResultadoWizard::NaoSalvo);
        EXPECT_EQ(p->numeroCanais, c.depois) << c.canais.back();
        ASSERT_EQ(p->QuantidadeJanelas(), int(c.canais.size()));
        for (size_t w = 0; w < c.canais.size(); ++w) {
            EXPECT_EQ(p->janela(int(w)).canal.nrCanal, c.canais[w]);
            EXPECT_EQ(p->janela(int(w)).abas.size(), 1u);
            EXPECT_EQ(p->janela(int(w)).abas[0]->Norma.Nome, S("A 2kHz 8k"));
        }
        EXPECT_FALSE(p->abrindo);
        EXPECT_TRUE(p->NomeConfig().isEmpty());
    }
}

TEST(WizardConfig, RefusedWithoutADataFolderOrWhenAWindowStays)
{
    Base b;
    // The base folder itself selected: nothing closed, nothing asked.
    {
        auto p = b.principal();
        p->dados.diretorioDados = b.base;
        p->adicionaJanela(S("ANTIGA"));
        int escondido = 0;
        EXPECT_EQ(ConstroiConfiguracao(*p, bomba(), S("Bombas"), [&] { ++escondido; }), TResultadoWizard::SemPastaDeDados);
        EXPECT_EQ(b.msgs.texts(), QStringList{S("Defina um Diretório de Dados\nou um Diretório Base")});
        EXPECT_EQ(p->arvoresMostradas, 1);
        EXPECT_EQ(p->QuantidadeJanelas(), 1);
        EXPECT_EQ(p->janela(0).canal.nome, S("ANTIGA"));
        EXPECT_EQ(escondido, 0);
        EXPECT_TRUE(p->propostas.isEmpty());
    }
    // A window that refuses to close (its save declined) stops the build where it stands.
    {
        b.msgs.clear();
        auto p = b.principal();
        p->adicionaJanela(S("ANTIGA 1"));
        p->adicionaJanela(S("ANTIGA 2"));
        p->recusaFechar.insert(0);
        int escondido = 0;
        EXPECT_EQ(ConstroiConfiguracao(*p, bomba(), S("Bombas"), [&] { ++escondido; }), TResultadoWizard::JanelasFicaram);
        EXPECT_EQ(b.msgs.texts(), QStringList{S("Salve a Configuração antes de salvar o Sinal")});
        ASSERT_EQ(p->QuantidadeJanelas(), 1);
        EXPECT_EQ(p->janela(0).canal.nome, S("ANTIGA 1"));
        EXPECT_EQ(escondido, 0);
        EXPECT_TRUE(p->abrindoAoDefinir.isEmpty());
        EXPECT_FALSE(p->abrindo);
        EXPECT_EQ(p->numeroCanais, 8);
    }
}

TEST(WizardConfig, NamesAndFailuresWhileBuilding)
{
    Base b;
    auto p = b.principal();
    TTabelaWizard t = bomba();
    t.SetNome(0, S("   "));  // no name: the channel is not used
    t.FimEdicao(0, 0, {S("Velocidade"), {}, {}, {}});
    t.SetNome(5, S("MOTOR LA"));
    for (const char* k : {"Velocidade", "Aceleração", "Envelope"})
        t.FimEdicao(5, t.NumeroSetups(5), {S(k), {}, {}, {}});
    // The second tab of the second window fails: it is skipped, the rest is built.
    p->abasComFalha.insert({1, 1});
    // A configuration name that is no file name: the save-as keeps its own proposal.
    EXPECT_EQ(ConstroiConfiguracao(*p, t, S("...")), TResultadoWizard::NaoSalvo);
    EXPECT_EQ(p->propostas, (QStringList{b.maquina, S("*.CFG9")}));
    ASSERT_EQ(p->QuantidadeJanelas(), 2);
    EXPECT_EQ(p->janela(0).canal.nrCanal, 3);
    EXPECT_EQ(p->janela(1).canal.nrCanal, 6);
    ASSERT_EQ(p->janela(1).abas.size(), 3u);
    EXPECT_EQ(p->janela(1).abas[0]->Norma.Nome, S("V 2kHz 8k"));
    EXPECT_EQ(p->janela(1).abas[2]->Norma.Nome, S("E 1kHz 8k"));
    EXPECT_FALSE(p->abrindo);

    // Characters a file name cannot hold are dropped from the proposal.
    p->propostas.clear();
    ConstroiConfiguracao(*p, bomba(), S("Linha: 2/B"));
    EXPECT_EQ(p->propostas, (QStringList{b.maquina, S("Linha 2B.CFG9")}));
}

// The wizard run again over a machine that has been measured: every point keeps its rows and
// its alarm levels, the document being written only with what was read.
TEST(WizardConfig, RunningAgainKeepsEveryPointsHistory)
{
    const FormatSettingsScope formato(',');
    Base b;
    auto p = b.principal();
    TTabelaWizard t = bomba();
    t.FimEdicao(2, 1, {S("Envelope"), {}, {}, {}});
    const QString cfg = b.maquina + QStringLiteral("/Bombas.CFG9");
    p->dialogos.push_back(cfg);
    ASSERT_EQ(ConstroiConfiguracao(*p, t, S("Bombas")), TResultadoWizard::Salvo);

    // Measurements and alarm levels on both tabs.
    for (size_t a = 0; a < 2; ++a)
        ASSERT_FALSE(escreveHistorico(*p->janela(0).abas[a], 1.5f + float(a), 3.5f + float(a), {45000, 45001, 45002}).isEmpty());

    // The same wizard again, saved over the same document.
    p->dialogos.push_back(cfg);
    ASSERT_EQ(ConstroiConfiguracao(*p, t, S("Bombas")), TResultadoWizard::Salvo);
    ASSERT_EQ(p->janela(0).abas.size(), 2u);
    for (size_t a = 0; a < 2; ++a) {
        SCOPED_TRACE(a);
        const TFrameSinal& f = *p->janela(0).abas[a];
        EXPECT_EQ(f.LinhasDadosTendencia(), 3);
        EXPECT_FLOAT_EQ(f.Alarme.Nivel1[0], 1.5f + float(a));
        JsonDoc doc;
        ASSERT_EQ(CarregaTendencia(f.NomeHistorico, doc), TEstadoTendencia::Lido);
        EXPECT_EQ(LinhasTendencia(doc, "Data").size(), 3u);
        EXPECT_EQ(doc.string(QStringLiteral("Bandas.Nivel2[0]")), FormataValor(3.5f + float(a)));
    }
    EXPECT_TRUE(b.msgs.texts().isEmpty()) << b.msgs.texts().join(QLatin1Char('|')).toStdString();
}
