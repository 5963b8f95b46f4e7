// The jobs that open configuration after configuration: trend rebuild (with the frames' CSV
// files), dashboard rewrite and the ODS tables, on real configurations, measurements and trends.
#include "ConfigsTeste.h"

#include "files/TabelasODS.h"
#include "support/ArquivosTeste.h"

using namespace koru;
using namespace koru::teste;

TEST(TarefasConfig, RefazHistoricoDaArvore)
{
    Planta t;
    ASSERT_EQ(linhasDaTendencia(t.tendencia(t.vel)), 4);
    // A backup moved two of the velocity tab's measurements away.
    QDir().mkpath(t.tmp.path() + QStringLiteral("/bkp"));
    for (int d : {1, 2})
        ASSERT_TRUE(QFile::rename(t.vel + NomeArquivoDaData(dia(d)) + QStringLiteral(".KORU8"),
                                  t.tmp.path() + QStringLiteral("/bkp/") + QString::number(d)));
    const QStringList configs = ConfigsDaArvore(t.caminho(QStringLiteral("Planta")));
    EXPECT_EQ(configs, QStringList{t.caminho(QStringLiteral("Planta/M1/M1.CFG9"))});
    EXPECT_EQ(LinhasSemArquivo(t.base, configs, {}), 2);
    TOpcoesRefaz soEnvelope{.CSV = true, .Velocidade = false, .Aceleracao = false};
    EXPECT_EQ(LinhasSemArquivo(t.base, configs, soEnvelope), 0);

    PrincipalTarefa p(t.base);
    QStringList vistas;
    TAcompanhamentoConfigs a;
    a.Config = [&](const QString& rel) { vistas << rel; };
    const TResultadoConfigs r = RefazHistoricoConfigs(p, configs, {}, a);
    EXPECT_EQ(r.Configs, 1);
    EXPECT_EQ(r.Abas, 2);
    EXPECT_TRUE(r.Falhas.isEmpty()) << r.Falhas.join(' ').toStdString();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Planta\\M1\\M1.CFG9")});
    EXPECT_EQ(p.json, configs);
    // Rebuilt from the files left; the four rows kept in the numbered backup.
    EXPECT_EQ(linhasDaTendencia(t.tendencia(t.vel)), 2);
    EXPECT_EQ(linhasDaTendencia(t.vel + QDir(t.vel).dirName() + QStringLiteral(".BK1_HST9")), 4);
    EXPECT_EQ(linhasDaTendencia(t.tendencia(t.env)), 4);
    for (TFrameSinal* f : p.FramesJanela(0)) {
        EXPECT_FALSE(f->Gera_CSV_T);
        EXPECT_FALSE(f->Gera_CSV_F);
    }
    EXPECT_EQ(p.janelas[0]->canal.abaMostrada, 1);

    // Stopped before the first configuration: nothing opened.
    PrincipalTarefa parado(t.base);
    a.Continua = [] { return false; };
    EXPECT_TRUE(RefazHistoricoConfigs(parado, configs, {}, a).Interrompido);
    EXPECT_TRUE(parado.abertas.isEmpty());
}

TEST(TarefasConfig, ArquivosCSVDosTiposMarcados)
{
    Planta t;
    const QByteArray velocidade = leArquivo(t.tendencia(t.vel));
    // A configuration that does not open is listed; the job goes on.
    escreveArquivo(t.caminho(QStringLiteral("Planta/M0.CFG9")), "{ quebrado");
    PrincipalTarefa p(t.base);
    const QString csv = t.tmp.path() + QStringLiteral("/csv");
    p.arquivos.baseCSV = csv;
    p.arquivos.geraCSV = true;  // the frames' band warnings keep silent
    const TOpcoesRefaz o{.CSV = true, .Velocidade = false, .Aceleracao = false, .Envelope = true, .Tempo = true, .Espectro = true};
    const TResultadoConfigs r = RefazHistoricoConfigs(p, ConfigsDaArvore(t.caminho(QStringLiteral("Planta"))), o);
    ASSERT_EQ(r.Recusadas.size(), 1);
    EXPECT_TRUE(r.Recusadas[0].startsWith(QStringLiteral("Planta\\M0.CFG9: Arquivo Corrompido")));
    EXPECT_EQ(r.Abas, 1);
    const QString e = csv + QStringLiteral("/Planta/M1/P1/") + QDir(t.env).dirName();
    EXPECT_TRUE(QFileInfo::exists(e + QStringLiteral("_T.csv")));
    EXPECT_TRUE(QFileInfo::exists(e + QStringLiteral("_F.csv")));
    EXPECT_FALSE(QFileInfo::exists(csv + QStringLiteral("/Planta/M1/P1/") + QDir(t.vel).dirName() + QStringLiteral("_T.csv")));
    EXPECT_EQ(leArquivo(t.tendencia(t.vel)), velocidade);
    for (TFrameSinal* f : p.FramesJanela(0))
        EXPECT_FALSE(f->Gera_CSV_T || f->Gera_CSV_F);
}

TEST(TarefasConfig, RefazDashboardDeCadaConfiguracao)
{
    BaseTeste t;
    for (const char* c : {"Planta/M1/M1.CFG9", "Planta/M2/M2.cfg9", "Planta/M2/notas.txt"})
        escreveArquivo(t.caminho(QString::fromLatin1(c)), "{}");
    PrincipalTarefa p(t.base);
    QStringList vistas;
    TAcompanhamentoConfigs a;
    a.Config = [&](const QString& rel) { vistas << rel; };
    const TResultadoConfigs r = RefazDashboardPasta(p, t.caminho(QStringLiteral("Planta")), a);
    EXPECT_EQ(r.Configs, 2);
    EXPECT_EQ(p.json, QStringList({t.caminho(QStringLiteral("Planta/M1/M1.CFG9")), t.caminho(QStringLiteral("Planta/M2/M2.cfg9"))}));
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Planta\\M1\\M1.CFG9"), QStringLiteral("Planta\\M2\\M2.cfg9")}));
    EXPECT_TRUE(p.abertas.isEmpty());
    int pedidos = 0;
    a.Continua = [&] { return ++pedidos < 2; };
    p.json.clear();
    EXPECT_TRUE(RefazDashboardPasta(p, t.caminho(QStringLiteral("Planta")), a).Interrompido);
    EXPECT_EQ(p.json.size(), 1);
}

TEST(TarefasConfig, TabelasODSDaPasta)
{
    Linha t;
    t.cria(2);
    PrincipalTarefa p(t.base);
    TTabelasODS tabelas;
    const TResultadoConfigs r = ColetaODS(p, t.caminho(QStringLiteral("Planta/L1")), tabelas);
    EXPECT_EQ(r.Configs, 2);
    ASSERT_EQ(tabelas.Colunas(), 2);
    // Each first tab showed its newest measurement.
    EXPECT_EQ(p.FramesJanela(0)[0]->NomeArquivoSinal.right(19), NomeArquivoDaData(dia(3)) + QStringLiteral(".KORU8"));

    const QList<QByteArray> tempo = tabelas.TextoTempo().split('\r');
    ASSERT_EQ(tempo.size(), 1638 + 1);
    EXPECT_EQ(tempo[0], "K0;ms;Mancal LA;Mancal LOA");
    EXPECT_TRUE(tempo[1 + 100].startsWith("1;200;")) << tempo[101].constData();
    for (int k : Pulsos)
        EXPECT_TRUE(tempo[1 + k].startsWith("1;")) << k;
    // The columns and vectors are the frames' own measurements: the second configuration's
    // frame is still open.
    const TFrameSinal& b = *p.FramesJanela(0)[0];
    EXPECT_EQ(b.Tabela_K0, Pulsos);
    EXPECT_EQ(tempo[1 + 700].split(';').value(3), FormataValor(b.Dados.Sinal[700]).toLatin1());
    const TVetor1X v = Vetor1X(b.Dados.Sinal, b.Tabela_K0);
    ASSERT_TRUE(v.Valido);
    const QByteArray linhaB = "Mancal LOA;" + FormataValor(float(v.Amplitude)).toLatin1() + ';' + FormataValor(float(v.Fase)).toLatin1() + "\r\n";
    EXPECT_TRUE(tabelas.TextoVetores().startsWith("Mancal LA;"));
    EXPECT_TRUE(tabelas.TextoVetores().endsWith("\r\n" + linhaB)) << tabelas.TextoVetores().constData();
}

TEST(TarefasConfig, TabelasODSComFrameCurtoEPoucosPulsos)
{
    {
        // The second configuration's frame holds 1024 samples: its fields are empty from there.
        Linha t;
        t.cria(0);
        PrincipalTarefa p(t.base);
        TTabelasODS tabelas;
        ColetaODS(p, t.caminho(QStringLiteral("Planta/L1")), tabelas);
        const QList<QByteArray> tempo = tabelas.TextoTempo().split('\r');
        ASSERT_EQ(tempo.size(), 1638 + 1);
        EXPECT_FALSE(tempo[1 + 1023].endsWith(';'));
        EXPECT_TRUE(tempo[1 + 1024].endsWith(';'));
        EXPECT_TRUE(tempo[1 + 1636].startsWith("1;3272;"));
        EXPECT_TRUE(tempo[1 + 1636].endsWith(';'));
    }
    // Two pulses on the first frame: no vector, the table up to its last pulse.
    Linha t;
    t.cria(2, {100, 612});
    PrincipalTarefa p(t.base);
    TTabelasODS tabelas;
    ColetaODS(p, t.caminho(QStringLiteral("Planta/L1")), tabelas);
    EXPECT_TRUE(tabelas.TextoVetores().startsWith("Mancal LA;;\r\nMancal LOA;"));
    EXPECT_EQ(tabelas.SemVetor(), QStringList{QStringLiteral("Mancal LA")});
    EXPECT_EQ(tabelas.TextoTempo().count('\r'), 1 + 613);

    // Stopped during the walk: the tables are not to be written.
    TTabelasODS outra;
    TAcompanhamentoConfigs a;
    int pedidos = 0;
    a.Continua = [&] { return ++pedidos < 2; };
    EXPECT_TRUE(ColetaODS(p, t.caminho(QStringLiteral("Planta/L1")), outra, a).Interrompido);
}
