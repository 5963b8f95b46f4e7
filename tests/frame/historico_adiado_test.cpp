// A trend history read later: a tab whose read waits shows, once looked at, the tables, alarm
// icons, trend chart and bars of a tab that read at once, and each operation of the trend
// leaves the trend document as the one of a tab that read at once leaves it. A read that waits
// and is let go touches nothing; an unreadable document gives its warning and stays.
#include "TendenciaTeste.h"

#include "frame/Alarmes.h"
#include "frame/LeituraTendencia.h"
#include "platform/SemEspera.h"
#include "support/ArquivosTeste.h"

#include <functional>

using namespace koru;
using namespace koru::teste;

namespace {

// What the user sees of the trend, and the state the save goes by.
void esperaComoLidoJa(FrameTendencia& adiado, FrameTendencia& lido)
{
    const TFrameSinal &a = *adiado.frame, &l = *lido.frame;
    esperaGradesIguais(a.TabTendencia, l.TabTendencia);
    esperaGradesIguais(a.TabBode, l.TabBode);
    EXPECT_EQ(a.TabTendencia.Row, l.TabTendencia.Row);
    EXPECT_EQ(a.TabTendencia.Col, l.TabTendencia.Col);
    EXPECT_EQ(a.TabBode.Row, l.TabBode.Row);
    EXPECT_EQ(a.TabBode.Col, l.TabBode.Col);
    for (const auto& [x, y] : {std::pair{&a.ScrollBarTendencia, &l.ScrollBarTendencia},
                               std::pair{&a.ScrollBarExtraIni, &l.ScrollBarExtraIni},
                               std::pair{&a.ScrollBarExtraFim, &l.ScrollBarExtraFim}}) {
        EXPECT_EQ(x->Position, y->Position);
        EXPECT_EQ(x->Max, y->Max);
    }
    EXPECT_EQ(a.StatusPaneTendencia, l.StatusPaneTendencia);
    EXPECT_EQ(a.SetupHabilitado, l.SetupHabilitado);
    EXPECT_EQ(a.NomeHistoricoLido.mid(adiado.dir.path().size()), l.NomeHistoricoLido.mid(lido.dir.path().size()));
    EXPECT_EQ(a.TabelaDesatualizada, l.TabelaDesatualizada);
    EXPECT_EQ(a.BtnSalvaTendencia.Enabled, l.BtnSalvaTendencia.Enabled);
    EXPECT_EQ(a.Max.Tend, l.Max.Tend);
    EXPECT_EQ(a.ContaEscalaTendencia, l.ContaEscalaTendencia);
    EXPECT_EQ(a.ComboBoxTendencia, l.ComboBoxTendencia);
    EXPECT_EQ(a.RadioButtonAla1, l.RadioButtonAla1);
    EXPECT_EQ(a.RadioButtonAla2, l.RadioButtonAla2);
    const GraficoTendenciaGravado &ga = adiado.graficos, &gl = lido.graficos;
    ASSERT_EQ(ga.itens.size(), gl.itens.size());
    for (size_t i = 0; i < ga.itens.size(); ++i) {
        EXPECT_EQ(ga.itens[i].classe, gl.itens[i].classe);
        // Dates of now (a chart without rows) within a tenth of a second.
        ASSERT_EQ(ga.itens[i].x.size(), gl.itens[i].x.size());
        for (size_t k = 0; k < ga.itens[i].x.size(); ++k)
            ASSERT_NEAR(ga.itens[i].x[k], gl.itens[i].x[k], 1e-6) << i << ' ' << k;
        EXPECT_EQ(ga.itens[i].y, gl.itens[i].y);
    }
    // Without rows, around the time of the call.
    EXPECT_NEAR(ga.faixa.XMin, gl.faixa.XMin, 1e-3);
    EXPECT_NEAR(ga.faixa.XMax, gl.faixa.XMax, 1e-3);
    EXPECT_EQ(ga.faixa.YMax, gl.faixa.YMax);
    EXPECT_EQ(ga.tituloY, gl.tituloY);
    EXPECT_EQ(ga.ligado(13), gl.ligado(13));
    EXPECT_EQ(ga.ligado(14), gl.ligado(14));
}

// The files of a folder, by name, with their bytes.
std::map<QString, QByteArray> arquivos(const QString& pasta)
{
    std::map<QString, QByteArray> m;
    const QDir d(pasta);
    for (const QString& n : d.entryList(QDir::Files, QDir::Name))
        m[n] = leArquivo(d.filePath(n));
    return m;
}

// Two tabs over the same document: one reads it now, as the opening did, the other waits.
struct Par {
    FrameTendencia lido, adiado;
    explicit Par(const QByteArray& bytes)
    {
        for (FrameTendencia* t : {&lido, &adiado}) {
            alarmesEscalonados(*t->frame);
            EXPECT_TRUE(escreveArquivo(t->frame->NomeHistorico, bytes));
        }
        lido.frame->AbreHistorico();
        lido.frame->BtnAutoTendClick();
        adiado.frame->AdiaHistorico();
    }
};

TEST(HistoricoAdiado, OQueSeVeEOQueSeGravaComoLidoJa)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    using Operacao = std::function<void(FrameTendencia&)>;
    const std::vector<std::pair<const char*, Operacao>> operacoes = {
        {"a tabela olhada", [](FrameTendencia& t) { (void)t.frame->TabTendencia.RowCount(); }},
        {"a tabela de Bode olhada", [](FrameTendencia& t) { (void)t.frame->TabBode.Cells(0, 2); }},
        {"um clique no gráfico", [](FrameTendencia& t) { t.frame->RChartTendenciaMouseUp(44030.1); }},
        {"a banda do gráfico trocada", [](FrameTendencia& t) {
             t.frame->ComboBoxTendencia = 5;
             t.frame->ComboBoxTendenciaChange();
         }},
        {"Salva Tendencia", [](FrameTendencia& t) { t.frame->BtnSalvaTendenciaClick(); }},
        {"uma medida anexada", [](FrameTendencia& t) { t.mede(47000.5, {1, 2, 3}, 1600, 0.25f); }},
        {"uma medida salva com a tendência", [](FrameTendencia& t) {
             t.frame->Dados.DataHora = 47000.5;
             t.frame->MontaNome();
             t.frame->SalvaSinalETendencia();
         }},
        {"uma banda removida", [](FrameTendencia& t) { t.frame->RemoveBandaDoHistorico(5); }},
        {"a tendência atualizada dos arquivos", [](FrameTendencia& t) { t.frame->BtnRefazTendenciaClick(); }},
        {"a tabela refeita dos arquivos", [](FrameTendencia& t) { t.frame->BtnRefazClick(); }},
        {"uma linha removida", [](FrameTendencia& t) { t.frame->RemoveLinha(LinhaDadosTendencia + 2, false); }},
        {"o histórico esvaziado", [](FrameTendencia& t) { t.frame->BtnLimpaHistoricoClick(); }},
        {"bandas importadas", [](FrameTendencia& t) {
             TAlarme a = t.frame->Alarme;
             a.Nivel1.fill(0.7f);
             a.Nivel2.fill(0.9f);
             const QString nome = t.caminho(QStringLiteral("bandas.bnd"));
             ASSERT_TRUE(SalvaArquivoBandas(nome, a, nullptr));
             t.frame->ImportaBandas(nome);
             t.frame->BtnSalvaTendenciaClick();
         }},
        // The channel renamed: the tables keep what they read; the configuration's save then
        // reads the document of the new name into them and writes them there.
        {"o canal renomeado", [](FrameTendencia& t) {
             t.canal.nome = QStringLiteral("Mancal LOA");
             t.frame->MontaNome();
         }},
        {"o canal renomeado e a configuração salva", [](FrameTendencia& t) {
             t.canal.nome = QStringLiteral("Mancal LOA");
             t.frame->MontaNome();
             Json aba;
             t.frame->SalvaConfigAba(aba, false);
         }},
    };
    const QByteArray bytes = documentoDeMedidas(300, true);
    for (const auto& [nome, operacao] : operacoes) {
        SCOPED_TRACE(nome);
        Par p(bytes);
        ASSERT_TRUE(p.adiado.frame->HistoricoPendente());
        operacao(p.lido);
        operacao(p.adiado);
        EXPECT_FALSE(p.adiado.frame->HistoricoPendente());
        esperaComoLidoJa(p.adiado, p.lido);
        // Every file of the set-up folder (the document, its backups, one set aside) the same.
        for (const QString& pasta : {QStringLiteral("Dados/Bomba/Mancal LA/V 1kHz 8k"),
                                     QStringLiteral("Dados/Bomba/Mancal LOA/V 1kHz 8k")})
            EXPECT_EQ(arquivos(p.adiado.caminho(pasta)), arquivos(p.lido.caminho(pasta)));
    }
}

// Readings closed and opened again (an acquisition's start and end) leave a waiting tab waiting;
// once read, its set-up is open or closed as a tab read at once would have it, with rows and
// without.
TEST(HistoricoAdiado, LeiturasFechadasEsperamOHistorico)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    for (const int linhas : {300, 0}) {
        for (const bool habilitada : {false, true}) {
            SCOPED_TRACE(testing::Message() << linhas << ' ' << habilitada);
            Par p(documentoDeMedidas(linhas, true));
            p.lido.frame->LiberaSetup(false);
            p.adiado.frame->LiberaSetup(false);
            EXPECT_TRUE(p.adiado.frame->HistoricoPendente());
            if (habilitada) {
                p.lido.frame->LiberaSetup(true);
                p.adiado.frame->LiberaSetup(true);
                EXPECT_TRUE(p.adiado.frame->HistoricoPendente());
            }
            p.adiado.frame->GaranteHistorico();
            EXPECT_EQ(p.adiado.frame->SetupHabilitado, p.lido.frame->SetupHabilitado);
            EXPECT_EQ(p.lido.frame->SetupHabilitado, habilitada && linhas == 0);
        }
    }
}

// A read that waits and is let go, as a closing tab or a new configuration lets it go, reads
// and writes nothing: the document keeps its bytes and its time, and one that cannot be read
// gives no warning.
TEST(HistoricoAdiado, DeixadoSemLerNaoTocaNoDocumento)
{
    for (const QByteArray& bytes : {documentoDeMedidas(300, true), QByteArray("{\"Data\": [[\"44000\", tru")}) {
        FrameTendencia t;
        alarmesEscalonados(*t.frame);
        const QString nome = t.frame->NomeHistorico;
        ASSERT_TRUE(escreveArquivo(nome, bytes));
        const QDateTime antes = QDateTime::currentDateTime().addDays(-3);
        const auto data = [&] {
            QFile f(nome);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Append));
            ASSERT_TRUE(f.setFileTime(antes, QFileDevice::FileModificationTime));
        };
        data();
        t.frame->AdiaHistorico();
        t.frame->DescartaHistoricoPendente();
        EXPECT_EQ(t.frame->TabTendencia.RowCount(), LinhaDadosTendencia + 1);
        // The set-up read anew lets it go too.
        t.frame->AdiaHistorico();
        t.frame->AbreConfigFrame(Json::object());
        EXPECT_FALSE(t.frame->HistoricoPendente());
        EXPECT_EQ(leArquivo(nome), bytes);
        EXPECT_EQ(QFileInfo(nome).lastModified(), antes);
        EXPECT_TRUE(t.msgs.texts().isEmpty()) << t.msgs.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// A document that cannot be read when the read comes: the warning of an opening, given without
// waiting, empty tables, and the document kept; the next append sets it aside as after an
// opening and starts a new one.
TEST(HistoricoAdiado, DocumentoIlegivelAvisaENaoSePerde)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    const QByteArray ilegivel("{\"Data\": [[\"44000\", true, \"1500\"");
    Par p(documentoDeMedidas(300, true));
    for (FrameTendencia* t : {&p.lido, &p.adiado})
        ASSERT_TRUE(escreveArquivo(t->frame->NomeHistorico, ilegivel));
    ScriptedMessages msgs;
    p.lido.frame->AbreHistorico();
    p.lido.frame->BtnAutoTendClick();
    const QStringList aoAbrir = msgs.texts(ScriptedMessages::Kind::Warning);
    ASSERT_EQ(aoAbrir.size(), 1);
    msgs.clear();
    // Read in the middle of an append, where the warning would be a box that holds the append
    // half-way until its OK: it is shown without waiting, and the append goes on as after an
    // opening.
    QStringList semEspera;
    SemEspera::MostraSemEspera = [&](const QString& texto) { semEspera << texto; };
    msgs.waits = true;
    EXPECT_TRUE(p.adiado.mede(47000.5, {1, 2, 3}));
    msgs.waits = false;
    SemEspera::MostraSemEspera = nullptr;
    // The append's own warning (where the document was set aside) is the program's as ever.
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    msgs.clear();
    // The same words about the same file (each frame has its own folder).
    const auto semPasta = [](QStringList l, const FrameTendencia& t) {
        return l.join(QLatin1Char('|')).replace(t.dir.path(), QString()).toStdString();
    };
    EXPECT_EQ(semPasta(semEspera, p.adiado), semPasta(aoAbrir, p.lido));
    EXPECT_TRUE(p.lido.mede(47000.5, {1, 2, 3}));
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    esperaComoLidoJa(p.adiado, p.lido);
    // Under a service that records warnings (a scheduled run's), the read's warning is
    // recorded there, no box shown.
    {
        FrameTendencia t;
        ASSERT_TRUE(escreveArquivo(t.frame->NomeHistorico, ilegivel));
        t.frame->AdiaHistorico();
        ScriptedMessages registro;
        bool caixa = false;
        SemEspera::MostraSemEspera = [&](const QString&) { caixa = true; };
        EXPECT_EQ(t.frame->TabTendencia.RowCount(), LinhaDadosTendencia + 1);
        SemEspera::MostraSemEspera = nullptr;
        EXPECT_FALSE(caixa);
        EXPECT_EQ(semPasta(registro.texts(ScriptedMessages::Kind::Warning), t), semPasta(aoAbrir, p.lido));
        EXPECT_EQ(leArquivo(t.frame->NomeHistorico), ilegivel);
    }
    const QString pasta = QStringLiteral("Dados/Bomba/Mancal LA/V 1kHz 8k");
    const auto lidos = arquivos(p.lido.caminho(pasta)), adiados = arquivos(p.adiado.caminho(pasta));
    EXPECT_EQ(adiados.size(), lidos.size());
    // The unreadable document set aside, byte for byte.
    int guardados = 0;
    for (const auto& [n, b] : adiados)
        guardados += b == ilegivel ? 1 : 0;
    EXPECT_EQ(guardados, 1);
    EXPECT_EQ(leArquivo(p.adiado.frame->NomeHistorico), leArquivo(p.lido.frame->NomeHistorico));
}

} // namespace
