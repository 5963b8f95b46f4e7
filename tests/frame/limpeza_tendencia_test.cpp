// Measurement backups and the trend clean-up on real files: the pile of spectra around the first
// alarm, old spectra moved into "BKP", old rows removed after a backup of the trend document,
// and the size of the backup folder.
#include "TendenciaTeste.h"

#include "frame/LimpezaTendencia.h"

#include "support/ArquivosPequenos.h"

#include <gtest/gtest.h>


using namespace koru;
using namespace koru::teste;

namespace {

// Measurements with their files, oldest first; band 0 active with levels 1 and 2.
struct Limpeza : FrameTendencia {
    std::vector<double> datas;
    Limpeza() { nivelBanda0(); }
    void medidas(const std::vector<double>& ds, const std::vector<float>& valores)
    {
        for (size_t i = 0; i < ds.size(); ++i) {
            datas.push_back(ds[i]);
            escreveMedida(arquivoDe(ds[i]), FloatToStr(ds[i]));
            mede(ds[i], {valores[i]});
        }
    }
    // Which measurements (by their index, oldest first) are in the backup folder.
    std::vector<int> movidas() const
    {
        std::vector<int> v;
        for (size_t i = 0; i < datas.size(); ++i) {
            const QString nome = NomeArquivoDaData(datas[i]) + QStringLiteral(".KORU8");
            if (QFileInfo::exists(frame->PastaBackup() + nome)) {
                EXPECT_FALSE(QFileInfo::exists(frame->DiretorioDeDados + nome));
                v.push_back(int(i));
            }
        }
        return v;
    }
};

} // namespace

// n = 2 and seven measurements with the sixth in alarm: the second and third move. n = 11 with
// ten measurements: none.
TEST(LimpezaTendencia, PilhaDeEspectros)
{
    Limpeza t;
    std::vector<double> ds;
    for (int i = 0; i < 7; ++i)
        ds.push_back(dia(2023, 1, 1 + i));
    t.medidas(ds, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 3.0f, 0.5f});
    t.frame->SpinnerPilhaEspectro = 2;
    t.frame->CheckBoxPilha = true;
    t.frame->CheckBoxPilhaClick();
    EXPECT_EQ(t.movidas(), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.frame->LinhasDadosTendencia(), 7);

    Limpeza dez;
    ds.clear();
    for (int i = 0; i < 10; ++i)
        ds.push_back(dia(2023, 1, 1 + i));
    dez.medidas(ds, std::vector<float>(10, 0.5f));
    dez.frame->SpinnerPilhaEspectro = 11;
    dez.frame->CheckBoxPilha = true;
    dez.frame->CheckBoxPilhaClick();
    EXPECT_TRUE(dez.movidas().empty());
    // Unchecked, it does nothing.
    dez.frame->SpinnerPilhaEspectro = 1;
    dez.frame->CheckBoxPilha = false;
    dez.frame->CheckBoxPilhaClick();
    EXPECT_TRUE(dez.movidas().empty());
}

// Old spectra, 3 "Dias" (after each save): the files of the measurements 10, 5 and 4 days before
// the newest move; "Meses" counts calendar months. The rows stay.
TEST(LimpezaTendencia, EspectrosAntigos)
{
    Limpeza t;
    const double recente = dia(2023, 5, 31, 10);
    t.medidas({recente - 10, recente - 5, recente - 4, recente - 1, recente}, std::vector<float>(5, 0.5f));
    TFrameSinal& f = *t.frame;
    f.ChkBxEliminaEspectros = true;
    f.SpinnerEliminaEspectro = 3;
    f.ComboBoxEliminaEspectro = 1;
    f.AposSalvar();
    EXPECT_EQ(t.movidas(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f.LinhasDadosTendencia(), 5);

    Limpeza meses;
    meses.medidas({dia(2023, 2, 27, 10), dia(2023, 3, 1, 10), recente}, std::vector<float>(3, 0.5f));
    meses.frame->ChkBxEliminaEspectros = true;
    meses.frame->SpinnerEliminaEspectro = 3;
    meses.frame->ComboBoxEliminaEspectro = 0;
    meses.frame->ChkBxEliminaEspectrosClick();
    EXPECT_EQ(meses.movidas(), (std::vector<int>{0}));
    // A file already in the backup folder is never replaced: the measurement's stays.
    escreveArquivo(meses.frame->PastaBackup() + NomeArquivoDaData(meses.datas[1]) + QStringLiteral(".KORU8"), "antes");
    meses.frame->SpinnerEliminaEspectro = 1;
    meses.frame->ChkBxEliminaEspectrosClick();
    EXPECT_TRUE(QFileInfo::exists(meses.arquivoDe(meses.datas[1])));
    EXPECT_EQ(leArquivo(meses.frame->PastaBackup() + NomeArquivoDaData(meses.datas[1]) + QStringLiteral(".KORU8")),
              QByteArray("antes"));
}

// Old rows, 3 "Meses" from 31 May 2023 10:00: the limit is 28 February 10:00; the trend document
// is copied into the backup folder first, older rows go with their Bode rows and their files.
// A backup that fails removes nothing.
TEST(LimpezaTendencia, LinhasAntigas)
{
    EXPECT_DOUBLE_EQ(DataLimiteLimpeza(dia(2023, 5, 31, 10), 3, 0), dia(2023, 2, 28, 10));
    EXPECT_DOUBLE_EQ(DataLimiteLimpeza(dia(2023, 5, 31, 10), 3, 1), dia(2023, 5, 28, 10));
    Limpeza t;
    TFrameSinal& f = *t.frame;
    t.medidas({dia(2023, 2, 28, 9, 59), dia(2023, 2, 28, 10), dia(2023, 5, 31, 10)}, {0.5f, 0.6f, 0.7f});
    ASSERT_TRUE(f.BtnSalvaTendenciaClick());
    const QByteArray antes = leArquivo(f.NomeHistorico);
    f.ChkBxEliminaLinhas = true;
    f.SpinnerEliminaLinhas = 3;
    f.ComboBoxEliminaLinhas = 0;

    {
        const ArquivosPequenos pequenos;
        ASSERT_TRUE(pequenos.ativo());
        EXPECT_FALSE(f.ChkBxEliminaLinhasClick());
    }
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Não foi possivel fazer o Backup do histórico"));
    EXPECT_EQ(f.LinhasDadosTendencia(), 3);
    EXPECT_TRUE(t.movidas().empty());
    EXPECT_EQ(leArquivo(f.NomeHistorico), antes);

    const double agora = agoraNumero();
    ASSERT_TRUE(f.ChkBxEliminaLinhasClick());
    EXPECT_EQ(f.LinhasDadosTendencia(), 2);
    EXPECT_EQ(t.movidas(), (std::vector<int>{0}));
    esperaTabelasPareadas(f);
    const QStringList copias = QDir(f.PastaBackup()).entryList({QStringLiteral("* V 1kHz 8k.HST9")}, QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(leArquivo(f.PastaBackup() + copias[0]), antes);
    EXPECT_GE(copias[0].left(13), NomeArquivoDaData(agora - 1.0 / 86400));
    const JsonDoc doc = t.documento();
    EXPECT_EQ(doc.root()["Data"].size(), 2u);
    EXPECT_EQ(doc.root()["Bode"].size(), 2u);
}

TEST(LimpezaTendencia, TamanhoDoBackup)
{
    EXPECT_EQ(TextoTamanhoBackup(1500000), QStringLiteral("1Mb"));
    EXPECT_EQ(TextoTamanhoBackup(999999), QStringLiteral("999kb"));
    EXPECT_EQ(TextoTamanhoBackup(0), QStringLiteral("0kb"));
    Limpeza t;
    escreveArquivo(t.frame->PastaBackup() + QStringLiteral("a.KORU8"), QByteArray(1500000, 'x'));
    t.frame->TamanhoBackup();
    EXPECT_EQ(t.frame->StatusPaneBKP, QStringLiteral("Arquivo de Backup = 1Mb"));
}
