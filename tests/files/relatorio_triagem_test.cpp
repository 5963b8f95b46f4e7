// The screening reports: growth, alarm-level errors, points off the mean, and recordings.
#include "RelatorioTeste.h"

#include "files/GradeRelatorio.h"
#include "platform/PastaTrabalho.h"
#include "platform/PlanilhaOds.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// One point P1 of machine Planta/M1 with a velocity set-up whose history is given.
struct Triagem : ::testing::Test {
    FormatSettingsScope formato{QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    DecimaisScope decimais{2};
    ArvoreDados arvore;

    Triagem() { arvore.escreve("Planta/M1/M1.CFG9", R"({"Canais":[{"Nome":"P1","Abas":[{"Norma":2,"FreqMax":4,"NroPontos":1}]}]})"); }

    void historico(const QByteArray& bandasJson, const QList<QByteArray>& linhas)
    {
        arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", tendencia(bandasJson, linhas));
    }

    // The report's lines below the machine heading.
    QStringList relatorio(int tipo, double inicio, double fim, EstadoRelatorio* estado = nullptr)
    {
        GradeRelatorio grade;
        OpcoesRelatorio o;
        o.tipo = tipo;
        o.inicio = inicio;
        o.fim = fim;
        ConstrutorRelatorio r(arvore.base, o, grade);
        EXPECT_TRUE(r.iniciaExecucao());
        r.PreencheItem(arvore.base);
        if (estado)
            *estado = r.estado();
        QStringList linhas;
        for (int i = 1; i < grade.linhas(); ++i) {
            const QString l = grade.textoLinha(i);
            if (!l.isEmpty() && l != "Planta" && l != "M1")
                linhas << l;
        }
        if (!linhas.isEmpty()) {
            EXPECT_EQ(grade.caminhoLinha(grade.linhas() - 1), "Planta\\M1\\M1.CFG9");
        }
        return linhas;
    }
};

constexpr double Marco1 = 45352.0, Marco10 = 45361.0;  // 01/03/2024 and 10/03/2024 00:00

// A report of the tree into ".xlsx" and into ".ods", each read back.
std::vector<PastaTrabalho> emPlanilhas(const QString& base, int tipo)
{
    QTemporaryDir planilhas;
    definePastaPlanilhas(planilhas.path());
    std::vector<PastaTrabalho> lidas;
    const auto abre = [](const QString&) { return true; };
    for (auto& destino : {criaDestinoXlsx(abre), criaDestinoOds(abre)}) {
        OpcoesRelatorio o;
        o.tipo = tipo;
        o.inicio = Marco1;
        o.fim = Marco10;
        ConstrutorRelatorio r(base, o, *destino);
        EXPECT_TRUE(r.iniciaExecucao());
        r.PreencheItem(base);
        EXPECT_TRUE(destino->conclui(nullptr));
        PastaTrabalho p;
        EXPECT_TRUE(destino->alvo() == RelatorioDestino::Alvo::Calc ? leOds(destino->caminho(), p)
                                                                      : leXlsx(destino->caminho(), p));
        lidas.push_back(p);
    }
    definePastaPlanilhas(QString());
    return lidas;
}

// Rows at noon from 01/03/2024 with the given RMS values and a flat peak.
QList<QByteArray> linhasAoMeioDia(const QList<double>& rms)
{
    QList<QByteArray> l;
    for (int i = 0; i < rms.size(); ++i) {
        const QByteArray data = QByteArray::number(45352 + i) + ",5";
        const QByteArray v = QByteArray::number(rms[i], 'f', 2).replace('.', ',');
        l << linhaTendencia(data.constData(), {v.constData(), "1,00"});
    }
    return l;
}

TEST_F(Triagem, CrescimentoPelaCurvaAjustada)
{
    const QByteArray b = bandas({"RMS", "Pico"}, {true, true}, {"", ""}, {"", ""});
    const struct {
        QList<double> rms;
        QStringList esperado;
    } casos[] = {
        {{1, 2, 3, 4, 5, 6}, {"P1 | RMS | +69%"}},  // fit 1 + x: last sample 5,5 over mean 3,25
        {{2, 3, 4, 5, 6, 7}, {}},                  // ratio 1.53
        {{1, 2, 3, 4}, {}},                        // too short a history
    };
    for (const auto& c : casos) {
        historico(b, linhasAoMeioDia(c.rms));
        EstadoRelatorio e;
        EXPECT_EQ(relatorio(3, Marco1, Marco10, &e), c.esperado) << c.rms.size();
        EXPECT_EQ(e.linhasReportadas, c.esperado.size());
        EXPECT_EQ(e.arquivosLidos, 1);
    }
    // Rows outside the period take no part in the fit.
    QList<QByteArray> linhas = linhasAoMeioDia({1, 2, 3, 4, 5, 6});
    linhas.prepend(linhaTendencia("45340,5", {"90,00", "1,00"}));
    historico(b, linhas);
    EXPECT_EQ(relatorio(3, Marco1, Marco10), QStringList{"P1 | RMS | +69%"});
}

TEST_F(Triagem, NiveisSuspeitosDeErro)
{
    const struct {
        const char *n1, *n2;
        QStringList esperado;
    } casos[] = {
        {"200,00", "150,00", {}},
        {"200,50", "300,00", {"P1 | Pico | Alarme 1 = 200,50 | Alarme 2 = 300,00"}},
        {"1,00", "200,01", {"P1 | Pico | Alarme 1 = 1,00 | Alarme 2 = 200,01"}},
    };
    for (const auto& c : casos) {
        // The peak band is not active: inactive bands are examined too.
        historico(bandas({"RMS", "Pico"}, {true, false}, {"1,00", c.n1}, {"2,00", c.n2}),
                  linhasAoMeioDia({1, 1, 1}));
        EXPECT_EQ(relatorio(4, Marco1, Marco10), c.esperado) << c.n1;
    }
}

TEST_F(Triagem, PontosForaDaMedia)
{
    const QByteArray b = bandas({"RMS", "Pico"}, {true, true}, {"", ""}, {"", ""});
    // One non-zero value among five rows: max / mean = 5, not above.
    historico(b, {linhaTendencia("45352,5", {"0", "1,00"}), linhaTendencia("45353,5", {"0", "1,00"}),
                  linhaTendencia("45354,5", {"7,00", "1,00"}), linhaTendencia("45355,5", {"0", "1,00"}),
                  linhaTendencia("45356,5", {"0", "1,00"})});
    EXPECT_EQ(relatorio(5, Marco1, Marco10), QStringList{});
    // Six rows (one of them empty, which still counts): reported with the stored date.
    historico(b, {linhaTendencia("45352,5", {"0", "1,00"}), linhaTendencia("45353,5", {"0", "1,00"}),
                  linhaTendencia("45354.5", {"7,00", "1,00"}), "[]", linhaTendencia("45355,5", {"0", "1,00"}),
                  linhaTendencia("45356,5", {"0", "1,00"})});
    EXPECT_EQ(relatorio(5, Marco1, Marco10), QStringList{"P1 | RMS | 45354.5"});
}

TEST_F(Triagem, GravacoesPorMaquina)
{
    historico(bandas({"RMS"}, {true}, {""}, {""}), linhasAoMeioDia({1, 2}));
    arvore.escreve("Planta/M1/P1/240311_150000.MP3", "ID3");
    arvore.escreve("Planta/M1/P1/240312_080000.mp3", "ID3");
    arvore.escreve("Planta/M1/P1/nota.MP3", "ID3");
    EstadoRelatorio e;
    EXPECT_EQ(relatorio(6, Marco1, Marco10, &e), (QStringList{"11/03/2024 15:00:00", "12/03/2024 08:00:00"}));
    EXPECT_EQ(e.arquivosLidos, 2);
    EXPECT_EQ(e.quantidadeMaquinas, 1);

    // Spreadsheets hold the title only.
    for (const PastaTrabalho& p : emPlanilhas(arvore.base, 6))
        EXPECT_EQ(p.folha(p.indiceAtiva()).celulas.size(), 1);
}

// A text that looks like a formula stays a text in the workbook.
TEST_F(Triagem, TextosNuncaViramFormulas)
{
    historico(bandas({"=1+1", "Pico"}, {true, true}, {"300,00", ""}, {"", ""}), linhasAoMeioDia({1, 1}));
    const std::vector<PastaTrabalho> lidas = emPlanilhas(arvore.base, 4);
    for (size_t i = 0; i < lidas.size(); ++i) {
        const PastaTrabalho& p = lidas[i];
        const CelulaPlanilha* c = p.celula(p.indiceAtiva(), 4 + int(i), 2);  // ".ods" one row lower
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->texto, "=1+1");
        EXPECT_FALSE(c->ehData);
    }
}

} // namespace
