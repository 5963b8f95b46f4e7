// The frame object of the configuration document: written from one frame, read into another,
// with the set-up's trend document beside it.
#include "FakesFrame.h"

#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/PastaOculta.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace koru;
using namespace koru::teste;

namespace {

// Counts the calls of the hook, which lets a test check that opening a configuration runs it once
// per call of AbreConfigFrame.
class FrameLido : public TFrameSinal {
public:
    using TFrameSinal::TFrameSinal;
    int exibicoes = 0;
    void AposAbreConfigFrame() override { ++exibicoes; }
};

// A frame of the channel "Mancal LA" in the data folder Dados/Motor of a temporary base folder,
// for the configuration Dados/Motor/Bomba.CFG9.
struct Ambiente {
    // Declared first and therefore destroyed last: the folder is removed only after the frame that
    // works in it is gone.
    QTemporaryDir dir;
    ScriptedMessages msgs;
    FrameTesteDe<FrameLido> t;
    QString base, dados;

    Ambiente()
    {
        // The base ends in a slash, so the data folder is a plain append. The trend document later
        // stores the configuration relative to this base, as Motor\Bomba.CFG9.
        base = dir.path() + QStringLiteral("/Dados/");
        dados = base + QStringLiteral("Motor");
        t.principal.diretorioBase = base;
        t.principal.diretorioDados = dados;
        t.principal.nomeConfig = dados + QStringLiteral("/Bomba.CFG9");
        t.canal.nome = QStringLiteral("Mancal LA");
    }
    FrameLido& f() { return *t.frame; }

    // The set-up of the user: velocity, 2kHz, 16k lines, 5 averages, two marks, automatic
    // bands and four bands beside the fixed three, options of the trend panel changed.
    void preenche()
    {
        FrameLido& f = *t.frame;
        f.BtnNormaImagem = 39;
        f.ComboBoxFiltro = 5;
        f.ComboBoxLinhas = 3;
        f.SpinEditMedia = 5;
        f.NumFreqIntegral = QStringLiteral("2,5");
        f.CheckBoxPilha = true;
        f.SpinnerPilhaEspectro = 7;
        f.ChkBxEliminaEspectros = true;
        f.SpinnerEliminaEspectro = 12;
        f.ComboBoxEliminaEspectro = 1;
        f.ChkBxEliminaLinhas = true;
        f.SpinnerEliminaLinhas = 2;
        f.ComboBoxEliminaLinhas = 1;
        // The calls come after the controls they depend on. With the image index at 39, the filter
        // at 5 and the lines at 3, the set-up ends up named "V 2kHz 16k".
        f.SetaNrPontos();
        f.SetNorma();
        f.NrBandas_CPB = 2;
        // Holds one entry more than there are bands, here three for two, while Val_CPB has exactly
        // one per band. The 4.5 is the largest limit and comes back as Max.CPB after reading.
        f.Ala_CPB = {{1.5f, 2.25f, 40}, {3.0f, 4.5f, 52}, {0.0f, 0.0f, 4095}};
        f.Val_CPB = {1.25f, 2.5f};
        // Gives the fields differing patterns, so that swapped members or shifted indices show.
        // Band 3, for example, gets inactive, relay on, 30 to 37, levels 1.5 and 3.25, exclusion 3
        // to 6. Halves and quarters are exact in a float, so the later comparison of whole alarms
        // can be strict.
        for (int b = 0; b < NumeroBandas; ++b) {
            const size_t k = size_t(b);
            if (b >= 3)
                f.Alarme.Nome[k] = QStringLiteral("Banda %1").arg(b);
            f.Alarme.Ativo[k] = b % 2 == 0;
            f.Alarme.Rele[k] = b % 3 == 0;
            f.Alarme.FreqInf[k] = 10 * b;
            f.Alarme.FreqSup[k] = 10 * b + 7;
            f.Alarme.Nivel1[k] = 0.5f * float(b);
            f.Alarme.Nivel2[k] = float(b) + 0.25f;
            f.Alarme.ExclInf[k] = b;
            f.Alarme.ExclSup[k] = 2 * b;
            f.Alarme.ExclAtivo[k] = b == 4;
        }
        f.MarcasLblFreq = {{true, 120, QStringLiteral("Engrenamento")}, {false, 33, QStringLiteral("Correia Ç")}, {}};
        // Must come last, after SetNorma: the tests use the folder and the trend file name that
        // belong to this set-up as soon as preenche returns.
        f.MontaNome();
    }

    // Saving has an effect beyond the returned object: the trend document on disk is written too.
    // EXPECT is used because the ASSERT macros cannot be used in a function that returns a value.
    Json salva()
    {
        Json obj = Json::object();
        EXPECT_TRUE(t.frame->SalvaConfigFrame(obj));
        return obj;
    }
};

// The bytes of an object as a document writes them, read back.
Json ida_e_volta(const Json& obj)
{
    // Going through the bytes makes the reader meet what a stored document holds, with number
    // texts and escapes, and not the object still in memory.
    Json lido;
    EXPECT_TRUE(leJson(escreveJson(obj), &lido));
    return lido;
}

// Lists the keys in the object's own iteration order, so comparing with a fixed list checks the
// order of the members as well as their presence, and an extra member fails.
QStringList chaves(const Json& obj)
{
    QStringList l;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        l << QString::fromStdString(it.key());
    return l;
}

} // namespace

TEST(ConfigFrame, EscritaELeituraComOsDoisSeparadores)
{
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(sep).toStdString());
        // Set before the frame is filled and saved, because the separator decides the text of the
        // fractional numbers: 3.25 becomes "3,25" in one pass and "3.25" in the other.
        FormatSettingsScope escopo(sep);
        Ambiente a;
        a.preenche();
        const Json obj = a.salva();

        EXPECT_EQ(chaves(obj), QStringList({"Norma", "Unidade", "Filtro", "FreqMax", "NroPontos", "Medias", "Historico",
                                            "Pilha", "FazerPilha", "ApagaEspectro", "EliminaEspectro",
                                            "ApagaEspectroMesDia", "EliminaLinhas", "ApagaLinha", "ApagaLinhaMesDia",
                                            "CPB", "Bandas", "Marcas"}));
        EXPECT_EQ(chaves(obj["CPB"]), QStringList({"NrBandas_CPB", "Freq", "Val", "Ala1", "Ala2"}));
        EXPECT_EQ(chaves(obj["Bandas"]), QStringList({"Nome", "Ativo", "Rele", "FreqInf", "FreqSup", "Nivel1",
                                                      "Nivel2", "ExclInf", "ExclSup", "ExclAtivo"}));
        // The member holds the bare file name, made of the set-up's name and the extension,
        // without a folder.
        EXPECT_EQ(obj["Historico"], "V 2kHz 16k.HST9");
        const QString d = QString(sep);
        // Band 3 has Nivel2 = 3 + 0.25, written as text with the separator of this pass.
        EXPECT_EQ(JsonDoc::asString(obj["Bandas"]["Nivel2"][3]), QStringLiteral("3") + d + QStringLiteral("25"));
        EXPECT_EQ(JsonDoc::asString(obj["CPB"]["Val"][0]), QStringLiteral("1") + d + QStringLiteral("25"));
        EXPECT_EQ(obj["CPB"]["Freq"].size(), 3u);
        EXPECT_EQ(obj["CPB"]["Val"].size(), 2u);
        // Two marks and the empty spare.
        EXPECT_EQ(obj["Marcas"]["Coment"], Json::array({"Engrenamento", "Correia \xC3\x87", ""}));
        // The three arrays run in parallel: one index gives the text, position and state of the
        // same mark.
        EXPECT_EQ(obj["Marcas"]["Posicao"], Json::array({120, 33, 0}));
        EXPECT_EQ(obj["Marcas"]["Check"], Json::array({true, false, false}));
        const QByteArray bytes = escreveJson(obj);
        // Letters outside ASCII are written as escapes; the reading below shows that the Ç comes
        // back from them.
        EXPECT_TRUE(bytes.contains("Correia \\u00c7")) << bytes.constData();

        // A new frame in a new session reads every field back.
        FrameTesteDe<FrameLido> novo;
        // The new frame needs the same folders and channel name, since the data folder expected at
        // the end is built from them.
        novo.principal = a.t.principal;
        novo.canal.nome = a.t.canal.nome;
        novo.frame->FrameCreate();
        novo.frame->AbreConfigFrame(ida_e_volta(obj));
        FrameLido& f = *novo.frame;
        const FrameLido& o = a.f();
        EXPECT_EQ(f.Norma.Index, 2);
        EXPECT_EQ(f.BtnNormaImagem, 39);
        EXPECT_EQ(f.ComboBoxFiltro, 5);
        EXPECT_EQ(f.ComboBoxLinhas, 3);
        EXPECT_EQ(f.SpinEditMedia, 5);
        // This value is text and keeps its comma in both passes, whatever the current separator
        // is.
        EXPECT_EQ(f.NumFreqIntegral, QStringLiteral("2,5"));
        EXPECT_EQ(f.Norma.Nome, QStringLiteral("V 2kHz 16k"));
        EXPECT_TRUE(f.CheckBoxPilha);
        EXPECT_EQ(f.SpinnerPilhaEspectro, 7);
        EXPECT_TRUE(f.ChkBxEliminaEspectros);
        EXPECT_EQ(f.SpinnerEliminaEspectro, 12);
        EXPECT_EQ(f.ComboBoxEliminaEspectro, 1);
        EXPECT_TRUE(f.ChkBxEliminaLinhas);
        EXPECT_EQ(f.SpinnerEliminaLinhas, 2);
        EXPECT_EQ(f.ComboBoxEliminaLinhas, 1);
        EXPECT_EQ(f.Alarme, o.Alarme);
        EXPECT_EQ(f.NrBandas_CPB, 2);
        ASSERT_EQ(f.Ala_CPB.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(f.Ala_CPB[k].Freq, o.Ala_CPB[k].Freq);
            EXPECT_FLOAT_EQ(f.Ala_CPB[k].Ala1, o.Ala_CPB[k].Ala1);
            EXPECT_FLOAT_EQ(f.Ala_CPB[k].Ala2, o.Ala_CPB[k].Ala2);
        }
        // The maximum is worked out again on reading: the largest of 1.5, 2.25, 3.0, 4.5 and the
        // zeros of the last entry.
        EXPECT_FLOAT_EQ(f.Max.CPB, 4.5f);
        EXPECT_EQ(f.Val_CPB, o.Val_CPB);
        ASSERT_EQ(f.MarcasLblFreq.size(), 3u);
        EXPECT_EQ(f.MarcasLblFreq[1].Coment.toString(), QStringLiteral("Correia Ç"));
        EXPECT_EQ(f.MarcasLblFreq[1].Position, 33);
        EXPECT_FALSE(f.MarcasLblFreq[1].Checked);
        EXPECT_TRUE(f.MarcasLblFreq[0].Checked);
        EXPECT_TRUE(f.MarcasLblFreq[2].Coment.toString().isEmpty());
        // The set-up is locked until the trend reader decides, and the band limits belong to it.
        EXPECT_FALSE(f.SetupHabilitado);
        EXPECT_FALSE(f.MudouParametro);
        // The remembered indices equal the opened ones, 3 for the lines and 5 for the filter, so
        // opening a document does not count as a change of parameters.
        EXPECT_EQ(f.IndexPontosAnt, 3);
        EXPECT_EQ(f.IndexFreqAnt, 5);
        EXPECT_EQ(f.DiretorioDeDados, a.dados + QStringLiteral("/Mancal LA/V 2kHz 16k/"));
        EXPECT_EQ(f.exibicoes, 1);
    }
}

TEST(ConfigFrame, HistoricoRecebeNomeDaConfiguracaoEBandasEGuardaAsLinhas)
{
    Ambiente a;
    a.preenche();
    // A trend document with history that the frame never read.
    ASSERT_TRUE(QDir().mkpath(a.f().DiretorioDeDados));
    JsonDoc antigo;
    // One record is enough to tell a trend document that was kept from one that was started anew.
    antigo.put(QStringLiteral("Data[]"), Json::array({"44562,4375", true, "1500", "0"}));
    antigo.put(QStringLiteral("NomeConfig"), "Outra\\Velha.CFG9");
    ASSERT_TRUE(antigo.save(a.f().NomeHistorico));

    Json obj = Json::object();
    obj["Data"] = Json::array({1, 2});  // a member that no frame object holds
    // The object is passed in with a foreign member to show that saving drops what it held before
    // instead of adding to it.
    ASSERT_TRUE(a.f().SalvaConfigFrame(obj));
    EXPECT_FALSE(obj.contains("Data"));

    JsonDoc hist;
    ASSERT_TRUE(hist.load(a.f().NomeHistorico));
    // The old name is replaced by the current one, relative to the base folder and with a
    // backslash, while the record in Data stays.
    EXPECT_EQ(hist.string(QStringLiteral("NomeConfig")), QStringLiteral("Motor\\Bomba.CFG9"));
    EXPECT_EQ(hist.root()["Data"].size(), 1u);
    // The trend document takes only six of the ten band members; the relay and the exclusion
    // fields stay in the configuration.
    EXPECT_EQ(chaves(hist.root()["Bandas"]), QStringList({"Nome", "Ativo", "FreqInf", "FreqSup", "Nivel1", "Nivel2"}));
    EXPECT_EQ(hist.root()["Bandas"]["Nome"], obj["Bandas"]["Nome"]);
    EXPECT_EQ(hist.root()["Bandas"]["Nivel1"], obj["Bandas"]["Nivel1"]);

    // A new tab creates its set-up folder and a trend document with only the name and the bands.
    a.t.frame->ComboBoxLinhas = 2;
    // The name is rebuilt after the new line index: 2 stands for 8k, so the next save goes to
    // another folder and leaves the 16k history alone.
    a.t.frame->SetNorma();
    a.t.frame->MontaNome();
    Json novo = Json::object();
    ASSERT_TRUE(a.f().SalvaConfigFrame(novo));
    JsonDoc vazio;
    ASSERT_TRUE(vazio.load(a.dados + QStringLiteral("/Mancal LA/V 2kHz 8k/V 2kHz 8k.HST9")));
    EXPECT_EQ(chaves(vazio.root()), QStringList({"NomeConfig", "Bandas"}));
}

// "Esconder Sub-Pastas" hides the channel folder when the frame is saved; a configuration opened
// with the preference off shows it again.
TEST(ConfigFrame, PastaDoCanalOcultaPelaPreferencia)
{
    Ambiente a;
    a.preenche();
    const QString canal = a.dados + QStringLiteral("/Mancal LA");
    a.t.principal.prefs.ChkEscondePastas = true;
    // Called for its effect on the folder as well; the object is then opened twice below, with the
    // preference off and on.
    const Json obj = a.salva();
    EXPECT_TRUE(pastaOculta(canal));
    // Checks the same state from the parent folder, whose list of hidden names must include the
    // channel.
    EXPECT_TRUE(nomesOcultos(a.dados).contains(QStringLiteral("Mancal LA")));

    a.t.principal.prefs.ChkEscondePastas = false;
    a.f().AbreConfigFrame(obj);
    EXPECT_FALSE(pastaOculta(canal));
    // Opening works in both directions: with the preference on again, the folder just shown is
    // hidden once more.
    a.t.principal.prefs.ChkEscondePastas = true;
    a.f().AbreConfigFrame(obj);
    EXPECT_TRUE(pastaOculta(canal));
}

// A trend document that cannot be parsed makes the save return false with one message, but the
// file keeps its bytes, so whatever can still be recovered from it is not lost.
TEST(ConfigFrame, HistoricoIlegivelNaoESobrescrito)
{
    Ambiente a;
    a.preenche();
    // Cut off in the middle of a value, as a partly written file would be.
    const QByteArray danificado = "{\"Data\": [[\"44562\", tr";
    escreveArquivo(a.f().NomeHistorico, danificado);
    Json obj = Json::object();
    EXPECT_FALSE(a.f().SalvaConfigFrame(obj));
    EXPECT_EQ(obj["Medias"], 5);  // the frame object is written all the same
    ASSERT_EQ(a.msgs.texts().size(), 1);
    EXPECT_TRUE(a.msgs.last().startsWith(QStringLiteral("O histórico não pôde ser lido e não foi sobrescrito")));
    EXPECT_EQ(leArquivo(a.f().NomeHistorico), danificado);
}

// A mark with empty text is skipped as a whole. If only the text were dropped, "b" would move to
// index 1 and wrongly take position 20 and the unchecked state.
TEST(ConfigFrame, MarcaSemTextoLevaSuaPosicaoESeuEstado)
{
    Ambiente a;
    Json obj = Json::object();
    obj["Marcas"] = {{"Coment", {"a", "", "b"}}, {"Posicao", {10, 20, 30}}, {"Check", {true, false, true}}};
    a.f().AbreConfigFrame(obj);
    const auto& m = a.f().MarcasLblFreq;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Coment.toString(), QStringLiteral("a"));
    EXPECT_EQ(m[0].Position, 10);
    EXPECT_TRUE(m[0].Checked);
    EXPECT_EQ(m[1].Coment.toString(), QStringLiteral("b"));
    EXPECT_EQ(m[1].Position, 30);
    EXPECT_TRUE(m[1].Checked);
    // One empty mark follows the real ones, with position 0 and unchecked; it does not come from
    // the skipped entry.
    EXPECT_TRUE(m[2].Coment.toString().isEmpty());
    EXPECT_EQ(m[2].Position, 0);
    EXPECT_FALSE(m[2].Checked);
}

TEST(ConfigFrame, MembrosAusentesDeixamOQueOFrameTinha)
{
    Ambiente a;
    a.preenche();
    FrameLido& f = a.f();
    // A copy, not a reference, because the frame's own alarm is what opening could change.
    const TAlarme antes = f.Alarme;
    // An older document: no automatic bands, no bands, the trend options present.
    Json obj = Json::object();
    obj["Norma"] = 1;
    // A count given as text is accepted like a number.
    obj["Medias"] = "4";
    obj["Pilha"] = 9;
    obj["FazerPilha"] = true;
    f.AbreConfigFrame(obj);
    EXPECT_EQ(f.Norma.Index, 1);
    EXPECT_EQ(f.SpinEditMedia, 4);
    // Automatic bands and marks do not follow the rule of the other members: without "CPB" they
    // fall back to no bands and the single closing entry, and without "Marcas" only the empty
    // spare is left, although preenche had set both.
    EXPECT_EQ(f.NrBandas_CPB, 0);
    EXPECT_EQ(f.Ala_CPB.size(), 1u);
    EXPECT_TRUE(f.Val_CPB.empty());
    EXPECT_EQ(f.Alarme, antes);
    EXPECT_EQ(f.SpinnerPilhaEspectro, 9);
    EXPECT_TRUE(f.CheckBoxPilha);
    EXPECT_EQ(f.MarcasLblFreq.size(), 1u);

    // Written back, the options stay; a document without them leaves the controls as they are.
    const Json salvo = a.salva();
    EXPECT_EQ(salvo["Pilha"], 9);
    f.SpinnerPilhaEspectro = 4;
    // 4 differs from the 9 just saved, so the check shows that the control is left alone and not
    // filled from an earlier document.
    f.AbreConfigFrame(Json::object());
    EXPECT_EQ(f.SpinnerPilhaEspectro, 4);
    EXPECT_EQ(f.Norma.Index, 1);
}

TEST(ConfigFrame, ContagensEIndicesForaDaFaixa)
{
    struct Caso {
        const char* json;
        const char* aviso;  // the member named in the warning, or none
        std::function<void(const TFrameSinal&)> confere;
    };
    // Values past a limit go to the nearest one: FreqMax 8 gives 7, NroPontos 5 gives 3, Medias 0
    // gives 1 and 500 gives 100. ApagaLinhaMesDia is different: 2 gives 0, although 1 is also
    // valid.
    const std::vector<Caso> casos = {
        {R"({"Norma": 7})", "\"Norma\" = 7", [](const TFrameSinal& f) { EXPECT_EQ(f.Norma.Index, 2); }},
        {R"({"FreqMax": 8})", "\"FreqMax\" = 8", [](const TFrameSinal& f) { EXPECT_EQ(f.ComboBoxFiltro, 7); }},
        {R"({"NroPontos": -1})", "\"NroPontos\" = -1", [](const TFrameSinal& f) { EXPECT_EQ(f.ComboBoxLinhas, 0); }},
        {R"({"NroPontos": 5})", "\"NroPontos\" = 5", [](const TFrameSinal& f) { EXPECT_EQ(f.ComboBoxLinhas, 3); }},
        {R"({"Medias": 0})", "\"Medias\" = 0", [](const TFrameSinal& f) { EXPECT_EQ(f.SpinEditMedia, 1); }},
        {R"({"Medias": 500})", "\"Medias\" = 500", [](const TFrameSinal& f) { EXPECT_EQ(f.SpinEditMedia, 100); }},
        {R"({"Pilha": 0})", "\"Pilha\" = 0", [](const TFrameSinal& f) { EXPECT_EQ(f.SpinnerPilhaEspectro, 1); }},
        {R"({"ApagaLinhaMesDia": 2})", "\"ApagaLinhaMesDia\" = 2",
         [](const TFrameSinal& f) { EXPECT_EQ(f.ComboBoxEliminaLinhas, 0); }},
        // At most one automatic band per line of the set-up's spectrum (8k lines: 8192 lines).
        {R"({"NroPontos": 2, "CPB": {"NrBandas_CPB": 2000000000, "Freq": [1, 2]}})",
         "\"CPB.NrBandas_CPB\" = 2000000000",
         [](const TFrameSinal& f) {
             // The limit depends on the lines given in the same document, so NroPontos has to take
             // effect before the band count is cut. Two thousand million then becomes 8192 bands,
             // with 8193 limit entries, and no huge allocation is tried.
             EXPECT_EQ(f.NrBandas_CPB, 8192);
             EXPECT_EQ(f.Ala_CPB.size(), 8193u);
             EXPECT_EQ(f.Val_CPB.size(), 8192u);
             EXPECT_EQ(f.Ala_CPB[1].Freq, 2);
         }},
        {R"({"CPB": {"NrBandas_CPB": -3}})", "\"CPB.NrBandas_CPB\" = -3",
         [](const TFrameSinal& f) { EXPECT_EQ(f.Ala_CPB.size(), 1u); }},
        // Arrays longer than their targets are read up to the target's size.
        {R"({"CPB": {"NrBandas_CPB": 1, "Freq": [5, 6, 7, 8], "Val": ["1", "2"], "Ala2": ["3", "9"]}})", nullptr,
         [](const TFrameSinal& f) {
             // One band means two limit entries, so 5 and 6 are taken from "Freq" and 7 and 8
             // ignored. "Val" has room for only its first value.
             ASSERT_EQ(f.Ala_CPB.size(), 2u);
             EXPECT_EQ(f.Ala_CPB[1].Freq, 6);
             EXPECT_EQ(f.Val_CPB, std::vector<float>{1.0f});
             // The second limit of the closing entry counts towards the maximum too.
             EXPECT_FLOAT_EQ(f.Max.CPB, 9.0f);
         }},
        {R"({"Bandas": {"FreqInf": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17], "Nivel1": ["x", "1,5", "2.5"]}})",
         nullptr,
         [](const TFrameSinal& f) {
             EXPECT_EQ(f.Alarme.FreqInf[14], 15);
             EXPECT_FLOAT_EQ(f.Alarme.Nivel1[0], 0.0f);  // no number: 0
             // Comma and point are both read as decimal separators, even side by side in one
             // array.
             EXPECT_FLOAT_EQ(f.Alarme.Nivel1[1], 1.5f);
             EXPECT_FLOAT_EQ(f.Alarme.Nivel1[2], 2.5f);
         }},
        // An entry without the array's type ends that array only.
        {R"({"Bandas": {"Ativo": [true, {}, true], "Rele": [true]}})", nullptr,
         [](const TFrameSinal& f) {
             EXPECT_TRUE(f.Alarme.Ativo[0]);
             // The object at index 1 stops the reading of "Ativo", so the true at index 2 never
             // arrives and the new frame's false remains. "Rele" is still read.
             EXPECT_FALSE(f.Alarme.Ativo[2]);
             EXPECT_TRUE(f.Alarme.Rele[0]);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.json);
        // A new environment for each case, so that no value or warning left by an earlier one can
        // make a check pass.
        Ambiente a;
        Json obj;
        ASSERT_TRUE(leJson(QByteArray(c.json), &obj));
        QStringList avisos;
        a.f().AbreConfigFrame(obj, &avisos);
        if (c.aviso) {
            // Exactly one warning is expected, ending in the member and the value as the document
            // gave it, not the corrected one. The size is asserted first because the next line
            // reads the entry.
            ASSERT_EQ(avisos.size(), 1);
            EXPECT_TRUE(avisos[0].endsWith(QString::fromUtf8(c.aviso))) << avisos[0].toStdString();
        } else {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
        }
        c.confere(a.f());
    }
}
