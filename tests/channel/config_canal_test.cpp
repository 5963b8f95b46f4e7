// The channel object of the configuration document: written and read back, with what the
// reader tolerates and what it refuses.
#include "channel/ConfigCanal.h"
#include "core/Geral.h"

#include "platform/FormatSettings.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

namespace {

TRol rol(const char* marca, const char* tipo, int base)
{
    TRol r;
    r.Marca = marca;
    r.Tipo = tipo;
    r.QtEle = base;
    r.FTF = base * 10 + 1;
    r.BSF = base * 10 + 2;
    r.BPFO = base * 10 + 3;
    r.BPFI = base * 10 + 4;
    return r;
}

// A channel with every stored field away from a new window's values.
TConfigCanal canalCompleto()
{
    TConfigCanal c;
    c.NrCanal = 3;
    c.EditNomeCanal = QStringLiteral("MOTOR LOA Ç");
    c.EditRPM = 1785.5f;
    c.SelecionaSensor(TipoSensor::Outro);
    c.EditUnidade = QStringLiteral("bar");
    c.CheckBoxICP = false;
    c.BtnK0 = true;
    c.NumIOSensi = QStringLiteral("10,2");
    c.NumIO_Fre_Eletrica = QStringLiteral("50");
    c.CheckBoxGanhoAuto = false;
    c.ckbxCabo = false;
    c.Top = 30;
    c.Left = -12;
    c.Height = 400;
    c.Width = 640;
    c.Correia = {QStringLiteral("100"), QStringLiteral("250,5"), QStringLiteral("800"), false, QStringLiteral("120"),
                 QStringLiteral("300")};
    c.Corrente = {QStringLiteral("4"), QStringLiteral("28"), QStringLiteral("60")};
    c.FSincXRPM = {QStringLiteral("1"), QStringLiteral("2,5"), QString()};
    c.FSincDesc = {QStringLiteral("Desbalanceamento"), QStringLiteral("Correia"), QString()};
    c.Abas = {Json{{"Norma", 2}, {"FreqMax", 4}}, Json{{"Norma", 0}, {"Medias", 3}}};
    c.Historico = {QStringLiteral("V 1kHz 8k.HST9"), QStringLiteral("E 1kHz 8k.HST9")};
    c.TabelaRol = {rol("GEN", "6205", 9), rol("ABC", "NU 2210 ECP long", 13), TRol{}};
    c.RedutorEntradaRPM = 2;
    for (int s = 0; s < NumeroEstagiosRedutor; ++s) {
        c.Redutor[size_t(s)].ND1 = 12 + s;
        c.Redutor[size_t(s)].ND2 = 25 + s;
    }
    c.Redutor[0].Rol[0] = rol("GEN", "6310", 8);
    c.Redutor[0].Rol[1] = rol("GEN", "6312", 9);
    c.Redutor[0].Rol[1].FTF = 0;  // a bearing whose FTF is 0 keeps its place
    c.Redutor[6].Rol[0] = rol("XYZ", "22220", 21);
    c.PlanetarioEntradaRPM = 1;
    for (int s = 0; s < NumeroEstagiosPlanetario; ++s) {
        TEstagioPlanetario& e = c.RedPlanetario[size_t(s)];
        e.ND_Central = uint8_t(20 + s);
        e.ND_Satelites = uint8_t(30 + s);
        e.Nr_Satelites = uint8_t(3 + s);
        e.ND_Circular = 80 + s;
        e.Estacionario = uint8_t(1 + s % 3);
        e.Entrada = uint8_t(1 + (s + 1) % 3);
    }
    c.RedPlanetario[1].Rol_Central[0] = rol("PLA", "6006", 11);
    c.RedPlanetario[2].Rol_Satelite[0] = rol("PLB", "NA4905", 30);
    c.RedPlanetario[3].Rol_Gaiola[0] = rol("PLC", "6020", 14);
    c.RedPlanetario[4].Rol_Circular[0] = rol("PLD", "61830", 60);
    c.RedPlanetario[4].Rol_Circular[1] = rol("PLE", "61832", 62);
    return c;
}

// The object through the document's bytes and back.
Json porDocumento(const Json& objeto)
{
    Json lido;
    QString erro;
    EXPECT_TRUE(leJson(escreveJson(objeto), &lido, &erro)) << erro.toStdString();
    return lido;
}

Json objetoDe(const char* texto)
{
    Json o;
    EXPECT_TRUE(leJson(QByteArray(texto), &o));
    return o;
}

void esperaIguais(const TConfigCanal& a, const TConfigCanal& b)
{
    EXPECT_EQ(a.NrCanal, b.NrCanal);
    EXPECT_EQ(a.EditNomeCanal, b.EditNomeCanal);
    EXPECT_EQ(a.RdBtnAcel, b.RdBtnAcel);
    EXPECT_EQ(a.RdBtnCorr, b.RdBtnCorr);
    EXPECT_EQ(a.RdBtnProx, b.RdBtnProx);
    EXPECT_EQ(a.RdBtnMic, b.RdBtnMic);
    EXPECT_EQ(a.RdBtnOutro, b.RdBtnOutro);
    EXPECT_EQ(a.CheckBoxICP, b.CheckBoxICP);
    EXPECT_EQ(a.BtnK0, b.BtnK0);
    EXPECT_EQ(a.NumIOSensi, b.NumIOSensi);
    EXPECT_EQ(a.EditUnidade, b.EditUnidade);
    EXPECT_EQ(a.NumIO_Fre_Eletrica, b.NumIO_Fre_Eletrica);
    EXPECT_EQ(a.CheckBoxGanhoAuto, b.CheckBoxGanhoAuto);
    EXPECT_EQ(a.ckbxCabo, b.ckbxCabo);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Correia, b.Correia);
    EXPECT_EQ(a.Corrente, b.Corrente);
    EXPECT_EQ(a.FSincXRPM, b.FSincXRPM);
    EXPECT_EQ(a.FSincDesc, b.FSincDesc);
    EXPECT_EQ(a.Abas, b.Abas);
    EXPECT_EQ(a.TabelaRol, b.TabelaRol);
    EXPECT_EQ(a.RedutorEntradaRPM, b.RedutorEntradaRPM);
    EXPECT_EQ(a.Redutor, b.Redutor);
    EXPECT_EQ(a.PlanetarioEntradaRPM, b.PlanetarioEntradaRPM);
    EXPECT_EQ(a.RedPlanetario, b.RedPlanetario);
}

} // namespace

// Written and read in a new window, a channel object restores every field the reader reads; the
// speed is not among them (it comes from the link), nor the trend document names.
TEST(ConfigCanal, EscritoELidoRestauraTudo)
{
    for (QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope formato(separador);
        const TConfigCanal original = canalCompleto();
        const Json objeto = EscreveObjetoCanal(original);
        EXPECT_EQ(objeto["RPM"], (QStringLiteral("1785") + separador + QStringLiteral("50")).toStdString());
        EXPECT_EQ(objeto["Historico"].size(), 2u);
        TConfigCanal lido;
        LeObjetoCanal(porDocumento(objeto), lido, TLeituraCanal{true});
        esperaIguais(lido, original);
        EXPECT_EQ(lido.EditRPM, 0.0f);
        EXPECT_EQ(lido.NumeroAbas(), 2);
    }
}

// The keys in the writer's order, with their types.
TEST(ConfigCanal, ChavesNaOrdemDoEscritor)
{
    const Json o = EscreveObjetoCanal(canalCompleto());
    std::vector<std::string> chaves;
    for (auto it = o.begin(); it != o.end(); ++it)
        chaves.push_back(it.key());
    const std::vector<std::string> esperadas = {
        "Nr_Canal", "Nome",      "RPM",    "Acel",   "Amp",     "um",    "outro",      "ICP",
        "K0",       "Sensi",     "Unidade", "F_Eletrica", "GanhoAuto", "VerificaCabo", "Top", "Left",
        "Height",   "Width",     "Correia", "Corrente", "FSinc",  "Abas",  "Historico",  "Rolamento",
        "Redutor",  "Planetario"};
    EXPECT_EQ(chaves, esperadas);
    EXPECT_TRUE(o["Nr_Canal"].is_number_integer());
    EXPECT_TRUE(o["Sensi"].is_string());
    EXPECT_TRUE(o["Correia"]["Entrada"].is_boolean());
    // Used bearings only, in table order; every gearbox stage with its own list.
    EXPECT_EQ(o["Rolamento"]["Marca"], Json({"GEN", "ABC"}));
    EXPECT_EQ(o["Rolamento"]["Tipo"][1], "NU 2210 ECP lon");  // 15 characters
    EXPECT_EQ(o["Redutor"]["ND1"], Json({12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(o["Redutor"]["Rol"].size(), 7u);
    EXPECT_EQ(o["Redutor"]["Rol"][0]["FTF"], Json({81, 0}));
    EXPECT_EQ(o["Redutor"]["Rol"][1]["Marca"], Json::array());
    EXPECT_EQ(o["Planetario"]["Rol_Circular"].size(), 5u);
}

// Without "Abas" the window keeps its one tab; with them, one tab per frame object.
TEST(ConfigCanal, Abas)
{
    TConfigCanal c = canalCompleto();
    LeObjetoCanal(objetoDe(R"({"Nome": "A"})"), c);
    EXPECT_TRUE(c.Abas.empty());
    EXPECT_EQ(c.NumeroAbas(), 1);
    LeObjetoCanal(objetoDe(R"({"Abas": [{}, {}, {"Norma": 1}]})"), c);
    EXPECT_EQ(c.NumeroAbas(), 3);
    EXPECT_EQ(c.Abas[2]["Norma"], 1);
    LeObjetoCanal(objetoDe(R"({"Abas": "nada"})"), c);
    EXPECT_EQ(c.NumeroAbas(), 1);
}

// The point name becomes a folder name: whatever the document holds, it never leaves the data
// folder.
TEST(ConfigCanal, NomeDoPontoNaoSaiDaPasta)
{
    QTemporaryDir dir;
    const QString dados = dir.filePath(QStringLiteral("Maquina"));
    QDir().mkpath(dados);
    // A name is trimmed and kept as stored (its history lies in the folder of that name), or
    // refused, said and left empty; never cut into another name.
    struct Caso {
        const char* documento;
        const char* nome;
        bool recusado;
    };
    const Caso casos[] = {
        {R"({"Nome": "..\\x"})", "", true},
        {R"({"Nome": "../../etc"})", "", true},
        {R"({"Nome": "  MANCAL 1  "})", "MANCAL 1", false},
        {R"({"Nome": "a\u0001b"})", "", true},
        {R"({"Nome": ".."})", "", true},
        {R"({"Nome": "C:\\Windows"})", "", true},
        {R"({"Nome": "BOMBA 1.5"})", "BOMBA 1.5", false},
        {R"({"Nome": "Mancal [LA]"})", "Mancal [LA]", false},
        {R"({"Nome": "M1: Vert"})", "M1: Vert", false},
        {R"({"Nome": "a*b"})", "a*b", false},
        {R"({"Nome": "   "})", "", false},
    };
    for (const Caso& c : casos) {
        ScriptedMessages msgs;
        TConfigCanal canal;
        LeObjetoCanal(objetoDe(c.documento), canal);
        EXPECT_EQ(canal.EditNomeCanal, QString::fromUtf8(c.nome)) << c.documento;
        EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), c.recusado ? 1 : 0) << c.documento;
        const QString pasta = QDir::cleanPath(PastaDoCanal(dados, dir.path(), canal.EditNomeCanal));
        if (canal.EditNomeCanal.isEmpty())
            EXPECT_TRUE(pasta.isEmpty()) << c.documento;
        else
            EXPECT_EQ(QFileInfo(pasta).absolutePath(), QFileInfo(dados).absoluteFilePath()) << c.documento;
    }
    for (const char* nome : {"..", ".", "a/b", "..\\x", ""})
        EXPECT_TRUE(PastaDoCanal(dados, dir.path(), QString::fromLatin1(nome)).isEmpty()) << nome;
    EXPECT_TRUE(PastaDoCanal(QString(), dir.path(), QStringLiteral("A")).isEmpty());
}

// The gearbox teeth are read element by element into their own stage: a zero keeps its stage.
TEST(ConfigCanal, DentesDoRedutorNoProprioEstagio)
{
    TConfigCanal c;
    LeObjetoCanal(objetoDe(R"({"Redutor": {"ND1": [12, 0, 30, 0, 0, 0, 0], "ND2": [25, 0, 61]}})"), c);
    EXPECT_EQ(c.Redutor[0].ND1, 12);
    EXPECT_EQ(c.Redutor[1].ND1, 0);
    EXPECT_EQ(c.Redutor[2].ND1, 30);
    EXPECT_EQ(c.Redutor[2].ND2, 61);
    // A list without the first stage's key leaves that stage at 0; a short list leaves the
    // stages it does not reach empty, not as the window's previous document had them.
    c.Redutor[6].Rol[0] = rol("OLD", "x", 1);
    c.RedPlanetario[4].ND_Central = 20;
    c.RedPlanetario[3].Rol_Gaiola[0] = rol("OLD", "y", 2);
    LeObjetoCanal(objetoDe(R"({"Redutor": {"ND2": [7]}, "Planetario": {"ND_Central": [18]}})"), c);
    EXPECT_EQ(c.Redutor[0].ND1, 0);
    EXPECT_EQ(c.Redutor[0].ND2, 7);
    EXPECT_EQ(c.RedPlanetario[0].ND_Central, 18);
    for (size_t e = 1; e < c.Redutor.size(); ++e)
        EXPECT_EQ(c.Redutor[e], TEstagioRedutor{}) << e;
    for (size_t e = 1; e < c.RedPlanetario.size(); ++e)
        EXPECT_EQ(c.RedPlanetario[e], TEstagioPlanetario{}) << e;
}

// Bearings of the gear stages are read by position, so each keeps its own values; a stage's
// list replaces the bearings a window held before.
TEST(ConfigCanal, RolamentosPorPosicao)
{
    TConfigCanal c;
    for (int j = 0; j < 5; ++j)
        c.RedPlanetario[0].Rol_Satelite[size_t(j)] = rol("OLD", "x", j);
    LeObjetoCanal(objetoDe(R"({"Planetario": {"Rol_Satelite": [
        {"Marca": ["A", "B"], "Tipo": ["t1", "t2"], "QtEle": [8, 9], "FTF": [0, "x"], "BSF": [1, 2],
         "BPFO": [3, 4], "BPFI": [5, 6, 7, 8]}]},
        "Redutor": {"Rol": [{"Marca": ["G1"], "FTF": [400]}, {}, {}, {}, {}, {}, {}, {"Marca": ["8th"]}]}})"),
                  c);
    const TRolEixo& s = c.RedPlanetario[0].Rol_Satelite;
    EXPECT_EQ(s[0].Marca.toString(), QStringLiteral("A"));
    EXPECT_EQ(s[0].FTF, 0);
    EXPECT_EQ(s[1].Marca.toString(), QStringLiteral("B"));
    EXPECT_EQ(s[1].FTF, 0);  // unreadable: left empty, not moved
    EXPECT_EQ(s[1].BSF, 2);
    EXPECT_EQ(s[1].BPFI, 6);
    EXPECT_TRUE(s[2].Marca.isEmpty());
    EXPECT_EQ(s[2].BPFI, 7);  // beyond the makers: a free slot's values as stored
    EXPECT_TRUE(s[4].Marca.isEmpty());
    EXPECT_EQ(c.Redutor[0].Rol[0].FTF, 400);
    EXPECT_TRUE(c.Redutor[6].Rol[0].Marca.isEmpty());  // an eighth stage is ignored
}

// The point's bearing table: the bearings with a maker in order, then one free entry.
TEST(ConfigCanal, TabelaDeRolamentos)
{
    TConfigCanal c;
    LeObjetoCanal(objetoDe(R"({"Rolamento": {"Marca": ["A", "", "BBBB"], "Tipo": ["6205", "6206"],
        "QtEle": [9, 8], "FTF": [1, 2], "BSF": [3, "x", 4], "BPFO": [], "BPFI": [5]}})"),
                  c);
    ASSERT_EQ(c.TabelaRol.size(), 3u);
    EXPECT_EQ(c.TabelaRol[0].Marca.toString(), QStringLiteral("A"));
    EXPECT_EQ(c.TabelaRol[1].Marca.toString(), QStringLiteral("BBB"));
    EXPECT_EQ(c.TabelaRol[1].Tipo.toString(), QStringLiteral("6206"));
    EXPECT_EQ(c.TabelaRol[1].QtEle, 8);
    EXPECT_EQ(c.TabelaRol[0].BSF, 3);
    EXPECT_EQ(c.TabelaRol[1].BSF, 0);  // the list ends at a value that cannot be read
    EXPECT_EQ(c.TabelaRol[2], TRol{});
    LeObjetoCanal(objetoDe("{}"), c);
    EXPECT_EQ(c.TabelaRol, std::vector<TRol>{TRol{}});
}

// Values outside their ranges are ignored like unreadable ones; the window keeps what it had.
TEST(ConfigCanal, ForaDosLimites)
{
    TConfigCanal c;
    c.RedPlanetario[0].ND_Central = 17;
    c.RedPlanetario[1].Estacionario = 2;
    c.RedPlanetario[1].Nr_Satelites = 4;
    c.Redutor[1].ND1 = 40;
    LeObjetoCanal(objetoDe(R"({"Nr_Canal": 300, "K0": "talvez", "Sensi": {"x": 1}, "Unidade": null,
        "Redutor": {"EntradaRPM": 9, "ND1": [5, -3]},
        "Planetario": {"EntradaRPM": -1, "ND_Central": [256], "Estacionario": [1, 4],
                       "Nr_Satelites": [3, 1e9]}})"),
                  c);
    EXPECT_EQ(c.NrCanal, 1);
    EXPECT_FALSE(c.BtnK0);  // up when the value cannot be read
    EXPECT_EQ(c.NumIOSensi, QStringLiteral("100"));
    EXPECT_EQ(c.EditUnidade, QStringLiteral("g"));
    EXPECT_EQ(c.RedutorEntradaRPM, 0);
    EXPECT_EQ(c.Redutor[0].ND1, 5);
    // Every stage is cleared before reading: nothing of the window's previous document stays.
    EXPECT_EQ(c.Redutor[1].ND1, 0);
    EXPECT_EQ(c.PlanetarioEntradaRPM, 0);
    EXPECT_EQ(c.RedPlanetario[0].ND_Central, 0);
    EXPECT_EQ(c.RedPlanetario[1].Estacionario, mpNenhum);
    EXPECT_EQ(c.RedPlanetario[1].Nr_Satelites, 0);
    c.NrCanal = 2;
    LeObjetoCanal(objetoDe(R"({"Nr_Canal": 0})"), c);
    EXPECT_EQ(c.NrCanal, 2);
    LeObjetoCanal(objetoDe(R"({"Nr_Canal": "8"})"), c);
    EXPECT_EQ(c.NrCanal, 8);
}

// The sensor kind: a checked kind sets the unit and the supply (read in the order "Acel", "Amp",
// "um", "outro", so the last checked wins), the stored unit and supply then win; a
// microphone is written with the four stored kinds off and reads back as the microphone.
TEST(ConfigCanal, TipoDoSensor)
{
    TConfigCanal mic;
    mic.SelecionaSensor(TipoSensor::Microfone);
    EXPECT_EQ(mic.EditUnidade, QStringLiteral("db"));
    const Json o = EscreveObjetoCanal(mic);
    for (const char* k : {"Acel", "Amp", "um", "outro"})
        EXPECT_EQ(o[k], false) << k;
    TConfigCanal novo;
    novo.SelecionaSensor(TipoSensor::Acelerometro);
    LeObjetoCanal(porDocumento(o), novo);
    EXPECT_EQ(novo.Sensor(), TipoSensor::Microfone);
    EXPECT_EQ(novo.EditUnidade, QStringLiteral("db"));

    struct Caso {
        const char* documento;
        TipoSensor tipo;
        const char* unidade;
        bool icp;
    };
    const Caso casos[] = {
        {R"({"Amp": true})", TipoSensor::Corrente, "Amp", false},
        {R"({"um": true})", TipoSensor::Proximidade, "µm", false},
        {R"({"outro": true})", TipoSensor::Outro, "g", false},
        {R"({"outro": true, "Unidade": "psi"})", TipoSensor::Outro, "psi", false},
        {R"({"Amp": true, "Acel": true, "ICP": true})", TipoSensor::Corrente, "Amp", true},
        {R"({"Acel": true, "um": true, "ICP": true, "Unidade": "mil"})", TipoSensor::Proximidade, "mil", true},
        // The four kinds off: the microphone, then the stored unit and supply.
        {R"({"Acel": false, "Amp": false, "um": false, "outro": false})", TipoSensor::Microfone, "db", false},
        {R"({"Acel": false, "Amp": false, "um": false, "outro": false, "Unidade": "Pa", "ICP": true})",
         TipoSensor::Microfone, "Pa", true},
    };
    for (const Caso& c : casos) {
        TConfigCanal canal;
        LeObjetoCanal(objetoDe(c.documento), canal);
        EXPECT_EQ(canal.Sensor(), c.tipo) << c.documento;
        EXPECT_EQ(canal.EditUnidade, QString::fromUtf8(c.unidade)) << c.documento;
        EXPECT_EQ(canal.CheckBoxICP, c.icp) << c.documento;
    }
}

// An older document without the belt's mass and tension still restores the rest of the belt; a
// missing dimension ends the belt there. The motor group reads its members until one is missing.
TEST(ConfigCanal, CorreiaEMotorDeDocumentosAntigos)
{
    TConfigCanal c = canalCompleto();
    LeObjetoCanal(objetoDe(R"({"Correia": {"Diametro_P1": "90", "Diametro_P2": "180", "Distancia": "500",
        "Entrada": true}, "Corrente": {"Nr_Polos": "2", "Freq_Rede": "50"}})"),
                  c);
    EXPECT_EQ(c.Correia, (TConfigCorreia{QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("500"), true,
                                         QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(c.Corrente, (TConfigMotor{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")}));

    c = canalCompleto();
    LeObjetoCanal(objetoDe(R"({"Correia": {"Diametro_P2": "180", "Distancia": "500", "Entrada": true,
        "Massa": "99"}})"),
                  c);
    EXPECT_EQ(c.Correia.Diametro_P2, QStringLiteral("180"));
    EXPECT_EQ(c.Correia.Diametro_P1, QStringLiteral("0"));
    EXPECT_EQ(c.Correia.Distancia, QStringLiteral("0"));
    EXPECT_FALSE(c.Correia.Entrada);  // not reached: as it was
    EXPECT_EQ(c.Correia.Massa, QStringLiteral("120"));

    LeObjetoCanal(objetoDe("{}"), c);
    EXPECT_EQ(c.Correia.Diametro_P2, QStringLiteral("0"));
    EXPECT_EQ(c.Corrente, TConfigMotor{});
}

// The fault-frequency table: one row per coefficient; descriptions fill the rows there are.
TEST(ConfigCanal, TabelaDeFrequencias)
{
    TConfigCanal c;
    LeObjetoCanal(objetoDe(R"({"FSinc": {"xRPM": ["1", 2, "3"], "Desc": ["um", "dois", "três", "quatro"]}})"), c);
    EXPECT_EQ(c.FSincXRPM, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(c.FSincDesc, (QStringList{"um", "dois", "três"}));
    LeObjetoCanal(objetoDe(R"({"FSinc": {"Desc": ["só"]}})"), c);
    EXPECT_EQ(c.FSincXRPM, QStringList{QString()});
    EXPECT_EQ(c.FSincDesc, QStringList{QStringLiteral("só")});
    LeObjetoCanal(objetoDe("{}"), c);
    EXPECT_EQ(c.FSincXRPM, QStringList{QString()});
    EXPECT_EQ(c.FSincDesc, QStringList{QString()});
}
