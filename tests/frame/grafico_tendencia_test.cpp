// The trend chart of a frame: the checked rows of its band with the levels and the scale, the
// cursor over the history with the question before an unsaved measurement is replaced, the
// marks of the machine record, rows opened and removed with their files, the Bode view.
#include "TendenciaTeste.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Measurements on 1, 5 and 10 January 2023 (rows 13, 12, 11).
struct TresMedidas : FrameTendencia {
    const double d1 = dia(2023, 1, 1, 10), d5 = dia(2023, 1, 5, 10), d10 = dia(2023, 1, 10, 10);
    TresMedidas()
    {
        mede(d1, {1.0f, 2.0f});
        mede(d5, {2.5f, 4.0f});
        mede(d10, {1.5f, 3.0f});
    }
};

} // namespace

// The band's checked rows oldest first, the levels from the table's header between the first
// and last date, the automatic scale from level 2, the value at the cursor.
TEST(GraficoTendencia, LinhasMarcadasNiveisEEscala)
{
    FormatSettingsScope formato(QLatin1Char(','));
    TresMedidas t;
    TFrameSinal& f = *t.frame;
    t.nivelBanda0(5, 10);
    f.TabTendencia.SetMarcado(1, 12, false);
    f.ComboBoxTendenciaChange();
    const auto* linha = t.graficos.unico(1);
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->x, (std::vector<double>{t.d1, t.d10}));
    EXPECT_EQ(linha->y, (std::vector<float>{1.0f, 1.5f}));
    EXPECT_TRUE(t.graficos.datas);
    EXPECT_EQ(t.graficos.tituloY, QStringLiteral("mm/s (RMS)"));
    const auto niveis = t.graficos.daClasse(10);
    ASSERT_EQ(niveis.size(), 2u);
    EXPECT_EQ(niveis[0]->rgb, 0x800000);
    EXPECT_EQ(niveis[1]->rgb, 0xFF0000);
    EXPECT_EQ(niveis[1]->y, (std::vector<float>{10, 10}));
    EXPECT_EQ(niveis[1]->x, (std::vector<double>{t.d1, t.d10}));
    EXPECT_EQ(t.graficos.rotulos.at(14).Texto, QStringLiteral("Alarme1"));
    EXPECT_EQ(t.graficos.rotulos.at(15).Texto, QStringLiteral("Alarme2"));
    EXPECT_EQ(f.RadioButtonAla2, QStringLiteral("Alarme 2 (10,00)"));
    // Level 2 at 10 with every value below 3: the top is the first scale entry above 13.2.
    EXPECT_DOUBLE_EQ(t.graficos.faixa.YMax, 20);
    EXPECT_EQ(t.graficos.rotulos.at(13).Texto, QStringLiteral("1,50"));

    // Another band: its cells as shown, the peak has no levels.
    f.ComboBoxTendencia = 1;
    f.ComboBoxTendenciaChange();
    EXPECT_EQ(t.graficos.unico(1)->y, (std::vector<float>{2.0f, 3.0f}));
    EXPECT_TRUE(t.graficos.daClasse(10).empty());
    EXPECT_FALSE(t.graficos.ligado(15));
    EXPECT_EQ(f.RadioButtonAla1, QStringLiteral("Alarme 1"));

    // No row checked: an empty chart with its titles, its dates around today.
    for (int r = 11; r <= 13; ++r)
        f.TabTendencia.SetMarcado(1, r, false);
    f.ComboBoxTendenciaChange();
    EXPECT_TRUE(t.graficos.itens.empty());
    EXPECT_FALSE(t.graficos.ligado(13));
    EXPECT_NEAR(t.graficos.faixa.XMin, agoraNumero() - 1, 0.01);
    EXPECT_NEAR(t.graficos.faixa.XMax, agoraNumero() + 1, 0.01);

    // The manual steps stay within the scale.
    f.ContaEscalaTendencia = 1;
    f.ButtonMaisTendeciaClick();
    EXPECT_EQ(f.ContaEscalaTendencia, 1);
    EXPECT_FALSE(f.BtnAutoTend.Down);
    f.ContaEscalaTendencia = 26;
    f.ButtonMenosTendenciaClick();
    EXPECT_EQ(f.ContaEscalaTendencia, 26);
}

// A cursor released between two measurements snaps to the nearer (the newer on a tie), before
// the oldest to the oldest, after the newest to the newest.
TEST(GraficoTendencia, CursorVaiAMedidaMaisProxima)
{
    TresMedidas t;
    TFrameSinal& f = *t.frame;
    f.CrossTend = 1;
    struct Caso {
        double x;
        int posicao;
    };
    for (const Caso& c : {Caso{dia(2023, 1, 3, 10), 2}, Caso{dia(2023, 1, 3, 22), 2}, Caso{dia(2022, 12, 20), 1},
                          Caso{dia(2023, 2, 1), 3}, Caso{dia(2023, 1, 9), 3}}) {
        f.RChartTendenciaMouseUp(c.x);
        EXPECT_EQ(f.ScrollBarTendencia.Position, c.posicao) << c.x;
        EXPECT_EQ(f.TabTendencia.Row, 11 + 3 - c.posicao);
        EXPECT_EQ(f.StatusPaneTendencia, QString::number(c.posicao) + QStringLiteral("/3"));
        EXPECT_EQ(f.NomeArquivoSinal, t.arquivoDe(f.Get_Data_Tend(f.TabTendencia.Row)));
    }
    // Cross-hairs 2 and 3 move the range bars; zoom modes only release the automatic scale.
    f.CrossTend = 2;
    f.RChartTendenciaMouseUp(t.d1);
    EXPECT_EQ(f.ScrollBarExtraIni.Position, 1);
    f.ModoMouseTendencia(TModoMouse::Janela);
    EXPECT_FALSE(f.BtnAutoEscTend);
    f.CrossTend = 1;
    f.RChartTendenciaMouseUp(t.d1);
    EXPECT_FALSE(f.BtnAutoTend.Down);
    EXPECT_EQ(f.ScrollBarTendencia.Position, 3);
    // While all channels are read nothing moves.
    f.ModoMouseTendencia(TModoMouse::Cursor);
    t.principal.lerTodosCanais = true;
    f.RChartTendenciaMouseUp(t.d1);
    EXPECT_EQ(f.ScrollBarTendencia.Position, 3);
}

// An unsaved measurement: moving the cursor asks once; No keeps the measurement (and the bar),
// Yes lets it go and later moves do not ask. The routes window steps aside meanwhile.
TEST(GraficoTendencia, SinalNaoSalvoPergunta)
{
    TresMedidas t;
    TFrameSinal& f = *t.frame;
    t.rotas.visivel = true;
    f.SalvouSinal = false;
    f.NomeArquivoSinal = QStringLiteral("nao salvo");
    f.ScrollBarTendencia.Position = 2;
    f.ScrollBarTendenciaChange();
    EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Question), QStringList{QStringLiteral("O Sinal não foi salvo. Descartar?")});
    EXPECT_EQ(f.NomeArquivoSinal, QStringLiteral("nao salvo"));
    EXPECT_EQ(f.ScrollBarTendencia.Position, 3);
    EXPECT_EQ(f.TabTendencia.Row, 11);
    EXPECT_EQ(t.rotas.minimizacoes, 1);
    EXPECT_FALSE(t.rotas.minimizada);

    t.msgs.answer(Resposta::Sim);
    f.ScrollBarTendencia.Position = 2;
    f.ScrollBarTendenciaChange();
    EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Question).size(), 2);
    EXPECT_TRUE(f.SalvouSinal);
    EXPECT_EQ(f.TabTendencia.Row, 12);
    EXPECT_EQ(f.NomeArquivoSinal, t.arquivoDe(t.d5));
    f.ScrollBarTendencia.Position = 1;
    f.ScrollBarTendenciaChange();
    EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Question).size(), 2);
    EXPECT_EQ(f.TabTendencia.Row, 13);

    // A table click on another row asks in the same way; the header row clears the charts.
    f.SalvouSinal = false;
    f.SelecionaCelulaTendencia(11, 0);
    EXPECT_EQ(f.TabTendencia.Row, 13);
    EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Question).size(), 3);
    const int limpezas = t.graficos.limpezas;
    f.SelecionaCelulaTendencia(5, 0);
    EXPECT_GT(t.graficos.limpezas, limpezas);
    // A click in a band column of another row switches the chart to that band.
    f.SalvouSinal = true;
    f.SelecionaCelulaTendencia(11, 5);
    EXPECT_EQ(f.ComboBoxTendencia, 1);
}

// Events of the machine record marked at the nearest measurement, each with a label of its own;
// a mark defined on the trend goes into the record.
TEST(GraficoTendencia, MarcasDoHistoricoDaMaquina)
{
    FormatSettingsScope formato(QLatin1Char(','));
    TresMedidas t;
    TFrameSinal& f = *t.frame;
    t.cadastro.eventos = {{dia(2023, 1, 4), QStringLiteral("Lubrificação")},
                          {dia(2023, 1, 20), QStringLiteral("Troca")},
                          {0, QStringLiteral("sem data")},
                          {dia(2022, 12, 20), QStringLiteral("Partida")}};
    f.ComboBoxTendenciaChange();
    const QStringList esperados{QStringLiteral("04/01/2023\r2,50 mm/s (RMS)\rLubrificação"),
                                QStringLiteral("20/01/2023\r1,50 mm/s (RMS)\rTroca"),
                                QStringLiteral("20/12/2022\r1,00 mm/s (RMS)\rPartida")};
    for (int k = 0; k < esperados.size(); ++k) {
        const TRotulo& r = t.graficos.rotulos.at(21 + k);
        EXPECT_EQ(r.Texto, esperados[k]);
        EXPECT_EQ(r.Estilo, TEstiloRotulo::Simples);
        EXPECT_DOUBLE_EQ(r.Y, 0.8 * f.Max.Tend);
    }
    EXPECT_EQ(t.graficos.daClasse(8).size(), 3u);

    // More than thirty events: every one has its label; fewer later switch the rest off.
    t.cadastro.eventos.clear();
    for (int i = 0; i < 35; ++i)
        t.cadastro.eventos.push_back({dia(2023, 1, 1) + i, QString::number(i)});
    f.Atualiza_Hist_Maquina();
    EXPECT_TRUE(t.graficos.ligado(55));
    t.cadastro.eventos.resize(1);
    f.Atualiza_Hist_Maquina();
    EXPECT_TRUE(t.graficos.ligado(21));
    EXPECT_FALSE(t.graficos.ligado(22));
    EXPECT_FALSE(t.graficos.ligado(55));

    // "Definir": at the measurement of the cursor, kept in the record; an empty text cancels.
    f.ScrollBarTendencia.Position = 2;
    t.msgs.answerInput(QString());
    f.DefineMarcaTendencia();
    EXPECT_EQ(t.cadastro.eventos.size(), 1u);
    t.msgs.answerInput(QStringLiteral("Balanceamento"));
    f.DefineMarcaTendencia();
    ASSERT_EQ(t.cadastro.eventos.size(), 2u);
    EXPECT_DOUBLE_EQ(t.cadastro.eventos[1].Data, t.d5);
    EXPECT_EQ(t.cadastro.eventos[1].Titulo, QStringLiteral("Balanceamento"));
    EXPECT_TRUE(t.graficos.ligado(22));
}

// "Copiar Dados": caption, band, then date and value of every row from row 1.
TEST(GraficoTendencia, CopiaDosDados)
{
    FormatSettingsScope formato(QLatin1Char(','));
    TresMedidas t;
    const QStringList linhas = t.frame->TextoDadosTendencia(QStringLiteral("Bomba - Mancal LA")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 2 + 14);
    EXPECT_EQ(linhas[0], QStringLiteral("Bomba - Mancal LA"));
    EXPECT_EQ(linhas[1], QStringLiteral("Tendencia (RMS)"));
    EXPECT_EQ(linhas[2 + 10], QStringLiteral("10/01/2023 10:00:00\t1,50"));
    EXPECT_EQ(linhas.last(), QStringLiteral("\t"));
}

// A removed row's file is copied first to its place below the backup folder; a failed copy
// removes nothing; without a backup folder the file goes to the desktop trash.
TEST(GraficoTendencia, RemoveLinhaComArquivo)
{
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    std::vector<double> datas;
    for (int i = 0; i < 5; ++i) {
        datas.push_back(dia(2023, 3, 1 + i, 8));
        t.escreveMedida(t.arquivoDe(datas.back()), FloatToStr(datas.back()), QString::number(1000 + 100 * i));
        t.mede(datas.back(), {1.0f + float(i)}, float(1000 + 100 * i));
    }
    const QString backup = t.caminho(QStringLiteral("backup"));
    const QString noBackup = backup + QStringLiteral("/Bomba/Mancal LA/V 1kHz 8k/");
    t.principal.prefs.DirectoryBackup = backup;
    // Row 14 holds the second measurement.
    const QString arquivo = t.arquivoDe(datas[1]);
    const QByteArray conteudo = leArquivo(arquivo);
    ASSERT_FALSE(conteudo.isEmpty());

    // The backup folder is a file: nothing can be copied, nothing is removed.
    escreveArquivo(backup, "x");
    EXPECT_FALSE(f.RemoveLinha(14, true));
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(f.TabTendencia.RowCount(), 17);
    EXPECT_TRUE(t.msgs.last().startsWith(QStringLiteral("Não foi possível fazer o backup de")));
    QFile::remove(backup);

    f.TabTendencia.Row = 14;
    f.BtnRemoveLinhaClick();
    EXPECT_EQ(f.TabTendencia.RowCount(), 16);
    EXPECT_EQ(f.TabTendencia.Row, 13);
    EXPECT_EQ(f.ScrollBarTendencia.Max, 4);
    EXPECT_TRUE(f.BtnSalvaTendencia.Enabled);
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_EQ(leArquivo(noBackup + QFileInfo(arquivo).fileName()), conteudo);
    esperaTabelasPareadas(f);
    for (int r = 11; r < 15; ++r)
        EXPECT_NE(f.Get_Data_Tend(r), datas[1]);
    // The row that became current is the one opened.
    EXPECT_EQ(f.NomeArquivoSinal, t.arquivoDe(f.Get_Data_Tend(13)));

    // A file outside the base folder is not backed up, and stays.
    const QString base = t.principal.diretorioBase;
    t.principal.diretorioBase = t.caminho(QStringLiteral("Outra/"));
    EXPECT_FALSE(f.RemoveLinha(11, true));
    EXPECT_TRUE(QFileInfo::exists(t.arquivoDe(datas[4])));
    t.principal.diretorioBase = base;

    // Without a backup folder: into the desktop trash.
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    const bool tinha = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(t.caminho(QStringLiteral("xdg"))));
    t.principal.prefs.DirectoryBackup.clear();
    const QByteArray ultimo = leArquivo(t.arquivoDe(datas[4]));
    EXPECT_TRUE(f.RemoveLinha(11, true));
    EXPECT_EQ(leArquivo(t.caminho(QStringLiteral("xdg/Trash/files/")) + QFileInfo(t.arquivoDe(datas[4])).fileName()),
              ultimo);
    EXPECT_FALSE(QFileInfo::exists(t.arquivoDe(datas[4])));
    if (tinha)
        qputenv("XDG_DATA_HOME", xdg);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(f.TabTendencia.RowCount(), 15);
    esperaTabelasPareadas(f);
}

// A row whose file is missing: asked before (the routes window minimised meanwhile), No keeps
// it. The only row removed leaves an empty table.
TEST(GraficoTendencia, RemoveLinhaSemArquivo)
{
    FormatSettingsScope formato(QLatin1Char(','));
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    t.mede(dia(2023, 3, 1, 8), {1.0f});
    t.rotas.visivel = true;
    EXPECT_FALSE(f.RemoveLinha(11, true));
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Arquivo não existe. Remover a linha? 01/03/2023 08:00:00 ?"));
    EXPECT_EQ(t.rotas.minimizacoes, 1);
    EXPECT_EQ(f.TabTendencia.RowCount(), 13);
    t.msgs.answer(Resposta::Sim);
    EXPECT_TRUE(f.RemoveLinha(11, true));
    EXPECT_EQ(f.TabTendencia.RowCount(), 12);
    EXPECT_EQ(f.TabBode.RowCount(), 3);
    EXPECT_EQ(f.ScrollBarTendencia.Max, 1);
    EXPECT_EQ(f.StatusPaneTendencia, QStringLiteral("0/0"));
    // Without confirmation nothing is asked; header rows are never removed.
    t.mede(dia(2023, 3, 2, 8), {1.0f});
    const int perguntas = int(t.msgs.texts(ScriptedMessages::Kind::Question).size());
    EXPECT_FALSE(f.RemoveLinha(10, false));
    EXPECT_TRUE(f.RemoveLinha(11, false));
    EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Question).size(), perguntas);
}

// The Bode view: one harmonic against speed, the label at the selected Bode cell, the cursor
// positions of the trend and the Bode rows in step.
TEST(GraficoTendencia, VistaDeBode)
{
    FormatSettingsScope formato(QLatin1Char(','));
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    const float rpm[] = {1200, 1350, 1800, 1500, 1650};
    const float h1[] = {0.5f, 0.7f, 2.0f, 1.23f, 1.5f};
    for (int i = 0; i < 5; ++i)
        t.mede(dia(2023, 3, 1 + i), {1.0f}, rpm[i], h1[i]);
    EXPECT_EQ(f.ScrollBarTendencia.Max, 5);
    EXPECT_EQ(f.ScrollBarTendencia.Position, 5);
    f.BtnBode = true;
    f.BtnBodeClick();
    EXPECT_EQ(f.Row_Bode, 2);
    EXPECT_EQ(f.Col_Bode, 3);
    const auto* curva = t.graficos.unico(1);
    ASSERT_NE(curva, nullptr);
    EXPECT_EQ(curva->x, (std::vector<double>{1200, 1350, 1800, 1500, 1650}));
    EXPECT_EQ(curva->y[2], 2.0f);
    EXPECT_FALSE(t.graficos.datas);
    EXPECT_EQ(t.graficos.tituloX, QStringLiteral("RPM"));
    EXPECT_DOUBLE_EQ(t.graficos.faixa.XMin, 1140);
    EXPECT_DOUBLE_EQ(t.graficos.faixa.XMax, 1890);
    EXPECT_EQ(t.graficos.rotulos.at(13).Texto, QStringLiteral("1,50 mm/s\r1650,00 RPM"));

    // Bode row 4 (the third newest) is position 3, and its label.
    f.TabBodeCellChanging(2, 3, 4, 3);
    EXPECT_EQ(f.ScrollBarTendencia.Position, 3);
    EXPECT_EQ(f.Row_Bode, 4);
    EXPECT_EQ(t.graficos.rotulos.at(13).Texto, QStringLiteral("2,00 mm/s\r1800,00 RPM"));
    f.TabBodeCellChanging(4, 3, 5, 3);
    EXPECT_EQ(t.graficos.rotulos.at(13).Texto, QStringLiteral("0,70 mm/s\r1350,00 RPM"));
    EXPECT_DOUBLE_EQ(t.graficos.cursores.at(1).X, 1350);
    // Another column redraws the curve of that harmonic (all 0 here).
    f.TabBodeCellChanging(5, 3, 5, 4);
    EXPECT_EQ(f.Col_Bode, 4);
    EXPECT_EQ(t.graficos.unico(1)->y, std::vector<float>(5, 0.0f));
    // The mouse on the Bode chart snaps to the nearest speed.
    f.CrossTend = 1;
    f.RChartTendenciaMouseUp(1490);
    EXPECT_EQ(f.Row_Bode, 3);
    EXPECT_EQ(f.ScrollBarTendencia.Position, 4);

    // Back to the trend: the band against date.
    f.BtnBode = false;
    f.BtnBodeClick();
    EXPECT_TRUE(t.graficos.datas);
    EXPECT_EQ(t.graficos.unico(1)->x.size(), 5u);
}

// A double click on the data row of the measurement shown gives it the channel window's speed,
// the Bode view drawn again over it, and moves to the next column; on a header row or the empty
// last row nothing happens. The row of a measurement not shown keeps its speed.
TEST(GraficoTendencia, DuploCliqueDaRotacao)
{
    FormatSettingsScope formato(QLatin1Char(','));
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    for (int i = 0; i < 3; ++i)
        t.mede(dia(2023, 3, 1 + i), {1.0f}, 1500 + 100 * float(i));
    // The measurement of row 12 is shown.
    const double shown = dia(2023, 3, 2);
    t.escreveMedida(t.arquivoDe(shown), FloatToStr(shown), QStringLiteral("1600"));
    f.Dados.DataHora = shown;
    f.NomeArquivoSinal = t.arquivoDe(shown);
    f.BtnBode = true;
    f.BtnBodeClick();
    t.canal.rpm = 1780;
    TGrade& g = f.TabTendencia;
    g.Col = 2;
    const float antes = f.Dados.RPM;
    for (int linha : {10, 14}) {
        g.Row = linha;
        EXPECT_FALSE(f.TabTendenciaDblClick()) << linha;
    }
    EXPECT_EQ(g.Col, 2);
    EXPECT_FLOAT_EQ(f.Dados.RPM, antes);

    g.Row = 12;
    ASSERT_TRUE(f.TabTendenciaDblClick());
    EXPECT_EQ(g.Col, 3);
    EXPECT_FLOAT_EQ(f.Dados.RPM, 1780);
    EXPECT_EQ(g.Cells(2, 12), QStringLiteral("1780,00"));
    EXPECT_EQ(f.TabBode.Cells(2, 3), QStringLiteral("1780,00"));
    EXPECT_EQ(g.Cells(2, 11), QStringLiteral("1700,00"));
    ASSERT_NE(t.graficos.unico(1), nullptr);
    EXPECT_EQ(t.graficos.unico(1)->x, (std::vector<double>{1500, 1780, 1700}));
    EXPECT_FLOAT_EQ(f.Max.Bode_Max, 1780);
    EXPECT_DOUBLE_EQ(IniFile(f.NomeArquivoSinal).ReadFloat(QStringLiteral("Geral"), QStringLiteral("RPM")), 1780);
    // At the last column the column stays.
    g.Col = g.ColCount() - 1;
    ASSERT_TRUE(f.TabTendenciaDblClick());
    EXPECT_EQ(g.Col, g.ColCount() - 1);
    // Row 11 is not the measurement shown.
    t.canal.rpm = 1900;
    g.Row = 11;
    ASSERT_TRUE(f.TabTendenciaDblClick());
    EXPECT_FLOAT_EQ(f.Dados.RPM, 1900);
    EXPECT_EQ(g.Cells(2, 11), QStringLiteral("1700,00"));
    EXPECT_EQ(JsonDoc::asString(t.documento().root()["Data"][2][2]), QStringLiteral("1700,00"));
}

// The table: its temperature column is edited by the user and makes the table out of date, its
// check boxes redraw the trend; the numbers of the cells follow their texts.
TEST(GraficoTendencia, TabelaEditavelENumerosDasCelulas)
{
    FormatSettingsScope formato(QLatin1Char(','));
    TresMedidas t;
    TFrameSinal& f = *t.frame;
    TGrade& g = f.TabTendencia;
    EXPECT_TRUE(g.flags(g.index(12, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g.flags(g.index(12, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g.flags(g.index(14, 3)) & Qt::ItemIsEditable);  // the empty last row
    EXPECT_FALSE(g.flags(g.index(10, 3)) & Qt::ItemIsEditable);
    ASSERT_TRUE(g.setData(g.index(12, 3), QStringLiteral("41,5"), Qt::EditRole));
    EXPECT_TRUE(f.TabelaDesatualizada);
    EXPECT_TRUE(f.BtnSalvaTendencia.Enabled);
    EXPECT_DOUBLE_EQ(g.Numero(3, 12), 41.5);
    g.SetCells(3, 12, QStringLiteral("7.25"));
    EXPECT_DOUBLE_EQ(g.Numero(3, 12), 7.25);
    g.SetCells(3, 12, QStringLiteral("quente"));
    EXPECT_EQ(g.Numero(3, 12), 0);

    f.ComboBoxTendenciaChange();
    ASSERT_EQ(t.graficos.unico(1)->x.size(), 3u);
    ASSERT_TRUE(g.setData(g.index(12, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(t.graficos.unico(1)->x.size(), 2u);
}
