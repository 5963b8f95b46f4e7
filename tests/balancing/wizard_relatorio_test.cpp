// The report template wizard's answers ("Relatório.ini") and the variables of the template it
// builds, on real files.
#include "balancing/WizardRelatorio.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

namespace {

// A file that cannot be opened reads as empty, so a comparison fails with a visible difference
// instead of stopping the test.
QByteArray le(const QString& arq)
{
    QFile f(arq);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the order of v, which the tests on build order rely on. The category must match exactly,
// including its leading space.
QStringList nomes(const QVector<TVariavelModelo>& v, const QString& categoria)
{
    QStringList out;
    for (const TVariavelModelo& x : v)
        if (x.Categoria == categoria)
            out << x.Nome;
    return out;
}

} // namespace

TEST(OpcoesRelatorio, DefaultsAreWrittenInTheTablesOrder)
{
    QTemporaryDir dir;
    const QString arq = ArquivoOpcoesRelatorio(dir.path() + QStringLiteral("/config/"));
    TOpcoesRelatorio o;
    // A missing file is no error: reading succeeds and leaves the defaults, so the first run needs
    // no special case.
    ASSERT_TRUE(LeOpcoesRelatorio(arq, dir.path(), &o));  // no file yet: the defaults
    ASSERT_TRUE(GravaOpcoesRelatorio(arq, dir.path(), o)); // the folder is created
    // Compared byte by byte to fix the key order, the CRLF line ends and the Latin-1 encoding,
    // where \xf3 is the "ó" of the section name. Every key is written, even when empty or zero.
    EXPECT_EQ(le(arq).toStdString(),
              QByteArray("[Relat\xf3rio]\r\nLogotipo=\r\nDesenho=\r\nNumeroCampos=8\r\nCampo1=\r\nCampo2=\r\nCampo3=\r\n"
                         "Campo4=\r\nCampo5=\r\nCampo6=\r\nCampo7=\r\nCampo8=\r\nMostrarRaio=0\r\nMostrarRPMTrabalho=0\r\n"
                         "MostrarRPMBalanceamento=0\r\nMostrarGMM=0\r\nMostrarGramas=0\r\nMostrarISOG=0\r\nPesoRotor=0\r\n"
                         "DoisPlanos=1\r\nResidual Rotor=0\r\nResidualporPlano=0\r\nQualMancal=1\r\n")
                  .toStdString());
}

TEST(OpcoesRelatorio, AnswersComeBackAndFewerFieldsLeaveNoOldRows)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/base");
    QDir().mkpath(base + QStringLiteral("/Fotos"));
    const QString arq = ArquivoOpcoesRelatorio(dir.path());
    TOpcoesRelatorio o;
    o.Campo = {QStringLiteral("Cliente"), QStringLiteral("Pressão"), QStringLiteral("Nota"), QStringLiteral("d"),
               QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h")};
    // The first save writes all eight rows, so the second one, with three, has old keys to remove.
    ASSERT_TRUE(GravaOpcoesRelatorio(arq, base, o));
    o.NumeroCampos = 3;
    o.DoisPlanos = false;
    o.QualMancal = 2;
    o.MostrarISOG = true;
    // Only the path matters here: no picture is ever written there, and saving the answers does
    // not need one.
    o.Logotipo = base + QStringLiteral("/Fotos/logo.png");
    o.Desenho = QStringLiteral("/fora/desenho.png");
    ASSERT_TRUE(GravaOpcoesRelatorio(arq, base, o));

    IniFile ini(arq);
    // The pattern is anchored at the start so that "NumeroCampos" is not taken for a field row.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Relatório")).filter(QRegularExpression(QStringLiteral("^Campo"))),
              QStringList({QStringLiteral("Campo1"), QStringLiteral("Campo2"), QStringLiteral("Campo3")}));
    // Pictures inside the base folder are kept relative to it, with '\'.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Relatório"), QStringLiteral("Logotipo")), QStringLiteral("Fotos\\logo.png"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Relatório"), QStringLiteral("Desenho")), QStringLiteral("/fora/desenho.png"));

    TOpcoesRelatorio r;
    ASSERT_TRUE(LeOpcoesRelatorio(arq, base, &r));
    EXPECT_EQ(r.NumeroCampos, 3);
    EXPECT_EQ(r.Campo[1], QStringLiteral("Pressão"));
    // "d" is still in o.Campo[3], but row 4 lies beyond NumeroCampos, so it was not written and
    // reads back empty.
    EXPECT_TRUE(r.Campo[3].isEmpty());
    EXPECT_FALSE(r.DoisPlanos);
    EXPECT_EQ(r.QualMancal, 2);
    EXPECT_TRUE(r.MostrarISOG);
    EXPECT_FALSE(r.MostrarGramas);
    // The stored "Fotos\\logo.png" is joined to the base folder again, with '/' restored, so
    // callers get a full path.
    EXPECT_EQ(r.Logotipo, base + QStringLiteral("/Fotos/logo.png"));
}

TEST(OpcoesRelatorio, OutOfRangeAndMissingKeysReadAsTheWizardShowsThem)
{
    QTemporaryDir dir;
    const QString arq = ArquivoOpcoesRelatorio(dir.path());
    // Expected values after reading: 12 fields are cut to 8, 0 is raised to 1, and bearing 7 falls
    // back to 1. A missing key takes its default.
    struct Caso {
        const char* texto;
        int numero, mancal;
    } casos[] = {
        {"[Relatório]\r\nCampo1=a\r\n", 8, 1},               // no NumeroCampos: eight rows
        {"[Relatório]\r\nNumeroCampos=12\r\nQualMancal=7\r\n", 8, 1},
        {"[Relatório]\r\nNumeroCampos=0\r\nQualMancal=2\r\n", 1, 2},
    };
    for (const Caso& c : casos) {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is read as Latin-1; written as UTF-8, the "ó" would take two bytes and the
        // section would not be found under its name.
        f.write(QString::fromUtf8(c.texto).toLatin1());
        f.close();
        TOpcoesRelatorio o;
        ASSERT_TRUE(LeOpcoesRelatorio(arq, dir.path(), &o));
        EXPECT_EQ(o.NumeroCampos, c.numero) << c.texto;
        EXPECT_EQ(o.QualMancal, c.mancal) << c.texto;
        EXPECT_TRUE(o.DoisPlanos) << c.texto;
    }
}

TEST(VariaveisDoWizard, TwoPlanesWithEveryBoxFollowTheBuildOrder)
{
    TOpcoesRelatorio o;
    o.NumeroCampos = 2;
    o.Campo[0] = QStringLiteral("A");
    o.Campo[1] = QStringLiteral("B");
    // Row 3 has a text but lies beyond NumeroCampos = 2, so it must not become a variable.
    o.Campo[2] = QStringLiteral("not offered");
    o.MostrarRaio = o.MostrarRPMTrabalho = o.MostrarRPMBalanceamento = o.MostrarGMM = o.MostrarGramas = o.MostrarISOG =
        o.PesoRotor = o.ResidualRotor = o.ResidualporPlano = true;
    QVector<TVariavelModelo> v;
    ASSERT_TRUE(VariaveisDoWizard(o, &v));
    EXPECT_EQ(nomes(v, QStringLiteral(" Dados Adicionais")), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // The names without a plane number come first; those of the rotor's two radii are listed whole
    // since they stand apart from the groups below.
    QStringList esperado = {QStringLiteral("Peso Rotor"), QStringLiteral("Raio 1"), QStringLiteral("Raio 2"),
                            QStringLiteral("Residual Rotor Kg"), QStringLiteral("Residual por Plano")};
    // Within a group, plane 1 is completed before plane 2: "gmm Inicial 1", "Ideal gmm 1", "Atual
    // gmm 1", then the same with 2. The groups give 12 + 6 + 6 names; with five before and two
    // after, 31 in all.
    for (const char* grupo : {"Ângulo Inicial|Ângulo Final|Peso Inicial|Peso Final|Ideal Gramas|Atual Gramas",
                              "gmm Inicial|Ideal gmm|Atual gmm", "ISOG Inicial|Ideal ISOG|Atual ISOG"})
        for (const char* p : {"1", "2"})
            for (const QString& b : QString::fromUtf8(grupo).split(QLatin1Char('|')))
                esperado << b + QLatin1Char(' ') + QLatin1String(p);
    esperado << QStringLiteral("RPM Trabalho") << QStringLiteral("RPM Balanceamento");
    EXPECT_EQ(nomes(v, QStringLiteral(" Balanceamento")), esperado);
    // The additional fields come first.
    EXPECT_EQ(v.first().Nome, QStringLiteral("A"));
}

TEST(VariaveisDoWizard, OnePlaneUsesTheChosenBearingAndEmptyRowsAreLeftOut)
{
    TOpcoesRelatorio o;  // eight empty rows
    o.DoisPlanos = false;
    o.QualMancal = 2;
    o.MostrarISOG = true;
    QVector<TVariavelModelo> v;
    ASSERT_TRUE(VariaveisDoWizard(o, &v));
    EXPECT_EQ(nomes(v, QStringLiteral(" Dados Adicionais")), QStringList());
    EXPECT_EQ(nomes(v, QStringLiteral(" Balanceamento")),
              QStringList({QStringLiteral("ISOG Inicial 2"), QStringLiteral("Ideal ISOG 2"), QStringLiteral("Atual ISOG 2")}));

    o.MostrarISOG = false;
    o.MostrarGramas = true;
    o.QualMancal = 1;
    // The same v is used again, so finding no ISOG name shows that the list is replaced and not
    // added to.
    ASSERT_TRUE(VariaveisDoWizard(o, &v));
    EXPECT_EQ(nomes(v, QStringLiteral(" Balanceamento")).filter(QStringLiteral("ISOG")), QStringList());
    EXPECT_EQ(nomes(v, QStringLiteral(" Balanceamento")).first(), QStringLiteral("Ângulo Inicial 1"));
}

TEST(VariaveisDoWizard, NamesThatCannotBeKeysAreRefusedNamingTheName)
{
    // The refused names would break the INI form: '=' splits key and value, ';' starts a comment,
    // '[' a section, and "Δ" has no Latin-1 code. "nota" is refused as a repeat of "Nota" because
    // case does not count.
    struct Caso {
        const char* nome1;
        const char* nome2;
        const char* recusado;  // empty: accepted
    } casos[] = {
        {"a=b", "", "a=b"}, {";x", "", ";x"},         {"Δp", "", "Δp"},        {"[x", "", "[x"},
        {"Nota", "nota", "nota"}, {"Pressão", "", ""}, {"  Cliente Final ", "", ""},
    };
    for (const Caso& c : casos) {
        TOpcoesRelatorio o;
        o.Campo[0] = QString::fromUtf8(c.nome1);
        // The second name goes in row 4, leaving empty rows between, so the check for repeats must
        // look past gaps.
        o.Campo[3] = QString::fromUtf8(c.nome2);
        QVector<TVariavelModelo> v;
        QString erro;
        const bool aceito = !*c.recusado;
        // Accepted names are stored trimmed: "  Cliente Final " becomes "Cliente Final". A refusal
        // must quote the very name at fault, which for the pair is the second one.
        EXPECT_EQ(VariaveisDoWizard(o, &v, &erro), aceito) << c.nome1;
        if (aceito)
            EXPECT_EQ(v.first().Nome, QString::fromUtf8(c.nome1).trimmed());
        else
            EXPECT_TRUE(erro.contains(QLatin1Char('"') + QString::fromUtf8(c.recusado) + QLatin1Char('"'))) << erro.toStdString();
    }
}

TEST(ModeloDoWizard, PicturesThatExistArePlacedAndOthersLeftOut)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage img(120, 45, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo));
    // Ends in ".png" but holds plain text, so only its content can tell that it is no picture.
    const QString texto = dir.filePath(QStringLiteral("nota.png"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();

    TOpcoesRelatorio o;
    o.Campo[0] = QStringLiteral("Cliente");
    o.Logotipo = logo;
    o.Desenho = dir.filePath(QStringLiteral("missing.png"));
    TModeloRelatorio m;
    ASSERT_TRUE(ModeloDoWizard(o, &m));
    ASSERT_EQ(m.Itens.size(), 1);
    EXPECT_EQ(m.Itens[0].Nome, QStringLiteral("Logotipo"));
    EXPECT_EQ(m.Itens[0].Tipo, TipoItemModelo::Figura);
    // The place 10, 250 is fixed, while the size is the picture's own, 120 x 45 pixels.
    EXPECT_EQ(m.Itens[0].Geometria, QRectF(10, 250, 120, 45));
    EXPECT_EQ(m.NomesDaCategoria(CategoriaDadosAdicionais), QStringList({QStringLiteral("Cliente")}));
    EXPECT_EQ(m.Pagina, TPaginaModelo());

    // The drawing exists: it goes 100 px below the logo's place.
    o.Desenho = logo;
    // Building into the same m again gives two items, not three: the earlier template is replaced.
    ASSERT_TRUE(ModeloDoWizard(o, &m));
    ASSERT_EQ(m.Itens.size(), 2);
    EXPECT_EQ(m.Itens[1].Nome, QStringLiteral("Desenho"));
    // 250 + 100 = 350; the step is fixed and does not depend on the logo's height of 45.
    EXPECT_EQ(m.Itens[1].Geometria.topLeft(), QPointF(10, 350));

    // A file that is no picture: no template, and the reason.
    o.Logotipo = texto;
    TModeloRelatorio antes = m;
    QString erro;
    // The drawing is still a good picture, yet one unreadable file makes the whole build fail. m
    // must then keep its former content, so a caller can go on using it.
    EXPECT_FALSE(ModeloDoWizard(o, &m, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(m == antes);
}
