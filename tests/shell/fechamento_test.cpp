// The close sequence: refusals, the questions with their answers, and the order of the steps.
#include "shell/Fechamento.h"

#include "support/ScriptedMessages.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace koru;

namespace {

// Checks how FormClose takes an IFechamento host from the first refusal to the last step. The fake
// host answers the queries from plain flags and adds the steps it is asked for to passos, while
// ScriptedMessages supplies the replies and keeps the texts shown. A test sets the flags, queues
// the replies in the order of the questions, calls FormClose and compares the result, the texts
// and passos. Because passos keeps call order, comparing one list catches a missing, extra or
// misplaced step.
struct Principal : IFechamento {
    bool adquirindo = false, agendador = false, rota = false, canais = true, mudou = false, cadastro = false;
    bool salvaConfig = true, salvaCadastro = true;
    bool fecharTodas = false;
    QStringList passos;

    bool Adquirindo() const override { return adquirindo; }
    bool AgendadorRodando() const override { return agendador; }
    bool RotaAtrapalha() const override { return rota; }
    void MinimizaRota() override { passos << "minimiza rota"; }
    void RestauraRota() override { passos << "restaura rota"; }
    void ActStopExecute() override { passos << "stop"; }
    bool TemCanais() const override { return canais; }
    bool MudouConfig() const override { return mudou; }
    bool MenuSalvaConfigClick() override
    {
        passos << "salva config";
        return salvaConfig;
    }
    bool CadastroAlterado() const override { return cadastro; }
    bool SalvaCadastro() override
    {
        passos << "salva cadastro";
        return salvaCadastro;
    }
    void SetFecharTodas(bool v) override { fecharTodas = v; }
    void GravaListasWord() override { passos << "listas"; }
    bool SalvaPreferencias() override
    {
        passos << "ini";
        return true;
    }
    void LiberaConfig() override { passos << "config"; }
    void FechaJanelasAntes() override
    {
        // Recorded before the throw, so the step still shows in the lists; the two names after it
        // in Fim prove that FormClose went on.
        passos << "janelas antes";
        throw 1;  // a failing step skips only itself
    }
    void EsperaTrabalhadores() override { passos << "trabalhadores"; }
    void FechaJanelasDepois() override { passos << "janelas depois"; }
};

// The common tail of a close that goes through; the tests put "stop" and any save in front of it.
const QStringList Fim{"listas", "ini", "config", "janelas antes", "trabalhadores", "janelas depois"};

} // namespace

TEST(Fechamento, RecusadoDuranteAquisicaoOuAgendador)
{
    // Pass 0 sets adquirindo and pass 1 agendador: either one alone must refuse, with the same
    // text and before any step.
    for (int caso = 0; caso < 2; ++caso) {
        ScriptedMessages msg;
        Principal p;
        (caso ? p.agendador : p.adquirindo) = true;
        EXPECT_FALSE(FormClose(p));
        EXPECT_EQ(msg.texts(), QStringList{"O KORU está Adquirindo"});
        EXPECT_TRUE(p.passos.isEmpty());
    }
}

TEST(Fechamento, NaoRestauraAJanelaDeRotas)
{
    ScriptedMessages msg;
    msg.answer(Resposta::Nao);
    Principal p;
    p.rota = true;
    EXPECT_FALSE(FormClose(p));
    EXPECT_EQ(msg.texts(), QStringList{"Fechar KORU?"});
    // No "stop" here: after No the acquisition is left alone. The outer parentheses keep the
    // commas of the list from splitting the macro's arguments.
    EXPECT_EQ(p.passos, (QStringList{"minimiza rota", "restaura rota"}));
}

TEST(Fechamento, SimFechaNaOrdem)
{
    ScriptedMessages msg;
    msg.answer(Resposta::Sim);
    Principal p;
    EXPECT_TRUE(FormClose(p));
    EXPECT_EQ(p.passos, QStringList{"stop"} + Fim);
    EXPECT_TRUE(p.fecharTodas);
}

TEST(Fechamento, ConfiguracaoAlterada)
{
    // resposta answers the second question and salvou is what the save returns; in the Cancel row
    // salvou has no effect, as the save is not reached.
    struct Caso {
        Resposta resposta;
        bool salvou;
        bool fecha;
        QStringList passos;
    } casos[] = {
        // Cancel: nothing saved, the settings file is not written.
        {Resposta::Cancelar, true, false, {"stop"}},
        // Yes and the save dialog cancelled: the program stays.
        {Resposta::Sim, false, false, {"stop", "salva config"}},
        {Resposta::Sim, true, true, QStringList{"stop", "salva config"} + Fim},
        {Resposta::Nao, true, true, QStringList{"stop"} + Fim},
    };
    for (const Caso& c : casos) {
        ScriptedMessages msg;
        msg.answer(Resposta::Sim);
        msg.answer(c.resposta);
        Principal p;
        p.mudou = true;
        p.salvaConfig = c.salvou;
        EXPECT_EQ(FormClose(p), c.fecha);
        EXPECT_EQ(msg.texts(), (QStringList{"Fechar KORU?", "Salvar as Alterações?"}));
        EXPECT_EQ(p.passos, c.passos);
    }
    // Without channel windows there is nothing to save.
    ScriptedMessages msg;
    msg.answer(Resposta::Sim);
    Principal p;
    p.mudou = true;
    p.canais = false;
    EXPECT_TRUE(FormClose(p));
    EXPECT_EQ(msg.texts().size(), 1);
}

TEST(Fechamento, CadastroAlterado)
{
    ScriptedMessages msg;
    msg.answer(Resposta::Sim);
    msg.answer(Resposta::Cancelar);
    Principal p;
    p.cadastro = true;
    // Starts true, so the false below shows that FormClose cleared it when the close was
    // cancelled.
    p.fecharTodas = true;
    EXPECT_FALSE(FormClose(p));
    EXPECT_FALSE(p.fecharTodas);
    EXPECT_EQ(msg.last(), QStringLiteral("O Cadastro da Máquina foi alterado.\nSalvar as Alterações?"));

    ScriptedMessages msg2;
    msg2.answer(Resposta::Sim);
    msg2.answer(Resposta::Sim);
    Principal q;
    q.cadastro = true;
    EXPECT_TRUE(FormClose(q));
    EXPECT_EQ(q.passos, (QStringList{"stop", "salva cadastro"} + Fim));

    // A record that could not be written keeps the program open.
    ScriptedMessages msg3;
    msg3.answer(Resposta::Sim);
    msg3.answer(Resposta::Sim);
    Principal r;
    r.cadastro = true;
    r.salvaCadastro = false;
    r.fecharTodas = true;
    EXPECT_FALSE(FormClose(r));
    EXPECT_FALSE(r.fecharTodas);
    // The failed save is the last step: nothing of Fim runs, so the lists and settings are not
    // written.
    EXPECT_EQ(r.passos, (QStringList{"stop", "salva cadastro"}));
}

TEST(Fechamento, SemPerguntas)
{
    ScriptedMessages msg;
    Principal p;
    p.adquirindo = true;
    p.mudou = true;
    p.cadastro = true;
    // With true as second argument, adquirindo no longer refuses the close as it does in the first
    // test.
    EXPECT_TRUE(FormClose(p, true));
    EXPECT_TRUE(msg.shown().isEmpty());
    // The acquisition is stopped; the changed configuration stays unsaved; the settings are written.
    EXPECT_EQ(p.passos, QStringList{"stop"} + Fim);
}
