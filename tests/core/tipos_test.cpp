// Shared records, set-up tables and the motor catalogue.
#include "core/Tipos.h"
#include "core/NomeSetup.h"
#include "platform/Translate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

using namespace koru;

namespace {

TAlarme alarmeExemplo()
{
    TAlarme a;
    for (int i = 0; i < NumeroBandas; ++i) {
        a.Ativo[i] = i % 2 == 0;
        a.Rele[i] = i % 3 == 0;
        a.Nome[i] = QStringLiteral("Banda %1 ção €").arg(i);
        a.FreqInf[i] = 10 * i - 3;
        a.FreqSup[i] = 100000 + i;
        a.ExclInf[i] = i;
        a.ExclSup[i] = -i;
        a.ExclAtivo[i] = i == 2;
        a.Nivel1[i] = 0.25f * i;
        a.Nivel2[i] = -1.5e-3f * i;
    }
    return a;
}

} // namespace

TEST(TAlarme, ImageLayoutAndRoundTripThroughAFile)
{
    const TAlarme a = alarmeExemplo();
    const QByteArray img = a.serialize();
    ASSERT_EQ(img.size(), 795);
    // field offsets of the packed record
    EXPECT_EQ(img[0], 1);                    // Ativo[0]
    EXPECT_EQ(img[15], 1);                   // Rele[0]
    EXPECT_EQ(uint8_t(img[30]), a.Nome[0].length());
    EXPECT_EQ(img.mid(31, 7), QByteArray("Banda 0"));
    EXPECT_EQ(uint8_t(img[31 + 8]), 0xE7);   // 'ç' in Windows-1252
    EXPECT_EQ(uint8_t(img[31 + 12]), 0x80);  // '€'
    EXPECT_EQ(qFromLittleEndian<qint32>(img.constData() + 420), -3);          // FreqInf[0]
    EXPECT_EQ(qFromLittleEndian<qint32>(img.constData() + 480 + 4), 100001);  // FreqSup[1]
    EXPECT_EQ(img[660 + 2], 1);                                               // ExclAtivo[2]
    const quint32 bits = qFromLittleEndian<quint32>(img.constData() + 675 + 4 * 4);
    float n1;
    std::memcpy(&n1, &bits, 4);
    EXPECT_EQ(n1, 1.0f); // Nivel1[4]

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bandas.bds"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(img);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lido = f.readAll();
    TAlarme b;
    ASSERT_TRUE(TAlarme::deserialize(lido, b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.serialize(), img);
    EXPECT_EQ(b.Nome[3].toString(), QStringLiteral("Banda 3 ção €"));
}

TEST(TAlarme, LongNamesAndForeignImages)
{
    TAlarme a;
    a.Nome[5] = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ(a.Nome[5].toString(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));

    // An image from elsewhere: a length byte above 25, non-zero Boolean bytes other than 1,
    // and bytes behind the length that are kept as they stand.
    QByteArray img = a.serialize();
    img[30 + 26 * 2] = char(200);
    for (int i = 0; i < 25; ++i)
        img[30 + 26 * 2 + 1 + i] = char('a' + i);
    img[3] = 7;
    img[30 + 26 * 7] = 2;
    img[30 + 26 * 7 + 1] = 'o';
    img[30 + 26 * 7 + 2] = 'k';
    img[30 + 26 * 7 + 3] = 'x';
    TAlarme b;
    ASSERT_TRUE(TAlarme::deserialize(img, b));
    EXPECT_EQ(b.Nome[2].length(), 25);
    EXPECT_EQ(b.Nome[2].toString(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    EXPECT_TRUE(b.Ativo[3]);
    EXPECT_EQ(b.Nome[7].toString(), QStringLiteral("ok"));
    const QByteArray again = b.serialize();
    EXPECT_EQ(uint8_t(again[30 + 26 * 2]), 25);
    EXPECT_EQ(again.mid(30 + 26 * 7, 26), img.mid(30 + 26 * 7, 26));

    TAlarme c = alarmeExemplo();
    const TAlarme antes = c;
    EXPECT_FALSE(TAlarme::deserialize(img.left(794), c));
    EXPECT_FALSE(TAlarme::deserialize(img + 'x', c));
    EXPECT_EQ(c, antes);
}

TEST(Tipos, SetUpTables)
{
    EXPECT_EQ(NumeroPontos(0), 1024);
    EXPECT_EQ(NumeroPontos(5), 32768);
    EXPECT_EQ(2 * NumeroPontos(5), 65536); // final spectrum lines of "64k"
    EXPECT_EQ(TabelaTaqu[8], 0.02f);
    EXPECT_EQ(TabelaTaqu[0], 8.0f);
    EXPECT_FLOAT_EQ(StepHzMedia(TabelaTaqu[8], NumeroPontos(5)), 20000.0f / 32768.0f);
    EXPECT_FLOAT_EQ(StepHzMedia(TabelaTaqu[4], NumeroPontos(3)), 1000.0f / 8192.0f);
    EXPECT_EQ(TabelaGanho, (std::array<uint8_t, 6>{1, 2, 4, 8, 16, 32}));
    ASSERT_EQ(TabelaEscala.size(), 26u);
    EXPECT_EQ(Escala(1), 0.005f);
    EXPECT_EQ(Escala(13), 50.0f);
    EXPECT_EQ(Escala(26), 1000000.0f);
    EXPECT_EQ(Escala(0), 0.005f);
    EXPECT_EQ(Escala(40), 1000000.0f);
    for (int i = 3; i < 26; ++i)
        EXPECT_FLOAT_EQ(TabelaEscala[i], 10.0f * TabelaEscala[i - 3]) << i;
    EXPECT_EQ(QString::fromUtf8(CaptionsFreq[8]), QStringLiteral("20kHz"));
    EXPECT_EQ(QString::fromUtf8(CaptionsPontos[5]), QStringLiteral("64k"));
    EXPECT_EQ(FatorG, 9.82f);
}

// The inspection states follow the language chosen at start-up, each in its place; before
// that they are the Portuguese texts.
TEST(Tipos, TextTables)
{
    const std::array<QString, 5> portugues = EstadosInspecao;
    EXPECT_EQ(portugues[0], QStringLiteral("NÃO VERIFICADO"));
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    setLanguage(QStringLiteral("en"));
    IniciaEstadosInspecao();
    EXPECT_EQ(EstadosInspecao[0], QStringLiteral("NOT CHECKED"));
    EXPECT_EQ(EstadosInspecao[2], QStringLiteral("ACCEPTABLE"));
    for (size_t i = 0; i < EstadosInspecao.size(); ++i)
        EXPECT_EQ(EstadosInspecao[i], tr_(portugues[i])) << i;
    setLanguage(QStringLiteral("pt"));
    IniciaEstadosInspecao();
    EXPECT_EQ(EstadosInspecao, portugues);
}

TEST(Tipos, MotorCatalogue)
{
    const auto& cat = CatalogoMotores();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cat[i].Fabricante, FabricantesMotor[i]);
    const auto& weg = cat[0];
    ASSERT_EQ(weg.numeroCarcacas(), 16);
    for (const auto* lista : {&weg.RolLA, &weg.RolLOA})
        EXPECT_EQ(int(lista->size()), 16);
    EXPECT_EQ(weg.Carcacas[6], QStringLiteral("132 S M ML"));
    EXPECT_EQ(weg.rolOpLA(12), QString());   // below the large frames: empty
    EXPECT_EQ(weg.rolOpLA(13), QStringLiteral("6319"));
    EXPECT_EQ(weg.rolOpLOA(15), QStringLiteral("6319"));
    EXPECT_EQ(weg.rolOpLOA(16), QString());
    EXPECT_EQ(weg.textoRanhuras(2, 3), QStringLiteral("24"));
    EXPECT_EQ(weg.ranhuras(0, 0), 18);

    const auto& abb = cat[1];
    ASSERT_EQ(abb.numeroCarcacas(), 14);
    for (int c = 0; c < 14; ++c)
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(abb.textoRanhuras(c, p), QString()); // unknown slots show empty
    EXPECT_EQ(abb.rolOpLA(12), QString());
    EXPECT_EQ(abb.RolLA[5], QStringLiteral("6306-2Z"));

    EXPECT_EQ(cat[2].RolLOA, weg.RolLOA); // Voges
    const auto& siemens = cat[3];
    EXPECT_EQ(siemens.RolLOA[5], QStringLiteral("6206"));
    EXPECT_EQ(siemens.RolLOA[6], QStringLiteral("6307"));
    EXPECT_EQ(siemens.RolLOA[9], QStringLiteral("6312"));
    EXPECT_EQ(siemens.RolLOA[10], QStringLiteral("6314"));

    const auto& eberle = cat[4];
    ASSERT_EQ(eberle.numeroCarcacas(), 16);
    EXPECT_EQ(eberle.rolOpLA(11), QString());
    EXPECT_EQ(eberle.rolOpLOA(10), QString());
    EXPECT_EQ(eberle.rolOpLOA(11), QStringLiteral("NU313"));
    EXPECT_EQ(eberle.rolOpLOA(15), QStringLiteral("NU322"));
    EXPECT_EQ(eberle.Ranhuras, weg.Ranhuras);

    const auto& toshiba = cat[5];
    ASSERT_EQ(toshiba.numeroCarcacas(), 15);
    EXPECT_EQ(toshiba.RolLOA[4], QStringLiteral("6205/6206"));
    EXPECT_EQ(toshiba.rolOpLA(14), QStringLiteral("NU322"));
    EXPECT_EQ(toshiba.rolOpLOA(14), QStringLiteral("6322"));
    EXPECT_EQ(toshiba.ranhuras(1, 3), 24);
    EXPECT_EQ(toshiba.ranhuras(14, 3), 56);
    EXPECT_EQ(toshiba.ranhuras(15, 0), 0); // outside the list
}

TEST(Tipos, ShortStringCutsAndCompares)
{
    ShortString<3> m = QStringLiteral("SKFX");
    EXPECT_EQ(m.toString(), QStringLiteral("SKF"));
    EXPECT_EQ(m, ShortString<3>("SKF"));
    EXPECT_FALSE(m.isEmpty());
    TRol r;
    EXPECT_TRUE(r.Marca.isEmpty());
    r.Marca = "NSK";
    EXPECT_EQ(r.Marca.toString(), QStringLiteral("NSK"));
    r.Tipo = QStringLiteral("6205-2Z");
    EXPECT_EQ(r.Tipo.bytes(), QByteArray("6205-2Z"));
}

TEST(Tipos, SetUpNames)
{
    EXPECT_EQ(NomeSetup(2, 4, 2), QStringLiteral("V 1kHz 8k"));
    EXPECT_EQ(NomeSetup(0, 0, 0), QStringLiteral("E 50Hz 2k"));
    EXPECT_EQ(NomeSetup(3, 8, 5), QStringLiteral("X 20kHz 64k"));
    EXPECT_EQ(NomeSetup(4, 0, 0), QString());
    EXPECT_EQ(NomeSetup(1, 9, 0), QString());
    EXPECT_EQ(NomeSetup(1, 0, 6), QString());
}
