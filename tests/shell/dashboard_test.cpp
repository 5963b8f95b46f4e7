// The dashboard status documents on real files: a base folder with a configuration, its channel
// folders and trend documents, and a dashboard folder beside it.
#include "support/ArquivosTeste.h"
#include "support/DecimaisScope.h"
#include "support/ScriptedMessages.h"

#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "shell/DashBoard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A trend row: date element, inclusion flag, RPM, temperature and the 15 band values (band 0
// given, the others "0").
Json linha(const Json& data, const char* banda0)
{
    Json l = Json::array({data, true, "1780", "25"});
    l.push_back(banda0);
    for (int b = 1; b < 15; ++b)
        l.push_back("0");
    return l;
}

// The band set of a trend: band 0 active with the given levels, the others inactive.
Json bandas(const char* nivel1, const char* nivel2, bool ativa0 = true)
{
    Json b = Json::object();
    for (const char* k : {"Nome", "Ativo", "Nivel1", "Nivel2"})
        b[k] = Json::array();
    for (int i = 0; i < 15; ++i) {
        b["Nome"].push_back(i == 0 ? "RMS" : i == 1 ? "Pico Max." : "Banda " + std::to_string(i));
        b["Ativo"].push_back(i == 0 && ativa0);
        b["Nivel1"].push_back(i == 0 ? nivel1 : "0");
        b["Nivel2"].push_back(i == 0 ? nivel2 : "0");
    }
    return b;
}

Json aba(int norma, int freq, int linhas) { return Json{{"Norma", norma}, {"FreqMax", freq}, {"NroPontos", linhas}}; }

// Base folder <tmp>/Dados and dashboard folder <tmp>/Painel.
struct Pastas {
    QTemporaryDir tmp;
    ScriptedMessages msgs;
    QString base = tmp.path() + S("/Dados/");
    QString painel = tmp.path() + S("/Painel/");

    void config(const QString& rel, const Json& canais) const
    {
        Json c = Json::object();
        c["Canais"] = canais;
        ASSERT_TRUE(escreveArquivo(base + rel, escreveJson(c)));
    }
    void tendencia(const QString& pastaCanal, const QString& setup, const Json& linhas, const Json& b) const
    {
        Json t = Json::object();
        t["Data"] = linhas;
        t["Bode"] = Json::array();
        t["NomeConfig"] = "Linha1\\Bomba.CFG9";
        t["Bandas"] = b;
        ASSERT_TRUE(escreveArquivo(base + pastaCanal + S("/") + setup + S("/") + setup + S(".HST9"), escreveJson(t)));
    }
    Json status(const QString& rel) const
    {
        Json j;
        EXPECT_TRUE(leJson(leArquivo(painel + rel), &j)) << rel.toStdString();
        return j;
    }
};

} // namespace

// The newest four rows of a velocity set-up V 1kHz 8k with band 0 active (levels 2 and 4) and
// band 1 inactive, under both decimal separators; the trend's dates and values are written with
// either separator.
TEST(DashBoard, StatusOfAConfiguration)
{
    struct Caso {
        QChar separador;
        const char *v0, *v1, *zero, *n1, *n2;
    };
    for (const Caso& c : {Caso{QLatin1Char(','), "3,10", "5,00", "0,00", "2,00", "4,00"},
                          Caso{QLatin1Char('.'), "3.10", "5.00", "0.00", "2.00", "4.00"}}) {
        SCOPED_TRACE(QString(c.separador).toStdString());
        const FormatSettingsScope formato(c.separador, S("dd/MM/yyyy"), S("HH:mm:ss"));
        const DecimaisScope decimais(2);
        Pastas p;
        p.config(S("Linha1/Bomba.CFG9"), Json::array({Json{{"Nr_Canal", 3}, {"Nome", "Motor"}, {"Abas", {aba(2, 4, 2)}}}}));
        p.tendencia(S("Linha1/Motor"), S("V 1kHz 8k"), Json::array({linha("45355,5", "5"), linha("45356.5", "3,1")}),
                    bandas("2", "4,0"));
        // An old status document is replaced.
        ASSERT_TRUE(escreveArquivo(p.painel + S("Linha1/Bomba.json"), "{}"));

        const TDashBoard d(p.base, p.painel);
        EXPECT_EQ(d.NomeArquivoAlarmes(p.base + S("Linha1/Bomba.CFG9")), p.painel + S("Linha1/Bomba.json"));
        ASSERT_TRUE(d.GeraJSON(p.base + S("Linha1/Bomba.CFG9")));
        EXPECT_TRUE(p.msgs.texts().isEmpty());
        const QByteArray bytes = leArquivo(p.painel + S("Linha1/Bomba.json"));
        EXPECT_TRUE(bytes.contains("\"ATEN\\u00c7\\u00c3O\"")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("\"Nome_da_Configura\\u00e7\\u00e3o\": \"Linha1\\\\\""));
        const Json j = p.status(S("Linha1/Bomba.json"));
        EXPECT_EQ(j["Estado_da_Configuração"], "ATENÇÃO");
        ASSERT_EQ(j["Canais"].size(), 1u);
        const Json& canal = j["Canais"][0];
        EXPECT_EQ(canal["Numero_do_Canal"], "3");
        EXPECT_EQ(canal["Nome_do_Canal"], "Motor");
        EXPECT_EQ(canal["Estado_do_Canal"], "ATENÇÃO");
        ASSERT_EQ(canal["Medidas"].size(), 1u);
        const Json& m = canal["Medidas"][0];
        EXPECT_EQ(m["Norma_da_Medida"], "V 1kHz 8k");
        EXPECT_EQ(m["Estado_da_Medida"], "ATENÇÃO");
        ASSERT_EQ(m["Data"].size(), 4u);

        struct Slot {
            double data;
            const char *dataS, *valor, *estado;
        };
        const Slot ultimas[] = {{45356.5, "05/03/2024 12:00:00", c.v0, "ATENÇÃO"},
                              {45355.5, "04/03/2024 12:00:00", c.v1, "Inaceitável"},
                              {0, "", c.zero, "Satisfatório"},
                              {0, "", c.zero, "Satisfatório"}};
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const Json& r = m["Data"][k];
            ASSERT_TRUE(r["Data"].is_number());
            EXPECT_EQ(r["Data"].get<double>(), ultimas[k].data);
            EXPECT_EQ(r["Data_S"], ultimas[k].dataS);
            EXPECT_EQ(r["Estado da Data"], ultimas[k].estado);
            ASSERT_EQ(r["Bandas"].size(), 2u);  // band 0 and band 1; no inactive user band
            const Json& b0 = r["Bandas"][0];
            EXPECT_EQ(b0["Nome_da_Banda"], "RMS");
            EXPECT_EQ(b0["Valor"], ultimas[k].valor);
            EXPECT_EQ(b0["Alarme_1"], c.n1);
            EXPECT_EQ(b0["Alarme_2"], c.n2);
            EXPECT_EQ(b0["Estado"], ultimas[k].estado);
            const Json& b1 = r["Bandas"][1];
            EXPECT_EQ(b1["Nome_da_Banda"], "Pico Max.");
            EXPECT_EQ(b1["Valor"], c.zero);
            EXPECT_EQ(b1["Alarme_1"], c.zero);
            EXPECT_EQ(b1["Alarme_2"], c.zero);
            EXPECT_EQ(b1["Estado"], "Sem Alarme Definido");
        }
    }
}

// Set-ups of several kinds and channels: limits met exactly, no active band, a trend without
// its band set or missing altogether (left out, no state of its own), an active user band
// listed, a date kept as a date text, and the worst newest row deciding.
TEST(DashBoard, SetUpsLeftOutAndStates)
{
    const FormatSettingsScope formato(',', S("dd/MM/yyyy"), S("HH:mm:ss"));
    const DecimaisScope decimais(1);
    Pastas p;
    p.config(S("Bomba.CFG9"),
             Json::array({Json{{"Nr_Canal", 1}, {"Nome", "Mancal"}, {"Abas", {aba(3, 8, 5), aba(0, 4, 0), aba(1, 2, 1)}}},
                          Json{{"Nr_Canal", 2}, {"Nome", "Livre"}, {"Abas", {aba(2, 4, 2)}}},
                          Json{{"Nr_Canal", 4}, {"Nome", "../Fora"}, {"Abas", {aba(2, 4, 2)}}}}));
    // X 20kHz 64k: the newest row equals level 2, the one before level 1; a user band is active.
    Json b = bandas("2", "4");
    b["Ativo"][5] = true;
    b["Nivel1"][5] = "1";
    b["Nivel2"][5] = "9";
    p.tendencia(S("Mancal"), S("X 20kHz 64k"), Json::array({linha("15/12/2020 10:30:00", "2"), linha(44181.5, "4")}), b);
    // E 1kHz 2k has rows but no band set; A 200Hz 4k has no trend document at all.
    Json semBandas = Json::object();
    semBandas["Data"] = Json::array({linha("45000", "1")});
    ASSERT_TRUE(escreveArquivo(p.base + S("Mancal/E 1kHz 2k/E 1kHz 2k.HST9"), escreveJson(semBandas)));
    // Livre: every band inactive.
    p.tendencia(S("Livre"), S("V 1kHz 8k"), Json::array({linha("45000", "7")}), bandas("2", "4", false));
    p.tendencia(S("../Fora"), S("V 1kHz 8k"), Json::array({linha("45000", "7")}), bandas("2", "4"));

    ASSERT_TRUE(TDashBoard(p.base, p.painel).GeraJSON(p.base + S("Bomba.CFG9")));
    const Json j = p.status(S("Bomba.json"));
    EXPECT_EQ(j["Nome_da_Configuração"], "");
    EXPECT_EQ(j["Estado_da_Configuração"], "Inaceitável");
    ASSERT_EQ(j["Canais"].size(), 3u);

    const Json& mancal = j["Canais"][0];
    EXPECT_EQ(mancal["Estado_do_Canal"], "Inaceitável");
    ASSERT_EQ(mancal["Medidas"].size(), 1u);
    const Json& x = mancal["Medidas"][0];
    EXPECT_EQ(x["Norma_da_Medida"], "X 20kHz 64k");
    EXPECT_EQ(x["Data"][0]["Data_S"], "16/12/2020 12:00:00");
    EXPECT_EQ(x["Data"][0]["Estado da Data"], "Inaceitável");
    EXPECT_EQ(x["Data"][1]["Data_S"], "15/12/2020 10:30:00");
    EXPECT_EQ(x["Data"][1]["Bandas"][0]["Estado"], "ATENÇÃO");
    ASSERT_EQ(x["Data"][0]["Bandas"].size(), 3u);
    EXPECT_EQ(x["Data"][0]["Bandas"][2]["Nome_da_Banda"], "Banda 5");
    EXPECT_EQ(x["Data"][0]["Bandas"][2]["Estado"], "Satisfatório");  // its value 0 below level 1
    EXPECT_EQ(x["Data"][0]["Bandas"][2]["Alarme_2"], "9,0");

    const Json& livre = j["Canais"][1];
    EXPECT_EQ(livre["Estado_do_Canal"], "Sem Alarme Definido");
    const Json& r = livre["Medidas"][0]["Data"][0];
    EXPECT_EQ(r["Estado da Data"], "Sem Alarme Definido");
    EXPECT_EQ(r["Bandas"][0]["Valor"], "7,0");
    EXPECT_EQ(r["Bandas"][0]["Alarme_1"], "0,0");
    EXPECT_EQ(r["Bandas"][0]["Estado"], "Sem Alarme Definido");
    // A channel name that is no folder name finds no trend outside its configuration's folder.
    EXPECT_EQ(j["Canais"][2]["Medidas"].size(), 0u);
    EXPECT_EQ(j["Canais"][2]["Estado_do_Canal"], "Sem Alarme Definido");
}

// Nothing is written without a dashboard folder, for a configuration outside the base folder,
// or for one that does not read (reported; the old status document stays).
TEST(DashBoard, WritesNothingWhenItCannot)
{
    Pastas p;
    p.config(S("L/M.CFG9"), Json::array());
    EXPECT_FALSE(TDashBoard(p.base, QString()).GeraJSON(p.base + S("L/M.CFG9")));
    EXPECT_FALSE(TDashBoard(p.base, S("  ")).GeraJSON(p.base + S("L/M.CFG9")));
    EXPECT_FALSE(QFileInfo::exists(p.base + S("L/M.json")));
    EXPECT_FALSE(QFileInfo::exists(S("/L/M.json")));

    ASSERT_TRUE(escreveArquivo(p.tmp.path() + S("/Outro/M.CFG9"), escreveJson(Json::object())));
    EXPECT_FALSE(TDashBoard(p.base, p.painel).GeraJSON(p.tmp.path() + S("/Outro/M.CFG9")));
    EXPECT_FALSE(TDashBoard(p.base, p.painel).GeraJSON(p.base + S("L/Nenhuma.CFG9")));
    EXPECT_TRUE(p.msgs.texts().isEmpty());
    EXPECT_FALSE(QDir(p.painel).exists());

    ASSERT_TRUE(escreveArquivo(p.painel + S("L/M.json"), "antigo"));
    ASSERT_TRUE(escreveArquivo(p.base + S("L/M.CFG9"), "{\"Canais\": ["));
    EXPECT_FALSE(TDashBoard(p.base, p.painel).GeraJSON(p.base + S("L/M.CFG9")));
    ASSERT_EQ(p.msgs.texts().size(), 1);
    EXPECT_TRUE(p.msgs.last().startsWith(S("Arquivo Corrompido")));
    EXPECT_EQ(leArquivo(p.painel + S("L/M.json")), "antigo");

    // A configuration without channels still gets its document.
    p.config(S("L/M.CFG9"), Json::array());
    ASSERT_TRUE(TDashBoard(p.base, p.painel).GeraJSON(p.base + S("L/M.CFG9")));
    EXPECT_EQ(p.status(S("L/M.json"))["Estado_da_Configuração"], "Sem Alarme Definido");
}

// Moving the status documents out of the base folder: only those beside a configuration of the
// same name, nothing inside the new dashboard folder, never the command file, nothing replaced.
TEST(DashBoard, TransfJsonMovesOnlyStatusDocuments)
{
    Pastas p;
    const QString painel = p.base + S("Painel/");  // the new dashboard folder lies in the base
    for (const char* f : {"Linha1/Bomba.CFG9", "Linha1/Bomba.json", "Linha1/Notas.json", "Linha1/Sub/Ven.cfg9",
                          "Linha1/Sub/Ven.JSON", "Command.json", "Command.CFG9", "Painel/P.CFG9", "Painel/P.json",
                          "Linha2/Taken.CFG9", "Linha2/Taken.json"})
        ASSERT_TRUE(escreveArquivo(p.base + S(f), f));
    ASSERT_TRUE(escreveArquivo(painel + S("Linha2/Taken.json"), "ja estava"));

    EXPECT_EQ(TDashBoard(p.base, painel).Transf_Json(p.base), 2);
    EXPECT_EQ(leArquivo(painel + S("Linha1/Bomba.json")), "Linha1/Bomba.json");
    EXPECT_EQ(leArquivo(painel + S("Linha1/Sub/Ven.JSON")), "Linha1/Sub/Ven.JSON");
    EXPECT_FALSE(QFileInfo::exists(p.base + S("Linha1/Bomba.json")));
    for (const char* ficou : {"Linha1/Notas.json", "Command.json", "Painel/P.json", "Linha2/Taken.json"})
        EXPECT_TRUE(QFileInfo::exists(p.base + S(ficou))) << ficou;
    EXPECT_EQ(leArquivo(painel + S("Linha2/Taken.json")), "ja estava");
    EXPECT_EQ(TDashBoard(p.base, QString()).Transf_Json(p.base), 0);
}
