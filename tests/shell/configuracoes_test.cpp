// The settings file: the defaults of a fresh user, every section and key written and read back
// under both decimal separators, the recent list written over a longer one, the folders.
#include "shell/Configuracoes.h"

#include "platform/FormatSettings.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

namespace {

// Reads settings the way a start of the program would: a new IniFile over the path and a
// default-built TConfiguracoes filled by Le. Because it opens the file for itself, a caller must
// save() its own IniFile first. The locale defaults to Brazilian Portuguese so that results do not
// depend on the desktop that runs the tests.
TConfiguracoes le(const QString& caminho, const QLocale& sistema = QLocale(QLocale::Portuguese, QLocale::Brazil))
{
    IniFile ini(caminho);
    TConfiguracoes c;
    c.Le(ini, sistema);
    return c;
}

// Every value different from its default.
TConfiguracoes todasDiferentes(const QString& pasta)
{
    // Starts from the defaults, so a key that is dropped when writing or reading comes back as its
    // default and fails the comparison. A new setting needs a non-default value here and, unless
    // it belongs to Prefs, a check of its own in the round-trip test.
    TConfiguracoes c;
    c.English = true;
    c.Portugues = false;
    c.Top = 11;
    c.Left = 12;
    c.Height = 613;
    c.Width = 814;
    // Canais and PortSerial are not compared after reading back; the round-trip test looks for
    // them in the bytes of the file, as "Canais=4" and "PortSerial=/dev/ttyUSB0".
    c.Canais = 4;
    c.PortSerial = QStringLiteral("/dev/ttyUSB0");
    c.VersaoHardware = 12;
    ValoresPreferencias& p = c.Prefs;
    // Given with its closing slash because a base folder stored without one comes back with it
    // (see PastasGuardadas). Without the slash here the comparison of Prefs would fail.
    p.DirectoryEditBase = pasta + QStringLiteral("/base/");
    p.DirectoryEditRotas = pasta + QStringLiteral("/rotas");
    p.DirectoryEditDashBoard = pasta + QStringLiteral("/dash/");
    p.DirectoryBackup = pasta + QStringLiteral("/bkp");
    p.EnderFigura = pasta + QStringLiteral("/fig.bmp");
    p.rdgrpOrganizarNovaJanela = 3;
    p.SplitterOpEsquerdo = 31;
    p.SplitterOpDireito = 32;
    p.SplitterOpCentral = 33;
    p.RadioButtonJanOpEsqV = false;
    p.RadioButtonJanOpCentV = true;
    p.RadioButtonJanOpDirV = false;
    p.SpinnerEspessSplit = 22;
    p.Chk_Grade = true;
    p.chk_Harm_Rot = true;
    p.SpinnerEditLinha = 3;
    p.SpinnerCursor = 4;
    p.SpinnerFonteSize = 5;
    p.ColorEditlinha = 0x123456;
    // Colours are stored as decimal integers: 0x010203 is 65536 + 512 + 3, which the round-trip
    // test expects in the file as "Cursor1=66051".
    p.ColorEditCursor1 = 0x010203;
    p.ColorEditCursor2 = 0x040506;
    p.ColorEditCursor3 = 0x070809;
    p.ColorEditFundoTexto = 0x0A0B0C;
    // The high byte makes this negative as a signed 32-bit number: 0xFF000005 is 5 - 16777216 =
    // -16777211, the text expected in the file after "FundoGrafico=".
    p.ColorEditFundoGrafico = TCor(0xFF000005u);
    p.SpinEditInclinaTexto = 45;
    p.RadioGroupFiltroIntegral = 2;
    // This number is kept as text in the decimal separator in force, so the expected text has to
    // follow it. The caller must therefore set the separator before calling this function.
    p.NumFreqIntegralPreferencial = FormatSettings::current().decimalSeparator() == QLatin1Char(',') ? QStringLiteral("2,5")
                                                                                                       : QStringLiteral("2.5");
    p.RadioGroupIconesLaterias = 2;
    p.RadioButtonHz = false;
    p.RadioButtonEspLin = false;
    p.FontSize = 14;
    p.FontName = QStringLiteral("DejaVu Sans");
    p.SpinEditRearme = 20;
    p.SpinEditAlarPadrao = 80;
    p.SpinEditDecimais = 4;
    p.CheckBoxAcelPadrao = false;
    p.CheckBoxICPPadrao = false;
    // Has a comma under both separators, so the run with '.' also proves that this text comes back
    // untouched instead of being converted as a number.
    p.NumIOSensiPadrao = QStringLiteral("10,2");
    p.EditUnidadePadrao = QStringLiteral("µm");
    p.Chk_MostraFigura = false;
    p.RadioButtonFiguraCanto = false;
    p.CmbBoxPrefLinhas = 5;
    p.SpinEditFreqPrinc = 10;
    p.ChkBoxHabilitaComandoExt = true;
    p.ChkEscondePastas = false;
    p.chckbxUpdate = true;
    p.ChkBoxManterAba = true;
    p.ChkBoxJanelaFrente = true;
    p.RdGroupFreqVelIni = 1;
    p.SpinnerFontInspec = 12;
    p.RdGroupPosicaoMenu = 3;
    // Filled by position, so reordering the members of the structure would shift these values
    // without a compile error wherever the types agree. The round-trip test expects 1 as
    // EditorRotasTop and 4 as EditorRotasHeight.
    c.Rotas = {QStringLiteral("/r"), QStringLiteral("/r"), QStringLiteral("/r"), 1, 2, 3, 4, false, QStringLiteral("/coletor")};
    c.RelatorioPadrao = 2;
    c.FrmSimulaTop = 120;
    // A negative position is a real value and must be told apart from "no position stored", which
    // is an empty optional.
    c.FrmSimulaLeft = -5;
    c.DiretorioCSV = QStringLiteral("/csv");
    c.DiretorioODS = QStringLiteral("/ods");
    c.Conexao = {QStringLiteral("9704"), true, false, false, QStringLiteral("servidor.example"), QStringLiteral("ZR450-1"),
                 QStringLiteral("192.168.0.9"), QStringLiteral("https://firmware.example/ZR450.rar")};
    // The second name ends in a letter outside ASCII, which the round-trip test expects in the
    // file as the single Windows-1252 byte 0xC7.
    c.Arquivos = {QStringLiteral("Planta\\Bomba 1"), QStringLiteral("Planta\\Motor Ç")};
    c.Webcam = {2, 3, false, false};
    c.DirIniFotos = QStringLiteral("/fotos");
    c.DirIniDocs = QStringLiteral("/docs");
    c.Agendador.FonteSize = 12;
    c.Agendador.FonteName = QStringLiteral("Courier");
    TIniBalanceamento& b = c.Balanceamento;
    b.Acel = b.ICP = false;
    b.Sensi1 = QStringLiteral("50");
    b.Sensi2 = QStringLiteral("51");
    b.Unidade = QStringLiteral("mm/s");
    b.ISO = 6;
    b.Circulos = 7;
    b.FontSize = 8;
    b.EspLinha = 3;
    b.CorLinha = 1;
    b.CorFundo = 2;
    b.CorTarget = 3;
    b.EspessTarget = 4;
    b.ResidualStyle = 1;
    b.ResultadoStyle = 2;
    b.DivisorStyle = 3;
    b.ResidualCorInicial = 11;
    b.ResidualCorFinal = 12;
    b.ResultadoCorInicial = 13;
    b.ResultadoCorFinal = 14;
    b.DivisorCorInicial = 15;
    b.DivisorCorFinal = 16;
    b.CorAbaixo = 17;
    b.CorAcima = 18;
    b.Gost = b.DoisPlanos = true;
    b.Height = 500;
    b.Width = 600;
    // Nothing here sets ComLugar, yet the round trip expects Top 20 and Left 30 back, so these
    // values have to be written for a structure built in code. Only the read of a file without a
    // place is expected to clear the flag.
    b.Top = 20;
    b.Left = 30;
    b.DirRelBal = QStringLiteral("/modelos");
    b.DirDadosBal = QStringLiteral("/dadosbal");
    // The balancing data folder is held both in Prefs and in Balanceamento. Both must agree before
    // writing, because the round trip compares Prefs as a whole and DirDadosBal separately.
    c.Prefs.DirectoryEditBal = b.DirDadosBal;
    return c;
}

} // namespace

TEST(Configuracoes, UsuarioNovo)
{
    QTemporaryDir dir;
    // The temporary folder is empty, so the path names no file and every value checked below is a
    // default supplied by the reading.
    const TConfiguracoes c = le(dir.filePath(QStringLiteral("KORU.ini")));
    EXPECT_FALSE(c.existia);
    EXPECT_TRUE(c.Portugues);
    EXPECT_FALSE(c.English);
    EXPECT_FALSE(c.Espanhol);
    EXPECT_EQ(c.Top, 0);
    EXPECT_EQ(c.Left, 0);
    EXPECT_EQ(c.Width, 800);
    EXPECT_EQ(c.Height, 600);
    EXPECT_TRUE(c.Conexao.MaquinaVirtual);
    // The balancing window has no place yet, and none is written until it has one.
    EXPECT_FALSE(c.Balanceamento.ComLugar);
    {
        const QString f = dir.filePath(QStringLiteral("novo.ini"));
        IniFile ini(f);
        // Writes into a second IniFile that is never saved: ValueExists looks at the values held
        // in memory, which is enough to see which keys Grava produced.
        c.Grava(ini);
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("Balanceamento"), QStringLiteral("Top")));
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("Balanceamento"), QStringLiteral("Left")));
    }
    // PastasEfetivas turns the settings into the folders to use. With nothing stored, the base
    // becomes the home folder and the routes folder follows it. baseAusente stays false, since it
    // reports a chosen folder that is gone and not the lack of a choice.
    const TPastas p = PastasEfetivas(c);
    EXPECT_EQ(p.DiretorioBase, QDir::homePath() + QLatin1Char('/'));
    EXPECT_EQ(p.DiretorioRotas, p.DiretorioBase);
    EXPECT_TRUE(p.DiretorioDashBoard.isEmpty());  // never "/"
    EXPECT_FALSE(p.baseAusente);
    EXPECT_EQ(c.Prefs.SpinEditDecimais, 2);
    EXPECT_EQ(c.Prefs.SpinEditAlarPadrao, 60);
    EXPECT_TRUE(c.Prefs.RadioButtonHz);
    EXPECT_TRUE(c.Prefs.RadioButtonEspLin);
    EXPECT_EQ(c.Prefs.ColorEditCursor1, 255);
    EXPECT_EQ(c.Prefs.ColorEditCursor2, 16711680);
    EXPECT_EQ(c.Prefs.ColorEditCursor3, 32768);
    // The signed reading of 0xFF00000F: 15 - 16777216 = -16777201. The same default applies to the
    // background of the balancing chart below.
    EXPECT_EQ(c.Prefs.ColorEditFundoGrafico, -16777201);
    EXPECT_EQ(c.Prefs.SpinEditInclinaTexto, 90);
    EXPECT_EQ(c.Prefs.NumFreqIntegralPreferencial, QStringLiteral("5"));
    EXPECT_EQ(c.Prefs.SplitterOpCentral, 50);
    EXPECT_FALSE(c.Prefs.RadioButtonJanOpCentV);
    EXPECT_TRUE(c.Prefs.RadioButtonJanOpDirV);
    EXPECT_EQ(c.Prefs.RdGroupPosicaoMenu, 2);
    EXPECT_EQ(c.Prefs.SpinnerFontInspec, 10);
    // The Windows folders of the defaults are places in the home folder.
    EXPECT_EQ(c.Rotas.DirColetor, QDir::homePath() + QLatin1Char('/'));
    EXPECT_EQ(c.DirIniFotos, QDir::homePath() + QLatin1Char('/'));
    EXPECT_EQ(c.Balanceamento.DirDadosBal, QDir::homePath() + QStringLiteral("/Documentos/Arquivos de Balanceamento/"));
    EXPECT_EQ(c.Balanceamento.DirRelBal, p.DiretorioBase);
    EXPECT_EQ(c.Balanceamento.CorFundo, -16777201);
    EXPECT_EQ(c.Balanceamento.Width, 1150);
    // Empty means that no position was ever stored, which a plain 0 could not express, as 0 is a
    // valid coordinate.
    EXPECT_FALSE(c.FrmSimulaTop.has_value());
}

TEST(Configuracoes, IdiomaDeUmaInstalacaoNova)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("KORU.ini"));
    struct Caso {
        QLocale::Language lingua;
        bool en, pt, es;
    } casos[] = {
        {QLocale::Portuguese, false, true, false},
        {QLocale::English, true, false, false},
        {QLocale::Spanish, false, false, true},
        {QLocale::German, true, false, false},
    };
    // Reading does not create the file, so each turn is again a first start and only the locale
    // decides. German stands for a language the program does not offer and falls back to English.
    for (const Caso& k : casos) {
        const TConfiguracoes c = le(f, QLocale(k.lingua));
        EXPECT_EQ(c.English, k.en) << k.lingua;
        EXPECT_EQ(c.Portugues, k.pt) << k.lingua;
        EXPECT_EQ(c.Espanhol, k.es) << k.lingua;
    }
    // Once the file holds the language, the desktop's no longer matters.
    IniFile ini(f);
    // A single language key, even with the value false, is enough to make the file decide. The two
    // keys that are not there then read as false, so no language is set although the desktop is
    // Spanish.
    ini.WriteBool(QStringLiteral("Idioma"), QStringLiteral("Portugues"), false);
    ASSERT_TRUE(ini.save());
    const TConfiguracoes c = le(f, QLocale(QLocale::Spanish));
    EXPECT_FALSE(c.Portugues || c.English || c.Espanhol);
}

// Carries the decimal separator as the test parameter, so that the same round trip runs once for
// each.
class ConfiguracoesSeparador : public ::testing::TestWithParam<char> {};

TEST_P(ConfiguracoesSeparador, CadaChaveVoltaComoFoiGravada)
{
    // Has to come before todasDiferentes, which builds one of its texts with the current
    // separator, and has to stay alive through both the writing and the reading.
    FormatSettingsScope fs{QLatin1Char(GetParam())};
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("base")));
    const QString f = dir.filePath(QStringLiteral("KORU.ini"));
    const TConfiguracoes gravada = todasDiferentes(dir.path());
    IniFile ini(f);
    gravada.Grava(ini);
    // Without this the read below would find no file, since le opens the path afresh and does not
    // see what ini holds in memory.
    ASSERT_TRUE(ini.save());

    const TConfiguracoes lida = le(f);
    EXPECT_TRUE(lida.existia);
    EXPECT_EQ(lida.English, gravada.English);
    EXPECT_EQ(lida.Portugues, gravada.Portugues);
    EXPECT_EQ(lida.Espanhol, gravada.Espanhol);
    EXPECT_EQ(lida.Top, gravada.Top);
    EXPECT_EQ(lida.Left, gravada.Left);
    EXPECT_EQ(lida.Height, gravada.Height);
    EXPECT_EQ(lida.Width, gravada.Width);
    EXPECT_EQ(lida.VersaoHardware, gravada.VersaoHardware);
    // Compares all preferences through their own operator==, so a new member is covered here only
    // if that operator includes it. The other groups are checked member by member.
    EXPECT_TRUE(lida.Prefs == gravada.Prefs);
    EXPECT_EQ(lida.Rotas.DirBaseRemoto, gravada.Rotas.DirBaseRemoto);
    EXPECT_EQ(lida.Rotas.EditorRotasTop, 1);
    EXPECT_EQ(lida.Rotas.EditorRotasHeight, 4);
    EXPECT_FALSE(lida.Rotas.LimpaAposExport);
    EXPECT_EQ(lida.Rotas.DirColetor, gravada.Rotas.DirColetor);
    EXPECT_EQ(lida.RelatorioPadrao, 2);
    EXPECT_EQ(lida.FrmSimulaTop, std::optional<int>(120));
    EXPECT_EQ(lida.FrmSimulaLeft, std::optional<int>(-5));
    EXPECT_EQ(lida.DiretorioCSV, gravada.DiretorioCSV);
    EXPECT_EQ(lida.DiretorioODS, gravada.DiretorioODS);
    EXPECT_EQ(lida.Conexao.PortaRemota, gravada.Conexao.PortaRemota);
    EXPECT_EQ(lida.Conexao.Internet, true);
    EXPECT_EQ(lida.Conexao.MaquinaVirtual, false);
    EXPECT_EQ(lida.Conexao.URL, gravada.Conexao.URL);
    EXPECT_EQ(lida.Conexao.NomeIP, gravada.Conexao.NomeIP);
    EXPECT_EQ(lida.Conexao.Ip, gravada.Conexao.Ip);
    EXPECT_EQ(lida.Conexao.URLFirmware, gravada.Conexao.URLFirmware);
    EXPECT_EQ(lida.Arquivos, gravada.Arquivos);
    EXPECT_EQ(lida.Webcam.Device, 2);
    EXPECT_EQ(lida.Webcam.Resolucao, 3);
    EXPECT_FALSE(lida.Webcam.AutoSize);
    EXPECT_FALSE(lida.Webcam.Stretch);
    EXPECT_EQ(lida.DirIniFotos, gravada.DirIniFotos);
    EXPECT_EQ(lida.DirIniDocs, gravada.DirIniDocs);
    EXPECT_EQ(lida.Agendador.FonteSize, 12);
    EXPECT_EQ(lida.Agendador.FonteName, QStringLiteral("Courier"));
    const TIniBalanceamento& a = lida.Balanceamento;
    const TIniBalanceamento& b = gravada.Balanceamento;
    // The tuples keep the comparison short, but a failure names only the group. Both sides must
    // list the members in the same order.
    EXPECT_EQ(std::tie(a.Acel, a.ICP, a.Sensi1, a.Sensi2, a.Unidade, a.ISO, a.Circulos, a.FontSize, a.EspLinha),
              std::tie(b.Acel, b.ICP, b.Sensi1, b.Sensi2, b.Unidade, b.ISO, b.Circulos, b.FontSize, b.EspLinha));
    EXPECT_EQ(std::tie(a.CorLinha, a.CorFundo, a.CorTarget, a.EspessTarget, a.ResidualStyle, a.ResultadoStyle, a.DivisorStyle),
              std::tie(b.CorLinha, b.CorFundo, b.CorTarget, b.EspessTarget, b.ResidualStyle, b.ResultadoStyle, b.DivisorStyle));
    EXPECT_EQ(std::tie(a.ResidualCorInicial, a.ResidualCorFinal, a.ResultadoCorInicial, a.ResultadoCorFinal,
                       a.DivisorCorInicial, a.DivisorCorFinal, a.CorAbaixo, a.CorAcima),
              std::tie(b.ResidualCorInicial, b.ResidualCorFinal, b.ResultadoCorInicial, b.ResultadoCorFinal,
                       b.DivisorCorInicial, b.DivisorCorFinal, b.CorAbaixo, b.CorAcima));
    EXPECT_EQ(std::tie(a.Gost, a.DoisPlanos, a.Height, a.Width, a.Top, a.Left, a.DirRelBal, a.DirDadosBal),
              std::tie(b.Gost, b.DoisPlanos, b.Height, b.Width, b.Top, b.Left, b.DirRelBal, b.DirDadosBal));

    // The file names every section and key as the program always has, whatever the language.
    const QByteArray bytes = IniFile(f).toBytes();
    // The accented letters are written as Windows-1252 bytes. The literal is split after \xf5
    // because the "e" that follows is a hexadecimal digit and would otherwise be taken into the
    // escape.
    for (const char* s : {"[Idioma]", "[Op\xe7\xf5" "es]", "[Prefer\xeancias]", "[Inspecao]", "[Conex\xe3o]", "[Arquivos]",
                          "[WEBCAM]", "[Word]", "[Agendador]", "[Balanceamento]", "SplitterDireitoV=1", "Cursor1=66051",
                          "FundoGrafico=-16777211", "CheckBox Altera\xe7\xf5" "es=1", "MaquinaVirtual=0", "Canais=4",
                          "PortSerial=/dev/ttyUSB0", "Arqu1=Planta\\Motor \xc7"})
        EXPECT_TRUE(bytes.contains(QByteArray(s))) << s;
    // The scheduler's own keys are not the settings writer's.
    EXPECT_FALSE(bytes.contains("Ativo="));
}

INSTANTIATE_TEST_SUITE_P(Separadores, ConfiguracoesSeparador, ::testing::Values(',', '.'));

TEST(Configuracoes, ListaRecenteCurtaGuardaAsChavesMaisAltas)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("KORU.ini"));
    TConfiguracoes c;
    for (int i = 0; i < 10; ++i)
        c.Arquivos << QStringLiteral("velha%1").arg(i);
    {
        IniFile ini(f);
        c.Grava(ini);
        ASSERT_TRUE(ini.save());
    }
    // Three names written over ten replace only the keys 0 to 2. Grava does not delete the higher
    // ones, so the next read gives a, b, c and then velha3 to velha9, still ten entries.
    c.Arquivos = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    {
        IniFile ini(f);
        c.Grava(ini);
        ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(le(f).Arquivos, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                           QStringLiteral("velha3"), QStringLiteral("velha4"), QStringLiteral("velha5"),
                                           QStringLiteral("velha6"), QStringLiteral("velha7"), QStringLiteral("velha8"),
                                           QStringLiteral("velha9")}));
}

TEST(Configuracoes, PastasGuardadas)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("KORU.ini"));
    const QString base = dir.filePath(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkpath(base));
    IniFile ini(f);
    // Stored without a closing slash on purpose: the effective folder must have one, so that file
    // names can be appended directly.
    ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), base);
    ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioRotas"), QString());
    ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioDashBoard"), QString());
    ASSERT_TRUE(ini.save());

    TConfiguracoes c = le(f);
    TPastas p = PastasEfetivas(c);
    EXPECT_EQ(p.DiretorioBase, base + QLatin1Char('/'));
    // An empty routes folder follows the base folder; the edit still shows it empty.
    EXPECT_EQ(p.DiretorioRotas, p.DiretorioBase);
    EXPECT_TRUE(c.Prefs.DirectoryEditRotas.isEmpty());
    EXPECT_TRUE(p.DiretorioDashBoard.isEmpty());

    // A base folder that went away is reported and used as the home folder for this run, and
    // the user's setting is what the next write keeps.
    ASSERT_TRUE(QDir(base).removeRecursively());
    // Read again after the folder is gone. The settings still carry the user's folder; only the
    // result of PastasEfetivas has the home folder in its place.
    c = le(f);
    p = PastasEfetivas(c);
    EXPECT_TRUE(p.baseAusente);
    EXPECT_EQ(p.DiretorioBase, QDir::homePath() + QLatin1Char('/'));
    // Loads the existing file and lets Grava write over it in memory. Finding the old base there,
    // now with its slash, shows that the substitute home folder does not leak into the settings.
    IniFile regravado(f);
    c.Grava(regravado);
    EXPECT_EQ(regravado.ReadString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase")), base + QLatin1Char('/'));
}

// Values that Windows-1252 cannot hold come back as they were; a file of Windows-1252 values,
// read and written with nothing changed, keeps every byte.
TEST(Configuracoes, ValoresForaDoWindows1252)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("KORU.ini"));
    // The three bytes of the UTF-8 byte order mark, which decode to the one character U+FEFF. In
    // the file they stand before a value that is stored as UTF-8.
    const QString marca = QString::fromUtf8("\xEF\xBB\xBF");
    const QString base = dir.filePath(QStringLiteral("Łódź Dados")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(base));
    TConfiguracoes c;
    c.Prefs.DirectoryEditBase = base;
    // U+FEFF is not in Windows-1252 either, so this value needs a mark of its own in front. The
    // reader must remove just that one, or the value would come back as a bare "x".
    c.Conexao.NomeIP = marca + QStringLiteral("x");  // begins with the mark itself
    c.Conexao.URL = QStringLiteral("ação €");        // Windows-1252 holds it
    c.Arquivos = {QStringLiteral("Linha\\Ωmega")};
    {
        IniFile ini(f);
        c.Grava(ini);
        ASSERT_TRUE(ini.save());
    }
    const TConfiguracoes lida = le(f);
    EXPECT_EQ(lida.Prefs.DirectoryEditBase, base);
    EXPECT_EQ(PastasEfetivas(lida).DiretorioBase, base);
    EXPECT_EQ(lida.Conexao.NomeIP, c.Conexao.NomeIP);
    EXPECT_EQ(lida.Conexao.URL, c.Conexao.URL);
    EXPECT_EQ(lida.Arquivos, c.Arquivos);
    // Read without IniFile, because its decoding would hide how each value is stored.
    QFile bruto(f);
    ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
    const QByteArray bytes = bruto.readAll();
    // The encoding is chosen value by value: this one stays in Windows-1252, with ç as E7, ã as E3
    // and € as 80, though the base folder in the same file is marked UTF-8.
    EXPECT_TRUE(bytes.contains("URL=a\xE7\xE3o \x80\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(QByteArray("\xEF\xBB\xBF") + base.toUtf8())) << bytes.constData();

    // A pure Windows-1252 file, read and written back with nothing changed.
    const QByteArray puro = "[Op\xE7\xF5" "es]\r\nDiretorioBase=" + paraWindows1252(dir.filePath(QStringLiteral("São Paulo"))) +
                            "/\r\nHabilitaComandoExt=1\r\n[Conex\xE3o]\r\nIntranet=1\r\nIp=127.0.0.1\r\nPortaRemota=40400\r\n"
                            "NomeIP=m\xE1quina \x80 \x81\r\n[Arquivos]\r\nArqu0=Ger\xEAncia\\Bomba\r\n";
    const QString g = dir.filePath(QStringLiteral("puro.ini"));
    QFile pf(g);
    ASSERT_TRUE(pf.open(QIODevice::WriteOnly));
    pf.write(puro);
    pf.close();
    {
        IniFile ini(g);
        TConfiguracoes p;
        p.Le(ini, QLocale(QLocale::Portuguese, QLocale::Brazil));
        p.Grava(ini);
        ASSERT_TRUE(ini.save());
    }
    QFile depois(g);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    const QByteArray d = depois.readAll();
    // Grava adds many keys that puro lacks, so the test looks for each line instead of comparing
    // whole files. Splitting at '\n' leaves the '\r' on each line, so a value that grew at its end
    // would fail too. The empty last piece always matches.
    for (const QByteArray& linha : puro.split('\n'))
        EXPECT_TRUE(d.contains(linha)) << linha.constData();
}

TEST(Configuracoes, ValoresForaDaFaixa)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("KORU.ini"));
    IniFile ini(f);
    const QString o = QStringLiteral("Opções");
    // Numbers outside the range are moved to the nearest limit instead of going back to the
    // default: 99 decimals become 6, line choice 17 becomes 5 and device -3 becomes 0.
    ini.WriteInteger(o, QStringLiteral("CasasDecimais"), 99);
    ini.WriteInteger(o, QStringLiteral("Linha_Espectro"), 17);
    ini.WriteString(o, QStringLiteral("EspesLinha"), QStringLiteral("grosso"));
    ini.WriteInteger(QStringLiteral("WEBCAM"), QStringLiteral("Device"), -3);
    ASSERT_TRUE(ini.save());
    const TConfiguracoes c = le(f);
    EXPECT_EQ(c.Prefs.SpinEditDecimais, 6);
    EXPECT_EQ(c.Prefs.CmbBoxPrefLinhas, 5);
    EXPECT_EQ(c.Prefs.SpinnerEditLinha, 1);  // not a number: the default
    EXPECT_EQ(c.Webcam.Device, 0);
}
