// The trend rebuilt from the measurement files of a set-up folder and recomputed with the
// current bands, on real files: dates repaired from the file system, the exports, the
// automatic-band history and the principal frequencies written back.
#include "TendenciaTeste.h"

#include "frame/RefazTendencia.h"

#include "support/ArquivosPequenos.h"

#include <gtest/gtest.h>


using namespace koru;
using namespace koru::teste;

namespace {

QString texto(const Json& v) { return JsonDoc::asString(v); }

} // namespace

// Files made in reverse order are taken by name: the newest in row 11, the document oldest
// first; each row [date, true, RPM, temperature, RMS, peak, and 13 empty texts]. A file whose
// values cannot be read counts them as 0; one without a date is left out.
TEST(RefazTendencia, TabelaDosArquivos)
{
    FormatSettingsScope formato(QLatin1Char(','));
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    t.principal.nomeConfig = t.caminho(QStringLiteral("Dados/Bomba/Bomba.CFG9"));
    const double fev = dia(2023, 2, 12, 9, 30), jan = dia(2023, 1, 5, 10, 15), mar = dia(2023, 3, 1, 12);
    t.escreveMedida(t.arquivoDe(fev), FloatToStr(fev), QStringLiteral("1800"), QStringLiteral("3.5"),
                    QStringLiteral("1.75"), QStringLiteral("42"));
    t.escreveMedida(t.arquivoDe(jan), QStringLiteral("05/01/2023 10:15:00"));
    t.escreveMedida(t.arquivoDe(mar), FloatToStr(mar), QStringLiteral("rápido"));
    t.escreveMedida(f.DiretorioDeDados + QStringLiteral("sem_data.KORU8"), QStringLiteral("ontem"));
    f.Alarme.Nome[3] = QStringLiteral("Engrenamento");
    ASSERT_TRUE(f.RefazHistorico());

    const JsonDoc doc = t.documento();
    EXPECT_EQ(doc.string(QStringLiteral("NomeConfig")), QStringLiteral("Bomba\\Bomba.CFG9"));
    EXPECT_EQ(doc.string(QStringLiteral("Bandas.Nome[3]")), QStringLiteral("Engrenamento"));
    const Json& dados = doc.root()["Data"];
    ASSERT_EQ(dados.size(), 3u);
    const Json& janeiro = dados[0];
    ASSERT_EQ(janeiro.size(), 19u);
    EXPECT_EQ(texto(janeiro[0]), FloatToStr(jan));
    EXPECT_EQ(janeiro[1], Json(true));
    const QStringList esperados{QStringLiteral("1500,00"), QStringLiteral("40,00"), QStringLiteral("1,25"),
                                QStringLiteral("2,50")};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(texto(janeiro[size_t(2 + i)]), esperados[i]);
    for (size_t i = 6; i < 19; ++i)
        EXPECT_EQ(texto(janeiro[i]), QString());
    EXPECT_EQ(texto(dados[1][5]), QStringLiteral("3,50"));
    EXPECT_EQ(texto(dados[2][2]), QStringLiteral("0,00"));  // "rápido" counts as 0
    EXPECT_EQ(doc.root()["Bode"].size(), 3u);

    // The tables, newest first.
    EXPECT_EQ(f.TabTendencia.RowCount(), 15);
    EXPECT_NEAR(f.Get_Data_Tend(11), mar, 1e-9);
    EXPECT_NEAR(f.Get_Data_Tend(12), fev, 1e-9);
    EXPECT_NEAR(f.Get_Data_Tend(13), jan, 1e-9);
    EXPECT_EQ(f.TabTendencia.Cells(2, 12), QStringLiteral("1800,00"));
    EXPECT_EQ(f.TabTendencia.Cells(4, 12), QStringLiteral("1,75"));
    EXPECT_TRUE(f.TabTendencia.Marcado(1, 13));
    EXPECT_EQ(f.ScrollBarTendencia.Max, 3);
    esperaTabelasPareadas(f);
    EXPECT_EQ(f.ContaArquivo, 4);
    EXPECT_EQ(t.principal.statusWDT, QStringLiteral("4"));
}

// A file whose "Data" is no usable date takes its creation time: renamed after it first (never
// over another file), then its "Data" rewritten. A file that cannot be renamed is left as it
// was and out of the rebuild.
TEST(RefazTendencia, DataPeloSistemaDeArquivos)
{
    FormatSettingsScope formato(QLatin1Char(','));
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    const double maio = dia(2023, 5, 12, 14, 30);
    const QString antigo = f.DiretorioDeDados + QStringLiteral("000000_000000.KORU8");
    t.escreveMedida(antigo, QStringLiteral("0"));
    f.DataCriacaoArquivo = [&](const QString& nome) { return nome == antigo ? maio : dia(2023, 6, 1); };
    ASSERT_TRUE(f.RefazHistorico());
    const QString novo = f.DiretorioDeDados + QStringLiteral("230512_143000.KORU8");
    EXPECT_FALSE(QFileInfo::exists(antigo));
    ASSERT_TRUE(QFileInfo::exists(novo));
    EXPECT_EQ(IniFile(novo).ReadString(QStringLiteral("Geral"), QStringLiteral("Data")), QStringLiteral("45058,6041666667"));
    EXPECT_EQ(texto(t.documento().root()["Data"][0][0]), QStringLiteral("45058,6041666667"));
    EXPECT_EQ(f.TabTendencia.Cells(0, 11), QStringLiteral("12/05/2023 14:30:00"));

    // The name is taken: the file stays as it was, out of the table.
    const QString outro = f.DiretorioDeDados + QStringLiteral("000001_000000.KORU8");
    t.escreveMedida(outro, QStringLiteral("0"));
    const QByteArray antes = leArquivo(outro);
    f.DataCriacaoArquivo = [&](const QString&) { return maio; };
    ASSERT_TRUE(f.RefazHistorico());
    EXPECT_EQ(leArquivo(outro), antes);
    EXPECT_EQ(f.LinhasDadosTendencia(), 1);

    // The repair of a table row by its file's last modification.
    const double semData = 1;  // 31 December 1899
    const QString velho = t.arquivoDe(semData);
    t.escreveMedida(velho, QStringLiteral("1"));
    {
        QFile arq(velho);
        ASSERT_TRUE(arq.open(QIODevice::ReadWrite));
        ASSERT_TRUE(arq.setFileTime(QDateTime(QDate(2023, 7, 2), QTime(8, 0, 0)), QFileDevice::FileModificationTime));
    }
    EXPECT_NEAR(f.RenomeiaPorData(semData), dia(2023, 7, 2, 8), 1e-9);
    const QString reparado = f.DiretorioDeDados + QStringLiteral("230702_080000.KORU8");
    EXPECT_FALSE(QFileInfo::exists(velho));
    EXPECT_EQ(IniFile(reparado).ReadString(QStringLiteral("Geral"), QStringLiteral("Data")), FloatToStr(dia(2023, 7, 2, 8)));
    EXPECT_DOUBLE_EQ(f.RenomeiaPorData(12345), 12345);
}

// A folder without measurements: a document with the configuration, the bands and empty rows.
// "Refaz" changes nothing when the trend document cannot be backed up.
TEST(RefazTendencia, PastaVaziaEBackupQueFalha)
{
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    ASSERT_TRUE(QDir().mkpath(f.DiretorioDeDados));
    ASSERT_TRUE(f.BtnRefazClick());
    const JsonDoc vazio = t.documento();
    EXPECT_TRUE(vazio.root()["Data"].empty());
    EXPECT_TRUE(vazio.root()["Bode"].empty());
    EXPECT_TRUE(vazio.contains(QStringLiteral("NomeConfig")));
    EXPECT_TRUE(vazio.contains(QStringLiteral("Bandas.Nivel2")));
    EXPECT_EQ(f.ScrollBarTendencia.Max, 1);
    EXPECT_TRUE(f.BtnRefaz.Enabled);

    t.mede(dia(2023, 1, 5), {1.0f});
    const QByteArray antes = leArquivo(f.NomeHistorico);
    {
        const ArquivosPequenos pequenos;
        ASSERT_TRUE(pequenos.ativo());
        EXPECT_FALSE(f.BtnRefazClick());
    }
    EXPECT_EQ(leArquivo(f.NomeHistorico), antes);
    EXPECT_EQ(f.LinhasDadosTendencia(), 1);
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Não foi possivel fazer o Backup do histórico"));

    // An unsaved measurement is not replaced without the user's say.
    f.SalvouSinal = false;
    EXPECT_FALSE(f.BtnRefazClick());
    EXPECT_EQ(leArquivo(f.NomeHistorico), antes);
}

// Three measurements of "1kHz"/"2k" recomputed with exports: waveform and spectrum files of one
// axis column and three measurement columns, lines ended by CR alone; the automatic-band
// history without automatic bands; the principal frequencies in every file; a band that is
// off shows no value while the document keeps it.
TEST(RefazTendencia, AtualizaComExportacoes)
{
    FormatSettingsScope formato(QLatin1Char(','));
    FrameTendencia t;
    TFrameSinal& f = *t.frame;
    t.configura(39, 4, 0, 1);
    t.adquire({linhaColetor(cosseno(1024, 400, 51.2))});
    t.principal.nomeConfig = t.caminho(QStringLiteral("Dados/Bomba/Bomba.CFG9"));
    std::vector<double> datas;
    for (int i = 0; i < 3; ++i) {
        datas.push_back(dia(2023, 4, 1 + i, 9));
        f.Dados.DataHora = datas.back();
        f.MontaNome();
        ASSERT_TRUE(f.ButtonSalvarSinalClick());
    }
    ASSERT_EQ(f.LinhasDadosTendencia(), 3);
    const QString csv = t.caminho(QStringLiteral("csv"));
    t.arquivos.baseCSV = csv;
    f.Gera_CSV_T = f.Gera_CSV_F = true;
    ASSERT_TRUE(f.BtnRefazTendenciaClick());

    const QString prefixo = csv + QStringLiteral("/Bomba/Mancal LA/V 1kHz 2k");
    struct Caso {
        const char* sufixo;
        int linhas;
        const char* terceira;
    };
    for (const Caso& c : {Caso{"_T.csv", 718, "0,40;"}, Caso{"_F.csv", 2049, "0,49;"}}) {
        SCOPED_TRACE(c.sufixo);
        const QByteArray bytes = leArquivo(prefixo + QString::fromLatin1(c.sufixo));
        EXPECT_FALSE(bytes.contains('\n'));
        ASSERT_TRUE(bytes.endsWith('\r'));
        const QList<QByteArray> linhas = bytes.left(bytes.size() - 1).split('\r');
        ASSERT_EQ(linhas.size(), c.linhas);
        for (const QByteArray& l : linhas)
            ASSERT_EQ(l.count(';'), 3) << l.constData();
        EXPECT_TRUE(linhas[2].startsWith(c.terceira)) << linhas[2].constData();
        // Columns newest first, headed by the measurement's date.
        EXPECT_TRUE(linhas[0].endsWith(DateTimeToStr(datas[0]).toLatin1())) << linhas[0].constData();
    }

    JsonDoc aba;
    ASSERT_TRUE(aba.load(f.NomeHistoricoCPB));
    EXPECT_EQ(aba.root()["Ala1"], Json::array({Json::array()}));
    EXPECT_EQ(aba.root()["Ala2"], Json::array({Json::array()}));
    ASSERT_EQ(aba.root()["Data"].size(), 3u);
    EXPECT_EQ(texto(aba.root()["Data"][0][0]), FloatToStr(datas[2]));
    for (double d : datas)
        EXPECT_EQ(IniFile(t.arquivoDe(d)).ReadString(QStringLiteral("Freq_Pri"), QStringLiteral("UF")), QStringLiteral("Hz"));

    // Band 2 is off: no value in the table, the document keeps it.
    EXPECT_TRUE(f.TabTendencia.Cells(6, 11).isEmpty());
    EXPECT_FALSE(f.TabTendencia.Cells(4, 11).isEmpty());
    const JsonDoc doc = t.documento();
    EXPECT_EQ(texto(doc.root()["Data"][2][6]), FormataValor(f.Dados.Bandas[2]));
    EXPECT_FALSE(texto(doc.root()["Data"][2][6]).isEmpty());
    // The newest measurement shown again (already in the trend: no new reading to save), and
    // the configuration's status rewritten.
    EXPECT_EQ(f.NomeArquivoSinal, t.arquivoDe(datas[2]));
    EXPECT_FALSE(f.Sinal_Lido);
    EXPECT_EQ(t.principal.geraJSON, QStringList{t.principal.nomeConfig});
    EXPECT_TRUE(f.BtnRefazTendencia.Enabled);

    // A set-up folder outside the base folder: the exports are refused, nothing is written.
    QDir(csv).removeRecursively();
    t.principal.diretorioBase = t.caminho(QStringLiteral("Outra/"));
    ASSERT_TRUE(f.BtnRefazTendenciaClick());
    EXPECT_FALSE(QFileInfo::exists(csv));
    EXPECT_TRUE(t.msgs.last().startsWith(QStringLiteral("Os arquivos CSV não foram gerados")));
    EXPECT_TRUE(f.Gera_CSV_T);
}

TEST(RefazTendencia, TextoCSV)
{
    EXPECT_EQ(TextoCSV({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}),
              QByteArray("a;b\r1;2\r"));
    EXPECT_EQ(TextoCSV({}), QByteArray());
}

// "Atualiza Tendencia" is as good as its final rewrite: a document that could not be written,
// or that was deleted meanwhile, leaves the table marked as out of date with its save button on.
TEST(RefazTendencia, AtualizaDizSeGravou)
{
    for (const bool apagado : {false, true}) {
        SCOPED_TRACE(apagado);
        FrameTendencia t;
        TFrameSinal& f = *t.frame;
        ASSERT_TRUE(t.mede(dia(2023, 1, 5), {1.0f}));
        const QByteArray antes = leArquivo(f.NomeHistorico);
        bool atualizou = true;
        if (apagado) {
            ASSERT_TRUE(QFile::remove(f.NomeHistorico));
            atualizou = f.BtnRefazTendenciaClick();
            EXPECT_FALSE(QFileInfo::exists(f.NomeHistorico));
            EXPECT_TRUE(t.msgs.texts().join('\n').contains(QStringLiteral("O histórico não existe mais")));
        } else {
            const ArquivosPequenos pequenos;
            ASSERT_TRUE(pequenos.ativo());
            atualizou = f.BtnRefazTendenciaClick();
        }
        EXPECT_FALSE(atualizou);
        EXPECT_TRUE(f.TabelaDesatualizada);
        EXPECT_TRUE(f.BtnSalvaTendencia.Enabled);
        if (!apagado) {
            EXPECT_EQ(leArquivo(f.NomeHistorico), antes);
        }
    }
}
